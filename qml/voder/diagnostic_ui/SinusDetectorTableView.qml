import QtQuick
import QtQml.Models
import Qt.labs.qmlmodels
import Qt.labs.settings
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The server's sine detectors, one row each, through the common proxy: the elapsed time (counted
// up once a second while the page is shown), the detector's state colour, its On and Log
// switches, the abonent's id, board type and error count, and the abonent's tone, loop and
// listen buttons. Only the id, board type and error columns sort and resize; their widths are
// kept between runs.
Item {
    id: tableArea
    objectName: "sinusDetectorTableView"
    required property bool isCurrent
    // The common proxy, registered at run time, so made here.
    readonly property var model: Qt.createQmlObject("import voder.gui; BaseSortFilterProxyModel {}", tableArea,
                                                    "SinusDetectorTableView")
    // Published by the controller; a console without it shows an empty table.
    readonly property var detectorModel: typeof _sinus_detector_model !== "undefined" ? _sinus_detector_model : null
    readonly property int defaultColumnWidth: 100
    readonly property int defaultRowHeight: 24
    property alias columnWidths: table_area.columnWidths
    property var currentSinusDetectorIndex: null
    readonly property var fixedRoles: [DiagnosticEnums.SinusDetectorModelRole.Time, DiagnosticEnums.SinusDetectorModelRole.State,
        DiagnosticEnums.SinusDetectorModelRole.Enabled, DiagnosticEnums.SinusDetectorModelRole.TextLog,
        DiagnosticEnums.SinusDetectorModelRole.TestMode]
    property alias table: table_area
    property alias refreshTimer: refresh_timer

    function selectRow(row) {
        const selection = table_area.tableView.selectionModel
        selection.clear()
        if (row < 0)
            return
        const index = model.index(row, 0)
        if (index.valid)
            selection.setCurrentIndex(index, ItemSelectionModel.SelectCurrent)
    }
    function copyCurrentIndex() {
        const current = table_area.tableView.selectionModel.currentIndex
        currentSinusDetectorIndex = current && current.valid ? current : null
    }
    function abonentIdOfRow(row) {
        const id = model.data(model.index(row, 0), DiagnosticEnums.SinusDetectorModelRole.AbonentId)
        return id === undefined || id === null ? "" : String(id)
    }

    Settings {
        id: table_settings
        category: "SinusDetectorTableView"
        property var manualColumnWidths: ({})
    }
    Timer {
        id: refresh_timer
        interval: 1000
        repeat: true
        running: tableArea.isCurrent
        onTriggered: if (tableArea.detectorModel) tableArea.detectorModel.updateInWorkTime()
    }
    Binding {
        target: tableArea.model
        property: "sourceBaseItemModel"
        value: tableArea.detectorModel
    }
    Connections {
        target: table_area.tableView.selectionModel
        function onSelectionChanged() { copy_later.start() }
        function onCurrentChanged() { copy_later.start() }
    }
    // At the end of the event, once the selection model has settled.
    Timer {
        id: copy_later
        interval: 0
        onTriggered: tableArea.copyCurrentIndex()
    }

    // White in the light theme; the dark theme's base, so that the table does not glare there.
    Rectangle {
        anchors.fill: parent
        color: Style.palette.base
        border.width: 1
        border.color: Style.palette.midlight
    }

    Common.BaseTableArea {
        id: table_area
        objectName: "sinusDetectorTable"
        anchors.fill: parent
        anchors.margins: 1
        model: tableArea.model
        selectFirstRowOnReset: false
        // The fixed time column cuts long runs short; the whole text shows on hover.
        showTextToolTip: true
        defaultColumnWidth: tableArea.defaultColumnWidth
        defaultColumnWidths: {
            const widths = {}
            widths[DiagnosticEnums.SinusDetectorModelRole.Time] = 80
            widths[DiagnosticEnums.SinusDetectorModelRole.State] = 50
            widths[DiagnosticEnums.SinusDetectorModelRole.Enabled] = 40
            widths[DiagnosticEnums.SinusDetectorModelRole.TextLog] = 40
            // Three buttons of a row height and their gaps.
            widths[DiagnosticEnums.SinusDetectorModelRole.TestMode] = 3 * tableArea.defaultRowHeight + 2
            return widths
        }
        rowHeight: tableArea.defaultRowHeight
        tableHeader.shortText: false
        tableHeader.columnMinimumWidth: 100
        tableHeader.moveEnable: false
        tableHeader.sortDisabledRoles: tableArea.fixedRoles
        tableHeader.resizeDisabledRoles: tableArea.fixedRoles
        tableView.delegate: DelegateChooser {
            role: "visualType"
            DelegateChoice {
                roleValue: DiagnosticEnums.SinusDetectorVisualType.State
                delegate: state_cell
            }
            DelegateChoice {
                roleValue: DiagnosticEnums.SinusDetectorVisualType.Button
                delegate: button_cell
            }
            DelegateChoice {
                roleValue: DiagnosticEnums.SinusDetectorVisualType.TestMode
                delegate: generator_cell
            }
            DelegateChoice { delegate: table_area.textDelegateComponent }
        }
    }

    Common.TableEmptyArea {
        objectName: "emptyArea"
        view: table_area.tableView
        x: table_area.x + table_area.tableView.x
        y: table_area.y + table_area.tableView.y
        onClicked: tableArea.selectRow(-1)
    }

    Component {
        id: state_cell
        Rectangle {
            required property var display
            implicitHeight: tableArea.defaultRowHeight
            color: {
                const S = DiagnosticEnums.ESinusDetectorCheckState
                switch (display) {
                case S.Starting: return "gray"
                case S.Pure: return "green"
                case S.Dirty: return "red"
                case S.NotConnected: return "orange"
                default: return "black"
                }
            }
        }
    }
    Component {
        id: button_cell
        Common.CheckableButton {
            id: on_button
            // A button's own "display" is its icon and text layout, so the cell value comes by the model.
            required property var model
            required property int row
            required property int column
            readonly property bool on: model.display === true
            implicitHeight: tableArea.defaultRowHeight
            text: qsTr("On")
            checked: on
            onClicked: {
                checked = Qt.binding(() => on_button.on)
                tableArea.detectorModel.activate(tableArea.abonentIdOfRow(row), column, !on)
            }
        }
    }
    Component {
        id: generator_cell
        Row {
            id: generators
            required property var display
            required property int row
            readonly property string abonentId: tableArea.abonentIdOfRow(row)
            readonly property bool listened: !!_icom_data_manager.pflParams
                                             && String(_icom_data_manager.pflParams.abonentId) === abonentId
                                             && _icom_data_manager.pflParams.pflType === TolCommonUi.Enums.PflType.Listen
            spacing: 1
            // The level strips' 20-pixel checkable icon button; theirs reads its strip's palette,
            // which a table cell does not have, so it is made here from the kit's icon button.
            component GeneratorButton: Common.IconButton {
                required property bool shownChecked
                icon.width: 20
                icon.height: 20
                checkable: true
                width: tableArea.defaultRowHeight
                height: tableArea.defaultRowHeight
                padding: 0
                checked: shownChecked
                // The click flips the mark; the model's state sets it again.
                onClicked: checked = Qt.binding(() => shownChecked)
            }
            GeneratorButton {
                objectName: "toneButton"
                icon.source: Icons.tone1Control
                toolTipText: qsTr("Tone")
                shownChecked: appWindow.tone1Enabled(generators.display)
                onClicked: tableArea.detectorModel.setAndResolveGeneratorMode(generators.abonentId, TolCommonUi.Enums.ETestMode.Tone)
            }
            GeneratorButton {
                objectName: "loopButton"
                icon.source: Icons.loopControl
                toolTipText: qsTr("Loop")
                shownChecked: appWindow.loopEnabled(generators.display)
                onClicked: tableArea.detectorModel.setAndResolveGeneratorMode(generators.abonentId, TolCommonUi.Enums.ETestMode.Loop)
            }
            GeneratorButton {
                objectName: "listenButton"
                icon.source: Icons.listeningControl
                toolTipText: qsTr("Listen")
                shownChecked: generators.listened
                onClicked: tableArea.detectorModel.listenAbonent(generators.abonentId)
            }
        }
    }

    Component.onCompleted: {
        const widths = table_settings.manualColumnWidths
        table_area.tableHeader.manualColumnWidths = widths && typeof widths === "object" ? appWindow.stringMapToColumnRolesMap(widths) : {}
    }
    Component.onDestruction: table_settings.manualColumnWidths = appWindow.columnRolesMapToStringMap(table_area.tableHeader.manualColumnWidths)
}
