import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi

// The window's keyboard shortcuts, typed into the window as the platform delivers keys: each
// stored key's relay signal and when it is enabled, the stored defaults, a changed sequence, the
// full-screen key and the fixed context-menu key. The session's role has no work area, so the
// window's flags (logged in, connections tab shown) are the test's own.
TestCase {
    id: testCase
    name: "Shortcuts"
    when: windowShown

    FakeQmlBridge { id: bridge }
    FakeServerConnections { id: profiles }
    FakeDataManager { id: manager }
    Component { id: main_component; Main {} }
    SignalSpy { id: spy }
    Component { id: focus_sink; Item {} }
    Component { id: popup_component; Popup { width: 100; height: 100; focus: true } }

    // Key, default sequence, relay signal, and while it is enabled.
    readonly property var relays: [
        { key: "openConnectionsTab", sequence: "F1", signal: "openConnectionsTab", when: "loaded" },
        { key: "openDevicesTab", sequence: "F2", signal: "openDevicesTab", when: "loaded" },
        { key: "openTrunkTab", sequence: "F3", signal: "openTrunkTab", when: "loaded" },
        { key: "openAutomationTab", sequence: "F4", signal: "openAutomationTab", when: "loaded" },
        { key: "openSettingsTab", sequence: "F5", signal: "openSettingsTab", when: "loaded" },
        { key: "openStatisticsTab", sequence: "F6", signal: "openStatisticsTab", when: "loaded" },
        { key: "openStateTab", sequence: "F7", signal: "openStateTab", when: "loaded" },
        { key: "openCloseControlTab", sequence: "Ctrl+W", signal: "openCloseControlTab", when: "always" },
        { key: "setFocusToFilterTextField", sequence: "Home", signal: "setFocusToFilterTextField", when: "loaded" },
        { key: "resetFilters", sequence: "Ctrl+R", signal: "resetFilters", when: "loaded" },
        { key: "openSettingsMenu", sequence: "Ctrl+S", signal: "openSettingsMenu", when: "loaded" },
        { key: "switchingBetweenWorkspaceHalves", sequence: "Tab", signal: "switchingBetweenWorkspaceHalves", when: "connections" },
        { key: "switchingBetweenAbonentsGroupsProperties", sequence: "Shift+Tab",
          signal: "switchingBetweenAbonentsGroupsProperties", when: "connections" },
        { key: "switchingBetweenAbonentsGroupsFilters", sequence: "Ctrl+Tab",
          signal: "switchingBetweenAbonentsGroupsFilters", when: "connections" },
        { key: "followToAssignedAbonent", sequence: "F", signal: "followToAssignedAbonent", when: "connections" },
        { key: "collapseExpandAllTableRows", sequence: "Alt+Q", signal: "collapseExpandAllTableRows", when: "connections" },
        { key: "assignAbonetSlotForControl", sequence: "Alt+R", signal: "assignAbonetSlotForControl", when: "loaded" },
        { key: "collapseExpandAllPropertiesAreas", sequence: "Alt+\\", signal: "collapseExpandAllPropertiesAreas", when: "loaded" },
        { key: "expandDevicePropertiesArea", sequence: "Alt+1", signal: "expandDevicePropertiesArea", when: "loaded" },
        { key: "expandLevelsArea", sequence: "Alt+2", signal: "expandLevelsArea", when: "loaded" },
        { key: "expandKp4xxSpecificPropertiesArea", sequence: "Alt+3", signal: "expandKp4xxSpecificPropertiesArea", when: "loaded" },
        { key: "onOffListenToSelectedAbonent", sequence: "Alt+U", signal: "onOffListenToSelectedAbonent", when: "loaded" },
        { key: "onOffSpeakToSelectedAbonent", sequence: "Alt+S", signal: "onOffSpeakToSelectedAbonent", when: "loaded" },
        { key: "onOffDialogToSelectedAbonent", sequence: "Alt+I", signal: "onOffDialogToSelectedAbonent", when: "loaded" },
        { key: "onOffTone1OnSelectedAbonent", sequence: "Alt+T", signal: "onOffTone1OnSelectedAbonent", when: "loaded" },
        { key: "onOffLoopOnSelectedAbonent", sequence: "Alt+Y", signal: "onOffLoopOnSelectedAbonent", when: "loaded" },
        { key: "onOffLoopBackOnSelectedAbonent", sequence: "Alt+G", signal: "onOffLoopBackOnSelectedAbonent", when: "loaded" },
        { key: "disableAllInstalledTestModes", sequence: "Alt+O", signal: "disableAllInstalledTestModes", when: "loaded" },
        { key: "createGroup", sequence: "Alt+N", signal: "createGroupShortcut", when: "connections" },
        { key: "resetSelection", sequence: "Esc", signal: "resetSelection", when: "loaded" },
        { key: "toggleSearchBar", sequence: "Ctrl+F", signal: "toggleSearchBar", when: "loaded" },
    ]

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", profiles)
        _context.set("_icom_data_manager", manager)
    }
    function init() {
        _context.clearSettings()
        bridge.dataLoaded = false
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Abonent
        spy.clear()
    }
    // The window active, and the focus on a plain item, not the login form's fields (which take "F"
    // or "Home" themselves).
    function openWindow() {
        const w = createTemporaryObject(main_component, testCase)
        verify(w)
        w.requestActivate()
        tryCompare(w, "active", true)
        const sink = createTemporaryObject(focus_sink, w.contentItem)
        sink.forceActiveFocus()
        tryVerify(() => sink.activeFocus)
        return w
    }
    function logIn(w, in_connections) {
        bridge.dataLoaded = true
        w.inConnectionsArea = in_connections
    }
    function typeAndCount(w, sequence) {
        spy.clear()
        _context.typeSequence(w, sequence)
        return spy.count
    }

    // Logged out, logged in elsewhere, logged in on the connections tab: one signal where enabled.
    function test_relay_signals_data() { return relays.map(r => Object.assign({ tag: r.key }, r)) }
    function test_relay_signals(data) {
        const w = openWindow()
        spy.target = w
        spy.signalName = data.signal
        compare(typeAndCount(w, data.sequence), data.when === "always" ? 1 : 0, "logged out")
        logIn(w, false)
        compare(typeAndCount(w, data.sequence), data.when === "connections" ? 0 : 1, "outside the connections tab")
        w.inConnectionsArea = true
        compare(typeAndCount(w, data.sequence), 1, "on the connections tab")
    }

    function test_first_start_writes_the_defaults() {
        const w = openWindow()
        for (const r of relays)
            compare(w.shortcutsSettings[r.key], r.sequence, r.key)
        compare(w.shortcutsSettings.enableFullscreenMode, "F11")
        // Written shortly after start, with nothing changed; these keys are the whole category.
        tryVerify(() => _context.storedKeys("Shortcuts").length === relays.length + 1)
        for (const r of relays)
            compare(_context.storedValue("Shortcuts", r.key), r.sequence, r.key)
        compare(_context.storedValue("Shortcuts", "enableFullscreenMode"), "F11")
    }

    // The stored sequence from an earlier run, or one the settings page writes while the window
    // runs: the new sequence works at once and the old one is free; an empty or unparsable one
    // leaves only that action without a key.
    function test_changed_sequence_data() {
        return [
            { tag: "stored before start", stored: "Ctrl+2", live: "", fires: "Ctrl+2" },
            { tag: "written while running", stored: "", live: "Ctrl+2", fires: "Ctrl+2" },
            { tag: "emptied", stored: "", live: "-", fires: "" },
            { tag: "unparsable", stored: "Ctrl+Nonsense", live: "", fires: "" },
        ]
    }
    function test_changed_sequence(data) {
        if (data.stored !== "")
            _context.setStoredValue("Shortcuts", "openDevicesTab", data.stored)
        const w = openWindow()
        logIn(w, false)
        if (data.live !== "")
            w.shortcutsSettings.openDevicesTab = data.live === "-" ? "" : data.live
        spy.target = w
        spy.signalName = "openDevicesTab"
        compare(typeAndCount(w, "F2"), 0, "the old sequence")
        if (data.fires !== "")
            compare(typeAndCount(w, data.fires), 1, "the new sequence")
        spy.signalName = "openTrunkTab"
        compare(typeAndCount(w, "F3"), 1, "another shortcut")
    }

    // Enabled logged out as well; an operator's window keeps its state.
    function test_full_screen_key_data() {
        const R = TolCommonUi.Enums.UserRole
        return [
            { tag: "windowed goes full screen", role: R.Voder, login: false, from: Window.Windowed, want: Window.FullScreen },
            { tag: "full screen goes windowed", role: R.Coordinator, login: false, from: Window.FullScreen, want: Window.Windowed },
            { tag: "logged in", role: R.Abonent, login: true, from: Window.Windowed, want: Window.FullScreen },
            { tag: "operator in full screen", role: R.Operator, login: true, from: Window.FullScreen, want: Window.FullScreen },
            { tag: "operator windowed", role: R.Operator, login: true, from: Window.Windowed, want: Window.Windowed },
        ]
    }
    function test_full_screen_key(data) {
        bridge.currentUserRole = data.role
        const w = openWindow()
        if (data.login)
            logIn(w, false)
        w.visibility = data.from
        tryCompare(w, "visibility", data.from)
        w.requestActivate()
        tryCompare(w, "active", true)
        _context.typeSequence(w, "F11")
        tryCompare(w, "visibility", data.want)
    }

    // An administrator's work area answers the tab keys, and the connections tab's keys follow it.
    function test_tab_keys_switch_the_work_area() {
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Voder
        const w = openWindow()
        bridge.dataLoaded = true
        tryCompare(w.mainStack, "busy", false)
        const area = w.mainStack.currentItem
        compare(area.objectName, "workArea")
        w.requestActivate()
        tryCompare(w, "active", true)
        for (const step of [{ sequence: "F3", tab: 2 }, { sequence: "F1", tab: 0 }]) {
            _context.typeSequence(w, step.sequence)
            compare(area.tabBar.currentIndex, step.tab, step.sequence)
        }
        verify(w.inConnectionsArea)
        spy.target = w
        spy.signalName = "switchingBetweenWorkspaceHalves"
        compare(typeAndCount(w, "Tab"), 1)
        _context.typeSequence(w, "F2")
        compare(area.tabBar.currentIndex, 1)
        compare(typeAndCount(w, "Tab"), 0)
    }

    // An open dialog or menu keeps its own Esc: it closes, and the selection stays.
    function test_escape_closes_an_open_popup_first() {
        const w = openWindow()
        logIn(w, true)
        const popup = createTemporaryObject(popup_component, w.contentItem)
        popup.open()
        tryVerify(() => popup.activeFocus)
        spy.target = w
        spy.signalName = "resetSelection"
        compare(typeAndCount(w, "Esc"), 0)
        verify(!popup.visible)
        compare(typeAndCount(w, "Esc"), 1)
    }

    // Fixed, only on the connections tab, and answered from any window of the console.
    function test_context_menu_key_data() {
        return [
            { tag: "logged out", login: false, connections: true, own: false, want: 0 },
            { tag: "outside the connections tab", login: true, connections: false, own: false, want: 0 },
            { tag: "on the connections tab", login: true, connections: true, own: false, want: 1 },
            { tag: "typed into another window", login: true, connections: true, own: true, want: 1 },
        ]
    }
    function test_context_menu_key(data) {
        const w = openWindow()
        if (data.login)
            logIn(w, data.connections)
        else
            w.inConnectionsArea = data.connections
        spy.target = w
        spy.signalName = "shiftF10Shortcut"
        let target = w
        if (data.own) {
            target = testCase.Window.window
            target.requestActivate()
            tryCompare(target, "active", true)
        }
        compare(typeAndCount(target, "Shift+F10"), data.want)
    }
}
