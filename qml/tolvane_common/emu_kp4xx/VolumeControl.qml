import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// The gain dial: a full circle, 0 at the top turning clockwise and wrapping through the top.
// Every tenth change of value sends one step up or down; the right button is the push. It takes
// its colours from the emulator style, so that it follows the theme like the rest of the face.
Control {
    id: dial

    property int size: 60
    property real value: 0
    property real stepSize: 0.1
    property real previousValue: stepSize
    property real counter: 0.1
    readonly property int increase_idx: 0x00
    readonly property int decrease_idx: 0x02
    readonly property int pressed_idx: 0x04
    readonly property int pressed_action: 0x01
    readonly property int released_action: 0x02
    property bool held: false
    readonly property bool turning: mouse.pressedButtons & Qt.LeftButton
    readonly property real angle: value * 360

    signal action(int btn_direction, int btn_action)

    function isHeld() {
        return held
    }
    function setHeld(is_held) {
        held = is_held
        action(pressed_idx, is_held ? pressed_action : released_action)
    }
    function switchHeld() {
        setHeld(!isHeld())
    }

    // One change of value made by the operator. The step goes the short way round the dial, so a
    // turn through the top keeps its direction.
    function _turnTo(newValue) {
        const wrapped = newValue - Math.floor(newValue)
        if (wrapped === value)
            return
        value = wrapped
        let direction = value - previousValue
        if (direction > 0.5)
            direction -= 1
        else if (direction < -0.5)
            direction += 1
        counter = counter + stepSize
        if (counter >= stepSize * 10) {
            action(direction > 0 ? increase_idx : decrease_idx, 0)
            counter = stepSize
        }
        previousValue = value
    }
    function _valueAt(x, y) {
        const a = Math.atan2(x - width / 2, height / 2 - y)
        return (a < 0 ? a + 2 * Math.PI : a) / (2 * Math.PI)
    }

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        width: dial.size
        height: dial.size
        radius: dial.size
        color: TolCommonUi.Style.palette.button
        border.width: 2
        border.color: dial.turning || dial.held ? TolCommonUi.Style.palette.buttonText : TolCommonUi.Style.palette.mid
        opacity: dial.enabled ? 1.0 : 0.3
    }
    contentItem: Item {
        Rectangle {
            objectName: "handle"
            width: 14
            height: 14
            radius: 7
            antialiasing: true
            color: "transparent"
            border.width: 1
            border.color: dial.turning ? TolCommonUi.Style.palette.buttonText : TolCommonUi.Style.palette.mid
            opacity: dial.enabled ? 1.0 : 0.3
            readonly property real r: 0.4 * dial.size - 7
            x: dial.width / 2 + r * Math.sin(dial.angle * Math.PI / 180) - width / 2 - dial.leftPadding
            y: dial.height / 2 - r * Math.cos(dial.angle * Math.PI / 180) - height / 2 - dial.topPadding
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: function(event) {
            dial.forceActiveFocus()
            if (event.button === Qt.RightButton) {
                if (!dial.held)
                    dial.setHeld(true)
            } else {
                dial._turnTo(dial._valueAt(event.x, event.y))
            }
        }
        onPositionChanged: function(event) {
            if (event.buttons & Qt.LeftButton)
                dial._turnTo(dial._valueAt(event.x, event.y))
        }
        onReleased: function(event) {
            if (event.button === Qt.RightButton && dial.held)
                dial.setHeld(false)
        }
    }

    Keys.onPressed: function(event) {
        switch (event.key) {
        case Qt.Key_VolumeUp:
        case Qt.Key_Plus:
            dial.action(dial.increase_idx, 0)
            break
        case Qt.Key_VolumeDown:
        case Qt.Key_Minus:
            dial.action(dial.decrease_idx, 0)
            break
        case Qt.Key_Up:
        case Qt.Key_Right:
            dial._turnTo(dial.value + dial.stepSize)
            break
        case Qt.Key_Down:
        case Qt.Key_Left:
            dial._turnTo(dial.value - dial.stepSize)
            break
        default:
            return
        }
        event.accepted = true
    }

    Component.onDestruction: {
        if (held)
            action(pressed_idx, released_action)
    }
}
