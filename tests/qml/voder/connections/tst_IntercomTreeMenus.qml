import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common

// The tree's context menus: which menu opens for a selection state or a row kind and what it
// lists (a table of cases over fake objects), what the entries call, and a right click on the
// real tree that leaves the selection alone until "Open properties".
TestCase {
    id: testCase
    name: "IntercomTreeMenus"
    width: 900
    height: 700
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }

    readonly property int deviceType: Common.Enums.EntryType.Device // qmllint disable
    readonly property int abonentType: Common.Enums.EntryType.Abonent // qmllint disable
    readonly property int slotType: Common.Enums.EntryType.Slot // qmllint disable
    readonly property int ioNodeType: Common.Enums.EntryType.SlotIoNode // qmllint disable
    readonly property int slotInConnectionType: Common.Enums.EntryType.SlotInConnection // qmllint disable
    readonly property int layoutType: Common.Enums.EntryType.SlotSelectorLayout // qmllint disable
    readonly property int memberType: Common.Enums.EntryType.IcomAbonent // qmllint disable
    readonly property int connectionType: Common.Enums.EntryType.IcomConnection // qmllint disable
    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable

    Component { id: objectComponent; FakeMenuObject {} }
    Component {
        id: treeComponent
        Common.IntercomTreeView {
            width: 600
            height: 500
            globalDragParent: appWindow.contentItem
            globalDraggedObjects: []
            currentAreaType: 0
            withinFocus: true
            model: Qt.createQmlObject("import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
                                      testCase, "menuTreeProxy")
        }
    }
    SignalSpy { id: propertiesSpy; signalName: "propertiesRequested" }
    SignalSpy { id: disconnectSpy; signalName: "disconnectObjects" }
    SignalSpy { id: followSpy; signalName: "followIcomAbonent" }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }

    function make(type, props) {
        const obj = createTemporaryObject(objectComponent, testCase, Object.assign({ type: type }, props || {}))
        verify(obj)
        return obj
    }
    function makeTree(props) {
        const tree = createTemporaryObject(treeComponent, testCase, props || {})
        tryVerify(() => tree.treeView.rows > 2)
        for (const spy of [propertiesSpy, disconnectSpy, followSpy]) {
            spy.target = tree
            spy.clear()
        }
        appWindow.deletedGroups = []
        return tree
    }
    // The texts of a menu's entries, "-" for a separator and the title for a submenu.
    function texts(menu) {
        const shown = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (item instanceof MenuSeparator)
                shown.push("-")
            else
                shown.push(item.subMenu ? item.subMenu.title : item.text)
        }
        return shown
    }
    function entry(menu, text) {
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (!(item instanceof MenuSeparator) && item.text === text)
                return item
        }
        return null
    }
    function closeMenus(tree) {
        const opened = tree.menus.openedMenu
        if (opened) {
            opened.close()
            tryVerify(() => !opened.visible)
        }
        compare(tree.treeView.contextMenuRow, -1)
    }

    // Every kind of row and selection. `selected` makes the row part of the tree's selection of
    // those objects; `menu` names the menu that opens (empty: none) and `entries` its list.
    function test_menu_by_selection_and_row_data() {
        return [
            { tag: "abonent, unselected", build: "abonent", selected: false, menu: "abonentMenu",
              entries: ["Control on", "-", "Eavesdropping (off)", "Test mode (off)", "-", "Open properties"] },
            { tag: "abonent, selected and connectable", build: "abonent", selected: true, menu: "abonentMenu",
              entries: ["Connect with B-2", "-", "Control on", "-", "Eavesdropping (off)", "Test mode (off)", "-", "Open properties"] },
            { tag: "abonent, other half shows properties", build: "abonent", selected: false, opposite: 7, menu: "abonentMenu",
              entries: ["Control on", "-", "Eavesdropping (off)", "Test mode (off)"] },
            { tag: "one-abonent device", build: "oneAbonentDevice", selected: false, menu: "abonentMenu",
              entries: ["Control on", "-", "Eavesdropping (off)", "Test mode (off)", "-", "Open properties"] },
            { tag: "device", build: "device", selected: false, menu: "deviceMenu", entries: ["Control on", "-", "Open properties"] },
            { tag: "two abonents", build: "twoAbonents", selected: true, menu: "devicesAbonentsMenu", entries: ["Properties..."] },
            { tag: "abonent and slot", build: "mixed", selected: true, menu: "", entries: [] },
            { tag: "two connections, not plain", build: "twoConnections", selected: true, menu: "", entries: [] },
            { tag: "two plain groups", build: "twoGroups", selected: true, menu: "groupsMenu", entries: ["Delete"] },
            { tag: "empty channel slot", build: "emptyChannelSlot", selected: false, menu: "emptySlotMenu",
              entries: ["Unite", "Page names", "Assign..."] },
            { tag: "empty divided channel slot", build: "emptyDividedSlot", selected: false, menu: "emptySlotMenu",
              entries: ["Divide", "Assign..."] },
            { tag: "empty I/O node", build: "emptyIoNode", selected: false, menu: "emptySlotMenu", entries: ["Assign..."] },
            { tag: "assigned selector layout", build: "assignedLayout", selected: false, menu: "selectorLayoutMenu", entries: ["Delete"] },
            { tag: "unassigned selector layout", build: "unassignedLayout", selected: false, menu: "", entries: [] },
            { tag: "layout slot row", build: "layoutRow", selected: false, menu: "defaultMenu", entries: [] },
            { tag: "occupied slot, one copy", build: "occupiedSlot", selected: false, menu: "memberMenu",
              entries: ["Tap", "-", "Remove slot assignment", "Unite", "-", "Properties...", "Page names", "Disconnect",
                        "-", "P-1", "Follow P-1"] },
            { tag: "occupied slot, copies, groups tab", build: "occupiedCopies", selected: false, area: 1, menu: "memberMenu",
              entries: ["Tap", "-", "Unite", "-", "Properties..."] },
            { tag: "occupied free KP412 slot", build: "occupiedFreeSlot", selected: true, menu: "memberMenu",
              entries: ["Tap", "-", "Free channel slot type", "-", "Properties..."] },
            { tag: "service connection slot", build: "serviceSlot", selected: false, menu: "", entries: [] },
            { tag: "slot in connection", build: "slotInConnection", selected: false, menu: "memberMenu",
              entries: ["Tap", "-", "Unite", "-", "Properties...", "Disconnect"] },
            { tag: "member row", build: "member", selected: false, menu: "memberMenu", entries: ["Tap", "-", "Properties..."] },
            { tag: "two members", build: "twoMembers", selected: true, menu: "membersMenu", entries: ["Tap", "-", "Properties..."] },
            { tag: "plain group", build: "group", selected: false, menu: "groupMenu", entries: ["Open properties", "Delete"] },
            { tag: "referenced multiabonent", build: "referencedGroup", selected: false, menu: "groupMenu",
              entries: ["-", "Replace RM", "Open properties", "Delete"] },
            { tag: "nothing", build: "none", selected: false, menu: "", entries: [] },
        ]
    }
    function build(kind) {
        const device = make(deviceType, { title: "D-1" })
        const abonent = make(abonentType, { title: "A-1", parentDevice: device })
        const member = make(memberType, { abonentId: "A-1" })
        switch (kind) {
        case "abonent": return [abonent]
        case "oneAbonentDevice": return [make(deviceType, { alwaysOneAbonent: true, abonent: abonent })]
        case "device": return [device]
        case "twoAbonents": return [abonent, make(abonentType, { parentDevice: device })]
        case "mixed": return [abonent, make(slotType)]
        case "twoConnections": return [make(connectionType, { subtype: 1 }), make(connectionType)]
        case "twoGroups": return [make(connectionType), make(connectionType)]
        case "emptyChannelSlot": return [make(slotType, { canSetPageNames: true })]
        case "emptyDividedSlot": return [make(slotType, { collapsed: true })]
        case "emptyIoNode": return [make(ioNodeType)]
        case "assignedLayout": return [make(slotType, { selectorLayout: true, selectorLayoutAssigned: true })]
        case "unassignedLayout": return [make(slotType, { selectorLayout: true })]
        case "layoutRow": return [make(layoutType)]
        case "occupiedSlot": {
            member.partner = make(memberType, { title: "P-1" })
            member.disconnectable = true
            return [make(slotType, { selfMember: member, canSetPageNames: true })]
        }
        case "occupiedCopies": return [make(slotType, { selfMember: member, slotsCount: 2, canSetPageNames: true })]
        case "occupiedFreeSlot": return [make(slotType, { selfMember: member, slotType: 1, isKp412Like: true })]
        case "serviceSlot": return [make(slotType, { selfMember: member, isServiceConnection: true })]
        case "slotInConnection": {
            const owner = make(memberType, { disconnectable: true })
            return [make(slotInConnectionType, { parentSlot: make(slotType, { slotsCount: 2 }), selfMember: owner })]
        }
        case "member": return [member]
        case "twoMembers": return [member, make(memberType)]
        case "group": return [make(connectionType, { connectionType: 1 })]
        case "referencedGroup": return [make(connectionType, { connectionType: 1, subtype: 2 })]
        default: return [null]
        }
    }
    function test_menu_by_selection_and_row(data) {
        const tree = makeTree({ canCreateIcomConnectionWithSelected: true, canCreateIcomConnectionWithAboName: "B-2",
                                oppositeAreaType: data.opposite === undefined ? 8 : data.opposite,
                                currentAreaType: data.area === undefined ? 0 : data.area })
        const objects = build(data.build)
        tree.objectSelection.selectedObjects = data.selected ? objects : []
        const opened = tree.openContextMenu(Qt.point(40, 60), data.selected, objects[0], 2)
        compare(opened, data.menu !== "")
        if (data.menu === "") {
            compare(tree.treeView.contextMenuRow, -1)
            verify(tree.menus.openedMenu === null)
            return
        }
        const menu = tree.menus.openedMenu
        compare(menu.objectName, data.menu)
        tryVerify(() => menu.opened)
        compare(texts(menu), data.entries)
        compare(tree.treeView.contextMenuRow, 2)
        closeMenus(tree)
        // Entries added on opening go with the close; the declared ones stay.
        tryVerify(() => texts(menu).every(text => ["Assign...", "Delete", "Properties..."].indexOf(text) >= 0))
    }

    // Opens the menu of `obj` (selected or not) and chooses the entry of that text; choosing
    // closes the menu and takes its added entries away.
    function choose(tree, obj, is_selection, text) {
        verify(tree.openContextMenu(Qt.point(10, 10), is_selection, obj, 1))
        const menu = tree.menus.openedMenu
        const item = entry(menu, text)
        verify(item, text + " in " + JSON.stringify(texts(menu)))
        item.triggered()
        closeMenus(tree)
    }
    function test_entries_call_what_they_name() {
        const tree = makeTree()
        const member = make(memberType, { disconnectable: true, freeChannelSlotType: 1 })
        member.partner = make(memberType, { abonentId: "P-9" })
        const slot = make(slotType, { selfMember: member, canSetPageNames: true })
        // The partner without a title is named by its id; Follow asks for the partner.
        choose(tree, slot, false, "Follow P-9")
        compare(followSpy.signalArguments[0][0], member.partner)
        choose(tree, slot, false, "Disconnect")
        compare(disconnectSpy.signalArguments[0][0], [member])
        choose(tree, slot, false, "Remove slot assignment")
        compare(slot.calls, [["removeSlotAssignment"]])
        choose(tree, slot, false, "Unite")
        verify(slot.collapsed)
        choose(tree, slot, false, "Properties...")
        compare(propertiesSpy.count, 1)

        // Free channel slot type: the same value writes nothing, another one is applied.
        const freeSlot = make(slotType, { selfMember: member, slotType: 1, isKp412Like: true })
        tree.openContextMenu(Qt.point(10, 10), false, freeSlot, 1)
        const menu = tree.menus.openedMenu
        let freeMenu = null
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).subMenu && menu.itemAt(i).subMenu.title === "Free channel slot type")
                freeMenu = menu.itemAt(i).subMenu
        }
        verify(freeMenu)
        compare(freeMenu.currentValue, 1)
        freeMenu.itemTriggered(1)
        compare(member.calls, [])
        freeMenu.itemTriggered(0)
        compare(member.calls, [["setApplyFreeChannelSlotType", 0]])
        closeMenus(tree)

        // The group menu deletes its own group, the groups menu the selection.
        const group = make(connectionType, { connectionType: 1, subtype: 2 })
        const others = [make(connectionType), make(connectionType)]
        tree.objectSelection.selectedObjects = others
        choose(tree, group, false, "Replace RM")
        tryVerify(() => tree.popups.replaceRmMenu.opened)
        compare(tree.popups.replaceRmMenu.multiAboObj, group)
        tree.popups.replaceRmMenu.closeAll()
        choose(tree, group, false, "Delete")
        compare(appWindow.deletedGroups, [[group]])
        tree.objectSelection.selectedObjects = others
        choose(tree, null, true, "Delete")
        compare(appWindow.deletedGroups[1], others)

        // Assign... opens the pop-up of the empty slot, and Page names the dialog of the slot.
        const empty = make(slotType)
        choose(tree, empty, false, "Assign...")
        tryVerify(() => tree.popups.assignMenu.opened)
        tree.popups.assignMenu.closeAll()
        choose(tree, slot, false, "Page names")
        tryVerify(() => tree.popups.pageNameDialog.opened)
        compare(tree.popups.pageNameDialog.slotObject, slot)
        tree.popups.pageNameDialog.close()
    }

    function test_right_click_on_an_unselected_row() {
        const tree = makeTree()
        tree.selectRows(0, 1)
        tree.publishSelection()
        const before = Array.from(tree.objectSelection.selectedObjects)
        compare(before.length, 2)
        const cell = tree.treeView.itemAtCell(Qt.point(0, 3))
        verify(cell)
        mouseClick(cell, 20, 10, Qt.RightButton)
        const menu = tree.menus.openedMenu
        verify(menu)
        compare(menu.objectName, "deviceMenu")
        compare(tree.treeView.contextMenuRow, 3)
        verify(tree.treeView.activeFocus)
        compare(Array.from(tree.objectSelection.selectedObjects), before)
        entry(menu, "Open properties").triggered()
        compare(propertiesSpy.count, 1)
        compare(Array.from(tree.objectSelection.selectedObjects), [tree.objectOfRow(3)])
        compare(tree.currentRow(), 3)
        closeMenus(tree)
        // The Menu key opens the menu of the current row, now selected.
        keyClick(Qt.Key_Menu)
        verify(tree.menus.openedMenu)
        compare(tree.treeView.contextMenuRow, 3)
        closeMenus(tree)

        // So does the window's Shift+F10, once, and only for the tree that has the focus.
        tree.treeView.forceActiveFocus()
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(2))
        compare(tree.currentRow(), 2)
        appWindow.shiftF10Shortcut()
        const opened = tree.menus.openedMenu
        verify(opened)
        tryVerify(() => opened.opened)
        compare(tree.treeView.contextMenuRow, 2)
        const entries = texts(opened)
        appWindow.shiftF10Shortcut()
        compare(tree.menus.openedMenu, opened)
        compare(texts(opened), entries, "the open menu stays as it is")
        closeMenus(tree)
        tree.withinFocus = false
        appWindow.shiftF10Shortcut()
        verify(tree.menus.openedMenu === null)
        compare(tree.treeView.contextMenuRow, -1)
    }
}
