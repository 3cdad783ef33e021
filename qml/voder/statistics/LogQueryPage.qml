import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// What the four logging pages share: the filter area (the page's own controls), the request
// row, the table and the footer with the result message. Filter lists announced by the controls
// become the page's `filters`.
FocusScope {
    id: page
    required property var sourceModel
    property QtObject sortModel: null
    property string serviceUrl: ""
    property string path: ""
    property var filters: []
    property var filterNames: []
    property int loadedCount: 0
    // The single table's columns: stored in this settings category when it is not empty.
    property string settingsCategory: ""
    property var defaultColumnRoles: []
    property var columnsWidth: ({})
    property var nonDisabledColumns: []
    readonly property LogTableColumns columns: columns_loader.item as LogTableColumns
    property alias resultMsg: request_buttons.resultMsg
    property alias requestButtons: request_buttons
    property alias table: log_table
    property alias footerItems: footer_row.data
    default property alias filterItems: filter_flow.data
    // What a page adds to the request row, right of the spacer.
    property alias requestRowItems: request_extras.data
    property alias tablesItems: tables_area.data
    readonly property string queryUrl: serviceUrl === "" ? "" : serviceUrl + path

    signal clearFilters()

    function takeFilters(list) { filters = list }
    // Every control of the filter area that knows its default goes back to it; nothing stays sent.
    function _clearAll() {
        filters = []
        for (let i = 0; i < filter_flow.children.length; ++i) {
            const cell = filter_flow.children[i]
            for (let j = 0; j < cell.children.length; ++j) {
                const control = cell.children[j]
                if (typeof control.resetFilter === "function")
                    control.resetFilter()
            }
        }
        filters = []
    }
    onClearFilters: _clearAll()
    Component.onCompleted: clear_cell.parent = filter_flow
    // The sort models are registered at run time, so each page makes its own here.
    // The source is required at creation, so it is named by its context property.
    function makeSortModel(type, sourceProperty, sourceName) {
        return Qt.createQmlObject("import voder.gui; " + type + " { " + sourceProperty + ": " + sourceName + " }",
                                  page, "LogQueryPage")
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        RowLayout {
            objectName: "requestRow"
            Layout.fillWidth: true
            RequestButtons {
                id: request_buttons
                model: page.sourceModel
                page: page
                url: page.queryUrl
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                id: request_extras
                spacing: 6
            }
            IconButton {
                id: settings_button
                objectName: "settingsMenuButton"
                visible: page.columns !== null
                icon.source: Icons.settingsButton
                toolTipText: qsTr("Settings menu")
                onClicked: page.columns.openMenu(settings_button, 0, settings_button.height, -1)
            }
        }
        VoderGroupBox {
            objectName: "filtersBox"
            title: qsTr("Filters")
            alwaysExpanded: true
            leftPadding: 6
            rightPadding: 6
            Layout.fillWidth: true
            Flow {
                id: filter_flow
                objectName: "filterArea"
                width: parent.width
                spacing: 6
            }
        }
        // Placed as the filter area's last cell once the page's own controls are in.
        FilterCell {
            id: clear_cell
            label: " "
            IconButton {
                objectName: "clearFilterButton"
                icon.source: Icons.clearFilter
                toolTipText: qsTr("Clear filter")
                onClicked: page.clearFilters()
            }
        }
        Label {
            objectName: "noServiceLabel"
            visible: page.serviceUrl === ""
            text: qsTr("No event-log query service is configured.")
            color: Style.redText
        }
        // A page with tables of its own puts them here instead of the single table.
        Item {
            id: tables_area
            Layout.fillWidth: true
            Layout.fillHeight: true
            StatisticsTable {
                id: log_table
                objectName: "logTable"
                anchors.fill: parent
                visible: page.sortModel !== null
                model: page.sortModel
                loadedCount: page.loadedCount
                defaultColumnWidths: page.columnsWidth
                headerResizeDisabledRoles: page.loadedCount > 0 ? [] : page.defaultColumnRoles
                LogTableFollower { table: log_table; model: page.sortModel }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 60
            RowLayout {
                id: footer_row
                spacing: 60
            }
            Label {
                objectName: "resultMsg"
                text: page.resultMsg
                Layout.minimumWidth: 100
                Layout.fillWidth: true
            }
        }
    }
    Loader {
        id: columns_loader
        active: page.settingsCategory !== "" && page.sortModel !== null
        sourceComponent: LogTableColumns {
            table: log_table
            sortModel: page.sortModel
            sourceModel: page.sourceModel
            category: page.settingsCategory
            defaultColumnRoles: page.defaultColumnRoles
            nonDisabledColumns: page.nonDisabledColumns
        }
    }
}
