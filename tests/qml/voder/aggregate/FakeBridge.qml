import QtQuick
import tolvane_common.gui as TolCommonUi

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
        id: state
        // Announced anew at each language change, as the native object's is.
        readonly property var translated: TolCommonUi.EnumConvert.translated ? state : null
        function getRtpQueueParams(role, type) {
            bridge.askedTypes.push([role, type])
            const params = bridge.rtpParams[type]
            return params === undefined ? {} : params
        }
    }
}
