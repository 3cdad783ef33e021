import QtQuick
import voder.gui // qmllint disable unused-imports
import tolvane_common.gui as TolCommonUi

// A connection object with the values its editor shows, its edit state (a write marks it
// `modified` and is logged in `writes`), the answers of its questions (`telHybrid`, `withSip`)
// and a log of apply and reset calls in `recorder`.
QtObject {
    id: fake
    property var recorder: null
    property string tag: "connection"
    readonly property int type: Enums.EntryType.IcomConnection
    property bool valid: true
    property bool modified: false
    property string id: "c1"
    property string connectionId: id
    property string userCreated: "admin"
    property string dateCreated: "2026-01-02 03:04:05"
    property int connectionType: TolCommonUi.Enums.IntercomConnectionType.GroupConnection
    property int subtype: TolCommonUi.Enums.IntercomConnectionSubtype.None
    property int commutationType: TolCommonUi.Enums.IntercomCommutationType.Intercom
    property bool isServiceConnection: false
    property bool isDynamic: false
    property string dynamicConnectionCreatorAbonentId: ""
    property bool telHybrid: false
    property bool withSip: false
    property var sipNumbersObj: null
    property var customAttributesModel: null
    property var ends: []

    property var name: "Group"
    property var description: ""
    property var blocked: false
    property var autoMuteEnabled: false
    property var automationId: ""
    property var sourceTransmissionMode: 0
    property var igsDefaultMode: TolCommonUi.Enums.IntercomOperationMode.OffDialog
    property var telHybridConferenceMode: 0
    property var telHybridCallAutoHangup: 0
    property var telHybridAirSwitchMode: 0
    property var isIfbDestination: false
    property var showLastActiveAbonentInGroup: false
    property var ignoreIgsAsLastActiveEnabled: false
    property var enableMasterRoleMute: false
    property var masterRoleMuteValueDb: -20
    property var enableReplicationMasterRoleMute: false
    property var replicationMasterRoleMuteValueDb: -20
    property var enableProgramRoleMute: false
    property var programRoleMuteValueDb: -20
    property var enableIgsRoleMute: false
    property var igsRoleMuteValueDb: -20
    property var enableIgoRoleMute: false
    property var igoRoleMuteValueDb: -20
    property var enableIgeRoleMute: false
    property var igeRoleMuteValueDb: -20
    property var enableIgdRoleMute: false
    property var igdRoleMuteValueDb: -20
    property var enableThRoleMute: true
    property var thRoleMuteValueDb: -6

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

    signal connectionsChanged()
    function isTelHybridGroup() { return telHybrid }
    function containSipAbonent() { return withSip }
    function getAllIcomAbonentObjects() { return ends }
    function applyConnectionAndAbonentsChanges() {
        recorder.note(["applyConnectionAndAbonents", tag])
        modified = false
        for (const end of ends)
            end.modified = false
    }
    function applyChanges(resetOnFailure) { recorder.note(["apply", tag, resetOnFailure]); modified = false; return 1 }
    function resetChanges() { recorder.note(["reset", tag]); modified = false }

    onNameChanged: _write("name")
    onDescriptionChanged: _write("description")
    onBlockedChanged: _write("blocked")
    onAutomationIdChanged: _write("automationId")
    onEnableMasterRoleMuteChanged: _write("enableMasterRoleMute")
    onMasterRoleMuteValueDbChanged: _write("masterRoleMuteValueDb")
    onThRoleMuteValueDbChanged: _write("thRoleMuteValueDb")
    onIsIfbDestinationChanged: _write("isIfbDestination")
}
