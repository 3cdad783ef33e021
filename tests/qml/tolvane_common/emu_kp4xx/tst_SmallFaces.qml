import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The small key panels and the belt pack: what each control sends to the bridge and out of the
// face, in order, and which faces start monitoring.
TestCase {
    id: testCase
    name: "SmallFaces"
    width: 1000
    height: 200
    visible: true
    when: windowShown

    Component { id: bridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "kp-1" } }
    Component { id: controllessComponent; TolCommonUi.ControllessArea { width: 852; height: 179 } }
    Component { id: kp402Component; TolCommonUi.Kp402Area {} }
    Component { id: kp403bpComponent; TolCommonUi.Kp403BPArea {} }
    Component { id: kp410Component; TolCommonUi.Kp410Area {} }

    readonly property var faces: ({ "ControllessArea": controllessComponent, "Kp402Area": kp402Component,
                                    "Kp403BPArea": kp403bpComponent, "Kp410Area": kp410Component })

    // The face's own signals go into the bridge's record, so the record shows the order of
    // bridge calls and face signals.
    function makeFace(name) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const face = createTemporaryObject(faces[name], testCase,
                                           { bridgeObj: bridge, deviceObj: createTemporaryObject(deviceComponent, testCase) })
        face.screenJoystickAction.connect((...args) => bridge._record(["face screen"].concat(args)))
        face.contextMenuAction.connect((...args) => bridge._record(["face menu"].concat(args)))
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

    // [face, control, gesture, record]. Gestures: "tap" and "right" clicks, "joystick" (a left
    // click on the right segment), "turn" (the encoder's step up), "menu" and "drop" (the
    // canvas asks for slot 1's menu, or gets objects on slot 1).
    function test_controls_data() {
        const screenKey = (face, keys, k) => [face, keys + "/key" + k, "tap",
                                              [["screen", "kp-1", 0, k, 2, 1], ["face screen", "kp-1", 0, k, 2, 1],
                                               ["screen", "kp-1", 0, k, 2, 2], ["face screen", "kp-1", 0, k, 2, 2]]]
        const gain = (face, id) => [face, "gainEncoder", "turn", [["gain", "kp-1", id, 0, 0]]]
        const table = [
            ["ControllessArea", "screenGroup/joystick/joystickControl", "joystick",
             [["screen", "kp-1", 0, 0, 1, 1], ["face screen", "kp-1", 0, 0, 1, 1],
              ["screen", "kp-1", 0, 0, 1, 2], ["face screen", "kp-1", 0, 0, 1, 2]]],
            ["ControllessArea", "screenGroup/canvas", "menu", [["face menu", "kp-1", 0, 1, Qt.point(4, 5)]]],
            ["ControllessArea", "screenGroup/canvas", "drop", [["face drop", "kp-1", 0, 1, ["abonent"]]]],
            screenKey("Kp402Area", "keys", 0), screenKey("Kp402Area", "keys", 1),
            gain("Kp402Area", 2),
            ["Kp403BPArea", "menuKeyM", "tap", [["menu", "kp-1", 5, 1, 0]]],
            ["Kp403BPArea", "menuKeyM", "right", [["menu", "kp-1", 5, 1, 0]]],
            ["Kp403BPArea", "menuKeyR", "tap", [["menu", "kp-1", 6, 3, 0]]],
            ["Kp403BPArea", "menuKeyR", "right", [["menu", "kp-1", 6, 3, 0]]],
            screenKey("Kp403BPArea", "screenKeys/keys", 0), screenKey("Kp403BPArea", "screenKeys/keys", 1),
            screenKey("Kp403BPArea", "screenKeys/keys", 2), screenKey("Kp403BPArea", "screenKeys/keys", 3),
            gain("Kp403BPArea", 4),
            screenKey("Kp410Area", "screenKeys/keys", 0), screenKey("Kp410Area", "screenKeys/keys", 1),
            gain("Kp410Area", 2),
        ]
        return table.map(row => ({ tag: row[0] + " " + row[1] + " " + row[2], face: row[0], control: row[1],
                                   gesture: row[2], record: row[3] }))
    }
    function test_controls(data) {
        const made = makeFace(data.face)
        const control = find(made.face, data.control)
        if (data.gesture === "tap")
            mouseClick(control)
        else if (data.gesture === "right")
            mouseClick(control, control.width / 2, control.height / 2, Qt.RightButton)
        else if (data.gesture === "joystick")
            mouseClick(control, 41, 23)
        else if (data.gesture === "turn")
            control.joystickAction(0, 0)
        else if (data.gesture === "menu")
            control.contextMenuCall(1, Qt.point(4, 5))
        else
            control.dropObjAction(1, ["abonent"])
        compare(made.bridge.actions, data.record)
    }

    // Faces with a screen start monitoring once it is ready, and again at once when management
    // starts anew; the KP402 has no screen and never does.
    function test_monitoring_data() {
        return [
            { tag: "ControllessArea", face: "ControllessArea", starts: true },
            { tag: "Kp403BPArea", face: "Kp403BPArea", starts: true },
            { tag: "Kp410Area", face: "Kp410Area", starts: true },
            { tag: "Kp402Area", face: "Kp402Area", starts: false },
        ]
    }
    function test_monitoring(data) {
        const made = makeFace(data.face)
        if (data.starts)
            tryCompare(made.bridge, "startCalls", 1, 5000)
        made.bridge.managementEnabled("kp-2", true)
        made.bridge.managementEnabled("kp-1", true)
        compare(made.bridge.startCalls, data.starts ? 2 : 0)
        compare(made.bridge.startedIds, data.starts ? ["kp-1", "kp-1"] : [])
    }

    function test_hiddenScreenKeepsTheFrames() {
        const made = makeFace("ControllessArea")
        made.face.screenVisible = false
        verify(!find(made.face, "screenGroup").visible)
        compare(made.face.children[0].children[0].children.length, 4)
    }

    // The key lamps answer to the bridge's key index on the faces too.
    function test_lampsOnAFace() {
        const made = makeFace("Kp403BPArea")
        made.bridge.buttonLedUpdated(3, "#ff8000")
        compare(find(made.face, "screenKeys/keys/key3").color, Qt.color("#ff8000"))
        compare(find(made.face, "screenKeys/keys/key2").color, TolCommonUi.Style.commonButtonColor)
    }
}
