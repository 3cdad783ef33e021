import QtQuick
import tolvane_common.gui as TolCommonUi
import "../main"

// The bridge's settings side: the session's flags, the permission answer and the sessions
// requests it was asked for; a test emits the sessions list.
FakeQmlBridge {
    dataLoaded: true
    serverConnectionId: ""
    currentUserRole: TolCommonUi.Enums.UserRole.Voder
    property string loginUserName: "admin"
    property int sessionRequests: 0
    property var deletedSessions: []
    signal sessionsInfoChanged(var sessions)

    function requestSessionsInfo() { ++sessionRequests }
    function requestDeleteSession(ses_id) { deletedSessions = deletedSessions.concat([ses_id]) }
    function reset() {
        dataLoaded = true
        serverConnectionId = ""
        currentUserRole = TolCommonUi.Enums.UserRole.Voder
        loginUserName = "admin"
        permissions = null
        sessionRequests = 0
        deletedSessions = []
        uiLanguage = 0
        inputDevices = [{ string: "default" }, { string: "Test capture" }]
        outputDevices = [{ string: "default" }, { string: "Test playback" }]
        storageResets = 0
        resetDefaultStorageSettings()
        storageResets = 0
    }
}
