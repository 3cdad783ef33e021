import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi

// The icon and text keys' gestures in every mode, and the gain dial's steps, keys and push.
TestCase {
    id: testCase
    name: "Keys"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: iconKeyComponent
        TolCommonUi.IconButton {
            property var sent: []
            width: 40; height: 30
            on_Clicked: sent = sent.concat(["clicked"])
            on_Pressed: sent = sent.concat(["pressed"])
            on_Released: sent = sent.concat(["released"])
        }
    }
    Component {
        id: textKeyComponent
        TolCommonUi.CommonButton {
            property var sent: []
            text: "5"
            on_Clicked: sent = sent.concat(["clicked"])
            on_Pressed: sent = sent.concat(["pressed"])
            on_Released: sent = sent.concat(["released"])
        }
    }
    Component {
        id: encoderComponent
        TolCommonUi.EncoderControl {
            property var sent: []
            x: 100; y: 50
            controlId: 2
            onJoystickAction: function(btn_direction, btn_action) { sent = sent.concat([[btn_direction, btn_action]]) }
        }
    }

    function holdLeftPast(key, threshold) {
        const tap = findChild(key, "leftTap")
        mousePress(key, 20, 15, Qt.LeftButton)
        tryVerify(() => tap.timeHeld >= threshold, 5000)
    }

    // What each gesture sends, by mode: [holdable, useClick, gesture, sent]. A series of taps
    // cannot be driven from here: the test events of Qt 6.4 space every release past the
    // double-click interval.
    function test_iconKeyGestures_data() {
        const table = [
            [false, true, "tap", ["clicked"]],
            [false, true, "long", []],
            [false, true, "right", ["clicked"]],
            [true, true, "tap", ["clicked"]],
            [true, true, "long", ["pressed", "released"]],
            [true, true, "right", ["pressed", "clicked"]],
            [false, false, "tap", ["pressed", "released"]],
            [false, false, "long", ["released"]],
            [false, false, "right", []],
            [true, false, "tap", ["pressed", "released"]],
            [true, false, "long", ["pressed", "released"]],
            [true, false, "right", []],
        ]
        const rows = []
        for (const row of table)
            rows.push({ tag: (row[0] ? "holdable" : "momentary") + (row[1] ? " click mode " : " press mode ") + row[2],
                        holdable: row[0], useClick: row[1], gesture: row[2], sent: row[3] })
        return rows
    }
    function test_iconKeyGestures(data) {
        const key = createTemporaryObject(iconKeyComponent, testCase, { holdable: data.holdable, useClick: data.useClick })
        waitForRendering(key)
        if (data.gesture === "tap") {
            mouseClick(key, 20, 15, Qt.LeftButton)
        } else if (data.gesture === "long") {
            holdLeftPast(key, 0.6)
            mouseRelease(key, 20, 15, Qt.LeftButton)
        } else {
            mouseClick(key, 20, 15, Qt.RightButton)
        }
        compare(key.sent, data.sent)
        compare(key.held, data.holdable && data.useClick && data.gesture === "right")
    }

    function test_latchedIconKeyAndLeftPresses() {
        const key = createTemporaryObject(iconKeyComponent, testCase, { holdable: true })
        waitForRendering(key)
        mouseClick(key, 20, 15, Qt.RightButton)
        key.sent = []
        mouseClick(key, 20, 15, Qt.LeftButton)
        compare(key.sent, ["clicked"])
        verify(key.held)
        holdLeftPast(key, 0.6)
        mouseRelease(key, 20, 15, Qt.LeftButton)
        compare(key.sent, ["clicked", "released"])
        verify(!key.held)
    }

    function test_setHeldOnAKeyThatCannotLatch() {
        for (const component of [iconKeyComponent, textKeyComponent]) {
            const key = createTemporaryObject(component, testCase)
            key.setHeld(true)
            compare(key.sent, ["released"])
            verify(!key.held)
        }
    }

    function test_textKeyGestures_data() {
        return [
            { tag: "left click", holdable: false, steps: ["click"], sent: ["pressed", "released", "clicked"] },
            { tag: "left click on a holdable key", holdable: true, steps: ["click"], sent: ["pressed", "released", "clicked"] },
            { tag: "released outside the key", holdable: false, steps: ["outside"], sent: ["pressed", "released"] },
            { tag: "right press latches", holdable: true, steps: ["right"], sent: ["pressed"], held: true },
            { tag: "right press again unlatches", holdable: true, steps: ["right", "right"], sent: ["pressed", "released"] },
            { tag: "a left click ends the latch", holdable: true, steps: ["right", "click"], sent: ["pressed", "released", "clicked"] },
            { tag: "right press on a key that cannot latch", holdable: false, steps: ["right"], sent: ["released"] },
        ]
    }
    function test_textKeyGestures(data) {
        const key = createTemporaryObject(textKeyComponent, testCase, { holdable: data.holdable })
        waitForRendering(key)
        for (const step of data.steps) {
            if (step === "click") {
                mouseClick(key, 20, 10, Qt.LeftButton)
            } else if (step === "outside") {
                mousePress(key, 20, 10, Qt.LeftButton)
                mouseMove(key, 20, 150)
                mouseRelease(key, 20, 150, Qt.LeftButton)
            } else {
                mouseClick(key, 20, 10, Qt.RightButton)
            }
        }
        compare(key.sent, data.sent)
        compare(key.held, data.held === true)
    }

    function test_keyDestroyedWhileLatchedSendsItsRelease() {
        for (const component of [iconKeyComponent, textKeyComponent]) {
            const key = createTemporaryObject(component, testCase, { holdable: true })
            waitForRendering(key)
            mouseClick(key, 20, 10, Qt.RightButton)
            verify(key.held)
            let releases = 0
            key._released.connect(() => ++releases)
            key.destroy()
            tryVerify(() => releases === 1)
        }
    }

    function dialPoint(degrees) {
        const a = degrees * Math.PI / 180
        return [30 + 20 * Math.sin(a), 30 - 20 * Math.cos(a)]
    }

    // Nine positions then the tenth across the top: the step follows the turn, not the jump
    // of the value from near 1 to near 0.
    function test_turningThroughTheTop_data() {
        return [
            { tag: "clockwise", angles: [270, 280, 290, 300, 310, 320, 330, 340, 350, 10], step: [0, 0] },
            { tag: "anticlockwise", angles: [90, 80, 70, 60, 50, 40, 30, 20, 10, 350], step: [2, 0] },
        ]
    }
    function test_turningThroughTheTop(data) {
        const encoder = createTemporaryObject(encoderComponent, testCase)
        const dial = findChild(encoder, "dial")
        waitForRendering(dial)
        let p = dialPoint(data.angles[0])
        mousePress(dial, p[0], p[1], Qt.LeftButton)
        for (let i = 1; i < data.angles.length; ++i) {
            compare(encoder.sent, [], "nothing before the tenth change")
            p = dialPoint(data.angles[i])
            mouseMove(dial, p[0], p[1])
        }
        mouseRelease(dial, p[0], p[1], Qt.LeftButton)
        compare(encoder.sent, [data.step])
    }

    function test_keyboardSteps() {
        const encoder = createTemporaryObject(encoderComponent, testCase)
        const dial = findChild(encoder, "dial")
        dial.forceActiveFocus()
        for (let i = 0; i < 5; ++i)
            keyClick(Qt.Key_Plus)
        keyClick(Qt.Key_Minus)
        compare(encoder.sent, [[0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [2, 0]])
        encoder.sent = []
        // Arrow keys turn the dial: one step for every ten turns, "+" and "-" leave the count alone.
        for (let i = 0; i < 9; ++i)
            keyClick(Qt.Key_Down)
        compare(encoder.sent, [])
        keyClick(Qt.Key_Down)
        compare(encoder.sent, [[2, 0]])
        for (let i = 0; i < 9; ++i)
            keyClick(Qt.Key_Up)
        compare(encoder.sent, [[2, 0]])
        keyClick(Qt.Key_Up)
        compare(encoder.sent, [[2, 0], [0, 0]])
    }

    function test_pushIsTheRightButton() {
        const encoder = createTemporaryObject(encoderComponent, testCase)
        const dial = findChild(encoder, "dial")
        waitForRendering(dial)
        mousePress(dial, 30, 30, Qt.RightButton)
        compare(encoder.sent, [[4, 1]])
        mouseRelease(dial, 30, 30, Qt.RightButton)
        compare(encoder.sent, [[4, 1], [4, 2]])
    }
}
