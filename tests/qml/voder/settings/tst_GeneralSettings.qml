import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import voder.gui

// The general page over the window's preferences stand-in and the bridge fake: what Apply writes
// to each store and when it asks for a restart, the device boxes over a list with and without the
// stored device, the cell sizes it refuses, the controls that depend on each other, Restore
// defaults, auto-apply, what is hidden before login, and the links.
TestCase {
    id: testCase
    name: "GeneralSettings"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    SettingsDataManager { id: manager }
    Component {
        id: frame_component
        SettingsTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
            palette: Style.palette  // as the main window passes it on
        }
    }
    property var frame: null
    property var opened: []
    property bool turnPassed: false

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", manager)
    }
    function init() {
        bridge.reset()
        // Only this page: the others read models this test does not publish.
        bridge.permissions = ["SettingsGeneral"]
        _context.clearSettings()
        appWindow.resetAll()
        manager.calls = []
        opened = []
    }
    function cleanup() { _context.setUiLanguage("en_US") }
    function makePage() {
        frame = createTemporaryObject(frame_component, testCase)
        verify(frame)
        tryVerify(() => frame.pageAt(0) !== null)
        const page = frame.pageAt(0)
        page.openUrl = url => { opened = opened.concat([String(url)]) }
        return page
    }
    function control(page, name) {
        const item = findChild(page, name)
        verify(item, name)
        return item
    }
    function check(page, key) { return control(page, key + "Check") }
    // As a click does, also for a box scrolled out of view.
    function click(page, key) {
        const box = check(page, key)
        verify(box.enabled, key)
        box.toggle()
        box.toggled()
    }
    // Calls queued for the next turn run in order: once this one has run, so has any queued before.
    function nextTurn() {
        turnPassed = false
        Qt.callLater(() => { turnPassed = true }) // qmllint disable type
        tryCompare(testCase, "turnPassed", true)
    }
    // The control modes are named again in a new language, both ways; the chosen one stays chosen.
    function test_language_switch_renames_the_control_modes() {
        const box = control(makePage(), "controlModeBox")
        pick(box, "Extended")
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(box.displayText, "Расширенный")
        compare(box.currentValue, 1)
        _context.setUiLanguage("en_US")
        compare(box.displayText, "Extended")
        compare(box.currentValue, 1)
    }
    function pick(box, text) {
        const at = box.find(text)
        verify(at >= 0, text)
        box.currentIndex = at
        box.activated(at)
    }
    function typeInto(field, text) {
        field.text = text
    }

    // One edit each: the store it reaches, and whether the restart notice comes.
    function test_apply_data() {
        return [
            { tag: "theme only", edit: p => pick(control(p, "themeBox"), "Dark"),
              stored: () => [appWindow.themeCalls, appWindow.generalSettings.currentTheme], expected: [[2], 2], restart: false },
            { tag: "language", edit: p => { control(p, "languageBox").currentIndex = 1 },
              stored: () => bridge.uiLanguage, expected: 1, restart: true },
            { tag: "scale", edit: p => { control(p, "scaleSlider").value = 1.5 },
              stored: () => appWindow.generalSettings.appScale, expected: 1.5, restart: true },
            { tag: "graphics interface", edit: p => { control(p, "graphicsBox").currentIndex = 1 },
              stored: () => appWindow.generalSettings.graphicsAPI, expected: 1, restart: true },
            { tag: "input device and queue", edit: p => { pick(control(p, "inputDeviceBox"), "Test capture")
                                                          typeInto(control(p, "inputQueueField"), "80") },
              stored: () => [bridge.inputDeviceName, bridge.recordQueueSizeMs, bridge.outputDeviceName],
              expected: ["Test capture", 80, "default"], restart: false },
            { tag: "output queue", edit: p => typeInto(control(p, "outputQueueField"), "120"),
              stored: () => [bridge.playbackQueueSizeMs, bridge.recordQueueSizeMs], expected: [120, 50], restart: false },
            { tag: "a preference box", edit: p => click(p, "confirmDisconnect"),
              stored: () => appWindow.generalSettings.confirmDisconnect, expected: true, restart: false },
            { tag: "a settings tab flag", edit: p => click(p, "showSettingsMailServersTab"),
              stored: () => appWindow.generalSettings.showSettingsMailServersTab, expected: false, restart: false },
            { tag: "operator text size", edit: p => { click(p, "showOperatorTab")
                                                      control(p, "operatorLayoutButtonsTextPixelSizeSpin").value = 20 },
              stored: () => [appWindow.generalSettings.showOperatorTab, appWindow.generalSettings.operatorLayoutButtonsTextPixelSize],
              expected: [true, 20], restart: false },
            { tag: "mode and its cell width", edit: p => { pick(control(p, "controlModeBox"), "Extended")
                                                           typeInto(control(p, "cellWidthField"), "400") },
              stored: () => [appWindow.controlMode, appWindow.generalSettings.controlExtendedModeCellWidth,
                             appWindow.generalSettings.controlDefaultModeCellWidth],
              expected: [1, 400, 150], restart: false },
            { tag: "left side tab", edit: p => click(p.leftTabs, "showAutogroupsTab"),
              stored: () => [appWindow.connectionsLeftAreaSettings.showAutogroupsTab,
                             appWindow.connectionsRightAreaSettings.showAutogroupsTab], expected: [true, false], restart: false },
        ]
    }
    function test_apply(data) {
        const page = makePage()
        compare(page.modifiedByUser, false, "untouched")
        data.edit(page)
        verify(page.modifiedByUser)
        verify(page.applyButton.enabled)
        mouseClick(page.applyButton)
        compare(data.stored(), data.expected)
        compare(page.restartDialog.visible, data.restart)
        compare(page.modifiedByUser, false, "after Apply")
        compare(manager.calls, [])
        appWindow.generalSettings.showOperatorTab = false
    }

    // The frames' vertical bar shows only while a frame is taller than the page: a page that fits
    // shows none, not even one fading out after the layout settled.
    function test_vertical_bar_only_when_content_is_taller_data() {
        return [{ tag: "fits", height: 900, shown: false }, { tag: "taller", height: 300, shown: true }]
    }
    function test_vertical_bar_only_when_content_is_taller(data) {
        const page = makePage()
        frame.height = data.height
        const scroll = control(page, "generalFramesScroll")
        tryVerify(() => (scroll.contentHeight > scroll.height) === data.shown)
        tryCompare(control(page, "generalFramesVerticalBar"), "visible", data.shown)
    }
    function test_restart_notice_once_for_several_changes() {
        const page = makePage()
        control(page, "languageBox").currentIndex = 1
        control(page, "scaleSlider").value = 2
        control(page, "graphicsBox").currentIndex = 2
        const spy = createTemporaryObject(spy_component, testCase, { target: page.restartDialog })
        page.applyChanges()
        compare(spy.count, 1)
    }
    Component { id: spy_component; SignalSpy { signalName: "opened" } }

    // The tree-title flags: at least one stays, and a change refreshes the titles a turn later.
    function test_tree_titles() {
        const page = makePage()
        click(page, "treeViewShowDeviceName")
        compare(check(page, "treeViewShowAbonentName").checked, true)
        click(page, "treeViewShowAbonentName")
        compare(check(page, "treeViewShowDeviceName").checked, true, "unticking the other ticks this one")
        page.applyChanges()
        compare([bridge.treeViewShowDeviceName, bridge.treeViewShowAbonentName], [true, false])
        compare(manager.calls, [], "not at once")
        tryCompare(manager, "calls", [["updateAbonentsTitleFormatting", null]])
    }

    // The device boxes: an entry the list lacks (or no list at all) is no edit, and Apply leaves
    // the stored name alone; an empty queue field keeps the page modified and is not written.
    function test_devices_data() {
        return [
            { tag: "stored device listed", inputs: [{ string: "default" }, { string: "Test capture" }],
              stored: "Test capture", index: 1 },
            { tag: "stored device missing", inputs: [{ string: "default" }], stored: "USB headset", index: -1 },
            { tag: "no devices", inputs: [], stored: "default", index: -1 },
        ]
    }
    function test_devices(data) {
        bridge.inputDevices = data.inputs
        bridge.outputDevices = []
        bridge.inputDeviceName = data.stored
        const page = makePage()
        compare(control(page, "inputDeviceBox").currentIndex, data.index)
        compare(page.modifiedByUser, false)
        compare(page.applyButton.enabled, false)
        typeInto(control(page, "inputQueueField"), "")
        verify(page.modifiedByUser, "empty queue field")
        page.applyChanges()
        compare([bridge.inputDeviceName, bridge.outputDeviceName, bridge.recordQueueSizeMs], [data.stored, "default", 50])
        verify(page.modifiedByUser, "still empty")
        mouseClick(page.resetButton)
        compare(control(page, "inputQueueField").text, "50")
        compare(page.modifiedByUser, false)
    }

    // Cell sizes: only a whole number from 150 to 2000 is written; the label shows the refusal.
    function test_cell_sizes_data() {
        return [
            { tag: "in range", text: "400", stored: 400, invalid: false },
            { tag: "lower bound", text: "150", stored: 150, invalid: false },
            { tag: "empty", text: "", stored: 150, invalid: true },
            { tag: "below", text: "100", stored: 150, invalid: true },
            { tag: "above", text: "2001", stored: 150, invalid: true },
        ]
    }
    function test_cell_sizes(data) {
        const page = makePage()
        const field = control(page, "cellWidthField")
        typeInto(field, data.text)
        compare(page.modifiedByUser, data.text !== "150")
        page.applyChanges()
        compare(appWindow.generalSettings.controlDefaultModeCellWidth, data.stored)
        compare(field.color === Style.redText, data.invalid)
        compare(page.modifiedByUser, data.invalid, "a refused size stays an edit")
    }

    function test_dependent_controls() {
        const page = makePage()
        // Another mode shows its own stored sizes; the typed width goes.
        appWindow.generalSettings.controlSimplifiedModeCellWidth = 220
        typeInto(control(page, "cellWidthField"), "500")
        pick(control(page, "controlModeBox"), "Simplified")
        compare(control(page, "cellWidthField").text, "220")
        compare(control(page, "cellHeightField").text, "150")
        // The toolbar row follows the Connections box; the operator frame the Operator box.
        verify(check(page, "showConnectionsToolbar").visible)
        click(page, "showConnectionsTab")
        compare(check(page, "showConnectionsToolbar").visible, false)
        compare(control(page, "operatorFrame").visible, false)
        click(page, "showOperatorTab")
        verify(control(page, "operatorFrame").visible)
        click(page, "operatorForcedFullScreenMode")
        control(page, "operatorLayoutGroupsTextPixelSizeSpin").value = 30
        click(page, "showOperatorTab")
        compare(check(page, "operatorForcedFullScreenMode").checked, false, "edits dropped with the frame")
        compare(control(page, "operatorLayoutGroupsTextPixelSizeSpin").value, 14)
        // A side keeps at least one tab: its last ticked box cannot be unticked.
        const left = page.leftTabs
        for (const key of ["showAbonentsTab", "showGroupsTab"])
            click(left, key)
        verify(findChild(left, "showPropertiesTabCheck").checked)
        compare(findChild(left, "showPropertiesTabCheck").enabled, false)
        click(left, "showSelectorDevicesTab")
        verify(findChild(left, "showPropertiesTabCheck").enabled)
    }

    function test_restore_defaults() {
        bridge.uiLanguage = 1
        bridge.serverConnectionId = "p2"
        bridge.recordQueueSizeMs = 90
        appWindow.setTheme(2)
        appWindow.generalSettings.appScale = 1.75
        appWindow.generalSettings.confirmConnect = true
        appWindow.connectionsLeftAreaSettings.showAbonentsTab = false
        appWindow.controlMode = 2
        const page = makePage()
        click(page, "confirmDisconnect")
        mouseClick(page.restoreButton)
        verify(page.restoreDialog.visible)
        page.restoreDialog.accept()
        compare(appWindow.generalSettings.currentTheme, 1)
        compare(appWindow.themeCalls[appWindow.themeCalls.length - 1], 1)
        compare([appWindow.generalSettings.appScale, appWindow.generalSettings.confirmConnect,
                 appWindow.generalSettings.confirmDisconnect, appWindow.controlMode], [1, false, false, 0])
        compare([bridge.uiLanguage, bridge.serverConnectionId, bridge.recordQueueSizeMs, bridge.storageResets], [1, "p2", 50, 1])
        compare([appWindow.connectionsLeftAreaSettings.resets, appWindow.connectionsRightAreaSettings.resets], [1, 1])
        verify(findChild(page.leftTabs, "showAbonentsTabCheck").checked)
        compare(page.restartDialog.visible, false)
        compare(page.modifiedByUser, false)
        compare(control(page, "themeBox").currentText, "Light")
    }

    function test_restore_defaults_cancelled() {
        const page = makePage()
        click(page, "confirmDisconnect")
        mouseClick(page.restoreButton)
        page.restoreDialog.reject()
        compare([bridge.storageResets, appWindow.connectionsLeftAreaSettings.resets], [0, 0])
        verify(page.modifiedByUser)
    }

    // Auto-apply runs a turn after the page turns modified; an edit Apply cannot write keeps it
    // modified, so later edits wait.
    function test_auto_apply() {
        appWindow.generalSettings.autoApplyChanges = true
        const page = makePage()
        control(page, "scaleSlider").value = 1.25
        tryCompare(appWindow.generalSettings, "appScale", 1.25)
        tryVerify(() => page.restartDialog.visible)
        page.restartDialog.close()
        typeInto(control(page, "outputQueueField"), "")
        nextTurn()
        verify(page.modifiedByUser)
        click(page, "confirmConnect")
        nextTurn()
        compare(appWindow.generalSettings.confirmConnect, false, "not applied while the empty field stays")
        typeInto(control(page, "outputQueueField"), "50")
        page.resetChanges()
        click(page, "autoApplyChanges")
        tryCompare(appWindow.generalSettings, "autoApplyChanges", false)
    }

    function test_hidden_rows_data() {
        return [
            { tag: "administrator", loaded: true, role: TolCommonUi.Enums.UserRole.Voder, shown: true },
            { tag: "before login", loaded: false, role: TolCommonUi.Enums.UserRole.Operator, shown: false },
            { tag: "operator logged in", loaded: true, role: TolCommonUi.Enums.UserRole.Operator, shown: false },
        ]
    }
    function test_hidden_rows(data) {
        bridge.dataLoaded = data.loaded
        bridge.currentUserRole = data.role
        const page = makePage()
        compare(control(page, "changePasswordButton").visible, data.loaded)
        for (const name of ["logsLink", "dataFolderLink"])
            compare(control(page, name).visible, data.shown, name)
        for (const key of ["showStatisticsTab", "showSettingsUsersTab", "showSettingsMailServersTab"])
            compare(check(page, key).visible, data.shown, key)
        verify(control(page, "licensesLink").visible)
        compare(check(page, "compactMode").visible, false, "developers only")
    }

    function test_links_and_password() {
        const page = makePage()
        mouseClick(control(page, "dataFolderLink"))
        compare(opened, ["file:///tmp/console-data"])
        mouseClick(control(page, "changePasswordButton"))
        compare(appWindow.passwordCalls, [["admin", "Change password"]])
        mouseClick(control(page, "licensesLink"))
        tryVerify(() => page.licensesDialog.opened)
        const toggle = findChild(page.licensesDialog.contentItem, "licenseToggle")
        compare(toggle.text, "License: LGPLv3 <show>")
        const text = findChild(page.licensesDialog.contentItem, "licenseText")
        compare(text.visible, false)
        mouseClick(toggle)
        compare(toggle.text, "License: LGPLv3 <hide>")
        verify(text.visible)
        page.licensesDialog.close()
    }
}
