import QtQuick
import QtQuick.Controls

// A plain button under the kit's name.
Button {}
