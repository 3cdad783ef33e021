import QtQuick
import voder.gui

// Bound to object[propertyName] as text. With the general setting "Auto apply changes" off it
// writes on every change of the text, with it on when editing finishes.
TolTextField {
    id: objectField
    required property var object
    required property string propertyName
    property bool validCheck: true
    property bool autoApplyChanges: !(typeof appWindow !== "undefined" && appWindow && appWindow.generalSettings
                                      && appWindow.generalSettings.autoApplyChanges)
    readonly property bool _usable: !!object && (!validCheck || object.valid === true)
    readonly property string textInObject: _usable && object[propertyName] !== undefined && object[propertyName] !== null
                                           ? String(object[propertyName]) : ""

    function updateText() {
        if (text !== textInObject)
            text = textInObject
    }
    // A text its validator does not accept yet ("-" on the way to a number) is not written.
    function applyChanges() {
        if (!_usable || (validator && !acceptableInput))
            return
        const value = object[propertyName]
        if (value === undefined || value === null ? text !== "" : String(value) !== text)
            object[propertyName] = text
    }

    enabled: _usable
    selectByMouse: true
    wrapMode: TextInput.WordWrap
    onTextChanged: if (autoApplyChanges) applyChanges()
    onEditingFinished: if (!autoApplyChanges) applyChanges()
    onObjectChanged: updateText()
    onPropertyNameChanged: updateText()
    onTextInObjectChanged: updateText()
    Component.onCompleted: updateText()
    ContextMenuMouseArea {}
}
