import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// What the tree pages of a connections half share: the tool row (expand, filter text, the page's
// own filters, custom-attribute filters, clear, the group buttons, search, settings menu) over an
// intercom tree of the page's model, with the column menu and chooser and the window's filter
// shortcuts. The pages give the model, the chooser's columns and which tools they show.
ColumnLayout {
    id: page
    property bool withinFocus: false
    required property int type
    required property var treeModel
    property alias treeView: tree
    property alias filterText: filterField.text
    readonly property real toolbarImplicitHeight: toolRow.implicitHeight
    property real toolbarMinHeight: 30
    property bool expandedAll: false
    property int oppositeAreaType: 8
    // Columns the chooser offers (items of the connections tree's `allColumns`).
    property var chooserColumns: []
    property var customFilterDescriptions: []
    property bool showCreateButton: false
    property bool showDeleteButton: false
    // Filters of the page's own, placed after the filter field.
    property alias pageFilters: page_filters.data
    // The settings menu's channel-slot choice and export (the header's menu never has them).
    property bool offerChannelsAndExport: false
    property var xlsxSaveDialog: null
    property var sortDisabledRoles: []
    property bool treeTakesFocus: false
    property bool canCreateIcomConnection: false
    property string canCreateIcomConnectionWithAboName: ""
    readonly property alias columnsMenu: columnsMenu
    readonly property alias columnsChooser: columnsChooser
    readonly property alias searchRow: searchRow
    readonly property alias customFilters: customFilters

    signal propertiesRequested()
    signal followRequested(var obj)
    signal connectRequested()
    signal disconnectRequested(var objects)
    signal createGroupRequested()
    signal clearRequested()

    readonly property int _titleRole: Enums.Role.TreeTitleOrId
    property bool _ready: false

    function _manager() { return typeof _icom_data_manager !== "undefined" && _icom_data_manager ? _icom_data_manager : null }
    // The device tree's columns whose roles are in `offered`, in the tree's order.
    function deviceTreeColumns(offered) {
        const roles = Array.from(offered || [])
        const all = typeof _dev_abo_slot_tree_model !== "undefined" && _dev_abo_slot_tree_model
                ? Array.from(_dev_abo_slot_tree_model.allColumns || []) : []
        return all.filter(column => roles.indexOf(column.role) >= 0)
    }
    function clearFilter() { filterField.text = "" }
    function openHideSearchRow() { searchRow.showSearchField = !searchRow.showSearchField }
    function collapseExpandAll() {
        expandedAll = !expandedAll
        if (expandedAll)
            tree.expandAll()
        else
            tree.collapseAll()
    }
    function focusNextField() {
        if (filterField.activeFocus)
            tree.treeView.forceActiveFocus()
        else
            filterField.forceActiveFocus()
    }
    function deleteSelectedGroups() {
        const objects = Array.from(tree.objectSelection.selectedObjects || [])
        if (objects.length > 0 && typeof appWindow !== "undefined" && appWindow)
            appWindow.deleteGroupsWithConfirm(objects)
    }

    function sameList(a, b) {
        a = Array.from(a || []).sort()
        b = Array.from(b || []).sort()
        return a.length === b.length && a.every((value, i) => value === b[i])
    }
    function setShownColumns(roles) {
        if (!sameList(treeModel.columnsFilter, roles))
            treeModel.columnsFilter = roles
    }
    function hideColumn(role) {
        if (role !== _titleRole)
            setShownColumns(Array.from(treeModel.columnsFilter).filter(shown => shown !== role))
    }
    function openColumnsMenu(item, x, y, role) {
        const fromButton = role === undefined
        columnsMenu.showChannelsMenu = offerChannelsAndExport && fromButton
        columnsMenu.showXlsxSaveDialog = offerChannelsAndExport && fromButton
        if (offerChannelsAndExport)
            columnsMenu.channelSlotsFilter = treeModel.channelSlotsFilter
        columnsMenu.hideColumnMenuItem.column = role === undefined ? -1 : role
        const at = item.mapToItem(page, x, y)
        columnsMenu.popup(page, at.x, at.y)
    }

    spacing: 0
    Component.onCompleted: {
        columnsChooser.selectedValues = Array.from(treeModel.columnsFilter)
        _ready = true
    }

    Binding {
        target: page.treeModel
        property: "filterText"
        value: filterField.text
    }
    Connections {
        target: page.treeModel
        function onColumnsFilterChanged() {
            const shown = page.treeModel.columnsFilter
            if (!page.sameList(columnsChooser.selectedValues, shown))
                columnsChooser.selectedValues = Array.from(shown)
        }
    }

    RowLayout {
        id: toolRow
        objectName: "treePageToolRow"
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.minimumHeight: page.toolbarMinHeight
        spacing: 5
        clip: true

        IconButton {
            objectName: "expandButton"
            toolTipText: page.expandedAll ? qsTr("Collapse rows") : qsTr("Expand rows")
            icon.source: page.expandedAll ? Icons.collapseAll : Icons.expandAll
            onClicked: page.collapseExpandAll()
        }
        TolTextField {
            id: filterField
            objectName: "filterField"
            Layout.preferredWidth: 175
            placeholderText: qsTr("Filter")
            selectByMouse: true
            background: Rectangle {
                color: filterField.text === "" ? Style.palette.base
                                               : page.treeModel.count > 0 ? Style.filterFoundColor : Style.filterNotFoundColor
                radius: 2
                border.color: filterField.activeFocus && page.withinFocus ? Style.palette.highlight : Style.palette.mid
            }
            Keys.onReturnPressed: page.focusNextField()
            Keys.onEnterPressed: page.focusNextField()
            ContextMenuMouseArea {}
        }
        RowLayout {
            id: page_filters
            visible: children.length > 0
            spacing: toolRow.spacing
        }
        CustomFilterControl {
            id: customFilters
            objectName: "customFilters"
            visible: page.customFilterDescriptions.length > 0
            Layout.fillWidth: visible
            Layout.minimumWidth: 0
            clip: true
            sourceModel: page.treeModel
            filterModel: page.customFilterDescriptions
        }
        IconButton {
            objectName: "clearFilterButton"
            icon.source: Icons.clearFilter
            toolTipText: qsTr("Clear filter")
            onClicked: page.clearRequested()
        }
        Button {
            objectName: "createButton"
            visible: page.showCreateButton
            text: qsTr("Create") + "..."
            onClicked: page.createGroupRequested()
        }
        Button {
            objectName: "deleteButton"
            visible: page.showDeleteButton
            text: qsTr("Delete")
            enabled: tree.objectSelection.selectedObjects.length > 0 && tree.treeView.selectionModel.hasSelection
            onClicked: page.deleteSelectedGroups()
        }
        SearchRow {
            id: searchRow
            objectName: "searchRow"
            onShowSearchFieldChanged: if (!showSearchField) tree.treeView.forceActiveFocus()
        }
        Item { Layout.fillWidth: !customFilters.visible }
        IconButton {
            id: settingsButton
            objectName: "settingsButton"
            icon.source: Icons.settingsButton
            toolTipText: qsTr("Settings menu")
            onClicked: page.openColumnsMenu(settingsButton, 0, settingsButton.height)
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Style.palette.base
        border.width: 1
        border.color: tree.treeView.activeFocus && page.withinFocus ? Style.palette.highlight : Style.palette.mid

        IntercomTreeView {
            id: tree
            objectName: "pageTree"
            anchors.fill: parent
            anchors.margins: 1
            focus: page.treeTakesFocus
            model: page.treeModel
            globalDragParent: appWindow.globalDragParentItem
            globalDraggedObjects: appWindow.globalDraggedObjects
            withinFocus: page.withinFocus
            canCreateIcomConnectionWithSelected: page.canCreateIcomConnection
            canCreateIcomConnectionWithAboName: page.canCreateIcomConnectionWithAboName
            currentAreaType: page.type
            oppositeAreaType: page.oppositeAreaType
            searchText: searchRow.searchText
            searchContains: searchRow.searchContains
            searchIgnoreCase: searchRow.searchIgnoreCase
            tableHeader.sortDisabledRoles: page.sortDisabledRoles
            onDraggedObjectsChanged: appWindow.globalDraggedObjects = draggedObjects
            onPropertiesRequested: page.propertiesRequested()
            onFollowIcomAbonent: obj => page.followRequested(obj)
            onCreateIcomConnection: page.connectRequested()
            onDisconnectObjects: objects => page.disconnectRequested(objects)
            onHeaderRightClicked: (point, column) => {
                const role = column >= 0 ? page.treeModel.getColumnRole(column) : -1
                page.openColumnsMenu(tree, point.x, point.y, role)
            }
        }
    }

    ItemSelectPopup {
        id: columnsChooser
        objectName: "columnsChooser"
        allItems: page.chooserColumns
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: [page._titleRole]
        onSelectedValuesChanged: {
            if (!page._ready)
                return
            const chosen = Array.from(selectedValues || [])
            page.setShownColumns(chosen.length > 0 ? chosen : page.chooserColumns.map(column => column.role))
        }
    }
    TreeColumnsMenu {
        id: columnsMenu
        objectName: "columnsMenu"
        columnsDialog: columnsChooser
        xlsxSaveDialog: page.xlsxSaveDialog
        onTriggered: if (page.offerChannelsAndExport) page.treeModel.channelSlotsFilter = channelSlotsFilter
        onHideColumnRequired: role => page.hideColumn(role)
    }

    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        function onSetFocusToFilterTextField() {
            if (page.withinFocus)
                filterField.forceActiveFocus()
        }
        function onSwitchingBetweenAbonentsGroupsFilters() {
            if (page.withinFocus)
                page.focusNextField()
        }
    }
}
