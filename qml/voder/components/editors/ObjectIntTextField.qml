import QtQuick
import voder.gui

// Bound to an integer property; writes only when editing finishes, after clamping, in both
// write modes.
IntTextField {
    required property var object
    required property string propertyName
    property bool validCheck: true
    readonly property bool _usable: !!object && (!validCheck || object.valid === true)
    readonly property string textInObject: _usable && object[propertyName] !== undefined && object[propertyName] !== null
                                           ? String(object[propertyName]) : ""

    function updateText() {
        if (text !== textInObject)
            text = textInObject
    }
    function recalculateText() {
        if (!_usable)
            return
        clampText()
        const value = object[propertyName]
        if (value === undefined || value === null || String(value) !== text)
            object[propertyName] = text
    }

    enabled: _usable
    selectByMouse: true
    wrapMode: TextInput.WordWrap
    onObjectChanged: updateText()
    onPropertyNameChanged: updateText()
    onTextInObjectChanged: updateText()
    Component.onCompleted: updateText()
}
