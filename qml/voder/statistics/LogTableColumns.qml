import QtQuick
import Qt.labs.settings
import voder.gui

// The column choice of one log table, kept in the table's settings category: the chooser, the
// header menu with "Hide column", the chosen roles, their order and the hand-set widths.
Item {
    id: columns
    required property StatisticsTable table
    required property var sortModel
    required property var sourceModel
    required property string category
    required property var defaultColumnRoles
    property var nonDisabledColumns: []
    readonly property alias menu: columns_menu
    readonly property alias chooser: chooser_popup
    readonly property alias settings: column_settings
    readonly property var chooserItems: {
        const all = sourceModel && sourceModel.allColumns ? sourceModel.allColumns : []
        const available = sourceModel && sourceModel.availableColumns ? Array.from(sourceModel.availableColumns) : []
        return all.filter(entry => available.indexOf(Number(entry.role)) >= 0)
    }
    property bool _ready: false
    property bool _followingModel: false

    function openMenu(item, x, y, column) {
        columns_menu.hideColumnMenuItem.column = column
        columns_menu.popup(item, x, y)
    }
    function _parse(text, fallback) {
        try {
            const value = JSON.parse(text)
            return value !== null && typeof value === "object" ? value : fallback
        } catch (error) {
            return fallback
        }
    }
    function _numbers(list) { return list ? Array.from(list).map(Number) : [] }
    function _chosenChanged() {
        if (!_ready)
            return
        const chosen = _numbers(chooser_popup.selectedValues)
        column_settings.storedColumnRoles = chosen
        if (_followingModel)
            return
        sortModel.columnsFilter = chosen.length > 0 ? chosen : chooserItems.map(entry => Number(entry.role))
    }
    function hideColumn(role) {
        sortModel.columnsFilter = _numbers(sortModel.columnsFilter).filter(shown => shown !== role)
    }

    Settings {
        id: column_settings
        category: columns.category
        property bool initialized: false
        property string manualColumnWidths: ""
        property string storedColumnsOrder: ""
        property var storedColumnRoles: []
    }

    // The first start writes the defaults before the table reads them. The default widths are no
    // hand-set widths: columns start at them and grow to their texts, so none is cut.
    Component.onCompleted: {
        if (!column_settings.initialized) {
            column_settings.storedColumnRoles = defaultColumnRoles
            column_settings.storedColumnsOrder = JSON.stringify(defaultColumnRoles)
            column_settings.manualColumnWidths = JSON.stringify({})
            column_settings.initialized = true
        }
        const order = _parse(column_settings.storedColumnsOrder, null)
        if (Array.isArray(order) && order.length > 0)
            sortModel.columnsOrder = order.map(Number)
        const stored = _numbers(column_settings.storedColumnRoles)
        sortModel.columnsFilter = stored.length > 0 ? stored : defaultColumnRoles
        chooser_popup.selectedValues = _numbers(sortModel.columnsFilter)
        table.headerManualColumnWidths = _parse(column_settings.manualColumnWidths, {})
        _ready = true
        table.updateColumnWidthsLater()
    }

    Connections {
        target: columns.sortModel
        function onColumnsFilterChanged() {
            columns._followingModel = true
            chooser_popup.selectedValues = columns._numbers(columns.sortModel.columnsFilter)
            columns._followingModel = false
        }
        function onColumnsOrderChanged() {
            if (columns._ready)
                column_settings.storedColumnsOrder = JSON.stringify(columns._numbers(columns.sortModel.columnsOrder))
        }
    }
    Connections {
        target: columns.table ? columns.table.tableHeader : null
        function onManualColumnWidthsChanged() {
            if (columns._ready)
                column_settings.manualColumnWidths = JSON.stringify(columns.table.headerManualColumnWidths)
        }
    }
    Connections {
        target: columns.table
        function onHeaderRightClicked(header_point, column) {
            columns.openMenu(columns.table, header_point.x, header_point.y, column)
        }
    }

    ItemSelectPopup {
        id: chooser_popup
        objectName: "columnsChooser"
        allItems: columns.chooserItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: columns.nonDisabledColumns
        onSelectedValuesChanged: columns._chosenChanged()
    }
    StatColumnsMenu {
        id: columns_menu
        objectName: "columnsMenu"
        columnsDialog: chooser_popup
        nonDisabledColumns: columns.nonDisabledColumns
        onHideColumnRequired: column => columns.hideColumn(column)
    }
}
