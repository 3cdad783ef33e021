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

    // What Follow reads of a group member and of a slot sitting in a connection.
    Component {
        id: memberComponent
        QtObject {
            property var entryPtr: 0
            property int type: 6
            property bool valid: true
            property int connectionType: 1
            property int connectionSubtype: 0
        }
    }
    Component {
        id: slotComponent
        QtObject {
            property var entryPtr: 0
            property int type: 2
            property bool valid: true
            property var member: null
            property var partnerSlot: null
            function getSelfIcomAbonentObject() { return member }
            function getSomePartnerSlotInConnectionObject() { return partnerSlot }
        }
    }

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
        compare(side.currentAreaType, Common.Enums.ConnectionsAreaType.Groups) // qmllint disable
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
        side.selectTabOfType(Common.Enums.ConnectionsAreaType.SelectorDevices) // qmllint disable
        tryVerify(() => side.selectorDevicesPage !== null)
        tryCompare(side, "currentAreaType", Common.Enums.ConnectionsAreaType.SelectorDevices) // qmllint disable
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

    // The first member row of a group on the connections tree, as a handle.
    function memberHandle(groupTitle) {
        const model = _icom_conns_tree_model
        for (let row = 0; row < model.rowCount(); ++row) {
            const group = model.index(row, 0)
            if (String(model.data(group, titleRole)) === groupTitle)
                return model.data(model.index(0, 0, group), entryRole)
        }
        return 0
    }
    function saveSettings(settings, keys) {
        const saved = {}
        for (const key of keys)
            saved[key] = settings[key]
        return saved
    }

    // Follow of a slot in a group lands on the member in the other half: on Groups or, for a
    // referenced multiabonent group, Autogroups, lifting a text filter that hides it; with the
    // target tab unavailable nothing moves; without tab switching the half keeps its page.
    function test_follow_to_a_group_member_data() {
        return [
            { tag: "plain group on Groups", group: "Plain group", subtype: 0, autogroups: false, switchTabs: true,
              filter: "", lands: 1 },
            { tag: "hidden by the filter", group: "Plain group", subtype: 0, autogroups: false, switchTabs: true,
              filter: "Multi", lands: 1 },
            { tag: "referenced group on Autogroups", group: "Referenced group", subtype: 2, autogroups: true,
              switchTabs: true, filter: "", lands: 2 },
            { tag: "Autogroups not offered", group: "Referenced group", subtype: 2, autogroups: false,
              switchTabs: true, filter: "", lands: -1 },
            { tag: "without switching tabs", group: "Multi group", subtype: 1, autogroups: false, switchTabs: false,
              filter: "", lands: 1 },
        ]
    }
    function test_follow_to_a_group_member(data) {
        const right = appWindow.connectionsRightAreaSettings
        const keys = ["showAutogroupsTab", "currentTabIndex", "groupsFilter"]
        const saved = saveSettings(right, keys)
        right.showAutogroupsTab = data.autogroups
        right.currentTabIndex = 0
        right.groupsFilter = data.filter
        const tab = createTemporaryObject(tabComponent, testCase, { width: testCase.width, height: testCase.height })
        tryCompare(tab.rightArea, "currentAreaType", 0)
        if (data.filter !== "")
            tryVerify(() => rowOf(tab.rightArea.groupsModel, data.group) < 0)
        const handle = memberHandle(data.group)
        verify(handle)
        const member = createTemporaryObject(memberComponent, testCase, { entryPtr: handle, connectionSubtype: data.subtype })
        const slot = createTemporaryObject(slotComponent, testCase, { entryPtr: 1, member: member })
        tab.followInView(slot, tab.rightArea, data.switchTabs)
        const view = data.lands === 2 ? tab.rightArea.autogroupsView : tab.rightArea.groupsView
        if (data.lands < 0) {
            compare(tab.rightArea.currentAreaType, 0)
            verify(!tab.rightArea.groupsView.objectSelection.singleObject)
        } else {
            compare(tab.rightArea.currentAreaType, data.switchTabs ? data.lands : 0)
            tryVerify(() => !!view.objectSelection.singleObject && view.objectSelection.singleObject.entryPtr === handle)
            const page = data.lands === 2 ? tab.rightArea.autogroupsPage : tab.rightArea.groupsPage
            compare(page.filterText, "")
        }
        for (const key of keys)
            right[key] = saved[key]
    }

    // The tool bar over a slot selected on the left whose connection is a partner connection:
    // Jump shows the partner slot in the same half, Follow in the other one; Auto Follow moves the
    // other half's selection at every new single object without switching its tab.
    function test_jump_follow_and_auto_follow() {
        const right = appWindow.connectionsRightAreaSettings
        const left = appWindow.connectionsLeftAreaSettings
        const saved = saveSettings(right, ["currentTabIndex", "channelSlotsFilter"])
        const savedLeft = saveSettings(left, ["channelSlotsFilter"])
        right.currentTabIndex = 1
        // Every slot is a row.
        right.channelSlotsFilter = 2
        left.channelSlotsFilter = 2
        const tab = createTemporaryObject(tabComponent, testCase, { width: testCase.width, height: testCase.height })
        tryVerify(() => !!tab.leftArea.abonentsView && !!tab.rightArea.abonentsView)
        tryCompare(tab.rightArea, "currentAreaType", 1)
        // Slots and slot nodes the left tree shows, every device expanded.
        const leftTree = tab.leftArea.abonentsView
        leftTree.expandAll()
        tryVerify(() => leftTree.treeView.rows > 10)
        const slots = []
        for (let row = 0; row < leftTree.treeView.rows; ++row) {
            const obj = dataManager.getObject(leftTree.model.data(leftTree.indexOfRow(row), entryRole))
            if (obj && (obj.type === 2 || obj.type === 3))
                slots.push(obj)
        }
        verify(slots.length >= 3)
        const [source, partner, other] = slots
        const member = createTemporaryObject(memberComponent, testCase, { entryPtr: 0, connectionType: 0 })
        source.selfIcomAbonent = member
        source.partnerSlot = partner
        const rightTree = tab.rightArea.abonentsView
        const jump = findChild(tab.toolBar, "jumpButton")
        const follow = findChild(tab.toolBar, "followButton")
        verify(!jump.enabled && !follow.enabled)

        leftTree.clearSelectionAndSetCurrentSelectedObject(other)
        tryCompare(tab, "focusedObject", other)
        verify(!jump.enabled, "a slot without a connection has no partner")
        leftTree.clearSelectionAndSetCurrentSelectedObject(source)
        tryCompare(tab, "focusedObject", source)
        verify(jump.enabled && follow.enabled)

        follow.clicked()
        tryCompare(rightTree.objectSelection, "singleObject", partner)
        compare(tab.rightArea.currentAreaType, 0, "Follow switches the other half to Abonents")
        compare(leftTree.objectSelection.singleObject, source)
        jump.clicked()
        tryCompare(leftTree.objectSelection, "singleObject", partner)

        // Auto Follow: the other half stays on Groups while its Abonents tree follows.
        tab.rightArea.selectGroupsTab()
        tryCompare(tab.rightArea, "currentAreaType", 1)
        rightTree.clearSelectionAndSetCurrentSelectedObject(other)
        tryCompare(rightTree.objectSelection, "singleObject", other)
        mouseClick(findChild(tab.toolBar, "autoFollowButton"))
        verify(tab.autoFollowEnabled)
        leftTree.clearSelectionAndSetCurrentSelectedObject(source)
        tryCompare(rightTree.objectSelection, "singleObject", partner)
        compare(tab.rightArea.currentAreaType, 1)

        source.selfIcomAbonent = null
        source.partnerSlot = null
        right.currentTabIndex = saved.currentTabIndex
        right.channelSlotsFilter = saved.channelSlotsFilter
        left.channelSlotsFilter = savedLeft.channelSlotsFilter
    }
}
