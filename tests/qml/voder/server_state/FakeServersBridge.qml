import QtQuick

// The QML bridge as the server screens read it: both servers' polled states, the permission
// test, the state change request and the servers-state object (FakeServersState).
QtObject {
    id: bridge
    property int serverStateA: 2
    property int serverStateB: 1
    property int partnerStateA: 1
    property int partnerStateB: 2
    property int mainLinkStateA: 3
    property int mainLinkStateB: 3
    property int reserveLinkStateA: 0
    property int reserveLinkStateB: 3
    property bool serverStorageSyncStateA: true
    property bool serverStorageSyncStateB: false
    property var permissions: null
    property var stateRequests: []

    function isCurrentUserPermission(name) { return permissions === null || permissions.indexOf(name) >= 0 }
    function setServerState(role, state) { stateRequests = stateRequests.concat([[role, state]]) }

    property FakeServersState serversState: FakeServersState {}

    function reset() {
        serverStateA = 2
        serverStateB = 1
        partnerStateA = 1
        partnerStateB = 2
        mainLinkStateA = 3
        mainLinkStateB = 3
        reserveLinkStateA = 0
        reserveLinkStateB = 3
        serverStorageSyncStateA = true
        serverStorageSyncStateB = false
        permissions = null
        stateRequests = []
        serversState.asked = []
        serversState.configs = [({}), ({})]
    }
}
