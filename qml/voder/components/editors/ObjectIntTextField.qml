import QtQuick
import voder.gui

// Bound to an integer property; writes only when editing finishes, after clamping, in both
// write modes.
IntTextField {
    required property var object
    required property string propertyName
    property bool validCheck: true
    // For an aggregate whose members differ: an empty text is its untouched marker, kept when
    // editing ends (and put back after typing) instead of becoming `from` for every member.
    property bool emptyMeansUntouched: false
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
        const value = object[propertyName]
        if (emptyMeansUntouched && text === "") {
            if (value !== "" && value !== null && value !== undefined)
                object[propertyName] = typeof value === "string" ? "" : null
            return
        }
        clampText()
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
