import QtQuick
import voder.gui

// Bound to an address property; writes what the user types, but only the empty text or a
// complete address, with its padding spaces removed.
IpTextField {
    required property var object
    required property string propertyName
    readonly property bool _usable: !!object && object.valid === true
    readonly property string textInObject: _usable && object[propertyName] !== undefined && object[propertyName] !== null
                                           ? String(object[propertyName]) : ""

    function updateText() {
        if (text !== textInObject)
            text = textInObject
    }

    enabled: _usable
    selectByMouse: true
    onTextEdited: {
        if (!_usable || !isValid())
            return
        const value = text === "" ? "" : address(text)
        if (String(object[propertyName]) !== value)
            object[propertyName] = value
    }
    onObjectChanged: updateText()
    onPropertyNameChanged: updateText()
    onTextInObjectChanged: updateText()
    Component.onCompleted: updateText()
}
