import QtQuick
import QtQuick.Controls
import voder.gui

// Hands the accepted XLSX or CSV dialog of a table's column menu to the proxy's started export:
// a progress popup while it runs, a warning with the proxy's own text when it fails or cannot
// start. Nothing here waits; the proxy reads in slices and writes on a worker. Only an export
// started here is followed, so two tables on one proxy do not report each other's.
Item {
    id: exporter
    property var proxy: null
    property var xlsxSaveDialog: null
    // The rows as the table shows them, into a CSV file.
    property var csvSaveDialog: null
    property bool _csv: false
    property int done: 0
    property int total: 0
    property string errorText: ""
    property bool _mine: false
    readonly property bool running: _mine
    readonly property alias progressPopup: progressPopup
    readonly property alias errorDialog: errorDialog

    signal finished(bool result)

    function start(url, entryType) { return _start(url, false, entryType) }
    function startCsv(url) { return _start(url, true, 0) }
    function _start(url, csv, entryType) {
        if (_mine)
            return _fail(qsTr("An export is still running."))
        done = 0
        total = 0
        _csv = csv
        _mine = true
        progressPopup.open()
        const method = csv ? "exportToCsv" : "exportToXlsx"
        const started = !!proxy && typeof proxy[method] === "function" && String(url) !== ""
                        && (csv ? proxy.exportToCsv(String(url)) : proxy.exportToXlsx(String(url), entryType))
        if (!started) {
            _mine = false
            progressPopup.close()
            return _fail(proxy && proxy.exportRunning ? qsTr("An export is still running.")
                                                      : qsTr("The export could not be started."))
        }
        return true
    }

    function _fail(text) {
        errorText = text
        errorDialog.open()
        finished(false)
        return false
    }

    Connections {
        target: exporter.xlsxSaveDialog
        ignoreUnknownSignals: true
        function onAccepted() {
            exporter.start(exporter.xlsxSaveDialog.selectedFile, exporter.xlsxSaveDialog.entryType)
        }
    }
    Connections {
        target: exporter.csvSaveDialog
        ignoreUnknownSignals: true
        function onAccepted() { exporter.startCsv(exporter.csvSaveDialog.selectedFile) }
    }
    Connections {
        target: exporter.proxy
        ignoreUnknownSignals: true
        function onExportProgress(done, total) {
            if (!exporter._mine)
                return
            exporter.done = done
            exporter.total = total
        }
        function onExportFinished(result, error) {
            if (!exporter._mine)
                return
            exporter._mine = false
            exporter.progressPopup.close()
            if (result)
                exporter.finished(true)
            else
                exporter._fail(error !== "" ? error : qsTr("The export failed."))
        }
    }

    Popup {
        id: progressPopup
        objectName: "exportProgress"
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        padding: 12
        closePolicy: Popup.NoAutoClose
        palette: Style.palette
        Column {
            spacing: 6
            Label {
                objectName: "exportProgressText"
                text: exporter._csv ? qsTr("Exporting into .csv file...") : qsTr("Exporting into .xlsx file...")
                color: Style.palette.windowText
            }
            ProgressBar {
                objectName: "exportProgressBar"
                width: 240
                from: 0
                to: Math.max(1, exporter.total)
                value: exporter.done
                indeterminate: exporter.total === 0
            }
        }
    }

    WarningDialog {
        id: errorDialog
        objectName: "exportError"
        parent: Overlay.overlay
        title: exporter._csv ? qsTr("Export into .csv file") : qsTr("Export into .xlsx file")
        message: exporter.errorText
        standardButtons: Dialog.Ok
    }
}
