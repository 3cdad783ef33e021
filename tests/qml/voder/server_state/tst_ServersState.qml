import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The Servers tab's State page and its host over a fake bridge: what each server's group shows
// for its states and configuration answers, the colours that carry meaning, the state change
// request, polling only while the page is current, and which pages a user's permissions give.
TestCase {
    id: testCase
    name: "ServersState"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    // The application's palette, which the window of the program carries, for the shots.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }
    FakeServersBridge { id: bridge }

    Component {
        id: page_component
        ServersStateArea {
            width: testCase.width
            height: testCase.height
            isCurrent: false
        }
    }
    Component {
        id: host_component
        ServerStateTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }

    readonly property var fullAnswer: ({
        version: { buildVersion: "4.2.1", buildDate: "2026-11-02" },
        redundancy: { redundancyRole: "A", operationMode: "Redundancy", redundancyIpAddrA0: "10.0.0.1",
                      redundancyIpAddrA1: "10.0.1.1", redundancyIpAddrB0: "10.0.0.2", redundancyIpAddrB1: "",
                      redundancyPort: 15000 },
        server: { ipAddrs: "192.168.1.5, 192.168.2.5", rtpPorts: "20000 - 20999" },
        properties: [{ title: "Uptime", value: "3 d" }, { title: "Devices", value: "12" }, { title: "CPU", value: "7 %" }]
    })

    function initTestCase() { _context.set("_qml_bridge", bridge) }
    function init() {
        bridge.reset()
        appWindow.waitCurrentServerChangedCalls = 0
    }
    function makePage(props) {
        const page = createTemporaryObject(page_component, testCase, props || {})
        verify(page)
        return page
    }
    function find(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    // Near the item's right edge, inside any border: a field's background, clear of its text. Read
    // from the whole page, as the page is drawn (items inside the scrolling column included).
    function pixel(page, item) {
        const at = item.mapToItem(page, Math.max(0, item.width - 5), item.height / 2)
        return grabImage(page).pixel(Math.floor(at.x), Math.floor(at.y))
    }

    // What a group shows for its server's polled states.
    function test_states_data() {
        return [
            { tag: "active, partner standby", server: 2, partner: 1, sync: true, available: true, box: 1,
              text: "Active", look: "active", partnerText: "Standby", partnerLook: "", syncText: "true" },
            { tag: "standby, partner active", server: 1, partner: 2, sync: false, available: true, box: 0,
              text: "Standby", look: "", partnerText: "Active", partnerLook: "active", syncText: "false" },
            { tag: "inactive, partner inactive", server: 0, partner: 0, sync: false, available: false, box: -1,
              text: "Inactive", look: "inactive", partnerText: "Inactive", partnerLook: "inactive", syncText: "false" },
            { tag: "unknown state", server: 7, partner: 5, sync: true, available: true, box: -1,
              text: "", look: "", partnerText: "", partnerLook: "", syncText: "true" }
        ]
    }
    function test_states(data) {
        bridge.serverStateB = data.server
        bridge.partnerStateB = data.partner
        bridge.serverStorageSyncStateB = data.sync
        const page = makePage()
        const group = page.groupB
        compare(group.active, data.available)
        compare(find(group, "unavailableFrame").visible, !data.available)
        compare(find(group, "detailsFlickable").visible, data.available)
        compare(find(group, "unavailableText").text, "Server B is unavailable")
        compare(group.stateBox.currentIndex, data.box)
        compare(find(group, "operationState").text, data.text)
        compare(find(group, "operationState").state, data.look)
        compare(find(group, "partnerState").text, data.partnerText)
        compare(find(group, "partnerState").state, data.partnerLook)
        compare(find(group, "syncState").text, data.syncText)
        compare(group.lamp.color, data.available ? Style.lampGreen : Style.lampRed)
        // The box follows the server at each change.
        bridge.serverStateB = 2
        compare(group.stateBox.currentIndex, 1)
    }

    // A language switch reaches the texts the page has from function calls while it stays open.
    function test_language_switch() {
        bridge.serverStateA = 2
        bridge.serverStorageSyncStateA = true
        const page = makePage()
        // Running mode 2: the answer's operation mode, named as the native object names it.
        bridge.serversState.answer(0, { redundancy: { redundancyRole: "A", runningMode: 2 } })
        const state = find(page.groupA, "operationState")
        const sync = find(page.groupA, "syncState")
        const mode = find(page.groupA, "reduOperationMode")
        compare(state.text, "Active")
        compare(sync.text, "true")
        compare(mode.text, "Redundancy")
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(state.text, "Активен")
        compare(sync.text, "да")
        compare(mode.text, "Резервирование")
        _context.setUiLanguage("en_US")
        compare(state.text, "Active")
        compare(sync.text, "true")
        compare(mode.text, "Redundancy")
    }
    function cleanup() { _context.setUiLanguage("en_US") }

    function test_configuration_answers() {
        const page = makePage()
        const group = page.groupA
        // Before any answer every field is empty; an empty address field is disabled.
        compare(find(group, "buildVersion").text, "")
        compare(find(group, "reduAddrA1").enabled, false)
        compare(group.prop_model.rowCount, 0)

        bridge.serversState.answer(0, fullAnswer)
        const expected = { buildVersion: "4.2.1", buildDate: "2026-11-02", reduRole: "A",
                           reduOperationMode: "Redundancy", reduAddrA1: "10.0.0.1", reduAddrA2: "10.0.1.1",
                           reduAddrB1: "10.0.0.2", reduAddrB2: "", reduPort: "15000",
                           ipAddrs: "192.168.1.5, 192.168.2.5", rtpPorts: "20000 - 20999" }
        for (const name in expected)
            compare(find(group, name).text, expected[name], name)
        // Main link connected: plain; reserve link disconnected: light red; empty address: disabled.
        compare(find(group, "reduAddrA1").state, "")
        compare(find(group, "reduAddrB1").state, "")
        compare(find(group, "reduAddrA2").state, "inactive")
        compare(find(group, "reduAddrB2").state, "inactive")
        compare(find(group, "reduAddrA1").enabled, true)
        compare(find(group, "reduAddrB2").enabled, false)
        // Only A answered: B keeps its empty texts.
        compare(find(page.groupB, "buildVersion").text, "")

        // The properties, in the server's order, shown once the heading is expanded.
        compare(group.prop_model.rowCount, 3)
        compare(group.prop_model.getRow(0).title, "Uptime")
        compare(group.prop_model.getRow(2).value, "7 %")
        compare(group.propertiesTable.visible, false)
        mouseClick(find(group.propertiesExpander, "expandButton"))
        compare(group.propertiesTable.visible, true)
        tryVerify(() => group.propertiesTable.itemAtCell(Qt.point(1, 1)) !== null)
        compare(group.propertiesTable.itemAtCell(Qt.point(1, 1)).display, "12")
        compare(group.propertiesTable.itemAtCell(Qt.point(0, 0)).width, 294)

        // Each answer rebuilds the table, also an empty list; the link colours follow the bridge.
        bridge.serversState.answer(0, { version: fullAnswer.version, properties: [] })
        compare(group.prop_model.rowCount, 0)
        compare(find(group, "reduPort").text, "")
        bridge.reserveLinkStateA = 3
        bridge.mainLinkStateA = 1
        compare(find(group, "reduAddrA2").state, "")
        compare(find(group, "reduAddrA1").state, "inactive")
    }

    // A page made after an answer shows what the servers-state object holds.
    function test_first_update_on_completion() {
        bridge.serversState.configs = [fullAnswer, ({})]
        const page = makePage()
        compare(find(page.groupA, "buildDate").text, "2026-11-02")
        compare(page.groupA.prop_model.rowCount, 3)
    }

    function test_colours() {
        bridge.serverStateB = 0
        const page = makePage()
        bridge.serversState.answer(0, fullAnswer)
        const active = pixel(page, find(page.groupA, "operationState"))
        verify(Qt.colorEqual(active, Style.activeBkgColor), "active is light green: " + active)
        const plain = pixel(page, find(page.groupA, "partnerState"))
        verify(Qt.colorEqual(plain, Style.pageBackgroundColor), "standby is plain: " + plain)
        const red = pixel(page, find(page.groupA, "reduAddrA2"))
        verify(Qt.colorEqual(red, Style.inactiveBkgColor), "a disconnected link is light red: " + red)
        verify(Qt.colorEqual(pixel(page, page.groupA.lamp), Style.lampGreen))
        verify(Qt.colorEqual(pixel(page, page.groupB.lamp), Style.lampRed))
    }

    function test_state_change() {
        const page = makePage()
        const box = page.groupB.stateBox
        compare(box.currentIndex, 0)
        // The same state as the server's: nothing.
        box.activated(0)
        compare(appWindow.waitCurrentServerChangedCalls, 0)
        // Active for the Standby server B: the warning is held off, then one request after the event.
        box.currentIndex = 1
        box.activated(1)
        compare(appWindow.waitCurrentServerChangedCalls, 1)
        compare(bridge.stateRequests.length, 0)
        tryCompare(bridge, "stateRequests", [[1, 2]])
        // Refused: the box stays on the choice and the field shows the real state, until the next change.
        compare(box.currentIndex, 1)
        compare(find(page.groupB, "operationState").text, "Standby")
        bridge.serverStateB = 0
        compare(box.currentIndex, -1)
        bridge.serverStateB = 1
        compare(box.currentIndex, 0)
        compare(bridge.stateRequests.length, 1)
    }

    function test_polling() {
        bridge.serverStateB = 0
        const page = makePage()
        page.pollTimer.interval = 10
        compare(bridge.serversState.asked, [])
        page.isCurrent = true
        // At once on showing, then every period, only the server that is not Inactive.
        tryCompare(bridge.serversState, "asked", [0])
        tryVerify(() => bridge.serversState.asked.length >= 3)
        verify(bridge.serversState.asked.every(role => role === 0))
        page.isCurrent = false
        compare(page.pollTimer.running, false)
        bridge.serversState.asked = []
        bridge.serverStateA = 1
        bridge.serverStateB = 2
        page.pollTimer.interval = 60000
        page.isCurrent = true
        tryCompare(bridge.serversState, "asked", [0, 1])
        page.isCurrent = false
    }

    function test_host_pages_data() {
        return [
            { tag: "both", permissions: null, buttons: [true, true], shown: 0 },
            { tag: "statistics only", permissions: ["SettingsServersStatistics"], buttons: [false, true], shown: 1 },
            { tag: "state only", permissions: ["SettingsServersState"], buttons: [true, false], shown: 0 },
            { tag: "none", permissions: [], buttons: [false, false], shown: -1 }
        ]
    }
    function test_host_pages(data) {
        bridge.permissions = data.permissions
        const host = createTemporaryObject(host_component, testCase)
        verify(host)
        for (let i = 0; i < 2; ++i) {
            compare(find(host, "serversTab" + i).visible, data.buttons[i], "button " + i)
            compare(host.pageAt(i) !== null, data.buttons[i], "page " + i)
        }
        if (data.shown < 0) {
            compare(host.stack.currentItem, null)
            return
        }
        compare(host.stack.currentItem, host.loaderAt(data.shown))
        compare(host.pageAt(data.shown).isCurrent, true)
        const other = host.pageAt(1 - data.shown)
        if (other)
            compare(other.isCurrent, false)
        // Leaving the tab stops the shown page's polling.
        host.isCurrent = false
        compare(host.pageAt(data.shown).isCurrent, false)
        compare(host.pageAt(data.shown).pollTimer.running, false)
    }

    function test_switching_pages() {
        const host = createTemporaryObject(host_component, testCase)
        const state = host.pageAt(0)
        const stats = host.pageAt(1)
        compare(state.isCurrent, true)
        host.tabBar.checkSetCurrentIndex(1)
        compare(state.isCurrent, false)
        compare(stats.isCurrent, true)
        compare(stats.pollTimer.running, true)
        bridge.serversState.asked = []
        host.tabBar.checkSetCurrentIndex(0)
        compare(stats.pollTimer.running, false)
        tryCompare(bridge.serversState, "asked", [0, 1])
    }

    // The demo pair: A Active and B Standby, both answered, A's properties open; light and dark.
    function test_screenshots() {
        bridge.partnerStateA = 1
        bridge.partnerStateB = 2
        const host = createTemporaryObject(host_component, testCase)
        const page = host.pageAt(0)
        // The operation mode as the server reports it (running mode 2), so that the page names it
        // in the shot's language.
        const a = JSON.parse(JSON.stringify(fullAnswer))
        delete a.redundancy.operationMode
        a.redundancy.runningMode = 2
        bridge.serversState.answer(0, a)
        const b = JSON.parse(JSON.stringify(a))
        b.redundancy.redundancyRole = "B"
        b.redundancy.redundancyIpAddrB1 = "10.0.1.2"
        b.server.ipAddrs = "127.0.0.2, 127.0.0.4"
        bridge.serversState.answer(1, b)
        page.groupA.propertiesExpander.expanded = true
        tryVerify(() => page.groupA.propertiesTable.itemAtCell(Qt.point(1, 2)) !== null)
        compare(_screenshots.take(testCase.Window.window, "servers-state"), "")
    }
}
