import QtQuick
import QtQuick.Controls
import voder.gui

// A port number from 0 to 65535, in a frame of its own (no byte limit).
TextField {
    id: portField
    readonly property int integer: {
        const value = parseInt(text, 10)
        return isNaN(value) ? 0 : value
    }
    validator: IntValidator { bottom: 0; top: 65535 }
    inputMethodHints: Qt.ImhDigitsOnly
    background: Rectangle {
        radius: 2
        border.width: 1
        color: Style.palette.base
        border.color: portField.activeFocus ? Style.palette.highlight : Style.palette.mid
    }
}
