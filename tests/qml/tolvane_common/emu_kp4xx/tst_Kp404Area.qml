import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The KP404 gateway face: its four board places report their own positions, its five-way
// joystick goes to the bridge and out of the face, and it starts monitoring once its screen is
// ready.
TestCase {
    id: testCase
    name: "Kp404Area"
    width: 1600
    height: 400
    visible: true
    when: windowShown

    readonly property var p: TolCommonUi.Enums.DectClientStateParamId

    Component { id: bridgeComponent; LoggedPanelBridge { deviceId: "gw-4" } }
    Component { id: consoleBridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "gw-4" } }
    Component { id: faceComponent; TolCommonUi.Kp404Area {} }

    function makeFace(bridge, device) {
        const face = createTemporaryObject(faceComponent, testCase, { bridgeObj: bridge, deviceObj: device })
        waitForRendering(face)
        return face
    }
    function choose(combo, index) {
        combo.currentIndex = index - 1
        combo.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(combo.currentIndex, index)
    }

    function test_boardPlaces_data() {
        const rows = []
        for (let b = 0; b < 4; ++b)
            rows.push({ tag: "place " + b, board: b })
        return rows
    }
    function test_boardPlaces(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const face = makeFace(bridge, bridge)
        const b = data.board
        const board = findChild(face, "board" + b)
        choose(findChild(board, "boardType"), TolCommonUi.Enums.Kp404BoardType.DECT)
        waitForRendering(face)
        compare(bridge.log.slice(-1), [["kp404BoardModify", b, TolCommonUi.Enums.Kp404BoardType.DECT]])
        bridge.log = []
        mouseClick(findChild(findChild(board, "dect3"), "keyP"))
        compare(bridge.log.slice(1, 3), [["dectCtrlStateModify", b, 3, true], ["dectAction", p.DectUnitAppear, b, 3, 0, ""]])
        bridge.log = []
        mouseClick(findChild(board, "reset"))
        compare(bridge.log.map(e => e[0]), ["dectCtrlId", "eraseDectId", "dectAction"])
        compare(bridge.log[1], ["eraseDectId", b])
        compare(bridge.log[2].slice(0, 5), ["dectAction", p.DectBaseReset, b, 0, 0])
    }

    // The joystick's actions reach the bridge first and then leave the face; the screen's menu
    // requests go nowhere.
    function test_joystick() {
        const bridge = createTemporaryObject(consoleBridgeComponent, testCase)
        const face = makeFace(bridge, createTemporaryObject(deviceComponent, testCase))
        face.screenJoystickAction.connect((...args) => bridge._record(["face screen"].concat(args)))
        face.contextMenuAction.connect((...args) => bridge._record(["face menu"].concat(args)))
        const group = findChild(face, "screenGroup")
        mouseClick(findChild(findChild(group, "legacyJoystick"), "direction1"))
        findChild(group, "canvas").contextMenuCall(0, Qt.point(3, 3))
        compare(bridge.actions, [["screen", "gw-4", 0, 0, 1, 1], ["face screen", "gw-4", 0, 0, 1, 1],
                                 ["screen", "gw-4", 0, 0, 1, 2], ["face screen", "gw-4", 0, 0, 1, 2]])
    }

    function test_monitoringStartsOnceTheScreenIsReady() {
        const bridge = createTemporaryObject(consoleBridgeComponent, testCase)
        makeFace(bridge, createTemporaryObject(deviceComponent, testCase))
        tryCompare(bridge, "startCalls", 1, 5000)
        bridge.managementEnabled("gw-4", true)
        compare(bridge.startedIds, ["gw-4", "gw-4"])
    }
}
