import QtQuick

// The QML bridge as the server screens read it: both servers' polled states, the permission
// test, the state change request and the servers-state object with one configuration answer per
// server (`answer(role, config)` stores it and announces it, as an arriving answer does).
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

    property QtObject serversState: QtObject {
        property var asked: []
        property var configs: [({}), ({})]
        signal configAUpdated()
        signal configBUpdated()
        function requestServerState(role) { asked = asked.concat([role]) }
        function _of(role) { return configs[role === 0 ? 0 : 1] }
        function getVersion(role) { return _of(role).version || {} }
        function getRedundancyConfig(role) { return _of(role).redundancy || {} }
        function getServerConfig(role) { return _of(role).server || {} }
        function getServerProperties(role) { return _of(role).properties || [] }
        function answer(role, config) {
            const list = configs.slice()
            list[role === 0 ? 0 : 1] = config
            configs = list
            if (role === 0)
                configAUpdated()
            else
                configBUpdated()
        }
    }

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
