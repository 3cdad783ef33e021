import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The microphone panel: its key's press and release switch the fifth input and go out as key 0
// of screen 0, and with the console's bridge (no inputs) the key sends nothing.
TestCase {
    id: testCase
    name: "Kp403Area"
    width: 900
    height: 200
    visible: true
    when: windowShown

    Component { id: bridgeComponent; LoggedPanelBridge { deviceId: "kp-403" } }
    Component { id: consoleBridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "kp-403" } }
    Component { id: faceComponent; TolCommonUi.Kp403Area {} }
    Component { id: spyComponent; SignalSpy { signalName: "screenJoystickAction" } }

    function makeFace(bridge, device) {
        const face = createTemporaryObject(faceComponent, testCase, { bridgeObj: bridge, deviceObj: device })
        waitForRendering(face)
        return face
    }
    function gesture(key, kind) {
        if (kind === "tap") {
            mouseClick(key)
            return
        }
        const tap = findChild(key, "leftTap")
        mousePress(key)
        tryVerify(() => tap.timeHeld >= 0.6, 5000)
        mouseRelease(key)
    }

    function test_keySwitchesTheFifthInput_data() {
        const sent = (before, value, action) => {
            const gpi = before.slice()
            while (gpi.length < 5)
                gpi.push(0)
            gpi.fill(0, 0, 4)
            gpi[4] = value
            return [["gpi", gpi], ["gpiModify", gpi], ["screen", "kp-403", 0, 0, 2, action]]
        }
        const rows = []
        for (const kind of ["tap", "long"]) {
            for (const before of [[], [true, true, true], [1, 1, 1, 1, 0, 1, 1]]) {
                const pressed = sent(before, 1, 1)
                const released = sent(pressed[0][1], 0, 2)
                rows.push({ tag: kind + " from " + JSON.stringify(before), kind: kind, before: before,
                            expected: pressed.concat(released) })
            }
        }
        return rows
    }
    function test_keySwitchesTheFifthInput(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase, { gpi: data.before })
        const face = makeFace(bridge, bridge)
        const spy = createTemporaryObject(spyComponent, testCase, { target: face })
        bridge.log = []
        gesture(findChild(face, "micKey"), data.kind)
        compare(bridge.log, data.expected)
        // The host learns nothing of this key.
        compare(spy.count, 0)
    }

    function test_consoleBridgeSendsNothing() {
        const bridge = createTemporaryObject(consoleBridgeComponent, testCase)
        const face = makeFace(bridge, createTemporaryObject(deviceComponent, testCase))
        ignoreWarning(/Kp403Area\.qml.*TypeError/)
        ignoreWarning(/Kp403Area\.qml.*TypeError/)
        mouseClick(findChild(face, "micKey"))
        compare(bridge.actions, [])
    }

    // No screen: monitoring never starts, not even when management starts.
    function test_neverStartsMonitoring() {
        const bridge = createTemporaryObject(consoleBridgeComponent, testCase)
        const face = makeFace(bridge, createTemporaryObject(deviceComponent, testCase))
        bridge.managementEnabled("kp-403", true)
        compare(bridge.startCalls, 0)
        compare(face.managed, false)
        compare(face.implicitWidth, TolCommonUi.Style.AreaWidth.KP403)
        compare(face.implicitHeight, TolCommonUi.Style.AreaHeight.KP403)
    }
}
