import QtQuick
import QtQml.Models
import Qt.labs.qmlmodels
import Qt.labs.settings
import voder.gui

// The server's automation state machines, one row each: sortable, movable and resizable
// columns, row selection, and the selection of the machine this console has just created once
// its row arrives.
Item {
    id: smTable
    objectName: "stateMachinesTableView"
    // The common proxy over the list model, registered at run time, so made here.
    readonly property var model: Qt.createQmlObject(
        "import voder.gui; BaseSortFilterProxyModel { sourceBaseItemModel: _automation_state_machine_model }",
        smTable, "StateMachinesTableView")
    readonly property var currentStateMachineIndex: table_area.tableView.selectionModel.currentIndex
    readonly property var currentStateMachine: table_area.objectSelection.selectedObjects.length === 1
                                               ? table_area.objectSelection.selectedObjects[0] : null
    property alias table: table_area

    signal cellClicked()

    function selectRow(row) {
        const view = table_area.tableView
        view.clearSelectionAndSetCurrentSelectedIndex(null)
        if (row >= 0 && row < view.rows)
            view.toggleSelectionAndSetCurrentRow(row)
    }
    // The handle is asked for once per creation; without one the current index becomes invalid.
    function checkSwitchToCreatedIndex() {
        const index = model.getPersistentModelIndex(_automation_state_machine_model.getSwitchToCreatedIdPtr())
        const selection = table_area.tableView.selectionModel
        if (index && index.valid)
            selection.select(index, ItemSelectionModel.Toggle)
        selection.setCurrentIndex(index, ItemSelectionModel.Current)
    }

    onActiveFocusChanged: if (activeFocus) table_area.tableView.forceActiveFocus()

    Settings {
        id: table_settings
        category: "StateMachinesTableView"
        property var manualColumnWidths: ({})
        property var storedSMColumnsOrder: []
    }

    Connections {
        target: smTable.model
        ignoreUnknownSignals: true
        // After the insertion has been handled, so the new row can be selected.
        function onRowsInserted() { Qt.callLater(smTable.checkSwitchToCreatedIndex) } // qmllint disable type
    }

    Rectangle {
        anchors.fill: table_area
        anchors.margins: -border.width
        color: Style.palette.base
        border.width: 1
        border.color: Style.palette.dark
    }

    BaseTableArea {
        id: table_area
        objectName: "stateMachinesTable"
        anchors.fill: parent
        anchors.margins: 1
        model: smTable.model
        focus: true
        defaultColumnWidth: 100
        tableHeader.sortDisabledRoles: [Enums.AutomationStateMachineRole.ErrorValidation,
                                        Enums.AutomationStateMachineRole.ErrorRuntime]
        onDelegateLeftClicked: smTable.cellClicked()
        tableView.delegate: DelegateChooser {
            role: "visualType"
            DelegateChoice {
                roleValue: Enums.AutomationStateMachineVisualType.ErrorText
                delegate: error_cell
            }
            DelegateChoice { delegate: table_area.textDelegateComponent }
        }
    }

    // The error texts stand out on the error colour; an empty one looks like its row's cells.
    // qmllint disable
    // The base table's own text cell, an inline type the linter does not resolve.
    Component {
        id: error_cell
        BaseTableArea.TextDelegate {
            id: cell
            tableView: table_area.tableView
            showTextToolTip: true
            textItem.color: Style.palette.text
            background: Rectangle {
                color: cell.textItem.text !== "" ? Style.errorTextBkgColor
                                                 : (cell.isSelected ? Style.palette.highlight : Style.palette.light)
            }
        }
    }
    // qmllint enable

    Component.onCompleted: {
        const order = table_settings.storedSMColumnsOrder
        if (order && order.length > 0)
            model.columnsOrder = appWindow.stringListToColumnRolesList(order)
        const widths = table_settings.manualColumnWidths
        table_area.tableHeader.manualColumnWidths = widths && typeof widths === "object" ? widths : {}
    }
    Component.onDestruction: {
        table_settings.storedSMColumnsOrder = appWindow.columnRolesListToStringList(model.columnsOrder)
        table_settings.manualColumnWidths = table_area.tableHeader.manualColumnWidths
    }
}
