// The console's own module imports itself and the common ones.
import QtQuick
import voder.gui

Item {}
