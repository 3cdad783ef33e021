import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The Abonents page of a connections half: the tool row (expand, filter text, type, state and
// custom-attribute filters, clear, search, settings menu) over the tree of every device with its
// abonents and channel slots. The type and state filters keep their own choice in the half's
// settings; everything else the half stores.
ColumnLayout {
    id: page
    property bool withinFocus: false
    // The half's area type of this page (Abonents is the first).
    readonly property int type: 0
    property alias abonentsAreaView: tree
    // The proxy is registered at run time, beyond the linter's sight, so it is made here.
    readonly property var abonentsAreaModel: Qt.createQmlObject(
        "import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model; excludeDevicesWithoutAbonents: true }",
        page, "AbonentsArea")
    readonly property real toolbarImplicitHeight: toolRow.implicitHeight
    property real toolbarMinHeight: 30
    property bool expandedAll: false
    property alias filterText: filterField.text
    property bool canCreateIcomConnection: false
    property string canCreateIcomConnectionWithAboName: ""
    property int oppositeAreaType: 8
    // The half's settings: the type and state filters are read from and written to it.
    property var settings: null
    readonly property alias columnsMenu: columnsMenu
    readonly property alias columnsChooser: columnsChooser
    readonly property alias typeFilter: typeFilter
    readonly property alias stateFilter: stateFilter
    readonly property alias searchRow: searchRow

    signal propertiesRequested()
    signal followRequested(var obj)
    signal connectRequested()
    signal disconnectRequested(var objects)

    readonly property int _titleRole: Enums.Role.TreeTitleOrId
    readonly property var _typeItems: TolCommonUi.EnumConvert.getDeviceTypesSortedExcept(
                                          [TolCommonUi.Enums.DeviceType.None, TolCommonUi.Enums.DeviceType.KP432]) // qmllint disable type
    readonly property var _stateItems: TolCommonUi.EnumConvert.getDeviceConnectionStatesSortedExcept(
                                           [TolCommonUi.Enums.DeviceConnectionState.NotConfigured]) // qmllint disable type
    property bool _ready: false

    function _manager() { return typeof _icom_data_manager !== "undefined" && _icom_data_manager ? _icom_data_manager : null }
    // The bridge's fixed names of device types; null without them.
    function _bridge() {
        return typeof _qml_bridge !== "undefined" && _qml_bridge && typeof _qml_bridge.deviceTypeToStr === "function"
               ? _qml_bridge : null
    }
    function _numbers(items) { return Array.from(items).map(item => item.number) }

    function clearFilter() {
        filterField.text = ""
        typeFilter.resetAll()
        stateFilter.resetAll()
    }
    function openHideSearchRow() { searchRow.showSearchField = !searchRow.showSearchField }
    function collapseExpandAll() {
        if (expandedAll) {
            expandedAll = false
            tree.collapseAll()
        } else {
            expandedAll = true
            tree.expandAll()
        }
    }
    function focusNextField() {
        if (filterField.activeFocus)
            tree.treeView.forceActiveFocus()
        else
            filterField.forceActiveFocus()
    }

    // Columns the general settings offer for this tree, as roles.
    function availableColumns() {
        const manager = _manager()
        return manager && manager.abonentsAvailableColumns ? Array.from(manager.abonentsAvailableColumns) : []
    }
    function chooserItems() {
        const offered = availableColumns()
        const all = typeof _dev_abo_slot_tree_model !== "undefined" && _dev_abo_slot_tree_model
                ? Array.from(_dev_abo_slot_tree_model.allColumns || []) : []
        return all.filter(column => offered.indexOf(column.role) >= 0)
    }
    // Shown columns are a set: order does not count.
    function sameList(a, b) {
        a = Array.from(a || []).sort()
        b = Array.from(b || []).sort()
        return a.length === b.length && a.every((value, i) => value === b[i])
    }
    function setShownColumns(roles) {
        if (!sameList(page.abonentsAreaModel.columnsFilter, roles))
            page.abonentsAreaModel.columnsFilter = roles
    }
    function hideColumn(role) {
        if (role === _titleRole)
            return
        setShownColumns(Array.from(page.abonentsAreaModel.columnsFilter).filter(shown => shown !== role))
    }
    function openColumnsMenu(item, x, y, role) {
        columnsMenu.showChannelsMenu = role === undefined
        columnsMenu.showXlsxSaveDialog = role === undefined
        columnsMenu.hideColumnMenuItem.column = role === undefined ? -1 : role
        columnsMenu.channelSlotsFilter = page.abonentsAreaModel.channelSlotsFilter
        const at = item.mapToItem(page, x, y)
        columnsMenu.popup(page, at.x, at.y)
    }

    function applyTypeSelection() {
        const chosen = Array.from(typeFilter.selectedValues || [])
        page.abonentsAreaModel.includedDeviceTypes = chosen.length > 0 ? chosen : _numbers(_typeItems)
        // After the tree has taken the filtered rows.
        if (_ready && chosen.length > 0)
            Qt.callLater(tree.selectLastRow)
    }
    function applyStateSelection() {
        const chosen = Array.from(stateFilter.selectedValues || [])
        page.abonentsAreaModel.includedDeviceConnectionStates = chosen.length > 0 ? chosen : _numbers(_stateItems)
    }
    function restoreFilters() {
        const bridge = _bridge()
        const types = settings && bridge ? Array.from(settings.typeFilterSelectedValues || []) : []
        const restoredTypes = types.map(name => bridge.strToDeviceType(String(name)))
                                   .filter(value => _numbers(_typeItems).indexOf(value) >= 0)
        typeFilter.selectedValues = restoredTypes.length > 0 ? restoredTypes : _numbers(_typeItems)
        let states = []
        const stateText = settings ? String(settings.stateFilterSelectedValues || "") : ""
        if (stateText !== "") {
            try {
                const parsed = JSON.parse(stateText)
                if (Array.isArray(parsed))
                    states = parsed.filter(value => _numbers(_stateItems).indexOf(value) >= 0)
            } catch (error) {
                states = []
            }
        }
        stateFilter.selectedValues = states.length > 0 ? states : _numbers(_stateItems)
    }
    function storeFilters() {
        const bridge = _bridge()
        if (!settings)
            return
        if (bridge)
            settings.typeFilterSelectedValues = Array.from(page.abonentsAreaModel.includedDeviceTypes).map(value => bridge.deviceTypeToStr(value))
        settings.stateFilterSelectedValues = JSON.stringify(Array.from(page.abonentsAreaModel.includedDeviceConnectionStates))
    }

    spacing: 0
    Component.onCompleted: {
        abonentsAreaModel.excludedDeviceTypes = [TolCommonUi.Enums.DeviceType.None, TolCommonUi.Enums.DeviceType.KP432] // qmllint disable type
        restoreFilters()
        columnsChooser.selectedValues = Array.from(page.abonentsAreaModel.columnsFilter)
        _ready = true
    }
    Component.onDestruction: storeFilters()

    Binding {
        target: page.abonentsAreaModel
        property: "filterText"
        value: filterField.text
    }
    Connections {
        target: page.abonentsAreaModel
        function onColumnsFilterChanged() {
            const shown = page.abonentsAreaModel.columnsFilter
            if (!page.sameList(columnsChooser.selectedValues, shown))
                columnsChooser.selectedValues = Array.from(shown)
        }
    }

    RowLayout {
        id: toolRow
        objectName: "abonentsToolRow"
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.minimumHeight: page.toolbarMinHeight
        spacing: 5
        clip: true

        IconButton {
            id: expandButton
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
                                               : page.abonentsAreaModel.count > 0 ? Style.filterFoundColor : Style.filterNotFoundColor
                radius: 2
                border.color: filterField.activeFocus && page.withinFocus ? Style.palette.highlight : Style.palette.mid
            }
            Keys.onReturnPressed: page.focusNextField()
            Keys.onEnterPressed: page.focusNextField()
            ContextMenuMouseArea {}
        }
        FilterComboBox {
            id: typeFilter
            objectName: "typeFilter"
            Layout.preferredWidth: 100
            displayText: qsTr("Type")
            allItems: page._typeItems
            foundSome: page.abonentsAreaModel.count > 0
            onSelectedValuesChanged: page.applyTypeSelection()
        }
        FilterComboBox {
            id: stateFilter
            objectName: "stateFilter"
            Layout.preferredWidth: 100
            displayText: qsTr("State")
            allItems: page._stateItems
            foundSome: page.abonentsAreaModel.count > 0
            onSelectedValuesChanged: page.applyStateSelection()
        }
        CustomFilterControl {
            id: customFilters
            objectName: "customFilters"
            readonly property var descriptions: page._manager() && page._manager().devAboFilterCustomAttributesDescriptions
                                                ? page._manager().devAboFilterCustomAttributesDescriptions : []
            Layout.fillWidth: descriptions.length > 0
            Layout.minimumWidth: 0
            clip: true
            sourceModel: page.abonentsAreaModel
            filterModel: descriptions
        }
        IconButton {
            objectName: "clearFilterButton"
            icon.source: Icons.clearFilter
            toolTipText: qsTr("Clear filter")
            onClicked: {
                page.clearFilter()
                customFilters.resetFilter()
            }
        }
        SearchRow {
            id: searchRow
            objectName: "searchRow"
            onShowSearchFieldChanged: if (!showSearchField) tree.treeView.forceActiveFocus()
        }
        Item { Layout.fillWidth: true }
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
            objectName: "abonentsTree"
            anchors.fill: parent
            anchors.margins: 1
            focus: true
            model: page.abonentsAreaModel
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
            tableHeader.sortDisabledRoles: {
                const all = typeof _dev_abo_slot_tree_model !== "undefined" && _dev_abo_slot_tree_model
                        ? Array.from(_dev_abo_slot_tree_model.allColumns || []) : []
                return all.filter(column => column.sortingEnabled === false).map(column => column.role)
            }
            onDraggedObjectsChanged: appWindow.globalDraggedObjects = draggedObjects
            onPropertiesRequested: page.propertiesRequested()
            onFollowIcomAbonent: obj => page.followRequested(obj)
            onCreateIcomConnection: page.connectRequested()
            onDisconnectObjects: objects => page.disconnectRequested(objects)
            onHeaderRightClicked: (point, column) => {
                const role = column >= 0 ? page.abonentsAreaModel.getColumnRole(column) : -1
                page.openColumnsMenu(tree, point.x, point.y, role)
            }
        }
    }

    ItemSelectPopup {
        id: columnsChooser
        objectName: "columnsChooser"
        allItems: page.chooserItems()
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: [page._titleRole]
        onSelectedValuesChanged: {
            if (!page._ready)
                return
            const chosen = Array.from(selectedValues || [])
            page.setShownColumns(chosen.length > 0 ? chosen : page.chooserItems().map(column => column.role))
        }
    }
    TreeColumnsMenu {
        id: columnsMenu
        objectName: "columnsMenu"
        columnsDialog: columnsChooser
        xlsxSaveDialog: xlsxDialog
        onTriggered: page.abonentsAreaModel.channelSlotsFilter = channelSlotsFilter
        onHideColumnRequired: role => page.hideColumn(role)
    }
    XlsxFileDialog { id: xlsxDialog }
    TableXlsxExport {
        id: xlsxExport
        proxy: page.abonentsAreaModel
        xlsxSaveDialog: xlsxDialog
    }

    Connections {
        target: page._manager()
        ignoreUnknownSignals: true
        function onAbonentsAvailableColumnsChanged() {
            const offered = page.availableColumns()
            page.setShownColumns(Array.from(page.abonentsAreaModel.columnsFilter).filter(role => offered.indexOf(role) >= 0))
        }
        function onShowStatusColumn() {
            const shown = Array.from(page.abonentsAreaModel.columnsFilter)
            if (shown.indexOf(Enums.Role.Status) < 0)
                page.setShownColumns(shown.concat([Enums.Role.Status]))
        }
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
