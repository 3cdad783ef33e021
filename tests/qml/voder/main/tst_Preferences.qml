import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The window's stored preferences over the program's own settings file: a first start, column
// choices read back and written only when the window goes, the role-name conversions and a
// restore of defaults.
TestCase {
    id: testCase
    name: "Preferences"
    when: windowShown

    property int windowsGone: 0

    FakeQmlBridge { id: bridge }
    FakeServerConnections { id: profiles }
    FakeDataManager { id: manager }
    Component {
        id: main_component
        Main { Component.onDestruction: ++testCase.windowsGone }
    }

    readonly property var defaultAbonentColumns: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.VuIndicator,
        Enums.Role.Status, Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
    readonly property var defaultSelectorDevicesColumns: [Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole,
        Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", profiles)
        _context.set("_icom_data_manager", manager)
        _context.set("_icom_conns_tree_model", conns_catalogue)
    }
    function init() {
        _context.clearSettings()
        manager.clear()
        for (const set of ["abonentsAvailableColumns", "devicesAvailableColumns", "selectorAvailableColumns",
                           "selectorDevicesAvailableColumns"])
            manager[set] = []
    }
    function cleanupTestCase() {
        _context.clearSettings()
        TolCommonUi.ColorScheme.requested = TolCommonUi.ColorScheme.Light
        Style.colorScheme = TolCommonUi.ColorScheme.Light
        TolCommonUi.Style.colorScheme = TolCommonUi.ColorScheme.Light
    }
    function openWindow() {
        const w = main_component.createObject(testCase)
        verify(w)
        return w
    }
    // Gone with everything it writes on the way out.
    function closeWindow(w) {
        const gone = windowsGone + 1
        w.destroy()
        tryCompare(testCase, "windowsGone", gone)
    }
    function names(list) { return Array.from(list).map(String) }

    function test_first_start_writes_every_key_with_its_default() {
        const w = openWindow()
        compare(manager.abonentsAvailableColumns, defaultAbonentColumns)
        compare(manager.selectorDevicesAvailableColumns, defaultSelectorDevicesColumns)
        compare(manager.devicesAvailableColumns.length, 8)
        compare(manager.selectorAvailableColumns.length, 7)
        compare(w.controlMode, Main.ControlMode.Default)
        verify(Style.light)
        const left = w.connectionsLeftAreaSettings
        const right = w.connectionsRightAreaSettings
        verify(left.showAbonentsTab && left.showGroupsTab && left.showPropertiesTab)
        verify(!left.showDynamicPartnersTab)
        verify(right.showDynamicPartnersTab)
        verify(!right.showSelectorTab)
        closeWindow(w)

        const general = _context.storedKeys("General_settings")
        for (const key of ["initialized", "currentTheme", "graphicsAPI", "confirmConnect", "confirmDisconnect",
                           "showOperatorTab", "operatorLayoutButtonsUserWidth", "controlSimplifiedModeCellHeight",
                           "appScale", "pushToTalkAllowed", "storedAbonentsSelectedColumnRoles", "storedControlMode"])
            verify(general.indexOf(key) >= 0, key)
        compare(String(_context.storedValue("General_settings", "initialized")), "true")
        compare(Number(_context.storedValue("General_settings", "currentTheme")), TolCommonUi.ColorScheme.Light)
        compare(Number(_context.storedValue("General_settings", "controlSimplifiedModeCellHeight")), 150)
        compare(names(_context.storedValue("General_settings", "storedSelectorDevicesSelectedColumnRoles")),
                ["treeTitleOrId", "icomSelfRole", "icomSelfOperationMode", "icomSelfConnectState"])
        compare(_context.storedValue("General_settings", "storedControlMode"), "Default")
        for (const key of ["width", "height", "windowedX", "isMaximized", "bottomStackCurrentIndex", "mainStackRatio"])
            verify(_context.storedKeys("Application_Window").indexOf(key) >= 0, key)
        for (const group of ["Connections_Left_Area", "Connections_Right_Area"]) {
            const keys = _context.storedKeys(group)
            for (const key of ["initialized", "right", "channelSlotsFilter", "stateFilterSelectedValues",
                               "storedSelectorDevicesManualColumnWidths", "showDynamicPartnersTab"])
                verify(keys.indexOf(key) >= 0, group + "/" + key)
        }
        compare(String(_context.storedValue("Connections_Right_Area", "showDynamicPartnersTab")), "true")
        compare(String(_context.storedValue("Connections_Left_Area", "showDynamicPartnersTab")), "false")
        compare(Number(_context.storedValue("Connections_Left_Area", "channelSlotsFilter")),
                Enums.ChannelSlotsFilterType.NoEmptyPage)
    }

    // What an earlier run left under "storedAbonentsSelectedColumnRoles" (or the key given) and
    // the set the data manager gets from it.
    function test_stored_columns_read_back_data() {
        const R = Enums.Role
        return [
            { tag: "title column appended", stored: ["status", "treeType"], want: [R.Status, R.TreeType, R.TreeTitleOrId] },
            // After a restart the file gives a list of one name back as plain text.
            { tag: "a single name", stored: "status", want: [R.Status, R.TreeTitleOrId] },
            { tag: "unknown names only", stored: ["noSuchColumn", "custom"], want: defaultAbonentColumns },
            { tag: "roles the tree does not show", stored: ["treeTitleOrId", "deviceId", "abonentId", "status"],
              want: [R.TreeTitleOrId, R.Status] },
            { tag: "selector keeps what it names", key: "storedSelectorSelectedColumnRoles", set: "selectorAvailableColumns",
              stored: ["deviceId", "custom3"], want: [R.DeviceId, 1379, R.TreeTitleOrId] },
        ]
    }
    function test_stored_columns_read_back(data) {
        _context.setStoredValue("General_settings", "initialized", true)
        _context.setStoredValue("General_settings", data.key || "storedAbonentsSelectedColumnRoles", data.stored)
        const w = openWindow()
        compare(manager[data.set || "abonentsAvailableColumns"], data.want)
        // The sets nothing was stored for take their defaults.
        compare(manager.selectorDevicesAvailableColumns, defaultSelectorDevicesColumns)
        closeWindow(w)
    }

    function test_stored_control_mode_and_theme_data() {
        return [
            { tag: "simplified, dark", mode: "Simplified", theme: TolCommonUi.ColorScheme.Dark, want: Main.ControlMode.Simplified },
            { tag: "unknown mode", mode: "Huge", theme: TolCommonUi.ColorScheme.Light, want: Main.ControlMode.Default },
            { tag: "empty mode", mode: "", theme: TolCommonUi.ColorScheme.Light, want: Main.ControlMode.Default },
        ]
    }
    function test_stored_control_mode_and_theme(data) {
        _context.setStoredValue("General_settings", "initialized", true)
        _context.setStoredValue("General_settings", "storedControlMode", data.mode)
        _context.setStoredValue("General_settings", "currentTheme", data.theme)
        const w = openWindow()
        compare(w.controlMode, data.want)
        compare(Style.light, data.theme === TolCommonUi.ColorScheme.Light)
        closeWindow(w)
    }

    function test_converted_keys_are_written_only_when_the_window_goes() {
        const w = openWindow()
        closeWindow(w)  // the first start's file
        const again = openWindow()
        manager.abonentsAvailableColumns = [Enums.Role.Status, Enums.Role.TreeTitleOrId]
        manager.selectorAvailableColumns = [Enums.Role.TreeTitleOrId, 1379]
        again.controlMode = Main.ControlMode.Extended
        again.generalSettings.confirmConnect = true  // an ordinary key goes at once
        tryVerify(() => String(_context.storedValue("General_settings", "confirmConnect")) === "true")
        compare(names(_context.storedValue("General_settings", "storedAbonentsSelectedColumnRoles")).length, 6)
        compare(_context.storedValue("General_settings", "storedControlMode"), "Default")
        closeWindow(again)
        compare(names(_context.storedValue("General_settings", "storedAbonentsSelectedColumnRoles")), ["status", "treeTitleOrId"])
        compare(names(_context.storedValue("General_settings", "storedSelectorSelectedColumnRoles")), ["treeTitleOrId", "custom3"])
        compare(_context.storedValue("General_settings", "storedControlMode"), "Extended")

        manager.abonentsAvailableColumns = []
        manager.selectorAvailableColumns = []
        const third = openWindow()
        compare(manager.abonentsAvailableColumns, [Enums.Role.Status, Enums.Role.TreeTitleOrId])
        compare(manager.selectorAvailableColumns, [Enums.Role.TreeTitleOrId, 1379])
        compare(third.controlMode, Main.ControlMode.Extended)
        closeWindow(third)
    }

    function test_bottom_page_kept_across_sessions_in_the_window_category() {
        const w = openWindow()
        w.generalSettings.saveBottomStackState = true
        bridge.dataLoaded = true
        tryCompare(w.mainStack, "busy", false)
        w.bottomStack.currentIndex = 2
        bridge.dataLoaded = false
        tryCompare(w.mainStack, "busy", false)
        compare(w.bottomStack.currentIndex, 0)
        closeWindow(w)
        compare(Number(_context.storedValue("Application_Window", "bottomStackCurrentIndex")), 2)
        verify(_context.storedKeys("General_settings").indexOf("bottomStackCurrentIndex") < 0)

        const again = openWindow()
        bridge.dataLoaded = true
        tryCompare(again.mainStack, "busy", false)
        compare(again.bottomStack.currentIndex, 2)
        bridge.dataLoaded = false
        tryCompare(again.mainStack, "busy", false)
        closeWindow(again)
    }

    // An accepted close returns to the windowed state first: what is kept is the windowed window.
    function test_closing_a_maximized_window_keeps_it_windowed() {
        const w = openWindow()
        w.showMaximized()
        tryCompare(w, "isMaximized", true)
        w.close()
        tryCompare(w, "visible", false)
        compare(w.isMaximized, false)
        closeWindow(w)
        compare(String(_context.storedValue("Application_Window", "isMaximized")), "false")
    }

    function test_role_name_conversions() {
        const w = openWindow()
        const R = Enums.Role
        const nameless = R.EntryPtr
        compare(w.columnRolesListToStringList([R.TreeTitleOrId, nameless, 1379]), ["treeTitleOrId", "custom3"])
        compare(w.stringListToColumnRolesList(["custom3", "bogus", "status", "custom-1", ""]), [1379, R.Status])
        compare(w.stringListToColumnRolesList("status"), [R.Status])
        compare(w.stringListToColumnRolesList(undefined), [])
        const widths = {}
        widths[R.TreeTitleOrId] = 120
        widths[nameless] = 30
        widths[1376] = 44
        compare(w.columnRolesMapToStringMap(widths), { treeTitleOrId: 120, custom0: 44 })
        const back = w.stringMapToColumnRolesMap({ treeTitleOrId: 120, nothing: 5, custom0: 44 })
        compare(Object.keys(back).map(Number).sort(), [1376, R.TreeTitleOrId].sort())
        compare(back[R.TreeTitleOrId], 120)
        compare(back[1376], 44)
        closeWindow(w)
    }

    function test_restore_defaults() {
        const w = openWindow()
        const g = w.generalSettings
        g.confirmConnect = true
        g.appScale = 1.25
        g.showOperatorTab = true
        g.controlExtendedModeCellWidth = 400
        g.graphicsAPI = TolCommonUi.Enums.QtQuickBackend.Software
        w.pushToTalkAllowed = true
        w.setTheme(TolCommonUi.ColorScheme.Dark)
        w.controlMode = Main.ControlMode.Simplified
        manager.abonentsAvailableColumns = [Enums.Role.TreeTitleOrId]
        g.resetDefaults()
        verify(!g.confirmConnect)
        compare(g.appScale, 1)
        verify(!g.showOperatorTab)
        compare(g.controlExtendedModeCellWidth, 150)
        compare(g.graphicsAPI, TolCommonUi.Enums.QtQuickBackend.Default)
        verify(w.pushToTalkAllowed)  // not a default the user restores
        verify(g.initialized)
        compare(g.currentTheme, TolCommonUi.ColorScheme.Light)
        verify(Style.light)
        compare(w.controlMode, Main.ControlMode.Default)
        compare(manager.abonentsAvailableColumns, defaultAbonentColumns)

        const right = w.connectionsRightAreaSettings
        right.currentTabIndex = 3
        right.showDynamicPartnersTab = false
        right.showSelectorTab = true
        right.abonentsFilter = "mic"
        right.expandedAllGroups = true
        right.channelSlotsFilter = Enums.ChannelSlotsFilterType.All
        right.storedAbonentsColumnsOrder = ["status", "treeTitleOrId"]
        right.storedSelectorManualColumnWidths = { status: 80 }
        right.stateFilterSelectedValues = "[1,2]"
        right.typeFilterSelectedValues = [4]
        right.initialized = true
        right.resetDefaults()
        compare(right.currentTabIndex, 0)
        verify(right.showDynamicPartnersTab)
        verify(!right.showSelectorTab)
        compare(right.abonentsFilter, "")
        verify(!right.expandedAllGroups)
        compare(right.channelSlotsFilter, Enums.ChannelSlotsFilterType.NoEmptyPage)
        compare(right.storedAbonentsColumnsOrder, [])
        compare(right.storedSelectorManualColumnWidths, {})
        compare(right.storedGroupsColumnRoles, ["treeTitleOrId", "treeType", "icomSelfRole", "icomSelfOperationMode",
                                                "icomSelfConnectState", "icomConnectionSubtype"])
        compare(right.storedProxyGroupsColumnRoles, right.storedGroupsColumnRoles)
        compare(right.storedAbonentsColumnRoles.length, 6)
        compare(right.stateFilterSelectedValues, "[1,2]")
        compare(right.typeFilterSelectedValues, [4])
        verify(right.initialized)
        verify(right.right)
        w.connectionsLeftAreaSettings.resetDefaults()
        verify(!w.connectionsLeftAreaSettings.showDynamicPartnersTab)
        compare(w.defaultConnectionsSideSettings.showDynamicPartnersTab(true), true)
        closeWindow(w)
    }
}
