import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// One half of the connections tab: a tab bar over the half's pages, each made once its tab is
// available and kept. The half hands the current page's selection to the tab area, forwards its
// trees' requests, shows the other half's selection in its Properties page, settles unsaved
// property edits before anything replaces them and keeps its preferences in the settings its
// host hands in. Permissions only shape the tabs; the server decides every request.
FocusScope {
    id: side

    enum AreaType {
        Abonents,
        Groups,
        Autogroups,
        Selector,
        SelectorDevices,
        ProxyGroups,
        DynamicPartners,
        Properties,
        Empty
    }

    property bool isCurrent: false
    property bool withinFocus: false
    property bool canCreateIcomConnection: false
    property string canCreateIcomConnectionWithAboName: ""
    property var objectSelection
    readonly property int currentAreaType: _shown && _shown.type !== undefined ? _shown.type : ConnectionsSideArea.AreaType.Empty
    required property int oppositeAreaType
    property bool withCtrlModifier
    readonly property var objectSelectionForCheckConnect: currentAreaType === ConnectionsSideArea.AreaType.DynamicPartners
                                                          ? null : currentAreaType === ConnectionsSideArea.AreaType.Selector
                                                            ? currentPage.objectSelectionForCheckConnect : objectSelection
    readonly property var oppositeConnectRequestHandler: null
    readonly property var abonentsView: abonentsPage ? abonentsPage.abonentsAreaView : null
    readonly property var abonentsModel: abonentsPage ? abonentsPage.abonentsAreaModel : null
    // Pages built elsewhere; null until they exist.
    readonly property var groupsView: null
    readonly property var groupsModel: null
    readonly property var autogroupsView: null
    readonly property var autogroupsModel: null
    readonly property var selectorDevicesView: null
    readonly property var selectorDevicesModel: null
    readonly property var dynamicPartnersView: null
    readonly property var dynamicPartnersModel: null
    readonly property bool abonentsTabSelected: currentAreaType === ConnectionsSideArea.AreaType.Abonents
    readonly property bool groupsTabSelected: currentAreaType === ConnectionsSideArea.AreaType.Groups
    readonly property var propertiesPage: _pageOf(properties_tab_loader)
    readonly property bool hasUnsavedChanges: !!propertiesPage && propertiesPage.modifiedByUser === true
    property real leftMargin: 0
    property real rightMargin: 0
    required property real toolbarMinHeight
    readonly property real maxToolbarImplicitHeight: abonentsPage ? abonentsPage.toolbarImplicitHeight : 0
    required property var oppositeSelectedObjects
    required property var settings
    // The properties page once its component is there; its tab stays unavailable until then.
    property url propertiesAreaSource: ""
    readonly property alias tabBar: tab_bar
    readonly property alias unsavedDialog: unsaved_dialog
    readonly property var abonentsPage: abonents_loader.item
    readonly property var currentPage: _pageOf(stack.currentItem)
    // What the current loader made (for the properties tab, the loader of the area).
    readonly property var _shown: _madeBy(stack.currentItem)

    signal disconnectRequested(var objects)
    signal propertiesRequested()
    signal followRequested(var obj)
    signal connectRequested()
    signal createGroupRequested(bool is_selector)

    // Bar order; position 5 is kept free, as the stored indexes count it.
    readonly property var tabs: [
        { label: qsTr("Abonents"), type: ConnectionsSideArea.AreaType.Abonents, key: "showAbonentsTab", permission: "ConnectionsAbonents" },
        { label: qsTr("Groups"), type: ConnectionsSideArea.AreaType.Groups, key: "showGroupsTab", permission: "ConnectionsGroups" },
        { label: qsTr("Autogroups"), type: ConnectionsSideArea.AreaType.Autogroups, key: "showAutogroupsTab", permission: "ConnectionsAutoGroups" },
        { label: qsTr("Selector groups"), type: ConnectionsSideArea.AreaType.Selector, key: "showSelectorTab", permission: "ConnectionsSelector" },
        { label: qsTr("Selector devices"), type: ConnectionsSideArea.AreaType.SelectorDevices, key: "showSelectorDevicesTab",
          permission: "ConnectionsSelectorDevices" },
        null,
        { label: qsTr("Free assignment"), type: ConnectionsSideArea.AreaType.DynamicPartners, key: "showDynamicPartnersTab",
          permission: "ConnectionsFreeAssigment" },
        { label: qsTr("Properties"), type: ConnectionsSideArea.AreaType.Properties, key: "showPropertiesTab", permission: "ConnectionsProperties" }
    ]
    readonly property var _defaultAbonentsColumns: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.VuIndicator,
        Enums.Role.Status, Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
    // The pages built so far, by bar index.
    readonly property var _pageBuilt: [true, false, false, true, false, false, false, true]
    readonly property var _permitted: tabs.map(tab => !!tab && typeof _qml_bridge !== "undefined" && !!_qml_bridge
                                                  && _qml_bridge.isCurrentUserPermission(tab.permission) === true)
    property bool _created: false

    // The page of a loader; for the properties tab, the area inside its loader.
    function _madeBy(loader) { return loader ? loader["item"] || null : null }
    function _pageOf(loader) {
        const page = _madeBy(loader)
        if (!page)
            return null
        return page.type === ConnectionsSideArea.AreaType.Properties ? page["item"] || null : page
    }
    function focusCurrentTableLater() { Qt.callLater(side.forceFocusOnCurrentTable) } // qmllint disable type
    function keepAvailableTabLater() {
        Qt.callLater(() => { // qmllint disable type
            if (!side || !side._created || side.tabAvailable(tab_bar.currentIndex))
                return
            const first = side.firstAvailableTab()
            if (first >= 0)
                tab_bar.checkSetCurrentIndex(first)
        })
    }
    function tabAvailable(index) {
        const tab = tabs[index]
        if (!tab || !_permitted[index] || !_pageBuilt[index] || !settings || settings[tab.key] !== true)
            return false
        return index !== 7 || propertiesAreaSource.toString() !== ""
    }
    function firstAvailableTab() {
        for (let index = 0; index < tabs.length; ++index) {
            if (tabAvailable(index))
                return index
        }
        return -1
    }
    function indexOfType(type) { return tabs.findIndex(tab => !!tab && tab.type === type) }
    function selectTabOfType(type) {
        const index = indexOfType(type)
        if (index !== tab_bar.currentIndex && tabAvailable(index))
            tab_bar.checkSetCurrentIndex(index)
    }
    function selectAbonentsTab() { selectTabOfType(ConnectionsSideArea.AreaType.Abonents) }
    function selectGroupsTab() { selectTabOfType(ConnectionsSideArea.AreaType.Groups) }
    function selectAutogroupsTab() { selectTabOfType(ConnectionsSideArea.AreaType.Autogroups) }
    function selectPropertiesTab() { selectTabOfType(ConnectionsSideArea.AreaType.Properties) }
    function selectNextTab() {
        for (let step = 1; step <= tabs.length; ++step) {
            const index = (tab_bar.currentIndex + step) % tabs.length
            if (tabAvailable(index)) {
                if (index !== tab_bar.currentIndex)
                    tab_bar.checkSetCurrentIndex(index)
                return
            }
        }
    }
    function clearAbonentsFilter() {
        if (abonentsPage)
            abonentsPage.clearFilter()
    }
    function clearGroupsFilter() {}
    function clearAutogroupsFilter() {}
    function clearSelectorDevicesFilter() {}
    function currentTable() {
        const page = currentPage
        return page && page.type === ConnectionsSideArea.AreaType.Abonents ? page.abonentsAreaView : null
    }
    function forceFocusOnCurrentTable() {
        const table = currentTable()
        if (table)
            table.treeView.forceActiveFocus()
    }
    function toggleSearchBar() {
        if (currentPage && typeof currentPage.openHideSearchRow === "function")
            currentPage.openHideSearchRow()
    }
    function collapseExpandAll() {
        if (currentPage && typeof currentPage.collapseExpandAll === "function")
            currentPage.collapseExpandAll()
    }

    function resetChanges() {
        if (propertiesPage)
            propertiesPage.resetChanges()
    }
    function resolveUnsavedChangesAndThen(callback) {
        if (!hasUnsavedChanges) {
            callback()
            return
        }
        const general = typeof appWindow !== "undefined" && appWindow ? appWindow.generalSettings : null
        if (general && general.autoApplyChanges === true) {
            propertiesPage.applyChanges()
            callback()
            return
        }
        unsaved_dialog.openAndThen(callback)
    }

    // Table settings of the Abonents page: read at its creation, written at the half's end.
    function rolesOf(names) {
        return typeof appWindow !== "undefined" && appWindow ? Array.from(appWindow.stringListToColumnRolesList(names)) : []
    }
    function namesOf(roles) {
        return typeof appWindow !== "undefined" && appWindow ? Array.from(appWindow.columnRolesListToStringList(roles)) : []
    }
    function applyAbonentsSettings(page) {
        if (!settings || !page)
            return
        page.expandedAll = settings.expandedAllAbonents === true
        const model = page.abonentsAreaModel
        let shown = rolesOf(settings.storedAbonentsColumnRoles)
        if (shown.length === 0)
            shown = _defaultAbonentsColumns.slice()
        else if (shown.indexOf(Enums.Role.TreeTitleOrId) < 0)
            shown.push(Enums.Role.TreeTitleOrId)
        model.columnsFilter = shown
        model.columnsOrder = rolesOf(settings.storedAbonentsColumnsOrder)
        page.abonentsAreaView.tableHeader.manualColumnWidths = appWindow.stringMapToColumnRolesMap(settings.storedAbonentsManualColumnWidths)
        model.channelSlotsFilter = settings.channelSlotsFilter
        page.filterText = settings.abonentsFilter || ""
        Qt.callLater(() => {
            if (!page || !page.abonentsAreaView)
                return
            if (page.expandedAll)
                page.abonentsAreaView.expandAll()
            else
                page.abonentsAreaView.collapseAll()
        })
    }
    function storeAbonentsSettings(page) {
        if (!settings || !page)
            return
        const model = page.abonentsAreaModel
        settings.storedAbonentsColumnRoles = namesOf(model.columnsFilter)
        settings.storedAbonentsColumnsOrder = namesOf(model.columnsOrder)
        settings.storedAbonentsManualColumnWidths = appWindow.columnRolesMapToStringMap(page.abonentsAreaView.tableHeader.manualColumnWidths)
        settings.expandedAllAbonents = page.expandedAll
        settings.abonentsFilter = page.filterText
        settings.channelSlotsFilter = model.channelSlotsFilter
    }

    Component.onCompleted: {
        if (settings && settings.initialized !== true) {
            if (typeof settings.resetDefaults === "function")
                settings.resetDefaults()
            settings.initialized = true
        }
        _created = true
        if (abonentsPage)
            applyAbonentsSettings(abonentsPage)
        if (selector_loader.item)
            applySelectorSettings(selector_loader.item)
        const stored = settings ? settings.currentTabIndex : 0
        const index = tabAvailable(stored) ? stored : firstAvailableTab()
        if (index >= 0)
            tab_bar.checkSetCurrentIndex(index)
    }
    // The selection a page's menu acts on: the menu opened in this half, so its own.
    function _focusedSelectedObjects() { return objectSelection ? Array.from(objectSelection.selectedObjects) : [] }
    // Selector groups: column order and widths set by hand, the table's own when none are stored.
    function applySelectorSettings(page) {
        if (!settings || !page)
            return
        const order = rolesOf(settings.storedSelectorColumnsOrder)
        page.model.columnsOrder = order.length > 0 ? order : page.getDefaultColumnsOrder()
        const widths = appWindow.stringMapToColumnRolesMap(settings.storedSelectorManualColumnWidths)
        page.tableView.tableHeader.manualColumnWidths = widths && Object.keys(widths).length > 0 ? widths : page.getDefaultColumnWidths()
    }
    function storeSelectorSettings(page) {
        if (!settings || !page)
            return
        settings.storedSelectorColumnsOrder = namesOf(page.model.columnsOrder)
        settings.storedSelectorManualColumnWidths = appWindow.columnRolesMapToStringMap(page.tableView.tableHeader.manualColumnWidths)
    }

    Component.onDestruction: {
        storeAbonentsSettings(abonentsPage)
        storeSelectorSettings(selector_loader.item)
        if (settings && tab_bar.currentIndex >= 0)
            settings.currentTabIndex = tab_bar.currentIndex
    }

    // Delayed: once the event that changed the page or its selection has been handled.
    Binding on objectSelection {
        delayed: true
        value: !side.currentPage ? null
               : side.currentAreaType === ConnectionsSideArea.AreaType.Abonents ? side.currentPage.abonentsAreaView.objectSelection
               : side.currentAreaType === ConnectionsSideArea.AreaType.Selector ? side.currentPage.objectSelectionForProperties
               : null
    }
    Binding on withCtrlModifier {
        delayed: true
        value: !!side.currentPage && side.currentAreaType === ConnectionsSideArea.AreaType.Abonents
               && side.currentPage.abonentsAreaView.withCtrlModifier === true
    }

    // A tab that goes away leaves its half on the first tab still there.
    readonly property var _availability: tabs.map((tab, index) => tabAvailable(index))
    on_AvailabilityChanged: keepAvailableTabLater()
    // The other half's selection goes to this half's properties page once its edits are settled.
    onOppositeSelectedObjectsChanged: {
        const objects = oppositeSelectedObjects
        resolveUnsavedChangesAndThen(() => Qt.callLater(() => {
            if (side && side.propertiesPage && side.propertiesPage.objectSelection)
                side.propertiesPage.objectSelection.selectedObjects = objects ? Array.from(objects) : []
        }))
    }
    onActiveFocusChanged: if (activeFocus) focusCurrentTableLater()

    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        enabled: side.withinFocus
        function onCollapseExpandAllTableRows() { side.collapseExpandAll() }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: mouse => {
            side.forceActiveFocus()
            mouse.accepted = false
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: side.leftMargin
        anchors.rightMargin: side.rightMargin
        spacing: 0
        clip: true

        LazyTabBar {
            id: tab_bar
            objectName: "sideTabBar"
            Layout.fillWidth: true
            stack: stack
            highlighted: side.withinFocus
            currentIndex: -1
            Repeater {
                model: side.tabs.length
                LazyTabButton {
                    required property int index
                    objectName: "sideTabButton" + index
                    loader: loaders[index]
                    text: side.tabs[index] ? side.tabs[index].label : ""
                }
            }
        }
        HighlightedFrame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            highlighted: side.withinFocus
            padding: 1

            LazyStack {
                id: stack
                objectName: "sideStack"
                anchors.fill: parent
                unsavedChangesResolver: side.resolveUnsavedChangesAndThen
                onCurrentItemChanged: if (side.withinFocus) side.focusCurrentTableLater()
                Item { objectName: "sidePlaceholder" }
                LazyLoader {
                    id: abonents_loader
                    objectName: "abonentsLoader"
                    isAvailable: side.tabAvailable(0)
                    isCurrent: stack.currentItem === abonents_loader
                    lazyComponent: abonentsComponent
                    onLoaded: if (side._created) side.applyAbonentsSettings(item)
                }
                LazyLoader {
                    id: selector_loader
                    objectName: "selectorLoader"
                    isAvailable: side.tabAvailable(3)
                    isCurrent: stack.currentItem === selector_loader
                    lazyComponent: selectorComponent
                    onLoaded: if (side._created) side.applySelectorSettings(item)
                }
                LazyLoader {
                    id: properties_tab_loader
                    objectName: "propertiesTabLoader"
                    isAvailable: side.tabAvailable(7)
                    isCurrent: stack.currentItem === properties_tab_loader
                    lazyComponent: propertiesComponent
                }
            }
        }
    }
    // The pages not built here have no loader, so their tabs never show.
    readonly property var loaders: [abonents_loader, null, null, selector_loader, null, null, null, properties_tab_loader]

    // The properties area of the other half's selection: it offers `objectSelection` (whose
    // `selectedObjects` the half sets), `modifiedByUser`, `applyChanges()` and `resetChanges()`.
    Component {
        id: propertiesComponent
        Loader {
            readonly property int type: ConnectionsSideArea.AreaType.Properties
            objectName: "PropertiesArea"
            source: side.propertiesAreaSource
        }
    }
    Component {
        id: abonentsComponent
        AbonentsArea {
            withinFocus: side.withinFocus && side.currentAreaType === type
            settings: side.settings
            toolbarMinHeight: side.toolbarMinHeight
            canCreateIcomConnection: side.canCreateIcomConnection
            canCreateIcomConnectionWithAboName: side.canCreateIcomConnectionWithAboName
            oppositeAreaType: side.oppositeAreaType
            onPropertiesRequested: side.propertiesRequested()
            onFollowRequested: obj => side.followRequested(obj)
            onConnectRequested: side.connectRequested()
            onDisconnectRequested: objects => side.disconnectRequested(objects)
        }
    }

    Component {
        id: selectorComponent
        SelectorTableArea {
            onCreateGroupRequested: is_selector => side.createGroupRequested(is_selector)
            onDeleteGroupRequested: group_obj => appWindow.deleteGroupsWithConfirm([group_obj])
            onDisconnectRequested: side.disconnectRequested(side._focusedSelectedObjects())
        }
    }

    ApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "unsavedDialog"
        parent: Overlay.overlay
        onAccepted: if (side.propertiesPage) side.propertiesPage.applyChanges()
        onRejected: side.resetChanges()
    }
}
