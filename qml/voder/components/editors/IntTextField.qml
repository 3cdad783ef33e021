import QtQuick
import voder.gui

// An integer between from and to: editing finishes also on Return, Enter and loss of focus
// (an empty field is no acceptable text, so the field's own signal would not come); then an
// empty text becomes from and a number outside the range its nearest bound.
TolTextField {
    id: intField
    property int from: 1
    property int to: 999999
    readonly property int integer: {
        const value = parseInt(text, 10)
        return isNaN(value) ? 0 : value
    }

    function clampText() {
        if (text === "")
            text = String(from)
        else if (integer > to)
            text = String(to)
        else if (integer < from)
            text = String(from)
    }
    function recalculateText() { clampText() }

    validator: IntValidator {
        bottom: Math.min(intField.from, intField.to)
        top: Math.max(intField.from, intField.to)
    }
    Keys.onReturnPressed: (event) => { event.accepted = true; intField.editingFinished() }
    Keys.onEnterPressed: (event) => { event.accepted = true; intField.editingFinished() }
    onActiveFocusChanged: if (!activeFocus) editingFinished()
    onEditingFinished: recalculateText()
    ContextMenuMouseArea {}
}
