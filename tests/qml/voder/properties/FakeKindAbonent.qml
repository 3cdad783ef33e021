import QtQuick
import voder.gui // qmllint disable unused-imports
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// An abonent object of any kind, as the property pages see it (`deviceType` in numbers of
// DeviceType), with the levels of the level control; `parentDevice` is what
// getParentDeviceObject() answers, and `calls` records applies, resets and the operations the
// abonents table sends at once.
FakeAbonent {
    id: fake
    property int type: Enums.EntryType.Abonent
    property string id: "abo-1"
    property bool modified: false
    property bool enabledOnServer: true
    property bool removable: true
    property string connectedDeviceChannelId: ""
    property bool forcedDialog: false
    property var allIcomAbonents: []
    property var calls: []
    deviceType: TolCommonUi.Enums.DeviceType.KP412 // qmllint disable
    title: "Channel 1"
    audioIoMode: TolCommonUi.Enums.AudioIoMode.Default
    property bool isKp4xx: true
    property bool isKp412Like: true
    property int trunkRole: 2
    property var linkedAbonentId: undefined
    property var parentDevice: null

    property bool enabled: true
    property int audioIoNum: 3
    property string comment: ""
    property string matrixGroupId: ""
    property bool showGroup: false
    property bool muteIn: false
    property bool muteOut: false
    property string alias: ""
    property bool showAlias: false
    property bool enableLogging: false
    property bool writeAudioLogsToRootFolder: false
    property int logServiceTapMode: 0
    property var availableLogServiceTapModes: [{ number: 0, string: "Disabled" }, { number: 1, string: "Input" }]
    property bool globalAutoMuteEnabled: false
    property int globalAutoMuteLevelDb: -30
    property bool enableDBLogging: false
    property bool isIfbSource: false
    property bool isIfbDestination: false
    property var customAttributesModel: null
    property bool canManageDynamicConnections: false

    property bool enableEchoCanceller: false
    property bool enableNoiseSuppression: false
    property bool enableNoiseEdit: true
    property int nsLevel: 0
    property bool enableGainController: false
    property bool enableTransientSuppression: false
    property int audioProcessorResetIntervalSeconds: 0
    property bool noiseGateEnabled: false
    // Untyped, as a written text would land in the object as it is.
    property var noiseGateThresholdDb: -50
    property int noiseGateDelayMs: 200

    property bool useOwnVoxThresholds: false
    property int signalActivationLevel: -10
    property int signalDeactivationLevel: -20
    property int signalDeactivationCount: 100

    // The parts of the abonent kinds: SIP line, DECT unit, line board, virtual mapping. The SIP
    // checks answer as the console's object does for plain host names; `checks` records them.
    property var parentDeviceEntryPtr: 0
    property string transportKey: ""
    property string userName: ""
    property string login: ""
    property string password: ""
    property string domain: ""
    property int sipStatus: 0
    property int callActionOnBusy: 0
    property bool hasConnections: false
    property var checks: []
    property QtObject sipProxiesObj: FakeSipNumbersObject { withDefault: false; owner: fake }
    property QtObject sipNumbersObj: FakeSipNumbersObject { owner: fake }
    property QtObject assistAbonentIdsObj: FakeSipNumbersObject { withDefault: false; owner: fake }
    property string dectUnitId: ""
    property string connectedDeviceId: ""
    property int dectAbonentType: 0
    property int dectUnitType: 0
    property int connectionState: 0
    property bool isolatedChannelModeEnabled: false
    property bool isGatewayDevice: false
    property int gain: 12
    property int gainAdjustingMode: 0
    property bool phantomPower: false
    property string mappedAboId: ""
    property var otherAboIdForMapping: []

    function hasAnyConnections() { return hasConnections }
    function _checked(name, text) {
        checks = checks.concat([[name, text]])
        if (text === "")
            return ""
        // Worded from the object's catalogue entries, as the object does, so a language switch shows.
        if (text.indexOf(" ") >= 0)
            return qsTranslate("TolVoder::Ui::AbonentSipProxySpecificObject", "No space allowed")
        return /^[A-Za-z0-9.\-]+$/.test(text) ? "" : qsTranslate("TolVoder::Ui::AbonentSipProxySpecificObject", "URI incorrect")
    }
    function validateDomain(text) { return _checked("domain", text) }
    function validateLogin(text) { return _checked("login", text) }
    function validateUsername(text) { return _checked("userName", text) }
    function deleteMappedAboId() { _record("deleteMappedAboId"); mappedAboId = "" }
    function getParentDeviceObject() { return parentDevice }
    function _record(name) { calls = calls.concat([name]) }
    function applyChanges(resetOnFailure) { modified = false; _record("applyChanges"); return 1 }
    function resetChanges() { modified = false; _record("resetChanges") }
    function enableAbonent() { _record("enableAbonent"); return 1 }
    function disableAbonent() { _record("disableAbonent"); return 1 }
    function canBeRemoved() { return removable }
    function forcedUnsavedChangesDialog() { return forcedDialog }
}
