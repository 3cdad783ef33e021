// A common module's control that reaches up into the console's module: the import breaks the rule.
import QtQuick
import voder.gui

Item {}
