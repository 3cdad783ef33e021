import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The sine-detector page over the model's stand-in: Add and the chooser, Delete and the current
// row, the shared settings' edit mode and clamping, the cells' colours and buttons with the
// calls they make, the one-second refresh, sorting, and the widths kept between runs.
TestCase {
    id: testCase
    name: "SinusDetectorPage"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    Component {
        id: page_component
        SinusDetectorTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }
    // The data manager as the Listen buttons read it, for the test that changes its PFL selection.
    QtObject {
        id: pfl_manager
        property var pflParams: ({ abonentId: "", pflType: 0 })
    }
    property var savedManager: null

    readonly property var rows: [
        { abonentId: "KP404-2.01", time: "00.00:01:05", state: 4, enabled: true, boardType: "KP404", errors: 0,
          textLog: false, testMode: 0 },
        { abonentId: "SIP-1.02", time: "00.00:00:00", state: 3, enabled: false, boardType: "", errors: 7,
          textLog: true, testMode: 2 },
        { abonentId: "DECT-1.01", time: "01.02:03:04", state: 2, enabled: true, boardType: "", errors: 3,
          textLog: false, testMode: 3 }
    ]

    function init() {
        _context.clearSettings()
        _sinus_detector_model.setRows(rows)
        _sinus_detector_model.setCommonConfig(1000, 0.5, -6.0)
        _sinus_detector_model.clearCalls()
    }
    function cleanup() {
        if (savedManager) {
            _context.set("_icom_data_manager", savedManager)
            savedManager = null
        }
    }
    function makePage(properties) {
        const page = createTemporaryObject(page_component, testCase, properties || {})
        verify(page)
        tryVerify(() => page.table.table.tableView.rows === 3 && page.table.height > 0)
        return page
    }
    function cell(page, column, row) {
        const view = page.table.table.tableView
        let item = null
        tryVerify(() => (item = view.itemAtCell(Qt.point(column, row))) !== null, 3000, "cell " + column + "," + row)
        return item
    }
    function calls() { return Array.from(_sinus_detector_model.calls()) }

    function test_add_needs_a_valid_device_data() {
        return [
            { tag: "none", device: null, enabled: false },
            { tag: "gone", device: { valid: false }, enabled: false },
            { tag: "valid", device: { valid: true }, enabled: true }
        ]
    }
    function test_add_needs_a_valid_device(data) {
        const page = makePage({ selectedDevice: data.device })
        compare(page.header.addButton.enabled, data.enabled)
        if (!data.enabled)
            return
        mouseClick(page.header.addButton)
        tryVerify(() => page.chooser.opened)
    }

    function test_the_chooser_creates_the_chosen_abonents_detector_data() {
        return [
            { tag: "abonent of another device", index: () => _operator.abonentIndex("KP404-2.02"), calls: ["create(KP404-2.02)"] },
            { tag: "device with one abonent", index: () => _operator.deviceIndex("KP401-1"), calls: ["create(KP401-1.01)"] },
            { tag: "device with several", index: () => _operator.deviceIndex("SIP-1"), calls: ["create()"] },
            { tag: "no row", index: () => _operator.abonentIndex("NO-SUCH"), calls: [] }
        ]
    }
    function test_the_chooser_creates_the_chosen_abonents_detector(data) {
        const page = makePage({ selectedDevice: { valid: true } })
        page.chooser.sourceModelIdxSelected(data.index())
        compare(calls(), data.calls)
    }

    function test_delete_follows_the_current_row() {
        const page = makePage()
        verify(!page.header.deleteButton.enabled)
        mouseClick(cell(page, 3, 1))
        tryVerify(() => page.header.deleteButton.enabled)
        mouseClick(page.header.deleteButton)
        compare(calls(), ["delete(SIP-1.02)"])
        const view = page.table.table.tableView
        mouseClick(view, 40, view.height - 10)
        tryVerify(() => !page.header.deleteButton.enabled)
        compare(page.table.currentSinusDetectorIndex, null)
    }

    function test_clicks_on_buttons_leave_the_current_row() {
        const page = makePage()
        mouseClick(cell(page, 2, 1))
        mouseClick(cell(page, 1, 0))
        compare(page.table.currentSinusDetectorIndex, null)
    }

    function test_edit_then_cancel_or_apply_data() {
        return [
            { tag: "cancel", button: "editButton", call: "reset()" },
            { tag: "apply", button: "applyButton", call: "apply(1000,0.5,-6)" }
        ]
    }
    function test_edit_then_cancel_or_apply(data) {
        const page = makePage()
        verify(!page.header.applyButton.enabled)
        verify(page.header.freqField.readOnly)
        mouseClick(page.header.editButton)
        verify(page.editMode)
        compare(page.header.editButton.text, "Cancel")
        verify(!page.header.freqField.readOnly && page.header.applyButton.enabled)
        mouseClick(page.header[data.button === "editButton" ? "editButton" : "applyButton"])
        verify(!page.editMode)
        compare(calls(), [data.call])
    }

    function test_cancel_brings_back_the_received_values() {
        const page = makePage()
        mouseClick(page.header.editButton)
        const field = page.header.freqField
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_Return)
        compare(_sinus_detector_model.sinusDetectorGenFreq, 2)
        mouseClick(page.header.editButton)
        compare(_sinus_detector_model.sinusDetectorGenFreq, 1000)
        compare(field.text, "1000")
    }

    function test_the_fields_clamp_when_editing_ends_data() {
        return [
            { tag: "level below its range", field: "gendBFSField", typed: "-150", property: "sinusGendBFS", value: -100 },
            { tag: "empty frequency", field: "freqField", typed: "", property: "sinusDetectorGenFreq", value: 0 },
            { tag: "seven digits", field: "freqField", typed: "1234567", property: "sinusDetectorGenFreq", value: 123456 },
            { tag: "threshold decimals", field: "thresholdField", typed: "0.1255", property: "sinusDetectorThreshold", value: 0.125 }
        ]
    }
    function test_the_fields_clamp_when_editing_ends(data) {
        const page = makePage()
        mouseClick(page.header.editButton)
        const field = page.header[data.field]
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const character of data.typed)
            keyClick(character)
        keyClick(Qt.Key_Return)
        fuzzyCompare(Number(_sinus_detector_model[data.property]), data.value, 1e-6)
    }

    function test_the_level_shows_two_decimals_in_the_locale() {
        _context.setLocale("ru_RU")
        const page = makePage()
        const field = page.header.gendBFSField
        compare(field.text, "-6,00")
        mouseClick(page.header.editButton)
        field.forceActiveFocus()
        page.header.freqField.forceActiveFocus()
        compare(field.text, "-6,00")
        fuzzyCompare(_sinus_detector_model.sinusGendBFS, -6, 1e-6)
        _context.setLocale("")
    }

    function test_state_cells_show_their_colour_data() {
        return [
            { tag: "inactive", state: 0, colour: "black" },
            { tag: "starting", state: 1, colour: "gray" },
            { tag: "terminating", state: 2, colour: "black" },
            { tag: "dirty", state: 3, colour: "red" },
            { tag: "pure", state: 4, colour: "green" },
            { tag: "not connected", state: 5, colour: "orange" }
        ]
    }
    function test_state_cells_show_their_colour(data) {
        const page = makePage()
        _sinus_detector_model.setValue("KP404-2.01", "state", data.state)
        tryVerify(() => Qt.colorEqual(cell(page, 1, 0).color, data.colour))
    }

    function test_on_and_log_call_the_model_and_show_its_state_data() {
        return [
            { tag: "detector off", column: 2, row: 0, role: "enabled", checked: true, call: "activate(KP404-2.01,2,false)" },
            { tag: "detector on", column: 2, row: 1, role: "enabled", checked: false, call: "activate(SIP-1.02,2,true)" },
            { tag: "log off", column: 6, row: 1, role: "textLog", checked: true, call: "activate(SIP-1.02,6,false)" }
        ]
    }
    function test_on_and_log_call_the_model_and_show_its_state(data) {
        const page = makePage()
        const button = cell(page, data.column, data.row)
        compare(button.checked, data.checked)
        mouseClick(button)
        compare(calls(), [data.call])
        compare(button.checked, data.checked, "unchanged until the model says so")
        _sinus_detector_model.setValue(rows[data.row].abonentId, data.role, !data.checked)
        tryCompare(cell(page, data.column, data.row), "checked", !data.checked)
    }

    function test_tone_and_loop_call_the_model_and_show_the_test_mode() {
        const page = makePage()
        const generators = cell(page, 7, 1)
        const tone = findChild(generators, "toneButton")
        const loop = findChild(generators, "loopButton")
        verify(!tone.checked && loop.checked)
        mouseClick(tone)
        mouseClick(loop)
        compare(calls(), ["generator(SIP-1.02,1)", "generator(SIP-1.02,2)"])
        verify(!tone.checked && loop.checked)
        _sinus_detector_model.setValue("SIP-1.02", "testMode", 3)
        tryVerify(() => findChild(cell(page, 7, 1), "toneButton").checked)
        verify(findChild(cell(page, 7, 1), "loopButton").checked)
    }

    function test_listen_is_checked_on_the_listened_abonent_only() {
        savedManager = _icom_data_manager
        _context.set("_icom_data_manager", pfl_manager)
        pfl_manager.pflParams = { abonentId: "DECT-1.01", pflType: 1 }
        const page = makePage()
        const checks = () => [0, 1, 2].map(row => findChild(cell(page, 7, row), "listenButton").checked)
        tryVerify(() => JSON.stringify(checks()) === "[false,false,true]")
        pfl_manager.pflParams = { abonentId: "DECT-1.01", pflType: 2 }
        compare(checks(), [false, false, false], "not for a dialog")
        mouseClick(findChild(cell(page, 7, 0), "listenButton"))
        compare(calls(), ["listen(KP404-2.01)"])
    }

    function test_the_time_refresh_runs_while_the_page_is_current() {
        const page = makePage()
        const timer = page.table.refreshTimer
        verify(timer.running && timer.repeat)
        compare(timer.interval, 1000)
        timer.triggered()
        compare(calls(), ["updateInWorkTime()"])
        page.isCurrent = false
        verify(!timer.running)
        page.isCurrent = true
        verify(timer.running)
    }

    function test_only_id_board_type_and_errors_sort() {
        const page = makePage()
        const proxy = page.table.model
        const header = page.table.table.tableHeader
        const before = proxy.roleForSortColumn
        mouseClick(header.itemAtCell(Qt.point(0, 0)), 20, 5)
        compare(proxy.roleForSortColumn, before, "Time does not sort")
        const errors = header.itemAtCell(Qt.point(5, 0))
        mouseClick(errors, 20, 5)
        compare(proxy.roleForSortColumn, 262)
        compare([0, 1, 2].map(row => page.table.abonentIdOfRow(row)), ["KP404-2.01", "DECT-1.01", "SIP-1.02"])
        mouseClick(errors, 20, 5)
        compare([0, 1, 2].map(row => page.table.abonentIdOfRow(row)), ["SIP-1.02", "DECT-1.01", "KP404-2.01"])
    }

    function test_a_board_type_width_is_kept_between_runs() {
        let page = makePage()
        tryVerify(() => page.table.table.widthOfColumn(0) === 80)
        compare(page.table.table.widthOfColumn(7), 74)
        const header = page.table.table.tableHeader
        header.manualColumnWidths[261] = 150
        header.manualColumnWidthsChanged()
        tryVerify(() => page.table.table.widthOfColumn(4) === 150)
        page.destroy()
        tryVerify(() => _context.storedValue("SinusDetectorTableView", "manualColumnWidths") !== undefined)
        page = makePage()
        tryVerify(() => page.table.table.widthOfColumn(4) === 150)
        compare(page.table.table.widthOfColumn(3), 100)
    }

    // The application's palette, which the window of the program carries, for the shot.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }

    // The devices tab's frame, for the shot.
    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }

    function test_shot() {
        const page = makePage({ selectedDevice: { valid: true } })
        mouseClick(cell(page, 3, 0))
        tryVerify(() => cell(page, 0, 0).width === 80 && cell(page, 7, 0).width === 74)
        waitForRendering(page)
        compare(_screenshots.take(testCase.Window.window, "sinus-detector"), "")
    }
}
