import QtQuick

// The properties area as the state machine page reads it: the shown machine, the devices handed
// on, whether the machine has edits, its name text, its height, and Apply and Reset through the
// machine's object.
Item {
    id: fake
    property var stateMachineObject: null
    property var includedDeviceIds: []
    readonly property bool modified: !!stateMachineObject && stateMachineObject.modified === true
    readonly property QtObject userName: QtObject {
        readonly property string text: fake.stateMachineObject ? String(fake.stateMachineObject.userName) : ""
    }
    property real contentHeight: 200
    property int applied: 0
    property int reset: 0

    function applyChanges() {
        ++applied
        if (stateMachineObject)
            stateMachineObject.applyChanges(false)
    }
    function resetChanges() {
        ++reset
        if (stateMachineObject)
            stateMachineObject.resetChanges()
    }
    implicitHeight: contentHeight
}
