import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The I/O layout editor over a fake device and a recording data manager: which channels and
// modes are offered, adding, removing and clearing with abonents that cannot go, `modified`
// recomputed against the loaded layout, the layout sent and its request's outcome matched by id,
// and the reloads (with the line said when unapplied edits are dropped).
TestCase {
    id: testCase
    name: "DeviceAudioLayout"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var modes: ({ Default: TolCommonUi.Enums.AudioIoMode.Default, MonoIo: TolCommonUi.Enums.AudioIoMode.MonoIo,
        MonoIn: TolCommonUi.Enums.AudioIoMode.MonoIn, MonoOut: TolCommonUi.Enums.AudioIoMode.MonoOut, StereoIo: TolCommonUi.Enums.AudioIoMode.StereoIo,
        StereoIn: TolCommonUi.Enums.AudioIoMode.StereoIn, StereoOut: TolCommonUi.Enums.AudioIoMode.StereoOut })
    FakeAppWindow { id: appWindow }
    DevicesBridge { id: bridge }
    LayoutDevice { id: device }
    QtObject {
        id: manager
        property var sent: []
        property int nextId: 40
        function applyAudioIoLayout(id, layout) {
            sent = sent.concat([{ id: id, layout: JSON.parse(JSON.stringify(layout)) }])
            return ++nextId
        }
    }
    Component {
        id: area_component
        DeviceAudioLayoutArea {
            width: testCase.width
            height: testCase.height
            onApplyPressed: applyAudioIoLayout()
        }
    }
    property var saved: null

    function initTestCase() {
        saved = _icom_data_manager
        _context.set("_icom_data_manager", manager)
        _context.set("_qml_bridge", bridge)
    }
    function cleanupTestCase() {
        _context.set("_icom_data_manager", saved)
        _context.set("_qml_bridge", null)
    }
    function cleanup() { _context.setUiLanguage("en_US") }
    function init() {
        manager.sent = []
        bridge.errors = []
        device.audioIoCount = 8
        device.layout = []
    }
    function row(ioNum, ioMode, id, connections, board) {
        return { ioNum: ioNum, ioMode: ioMode, id: id || "", title: id ? "Title " + id : "",
                 hasConnections: connections === true, boardType: board || 0 }
    }
    function makeArea(layout, count) {
        device.layout = layout || []
        if (count !== undefined)
            device.audioIoCount = count
        return createTemporaryObject(area_component, testCase, { device: device })
    }
    function offered(area, channel) {
        const at = area.availableChannels.indexOf(channel)
        return at < 0 ? [] : area.availableChannelModes[at].map(entry => entry.ioMode)
    }
    function rowsOf(area) { return area.ioLayoutModel.rows.map(r => [r.ioNum, r.ioMode]) }
    function add(area, channel, mode) {
        verify(area.tryAddAbonent(channel, mode), "offered " + channel + " " + mode)
        area.addAbonent()
    }

    function test_offered_modes_data() {
        return [
            { tag: "free even channel", layout: [], count: 8, channel: 0,
              modes: [modes.MonoIn, modes.MonoOut, modes.MonoIo, modes.StereoIn, modes.StereoOut, modes.StereoIo] },
            { tag: "free odd channel", layout: [], count: 8, channel: 1, modes: [modes.MonoIn, modes.MonoOut, modes.MonoIo] },
            { tag: "last channel of an odd count", layout: [], count: 3, channel: 2, modes: [modes.MonoIn, modes.MonoOut, modes.MonoIo] },
            { tag: "stereo in takes both inputs: partner", layout: [row(2, modes.StereoIn)], count: 8, channel: 3, modes: [modes.MonoOut] },
            { tag: "stereo in takes both inputs: own", layout: [row(2, modes.StereoIn)], count: 8, channel: 2, modes: [modes.MonoOut, modes.StereoOut] },
            { tag: "mono on the partner blocks stereo", layout: [row(1, modes.MonoOut)], count: 8, channel: 0,
              modes: [modes.MonoIn, modes.MonoOut, modes.MonoIo, modes.StereoIn] },
            { tag: "full channel not offered", layout: [row(4, modes.MonoIo)], count: 8, channel: 4, modes: [] },
            { tag: "default loads as mono in/out", layout: [row(5, modes.Default)], count: 8, channel: 5, modes: [] }
        ]
    }
    function test_offered_modes(data) {
        const area = makeArea(data.layout, data.count)
        compare(offered(area, data.channel), data.modes)
        compare(area.modified, false)
    }
    // A language switch names the offered modes anew, both ways, and keeps the choice.
    function test_language_switch_renames_the_modes() {
        const area = makeArea([], 8)
        verify(area.tryAddAbonent(0, modes.MonoOut))
        compare(area.modeBox.displayText, "Mono Out")
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(area.modeBox.currentValue, modes.MonoOut)
        compare(area.modeBox.displayText, "Моно выход")
        _context.setUiLanguage("en_US")
        compare(area.modeBox.currentValue, modes.MonoOut)
        compare(area.modeBox.displayText, "Mono Out")
    }
    function test_no_channels_without_any() {
        const area = makeArea([], 0)
        compare(area.availableChannels, [])
        verify(!area.tryAddAbonent(0, modes.MonoIn))
        verify(!area.addButton.enabled)
    }

    function test_adding_keeps_order_moves_on_and_restores_known_abonents() {
        const area = makeArea([row(0, modes.MonoOut, "a-1"), row(3, modes.MonoIo, "a-2")], 8)
        add(area, 0, modes.MonoIn)
        // The input before the output on one channel; the choice moves to the next free input.
        compare(rowsOf(area), [[0, modes.MonoIn], [0, modes.MonoOut], [3, modes.MonoIo]])
        compare(area.availableChannels[area.channelBox.currentIndex], 1)
        compare(area.modeBox.currentValue, modes.MonoIn)
        verify(area.modified)
        area.addAbonent()
        compare(rowsOf(area), [[0, modes.MonoIn], [0, modes.MonoOut], [1, modes.MonoIn], [3, modes.MonoIo]])
        // A choice the layout cannot take is refused and changes nothing.
        verify(!area.tryAddAbonent(3, modes.MonoIn))
        // Removing what was added brings back the loaded layout: not modified.
        area.tableView.selectedRow = 2
        area.removeSelectedAbonent()
        area.tableView.selectedRow = 0
        area.removeSelectedAbonent()
        compare(rowsOf(area), [[0, modes.MonoOut], [3, modes.MonoIo]])
        compare(area.modified, false)
        // A loaded abonent removed and added again keeps its id and title.
        area.tableView.selectedRow = 1
        area.removeSelectedAbonent()
        verify(area.modified)
        compare(area.tableView.selectedRow, 0) // the last row went: the first is selected
        add(area, 3, modes.MonoIo)
        compare(area.ioLayoutModel.getRow(1).id, "a-2")
        compare(area.ioLayoutModel.getRow(1).title, "Title a-2")
        compare(area.modified, false)
    }

    function test_abonents_that_cannot_go() {
        const area = makeArea([row(0, modes.MonoIo, "c-1", true), row(1, modes.MonoIo, "d-1", false, TolCommonUi.Enums.Kp404BoardType.DECT),
                               row(2, modes.MonoIo, "f-1")], 8)
        verify(!area.clearButton.enabled)
        area.tableView.selectedRow = 0
        verify(!area.removeButton.enabled)
        compare(area.hintLabel.text, "Cannot remove abonent which has intercom connections")
        area.tableView.selectedRow = 1
        verify(!area.removeButton.enabled)
        compare(area.hintLabel.text, " ")
        area.tableView.selectedRow = 2
        verify(area.removeButton.enabled)
        // Choosing a channel drops the row selection, and the other way round.
        verify(area.tryAddAbonent(3, modes.MonoIn))
        compare(area.tableView.selectedRow, -1)
        area.tableView.selectedRow = 2
        compare(area.channelBox.currentIndex, -1)
    }

    function test_clear_and_apply_matched_by_request_id() {
        const area = makeArea([row(0, modes.MonoIo, "a-1"), row(2, modes.StereoOut, "a-2")], 8)
        verify(!area.applyButton.enabled)
        area.clearLayout()
        verify(area.modified)
        mouseClick(area.applyButton)
        compare(manager.sent.length, 1)
        compare(manager.sent[0].id, "KP404-2")
        compare(manager.sent[0].layout, [])
        const first = area.changeAudioIoLayoutRequestId
        // Another request's outcome changes nothing; a failure of this one keeps the edits.
        bridge.requestCompleted(first + 100)
        verify(area.modified)
        bridge.requestFailed(first, "t", "d")
        compare(area.changeAudioIoLayoutRequestId, -1)
        verify(area.modified)
        compare(rowsOf(area), [])
        // Sent again, with rows, and completed.
        add(area, 4, modes.StereoIo)
        area.applyAudioIoLayout()
        compare(manager.sent[1].layout, [{ ioNum: 4, ioMode: modes.StereoIo }])
        bridge.requestCompleted(area.changeAudioIoLayoutRequestId)
        compare(area.modified, false)
        compare(area.changeAudioIoLayoutRequestId, -1)
    }

    function test_clearing_an_empty_loaded_layout_after_additions_stays_modified() {
        const area = makeArea([], 4)
        add(area, 0, modes.MonoIn)
        area.clearLayout()
        verify(area.modified)
        area.applyAudioIoLayout()
        compare(manager.sent[0].layout, [])
    }

    function test_reload_triggers() {
        const area = makeArea([row(0, modes.MonoIo, "a-1")], 8)
        add(area, 2, modes.MonoIn)
        verify(area.modified)
        // The abonent count changes while edits wait: reloaded, and the loss is said.
        device.layout = [row(0, modes.MonoIo, "a-1"), row(6, modes.MonoOut, "a-3")]
        device.abonentsCount = 2
        compare(rowsOf(area), [[0, modes.MonoIo], [6, modes.MonoOut]])
        compare(area.modified, false)
        compare(bridge.errors.length, 1)
        verify(bridge.errors[0].indexOf("KP404-2") >= 0)
        // While an apply is on its way the reload says nothing: its notification is the reason.
        add(area, 2, modes.MonoIn)
        area.applyAudioIoLayout()
        device.audioIoCount = 6
        compare(area.modified, false)
        compare(area.changeAudioIoLayoutRequestId, -1)
        compare(bridge.errors.length, 1)
        // No edits: reloaded silently.
        device.audioIoCount = 8
        compare(bridge.errors.length, 1)
    }
}
