import QtQuick
import voder.gui

// Bound to a boolean property; writes every change of checked that differs from the object.
TolVoderCheckBox {
    id: objectCheck
    required property var object
    required property string propertyName
    property bool externalEnabled: true
    // Off for objects without a validity flag (the screensaver settings).
    property bool validCheck: true
    property var applyChanges: setCheckedToObject
    readonly property bool _usable: !!object && (!validCheck || object.valid === true)
    readonly property bool checkedInObject: _usable && !!object[propertyName]

    function setCheckedToObject() {
        if (_usable && object[propertyName] != checked)
            object[propertyName] = checked
    }
    function updateChecked() {
        if (checked !== checkedInObject)
            checked = checkedInObject
    }

    enabled: _usable && externalEnabled
    onCheckedChanged: setCheckedToObject()
    onObjectChanged: updateChecked()
    onPropertyNameChanged: updateChecked()
    onCheckedInObjectChanged: updateChecked()
    Component.onCompleted: updateChecked()
}
