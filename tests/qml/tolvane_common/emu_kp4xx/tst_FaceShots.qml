import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi

// The faces without a screen for the screenshots: the KP403 and the KP407 with a DECT board
// whose units show each model, present and absent, with lit lamps, beside an AES board.
TestCase {
    id: testCase
    name: "FaceShots"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    Component { id: bridgeComponent; TolCommonUi.QmlKp4xxBridge {} }
    Component { id: kp403Component; TolCommonUi.Kp403Area { x: 40; y: 40 } }
    Component { id: kp407Component; TolCommonUi.Kp407Area { x: 40; y: 40 } }

    Rectangle {
        id: page
        anchors.fill: parent
        color: TolCommonUi.Style.pageBackgroundColor
    }

    function show(component, bridge) {
        const face = createTemporaryObject(component, page, { bridgeObj: bridge, deviceObj: bridge })
        waitForRendering(face)
        return face
    }

    function test_kp403() {
        const bridge = createTemporaryObject(bridgeComponent, testCase, { deviceId: "kp-403" })
        show(kp403Component, bridge)
        compare(_screenshots.take(testCase.Window.window, "emulator-kp403"), "")
    }

    function test_kp407() {
        const bridge = createTemporaryObject(bridgeComponent, testCase, { deviceId: "kp-407" })
        const face = show(kp407Component, bridge)
        bridge.kp404Boards = [TolCommonUi.Enums.Kp404BoardType.DECT, TolCommonUi.Enums.Kp404BoardType.AES, 0, 0]
        bridge.dectCtrlType = [[0, 1, 2, 1], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]
        bridge.dectCtrlId = [["1A2B", "3C4D5E", "", "0A0B0C0D0E"], ["", "", "", ""], ["", "", "", ""], ["", "", "", ""]]
        bridge.dectCtrlState = [[true, true, false, false], [false, false, false, false],
                                [false, false, false, false], [false, false, false, false]]
        bridge.screenDect406MSetLed(0, 1, 1)
        bridge.screenDect406MSetLed(0, 2, 10)
        const lamp = findChild(findChild(findChild(face, "board0"), "dect1"), "key1")
        tryVerify(() => lamp.visible && lamp.lamp === Qt.color("white"))
        waitForRendering(face)
        compare(_screenshots.take(testCase.Window.window, "emulator-kp407"), "")
    }
}
