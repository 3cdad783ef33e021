import QtQuick
import voder.gui // qmllint disable unused-imports
import tolvane_common.gui as TolCommonUi

// A connection end with the values its editor shows, its own slot and device (`slotObj`,
// `deviceObj`), its connection, its edit state and a log of apply and reset calls in `recorder`.
QtObject {
    id: fake
    property var recorder: null
    property string tag: "end"
    readonly property int type: Enums.EntryType.IcomAbonent
    property bool valid: true
    property bool modified: false
    property string connectionId: "c1"
    property string abonentId: "A1"
    property int abonentType: 0
    property int deviceType: 10 // KP412
    property int connectionType: TolCommonUi.Enums.IntercomConnectionType.GroupConnection
    property int connectionSubtype: TolCommonUi.Enums.IntercomConnectionSubtype.None
    property var connection: null
    property var slotObj: null
    property var deviceObj: null

    property var slotName: "Key 1"
    property var connectionState: TolCommonUi.Enums.IntercomConnectionState.Off
    property var allowedConnectionStates: [TolCommonUi.Enums.IntercomConnectionState.Off,
                                           TolCommonUi.Enums.IntercomConnectionState.Dialog]
    property var operationMode: TolCommonUi.Enums.IntercomOperationMode.OffDialog
    property var allowedOperationModes: [TolCommonUi.Enums.IntercomOperationMode.OffDialog,
                                         TolCommonUi.Enums.IntercomOperationMode.Vox]
    property var allowedVoxModes: []
    property var inGain: 0
    property var outGain: 0
    property var role: 0
    property var tapMode: 0
    property var voxMode: 0
    property var canChangeSpeakControlMode: false
    property var canChangeStateControlMode: false
    property var rightMenuValues: []

    property var writes: []
    property bool _quiet: true
    Component.onCompleted: _quiet = false
    function _write(name) {
        if (_quiet)
            return
        writes.push([name, fake[name]])
        modified = true
    }
    function written(name) { return writes.filter(w => w[0] === name).map(w => w[1]) }
    function set(name, value) {
        const quiet = _quiet
        _quiet = true
        fake[name] = value
        _quiet = quiet
    }

    function getSelfSlotObject() { return slotObj }
    function getSelfDeviceObject() { return deviceObj }
    function getIcomConnectionObject() { return connection }
    function resetChanges() { recorder.note(["reset", tag]); modified = false }
    function applyChanges(resetOnFailure) { recorder.note(["apply", tag, resetOnFailure]); modified = false; return 1 }

    onSlotNameChanged: _write("slotName")
    onInGainChanged: _write("inGain")
    onOutGainChanged: _write("outGain")
    onRightMenuValuesChanged: _write("rightMenuValues")
}
