import QtQuick
import voder.gui

// Bound to an integer that is 1 (on), 0 (off) or anything else (does not apply: hidden).
TolVoderCheckBox {
    required property var object
    required property string propertyName
    readonly property bool _usable: !!object && object.valid === true
    readonly property bool _applies: _usable && (object[propertyName] === 0 || object[propertyName] === 1)
    readonly property bool checkedInObject: _usable && object[propertyName] === 1

    function updateChecked() {
        if (checked !== checkedInObject)
            checked = checkedInObject
    }

    visible: _applies
    enabled: _usable
    onCheckedChanged: {
        if (_applies && (object[propertyName] === 1) !== checked)
            object[propertyName] = checked ? 1 : 0
    }
    onObjectChanged: updateChecked()
    onPropertyNameChanged: updateChecked()
    onCheckedInObjectChanged: updateChecked()
    Component.onCompleted: updateChecked()
}
