import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// A four-way joystick with its label: turns mouse and arrow-key input into (direction, action)
// pairs, at most one direction down at a time.
GridLayout {
    id: joystick

    enum JoystickType {
        Menu = 0,
        Control = 1,
        FreeChannel = 2,
        Numbered = 3
    }

    required property int joystick_id
    property int screenRow: 0
    property int joystickType: Joystick.JoystickType.Numbered
    property bool calculateLabel: joystickType === Joystick.JoystickType.FreeChannel
                                  || joystickType === Joystick.JoystickType.Numbered
    property color joystick_color: {
        switch (joystickType) {
        case Joystick.JoystickType.Menu: return TolCommonUi.Style.joystickMenuColor
        case Joystick.JoystickType.Control: return TolCommonUi.Style.joystickControlColor
        case Joystick.JoystickType.FreeChannel: return TolCommonUi.Style.joystickFreeChannelColor
        default: return TolCommonUi.Style.commonButtonColor
        }
    }
    property color joystick_border_color: {
        switch (joystickType) {
        case Joystick.JoystickType.Menu: return TolCommonUi.Style.joystickMenuBorderColor
        case Joystick.JoystickType.Control: return TolCommonUi.Style.joystickControlBorderColor
        case Joystick.JoystickType.FreeChannel: return TolCommonUi.Style.joystickFreeChannelBorderColor
        default: return TolCommonUi.Style.commonButtonReleaseColor
        }
    }
    property bool showLabel: joystickType !== Joystick.JoystickType.Menu
    property string joystickLabel: calculateLabel ? (joystick_id + 1 - screenRow) + " " : "\u2261"
    property bool holdable: true
    property bool any_held: false
    property int held_idx: -1
    readonly property int pressed_action: 0x01
    readonly property int released_action: 0x02

    signal action(int btn_direction, int btn_action)

    function isButtonHeld() {
        return any_held
    }
    function isOwnButtonHeld(id) {
        return any_held && held_idx === id
    }
    function setButtonHeld(held, id) {
        any_held = held
        holdable = !held
        held_idx = held ? id : -1
    }

    columns: 1
    rowSpacing: 2
    Layout.fillWidth: true
    Layout.fillHeight: true

    JoystickControl {
        id: control
        objectName: "joystickControl"
        Layout.alignment: Qt.AlignHCenter
        holdable: joystick.holdable
        joystickColor: joystick.joystick_color
        joystickBorderColor: joystick.joystick_border_color
        onAction_pressed: function(btn_direction) {
            if (joystick.isButtonHeld())
                return
            joystick.setButtonHeld(true, btn_direction)
            joystick.action(btn_direction, joystick.pressed_action)
        }
        onAction_released: function(btn_direction) {
            if (!joystick.isOwnButtonHeld(btn_direction))
                return
            joystick.setButtonHeld(false)
            joystick.action(btn_direction, joystick.released_action)
        }
    }

    Rectangle {
        color: "transparent"
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: label.implicitHeight
        Text {
            id: label
            objectName: "joystickLabel"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            visible: joystick.showLabel
            font.bold: joystick.joystickType === Joystick.JoystickType.Control
            color: TolCommonUi.Style.commonLabelColor
            textFormat: Text.PlainText
            text: joystick.joystickLabel
        }
    }

    // A joystick that goes while a direction is down lets the panel know it is up again.
    Component.onDestruction: {
        if (any_held)
            action(held_idx, released_action)
    }
}
