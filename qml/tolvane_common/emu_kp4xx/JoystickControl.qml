import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// The 46x46 cross of four direction segments; with the keyboard focus the arrow keys work it.
Button {
    id: control

    property bool holdable: true
    property color joystickColor: TolCommonUi.Style.commonButtonReleaseColor
    property color joystickBorderColor: TolCommonUi.Style.commonButtonColor
    property bool selected: false

    signal action_pressed(int btn_direction)
    signal action_released(int btn_direction)

    implicitWidth: 46
    implicitHeight: 46
    padding: 0
    focusPolicy: Qt.StrongFocus
    highlighted: hovered || selected
    onActiveFocusChanged: selected = activeFocus
    transform: Scale { xScale: control.width / 46; yScale: control.height / 46 }

    background: Rectangle {
        implicitWidth: control.width
        anchors.centerIn: parent
        width: control.width
        height: control.height
        radius: 3
        color: "transparent"
        border.width: 2
        border.color: control.highlighted ? control.joystickBorderColor : "transparent"
        opacity: control.enabled ? 1.0 : 0.3
    }

    contentItem: Item {}

    JoystickButton {
        id: up
        objectName: "up"
        idx: 0
        width: 14; height: 18
        x: 16; y: 0
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        JoystickUpperSegment { strokeColor: up.shapeStrokeColor; fillColor: up.shapeFillColor }
        on_Pressed: control.action_pressed(idx)
        on_Released: control.action_released(idx)
    }
    JoystickButton {
        id: right
        objectName: "right"
        idx: 1
        width: 18; height: 14
        x: 28; y: 16
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        JoystickRightSegment { strokeColor: right.shapeStrokeColor; fillColor: right.shapeFillColor }
        on_Pressed: control.action_pressed(idx)
        on_Released: control.action_released(idx)
    }
    JoystickButton {
        id: down
        objectName: "down"
        idx: 2
        width: 14; height: 18
        x: 16; y: 28
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        JoystickBottomSegment { strokeColor: down.shapeStrokeColor; fillColor: down.shapeFillColor }
        on_Pressed: control.action_pressed(idx)
        on_Released: control.action_released(idx)
    }
    JoystickButton {
        id: left
        objectName: "left"
        idx: 3
        width: 18; height: 14
        x: 0; y: 16
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        JoystickLeftSegment { strokeColor: left.shapeStrokeColor; fillColor: left.shapeFillColor }
        on_Pressed: control.action_pressed(idx)
        on_Released: control.action_released(idx)
    }

    function _buttonForKey(key) {
        switch (key) {
        case Qt.Key_Down: return down
        case Qt.Key_Up: return up
        case Qt.Key_Right: return right
        case Qt.Key_Left: return left
        default: return null
        }
    }
    Keys.onPressed: function(event) {
        const b = _buttonForKey(event.key)
        if (!b)
            return
        b._pressed()
        event.accepted = true
    }
    Keys.onReleased: function(event) {
        const b = _buttonForKey(event.key)
        if (!b)
            return
        b._released()
        event.accepted = true
    }
}
