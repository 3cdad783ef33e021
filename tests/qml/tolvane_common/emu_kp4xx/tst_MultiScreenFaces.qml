import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The eight multi-screen faces: the screens, joysticks and slot numbers of each, their menu and
// keypad, the device-type rules that must agree with them, and what each control sends to the
// bridge and out of the face, in order.
TestCase {
    id: testCase
    name: "MultiScreenFaces"
    width: 1600
    height: 420
    visible: true
    when: windowShown

    Component { id: bridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "kp-1" } }
    Component { id: kp408Component; TolCommonUi.Kp408Area {} }
    Component { id: kp412Component; TolCommonUi.Kp412Area {} }
    Component { id: kp416Component; TolCommonUi.Kp416Area {} }
    Component { id: kp420Component; TolCommonUi.Kp420Area {} }
    Component { id: kp424Component; TolCommonUi.Kp424Area {} }
    Component { id: kp432Component; TolCommonUi.Kp432Area {} }
    Component { id: kp440Component; TolCommonUi.Kp440Area {} }
    Component { id: kp440tComponent; TolCommonUi.Kp440TArea {} }

    readonly property var faces: ({ "KP408": kp408Component, "KP412": kp412Component, "KP416": kp416Component,
                                    "KP420": kp420Component, "KP424": kp424Component, "KP432": kp432Component,
                                    "KP440": kp440Component, "KP440T": kp440tComponent })

    // The face's own signals go into the bridge's record, so the record shows the order of bridge
    // calls and face signals. Context requests are recorded without their position.
    function makeFace(model) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const face = createTemporaryObject(faces[model], testCase,
                                           { bridgeObj: bridge, deviceObj: createTemporaryObject(deviceComponent, testCase) })
        face.screenJoystickAction.connect((...args) => bridge._record(["face screen"].concat(args)))
        face.contextMenuAction.connect((device_id, screen_id, joystick_id) => bridge._record(["face menu", device_id, screen_id, joystick_id]))
        face.dropObjectsAction.connect((...args) => bridge._record(["face drop"].concat(args)))
        waitForRendering(face)
        return { face: face, bridge: bridge }
    }
    function find(root, path) {
        let item = root
        for (const name of path.split("/"))
            item = findChild(item, name)
        verify(item, path)
        return item
    }

    // [model, screens, joysticks per screen, screens of key row 1, control screen, free channel,
    // control joysticks, menu joystick / encoder (none on the KP432), keys].
    readonly property var faceTable: [
        ["KP408", 5, 2, [], 4, 8, [9], [11, 10], 0],
        ["KP412", 7, 2, [], 6, 12, [13], [15, 14], 0],
        ["KP416", 4, 4, [], 3, 14, [15], [17, 16], 0],
        ["KP420", 5, 4, [], 4, 18, [19], [21, 20], 0],
        ["KP424", 14, 2, [7, 8, 9, 10, 11, 12, 13], 6, 12, [13], [29, 28], 0],
        ["KP432", 10, 4, [], 4, 18, [19, 39], null, 16],
        ["KP440", 10, 4, [5, 6, 7, 8, 9], 4, 18, [19], [41, 40], 0],
        ["KP440T", 10, 4, [5, 6, 7, 8, 9], 4, 18, [19], [41, 40], 15],
    ]
    function faceRows() {
        return faceTable.map(row => ({ tag: row[0], model: row[0], screens: row[1], amount: row[2], upper: row[3],
                                       controlScreen: row[4], free: row[5], control: row[6], menu: row[7], keys: row[8] }))
    }

    // Each face has exactly its screens, numbered from 0, each with its joysticks of the right
    // type and its slot numbers; it starts monitoring once they are all ready.
    function test_screensAndJoysticks_data() { return faceRows() }
    function test_screensAndJoysticks(data) {
        const made = makeFace(data.model)
        const face = made.face
        compare([face.width, face.height], [TolCommonUi.Style.AreaWidth[data.model], TolCommonUi.Style.AreaHeight[data.model]])
        compare(face.screenCount, data.screens)
        const t = TolCommonUi.Joystick.JoystickType
        for (let s = 0; s < data.screens; ++s) {
            const screen = find(face, "screen" + s)
            const row = data.upper.indexOf(s) >= 0 ? 1 : 0
            compare([screen.screenId, screen.screenRow, screen.joystickAmount], [s, row, data.amount], "screen " + s)
            const canvas = find(screen, "canvas")
            for (let p = 0; p < data.amount; ++p) {
                const id = s * data.amount + p
                const type = id === data.free && s === data.controlScreen ? t.FreeChannel
                                                                           : data.control.indexOf(id) >= 0 ? t.Control : t.Numbered
                compare(find(screen, "joystick" + id).joystickType, type, "joystick " + id)
                compare(find(canvas, "slot" + p).joystick_id, id - 2 * row, "slot " + p + " of screen " + s)
            }
        }
        compare(findChild(face, "screen" + data.screens), null)
        compare(findChild(face, "screen-1"), null)
        const menu = findChild(face, "menu")
        compare(menu ? [menu.joystick_id, menu.encoder_id] : null, data.menu)
        const keypad = findChild(face, "keypad")
        compare(!!keypad, data.keys > 0)
        if (keypad)
            compare([!!findChild(keypad, "key" + (data.keys - 1)), findChild(keypad, "key" + data.keys)], [true, null])
        tryCompare(made.bridge, "startCalls", 1, 5000)
        compare(made.bridge.startedIds, ["kp-1"])
    }

    // The device-type rules the view uses to spot the service slot name the same screen and key.
    function test_rulesAgreeWithTheFaces_data() { return faceRows() }
    function test_rulesAgreeWithTheFaces(data) {
        const type = TolCommonUi.Enums.DeviceType[data.model]
        compare(TolCommonUi.Validator.getControlScreenIndexByType(type), data.controlScreen) // qmllint disable type
        if (data.model !== "KP432")
            compare(TolCommonUi.Validator.getServiceChannelSlot(type, data.controlScreen), data.free) // qmllint disable type
    }

    // [model, control, gesture, record]. Gestures: "up" (a left click on a joystick's upper
    // segment), "latch" (two right clicks there), "tap" and "latchKey" (a key clicked, or right
    // clicked twice), "turn" (the encoder's step), "menu" (a right click on a slot area) and
    // "drop" (objects dropped on a slot area).
    function test_controls_data() {
        const press = (model, screen, id) => {
            const path = "screen" + screen + "/joystick" + id + "/joystickControl"
            return [model, path, "up", [["screen", "kp-1", screen, id, 0, 1], ["face screen", "kp-1", screen, id, 0, 1],
                                        ["screen", "kp-1", screen, id, 0, 2], ["face screen", "kp-1", screen, id, 0, 2]]]
        }
        const slotMenu = (model, screen, slot, reported) => [model, "screen" + screen + "/canvas/slot" + slot, "menu",
                                                             [["face menu", "kp-1", screen, reported]]]
        const key = (model, index, code) => [model, "keypad/key" + index, "tap",
                                             [["dialer", "kp-1", code, 2, 1], ["dialer", "kp-1", code, 2, 2]]]
        const table = Object.keys(faces).map(model => press(model, 0, 0)).concat([
            press("KP408", 4, 8), press("KP408", 4, 9), press("KP408", 2, 5),
            press("KP416", 3, 12), press("KP416", 3, 15),
            press("KP424", 13, 27), press("KP424", 7, 14),
            slotMenu("KP424", 7, 0, 12), slotMenu("KP424", 0, 0, 0),
            press("KP440", 5, 20), slotMenu("KP440", 5, 0, 18),
            press("KP440T", 5, 20), slotMenu("KP440T", 5, 0, 18), slotMenu("KP440T", 9, 3, 37),
            press("KP432", 9, 39), slotMenu("KP432", 5, 0, 20), slotMenu("KP432", 9, 3, 39),
            ["KP424", "menu/encoder", "turn", [["gain", "kp-1", 28, 0, 0]]],
            ["KP440T", "menu/encoder", "turn", [["gain", "kp-1", 40, 0, 0]]],
            ["KP412", "menu/menuJoystick/joystickControl", "up", [["menu", "kp-1", 15, 0, 1], ["menu", "kp-1", 15, 0, 2]]],
            ["KP420", "screen2/joystick9/joystickControl", "latch",
             [["screen", "kp-1", 2, 9, 0, 1], ["face screen", "kp-1", 2, 9, 0, 1],
              ["screen", "kp-1", 2, 9, 0, 2], ["face screen", "kp-1", 2, 9, 0, 2]]],
            ["KP412", "screen3/canvas/slot1", "drop", [["face drop", "kp-1", 3, 7, ["abonent"]]]],
            ["KP440", "screen6/canvas/slot2", "drop", [["face drop", "kp-1", 6, 24, ["abonent"]]]],
            ["KP432", "screen3/canvas/slot2", "drop", []],
            key("KP440T", 0, 0x31), key("KP440T", 4, 0x2E), key("KP440T", 14, 0x2C),
            key("KP432", 0, 0x32), key("KP432", 7, 0xFF), key("KP432", 15, 0x2C),
            ["KP440T", "keypad/key8", "latchKey", [["dialer", "kp-1", 0x30, 2, 1], ["dialer", "kp-1", 0x30, 2, 2]]],
        ])
        return table.map(row => ({ tag: row[0] + " " + row[1] + " " + row[2], model: row[0], control: row[1],
                                   gesture: row[2], record: row[3] }))
    }
    function test_controls(data) {
        const made = makeFace(data.model)
        const control = find(made.face, data.control)
        if (data.gesture === "up") {
            mouseClick(control, 23, 5)
        } else if (data.gesture === "latch") {
            mouseClick(control, 23, 5, Qt.RightButton)
            mouseClick(control, 23, 5, Qt.RightButton)
        } else if (data.gesture === "tap") {
            mouseClick(control)
        } else if (data.gesture === "latchKey") {
            mouseClick(control, control.width / 2, control.height / 2, Qt.RightButton)
            compare(made.bridge.actions.length, 1, "one press while latched")
            mouseClick(control, control.width / 2, control.height / 2, Qt.RightButton)
        } else if (data.gesture === "turn") {
            control.joystickAction(0, 0)
        } else if (data.gesture === "menu") {
            mouseClick(control, control.width / 2, control.height / 2, Qt.RightButton)
        } else {
            // The canvas reports a drop with the number of the slot it landed on.
            find(made.face, data.control.split("/").slice(0, 2).join("/")).dropObjAction(control.joystick_id, ["abonent"])
        }
        compare(made.bridge.actions, data.record)
    }

    // The keypads' labels and codes, row by row, as drawn.
    function test_keypads_data() {
        return [
            { tag: "KP440T", model: "KP440T", columns: 5,
              keys: [["1", 0x31], ["2", 0x32], ["3", 0x33], ["PGM", 0x2A], ["MENU", 0x2E],
                     ["4", 0x34], ["5", 0x35], ["6", 0x36], ["0", 0x30], ["FWD", 0x2D],
                     ["7", 0x37], ["8", 0x38], ["9", 0x39], ["CLR", 0x2B], ["BACK", 0x2C]] },
            { tag: "KP432", model: "KP432", columns: 4,
              keys: [["МЕНЮ", 0x32], ["ГРМК", 0x31], ["ПРМ", 0x39], ["ПРД", 0x2E],
                     ["ИСТЧ", 0x34], ["ЗАГЛ", 0x35], ["\u{1F879}", 0x2A], ["", 0xFF],
                     ["НАЗН", 0x33], ["\u{1F878}", 0x36], ["\u25C9", 0x30], ["\u{1F87A}", 0x2D],
                     ["КОПИ", 0x37], ["СБРС", 0x38], ["\u{1F87B}", 0x2B], ["\u232B", 0x2C]] },
        ]
    }
    function test_keypads(data) {
        const made = makeFace(data.model)
        compare(made.face.buttonData.map(k => [k.title, k.id]), data.keys)
        compare(find(made.face, "keypad").columns, data.columns)
        let previous = null
        for (let i = 0; i < data.keys.length; ++i) {
            const key = find(made.face, "keypad/key" + i)
            compare(key.text, data.keys[i][0])
            verify(key.holdable)
            // Row by row: a key right of the one before it, or first of a lower row.
            if (previous && i % data.columns !== 0)
                verify(key.x > previous.x && key.y === previous.y, "key " + i)
            else if (previous)
                verify(key.x < previous.x && key.y > previous.y, "key " + i)
            previous = key
        }
    }

    // A latched screen joystick or key sends its release when the face goes.
    function test_faceGoneReleasesLatchedControls() {
        const made = makeFace("KP440T")
        mouseClick(find(made.face, "screen1/joystick5/joystickControl"), 23, 5, Qt.RightButton)
        const key = find(made.face, "keypad/key1")
        mouseClick(key, key.width / 2, key.height / 2, Qt.RightButton)
        const bridge = made.bridge
        made.face.destroy()
        const released = () => bridge.actions.filter(a => (a[0] === "screen" || a[0] === "dialer") && a[a.length - 1] === 2)
        tryVerify(() => released().length === 2)
        compare(released().sort(), [["dialer", "kp-1", 0x32, 2, 2], ["screen", "kp-1", 1, 5, 0, 2]])
    }
}
