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

    property bool isCurrent: false
    property bool withinFocus: false
    property bool canCreateIcomConnection: false
    property string canCreateIcomConnectionWithAboName: ""
    property var objectSelection
    readonly property int currentAreaType: _shown && _shown.type !== undefined ? _shown.type : Enums.ConnectionsAreaType.Empty
    required property int oppositeAreaType
    property bool withCtrlModifier
    readonly property var objectSelectionForCheckConnect: currentAreaType === Enums.ConnectionsAreaType.DynamicPartners
                                                          ? null : currentAreaType === Enums.ConnectionsAreaType.Selector
                                                            ? currentPage.objectSelectionForCheckConnect : objectSelection
    // While Free assignment is current, the other half's connect requests add partners instead.
    readonly property var oppositeConnectRequestHandler: currentAreaType === Enums.ConnectionsAreaType.DynamicPartners
                                                         && dynamicPartnersPage ? dynamicPartnersPage.oppositeConnectRequestHandler : null
    readonly property var abonentsView: abonentsPage ? abonentsPage.abonentsAreaView : null
    readonly property var abonentsModel: abonentsPage ? abonentsPage.abonentsAreaModel : null
    readonly property var groupsPage: groups_loader.item
    readonly property var groupsView: groupsPage ? groupsPage.groupsAreaView : null
    readonly property var groupsModel: groupsPage ? groupsPage.groupsAreaModel : null
    readonly property var autogroupsPage: autogroups_loader.item
    readonly property var autogroupsView: autogroupsPage ? autogroupsPage.groupsAreaView : null
    readonly property var autogroupsModel: autogroupsPage ? autogroupsPage.groupsAreaModel : null
    readonly property var selectorDevicesPage: selector_devices_loader.item
    readonly property var selectorDevicesView: selectorDevicesPage ? selectorDevicesPage.selectorDevicesView : null
    readonly property var selectorDevicesModel: selectorDevicesPage ? selectorDevicesPage.selectorDevicesModel : null
    readonly property var dynamicPartnersPage: dynamic_partners_loader.item
    readonly property var dynamicPartnersView: dynamicPartnersPage ? dynamicPartnersPage.dynamicPartnersAreaView : null
    readonly property var dynamicPartnersModel: dynamicPartnersPage ? dynamicPartnersPage.dynamicPartnersAreaModel : null
    readonly property bool abonentsTabSelected: currentAreaType === Enums.ConnectionsAreaType.Abonents
    readonly property bool groupsTabSelected: currentAreaType === Enums.ConnectionsAreaType.Groups
    readonly property var propertiesPage: _pageOf(properties_tab_loader)
    readonly property bool hasUnsavedChanges: !!propertiesPage && propertiesPage.modifiedByUser === true
    property real leftMargin: 0
    property real rightMargin: 0
    required property real toolbarMinHeight
    readonly property real maxToolbarImplicitHeight: Math.max(abonentsPage ? abonentsPage.toolbarImplicitHeight : 0,
                                                              groupsPage ? groupsPage.toolbarImplicitHeight : 0,
                                                              autogroupsPage ? autogroupsPage.toolbarImplicitHeight : 0)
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
        { label: qsTr("Abonents"), type: Enums.ConnectionsAreaType.Abonents, key: "showAbonentsTab", permission: "ConnectionsAbonents" },
        { label: qsTr("Groups"), type: Enums.ConnectionsAreaType.Groups, key: "showGroupsTab", permission: "ConnectionsGroups" },
        { label: qsTr("Autogroups"), type: Enums.ConnectionsAreaType.Autogroups, key: "showAutogroupsTab", permission: "ConnectionsAutoGroups" },
        { label: qsTr("Selector groups"), type: Enums.ConnectionsAreaType.Selector, key: "showSelectorTab", permission: "ConnectionsSelector" },
        { label: qsTr("Selector devices"), type: Enums.ConnectionsAreaType.SelectorDevices, key: "showSelectorDevicesTab",
          permission: "ConnectionsSelectorDevices" },
        null,
        { label: qsTr("Free assignment"), type: Enums.ConnectionsAreaType.DynamicPartners, key: "showDynamicPartnersTab",
          permission: "ConnectionsFreeAssigment" },
        { label: qsTr("Properties"), type: Enums.ConnectionsAreaType.Properties, key: "showPropertiesTab", permission: "ConnectionsProperties" }
    ]
    readonly property var _defaultAbonentsColumns: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.VuIndicator,
        Enums.Role.Status, Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
    readonly property var _defaultGroupsColumns: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.IcomSelfRole,
        Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState, Enums.Role.IcomConnectionSubtype]
    readonly property var _defaultSelectorDevicesColumns: [Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole,
        Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
    // The settings keys of the tree pages, by area type.
    readonly property var _treeKeys: ({
        0: { name: "Abonents", filter: "abonentsFilter", defaults: _defaultAbonentsColumns },
        1: { name: "Groups", filter: "groupsFilter", defaults: _defaultGroupsColumns },
        2: { name: "Autogroups", filter: "autoGroupsFilter", defaults: _defaultGroupsColumns },
        4: { name: "SelectorDevices", filter: "selectorDevicesFilter", defaults: _defaultSelectorDevicesColumns }
    })
    // The pages built so far, by bar index.
    readonly property var _pageBuilt: loaders.map(loader => !!loader)
    readonly property var _permitted: tabs.map(tab => !!tab && typeof _qml_bridge !== "undefined" && !!_qml_bridge
                                                  && _qml_bridge.isCurrentUserPermission(tab.permission) === true)
    property bool _created: false

    // The page of a loader; for the properties tab, the area inside its loader.
    function _madeBy(loader) { return loader ? loader["item"] || null : null }
    function _pageOf(loader) {
        const page = _madeBy(loader)
        if (!page)
            return null
        return page.type === Enums.ConnectionsAreaType.Properties ? page["item"] || null : page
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
    function selectAbonentsTab() { selectTabOfType(Enums.ConnectionsAreaType.Abonents) }
    function selectGroupsTab() { selectTabOfType(Enums.ConnectionsAreaType.Groups) }
    function selectAutogroupsTab() { selectTabOfType(Enums.ConnectionsAreaType.Autogroups) }
    function selectPropertiesTab() { selectTabOfType(Enums.ConnectionsAreaType.Properties) }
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
    function clearGroupsFilter() {
        if (groupsPage)
            groupsPage.clearFilter()
    }
    function clearAutogroupsFilter() {
        if (autogroupsPage)
            autogroupsPage.clearFilter()
    }
    function clearSelectorDevicesFilter() {
        if (selectorDevicesPage)
            selectorDevicesPage.clearFilter()
    }
    // The tree of a tree page, null for the other pages.
    function treeOf(page) {
        if (!page)
            return null
        if (page.type === Enums.ConnectionsAreaType.Abonents)
            return page.abonentsAreaView
        return _treeKeys[page.type] !== undefined ? page.treeView : null
    }
    function currentTable() { return treeOf(currentPage) }
    function forceFocusOnCurrentTable() {
        const table = currentTable()
        if (table)
            table.treeView.forceActiveFocus()
    }
    function toggleSearchBar() {
        // The Selector devices page opens its search row by its own button only.
        if (currentAreaType !== Enums.ConnectionsAreaType.SelectorDevices && currentPage
                && typeof currentPage.openHideSearchRow === "function")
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
    // Table settings of a tree page: read at its creation, written at the half's end.
    function applyTreeSettings(page) {
        const keys = page ? _treeKeys[page.type] : undefined
        const tree = treeOf(page)
        if (!settings || !keys || !tree)
            return
        page.expandedAll = settings["expandedAll" + keys.name] === true
        const model = tree.model
        let shown = rolesOf(settings["stored" + keys.name + "ColumnRoles"])
        if (shown.length === 0)
            shown = keys.defaults.slice()
        else if (shown.indexOf(Enums.Role.TreeTitleOrId) < 0)
            shown.push(Enums.Role.TreeTitleOrId)
        model.columnsFilter = shown
        model.columnsOrder = rolesOf(settings["stored" + keys.name + "ColumnsOrder"])
        tree.tableHeader.manualColumnWidths = appWindow.stringMapToColumnRolesMap(settings["stored" + keys.name + "ManualColumnWidths"])
        if (page.type === Enums.ConnectionsAreaType.Abonents)
            model.channelSlotsFilter = settings.channelSlotsFilter
        page.filterText = settings[keys.filter] || ""
        Qt.callLater(() => {
            if (!page || !tree)
                return
            if (page.expandedAll)
                tree.expandAll()
            else
                tree.collapseAll()
        })
    }
    function storeTreeSettings(page) {
        const keys = page ? _treeKeys[page.type] : undefined
        const tree = treeOf(page)
        if (!settings || !keys || !tree)
            return
        const model = tree.model
        settings["stored" + keys.name + "ColumnRoles"] = namesOf(model.columnsFilter)
        settings["stored" + keys.name + "ColumnsOrder"] = namesOf(model.columnsOrder)
        settings["stored" + keys.name + "ManualColumnWidths"] = appWindow.columnRolesMapToStringMap(tree.tableHeader.manualColumnWidths)
        settings["expandedAll" + keys.name] = page.expandedAll
        settings[keys.filter] = page.filterText
        if (page.type === Enums.ConnectionsAreaType.Abonents)
            settings.channelSlotsFilter = model.channelSlotsFilter
    }
    readonly property var _treePages: [abonentsPage, groupsPage, autogroupsPage, selectorDevicesPage]

    Component.onCompleted: {
        if (settings && settings.initialized !== true) {
            if (typeof settings.resetDefaults === "function")
                settings.resetDefaults()
            settings.initialized = true
        }
        _created = true
        _treePages.forEach(page => applyTreeSettings(page))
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
        _treePages.forEach(page => storeTreeSettings(page))
        storeSelectorSettings(selector_loader.item)
        if (settings && tab_bar.currentIndex >= 0)
            settings.currentTabIndex = tab_bar.currentIndex
    }

    // Delayed: once the event that changed the page or its selection has been handled.
    Binding on objectSelection {
        delayed: true
        value: side.currentAreaType === Enums.ConnectionsAreaType.Selector
               ? (side.currentPage ? side.currentPage.objectSelectionForProperties : null)
               : side.currentTable() ? side.currentTable().objectSelection
               : side.currentAreaType === Enums.ConnectionsAreaType.DynamicPartners && side.dynamicPartnersView
                 ? side.dynamicPartnersView.objectSelection : null
    }
    // Selector devices keeps its tree's Ctrl to itself.
    Binding on withCtrlModifier {
        delayed: true
        value: side.currentAreaType !== Enums.ConnectionsAreaType.SelectorDevices && !!side.currentTable()
               && side.currentTable().withCtrlModifier === true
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
                    onLoaded: if (side._created) side.applyTreeSettings(item)
                }
                LazyLoader {
                    id: groups_loader
                    objectName: "groupsLoader"
                    isAvailable: side.tabAvailable(1)
                    isCurrent: stack.currentItem === groups_loader
                    lazyComponent: groupsComponent
                    onLoaded: if (side._created) side.applyTreeSettings(item)
                }
                LazyLoader {
                    id: autogroups_loader
                    objectName: "autogroupsLoader"
                    isAvailable: side.tabAvailable(2)
                    isCurrent: stack.currentItem === autogroups_loader
                    lazyComponent: autogroupsComponent
                    onLoaded: if (side._created) side.applyTreeSettings(item)
                }
                LazyLoader {
                    id: selector_devices_loader
                    objectName: "selectorDevicesLoader"
                    isAvailable: side.tabAvailable(4)
                    isCurrent: stack.currentItem === selector_devices_loader
                    lazyComponent: selectorDevicesComponent
                    onLoaded: if (side._created) side.applyTreeSettings(item)
                }
                LazyLoader {
                    id: dynamic_partners_loader
                    objectName: "dynamicPartnersLoader"
                    isAvailable: side.tabAvailable(6)
                    isCurrent: stack.currentItem === dynamic_partners_loader
                    lazyComponent: dynamicPartnersComponent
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
    readonly property var loaders: [abonents_loader, groups_loader, autogroups_loader, selector_loader, selector_devices_loader,
        null, dynamic_partners_loader, properties_tab_loader]

    // The properties area of the other half's selection: it offers `objectSelection` (whose
    // `selectedObjects` the half sets), `modifiedByUser`, `applyChanges()` and `resetChanges()`.
    Component {
        id: propertiesComponent
        Loader {
            readonly property int type: Enums.ConnectionsAreaType.Properties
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
        id: groupsComponent
        GroupsArea {
            type: Enums.ConnectionsAreaType.Groups
            withinFocus: side.withinFocus && side.currentAreaType === type
            toolbarMinHeight: side.toolbarMinHeight
            oppositeAreaType: side.oppositeAreaType
            onPropertiesRequested: side.propertiesRequested()
            onFollowRequested: obj => side.followRequested(obj)
            onConnectRequested: side.connectRequested()
            onDisconnectRequested: objects => side.disconnectRequested(objects)
            onCreateGroupRequested: side.createGroupRequested(false)
        }
    }
    Component {
        id: autogroupsComponent
        GroupsArea {
            type: Enums.ConnectionsAreaType.Autogroups
            withinFocus: side.withinFocus && side.currentAreaType === type
            toolbarMinHeight: side.toolbarMinHeight
            oppositeAreaType: side.oppositeAreaType
            onPropertiesRequested: side.propertiesRequested()
            onFollowRequested: obj => side.followRequested(obj)
            onConnectRequested: side.connectRequested()
            onDisconnectRequested: objects => side.disconnectRequested(objects)
            onCreateGroupRequested: side.createGroupRequested(false)
        }
    }
    Component {
        id: selectorDevicesComponent
        SelectorDevicesArea {
            withinFocus: side.withinFocus && side.currentAreaType === type
            toolbarMinHeight: side.toolbarMinHeight
            oppositeAreaType: side.oppositeAreaType
            onPropertiesRequested: side.propertiesRequested()
            onFollowRequested: obj => side.followRequested(obj)
            onConnectRequested: side.connectRequested()
            onDisconnectRequested: objects => side.disconnectRequested(objects)
        }
    }

    Component {
        id: dynamicPartnersComponent
        DynamicPartnersArea {
            withinFocus: side.withinFocus && side.currentAreaType === type
            toolbarMinHeight: side.toolbarMinHeight
            oppositeAreaType: side.oppositeAreaType
            oppositeSelectedObjects: side.oppositeSelectedObjects
            onPropertiesRequested: side.propertiesRequested()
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
