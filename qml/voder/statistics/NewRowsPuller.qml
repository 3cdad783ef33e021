import QtQuick

// Pulls the rows after the model's last one: only "IntervalStart" is sent, never the page's
// filters; a later pull replaces an earlier one still waiting.
Item {
    id: puller
    required property var model
    required property string url
    // Made at run time, as the request row's (the native type is registered then).
    readonly property var xhrLogs: Qt.createQmlObject("import voder.gui; EventLogQuery { append: true }", puller,
                                                      "NewRowsPuller")
    signal requestReceived()

    function sendRequest() {
        if (url === "") {
            requestReceived()
            return
        }
        const start = model ? model.getLastRefreshedTimestamp() : ""
        const error = xhrLogs.send(url, [{ key: "IntervalStart", value: start }], ["IntervalStart"])
        if (error !== "") {
            if (typeof _qml_bridge !== "undefined" && _qml_bridge)
                _qml_bridge.logError(error)
            requestReceived()
        }
    }

    Binding {
        target: puller.xhrLogs
        property: "model"
        value: puller.model
    }
    Connections {
        target: puller.xhrLogs
        function onCompleted(status, loaded, error, cancelled) {
            if (!cancelled && error !== "" && typeof _qml_bridge !== "undefined" && _qml_bridge)
                _qml_bridge.logError(error)
            puller.requestReceived()
        }
    }
}
