import QtQuick
import QtTest
import voder.gui as Common

// The connections tab's create-group dialog over the recording data manager: what Apply and
// Enter send for each name and mode, what never gets typed, what closing keeps and forgets, and
// the ways a half opens it (the Groups page's button, the create-group shortcut on both group
// pages, a selector request).
TestCase {
    id: testCase
    name: "CreateGroupDialog"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }
    QtObject {
        id: bridge
        function isCurrentUserPermission(permission) { return true }
        function logError(text) {}
    }

    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable

    function member(id) {
        return { AbonentId: id, Role: "InGroupSource", Type: "Abonent", IoMode: "Io", Slot: { SlotType: "Temporary", Slots: [] } }
    }
    readonly property var connections: [
        { Id: "g-stage", Name: "Stage", ConnectionType: "GroupConnection", CommutationType: "Intercom", SubtypeData: { Type: "None" },
          Abonents: [member("KP408-7.01")] },
        { Id: "g-ref", Name: "Referenced", ConnectionType: "GroupConnection", CommutationType: "Intercom",
          SubtypeData: { Type: "MultiabonentReferenced", ReferenceConnectionId: "g-stage" }, Abonents: [member("KP404-2.02")] }
    ]

    Component {
        id: tabComponent
        Common.ConnectionsTabArea { width: 1200; height: 650; isCurrent: true }
    }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        _context.set("_qml_bridge", bridge)
        _operator.loadConnections(JSON.stringify(connections))
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
        dataManager.fill(_icom_conns_tree_model, entryRole, typeRole, abonentIdRole, _icom_conns_tree_model.index(-1, -1), 0)
    }
    function init() {
        dataManager.requests = []
        dataManager.groupNames = ["Stage", "Referenced"]
    }
    function cleanup() {
        for (const settings of [appWindow.connectionsLeftAreaSettings, appWindow.connectionsRightAreaSettings]) {
            settings.currentTabIndex = 0
            settings.showAutogroupsTab = false
        }
    }

    function makeTab() {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(tab)
        // The halves hand the focus to their trees once they are built: only then may the dialog take it.
        tryVerify(() => !!tab.leftArea.currentTable() && !!tab.rightArea.currentTable())
        waitForRendering(tab)
        return tab
    }
    function openFrom(tab, half, is_selector) {
        const dialog = tab.createGroupDialog
        half.createGroupRequested(is_selector)
        tryVerify(() => dialog.opened)
        return dialog
    }
    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    // Each row types a name in one mode, sets the check box and applies by Enter or by the button.
    function test_apply_data() {
        return [
            { tag: "plain group by Enter", selector: false, name: "Hall", box: false, by: "enter",
              sent: ["createGroup", "Hall", false, []] },
            { tag: "multiabonent group by Apply", selector: false, name: "Hall", box: true, by: "button",
              sent: ["createGroup", "Hall", true, []] },
            { tag: "selector mode makes a plain group", selector: true, name: "Desk", box: true, by: "enter",
              sent: ["createGroup", "Desk", false, []] },
            { tag: "a taken name in other case is free", selector: false, name: "stage", box: false, by: "enter",
              sent: ["createGroup", "stage", false, []] },
            { tag: "empty name", selector: false, name: "", box: false, by: "enter", sent: null },
            { tag: "taken name", selector: false, name: "Stage", box: true, by: "enter", sent: null },
            { tag: "taken name in selector mode", selector: true, name: "Referenced", box: false, by: "enter", sent: null }
        ]
    }
    function test_apply(data) {
        const tab = makeTab()
        const dialog = openFrom(tab, data.selector ? tab.rightArea : tab.leftArea, data.selector)
        compare(dialog.width, 350)
        compare(dialog.height, 175)
        verify(dialog.nameField.activeFocus)
        compare(dialog.multiabonentBox.visible, !data.selector)
        dialog.multiabonentBox.checked = data.box
        typeText(data.name)
        compare(dialog.nameField.text, data.name)
        compare(dialog.applyButton.enabled, data.sent !== null)
        if (data.by === "button")
            dialog.applyButton.clicked()
        else
            keyClick(Qt.Key_Return)
        if (data.sent) {
            compare(dataManager.requests, [data.sent])
            tryVerify(() => !dialog.opened)
            compare(dialog.nameField.text, "")
            return
        }
        // Nothing sent and nothing typed lost.
        verify(dialog.opened)
        compare(dialog.nameField.text, data.name)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.opened)
        compare(dataManager.requests, [])
    }

    // ";" never gets in; Enter from the check box applies; Escape and Cancel forget the name but
    // the box keeps its state for the next opening.
    function test_keys_and_closing() {
        const tab = makeTab()
        const dialog = openFrom(tab, tab.leftArea, false)
        typeText("a;b")
        compare(dialog.nameField.text, "ab")
        dialog.multiabonentBox.checked = true
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.opened)
        compare(dialog.nameField.text, "")

        openFrom(tab, tab.leftArea, false)
        verify(dialog.nameField.activeFocus)
        verify(dialog.multiabonentBox.checked)
        dialog.nameField.text = "Lobby"
        findChild(dialog.footer, "cancelButton").clicked()
        tryVerify(() => !dialog.opened)
        compare(dialog.nameField.text, "")
        compare(dataManager.requests, [])

        openFrom(tab, tab.leftArea, false)
        typeText("Lobby")
        dialog.multiabonentBox.forceActiveFocus()
        keyClick(Qt.Key_Enter)
        compare(dataManager.requests, [["createGroup", "Lobby", true, []]])
        tryVerify(() => !dialog.opened)
    }

    // A name that the server's notice takes while the dialog is open is not sent.
    function test_name_taken_while_open() {
        const tab = makeTab()
        const dialog = openFrom(tab, tab.leftArea, false)
        typeText("Hall")
        verify(dialog.applyButton.enabled)
        dataManager.groupNames = ["Stage", "Hall"]
        keyClick(Qt.Key_Return)
        verify(dialog.opened)
        compare(dataManager.requests, [])
    }

    // The Groups page's button and the create-group shortcut on both group pages open it in group
    // mode, after a selector request left it in selector mode.
    function test_opened_from_the_group_pages_data() {
        return [
            { tag: "Groups button", settings: { currentTabIndex: 1 }, type: 1, by: "button" },
            { tag: "shortcut on Groups", settings: { currentTabIndex: 1 }, type: 1, by: "shortcut" },
            { tag: "shortcut on Autogroups", settings: { showAutogroupsTab: true, currentTabIndex: 2 }, type: 2, by: "shortcut" }
        ]
    }
    function test_opened_from_the_group_pages(data) {
        for (const key in data.settings)
            appWindow.connectionsLeftAreaSettings[key] = data.settings[key]
        const tab = makeTab()
        const dialog = openFrom(tab, tab.rightArea, true)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.opened)
        verify(dialog.selectorMode)
        const half = tab.leftArea
        tryCompare(half, "currentAreaType", data.type)
        tryVerify(() => !!half.currentPage && half.currentPage.withinFocus)
        if (data.by === "button")
            findChild(half.currentPage, "createButton").clicked()
        else
            appWindow.createGroupShortcut()
        tryVerify(() => dialog.opened)
        verify(!dialog.selectorMode)
        verify(dialog.multiabonentBox.visible)
        verify(dialog.nameField.activeFocus)
    }

    // Outside its tab the shortcut leaves the dialog shut.
    function test_shortcut_outside_the_tab() {
        appWindow.connectionsLeftAreaSettings.currentTabIndex = 1
        const tab = makeTab()
        tryCompare(tab.leftArea, "currentAreaType", 1)
        tab.isCurrent = false
        appWindow.createGroupShortcut()
        verify(!tab.createGroupDialog.opened)
    }

    // Over both halves' Groups pages, light and dark.
    function test_screenshots() {
        appWindow.connectionsLeftAreaSettings.currentTabIndex = 1
        appWindow.connectionsRightAreaSettings.currentTabIndex = 1
        const tab = makeTab()
        tab.width = testCase.width
        tab.height = testCase.height
        tryCompare(tab.leftArea, "currentAreaType", 1)
        const dialog = openFrom(tab, tab.leftArea, false)
        typeText("Hall")
        dialog.multiabonentBox.checked = true
        tryCompare(dialog, "opacity", 1)
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, "connections-create-group"), "")
        dialog.close()
        tryVerify(() => !dialog.opened)
    }
}
