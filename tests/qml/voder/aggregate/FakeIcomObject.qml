import QtQuick
import voder.gui // qmllint disable unused-imports

// An editable object of any kind (`type`), with the links the selection follows (a device's
// abonent, an abonent's or connection's ends, a slot's own end, an end's connection), the values
// the tests aggregate (undefined where the kind lacks them) and the object's own edit state: a
// write marks it `modified` and is logged; resetChanges() restores what was stored; set() changes
// a value as the server would. setParentObject() is recorded, never expected.
QtObject {
    id: fake
    property var recorder: null
    property string tag: ""
    property int type: 0
    property bool valid: true
    property bool modified: false
    property string deviceId: ""
    property string connectionId: ""
    property int subtype: 0
    property var alwaysOneAbonent
    property bool occupied: false
    property var parentTaken: null
    property bool disconnectable: false

    property var abonent: null
    property var ends: []
    property var selfEnd: null
    property var connection: null

    property var enabled
    property var deviceType
    property var protocolVersion
    property var useHeadset
    property var recvDelay
    property var inGain
    property var nsLevel
    property var operationMode
    property var allowedOperationModes
    property var name
    property var customAttributesModel: null

    signal connectionsChanged()

    property var _stored: ({})
    property bool _quiet: true
    Component.onCompleted: {
        for (const name of _tracked)
            _previous[name] = fake[name]
        _quiet = false
    }

    function getAbonentObject() { return type === Enums.EntryType.Abonent ? (valid ? fake : null) : abonent }
    function getAllIcomAbonentObjects() { return type === Enums.EntryType.Device && abonent ? abonent.ends : ends }
    function getSelfIcomAbonentObject() { return selfEnd }
    function getIcomConnectionObject() { return connection }
    function canBeDisconnected() { return disconnectable }
    function setParentObject(parent) { parentTaken = parent }

    function set(name, value) {
        const quiet = _quiet
        _quiet = true
        fake[name] = value
        _quiet = quiet
    }
    function resetChanges() {
        recorder.note(["reset", tag])
        for (const name in _stored)
            set(name, _stored[name])
        _stored = {}
        modified = false
    }
    function applyChanges(resetOnFailure) {
        recorder.note(["apply", tag, resetOnFailure])
        _stored = {}
        modified = false
        return 1
    }
    function setApplyOperationMode(mode) {
        if (operationMode === mode)
            return -1
        recorder.note(["setApplyOperationMode", tag, mode])
        set("operationMode", mode)
        return 1
    }

    // The values before each write, for resetChanges().
    property var _previous: ({})
    readonly property var _tracked: ["enabled", "useHeadset", "recvDelay", "inGain", "nsLevel", "operationMode", "name"]
    function _track(name) {
        if (!_quiet) {
            if (!(name in _stored))
                _stored[name] = _previous[name]
            recorder.note(["write", tag, name, fake[name]])
            modified = true
        }
        _previous[name] = fake[name]
    }
    onEnabledChanged: _track("enabled")
    onUseHeadsetChanged: _track("useHeadset")
    onRecvDelayChanged: _track("recvDelay")
    onInGainChanged: _track("inGain")
    onNsLevelChanged: _track("nsLevel")
    onOperationModeChanged: _track("operationMode")
    onNameChanged: _track("name")
}
