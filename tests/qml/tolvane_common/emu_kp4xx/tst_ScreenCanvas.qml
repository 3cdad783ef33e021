import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The screen canvas: regions painted bit by bit and cut to the screen, the device and screen
// filters of regions and clears, and the slot areas' numbers, menus, drops and objects.
TestCase {
    id: testCase
    name: "ScreenCanvas"
    visible: true
    when: windowShown
    width: 400
    height: 200

    FakeAppWindow { id: appWindow }
    Component { id: bridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "kp-1" } }
    Component {
        id: canvasComponent
        TolCommonUi.ScreenCanvas {}
    }
    // A slot object and the abonent object that hands them out by channel and by free channel.
    Component {
        id: slotObjectComponent
        QtObject {
            property string title: ""
            property bool valid: true
            function getTitle() { return title }
            function getTitleOrId() { return title }
            function getSelfIcomAbonentObject() { return null }
        }
    }
    Component {
        id: abonentComponent
        QtObject {
            property var channels: ({})
            property var freeChannels: ({})
            function getChannelSlot(n) { return channels[n] ?? null }
            function getFreeChannelSlot(id) { return freeChannels[id] ?? null }
        }
    }
    // What a drag brings to a drop area: its source carries the dragged objects.
    Component {
        id: dragSourceComponent
        Item {
            id: dragSource
            width: 4; height: 4
            property var draggedObjects: []
            Drag.source: dragSource
            Drag.hotSpot.x: 2
            Drag.hotSpot.y: 2
        }
    }

    property var bridge: null

    function init() {
        bridge = createTemporaryObject(bridgeComponent, testCase)
    }

    function makeCanvas(props) {
        const device = createTemporaryObject(deviceComponent, testCase)
        const all = Object.assign({ bridgeObj: bridge, deviceObj: device, screenId: 1 }, props || {})
        const canvas = createTemporaryObject(canvasComponent, testCase, all)
        tryVerify(() => canvas.pixelsData !== null, 5000, "the canvas's buffer is made on its first paint")
        return canvas
    }

    function lit(canvas, x, y) {
        const buffer = canvas.pixelsData
        const red = buffer.data[(y * buffer.width + x) * 4]
        verify(red === 211 || red === 0, "pixel " + x + "," + y + " is drawn or erased, not " + red)
        return red === 211
    }
    // The pixels at `on` are lit, those at `off` dark.
    function checkPixels(canvas, on, off) {
        for (const p of on)
            verify(lit(canvas, p[0], p[1]), "lit at " + p)
        for (const p of off)
            verify(!lit(canvas, p[0], p[1]), "dark at " + p)
    }
    function fullScreen(value) {
        return new Array(128 * 8).fill(value)
    }

    function test_regionBits_data() {
        return [
            { tag: "one byte lights its top row only", x: 10, y: 20, w: 1, h: 8, bytes: [1],
              on: [[10, 20]], off: [[10, 21], [10, 24], [10, 27]] },
            { tag: "pages of eight rows, columns in order", x: 0, y: 0, w: 2, h: 16, bytes: [255, 0, 0, 1],
              on: [[0, 0], [0, 7], [1, 8]], off: [[1, 0], [1, 7], [0, 8], [0, 15], [1, 9], [1, 15]] },
            { tag: "signed bytes give the same bits", x: 0, y: 0, w: 2, h: 16, bytes: [-1, 0, 0, 1],
              on: [[0, 0], [0, 7], [1, 8]], off: [[1, 0], [1, 7], [0, 8], [0, 15], [1, 9], [1, 15]] },
            { tag: "a short page ends at the region's height", x: 5, y: 5, w: 1, h: 3, bytes: [255],
              on: [[5, 5], [5, 7]], off: [[5, 8]] },
        ]
    }
    function test_regionBits(data) {
        const canvas = makeCanvas()
        bridge.screenRegionUpdated("kp-1", 1, data.x, data.y, data.w, data.h, data.bytes)
        checkPixels(canvas, data.on, data.off)
    }

    // Each case starts from a fully lit screen.
    function test_regionsAreCutToTheScreen_data() {
        return [
            { tag: "missing bytes paint dark", x: 0, y: 0, w: 2, h: 8, bytes: [255],
              on: [[0, 0], [2, 0]], off: [[1, 0], [1, 7]] },
            { tag: "past the right and bottom edges nothing wraps", x: 126, y: 62, w: 4, h: 4,
              bytes: [0, 0, 0, 0], on: [[0, 63], [1, 63], [0, 0], [125, 63]], off: [[126, 62], [127, 63]] },
            { tag: "before the left and top edges nothing wraps", x: -2, y: -3, w: 4, h: 8,
              bytes: [0, 0, 0, 0], on: [[127, 0], [126, 1], [2, 0], [0, 5]], off: [[0, 0], [1, 4]] },
            { tag: "wholly outside writes nothing", x: 200, y: 10, w: 8, h: 8, bytes: [0, 0, 0, 0, 0, 0, 0, 0],
              on: [[0, 10], [127, 10], [127, 17]], off: [] },
            { tag: "a huge region without data darkens the screen only", x: 0, y: 0, w: 1000000, h: 1000000,
              bytes: [], on: [], off: [[0, 0], [127, 63], [64, 32]] },
            { tag: "a negative size writes nothing", x: 10, y: 10, w: -5, h: -5, bytes: [0],
              on: [[10, 10], [5, 5]], off: [] },
        ]
    }
    function test_regionsAreCutToTheScreen(data) {
        const canvas = makeCanvas()
        bridge.screenRegionUpdated("kp-1", 1, 0, 0, 128, 64, fullScreen(255))
        bridge.screenRegionUpdated("kp-1", 1, data.x, data.y, data.w, data.h, data.bytes)
        checkPixels(canvas, data.on, data.off)
        compare(canvas.pixelsData.data.length, canvas.width * canvas.height * 4)
    }

    // A region over what the screen shows: what it changes is written and shown, a pixel set by
    // hand is written again, and after a clear the screen starts dark.
    function test_regionsOverWhatIsShown() {
        const canvas = makeCanvas()
        bridge.screenRegionUpdated("kp-1", 1, 0, 0, 128, 64, fullScreen(255))
        canvas.setPixel(3, 0, 255, 0, 0)
        bridge.screenRegionUpdated("kp-1", 1, 0, 0, 4, 8, [255, 255, 0, 255])
        checkPixels(canvas, [[0, 0], [1, 0], [3, 0], [4, 0], [127, 63]], [[2, 0], [2, 7]])
        tryVerify(() => {
            const image = grabImage(canvas)
            return String(image.pixel(2, 0)) === "#000000" && String(image.pixel(3, 0)) === "#d3d3d3"
        }, 5000, "the changed column shows dark, the pixel set by hand lit again")
        canvas.clear()
        bridge.screenRegionUpdated("kp-1", 1, 0, 0, 1, 8, [1])
        checkPixels(canvas, [[0, 0]], [[0, 1], [3, 0], [64, 32]])
    }

    function test_regionFilter_data() {
        return [
            { tag: "own device and screen", device: "kp-1", screen: 1, paints: true },
            { tag: "empty device id addresses every panel", device: "", screen: 1, paints: true },
            { tag: "another device", device: "kp-2", screen: 1, paints: false },
            { tag: "another screen", device: "kp-1", screen: 0, paints: false },
            { tag: "screen -1", device: "kp-1", screen: -1, paints: false },
        ]
    }
    function test_regionFilter(data) {
        const canvas = makeCanvas()
        bridge.screenRegionUpdated(data.device, data.screen, 0, 0, 1, 8, [1])
        compare(lit(canvas, 0, 0), data.paints)
    }

    function test_clearFilter_data() {
        return [
            { tag: "every screen of the device", device: "kp-1", screen: -1, clears: true },
            { tag: "its own screen", device: "kp-1", screen: 1, clears: true },
            { tag: "empty device id with its screen", device: "", screen: 1, clears: true },
            { tag: "another screen", device: "kp-1", screen: 2, clears: false },
            { tag: "another device", device: "kp-2", screen: -1, clears: false },
        ]
    }
    function test_clearFilter(data) {
        const canvas = makeCanvas()
        bridge.screenRegionUpdated("kp-1", 1, 0, 0, 128, 64, fullScreen(255))
        bridge.screenCleared(data.device, data.screen)
        grabImage(canvas)  // the clear's paint has happened
        compare(lit(canvas, 3, 3), !data.clears)
        compare(lit(canvas, 127, 63), !data.clears)
    }

    function test_paintedScreenShowsTheBitmap() {
        const canvas = makeCanvas({ width: 256, screenScale: 2 })
        bridge.screenRegionUpdated("kp-1", 1, 4, 8, 2, 8, [255, 0])
        tryVerify(() => {
            const image = grabImage(canvas)
            return String(image.pixel(8, 16)) === "#d3d3d3" && String(image.pixel(9, 31)) === "#d3d3d3"
                    && String(image.pixel(10, 16)) === "#000000" && String(image.pixel(7, 16)) === "#000000"
                    && String(image.pixel(8, 15)) === "#000000"
        }, 5000, "column 4 drawn two pixels wide in light grey, column 5 black")
    }

    function test_regionBeforeTheContextIsReadyIsDropped() {
        const device = createTemporaryObject(deviceComponent, testCase)
        const canvas = createTemporaryObject(canvasComponent, null, { bridgeObj: bridge, deviceObj: device, screenId: 1 })
        const reports = []
        canvas.canvasAvailable.connect((screen, available) => reports.push([screen, available]))
        bridge.screenRegionUpdated("kp-1", 1, 0, 0, 128, 64, fullScreen(255))
        compare(canvas.pixelsData, null)
        canvas.parent = testCase
        tryCompare(reports, "length", 1, 5000)
        compare(reports[0], [1, true])
        tryVerify(() => canvas.pixelsData !== null, 5000)
        compare(String(grabImage(canvas).pixel(0, 0)), "#000000")
        verify(!lit(canvas, 64, 32))
    }

    function slotsOf(canvas) {
        const found = []
        for (let i = 0; i < canvas.channels; ++i)
            found.push(findChild(canvas, "slot" + i))
        return found
    }

    function test_slotNumbers_data() {
        return [
            { tag: "first row", screenRow: 0, ids: [6, 7] },
            { tag: "second row", screenRow: 1, ids: [4, 5] },
        ]
    }
    function test_slotNumbers(data) {
        const canvas = makeCanvas({ screenId: 3, screenRow: data.screenRow })
        compare(slotsOf(canvas).map(s => s.joystick_id), data.ids)
    }

    function test_rightClickAsksForTheSlotsMenu() {
        const canvas = makeCanvas({ screenId: 2 })
        const calls = []
        canvas.contextMenuCall.connect((id, point) => calls.push([id, point]))
        mouseClick(canvas, 100, 30, Qt.RightButton)
        compare(calls.length, 1)
        compare(calls[0][0], 5)
        const global = canvas.mapToGlobal(100, 30)
        fuzzyCompare(calls[0][1].x, global.x, 1)
        fuzzyCompare(calls[0][1].y, global.y, 1)
    }

    function test_dropNeedsExactlyOneObject_data() {
        return [
            { tag: "one object", objects: ["a"], emits: true },
            { tag: "two objects", objects: ["a", "b"], emits: false },
            { tag: "none", objects: [], emits: false },
        ]
    }
    function test_dropNeedsExactlyOneObject(data) {
        const canvas = makeCanvas({ screenId: 1 })
        const drops = []
        canvas.dropObjAction.connect((id, objects) => drops.push([id, objects]))
        const source = createTemporaryObject(dragSourceComponent, testCase, { draggedObjects: data.objects })
        const target = canvas.mapToItem(testCase, 90, 30)
        source.x = target.x - 2
        source.y = target.y - 2
        source.Drag.active = true
        source.Drag.drop()
        compare(drops.length, data.emits ? 1 : 0)
        if (data.emits)
            compare(drops[0], [3, data.objects])
    }

    // The free channel's slot stands in the service slot of the control screen only.
    function test_slotObjects() {
        const type = 10  // KP412
        const control = TolCommonUi.Validator.getControlScreenIndexByType(type)
        const service = TolCommonUi.Validator.getServiceChannelSlot(type, control)
        const abonent = createTemporaryObject(abonentComponent, testCase)
        const channels = {}
        for (let n = 0; n < 40; ++n)
            channels[n] = createTemporaryObject(slotObjectComponent, testCase, { title: "channel " + n })
        abonent.channels = channels
        abonent.freeChannels = { "ab-9": createTemporaryObject(slotObjectComponent, testCase, { title: "free" }) }
        const device = createTemporaryObject(deviceComponent, testCase,
                                             { deviceType: type, abonentObject: abonent, currentFreeChannelAbonentId: "ab-9" })
        const canvas = createTemporaryObject(canvasComponent, testCase,
                                             { bridgeObj: bridge, deviceObj: device, screenId: control })
        const titles = slotsOf(canvas).map(s => s.joystick_id === service ? "service " + s.objId : s.objId)
        const expected = slotsOf(canvas).map(s => s.joystick_id === service ? "service free" : "channel " + s.joystick_id)
        compare(titles, expected)
        verify(expected.indexOf("service free") >= 0, "the control screen holds the service slot")

        canvas.screenId = control + 1
        compare(slotsOf(canvas).map(s => s.objId), slotsOf(canvas).map(s => "channel " + s.joystick_id))
    }
}
