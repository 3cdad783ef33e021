import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi

// The four-way joystick: mouse presses (left momentary, right latching), arrow keys, the
// one-direction interlock, the labels and colours by type, and the release of a joystick that
// goes while down.
TestCase {
    id: testCase
    name: "Joystick"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: joystickComponent
        TolCommonUi.Joystick {
            property var sent: []
            joystick_id: 4
            onAction: function(btn_direction, btn_action) { sent = sent.concat([[btn_direction, btn_action]]) }
        }
    }
    Component {
        id: loaderComponent
        Loader {
            id: loader
            property var sent: []
            sourceComponent: Component { TolCommonUi.Joystick { joystick_id: 1 } }
            onLoaded: item.action.connect((btn_direction, btn_action) => { sent = sent.concat([[btn_direction, btn_action]]) }) // qmllint disable type
        }
    }

    // The middle of each segment in the 46x46 cross, by direction code.
    readonly property var centres: [[23, 5], [41, 23], [23, 41], [5, 23]]

    function makeJoystick(props) {
        const joystick = createTemporaryObject(joystickComponent, testCase, props || {})
        waitForRendering(joystick)
        return joystick
    }
    function controlOf(joystick) {
        return findChild(joystick, "joystickControl")
    }

    // Each step: [kind, direction] with kind "press", "release", "right" (press and release of
    // the right button) or "key" (arrow key press and release).
    function test_gestures_data() {
        const rows = []
        for (let d = 0; d < 4; ++d)
            rows.push({ tag: "left click " + d, steps: [["press", d], ["release", d]], sent: [[d, 1], [d, 2]] })
        for (let d = 0; d < 4; ++d)
            rows.push({ tag: "right latch and unlatch " + d, steps: [["right", d], ["right", d]], sent: [[d, 1], [d, 2]] })
        for (let d = 0; d < 4; ++d)
            rows.push({ tag: "arrow key " + d, steps: [["key", d]], sent: [[d, 1], [d, 2]] })
        rows.push({ tag: "a latch keeps the other directions out",
                    steps: [["right", 3], ["press", 0], ["release", 0], ["right", 1], ["key", 2]], sent: [[3, 1]] })
        rows.push({ tag: "a left click on the latched direction ends the latch at the release",
                    steps: [["right", 1], ["press", 1], ["release", 1], ["press", 1], ["release", 1]],
                    sent: [[1, 1], [1, 2], [1, 1], [1, 2]] })
        rows.push({ tag: "the latch ends and another direction may go down",
                    steps: [["right", 2], ["right", 2], ["key", 0]], sent: [[2, 1], [2, 2], [0, 1], [0, 2]] })
        return rows
    }
    function test_gestures(data) {
        const joystick = makeJoystick()
        const control = controlOf(joystick)
        const keys = [Qt.Key_Up, Qt.Key_Right, Qt.Key_Down, Qt.Key_Left]
        for (const step of data.steps) {
            const p = centres[step[1]]
            if (step[0] === "press") {
                mousePress(control, p[0], p[1], Qt.LeftButton)
            } else if (step[0] === "release") {
                mouseRelease(control, p[0], p[1], Qt.LeftButton)
            } else if (step[0] === "right") {
                mouseClick(control, p[0], p[1], Qt.RightButton)
            } else {
                control.forceActiveFocus()
                keyPress(keys[step[1]])
                keyRelease(keys[step[1]])
            }
        }
        compare(joystick.sent, data.sent)
        compare(joystick.any_held, data.steps.length > 0 && data.sent.length % 2 === 1)
    }

    function test_latchedSegmentKeepsItsLookAway() {
        const joystick = makeJoystick()
        const control = controlOf(joystick)
        const right = findChild(control, "right")
        mouseClick(control, 41, 23, Qt.RightButton)
        mouseMove(testCase, 150, 150)
        verify(right.held)
        compare(right.backColor, right.borderColor)
        mouseClick(control, 41, 23, Qt.RightButton)
        mouseMove(testCase, 150, 150)
        compare(right.backColor, right.fillColor)
    }

    function test_pressDraggedOffReleasesAtOnce() {
        const joystick = makeJoystick()
        const control = controlOf(joystick)
        mousePress(control, 23, 41, Qt.LeftButton)
        compare(joystick.sent, [[2, 1]])
        mouseMove(control, 23, 41 + 30)
        compare(joystick.sent, [[2, 1], [2, 2]])
        mouseRelease(control, 23, 41 + 30, Qt.LeftButton)
        compare(joystick.sent, [[2, 1], [2, 2]])
    }

    function test_pressBetweenSegmentsOnlyTakesFocus() {
        const joystick = makeJoystick()
        const control = controlOf(joystick)
        mouseClick(control, 23, 23, Qt.LeftButton)
        compare(joystick.sent, [])
        verify(control.activeFocus)
        verify(control.selected)
        keyClick(Qt.Key_Left)
        compare(joystick.sent, [[3, 1], [3, 2]])
        keyClick(Qt.Key_A)
        compare(joystick.sent.length, 2)
    }

    function test_labelsAndColours_data() {
        const style = TolCommonUi.Style
        return [
            { tag: "numbered", type: 3, id: 12, row: 0, text: "13 ", shown: true, bold: false,
              fill: style.commonButtonColor, border: style.commonButtonReleaseColor },
            { tag: "numbered on the second row", type: 3, id: 12, row: 1, text: "12 ", shown: true, bold: false,
              fill: style.commonButtonColor, border: style.commonButtonReleaseColor },
            { tag: "free channel", type: 2, id: 12, row: 0, text: "13 ", shown: true, bold: false,
              fill: style.joystickFreeChannelColor, border: style.joystickFreeChannelBorderColor },
            { tag: "control", type: 1, id: 12, row: 0, text: "\u2261", shown: true, bold: true,
              fill: style.joystickControlColor, border: style.joystickControlBorderColor },
            { tag: "menu", type: 0, id: 12, row: 0, text: "\u2261", shown: false, bold: false,
              fill: style.joystickMenuColor, border: style.joystickMenuBorderColor },
            { tag: "unknown type", type: 9, id: 12, row: 0, text: "\u2261", shown: true, bold: false,
              fill: style.commonButtonColor, border: style.commonButtonReleaseColor },
        ]
    }
    function test_labelsAndColours(data) {
        const joystick = makeJoystick({ joystickType: data.type, joystick_id: data.id, screenRow: data.row })
        const label = findChild(joystick, "joystickLabel")
        compare(label.text, data.text)
        compare(label.visible, data.shown)
        compare(label.font.bold, data.bold)
        const up = findChild(controlOf(joystick), "up")
        compare(up.fillColor, data.fill)
        compare(up.borderColor, data.border)
    }

    function test_destroyedWhileDownSendsItsRelease_data() {
        return [
            { tag: "held by the left button", button: Qt.LeftButton, release: false },
            { tag: "latched", button: Qt.RightButton, release: true },
        ]
    }
    function test_destroyedWhileDownSendsItsRelease(data) {
        const loader = createTemporaryObject(loaderComponent, testCase)
        const control = findChild(loader.item, "joystickControl")
        waitForRendering(control)
        mousePress(control, 5, 23, data.button)
        if (data.release)
            mouseRelease(control, 5, 23, data.button)
        compare(loader.sent, [[3, 1]])
        loader.active = false
        compare(loader.sent, [[3, 1], [3, 2]])
        if (!data.release)
            mouseRelease(testCase, 5, 23, data.button)
    }
}
