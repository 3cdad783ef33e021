import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui
import "../../fakes"
import "../properties"

// The diagnostics page over a fake manager: the device's property editor beside the tests, the
// device's test-state header with the forced stop of another administrator's test, and the
// shared configuration's edit, apply and cancel with its field ranges.
TestCase {
    id: testCase
    name: "DiagnosticTab"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    FakeDiagnosticManager { id: manager }
    FakePropertiesContext { id: propertiesContext }
    Component { id: deviceComponent; FakeDiagnosticDevice {} }
    Component {
        id: pageComponent
        DiagnosticTabArea {
            width: testCase.width
            height: testCase.height
        }
    }

    function initTestCase() {
        _context.set("_device_diagnostic_manager", manager)
        propertiesContext.publish(_context)
    }
    function cleanupTestCase() { _context.set("_device_diagnostic_manager", null) }
    function init() {
        manager.testTypes = {}
        manager.applied = 0
        manager.resets = 0
        manager.forceStops = []
        manager.checkNetErrorsAmount = 5
        manager.parallelQualityMetersAmount = 2
        manager.qualityMeterConfig.steps = 4
        manager.qualityMeterConfig.windowType = 1
    }
    function makePage(device) {
        const page = createTemporaryObject(pageComponent, testCase, { device: device })
        verify(page)
        return page
    }
    function makeDevice(properties) {
        return createTemporaryObject(deviceComponent, testCase, properties)
    }

    function test_header_data() {
        const shadow = Style.palette.shadow
        return [
            { tag: "no device", device: null, text: "Not started", color: shadow, stop: false, testing: false },
            { tag: "disconnected", device: { connectionState: 1, diagnosticState: 0 }, text: "Device not connected",
              color: "red", stop: false, testing: false },
            { tag: "disconnected, another administrator", device: { connectionState: 1, diagnosticState: 2 },
              text: "Device not connected", color: "red", stop: true, testing: false },
            { tag: "not started", device: { connectionState: 2, diagnosticState: 0 }, text: "Not started", color: shadow,
              stop: false, testing: true },
            { tag: "this console", device: { connectionState: 2, diagnosticState: 1 }, text: "In process", color: "orange",
              stop: false, testing: true },
            { tag: "another administrator", device: { connectionState: 2, diagnosticState: 2 },
              text: "In process from another administrator", color: "red", stop: true, testing: false },
            { tag: "invalid device keeps its states", device: { valid: false, connectionState: 2, diagnosticState: 1 },
              text: "In process", color: "orange", stop: false, testing: true }
        ]
    }
    function test_header(data) {
        const page = makePage(data.device ? makeDevice(data.device) : null)
        const area = page.testsArea
        compare(area.stateText, data.text)
        verify(Qt.colorEqual(area.stateColor, data.color), String(area.stateColor))
        compare(area.forceStopButton.visible, data.stop)
        compare(area.enableTesting, data.testing)
    }

    function test_header_follows_the_device() {
        const device = makeDevice({ connectionState: 2, diagnosticState: 0 })
        const area = makePage(device).testsArea
        device.diagnosticState = 2
        compare(area.stateText, "In process from another administrator")
        verify(area.forceStopButton.visible)
        device.connectionState = 1
        compare(area.stateText, "Device not connected")
        device.diagnosticState = 0
        device.connectionState = 2
        compare(area.stateText, "Not started")
        verify(!area.forceStopButton.visible)
    }

    // The left side is the device's own property editor, following the page's device.
    function test_properties_follow_the_device() {
        const device = makeDevice({ connectionState: 2, diagnosticState: 0 })
        const page = makePage(device)
        const properties = page.propertiesArea
        compare(properties.device, device)
        compare(properties.settingsCategory, "DevicePropertiesArea")
        verify(properties.deviceBox.visible)
        verify(properties.height > 0)
        page.device = null
        compare(properties.device, null)
        verify(!properties.deviceBox.visible)
    }

    function test_force_stop_data() {
        return [
            { tag: "confirmed", accept: true, clearFirst: false, calls: ["7"] },
            { tag: "cancelled", accept: false, clearFirst: false, calls: [] },
            { tag: "device cleared meanwhile", accept: true, clearFirst: true, calls: [] }
        ]
    }
    function test_force_stop(data) {
        const page = makePage(makeDevice({ deviceId: "7", connectionState: 2, diagnosticState: 2 }))
        const area = page.testsArea
        mouseClick(area.forceStopButton)
        const dialog = area.forceStopDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Force stop test on another admin")
        compare(dialog.message, "Please confirm stopping test on another admin")
        compare(manager.forceStops, [])
        if (data.clearFirst)
            page.device = null
        if (data.accept)
            dialog.accept()
        else
            dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(manager.forceStops, data.calls)
    }

    function test_edit_apply_cancel_data() {
        return [
            { tag: "edit, cancel", second: "cancel", applied: 0, resets: 1 },
            { tag: "edit, apply", second: "apply", applied: 1, resets: 0 }
        ]
    }
    function test_edit_apply_cancel(data) {
        const area = makePage(null).testsArea
        verify(!area.applyButton.enabled)
        compare(area.editButton.text, "Edit")
        mouseClick(area.editButton)
        verify(area.editMode)
        verify(area.applyButton.enabled)
        compare(area.editButton.text, "Cancel")
        compare(manager.resets, 0)
        mouseClick(data.second === "apply" ? area.applyButton : area.editButton)
        verify(!area.editMode)
        compare(manager.applied, data.applied)
        compare(manager.resets, data.resets)
        compare(area.editButton.text, "Edit")
    }

    // Typed in edit mode and finished with Return: clamped to the field's range, empty is its
    // lower bound; a seventh digit is refused as it is typed.
    function test_config_field_ranges_data() {
        return [
            { tag: "net errors empty", field: "checkNetErrorsAmountField", typed: "", object: "manager",
              property: "checkNetErrorsAmount", value: 0 },
            { tag: "parallel meters empty", field: "parallelQualityMetersAmountField", typed: "", object: "manager",
              property: "parallelQualityMetersAmount", value: 1 },
            { tag: "parallel meters below range", field: "parallelQualityMetersAmountField", typed: "0", object: "manager",
              property: "parallelQualityMetersAmount", value: 1 },
            { tag: "net errors at the top", field: "checkNetErrorsAmountField", typed: "9999999", object: "manager",
              property: "checkNetErrorsAmount", value: 999999 },
            { tag: "restart amount", field: "testRestartAmountField", typed: "7", object: "manager",
              property: "testRestartAmount", value: 7 },
            { tag: "steps empty", field: "stepsField", typed: "", object: "meter", property: "steps", value: 1 },
            { tag: "sample frequency in Hz", field: "sampleFreqField", typed: "44100", object: "meter",
              property: "sampleFreqHz", value: 44100 }
        ]
    }
    function test_config_field_ranges(data) {
        const area = makePage(null).testsArea
        const field = findChild(area, data.field)
        verify(field)
        verify(field.readOnly)
        area.editMode = true
        verify(!field.readOnly)
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of data.typed)
            keyClick(ch)
        keyClick(Qt.Key_Return)
        const target = data.object === "manager" ? manager : manager.qualityMeterConfig
        compare(target[data.property], data.value)
        compare(field.text, String(data.value))
    }

    function test_window_type_outside_edit_mode() {
        const area = makePage(null).testsArea
        const box = findChild(area, "windowTypeBox")
        const check = findChild(area, "asyncModeBox")
        verify(!area.editMode)
        verify(box.enabled)
        verify(!check.enabled)
        const entries = box.model
        verify(entries.length > 2)
        box.currentIndex = 2
        box.activated(2)
        compare(manager.qualityMeterConfig.windowType, entries[2].number)
        compare(manager.applied, 0)
        area.editMode = true
        verify(check.enabled)
    }

    function test_meter_fields_need_a_valid_config() {
        const config = manager.qualityMeterConfig
        manager.qualityMeterConfig = null
        const area = makePage(null).testsArea
        for (const name of ["stepsField", "windowSizeField", "sampleFreqField", "windowTypeBox", "asyncModeBox"])
            verify(!findChild(area, name).enabled, name)
        verify(findChild(area, "checkNetErrorsAmountField").enabled)
        manager.qualityMeterConfig = config
        verify(findChild(area, "stepsField").enabled)
    }

    // A page narrower than the tests scrolls them sideways: the controls at the right end are
    // reached with the scroll bar and still take clicks; a wide page fits them without one.
    function test_narrow_page_scrolls_sideways_and_clicks_still_work() {
        const page = makePage(null)
        const scroll = findChild(page, "testsScroll")
        const area = page.testsArea
        verify(scroll)
        tryVerify(() => area.width === scroll.width - scroll.ScrollBar.vertical.width - 3)
        compare(scroll.ScrollBar.horizontal.policy, ScrollBar.AlwaysOff)
        page.width = 700
        tryCompare(area, "width", area.implicitWidth)
        verify(scroll.width < area.implicitWidth)
        compare(scroll.ScrollBar.horizontal.policy, ScrollBar.AlwaysOn)
        verify(area.editButton.mapToItem(scroll, 0, 0).x + area.editButton.width > scroll.width, "out of view")
        const bar = scroll.ScrollBar.horizontal
        mouseDrag(bar, 5, bar.height / 2, bar.width, 0)
        tryVerify(() => area.editButton.mapToItem(scroll, 0, 0).x + area.editButton.width <= scroll.width)
        mouseClick(area.editButton)
        verify(area.editMode)
        mouseClick(area.editButton)
        verify(!area.editMode)
    }
}
