import QtQuick
import voder.gui

// Bound to a check state; a click checks anything but a checked box and unchecks that one, so
// only the object (an aggregate of differing members) shows the partial state.
TolVoderCheckBox {
    required property var object
    required property string propertyName
    readonly property bool _usable: !!object && object.valid === true
    readonly property int checkStateInObject: _usable && object[propertyName] !== undefined && object[propertyName] !== null
                                              ? Number(object[propertyName]) : Qt.Unchecked

    function updateCheckState() {
        if (checkState !== checkStateInObject)
            checkState = checkStateInObject
    }

    tristate: true
    enabled: _usable
    nextCheckState: function() { return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked }
    onCheckStateChanged: {
        if (_usable && object[propertyName] !== checkState)
            object[propertyName] = checkState
    }
    onObjectChanged: updateCheckState()
    onPropertyNameChanged: updateCheckState()
    onCheckStateInObjectChanged: updateCheckState()
    Component.onCompleted: updateCheckState()
}
