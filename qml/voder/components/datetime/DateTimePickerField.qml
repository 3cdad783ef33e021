import QtQuick
import voder.gui

// A date-time field that asks for its picker on a left double click and gives up the focus when
// the main window resets the selection.
DateTimeValidateField {
    id: pickerField
    signal leftMouseClicked()

    ContextMenuMouseArea {}
    // Left button: a press places the cursor and a drag selects, as in any field; a double click
    // asks for the picker.
    MouseArea {
        property int _anchor: 0
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.IBeamCursor
        onPressed: mouse => {
            pickerField.forceActiveFocus()
            _anchor = pickerField.positionAt(mouse.x, mouse.y)
            pickerField.cursorPosition = _anchor
        }
        onPositionChanged: mouse => {
            if (pressed)
                pickerField.select(_anchor, pickerField.positionAt(mouse.x, mouse.y))
        }
        onDoubleClicked: pickerField.leftMouseClicked()
    }
    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        function onResetSelection() {
            if (pickerField.activeFocus)
                pickerField.focus = false
        }
    }
}
