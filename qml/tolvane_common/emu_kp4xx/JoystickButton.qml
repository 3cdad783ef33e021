import QtQuick
import QtQuick.Shapes
import tolvane_common.gui as TolCommonUi

// One direction of the joystick cross: the left button is momentary, the right one latches
// while `holdable`. Only the drawn segment takes the pointer.
Shape {
    id: button

    required property int idx
    property bool held: false
    property bool holdable: true
    property color fillColor: TolCommonUi.Style.commonButtonColor
    property color borderColor: TolCommonUi.Style.commonButtonPressColor
    property color backColor: hover.hovered ? ((leftTap.pressed || rightTap.pressed) ? Qt.darker(borderColor, 1.65) : borderColor)
                                            : (held ? borderColor : fillColor)
    property color shapeFillColor: backColor
    property color shapeStrokeColor: borderColor

    signal _clicked()
    signal _pressed()
    signal _released()

    function isHeld() {
        return held
    }
    function setHeld(is_held) {
        held = holdable && is_held
        if (held)
            _pressed()
        else
            _released()
    }
    function switchHeld() {
        setHeld(!held)
    }

    containsMode: Shape.FillContains

    HoverHandler {
        id: hover
    }
    TapHandler {
        id: leftTap
        acceptedButtons: Qt.LeftButton
        onPressedChanged: {
            if (pressed) {
                if (!button.held)
                    button._pressed()
            } else {
                button.setHeld(false)
            }
        }
        onTapped: if (tapCount === 1) button._clicked()
    }
    TapHandler {
        id: rightTap
        acceptedButtons: Qt.RightButton
        onPressedChanged: if (pressed) button.switchHeld()
        onTapped: if (tapCount === 1) button._clicked()
    }
}
