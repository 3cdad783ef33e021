import QtQuick
import tolvane_common.gui as TolCommonUi

// The bridge's settings side: the session's flags, the permission answer and the sessions
// requests it was asked for; a test emits the sessions list.
QtObject {
    property bool dataLoaded: true
    property string serverConnectionId: ""
    property int currentUserRole: TolCommonUi.Enums.UserRole.Voder
    property string loginUserName: "admin"
    // Null grants every permission; else the names granted.
    property var permissions: null
    property int sessionRequests: 0
    property var deletedSessions: []
    signal sessionsInfoChanged(var sessions)

    function isCurrentUserPermission(name) { return permissions === null || permissions.indexOf(name) >= 0 }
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
    }
}
