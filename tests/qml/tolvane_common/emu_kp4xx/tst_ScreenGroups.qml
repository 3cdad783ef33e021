import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The screen groups: key rows (numbers, gestures, lamps), the screen with a row of joysticks
// (numbers, types, size, reports), the screen with a four-way joystick,
// the gateway screen with the five-way joystick, and the menu area.
TestCase {
    id: testCase
    name: "ScreenGroups"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: bridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "kp-1" } }
    Component {
        id: keyRowComponent
        TolCommonUi.ButtonControl {
            property var sent: []
            width: 65
            height: 30
            btnAmount: 2
            screenId: 1
            useClick: false
            onScreenJoystickAction: (screenId, joystick_id, btn_direction, btn_action) => {
                sent = sent.concat([[screenId, joystick_id, btn_direction, btn_action]])
            }
        }
    }
    Component {
        id: controlScreenComponent
        TolCommonUi.ControlScreen {
            property var sent: []
            onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => sent = sent.concat([["joystick", screen_id, joystick_id, btn_direction, btn_action]])
            onContextMenuCallAction: (screenId, joystick_id, position) => sent = sent.concat([["menu", screenId, joystick_id, position]])
            onDropObjAction: (joystick_id, draggedObjects) => sent = sent.concat([["drop", joystick_id, draggedObjects]])
            onCanvasAvailable: (screen_id, available) => sent = sent.concat([["available", screen_id, available]])
        }
    }
    Component {
        id: controllessComponent
        TolCommonUi.ControllessScreen {
            property var sent: []
            screenId: 3
            onScreenJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => sent = sent.concat([["joystick", screen_id, joystick_id, btn_direction, btn_action]])
            onContextMenuCallAction: (screenId, joystick_id, position) => sent = sent.concat([["menu", screenId, joystick_id, position]])
            onDropObjAction: (joystick_id, draggedObjects) => sent = sent.concat([["drop", joystick_id, draggedObjects]])
            onSetCanvasAvailable: (screen_id, available) => sent = sent.concat([["available", screen_id, available]])
        }
    }
    Component {
        id: gatewayComponent
        TolCommonUi.ControllessScreenKp404 {
            property var sent: []
            screenId: 2
            onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => sent = sent.concat([[screen_id, joystick_id, btn_direction, btn_action]])
        }
    }
    Component {
        id: legacyComponent
        TolCommonUi.LegacyJoystick {
            property var sent: []
            joystick_id: 0
            iconSize: 24
            onAction: (btn_direction, btn_action) => sent = sent.concat([[btn_direction, btn_action]])
        }
    }
    Component {
        id: menuComponent
        Item {
            id: holder
            width: 150
            height: 200
            property alias menu: menu
            property var sent: []
            TolCommonUi.JoystickMenu {
                id: menu
                joystick_id: 15
                encoder_id: 14
                onMenuJoystickAction: (joystick_id, btn_direction, btn_action) => holder.sent = holder.sent.concat([["menu", joystick_id, btn_direction, btn_action]])
                onEncoderAction: (control_id, btn_direction, btn_action) => holder.sent = holder.sent.concat([["encoder", control_id, btn_direction, btn_action]])
            }
        }
    }

    function make(component, props) {
        const item = createTemporaryObject(component, testCase, props)
        waitForRendering(item)
        return item
    }
    function holdLeft(key) {
        const tap = findChild(key, "leftTap")
        mousePress(key, key.width / 2, key.height / 2, Qt.LeftButton)
        tryVerify(() => tap.timeHeld >= 0.6, 5000)
    }
    // Gestures on a key: "tap", "long" (held past the long press), "right", "off" (pressed and
    // dragged off), "longOff" (held past the long press, then dragged off).
    function gesture(key, kind) {
        const cx = key.width / 2, cy = key.height / 2
        if (kind === "tap") {
            mouseClick(key, cx, cy, Qt.LeftButton)
        } else if (kind === "right") {
            mouseClick(key, cx, cy, Qt.RightButton)
        } else if (kind === "long") {
            holdLeft(key)
            mouseRelease(key, cx, cy, Qt.LeftButton)
        } else {
            if (kind === "off")
                mousePress(key, cx, cy, Qt.LeftButton)
            else
                holdLeft(key)
            mouseMove(key, cx, cy + 60)
            mouseRelease(key, cx, cy + 60, Qt.LeftButton)
        }
    }

    // [useClick, gesture, actions sent]: every release follows its press, and a long left press
    // counts as a tap.
    function test_keyRowGestures_data() {
        const table = [
            [false, "tap", [1, 2]],
            [false, "long", [1, 2]],
            [false, "off", []],
            [false, "longOff", []],
            [false, "right", []],
            [true, "tap", [0]],
            [true, "long", []],
            [true, "off", []],
            [true, "right", [0]],
        ]
        const rows = []
        for (const row of table) {
            for (const position of [0, 1])
                rows.push({ tag: (row[0] ? "click mode " : "press mode ") + row[1] + " on key " + position,
                            useClick: row[0], gesture: row[1], position: position,
                            sent: row[2].map(action => [1, 2 + position, 2, action]) })
        }
        return rows
    }
    function test_keyRowGestures(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const keys = make(keyRowComponent, { bridgeObj: bridge, useClick: data.useClick })
        gesture(findChild(keys, "key" + data.position), data.gesture)
        compare(keys.sent, data.sent)
    }

    // Lamps answer to the key's position, not its number, on every row of the same bridge;
    // black whatever its alpha is off.
    function test_lamps_data() {
        return [
            { tag: "red on the second key", updates: [[1, "#ff0000"]], colours: [null, "#ff0000"] },
            { tag: "black turns it off again", updates: [[1, "#ff0000"], [1, "#000000"]], colours: [null, null] },
            { tag: "transparent black is off too", updates: [[0, "#00ff00"], [0, "#80000000"]], colours: [null, null] },
            { tag: "an index of no key changes nothing", updates: [[2, "#ff0000"], [-1, "#ff0000"]], colours: [null, null] },
            { tag: "index 0 on screen 1 is the first key", updates: [[0, "#0000ff"]], colours: ["#0000ff", null] },
        ]
    }
    function test_lamps(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const rows = [make(keyRowComponent, { bridgeObj: bridge }), make(keyRowComponent, { bridgeObj: bridge, screenId: 0, y: 40 })]
        for (const update of data.updates)
            bridge.buttonLedUpdated(update[0], update[1])
        for (const keys of rows) {
            for (let p = 0; p < 2; ++p) {
                const expected = data.colours[p] === null ? TolCommonUi.Style.commonButtonColor : Qt.color(data.colours[p])
                compare(findChild(keys, "key" + p).color, expected, "key " + p)
            }
        }
    }

    // [screenId, joysticks, free channel, control, numbers, types by number]; the free-channel
    // joystick wins when both name the same one.
    function test_controlScreenJoysticks_data() {
        const t = TolCommonUi.Joystick.JoystickType
        return [
            { tag: "screen 6, two, free 12 and control 13", screenId: 6, amount: 2, free: 12, control: 13,
              types: { 12: t.FreeChannel, 13: t.Control } },
            { tag: "screen 6, two, none", screenId: 6, amount: 2, free: -1, control: -1,
              types: { 12: t.Numbered, 13: t.Numbered } },
            { tag: "screen 4, four, both on 17", screenId: 4, amount: 4, free: 17, control: 17,
              types: { 16: t.Numbered, 17: t.FreeChannel, 18: t.Numbered, 19: t.Numbered } },
            { tag: "screen 0, four, control 3", screenId: 0, amount: 4, free: -1, control: 3,
              types: { 0: t.Numbered, 1: t.Numbered, 2: t.Numbered, 3: t.Control } },
        ]
    }
    function test_controlScreenJoysticks(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const group = make(controlScreenComponent, { bridgeObj: bridge, deviceObj: createTemporaryObject(deviceComponent, testCase),
                                                     screenId: data.screenId, joystickAmount: data.amount,
                                                     freeChannelJoystickNum: data.free, controlJoystickNum: data.control })
        for (const number in data.types)
            compare(findChild(group, "joystick" + number).joystickType, data.types[number], "joystick " + number)
        compare(findChild(group, "joystick" + (data.screenId * data.amount - 1)), null)
        compare(findChild(group, "joystick" + ((data.screenId + 1) * data.amount)), null)
    }

    function test_controlScreenSizeAndReports() {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const group = make(controlScreenComponent, { bridgeObj: bridge, deviceObj: createTemporaryObject(deviceComponent, testCase),
                                                     screenId: 6, screenScale: 2 })
        const canvas = findChild(group, "canvas")
        const area = findChild(group, "joystickArea")
        compare([canvas.width, canvas.height, area.width, area.height], [256, 64, 256, 64])
        tryVerify(() => group.sent.length > 0, 5000, "the canvas reports its readiness")
        mouseClick(findChild(findChild(group, "joystick13"), "joystickControl"), 23, 5)
        canvas.contextMenuCall(12, Qt.point(1, 2))
        canvas.dropObjAction(13, ["abonent"])
        compare(group.sent, [["available", 6, true], ["joystick", 6, 13, 0, 1], ["joystick", 6, 13, 0, 2],
                             ["menu", 6, 12, Qt.point(1, 2)], ["drop", 13, ["abonent"]]])
    }

    function test_controllessScreenReports() {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const group = make(controllessComponent, { bridgeObj: bridge, deviceObj: createTemporaryObject(deviceComponent, testCase) })
        tryVerify(() => group.sent.length > 0, 5000, "the canvas reports its readiness")
        compare(group.sent, [["available", 3, true]])
        const joystick = findChild(group, "joystick")
        verify(!findChild(joystick, "joystickLabel").visible)
        const control = findChild(joystick, "joystickControl")
        mouseClick(control, 41, 23, Qt.LeftButton)
        const canvas = findChild(group, "canvas")
        canvas.contextMenuCall(1, Qt.point(5, 6))
        canvas.dropObjAction(0, ["abonent"])
        compare(group.sent.slice(1), [["joystick", 3, 0, 1, 1], ["joystick", 3, 0, 1, 2],
                                     ["menu", 3, 1, Qt.point(5, 6)], ["drop", 0, ["abonent"]]])
    }

    function test_gatewayScreenReportsItsJoystickOnly() {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const group = make(gatewayComponent, { bridgeObj: bridge, deviceObj: createTemporaryObject(deviceComponent, testCase) })
        const joystick = findChild(group, "legacyJoystick")
        compare([joystick.width, joystick.height], [96, 96])
        mouseClick(findChild(joystick, "direction4"))
        compare(group.sent, [[2, 0, 4, 1], [2, 0, 4, 2]])
    }

    // Each step: [gesture, direction] on the five-way joystick.
    function test_legacyJoystick_data() {
        const rows = []
        for (let d = 0; d < 5; ++d)
            rows.push({ tag: "tap " + d, steps: [["tap", d]], sent: [[d, 1], [d, 2]] })
        return rows.concat([
            { tag: "held left: press at the long press, release at the release", steps: [["long", 3]], sent: [[3, 1], [3, 2]] },
            { tag: "right button", steps: [["right", 0], ["right", 4]], sent: [] },
            { tag: "dragged off before the long press", steps: [["off", 2]], sent: [] },
            { tag: "held, then dragged off: released at the move", steps: [["longOff", 1]], sent: [[1, 1], [1, 2]] },
        ])
    }
    function test_legacyJoystick(data) {
        const joystick = make(legacyComponent)
        for (const step of data.steps)
            gesture(findChild(joystick, "direction" + step[1]), step[0])
        compare(joystick.sent, data.sent)
        verify(!joystick.isButtonHeld())
    }

    function test_legacyJoystickInterlockAndNotHoldable() {
        const joystick = make(legacyComponent)
        holdLeft(findChild(joystick, "direction0"))
        compare(joystick.sent, [[0, 1]])
        mouseClick(findChild(joystick, "direction1"))
        compare(joystick.sent, [[0, 1]], "another direction stays out while one is down")
        mouseRelease(findChild(joystick, "direction0"), 12, 12, Qt.LeftButton)
        compare(joystick.sent, [[0, 1], [0, 2]])
        joystick.holdable = false
        gesture(findChild(joystick, "direction2"), "long")
        compare(joystick.sent, [[0, 1], [0, 2]], "a long press on a joystick that cannot hold sends nothing")
    }

    function test_legacyJoystickDestroyedWhileDownSendsOneRelease() {
        const joystick = createTemporaryObject(legacyComponent, testCase)
        waitForRendering(joystick)
        const sent = []
        joystick.action.connect((btn_direction, btn_action) => sent.push([btn_direction, btn_action]))
        holdLeft(findChild(joystick, "direction3"))
        joystick.destroy()
        tryVerify(() => sent.length >= 2)
        compare(sent, [[3, 1], [3, 2]])
    }

    function test_menuArea() {
        const holder = make(menuComponent)
        const menu = holder.menu
        verify(!findChild(findChild(menu, "menuJoystick"), "joystickLabel").visible)
        compare(menu.coverHeight, 0)
        const control = findChild(findChild(menu, "menuJoystick"), "joystickControl")
        // A right click latches the direction; the encoder still reports under its own number.
        mouseClick(control, 23, 41, Qt.RightButton)
        findChild(menu, "encoder").joystickAction(0, 0)
        mouseClick(control, 23, 41, Qt.RightButton)
        compare(holder.sent, [["menu", 15, 2, 1], ["encoder", 14, 0, 0], ["menu", 15, 2, 2]])
    }
}
