import QtQuick
import voder.gui

// A 40 by 40 toolbar button whose picture keeps its own colours, greyed while disabled.
IconButton {
    implicitWidth: 40
    implicitHeight: 40
    icon.width: 42
    icon.height: 42
    icon.color: enabled ? "transparent" : Style.palette.dark
}
