import QtQuick
import voder.gui

// Pulls the rows after the model's last one: only "IntervalStart" is sent, never the page's
// filters; a later pull replaces an earlier one still waiting.
Item {
    id: puller
    required property var model
    required property string url
    readonly property alias xhrLogs: query
    signal requestReceived()

    function sendRequest() {
        if (url === "") {
            requestReceived()
            return
        }
        const start = model ? model.getLastRefreshedTimestamp() : ""
        const error = query.send(url, [{ key: "IntervalStart", value: start }], ["IntervalStart"])
        if (error !== "") {
            if (typeof _qml_bridge !== "undefined" && _qml_bridge)
                _qml_bridge.logError(error)
            requestReceived()
        }
    }

    EventLogQuery {
        id: query
        model: puller.model
        append: true
        onCompleted: (status, loaded, error, cancelled) => {
            if (!cancelled && error !== "" && typeof _qml_bridge !== "undefined" && _qml_bridge)
                _qml_bridge.logError(error)
            puller.requestReceived()
        }
    }
}
