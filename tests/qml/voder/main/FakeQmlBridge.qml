import QtQuick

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
}
