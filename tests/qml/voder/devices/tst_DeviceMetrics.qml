import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The metrics page over a recording metrics source: polling only while the page is current, the
// device connected and the session's data loaded; the polled device following the shown one;
// the client side hidden for server-only figures; the time-desynchronization warning.
TestCase {
    id: testCase
    name: "DeviceMetrics"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    FakeAppWindow { id: appWindow }
    DevicesBridge { id: bridge }
    FakeDevice { id: panel; deviceId: "KP408-7" }
    FakeDevice { id: other; deviceId: "KP404-2" }
    Component {
        id: page_component
        DeviceMetricsArea {
            width: testCase.width
            height: testCase.height
        }
    }

    function initTestCase() {
        _context.set("_device_metrics_source", _metrics_source)
        _context.set("_qml_bridge", bridge)
    }
    function cleanupTestCase() {
        _context.set("_device_metrics_source", null)
        _context.set("_qml_bridge", null)
    }
    function init() {
        panel.connectionState = 2
        bridge.dataLoaded = true
        _metrics_source.onlyServerSide = false
        _metrics_source.timeDesynchronization = false
        _metrics_source.announce(0, 3)
        _metrics_source.announce(2, 2)
        _metrics_source.announce(3, 2)
    }
    function lastAuto() {
        const calls = Array.from(_metrics_source.calls).filter(call => call.startsWith("auto:"))
        return calls.length > 0 ? calls[calls.length - 1] : ""
    }
    function makePage(props) {
        const page = createTemporaryObject(page_component, testCase, props)
        verify(page)
        return page
    }

    // Polling is on only while current, connected and loaded.
    function test_polling_data() {
        return [
            { tag: "current and connected", current: true, state: 2, loaded: true, polling: true },
            { tag: "not current", current: false, state: 2, loaded: true, polling: false },
            { tag: "disconnected", current: true, state: 1, loaded: true, polling: false },
            { tag: "not configured", current: true, state: 0, loaded: true, polling: false },
            { tag: "after logout", current: true, state: 2, loaded: false, polling: false }
        ]
    }
    function test_polling(data) {
        panel.connectionState = data.state
        bridge.dataLoaded = data.loaded
        const page = makePage({ isCurrent: data.current, device: panel })
        compare(page.polling, data.polling)
        compare(lastAuto(), data.polling ? "auto:1" : "auto:0")
        compare(findChild(page, "notConnectedLabel").visible, data.state !== 2)
    }

    function test_polling_follows_page_connection_and_device() {
        const page = makePage({ isCurrent: false, device: panel })
        compare(lastAuto(), "auto:0")
        page.isCurrent = true
        compare(lastAuto(), "auto:1")
        // Disconnected: only the label; connected again: polling restarts by itself.
        panel.connectionState = 1
        compare(lastAuto(), "auto:0")
        verify(findChild(page, "notConnectedLabel").visible)
        panel.connectionState = 2
        compare(lastAuto(), "auto:1")
        verify(!findChild(page, "notConnectedLabel").visible)
        // Another device is polled at once.
        page.device = other
        compare(Array.from(_metrics_source.calls).pop(), "id:KP404-2")
        compare(lastAuto(), "auto:1")
        // No device: nothing polled, no device id.
        page.device = null
        compare(lastAuto(), "auto:0")
        verify(Array.from(_metrics_source.calls).indexOf("id:") >= 0)
        // Leaving the page stops polling, logout too.
        page.device = panel
        page.isCurrent = false
        compare(lastAuto(), "auto:0")
        page.isCurrent = true
        bridge.dataLoaded = false
        compare(lastAuto(), "auto:0")
    }

    function test_sides_and_desynchronization_warning() {
        const page = makePage({ isCurrent: true, device: panel })
        const client = findChild(page, "clientSide")
        const warning = findChild(page, "desyncWarning")
        verify(findChild(page, "serverSide").visible)
        verify(client.visible)
        verify(!warning.visible)
        // The server side's three tables show the source's rows.
        const statistics = findChild(page, "metricsTable1_0")
        tryCompare(statistics.tableView, "rows", 3)
        tryCompare(findChild(page, "metricsTable1_3").tableView, "rows", 2)
        _metrics_source.onlyServerSide = true
        verify(!client.visible)
        _metrics_source.timeDesynchronization = true
        verify(warning.visible)
        _metrics_source.timeDesynchronization = false
        verify(!warning.visible)
    }

    // The application's palette, which the window of the program carries, for the shots.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }
    // The page has no background of its own: the tab's lies under it.
    Binding {
        target: testCase.Window.window
        property: "color"
        value: Style.palette.window
    }
    // Both sides of a connected device with the warning; then the cover of a disconnected one.
    function test_shots() {
        _metrics_source.timeDesynchronization = true
        const page = makePage({ isCurrent: true, device: panel })
        tryCompare(findChild(page, "metricsTable0_0").tableView, "rows", 3)
        waitForRendering(page)
        compare(_screenshots.take(testCase.Window.window, "devices-metrics"), "")
        panel.connectionState = 1
        waitForRendering(page)
        compare(_screenshots.take(testCase.Window.window, "devices-metrics-disconnected"), "")
    }
}
