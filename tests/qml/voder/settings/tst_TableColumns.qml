import QtQuick
import QtTest
import voder.gui

// The table columns page over a small column catalogue and a recording data manager: what the
// check rows and the two buttons do to each list, when a list counts as changed, which lists
// Apply writes, Reset, and a list changed elsewhere replacing the page's edits.
TestCase {
    id: testCase
    name: "TableColumns"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    readonly property int title: Enums.Role.TreeTitleOrId
    readonly property int type: Enums.Role.TreeType
    readonly property int level: Enums.Role.VuIndicator
    readonly property int status: Enums.Role.Status
    readonly property int deviceId: Enums.Role.DeviceId
    readonly property int selfRole: Enums.Role.IcomSelfRole

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    SettingsDataManager { id: manager }
    // The device tree's catalogue: title, type and level in both tables, status only in the
    // abonent tree, the device id only in the device table.
    QtObject {
        id: tree_columns
        readonly property var allColumns: [
            { name: "Title", role: testCase.title, usedInDevAboSlotTree: true, usedInDevicesTable: true },
            { name: "Type", role: testCase.type, usedInDevAboSlotTree: true, usedInDevicesTable: true },
            { name: "Level", role: testCase.level, usedInDevAboSlotTree: true, usedInDevicesTable: true },
            { name: "Status", role: testCase.status, usedInDevAboSlotTree: true, usedInDevicesTable: false },
            { name: "Device ID", role: testCase.deviceId, usedInDevAboSlotTree: false, usedInDevicesTable: true }
        ]
    }
    QtObject {
        id: connection_columns
        readonly property var allColumns: [
            { name: "Title", role: testCase.title, usedInIcomAbonentsSelectorTable: true },
            { name: "Role", role: testCase.selfRole, usedInIcomAbonentsSelectorTable: true },
            { name: "Level", role: testCase.level, usedInIcomAbonentsSelectorTable: false },
            { name: "Status", role: testCase.status, usedInIcomAbonentsSelectorTable: true }
        ]
    }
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

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", manager)
        _context.set("_dev_abo_slot_tree_model", tree_columns)
        _context.set("_icom_conns_tree_model", connection_columns)
    }
    function init() {
        bridge.reset()
        _context.clearSettings()
        appWindow.generalSettings.autoApplyChanges = false
        // The profiles page reads the real device tree, which this test replaces.
        appWindow.generalSettings.showSettingsServersTab = false
        manager.abonentsAvailableColumns = [title, type]
        manager.devicesAvailableColumns = [title, deviceId]
        manager.selectorAvailableColumns = [title, selfRole]
        manager.calls = []
    }
    function makePage() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 5)
        frame = createTemporaryObject(frame_component, testCase)
        verify(frame)
        const page = frame.pageAt(5)
        verify(page)
        return page
    }
    function frameOf(page, name) { return page[name + "Frame"] }
    function row(list_frame, role) {
        tryVerify(() => list_frame.rowOf(role) !== null, 5000, "row of " + role)
        return list_frame.rowOf(role)
    }
    function button(list_frame, name) { return findChild(list_frame, name) }
    // An action: ["check"|"uncheck", role] clicks the row, ["all"] and ["clear"] press the buttons.
    function act(list_frame, action) {
        if (action[0] === "all" || action[0] === "clear") {
            mousePress(button(list_frame, action[0] === "all" ? "selectAllButton" : "clearAllButton"))
            mouseRelease(button(list_frame, action[0] === "all" ? "selectAllButton" : "clearAllButton"))
            return
        }
        const r = row(list_frame, action[1])
        compare(r.checked, action[0] === "uncheck", "row " + action[1] + " before the click")
        mouseClick(r)
    }
    function sorted(values) { return Array.from(values).slice().sort((a, b) => a - b) }

    function test_opening() {
        const page = makePage()
        compare(page.abonentsFrame.caption, "Abonents")
        compare(page.devicesFrame.caption, "Devices")
        compare(page.selectorFrame.caption, "Selector")
        compare(page.devicesFrame.entries.map(e => e.name), ["Title", "Type", "Level", "Device ID"])
        compare(page.selectorFrame.entries.map(e => e.name), ["Title", "Role", "Status"])
        compare(page.abonentsFrame.selectedValues, [title, type])
        compare(row(page.abonentsFrame, title).enabled, false)
        compare(row(page.abonentsFrame, type).enabled, true)
        compare(page.modifiedByUser, false)
        compare(page.applyButton.enabled, false)
        compare(page.resetButton.enabled, false)
    }

    // What the rows and buttons make of the abonent list, and whether that counts as a change.
    function test_editing_data() {
        return [
            { tag: "check a row", actions: [["check", level]], selected: [title, type, level], modified: true },
            { tag: "check and uncheck the same row", actions: [["check", level], ["uncheck", level]],
              selected: [title, type], modified: false },
            { tag: "the same set in another order", actions: [["uncheck", type], ["check", level], ["check", type],
                                                              ["uncheck", level]],
              selected: [title, type], modified: false },
            { tag: "the title row stays checked", actions: [["uncheck", title]], selected: [title, type], modified: false },
            { tag: "select all, catalogue order", actions: [["clear"], ["check", status], ["all"]],
              selected: [title, type, level, status], modified: true },
            { tag: "clear all keeps the title", actions: [["clear"]], selected: [title], modified: true },
        ]
    }
    function test_editing(data) {
        const page = makePage()
        const list = page.abonentsFrame
        for (const action of data.actions)
            act(list, action)
        compare(list.selectedValues, data.selected)
        compare(list.modified, data.modified)
        compare(page.modifiedByUser, data.modified)
        compare(page.applyButton.enabled, data.modified)
        compare(row(list, title).checked, true)
    }

    // Apply writes the changed lists only; the others keep their value and get no write.
    function test_apply_data() {
        return [
            { tag: "clear all abonents", edits: { abonents: [["clear"]] },
              writes: [["abonentsAvailableColumns", [title]]] },
            { tag: "devices alone", edits: { devices: [["check", level]] },
              writes: [["devicesAvailableColumns", [title, deviceId, level]]] },
            { tag: "selector and abonents", edits: { selector: [["all"]], abonents: [["uncheck", type]] },
              writes: [["abonentsAvailableColumns", [title]], ["selectorAvailableColumns", [title, selfRole, status]]] },
            { tag: "an edit undone writes nothing", edits: { devices: [["uncheck", deviceId], ["check", deviceId]] },
              writes: [] },
        ]
    }
    function test_apply(data) {
        const page = makePage()
        for (const name in data.edits)
            for (const action of data.edits[name])
                act(frameOf(page, name), action)
        mouseClick(page.applyButton)
        compare(manager.calls, data.writes)
        compare(page.modifiedByUser, false)
        compare(manager.abonentsAvailableColumns, data.writes.find(w => w[0] === "abonentsAvailableColumns")
                                                  ? data.writes.find(w => w[0] === "abonentsAvailableColumns")[1] : [title, type])
    }

    function test_reset() {
        const page = makePage()
        act(page.abonentsFrame, ["clear"])
        act(page.selectorFrame, ["check", status])
        verify(page.resetButton.enabled)
        mouseClick(page.resetButton)
        compare(page.abonentsFrame.selectedValues, [title, type])
        compare(page.selectorFrame.selectedValues, [title, selfRole])
        compare(page.modifiedByUser, false)
        compare(manager.calls, [])
    }

    // A list changed elsewhere (the general page's defaults) replaces that list's edits only.
    function test_changed_elsewhere() {
        const page = makePage()
        act(page.abonentsFrame, ["check", status])
        act(page.devicesFrame, ["check", level])
        manager.abonentsAvailableColumns = [title, level]
        compare(page.abonentsFrame.selectedValues, [title, level])
        compare(page.abonentsFrame.modified, false)
        compare(page.devicesFrame.selectedValues, [title, deviceId, level])
        verify(page.modifiedByUser)
    }

    // Leaving the page with edits asks; OK writes them, Cancel drops them.
    function test_leave_with_edits_data() {
        return [{ tag: "OK applies", ok: true, stored: [title] }, { tag: "Cancel drops", ok: false, stored: [title, type] }]
    }
    function test_leave_with_edits(data) {
        const page = makePage()
        act(page.abonentsFrame, ["clear"])
        frame.resolveUnsavedChangesAndThen(() => {})
        const dialog = frame.applyUnsavedDialog
        tryCompare(dialog, "opened", true)
        if (data.ok)
            dialog.accept()
        else
            dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(manager.abonentsAvailableColumns, data.stored)
        compare(page.modifiedByUser, false)
    }

    // The shot shows the console's own column names and the default lists.
    QtObject {
        id: shot_tree_columns
        readonly property var allColumns: testCase.shotColumns([
            ["Name", Enums.Role.TreeTitleOrId, 3], ["Device ID", Enums.Role.DeviceId, 2], ["Type", Enums.Role.TreeType, 3],
            ["Audio level", Enums.Role.VuIndicator, 3], ["Status", Enums.Role.Status, 3],
            ["Operation mode", Enums.Role.IcomSelfOperationMode, 1], ["Connection state", Enums.Role.IcomSelfConnectState, 1],
            ["Role", Enums.Role.IcomSelfRole, 1], ["Link A1", Enums.Role.DeviceConnectionStateA1, 2],
            ["Link A2", Enums.Role.DeviceConnectionStateA2, 2], ["Link B1", Enums.Role.DeviceConnectionStateB1, 2],
            ["Link B2", Enums.Role.DeviceConnectionStateB2, 2]],
            ["usedInDevAboSlotTree", "usedInDevicesTable"])
    }
    QtObject {
        id: shot_connection_columns
        readonly property var allColumns: testCase.shotColumns([
            ["Name", Enums.Role.TreeTitleOrId, 1], ["Role", Enums.Role.IcomSelfRole, 1],
            ["Operation mode", Enums.Role.IcomSelfOperationMode, 1], ["Connection state", Enums.Role.IcomSelfConnectState, 1],
            ["Status", Enums.Role.Status, 1], ["Input level", Enums.Role.AbonentInLevel, 1],
            ["Input gain", Enums.Role.AbonentInGain, 1], ["Type", Enums.Role.TreeType, 1]],
            ["usedInIcomAbonentsSelectorTable"])
    }
    // [name, role, bit mask over the flags] rows as catalogue entries.
    function shotColumns(rows, flags) {
        return rows.map(([name, role, mask]) => {
            const entry = { name: name, role: role }
            flags.forEach((flag, bit) => entry[flag] = (mask & (1 << bit)) !== 0)
            return entry
        })
    }
    function test_screenshot() {
        _context.set("_dev_abo_slot_tree_model", shot_tree_columns)
        _context.set("_icom_conns_tree_model", shot_connection_columns)
        const R = Enums.Role
        manager.abonentsAvailableColumns = [R.TreeTitleOrId, R.TreeType, R.VuIndicator, R.Status, R.IcomSelfOperationMode,
                                            R.IcomSelfConnectState]
        manager.devicesAvailableColumns = [R.TreeTitleOrId, R.DeviceId, R.TreeType, R.VuIndicator, R.DeviceConnectionStateA1,
                                           R.DeviceConnectionStateA2, R.DeviceConnectionStateB1, R.DeviceConnectionStateB2]
        manager.selectorAvailableColumns = [R.TreeTitleOrId, R.IcomSelfRole, R.IcomSelfOperationMode, R.IcomSelfConnectState,
                                            R.Status, R.AbonentInLevel, R.AbonentInGain]
        const page = makePage()
        act(page.abonentsFrame, ["check", R.IcomSelfRole])
        waitForRendering(frame)
        compare(_screenshots.take(testCase.Window.window, "settings-table-columns"), "")
        _context.set("_dev_abo_slot_tree_model", tree_columns)
        _context.set("_icom_conns_tree_model", connection_columns)
    }
}
