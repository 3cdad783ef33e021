import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The Servers tab's Statistics page over the canned metrics source (`_server_metrics_source`):
// which servers are asked each period, the core texts from the source's signals and their reset
// on leaving Active, and the two tables of each side through the common proxy.
TestCase {
    id: testCase
    name: "ServersStats"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    FakeServersBridge { id: bridge }

    Component {
        id: page_component
        ServersStatsArea {
            width: testCase.width
            height: testCase.height
            isCurrent: false
        }
    }

    SignalSpy { id: fired; signalName: "triggered" }

    Component {
        id: host_component
        ServerStateTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }
    // The application's palette, which the window of the program carries, for the shots.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }

    function initTestCase() { _context.set("_qml_bridge", bridge) }
    function init() {
        bridge.reset()
        _server_metrics_source.clearAsked()
        _server_metrics_source.announce(0, 9)
        _server_metrics_source.announce(2, 2)
    }
    function makePage() {
        const page = createTemporaryObject(page_component, testCase)
        verify(page)
        return page
    }
    function find(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function test_requests_data() {
        return [
            { tag: "active and standby", a: 2, b: 1, asked: [0, 1] },
            { tag: "standby and active", a: 1, b: 2, asked: [0, 1] },
            { tag: "B inactive", a: 2, b: 0, asked: [0] },
            { tag: "both inactive", a: 0, b: 0, asked: [] },
            { tag: "unknown state", a: 5, b: 1, asked: [1] }
        ]
    }
    function test_requests(data) {
        bridge.serverStateA = data.a
        bridge.serverStateB = data.b
        const page = makePage()
        compare(page.pollTimer.interval, 10000)
        page.pollTimer.interval = 10
        compare(_server_metrics_source.asked, [])
        fired.target = page.pollTimer
        fired.clear()
        page.isCurrent = true
        // At once, then each period, the same servers.
        tryVerify(() => fired.count >= 3)
        let expected = []
        for (let i = 0; i < fired.count; ++i)
            expected = expected.concat(data.asked)
        compare(_server_metrics_source.asked, expected)
        page.isCurrent = false
        compare(page.pollTimer.running, false)
    }

    function test_texts() {
        bridge.serverStateB = 1
        const page = makePage()
        const a = page.columnA
        const b = page.columnB
        compare(a.server_stats, "No server statistics")
        compare(find(a, "statsDetails").visible, true)
        compare(find(a, "statsCentredText").visible, false)
        compare(find(b, "statsDetails").visible, false)
        compare(find(b, "statsCentredText").text, "No server statistics")

        _server_metrics_source.serverACoreStatisticsChanged("Core A: up 3 d")
        _server_metrics_source.serverBCoreStatisticsChanged("Core B: up 1 d")
        compare(find(a, "statsText").text, "Core A: up 3 d")
        // Standby: the last text in the same type as the active server's, without tables.
        compare(find(b, "statsText").text, "Core B: up 1 d")
        compare(find(b, "statsDetails").visible, true)
        compare(find(b, "statsCentredText").visible, false)
        compare(find(b, "statsText").font.pixelSize, find(a, "statsText").font.pixelSize)
        compare(find(b, "statsText").color, find(a, "statsText").color)
        compare(b.statisticsTable.visible, false)
        compare(b.countersTable.visible, false)

        // Leaving Active resets the text at once; the next answer replaces it.
        bridge.serverStateA = 1
        compare(a.server_stats, "No server statistics")
        compare(find(a, "statsDetails").visible, false)
        compare(find(a, "statsCentredText").visible, true)
        _server_metrics_source.serverACoreStatisticsChanged("Core A: again")
        compare(find(a, "statsText").text, "Core A: again")
        compare(find(a, "statsCentredText").visible, false)
        // Standby to Inactive is no change of Active: B keeps its last text.
        bridge.serverStateB = 0
        compare(b.server_stats, "Core B: up 1 d")
        compare(a.lamp.color, Style.lampRed)
        bridge.serverStateA = 2
        compare(a.lamp.color, Style.lampGreen)
    }

    function test_tables() {
        bridge.serverStateB = 2
        const page = makePage()
        for (const [column, side] of [[page.columnA, 2], [page.columnB, 3]]) {
            const stats = column.statisticsTable
            const counters = column.countersTable
            tryCompare(stats.tableView, "rows", 9)
            compare(stats.tableView.columns, 6)
            compare(counters.tableView.rows, 2)
            compare(counters.tableView.columns, 2)
            // Each table shows its own type and the column's side, through the common proxy.
            tryVerify(() => stats.tableView.itemAtCell(Qt.point(1, 8)) !== null)
            compare(stats.tableView.itemAtCell(Qt.point(1, 8)).textItem.text, "259:8:0:" + side)
            tryVerify(() => counters.tableView.itemAtCell(Qt.point(1, 1)) !== null)
            compare(counters.tableView.itemAtCell(Qt.point(1, 1)).textItem.text, "264:1:2:" + side)
            compare(stats.model.sourceBaseItemModel.metricsSource, _server_metrics_source)
            // As high as their rows, so the page scrolls instead of the tables.
            tryVerify(() => stats.height >= stats.tableView.contentHeight + stats.tableHeader.height)
            compare(stats.tableHeader.sortEnable, false)
        }
        // New figures refresh the tables.
        _server_metrics_source.announce(2, 3)
        tryCompare(page.columnA.countersTable.tableView, "rows", 3)
    }

    // The demo pair over the real metrics source and the demo's answer: A Active with its text and
    // tables, B Standby with its text alone; light and dark.
    function test_screenshots() {
        const canned = _server_metrics_source
        _context.set("_server_metrics_source", _demo_server_statistics.source)
        const host = createTemporaryObject(host_component, testCase)
        host.tabBar.checkSetCurrentIndex(1)
        const page = host.pageAt(1)
        verify(_demo_server_statistics.feed())
        tryVerify(() => page.columnA.server_stats !== "No server statistics")
        tryCompare(page.columnA.statisticsTable.tableView, "rows", 9)
        const nameCell = () => page.columnA.statisticsTable.tableView.itemAtCell(Qt.point(1, 0))
        tryVerify(() => nameCell() !== null && nameCell().width === 350, 5000, "the name column has its width")
        const shot = _screenshots.take(testCase.Window.window, "servers-statistics")
        host.destroy()
        _context.set("_server_metrics_source", canned)
        compare(shot, "")
    }
}
