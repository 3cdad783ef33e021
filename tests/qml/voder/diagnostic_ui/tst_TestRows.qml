import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The test rows over a fake manager and fake test objects: the row kind and height of every test
// type, the list read only when the device or its validity changes, controls enabled only while
// testing is allowed, the verdict colours as drawn, the values' decimals, the abonent chooser
// and the speaker check's play buttons.
TestCase {
    id: testCase
    name: "TestRows"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    FakeDiagnosticManager { id: manager }
    QtObject {
        id: dataManager
        property var objects: ({})
        property var asked: []
        function getObject(id) {
            asked = asked.concat([id])
            return objects[id] !== undefined ? objects[id] : null
        }
    }
    Component { id: deviceComponent; FakeDiagnosticDevice {} }
    Component {
        id: areaComponent
        TestsArea { width: 1200 }
    }
    property var saved: null

    function initTestCase() {
        saved = _icom_data_manager
        _context.set("_device_diagnostic_manager", manager)
        _context.set("_icom_data_manager", dataManager)
    }
    function cleanupTestCase() {
        _context.set("_device_diagnostic_manager", null)
        _context.set("_icom_data_manager", saved)
    }
    function init() {
        manager.clearObjects()
        manager.testTypes = {}
        manager.savedStates = {}
        manager.abonentsAmount = 0
        manager.openedWaveFiles = []
        manager.listRequests = 0
        dataManager.asked = []
    }
    function cleanup() {
        _context.setLocale("")
        _context.setUiLanguage("en_US")
    }

    function makeArea(types, deviceProperties) {
        manager.testTypes = { "kp": types }
        const device = createTemporaryObject(deviceComponent, testCase,
                                             Object.assign({ deviceId: "kp", connectionState: 2, diagnosticState: 1 },
                                                           deviceProperties || {}))
        const area = createTemporaryObject(areaComponent, testCase, { device: device })
        verify(area)
        compare(area.rows.count, types.length)
        return area
    }
    function kindOf(area, index) { return area.rows.itemAt(index).kind }
    function collect(item, name, found) {
        if (!item)
            return found
        if (item.objectName === name && item.visible)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            collect(item.children[i], name, found)
        return found
    }
    function testObject(type) { return manager.getTestObject("kp", type) }

    function test_row_kind_per_type_data() {
        const rows = [
            [0, "speakerCheck", 100, "Speaker check"], [1, "includedMicrophoneCheck", 100, "Included microphone check"],
            [2, "externalGenThdNCheck", 124, "Input microphone check XLR"],
            [3, "externalGenThdNCheck", 124, "Input microphone check Jack"],
            [4, "externalGenThdNCheck", 124, "Input microphone check additional XLR"],
            [5, "externalGenThdNCheck", 124, "Input microphone check additional Jack"],
            [6, "externalGenThdNCheck", 124, "Input headset microphone check"],
            [7, "leftRightCheck", 154, "Output headset headphone check"], [8, "leftRightCheck", 154, "Line output check"],
            [9, "gpioCheck", 124, "GPIO check"], [10, "speakerCheck", 100, "Speaker check"],
            [11, "externalGenThdNCheck", 124, "Input headset microphone check"],
            [12, "leftRightCheck", 154, "Output headset headphone check"], [13, "gpioCheck", 124, "GPIO check"],
            [14, "forAbonentsCheck", 217, "KP-404-line relay check"], [15, "forAbonentsCheck", 217, "THD+n KP-404-line check"],
            [16, "frequencyResponseCheck", 217, "Frequency response KP-404-line check"],
            [17, "forAbonentsCheck", 217, "KP-404-AES relay check"], [18, "forAbonentsCheck", 217, "THD+n KP-404-AES check"],
            [19, "forAbonentsCheck", 217, "THD+n KP-404-Dante check"], [20, "manualSelectionTest", 100, "KP-404-DECT check"],
            [21, "externalGenThdNCheck", 124, "THD+n check"], [22, "gpioCheck", 124, "GPIO check"],
            [23, "", 140, ""], [99, "", 140, ""]
        ]
        const cases = []
        for (const row of rows)
            cases.push({ tag: String(row[0]), type: row[0], kind: row[1], height: row[2], title: row[3] })
        return cases
    }
    function test_row_kind_per_type(data) {
        manager.abonentsAmount = 3
        const area = makeArea([data.type])
        const row = area.rows.itemAt(0)
        compare(row.height, data.height)
        compare(row.width, area.width)
        if (data.kind === "") {
            compare(row.kind, null)
            return
        }
        compare(row.kind.objectName, data.kind)
        compare(row.kind.title, data.title)
        compare(row.kind.testObj, testObject(data.type))
    }

    // A language switch names the rows and the state anew, both ways, without asking for the list again.
    function test_language_switch() {
        const area = makeArea([0])
        const requests = manager.listRequests
        const kind = kindOf(area, 0)
        compare(kind.title, "Speaker check")
        compare(area.stateText, "In process")
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(kind.title, "Проверка динамика")
        compare(area.stateText, "Выполняется")
        _context.setUiLanguage("en_US")
        compare(kind.title, "Speaker check")
        compare(area.stateText, "In process")
        compare(kindOf(area, 0), kind)
        compare(manager.listRequests, requests)
    }

    function test_list_read_on_device_and_validity_only() {
        const area = makeArea([0, 9])
        const requests = manager.listRequests
        manager.testTypes = { "kp": [0, 9, 20] }
        manager.testStateChanged()
        compare(area.rows.count, 2)
        compare(manager.listRequests, requests)
        area.device.valid = false
        compare(area.rows.count, 0)
        area.device.valid = true
        compare(area.rows.count, 3)
        area.device = null
        compare(area.rows.count, 0)
    }

    function test_saved_verdict_colours_the_row_data() {
        return [
            { tag: "passed", state: 4, color: Style.highlightBaseGreen },
            { tag: "error", state: 5, color: Style.highlightBaseRed },
            { tag: "in progress", state: 3, color: "transparent" }
        ]
    }
    function test_saved_verdict_colours_the_row(data) {
        const area = makeArea([20])
        const row = area.rows.itemAt(0)
        compare(row.color, Qt.color("transparent"))
        manager.savedStates = { 20: data.state }
        manager.testStateChanged()
        verify(Qt.colorEqual(row.color, data.color), String(row.color))
    }

    // Every control that acts on the device, in every row kind, follows whether testing is allowed.
    function test_controls_enabled_only_while_testing_is_allowed_data() {
        return [
            { tag: "this console", device: { connectionState: 2, diagnosticState: 1 }, enabled: true },
            { tag: "not in diagnostics", device: { connectionState: 2, diagnosticState: 0 }, enabled: true },
            { tag: "not connected", device: { connectionState: 1, diagnosticState: 1 }, enabled: false },
            { tag: "another administrator", device: { connectionState: 2, diagnosticState: 2 }, enabled: false }
        ]
    }
    function test_controls_enabled_only_while_testing_is_allowed(data) {
        manager.openedWaveFiles = ["one.wav", "two.wav", "three.wav"]
        const types = [0, 1, 2, 7, 9, 14, 16, 20]
        for (const type of types) {
            const object = testObject(type)
            object.outAbonentId = "A1"
            object.leftAbonentId = "L"
            object.rightAbonentId = "R"
            object.visibleStubsRelaySwitch = true
        }
        const area = makeArea(types, data.device)
        const expected = { startButton: 6, stopButton: 6, passedButton: 3, errorButton: 3, playButton: 3,
                           stubsButton: 2, relayButton: 2 }
        for (const name in expected) {
            const found = collect(area, name, [])
            compare(found.length, expected[name], name)
            for (const control of found)
                compare(control.enabled, data.enabled, name)
        }
    }

    function test_start_conditions_data() {
        return [
            { tag: "microphone without abonent", type: 1, set: {}, enabled: false },
            { tag: "microphone with abonent", type: 1, set: { outAbonentId: "A1" }, enabled: true },
            { tag: "microphone running", type: 1, set: { outAbonentId: "A1", state: 3 }, enabled: false },
            { tag: "left and right, left only", type: 7, set: { leftAbonentId: "L" }, enabled: false },
            { tag: "left and right, right only", type: 7, set: { rightAbonentId: "R" }, enabled: false },
            { tag: "left and right, both", type: 7, set: { leftAbonentId: "L", rightAbonentId: "R" }, enabled: true },
            { tag: "external generator needs no abonent", type: 2, set: {}, enabled: true },
            { tag: "external generator running", type: 2, set: { state: 3 }, enabled: false },
            { tag: "gpio", type: 9, set: {}, enabled: true },
            { tag: "gpio running", type: 9, set: { state: 3 }, enabled: false },
            { tag: "frequency response running", type: 16, set: { state: 3 }, enabled: false }
        ]
    }
    function test_start_conditions(data) {
        const object = testObject(data.type)
        for (const name in data.set)
            object[name] = data.set[name]
        const area = makeArea([data.type])
        compare(collect(area, "startButton", [])[0].enabled, data.enabled)
        compare(collect(area, "stopButton", [])[0].enabled, true)
        const fields = collect(area, "abonentIdField", []).concat(collect(area, "leftAbonentField", []))
                                                          .concat(collect(area, "rightAbonentField", []))
        for (const field of fields)
            compare(field.enabled, object.state !== 3)
    }

    function test_clicks_reach_the_test_object() {
        const object = testObject(0)
        object.state = 4
        const area = makeArea([0, 14])
        mouseClick(collect(kindOf(area, 0), "passedButton", [])[0])
        mouseClick(collect(kindOf(area, 0), "errorButton", [])[0])
        compare(object.calls, ["state 4", "state 5"])
        const relay = testObject(14)
        relay.visibleStubsRelaySwitch = true
        const stubs = collect(kindOf(area, 1), "stubsButton", [])[0]
        const relayButton = collect(kindOf(area, 1), "relayButton", [])[0]
        verify(relayButton.checked)
        mouseClick(stubs)
        verify(relay.useStubs)
        verify(stubs.checked)
        verify(!relayButton.checked)
        mouseClick(collect(kindOf(area, 1), "startButton", [])[0])
        mouseClick(collect(kindOf(area, 1), "stopButton", [])[0])
        compare(relay.calls, ["start", "stop"])
    }

    // Sampled from the whole window's picture, where the item is drawn among its neighbours; a
    // step of rounding in the renderer is allowed.
    function drawnAs(item, expected) {
        const point = item.mapToItem(null, 3, Math.floor(item.height / 2))
        const drawn = grabImage(testCase.Window.window.contentItem).pixel(Math.round(point.x), Math.round(point.y))
        const wanted = Qt.color(expected)
        return Math.abs(drawn.r - wanted.r) < 0.01 && Math.abs(drawn.g - wanted.g) < 0.01 && Math.abs(drawn.b - wanted.b) < 0.01
    }
    function test_verdict_colours_data() {
        const base = Style.palette.base
        return [
            { tag: "not started", state: 0, label: base, passed: base, error: base },
            { tag: "preparation", state: 1, label: Style.palette.mid, passed: base, error: base },
            { tag: "preparation error", state: 2, label: "coral", passed: base, error: base },
            { tag: "in progress", state: 3, label: "orange", passed: base, error: base },
            { tag: "passed", state: 4, label: "green", passed: Style.greenText, error: base },
            { tag: "error", state: 5, label: "red", passed: base, error: Style.redText }
        ]
    }
    function test_verdict_colours(data) {
        const object = testObject(20)
        object.state = data.state
        const kind = kindOf(makeArea([20]), 0)
        tryVerify(() => drawnAs(collect(kind, "testStateLabel", [])[0], data.label), 1000, "state label")
        tryVerify(() => drawnAs(collect(kind, "passedButton", [])[0], data.passed), 1000, "passed")
        tryVerify(() => drawnAs(collect(kind, "errorButton", [])[0], data.error), 1000, "error")
    }

    function test_result_box_colours_data() {
        return [
            { tag: "not started", verdict: 0, color: "orange" },
            { tag: "passed", verdict: 4, color: "green" },
            { tag: "error", verdict: 5, color: "red" },
            { tag: "in progress", verdict: 3, color: Style.palette.base }
        ]
    }
    function test_result_box_colours(data) {
        const object = testObject(7)
        const kind = kindOf(makeArea([7]), 0)
        // Measured while shown.
        object.thdnPassedLeft = data.verdict
        object.dbfsPassedRight = data.verdict
        object.networkErrorRight = true
        const left = findChild(kind, "leftResults")
        const right = findChild(kind, "rightResults")
        tryVerify(() => drawnAs(findChild(left, "thdnBox"), data.color), 1000, "left THD+N")
        tryVerify(() => drawnAs(findChild(right, "dbfsBox"), data.color), 1000, "right level")
        // Each side lights its own network-error box.
        tryVerify(() => drawnAs(findChild(right, "netErrorBox"), Style.redText), 1000, "right net error")
        tryVerify(() => drawnAs(findChild(left, "netErrorBox"), Style.palette.base), 1000, "left net error")
    }

    function test_external_generator_net_error_data() {
        return [
            { tag: "error", networkError: true, color: Style.redText },
            { tag: "none", networkError: false, color: Style.palette.base }
        ]
    }
    function test_external_generator_net_error(data) {
        const object = testObject(21)
        const kind = kindOf(makeArea([21]), 0)
        object.networkError = data.networkError
        tryVerify(() => drawnAs(findChild(kind, "netErrorBox"), data.color), 1000)
    }

    function test_values_decimals_data() {
        return [
            { tag: "C locale", locale: "", thdn: "0.0123", dbfs: "-12.3" },
            { tag: "Russian locale", locale: "ru_RU", thdn: "0,0123", dbfs: "-12,3" }
        ]
    }
    function test_values_decimals(data) {
        _context.setLocale(data.locale)
        const object = testObject(2)
        object.thdn = "0.0123456"
        object.dbfs = "-12.345"
        const kind = kindOf(makeArea([2]), 0)
        compare(findChild(kind, "thdnBox").children[0].text, data.thdn)
        compare(findChild(kind, "dbfsBox").children[0].text, data.dbfs)
        object.thdn = ""
        compare(findChild(kind, "thdnBox").children[0].text, "")
    }

    // The chooser's rows: the entry handle is the model's EntryPtr role, never the index's internal id.
    QtObject {
        id: chooserTree
        function data(idx, role) { return role === Enums.Role.EntryPtr ? idx.handle : undefined }
    }
    function test_abonent_chooser_writes_the_chosen_id_data() {
        const row = (valid, handle) => ({ valid: valid, handle: handle, internalId: 900 + handle, model: chooserTree })
        return [
            { tag: "abonent", index: row(true, 11), object: { type: Enums.EntryType.Abonent, abonentId: "A-11" }, written: "A-11" },
            { tag: "device", index: row(true, 12), object: { type: Enums.EntryType.Device, abonentId: "D-12" }, written: "D-12" },
            { tag: "slot", index: row(true, 13), object: { type: Enums.EntryType.Slot, abonentId: "S-13" }, written: "old" },
            { tag: "no object", index: row(true, 14), object: null, written: "old" },
            { tag: "invalid index", index: row(false, 11), object: null, written: "old" }
        ]
    }
    function test_abonent_chooser_writes_the_chosen_id(data) {
        const objects = {}
        if (data.object)
            objects[data.index.handle] = data.object
        dataManager.objects = objects
        const object = testObject(1)
        object.outAbonentId = "old"
        const area = makeArea([1])
        const field = collect(area, "abonentIdField", [])[0]
        mouseDoubleClickSequence(field)
        const chooser = area.abonentChooser
        tryCompare(chooser, "opened", true)
        compare(chooser.attachedField, field)
        chooser.sourceModelIdxSelected(data.index)
        compare(object.outAbonentId, data.written)
        compare(field.text, data.written)
        compare(dataManager.asked, data.index.valid ? [data.index.handle] : [])
        chooser.close()
        tryCompare(chooser, "attachedField", null)
    }

    function test_speaker_play_buttons() {
        manager.openedWaveFiles = ["one.wav", "two.wav"]
        const object = testObject(0)
        const kind = kindOf(makeArea([0]), 0)
        const buttons = collect(kind, "playButton", [])
        compare(buttons.map(button => button.text), ["one.wav", "two.wav"])
        mouseClick(buttons[0])
        mouseClick(buttons[1])
        verify(!buttons[0].checked)
        verify(buttons[1].checked)
        mouseClick(buttons[1])
        verify(!buttons[1].checked)
        mouseClick(buttons[0])
        object.fileCleared()
        verify(!buttons[0].checked && !buttons[1].checked)
        compare(object.calls, ["play one.wav", "play two.wav", "play two.wav", "play one.wav"])
    }

    function test_per_abonent_rows_and_switch_data() {
        return [
            { tag: "with switch", type: 14, visibleSwitch: true, switchShown: true },
            { tag: "without switch", type: 15, visibleSwitch: false, switchShown: false },
            { tag: "frequency response always", type: 16, visibleSwitch: false, switchShown: true }
        ]
    }
    function test_per_abonent_rows_and_switch(data) {
        manager.abonentsAmount = 3
        const object = testObject(data.type)
        object.visibleStubsRelaySwitch = data.visibleSwitch
        const entries = ["a1", "a2", "a3"].map((id, i) => ({ abonentId: id, thdn: "0.01", dBFS: String(-10 - i),
                                                             thdnPassed: 4, dBFSPassed: 4, networkError: i === 1,
                                                             startCount: i }))
        object.abonentsCheck = entries
        object.abonentsCheck1 = entries.map(entry => ({ abonentId: entry.abonentId, dBFS: "-1", dBFSPassed: 4 }))
        object.abonentsCheck2 = entries.map(entry => ({ abonentId: entry.abonentId, dBFS: "-2", dBFSPassed: 4 }))
        object.abonentsCheck3 = entries.map(entry => ({ abonentId: entry.abonentId, dBFS: "-3", dBFSPassed: 5 }))
        const area = makeArea([data.type])
        const kind = kindOf(area, 0)
        compare(area.rows.itemAt(0).height, 217)
        compare(collect(kind, "stubsButton", []).length, data.switchShown ? 1 : 0)
        if (data.type !== 16) {
            const rows = collect(kind, "abonentEntryRow", [])
            compare(rows.length, 3)
            compare(collect(rows[1], "startCountLabel", [])[0].text, "1")
            return
        }
        compare(findChild(kind, "frequencyResults").height, 63)
        for (const [name, text] of [["lowColumn", "-2.0"], ["refColumn", "-1.0"], ["highColumn", "-3.0"]]) {
            const boxes = collect(findChild(kind, name), "resultBox", [])
            compare(boxes.length, 3, name)
            compare(boxes[0].children[0].text, text, name)
        }
    }

    function test_tolerances_read_only_outside_edit_mode() {
        const area = makeArea([7, 16])
        const fields = collect(area, "thdNToleranceField", []).concat(collect(area, "freqLowerField", []))
                                                              .concat(collect(area, "descriptionField", []))
        compare(fields.length, 4)
        for (const field of fields)
            verify(field.readOnly)
        area.editMode = true
        for (const field of fields)
            verify(!field.readOnly)
        verify(!findChild(kindOf(area, 1), "refFreqField").enabled)
    }
}
