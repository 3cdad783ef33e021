import QtQuick
import QtQml.Models
import QtTest
import voder.gui as Common

// The Groups, Autogroups and Selector devices pages over the real proxies: the connections tree of
// a small set of group kinds (from the data manager) and the fixture's device tree. Which group
// goes to which page, the filter reaching members and groups, Delete and Create, the create-group
// shortcut, the selector panel's rows, and the half's search toggle and stored settings.
TestCase {
    id: testCase
    name: "GroupsArea"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }
    QtObject {
        id: bridge
        function isCurrentUserPermission(permission) { return true }
    }

    readonly property int titleRole: Common.Enums.Role.TreeTitleOrId // qmllint disable
    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable

    // One group of each kind, and a partner connection that no group page lists.
    function member(id, role) {
        return { AbonentId: id, Role: role, Type: "Abonent", IoMode: "Io", Slot: { SlotType: "Temporary", Slots: [] } }
    }
    function group(id, name, commutation, subtype, members) {
        const data = subtype === "MultiabonentReferenced" ? { Type: subtype, ReferenceConnectionId: "g-multi" } : { Type: subtype }
        return { Id: id, Name: name, ConnectionType: "GroupConnection", CommutationType: commutation, SubtypeData: data,
                 Abonents: members }
    }
    readonly property var connections: [
        group("g-plain", "Plain group", "Intercom", "None", [member("KP408-7.01", "InGroupSource"), member("SIP-1.01", "InGroupDestination")]),
        group("g-multi", "Multi group", "Intercom", "Multiabonent", [member("KP404-2.01", "InGroupMaster")]),
        group("g-proxy", "Proxy group", "Intercom", "Proxy", [member("SIP-1.02", "InGroupSource")]),
        group("g-ref", "Referenced group", "Intercom", "MultiabonentReferenced", [member("KP404-2.02", "InGroupMaster")]),
        group("g-voder", "Voder group", "Voder", "None", [member("KP408-7.02", "InGroupSource")]),
        { Id: "p-1", Name: "Partner talk", ConnectionType: "PartnerConnection", CommutationType: "Intercom",
          SubtypeData: { Type: "None" }, Abonents: [member("KP408-7.01", "Default"), member("KP408-7.02", "Default")] }
    ]

    Component { id: settingsComponent; FakeSideSettings {} }
    Component {
        id: pageComponent
        Common.GroupsArea {
            width: 880
            height: 600
            withinFocus: true
        }
    }
    Component {
        id: selectorComponent
        Common.SelectorDevicesArea {
            width: 880
            height: 600
            withinFocus: true
        }
    }
    Component {
        id: sideComponent
        Common.ConnectionsSideArea {
            width: 900
            height: 600
            withinFocus: true
            oppositeAreaType: 8
            toolbarMinHeight: 30
            oppositeSelectedObjects: []
        }
    }
    Component {
        id: tabComponent
        Common.ConnectionsTabArea { isCurrent: true }
    }
    SignalSpy { id: createSpy; signalName: "createGroupRequested" }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        _context.set("_qml_bridge", bridge)
        _operator.loadConnections(JSON.stringify(connections))
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
        dataManager.fill(_icom_conns_tree_model, entryRole, typeRole, abonentIdRole, _icom_conns_tree_model.index(-1, -1), 0)
    }
    function init() { appWindow.deletedGroups = [] }

    function makePage(type) {
        const page = createTemporaryObject(pageComponent, testCase, { type: type })
        verify(page)
        page.groupsAreaModel.columnsFilter = [titleRole]
        return page
    }
    function titlesUnder(model, parent) {
        const titles = []
        for (let row = 0; row < model.rowCount(parent); ++row)
            titles.push(String(model.data(model.index(row, 0, parent), titleRole)))
        return titles
    }
    function rowOf(model, title) { return titlesUnder(model).indexOf(title) }

    function test_groups_by_page_data() {
        return [
            { tag: "Groups", type: 1, groups: ["Multi group", "Plain group", "Proxy group"] },
            { tag: "Autogroups", type: 2, groups: ["Referenced group", "Voder group"] }
        ]
    }
    function test_groups_by_page(data) {
        const page = makePage(data.type)
        compare(titlesUnder(page.groupsAreaModel).sort(), data.groups)
        compare(findChild(page, "createButton").visible, data.type === 1)
        verify(findChild(page, "deleteButton").visible)
    }

    function test_filter_reaches_members_and_groups() {
        const page = makePage(1)
        const model = page.groupsAreaModel
        const plain = model.index(rowOf(model, "Plain group"), 0)
        compare(titlesUnder(model, plain), ["Director", "Line 1"])
        const memberTitle = "Director"
        // A member's name shows that member under its group, not its partner.
        page.filterText = memberTitle
        tryCompare(model, "count", 1)
        compare(titlesUnder(model), ["Plain group"])
        compare(titlesUnder(model, model.index(0, 0)), [memberTitle])
        // A group's name shows the group with every member.
        page.filterText = "Plain"
        tryCompare(model, "count", 1)
        compare(titlesUnder(model, model.index(0, 0)).length, 2)
        findChild(page, "clearFilterButton").clicked()
        compare(page.filterText, "")
        tryCompare(model, "count", 3)
    }

    function test_delete_and_create() {
        const page = makePage(1)
        const tree = page.groupsAreaView
        const remove = findChild(page, "deleteButton")
        tree.treeView.selectionModel.clearSelection()
        tryVerify(() => !remove.enabled)
        tryVerify(() => tree.treeView.rows >= 2)
        tree.selectFirstRow()
        tree.treeView.selectionModel.select(tree.indexOfRow(1), ItemSelectionModel.Select)
        tryVerify(() => remove.enabled && tree.objectSelection.selectedObjects.length === 2)
        remove.clicked()
        compare(appWindow.deletedGroups, [Array.from(tree.objectSelection.selectedObjects)])
        createSpy.target = page
        createSpy.clear()
        findChild(page, "createButton").clicked()
        compare(createSpy.count, 1)
    }

    // The window's create-group shortcut reaches a group page within focus, Autogroups included.
    function test_create_shortcut_data() {
        return [
            { tag: "Groups within focus", type: 1, within: true, asked: 1 },
            { tag: "Autogroups within focus", type: 2, within: true, asked: 1 },
            { tag: "Groups not within focus", type: 1, within: false, asked: 0 }
        ]
    }
    function test_create_shortcut(data) {
        const page = makePage(data.type)
        page.withinFocus = data.within
        createSpy.target = page
        createSpy.clear()
        appWindow.createGroupShortcut()
        compare(createSpy.count, data.asked)
    }

    function test_selector_devices_page() {
        const page = createTemporaryObject(selectorComponent, testCase)
        verify(page)
        const model = page.selectorDevicesModel
        compare(titlesUnder(model).length, 1)
        const device = model.index(0, 0)
        compare(dataManager.getObject(model.data(device, entryRole)).title, titlesUnder(model)[0])
        verify(titlesUnder(model)[0].indexOf("Selector panel") >= 0 || titlesUnder(model)[0].indexOf("KP416S") >= 0,
               titlesUnder(model)[0])
        page.filterText = "zzqq"
        tryCompare(model, "count", 0)
        findChild(page, "clearFilterButton").clicked()
        tryCompare(model, "count", 1)
    }

    // The half: its group and selector pages, the search toggle that Selector devices ignores,
    // the create request, and the pages' settings read at creation and written at the end.
    function test_half_with_the_pages() {
        const settings = createTemporaryObject(settingsComponent, testCase, {
            showAutogroupsTab: true, showSelectorDevicesTab: true, currentTabIndex: 1,
            groupsFilter: "Plain", storedGroupsColumnRoles: ["NoSuchRole", String(typeRole)]
        })
        const side = createTemporaryObject(sideComponent, testCase, { settings: settings })
        verify(side)
        tryVerify(() => side.groupsPage !== null)
        compare(side.currentAreaType, Common.ConnectionsSideArea.AreaType.Groups) // qmllint disable
        compare(side.groupsPage.filterText, "Plain")
        tryCompare(side.groupsModel, "count", 1)
        tryVerify(() => side.objectSelection === side.groupsView.objectSelection)
        side.toggleSearchBar()
        verify(side.groupsPage.searchRow.showSearchField)
        createSpy.target = side
        createSpy.clear()
        findChild(side.groupsPage, "createButton").clicked()
        compare(createSpy.count, 1)
        compare(createSpy.signalArguments[0][0], false)
        side.selectTabOfType(Common.ConnectionsSideArea.AreaType.SelectorDevices) // qmllint disable
        tryVerify(() => side.selectorDevicesPage !== null)
        tryCompare(side, "currentAreaType", Common.ConnectionsSideArea.AreaType.SelectorDevices) // qmllint disable
        side.toggleSearchBar()
        verify(!side.selectorDevicesPage.searchRow.showSearchField)
        side.selectorDevicesPage.filterText = "Sel"
        side.clearSelectorDevicesFilter()
        compare(side.selectorDevicesPage.filterText, "")
        side.groupsPage.filterText = "Multi"
        side.destroy()
        tryVerify(() => settings.groupsFilter === "Multi")
        // The unknown name is dropped and the title comes back.
        compare(Array.from(settings.storedGroupsColumnRoles).sort(), [String(titleRole), String(typeRole)].sort())
        compare(settings.currentTabIndex, 4)
    }

    // The tab with the new pages: Groups with a selection beside Free assignment, then Selector
    // devices beside Autogroups.
    function test_screenshots_data() {
        return [
            { tag: "connections-groups", left: { currentTabIndex: 1, expandedAllGroups: true },
              right: { showDynamicPartnersTab: true, currentTabIndex: 6 } },
            { tag: "connections-selector-devices", left: { showSelectorDevicesTab: true, currentTabIndex: 4, expandedAllSelectorDevices: true },
              right: { showAutogroupsTab: true, currentTabIndex: 2, expandedAllAutogroups: true } }
        ]
    }
    function test_screenshots(data) {
        const sides = [appWindow.connectionsLeftAreaSettings, appWindow.connectionsRightAreaSettings]
        const keys = ["currentTabIndex", "showAutogroupsTab", "showSelectorDevicesTab", "showDynamicPartnersTab", "expandedAllGroups",
                      "expandedAllAutogroups", "expandedAllSelectorDevices", "storedGroupsColumnRoles", "storedAutogroupsColumnRoles",
                      "storedGroupsManualColumnWidths", "storedAutogroupsManualColumnWidths", "storedSelectorDevicesManualColumnWidths"]
        const saved = sides.map(settings => {
            const values = {}
            for (const key of keys)
                values[key] = settings[key]
            return values
        })
        dataManager.managingAbonents = [{ title: "Line 1", id: "SIP-1.01" }]
        const manager = dataManager.getObject(dataManager.getAbonentEntryPtrById("SIP-1.01"))
        manager.dynamicPartners = ["SIP-1.02", "KP404-2.01", "DECT-1.01"]
        for (const [index, props] of [data.left, data.right].entries()) {
            sides[index].storedGroupsColumnRoles = [String(titleRole), String(typeRole)]
            sides[index].storedAutogroupsColumnRoles = [String(titleRole), String(typeRole)]
            for (const key of ["storedGroupsManualColumnWidths", "storedAutogroupsManualColumnWidths", "storedSelectorDevicesManualColumnWidths"])
                sides[index][key] = { [titleRole]: 320 }
            for (const key in props)
                sides[index][key] = props[key]
        }
        const tab = createTemporaryObject(tabComponent, testCase, { width: testCase.width, height: testCase.height })
        tryVerify(() => !!tab.leftArea.currentTable() && tab.leftArea.currentTable().treeView.rows > 1)
        const partners = tab.rightArea.dynamicPartnersView
        if (partners) {
            partners.tableHeader.manualColumnWidths = { [titleRole]: 240 }
            partners.expandAll()
        }
        const tree = tab.leftArea.currentTable()
        tree.treeView.forceActiveFocus()
        tree.selectRows(0, 1)
        tree.publishSelection()
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, data.tag), "")
        tab.destroy()
        for (const [index, settings] of sides.entries()) {
            for (const key of keys)
                settings[key] = saved[index][key]
        }
        manager.dynamicPartners = []
    }
}
