import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The channel map of the I/O layout editor over a fake device: clicks on free plugs building the
// add row's choice (and what Add then puts in the editor), choices the layout cannot take
// refused, which plugs each mode takes, the colours of the selected abonent, the frame clicks,
// the pair separators, the boards and when the map is shown.
TestCase {
    id: testCase
    name: "DevicePlugMap"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var modes: ({ MonoIo: TolCommonUi.Enums.AudioIoMode.MonoIo, MonoIn: TolCommonUi.Enums.AudioIoMode.MonoIn,
        MonoOut: TolCommonUi.Enums.AudioIoMode.MonoOut, StereoIo: TolCommonUi.Enums.AudioIoMode.StereoIo,
        StereoIn: TolCommonUi.Enums.AudioIoMode.StereoIn, StereoOut: TolCommonUi.Enums.AudioIoMode.StereoOut })
    FakeAppWindow { id: appWindow }
    DevicesBridge { id: bridge }
    LayoutDevice { id: device }
    Component {
        id: area_component
        DeviceAudioLayoutArea {
            width: testCase.width
            height: testCase.height
        }
    }

    Component {
        id: shot_component
        Rectangle {
            property alias area: shot_area
            width: 1600
            height: 900
            color: Style.palette.window
            DeviceAudioLayoutArea {
                id: shot_area
                anchors.fill: parent
                anchors.margins: 8
            }
        }
    }

    function initTestCase() { _context.set("_qml_bridge", bridge) }
    function cleanupTestCase() { _context.set("_qml_bridge", null) }
    function init() {
        device.audioIoCount = 8
        device.layout = []
        device.boards = []
    }
    function row(ioNum, ioMode, id, connections) {
        return { ioNum: ioNum, ioMode: ioMode, id: id || "", title: id ? "Title " + id : "",
                 hasConnections: connections === true, boardType: 0 }
    }
    function makeArea(layout, count, withDevice) {
        device.layout = layout || []
        if (count !== undefined)
            device.audioIoCount = count
        const area = createTemporaryObject(area_component, testCase, { device: withDevice === false ? null : device })
        verify(area)
        waitForRendering(area)
        return area
    }
    function plug(area, channel, input) {
        const found = findChild(area.plugMap, (input ? "inPlug_" : "outPlug_") + channel)
        verify(found, "plug " + channel + (input ? " in" : " out"))
        return found
    }
    // The frames are made again on every edit: the ones found must be those still shown.
    function frame(area, index) {
        const shown = area.plugMap.contentItem.children
        let found = null
        for (let i = 0; i < shown.length && !found; ++i)
            found = shown[i].objectName === "abonentFrame_" + index ? shown[i] : null
        verify(found, "frame " + index)
        return found
    }
    function click(area, channel, input) { mouseClick(plug(area, channel, input)) }
    function choice(area) {
        if (!area.canAddAbonent)
            return [-1, -1]
        return [area.availableChannels[area.channelBox.currentIndex], area.modeBox.currentValue]
    }
    function rowsOf(area) { return area.ioLayoutModel.rows.map(r => [r.ioNum, r.ioMode]) }

    function test_clicks_build_the_choice_data() {
        const M = modes
        return [
            { tag: "a free input chooses it", clicks: [[3, true]], expected: [3, M.MonoIn] },
            { tag: "the same plug again clears", clicks: [[3, true], [3, true]], expected: [-1, -1] },
            { tag: "the own output makes in/out", clicks: [[2, true], [2, false]], expected: [2, M.MonoIo] },
            { tag: "then the partner's input makes stereo in/out", clicks: [[2, true], [2, false], [3, true]], expected: [2, M.StereoIo] },
            { tag: "the left partner's input makes stereo in", clicks: [[3, true], [2, true]], expected: [2, M.StereoIn] },
            { tag: "a neighbour of another pair starts anew", clicks: [[3, true], [4, true]], expected: [4, M.MonoIn] },
            { tag: "stereo in, then its own row starts anew", clicks: [[3, true], [2, true], [3, true]], expected: [3, M.MonoIn] },
            { tag: "stereo in, then the partner's output", clicks: [[3, true], [2, true], [3, false]], expected: [2, M.StereoIo] },
            { tag: "stereo out, then the own input", clicks: [[0, false], [1, false], [0, true]], expected: [0, M.StereoIo] },
            { tag: "in/out, then the left output starts anew", clicks: [[2, true], [2, false], [1, false]], expected: [1, M.MonoOut] },
            { tag: "a far plug starts anew", clicks: [[2, true], [5, false]], expected: [5, M.MonoOut] },
            { tag: "stereo in/out, then a neighbour starts anew", clicks: [[2, true], [2, false], [3, true], [4, false]], expected: [4, M.MonoOut] },
            { tag: "a widening the layout refuses keeps the choice", layout: [row(3, M.MonoOut, "x-1")],
              clicks: [[2, false], [3, true]], expected: [2, M.MonoOut] },
            { tag: "stereo in/out over a taken partner input is refused", layout: [row(3, M.MonoIn, "x-1")],
              clicks: [[2, true], [3, false]], expected: [2, M.MonoIn] },
            { tag: "a taken plug chooses nothing", layout: [row(3, M.MonoIn, "x-1")], clicks: [[3, true]], expected: [-1, -1] }
        ]
    }
    function test_clicks_build_the_choice(data) {
        const area = makeArea(data.layout, 8)
        for (const [channel, input] of data.clicks)
            click(area, channel, input)
        compare(choice(area), data.expected)
        const candidate = findChild(area.plugMap, "candidateFrame")
        const [channel, mode] = data.expected
        compare(candidate.visible, channel !== -1)
        if (channel === -1)
            return
        // The candidate lies over the plugs the choice would take.
        const grid = area.plugGrid
        compare(candidate.x, 25 + channel * 36 + 6)
        compare(candidate.y, 16 + grid.getRow(mode) * 36 + 6)
        compare(candidate.width, grid.getColumnSpan(mode) * 36 - 12)
        compare(candidate.height, grid.getRowSpan(mode) * 36 - 12)
        // Add puts exactly that abonent in the editor, and its plugs are taken.
        mouseClick(area.addButton)
        verify(rowsOf(area).some(r => r[0] === channel && r[1] === mode))
        verify(area.modified)
        verify(!plug(area, channel, grid.getRow(mode) === 0).free)
    }

    function test_plugs_taken_by_each_mode() {
        const M = modes
        const area = makeArea([row(0, M.MonoOut, "a"), row(1, M.MonoIn, "b"), row(2, M.StereoIn, "c"),
                               row(4, M.StereoIo, "d"), row(6, M.StereoOut, "e"), row(7, M.MonoIn), row(8, M.StereoIo)], 9)
        const taken = input => [...Array(9).keys()].filter(ch => !plug(area, ch, input).free)
        compare(taken(true), [1, 2, 3, 4, 5, 7, 8])
        compare(taken(false), [0, 4, 5, 6, 7, 8])
        // The last channel's stereo abonent takes no channel past the device's end.
        compare(area.plugGrid.plugsInToIoData[9], undefined)
        compare(plug(area, 3, true).ioData.id, "c")
        // Removing a row frees its plugs at once.
        area.tableView.selectedRow = 2
        area.removeSelectedAbonent()
        verify(plug(area, 2, true).free && plug(area, 3, true).free)
    }

    function test_selected_abonent_colours_data() {
        return [
            { tag: "on the server, no connections", selected: 1, frame: 1, border: "selectedBorderColor", width: 2,
              fill: "selectedFillColor", dot: "selectedBorderColor" },
            { tag: "on the server, with connections", selected: 0, frame: 0, border: "hasIdBorderColor", width: 1,
              fill: "hasConnectionsFillColor", dot: "hasIdBorderColor" },
            { tag: "only in the editor", selected: 2, frame: 2, border: "selectedBorderColor", width: 2,
              fill: "selectedFillColor", dot: "selectedBorderColor" },
            { tag: "not selected, on the server", selected: 2, frame: 1, border: "hasIdBorderColor", width: 1,
              fill: "", dot: "hasIdBorderColor" },
            { tag: "not selected, only in the editor", selected: -1, frame: 2, border: "noIdBorderColor", width: 1,
              fill: "", dot: "noIdBorderColor" }
        ]
    }
    function test_selected_abonent_colours(data) {
        const M = modes
        const area = makeArea([row(0, M.MonoIo, "c-1", true), row(2, M.MonoIo, "a-1"), row(4, M.MonoIo)], 8)
        area.selectedFillColor = "#123456" // apart from every palette colour
        area.tableView.selectedRow = data.selected
        const shownFrame = frame(area, data.frame)
        const channel = data.frame * 2
        verify(Qt.colorEqual(shownFrame.border.color, area[data.border]), String(shownFrame.border.color))
        compare(shownFrame.border.width, data.width)
        verify(Qt.colorEqual(shownFrame.color, data.fill === "" ? "transparent" : area[data.fill]), String(shownFrame.color))
        verify(Qt.colorEqual(plug(area, channel, true).dotColor, area[data.dot]))
        verify(Qt.colorEqual(plug(area, channel, false).dotColor, area[data.dot]))
    }

    function test_frame_and_taken_plug_clicks_select_the_row() {
        const M = modes
        const area = makeArea([row(0, M.MonoIo, "a-1"), row(2, M.StereoOut, "a-2")], 8)
        click(area, 1, true)
        verify(area.canAddAbonent)
        // A taken plug's click reaches the frame: its row is selected and the choice dropped.
        click(area, 3, false)
        compare(area.tableView.selectedRow, 1)
        verify(!area.canAddAbonent)
        mouseClick(frame(area, 1), 3, 3)
        compare(area.tableView.selectedRow, -1)
        mouseClick(frame(area, 0), 3, 3)
        compare(area.tableView.selectedRow, 0)
    }

    function test_map_size_and_separators_data() {
        return [
            { tag: "eight channels", count: 8, separators: [1, 3, 5], boards: [], height: 88 },
            { tag: "seven channels", count: 7, separators: [1, 3], boards: [], height: 88 },
            { tag: "three channels", count: 3, separators: [], boards: [], height: 88 },
            { tag: "with boards", count: 4, separators: [1],
              boards: [{ boardFirstSlot: 0, boardType: 1, boardName: "MIC", boardSlotsNum: 2 },
                       { boardFirstSlot: 2, boardType: 2, boardName: "Analog", boardSlotsNum: 2 }], height: 118 }
        ]
    }
    function test_map_size_and_separators(data) {
        device.boards = data.boards
        const area = makeArea([], data.count)
        verify(area.plugMap.visible)
        compare(area.plugMap.height, data.height)
        compare(area.plugMap.contentWidth, 25 + data.count * 36)
        const found = []
        for (let k = 0; k < data.count; ++k) {
            const separator = findChild(area.plugMap, "stereoSeparator_" + k)
            if (separator)
                found.push(Math.round((separator.x + 1 - 25) / 36) - 1)
        }
        compare(found, data.separators)
        for (let b = 0; b < data.boards.length; ++b) {
            const bracket = findChild(area.plugMap, "boardBracket_" + b)
            compare(bracket.x, 25 + 6 + 36 * data.boards[b].boardFirstSlot)
            compare(bracket.width, data.boards[b].boardSlotsNum * 36 - 12)
            compare(bracket.y, 88 - 6)
            verify(bracket.y + bracket.height <= area.plugMap.height)
        }
    }

    // The application's palette, which the window of the program carries, for the shot.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }

    // A KP404 with its boards: an abonent with connections, one picked by its frame and one
    // added by clicks, not yet applied.
    function test_shot() {
        const M = modes
        device.boards = [{ boardFirstSlot: 0, boardType: 1, boardName: "MIC", boardSlotsNum: 2 },
                         { boardFirstSlot: 2, boardType: 2, boardName: "Analog", boardSlotsNum: 2 },
                         { boardFirstSlot: 4, boardType: 3, boardName: "DECT", boardSlotsNum: 4 }]
        device.layout = [row(0, M.MonoIn, "KP404-2.01", true), row(2, M.StereoIo, "KP404-2.02"), row(4, M.MonoOut, "KP404-2.03")]
        const page = createTemporaryObject(shot_component, testCase)
        const area = page.area
        area.device = device
        waitForRendering(area)
        click(area, 6, true)
        click(area, 6, false)
        mouseClick(area.addButton)
        mouseClick(frame(area, 1), 3, 3)
        compare(area.tableView.selectedRow, 1)
        waitForRendering(area)
        compare(_screenshots.take(testCase.Window.window, "devices-plug-map"), "")
    }

    function test_map_hidden_without_channels() {
        verify(!makeArea([], 0).plugMap.visible)
        verify(!makeArea([], 8, false).plugMap.visible)
        const area = makeArea([], 4)
        verify(area.plugMap.visible)
        device.audioIoCount = 0
        verify(!area.plugMap.visible)
    }
}
