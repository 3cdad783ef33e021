import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// One server's side of the system log: its own sort model over the shared model, with a text
// filter, a search row and a level filter whose groups appear as the panel grows wide enough.
ColumnLayout {
    id: panel
    required property int server
    property int loadedCount: 0
    // The side's settings category of the column choice; none keeps the columns unstored.
    property string settingsCategory: ""
    readonly property var defaultColumnRoles: [Enums.SystemLogModelRole.EventTimestamp, Enums.SystemLogModelRole.Message]
    readonly property LogTableColumns columns: columns_loader.item as LogTableColumns
    readonly property QtObject sortModel: _makeSortModel()
    readonly property alias table: panel_table
    readonly property alias filterBox: filter_check
    readonly property alias filterField: filter_field
    readonly property alias searchBox: search_check
    readonly property alias levelBox: level_check
    readonly property alias levelCombo: level_combo
    readonly property alias showNoLevelBox: no_level_check
    readonly property bool filterShown: width > 200
    readonly property bool searchShown: width > 480
    readonly property bool levelShown: width > 680

    function _makeSortModel() {
        return Qt.createQmlObject("import voder.gui; SystemLogSortModel { sourceSystemLogModel: _system_log_model }",
                                  panel, "LogsTablePanel")
    }

    spacing: 4

    Label {
        objectName: "serverTitle"
        Layout.leftMargin: 8
        text: qsTr("Server") + " " + TolCommonUi.EnumConvert.translated.serverRoleToStr(panel.server)
    }
    RowLayout {
        spacing: 0
        Layout.fillWidth: true
        CheckBox { id: filter_check; objectName: "filterCheck"; visible: panel.filterShown }
        TolTextField {
            id: filter_field
            objectName: "filterField"
            visible: panel.filterShown
            enabled: filter_check.checked
            placeholderText: qsTr("Filter")
            selectByMouse: true
            Layout.preferredWidth: 175
            ContextMenuMouseArea {}
        }
        Item { implicitWidth: panel.searchShown ? 20 : 0; implicitHeight: 26 }
        CheckBox { id: search_check; objectName: "searchCheck"; visible: panel.searchShown }
        SearchRow {
            id: search_row
            objectName: "searchRow"
            visible: panel.searchShown
            enabled: search_check.checked
            alwaysExpanded: true
        }
        Item { implicitWidth: panel.levelShown ? 20 : 0; implicitHeight: 26 }
        CheckBox { id: level_check; objectName: "levelCheck"; visible: panel.levelShown }
        ComboBox {
            id: level_combo
            objectName: "levelCombo"
            visible: panel.levelShown
            enabled: level_check.checked
            Layout.fillWidth: true
            textRole: "string"
            valueRole: "number"
            model: TolCommonUi.EnumConvert.translated.getAllDbgLevels()
            hoverEnabled: true
            PlainToolTip {
                visible: level_combo.hovered
                text: qsTr("Log level")
            }
            Component.onCompleted: currentIndex = indexOfValue(TolCommonUi.Enums.DbgLevel.Everything)
            TolCommonUi.ChoiceKeeper { box: level_combo }
        }
        Label { visible: panel.levelShown; text: qsTr("Show no level") }
        CheckBox { id: no_level_check; objectName: "showNoLevelCheck"; visible: panel.levelShown; checked: true }
    }
    StatisticsTable {
        id: panel_table
        objectName: "logTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: panel.sortModel
        loadedCount: panel.loadedCount
        defaultColumnWidths: panel.getColumnsWidth()
        headerResizeDisabledRoles: panel.loadedCount > 0 ? [] : panel.defaultColumnRoles
        autoScroll: true
        sortEnable: false
        searchRow: search_check.checked ? search_row : null
        LogTableFollower { table: panel_table; model: panel.sortModel }
    }
    Loader {
        id: columns_loader
        active: panel.settingsCategory !== ""
        sourceComponent: LogTableColumns {
            table: panel_table
            sortModel: panel.sortModel
            sourceModel: _system_log_model
            category: panel.settingsCategory
            defaultColumnRoles: panel.defaultColumnRoles
            nonDisabledColumns: [Enums.SystemLogModelRole.EventTimestamp]
        }
    }

    // The level column starts at the table's general default width.
    function getColumnsWidth() {
        const R = Enums.SystemLogModelRole
        const widths = {}
        widths[R.EventTimestamp] = 140
        widths[R.Message] = 500
        widths[R.ThreadId] = 100
        return widths
    }

    Binding { target: panel.sortModel; property: "serverRoleFilter"; value: panel.server }
    Binding {
        target: panel.sortModel
        property: "filterText"
        value: filter_check.checked ? filter_field.text : ""
    }
    // The list holds the levels 0 to 5 in order, so an entry's index is its level.
    Binding {
        target: panel.sortModel
        property: "logLevelFilter"
        value: level_check.checked ? level_combo.currentIndex : TolCommonUi.Enums.DbgLevel.Everything
    }
    Binding { target: panel.sortModel; property: "showNoLevelFilter"; value: no_level_check.checked }
}
