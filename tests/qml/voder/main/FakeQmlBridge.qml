import QtQuick
import voder.gui // qmllint disable unused-imports

// The bridge as the window, the form and the status bar see it: the session's flags, both
// servers' states, the log-in and log-out calls it was asked for, and the signals a test emits.
QtObject {
    property bool dataLoaded: false
    property int currentServer: 0
    property int currentServerState: 2
    property int serverStateA: 2
    property int serverStateB: 1
    property int partnerStateA: 1
    property int partnerStateB: 2
    property int serverNetIdxA: 0
    property int serverNetIdxB: 1
    property string buildRelease: "9.9.9"
    property int currentUserRole: 3
    property bool controllerModeEnabled: false
    property var passwordPolicyConfig: ({})
    property bool interceptSpace: false
    property bool serversUnreachable: false
    property string serverConnectionId: "p1"
    // Null grants every permission; else the names granted.
    property var permissions: null
    property var logIns: []
    property int logOutCalls: 0
    property var storedLogins: ({ p1: "admin", p2: "" })

    signal newErrorAdded(string time, string text, int kind)
    signal loadingInitialDataFailed(string text)
    signal sessionWasKickedOut()
    signal changePassRequestCompleted()
    signal requestFailed(int requestId, string title, string detail)
    signal spacePressed()
    signal spaceReleased()
    signal showAutomationMessage(string title, string message)
    signal serverWentIntoInactiveState(int role)
    signal passwordExpired(string login)
    signal changePassExceptReturned(string detail, string title)
    property var passwordChanges: []
    function sendPasswordToServer(login, new_pass, old_pass) {
        passwordChanges = passwordChanges.concat([[login, new_pass, old_pass]])
    }

    function logIn(login, password) {
        logIns = logIns.concat([[login, password]])
        return logIns.length
    }
    function logOut() { ++logOutCalls }
    function isCurrentUserPermission(name) { return permissions === null || permissions.indexOf(name) >= 0 }
    function checkCapsLock() { return false }
    function getCurrentKeyboardLanguage() { return "en" }
    function getLoginByServerConnectionId(id) { return storedLogins[id] !== undefined ? storedLogins[id] : "" }
    function getDefaultTableTextWidths() { return ({}) }

    // Role names as the real bridge gives them, for the roles the preferences use.
    readonly property var roleNames: {
        const R = Enums.Role
        const names = {}
        names[R.TreeTitleOrId] = "treeTitleOrId"
        names[R.TreeType] = "treeType"
        names[R.VuIndicator] = "vuIndicator"
        names[R.Status] = "status"
        names[R.IcomSelfOperationMode] = "icomSelfOperationMode"
        names[R.IcomSelfConnectState] = "icomSelfConnectState"
        names[R.IcomSelfRole] = "icomSelfRole"
        names[R.IcomConnectionSubtype] = "icomConnectionSubtype"
        names[R.DeviceId] = "deviceId"
        names[R.AbonentId] = "abonentId"
        names[R.AbonentInLevel] = "abonentInLevel"
        names[R.AbonentInGain] = "abonentInGain"
        names[R.DeviceConnectionStateA1] = "deviceConnectionStateA1"
        names[R.DeviceConnectionStateA2] = "deviceConnectionStateA2"
        names[R.DeviceConnectionStateB1] = "deviceConnectionStateB1"
        names[R.DeviceConnectionStateB2] = "deviceConnectionStateB2"
        return names
    }
    function roleToStr(role) {
        if (role >= Enums.Role.FirstCustom)
            return "custom" + (role - Enums.Role.FirstCustom)
        return roleNames[role] !== undefined ? roleNames[role] : ""
    }
    function strToRole(name) {
        const custom = /^custom([0-9]+)$/.exec(name)
        if (custom)
            return Enums.Role.FirstCustom + Number(custom[1])
        for (const role in roleNames)
            if (roleNames[role] === name)
                return Number(role)
        return -1
    }
    property var loggedErrors: []
    function logError(text, type) { loggedErrors = loggedErrors.concat([[text, type]]) }

    // The server-wide parameters and the sends asked for, each with the values then held.
    property MixerStandIn mixerConfig: MixerStandIn {}
    property IntercomStandIn serverIntercomConfig: IntercomStandIn {}
    component MixerStandIn: QtObject {
        property int sine1Freq: 1000
        property int sine2Freq: 2000
        property int sine1dBFS: -10
        property int sine2dBFS: -12
        property bool channelsCycleStatisticsEnabled: false
    }
    component IntercomStandIn: QtObject {
        property int dynamicConnectionAliveTimeMin: 30
        property int defaultAbonentOperationMode: 2
        property bool doShowOnAirInKp4xxThGroup: false
        property bool doShowReplicationMasterNameInGroup: false
        property int incomingConnectionIndication: 0
        property int defaultIgsOperationMode: 2
        property int statisticsRecordsMaxDaysAlive: 90
        property int auditRecordsMaxDaysAlive: 365
        property int permissibleMixingTimeExceededAlarm: 5
        property int criticalMixingTimeExceededAlarm: 10
    }
    property int dectRegistrationMode: 2
    property var configSends: []
    function updateMixerConfig() {
        const m = mixerConfig
        configSends = configSends.concat([["mixer", [m.sine1Freq, m.sine2Freq, m.sine1dBFS, m.sine2dBFS,
                                                     m.channelsCycleStatisticsEnabled]]])
    }
    function updateServerIntercomConfig() {
        const c = serverIntercomConfig
        configSends = configSends.concat([["intercom", [c.dynamicConnectionAliveTimeMin, c.defaultAbonentOperationMode,
                                                        c.doShowOnAirInKp4xxThGroup, c.doShowReplicationMasterNameInGroup,
                                                        c.incomingConnectionIndication, c.defaultIgsOperationMode,
                                                        c.statisticsRecordsMaxDaysAlive, c.auditRecordsMaxDaysAlive,
                                                        c.permissibleMixingTimeExceededAlarm,
                                                        c.criticalMixingTimeExceededAlarm]]])
    }

    // The console settings the general page edits, the device lists and the build texts.
    property int uiLanguage: 0
    readonly property string locale: uiLanguage === 1 ? "ru_RU" : "en_DE"
    property bool treeViewShowDeviceName: true
    property bool treeViewShowAbonentName: true
    property string inputDeviceName: "default"
    property string outputDeviceName: "default"
    property int recordQueueSizeMs: 50
    property int playbackQueueSizeMs: 50
    property var inputDevices: [{ string: "default" }, { string: "Test capture" }]
    property var outputDevices: [{ string: "default" }, { string: "Test playback" }]
    property string buildDate: "2026-12-01"
    property string buildFullInfo: "9.9.9 (test build)"
    property var debugLogger: null
    property int storageResets: 0
    function getInputAudioDevices() { return inputDevices }
    function getOutputAudioDevices() { return outputDevices }
    function qtVersionDetails() { return "6.4.2" }
    function thirdPartyLicenseLgplV3() { return "<p>GNU LESSER GENERAL PUBLIC LICENSE</p>" }
    function getApplicationWorkingPath() { return "file:///tmp/console-data" }
    function keyToString(key, modifiers) { return _context.keyToString(key, modifiers) }
    // As the real one: the language and the chosen profile stay.
    function resetDefaultStorageSettings() {
        ++storageResets
        treeViewShowDeviceName = true
        treeViewShowAbonentName = true
        inputDeviceName = "default"
        outputDeviceName = "default"
        recordQueueSizeMs = 50
        playbackQueueSizeMs = 50
    }
}
