import QtQuick
import QtTest
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The main tab area over stub screens: which tabs show, which one opens first, the navigation
// signals and the unsaved-changes question before a screen is left.
TestCase {
    id: testCase
    name: "MainArea"
    when: windowShown

    FakeQmlBridge { id: bridge }
    FakeServerConnections { id: profiles }
    QtObject {
        id: manager
        function clearAllData() {}
    }
    QtObject {
        id: statistics
        property var evtLogStatisticsConfig: ({ services: [] })
    }
    Component { id: main_component; Main {} }
    // Each stub screen records what it was asked; the Connections one may hold the switch.
    Component {
        id: stub_screen
        Item {
            property var calls: []
            property bool holdSwitch: false
            property var pending: null
            function selectObject(obj) { calls = calls.concat([["selectObject", obj]]) }
            function navigateToIoLayout(arg) { calls = calls.concat([["navigateToIoLayout", arg]]) }
            function navigateToRequestedTrunk(id) { calls = calls.concat([["navigateToRequestedTrunk", id]]) }
            function resolveUnsavedChangesAndThen(then_cb) {
                if (holdSwitch)
                    pending = then_cb
                else
                    then_cb()
            }
        }
    }
    property var win: null
    Settings {
        id: area_store
        category: "MainArea"
    }

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", profiles)
        _context.set("_icom_data_manager", manager)
        _context.set("_icom_conns_tree_model", conns_catalogue)
        _context.set("_statistics_model", statistics)
        const screens = []
        for (let i = 0; i < 9; ++i)
            screens.push(stub_screen)
        _context.set("_main_area_screens", screens)
    }
    function init() {
        bridge.permissions = null
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Voder
        bridge.dataLoaded = false
        statistics.evtLogStatisticsConfig = ({ services: [] })
    }
    function logIn() {
        win = createTemporaryObject(main_component, testCase)
        verify(win)
        return logInArea()
    }
    function logInArea() {
        bridge.dataLoaded = true
        tryCompare(win.mainStack, "busy", false)
        const area = win.mainStack.currentItem
        compare(area.objectName, "workArea")
        return area
    }
    function visibleTabs(area) {
        const shown = []
        for (let i = 0; i < 9; ++i)
            if (findChild(area, "tabButton" + i).visible)
                shown.push(i)
        return shown
    }
    function logOut() {
        bridge.dataLoaded = false
        tryCompare(win.mainStack, "depth", 1)
    }

    function test_tabs_by_permission_and_preference() {
        bridge.permissions = ["Connections", "Devices", "Logging", "Operator", "Settings"]
        const area = logIn()
        compare(visibleTabs(area), [0, 1, 8])  // Logging without services, Operator off by default
        statistics.evtLogStatisticsConfig = ({ services: ["query"] })
        compare(visibleTabs(area), [0, 1, 4, 8])
        win.generalSettings.showDevicesTab = false
        compare(visibleTabs(area), [0, 4, 8])
        win.generalSettings.showDevicesTab = true
        logOut()
    }

    function test_every_available_screen_exists_after_login() {
        const area = logIn()
        for (const i of [0, 1, 2, 3, 5, 7, 8])
            verify(area.screenAt(i), "tab " + i)
        compare(area.screenAt(4), null)
        compare(area.screenAt(6), null)
        logOut()
    }

    function test_stored_index_restored_data() {
        return [
            { tag: "stored Devices", stored: 1, want: 1 },
            { tag: "stored negative", stored: -1, want: 8 },
            { tag: "stored past the end", stored: 9, want: 8 },
            { tag: "stored unavailable Operator", stored: 6, want: 8 },
        ]
    }
    function test_stored_index_restored(data) {
        area_store.setValue("currentIndex", data.stored)
        const area = logIn()
        compare(area.tabBar.currentIndex, data.want)
        compare(area.stack.currentItem, area.loaderAt(data.want))
        win.openDevicesTab()
        logOut()
        // The area stores the shown tab on the way out.
        tryVerify(function() { return Number(area_store.value("currentIndex")) === 1 })
    }

    function test_navigation_signals() {
        const area = logIn()
        const obj = { id: "x" }
        win.navigateToConnectionsAreaRequested(obj)
        compare(area.tabBar.currentIndex, 0)
        compare(area.screenAt(0).calls, [["selectObject", obj]])
        verify(win.inConnectionsArea)
        win.navigateToTrunksTabAreaRequested("trunk-1")
        compare(area.tabBar.currentIndex, 2)
        compare(area.screenAt(2).calls, [["navigateToIoLayout", "trunk-1"]])
        verify(!win.inConnectionsArea)
        win.navigateToDeviceTabAreaRequested("dev-1")
        compare(area.tabBar.currentIndex, 1)
        compare(area.screenAt(1).calls, [["navigateToRequestedTrunk", "dev-1"]])
        win.openStateTab()
        compare(area.tabBar.currentIndex, 7)
        win.openSettingsTab()
        compare(area.tabBar.currentIndex, 8)
        // Logging is not available: nothing switches and no screen is asked.
        win.openStatisticsTab()
        compare(area.tabBar.currentIndex, 8)
        logOut()
    }

    function test_unsaved_changes_resolved_before_leaving() {
        const area = logIn()
        win.openConnectionsTab()
        compare(area.stack.currentItem, area.loaderAt(0))
        const connections = area.screenAt(0)
        connections.holdSwitch = true
        win.openDevicesTab()
        compare(area.tabBar.currentIndex, 1)
        compare(area.stack.currentItem, area.loaderAt(0))  // still asking
        verify(win.inConnectionsArea)
        connections.pending()
        compare(area.stack.currentItem, area.loaderAt(1))
        verify(!win.inConnectionsArea)
        logOut()
    }

    function test_automation_message() {
        const area = logIn()
        bridge.showAutomationMessage("Machine 1", "Door open")
        const dialog = area.automationMessageDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Machine 1")
        compare(dialog.message, "Door open")
        bridge.showAutomationMessage("Machine 2", "Door closed")
        compare(dialog.title, "Machine 2")
        dialog.close()
        logOut()
    }

    function test_screenshot() {
        bridge.newErrorAdded("16.12.2026 23:59:01", "Request type 12 returned status code 403", Enums.ErrorType.Error)
        logIn()
        compare(_screenshots.take(win, "main-area"), "")
        logOut()
    }
}
