import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi

// The faces for the screenshots: the KP403, the KP404 and KP407 with a DECT board whose units
// show each model, present and absent, with lit lamps, beside an AES board, and the small faces
// with their screens painted and a lamp lit, and the multi-screen faces with every screen painted.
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
    Component { id: kp404Component; TolCommonUi.Kp404Area { x: 0; y: 40 } }
    Component { id: kp401Component; TolCommonUi.ControllessArea { x: 40; y: 40; width: TolCommonUi.Style.AreaWidth.KP401 } }
    Component { id: kp402Component; TolCommonUi.Kp402Area { x: 40; y: 40 } }
    Component { id: kp403bpComponent; TolCommonUi.Kp403BPArea { x: 40; y: 40 } }
    Component { id: kp410Component; TolCommonUi.Kp410Area { x: 40; y: 40 } }
    Component { id: kp408Component; TolCommonUi.Kp408Area { x: 8; y: 40 } }
    Component { id: kp412Component; TolCommonUi.Kp412Area { x: 8; y: 40 } }
    Component { id: kp416Component; TolCommonUi.Kp416Area { x: 8; y: 40 } }
    Component { id: kp420Component; TolCommonUi.Kp420Area { x: 4; y: 40 } }
    Component { id: kp424Component; TolCommonUi.Kp424Area { x: 8; y: 40 } }
    Component { id: kp432Component; TolCommonUi.Kp432Area { x: 8; y: 40 } }
    Component { id: kp440Component; TolCommonUi.Kp440Area { x: 8; y: 40 } }
    Component { id: kp440tComponent; TolCommonUi.Kp440TArea { x: 8; y: 40 } }
    ScreenText { id: screenText }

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

    // A DECT board in place 0 with the three models, two units present and lit lamps, beside an
    // AES board.
    function fitBoards(face, bridge) {
        bridge.kp404Boards = [TolCommonUi.Enums.Kp404BoardType.DECT, TolCommonUi.Enums.Kp404BoardType.AES, 0, 0]
        bridge.dectCtrlType = [[0, 1, 2, 1], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]
        bridge.dectCtrlId = [["1A2B", "3C4D5E", "", "0A0B0C0D0E"], ["", "", "", ""], ["", "", "", ""], ["", "", "", ""]]
        bridge.dectCtrlState = [[true, true, false, false], [false, false, false, false],
                                [false, false, false, false], [false, false, false, false]]
        bridge.screenDect406MSetLed(0, 1, 1)
        bridge.screenDect406MSetLed(0, 2, 10)
        const lamp = findChild(findChild(findChild(face, "board0"), "dect1"), "key1")
        tryVerify(() => lamp.visible && lamp.lamp === Qt.color("white"))
    }

    function test_kp407() {
        const bridge = createTemporaryObject(bridgeComponent, testCase, { deviceId: "kp-407" })
        const face = show(kp407Component, bridge)
        fitBoards(face, bridge)
        waitForRendering(face)
        compare(_screenshots.take(testCase.Window.window, "emulator-kp407"), "")
    }

    function test_kp404() {
        const bridge = createTemporaryObject(bridgeComponent, testCase, { deviceId: "kp-404" })
        const face = show(kp404Component, bridge)
        paintScreen(findChild(findChild(face, "screenGroup"), "canvas"), bridge, "KP404")
        fitBoards(face, bridge)
        waitForRendering(face)
        compare(_screenshots.take(testCase.Window.window, "emulator-kp404"), "")
    }

    function paintScreen(canvas, bridge, title, screen = 0, check = true) {
        tryVerify(() => canvas.pixelsData !== null, 5000)
        bridge.screenRegionUpdated(bridge.deviceId, screen, 4, 2, 60, 8, screenText.textBytes(title))
        // A magnified screen shows the bitmap's upper rows only.
        const low = Math.trunc(40 / canvas.screenScale)
        bridge.screenRegionUpdated(bridge.deviceId, screen, 4, low, 60, 8, screenText.textBytes("CH1 A"))
        bridge.screenRegionUpdated(bridge.deviceId, screen, 68, low, 60, 8, screenText.textBytes("CH2 B"))
        if (!check)
            return
        const lit = canvas.mapToItem(testCase, 4.5 * canvas.screenScale, 2.5 * canvas.screenScale)
        tryVerify(() => grabImage(testCase).pixel(lit.x, lit.y).r > 0.7, 5000, "the region is on the screen")
    }

    function test_smallFaces_data() {
        return [
            { tag: "kp401", component: kp401Component, name: "KP401", canvas: "screenGroup/canvas" },
            { tag: "kp402", component: kp402Component, name: "", canvas: "" },
            { tag: "kp403bp", component: kp403bpComponent, name: "KP403BP", canvas: "screenKeys/canvas" },
            { tag: "kp410", component: kp410Component, name: "KP410", canvas: "screenKeys/canvas" },
        ]
    }
    function test_smallFaces(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase, { deviceId: "kp-" + data.tag })
        const face = show(data.component, bridge)
        if (data.canvas !== "") {
            let canvas = face
            for (const name of data.canvas.split("/"))
                canvas = findChild(canvas, name)
            paintScreen(canvas, bridge, data.name)
        }
        bridge.buttonLedUpdated(1, "#30c030")
        waitForRendering(face)
        compare(_screenshots.take(testCase.Window.window, "emulator-" + data.tag), "")
    }

    function test_multiScreenFaces_data() {
        return [
            { tag: "kp408", component: kp408Component }, { tag: "kp412", component: kp412Component },
            { tag: "kp416", component: kp416Component }, { tag: "kp420", component: kp420Component },
            { tag: "kp424", component: kp424Component }, { tag: "kp432", component: kp432Component },
            { tag: "kp440", component: kp440Component }, { tag: "kp440t", component: kp440tComponent },
        ]
    }
    function test_multiScreenFaces(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase, { deviceId: "kp-" + data.tag })
        const face = show(data.component, bridge)
        // Checked on the last screen only: a grab per screen makes the shots slow.
        for (let s = 0; s < face.screenCount; ++s)
            paintScreen(findChild(findChild(face, "screen" + s), "canvas"), bridge, data.tag.toUpperCase() + " " + s, s,
                        s === face.screenCount - 1)
        waitForRendering(face)
        compare(_screenshots.take(testCase.Window.window, "emulator-" + data.tag), "")
    }
}
