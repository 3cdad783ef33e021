import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The request row of a logging page: "Request" sends the page's filters to `url` through the
// native query element, which reads the answer off the GUI thread and hands it to the page's
// model; "Export" writes the model's rows on its worker. The page provides `filters`,
// `filterNames` and `loadedCount`.
RowLayout {
    id: row
    required property var model
    required property var page
    // What the row last told, in the language in force: "" (nothing), "loaded", "failed" or "escape".
    property string _result: ""
    property string _resultTime: ""
    readonly property string resultMsg: _result === "loaded" ? qsTr("Last loaded on ") + _resultTime
                                        : _result === "failed" ? qsTr("Last loaded failed on ") + _resultTime
                                        : _result === "escape" ? qsTr("Press Escape to cancel the operation") : ""
    property string url: ""
    property bool escaped: false
    property var updateFilterPatternCallback: null
    // Without a chosen service there is nothing to ask.
    property bool serviceAvailable: url !== ""
    // The native query element is registered at run time, so it is made here rather than declared.
    readonly property var xhrLogs: Qt.createQmlObject("import voder.gui; EventLogQuery {}", row, "RequestButtons")
    readonly property alias loadingDialog: loading_dialog
    readonly property alias requestButton: request_button
    readonly property alias exportButton: export_button
    readonly property alias xlsxDialog: xlsx_dialog

    function forceFocusOnRequestBtn() { request_button.forceActiveFocus() }
    function nowText() { return new Date().toLocaleString(Qt.locale(), "yyyy-MM-dd hh:mm:ss") }
    function _tell(kind) {
        _resultTime = nowText()
        _result = kind
    }
    function logError(text) {
        if (typeof _qml_bridge !== "undefined" && _qml_bridge)
            _qml_bridge.logError(text)
    }

    function sendRequest() {
        if (xhrLogs.running || !serviceAvailable)
            return
        _tell("")
        if (typeof updateFilterPatternCallback === "function")
            updateFilterPatternCallback()
        const error = xhrLogs.send(url, page.filters, page.filterNames)
        if (error !== "") {
            logError(error)
            _tell("failed")
            return
        }
        loading_dialog.open()
    }

    spacing: 6

    Binding {
        target: row.xhrLogs
        property: "model"
        value: row.model
    }
    Connections {
        target: row.xhrLogs
        function onCompleted(status, loaded, error, cancelled) {
            loading_dialog.close()
            if (!cancelled && error !== "")
                row.logError(error)
            row._tell(loaded ? "loaded" : "failed")
        }
    }

    TolButton {
        id: request_button
        objectName: "requestButton"
        text: qsTr("Request")
        enabled: row.serviceAvailable && !row.xhrLogs.running
        onPressed: row.sendRequest()
        Keys.onReturnPressed: row.sendRequest()
        Keys.onEnterPressed: row.sendRequest()
    }
    TolButton {
        id: export_button
        objectName: "exportButton"
        text: qsTr("Export")
        enabled: row.serviceAvailable && row.page.loadedCount > 0 && !(row.model && row.model.exportRunning)
        onClicked: xlsx_dialog.open()
    }
    ProgressBar {
        id: export_progress
        objectName: "exportProgress"
        visible: !!row.model && row.model.exportRunning === true
        Layout.preferredWidth: 120
        from: 0
        to: 1
        value: 0
        Connections {
            target: row.model
            ignoreUnknownSignals: true
            // A failed export is reported by the model itself, to the same error list.
            function onExportProgress(done, total) { export_progress.value = total > 0 ? done / total : 0 }
        }
    }

    LoadingDialog {
        id: loading_dialog
        objectName: "loadingDialog"
        onOpened: row._tell("escape")
        onEscaped: {
            row.escaped = true
            row.xhrLogs.cancel()
            row.escaped = false
        }
    }

    XlsxFileDialog {
        id: xlsx_dialog
        onAccepted: {
            if (!row.model.exportXlsx(String(selectedFile)))
                row.logError(qsTr("An export is still running."))
        }
    }
}
