import QtQuick
import QtQuick.Controls

// Bound to an integer; writes only a value the user changed (buttons, keys, wheel, typed
// text), never the clamped value the box merely shows for an object value outside its range.
SpinBox {
    property var object: null
    required property string propertyName
    property var applyChanges: setValueToObject
    // Off for objects without a validity, such as a model's own properties.
    property bool validCheck: true
    readonly property bool _usable: !!object && (!validCheck || object.valid === true)
    readonly property var valueInObject: _usable && object[propertyName] !== undefined && object[propertyName] !== null
                                         ? object[propertyName] : ""

    function setValueToObject() {
        if (enabled && _usable && object[propertyName] !== value)
            object[propertyName] = value
    }
    function updateValue() {
        const parsed = parseInt(valueInObject, 10)
        const shown = isNaN(parsed) ? 0 : parsed
        if (value !== shown)
            value = shown
    }

    editable: true
    enabled: _usable
    onValueModified: {
        const apply = applyChanges
        apply()
    }
    onObjectChanged: updateValue()
    onPropertyNameChanged: updateValue()
    onValueInObjectChanged: updateValue()
    Component.onCompleted: updateValue()
}
