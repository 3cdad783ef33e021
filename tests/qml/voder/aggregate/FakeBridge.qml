import QtQuick

// The bridge as the aggregates read it: `dataLoaded` (false at logout), the current server and
// the RTP queue parameters the servers apply per device type (`rtpParams[type]`), with a record
// of every type asked for.
QtObject {
    id: bridge
    property bool dataLoaded: true
    property int currentServer: 0
    property var rtpParams: ({})
    property var askedTypes: []
    readonly property QtObject serversState: QtObject {
        function getRtpQueueParams(role, type) {
            bridge.askedTypes.push([role, type])
            const params = bridge.rtpParams[type]
            return params === undefined ? {} : params
        }
    }
}
