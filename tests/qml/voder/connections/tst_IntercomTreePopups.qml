import QtQuick
import QtQml.Models
import QtTest
import voder.gui as Common

// The tree's pop-ups over the fixture's device tree: the assign menu's connect check and pick,
// the replace-RM menu's excluded members and pick, each reset when it closes, and the page name
// dialog's input rules, what it sends and when it may close.
TestCase {
    id: testCase
    name: "IntercomTreePopups"
    width: 900
    height: 700
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }

    readonly property int slotType: Common.Enums.EntryType.Slot // qmllint disable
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
                                      testCase, "popupTreeProxy")
        }
    }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }
    function init() { dataManager.requests = [] }

    function makeTree() {
        const tree = createTemporaryObject(treeComponent, testCase)
        tryVerify(() => tree.treeView.rows > 2)
        return tree
    }
    function make(props) {
        const obj = createTemporaryObject(objectComponent, testCase, props)
        verify(obj)
        return obj
    }
    // Handles of the fixture tree: a channel slot and a device.
    function handleOf(type) {
        for (const handle in dataManager.objects) {
            if (dataManager.objects[handle].type === type)
                return dataManager.objects[handle].entryPtr
        }
        return 0
    }
    function indexOf(handle) { return _dev_abo_slot_tree_model.getPersistentModelIndex(handle) }

    function test_assign_menu() {
        const tree = makeTree()
        const menu = tree.popups.assignMenu
        const slotHandle = handleOf(slotType)
        const deviceHandle = handleOf(0)
        verify(slotHandle && deviceHandle)
        tree.treeView.contextMenuRow = 1
        tree.showAssignMenu(make({ type: slotType, entryPtr: slotHandle }), Qt.point(20, 30))
        tryVerify(() => menu.opened)
        // The list asks the connect check for that slot.
        compare(menu.model.sourceModelIdxForCheckCanConnect, indexOf(slotHandle))
        menu.sourceModelIdxSelected(indexOf(0))
        compare(dataManager.requests, [])
        menu.sourceModelIdxSelected(indexOf(deviceHandle))
        compare(dataManager.requests, [["connect", [deviceHandle], slotHandle]])
        menu.closeAll()
        tryVerify(() => !menu.opened)
        verify(!menu.model.sourceModelIdxForCheckCanConnect.valid)
        compare(tree.treeView.contextMenuRow, -1)
        // Once closed the slot is forgotten: a late pick sends nothing.
        menu.sourceModelIdxSelected(indexOf(deviceHandle))
        compare(dataManager.requests.length, 1)
    }

    // The A key opens the pop-up for the current row's empty slot and for nothing else (the fake
    // manager's object of the row plays the slot).
    function test_a_key_data() {
        return [
            { tag: "empty slot", type: slotType, occupied: false, opens: true },
            { tag: "occupied slot", type: slotType, occupied: true, opens: false },
            { tag: "device", type: 0, occupied: false, opens: false },
            { tag: "with Ctrl", type: slotType, occupied: false, ctrl: true, opens: false }
        ]
    }
    function test_a_key(data) {
        const tree = makeTree()
        const obj = tree.objectOfRow(1)
        const saved = obj.type
        obj.type = data.type
        obj.occupied = data.occupied
        try {
            tree.treeView.selectionModel.setCurrentIndex(tree.indexOfRow(1), ItemSelectionModel.ClearAndSelect)
            tree.treeView.forceActiveFocus()
            keyClick(Qt.Key_A, data.ctrl ? Qt.ControlModifier : Qt.NoModifier)
            compare(tree.popups.assignMenu.opened, data.opens)
            if (data.opens)
                compare(tree.popups.assignMenu.model.sourceModelIdxForCheckCanConnect, indexOf(obj.entryPtr))
        } finally {
            tree.popups.assignMenu.closeAll()
            obj.type = saved
            obj.occupied = false
        }
    }

    function test_replace_rm_menu_data() {
        return [
            { tag: "valid group", valid: true, sent: true },
            { tag: "group gone before the pick", valid: false, sent: false }
        ]
    }
    function test_replace_rm_menu(data) {
        const tree = makeTree()
        const menu = tree.popups.replaceRmMenu
        const deviceHandle = handleOf(0)
        const group = make({ type: connectionType, entryPtr: 77, abonentIds: ["KP408-7.01", "SIP-1.01"] })
        tree.showReplaceRmMenu(group, Qt.point(10, 10))
        tryVerify(() => menu.opened)
        compare(Array.from(menu.model.excludedAbonentIds), ["KP408-7.01", "SIP-1.01"])
        group.valid = data.valid
        menu.sourceModelIdxSelected(indexOf(0))
        menu.sourceModelIdxSelected(indexOf(deviceHandle))
        compare(dataManager.requests, data.sent ? [["replaceRM", 77, deviceHandle]] : [])
        menu.closeAll()
        tryVerify(() => !menu.opened)
        compare(Array.from(menu.model.excludedAbonentIds), [])
        compare(menu.multiAboObj, null)
    }

    // Input rules: what the fields hold, whether Apply is enabled, which error lines show, and what
    // Enter sends (the slot is on page `pageIdx` of device "KP408-7").
    function test_page_name_input_data() {
        return [
            { tag: "opened on page 1", name: null, number: null, apply: true, nameError: false, numberError: false,
              sent: ["changePageName", "KP408-7", "Main", 0] },
            { tag: "four characters", name: "ABCD", number: "3", apply: true, nameError: false, numberError: false,
              sent: ["changePageName", "KP408-7", "ABCD", 2] },
            { tag: "five characters", name: "ABCDE", number: "3", apply: false, nameError: true, numberError: false, sent: null },
            { tag: "empty number", name: "AB", number: "", apply: false, nameError: false, numberError: true, sent: null },
            { tag: "eight digits", name: "AB", number: "12345678", apply: false, nameError: false, numberError: true, sent: null },
            { tag: "empty name clears the page's name", name: "", number: "2", apply: true, nameError: false, numberError: false,
              sent: ["changePageName", "KP408-7", "", 1] }
        ]
    }
    function test_page_name_input(data) {
        const tree = makeTree()
        const dialog = tree.popups.pageNameDialog
        tree.pageNameChange(make({ type: slotType, deviceId: "KP408-7", pageName: "Main", pageIdx: 0 }))
        tryVerify(() => dialog.opened)
        compare(dialog.nameField.text, "Main")
        compare(dialog.numberField.text, "1")
        verify(dialog.nameField.activeFocus)
        if (data.name !== null)
            dialog.nameField.text = data.name
        if (data.number !== null)
            dialog.numberField.text = data.number
        compare(dialog.applyButton.enabled, data.apply)
        compare(findChild(dialog.contentItem, "pageNameError").visible, data.nameError)
        compare(findChild(dialog.contentItem, "pageNumberError").visible, data.numberError)
        dialog.nameField.forceActiveFocus()
        keyClick(Qt.Key_Return)
        if (data.sent) {
            compare(dataManager.requests, [data.sent])
            tryVerify(() => !dialog.opened)
            // Closing forgets the slot and the input.
            compare(dialog.slotObject, null)
            compare(dialog.nameField.text, "")
        } else {
            compare(dataManager.requests, [])
            verify(dialog.opened)
            findChild(dialog.footer, "cancelButton").clicked()
            tryVerify(() => !dialog.opened)
            compare(dataManager.requests, [])
        }
    }

    // Typed keys: ";" and a number starting with 0 never get in; Escape closes only an empty name.
    function test_page_name_keys() {
        const tree = makeTree()
        const dialog = tree.popups.pageNameDialog
        tree.pageNameChange(make({ type: slotType, deviceId: "KP408-7", pageName: "", pageIdx: 4 }))
        tryVerify(() => dialog.opened)
        compare(dialog.numberField.text, "5")
        dialog.nameField.forceActiveFocus()
        for (const key of [Qt.Key_A, Qt.Key_Semicolon, Qt.Key_B])
            keyClick(key)
        compare(dialog.nameField.text, "ab")
        dialog.numberField.text = ""
        dialog.numberField.forceActiveFocus()
        keyClick(Qt.Key_0)
        compare(dialog.numberField.text, "")
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_0)
        compare(dialog.numberField.text, "10")
        dialog.nameField.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        verify(dialog.opened)
        dialog.nameField.text = ""
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.opened)
        compare(dataManager.requests, [])
    }
}
