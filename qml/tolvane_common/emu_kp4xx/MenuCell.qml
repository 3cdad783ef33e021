import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The frame of a multi-screen face's menu joystick and gain encoder, numbered after the screens.
TolCommonUi.CommonRect {
    id: cell

    required property MultiScreenArea face
    // Kept here: the face's own functions are gone while it is destroyed.
    readonly property var bridge: face.bridgeObj
    readonly property string deviceId: face.deviceId

    Layout.fillHeight: true
    Layout.alignment: Qt.AlignCenter

    JoystickMenu {
        objectName: "menu"
        joystick_id: cell.face.menuJoystickId
        encoder_id: cell.face.encoderId
        onMenuJoystickAction: (joystick_id, btn_direction, btn_action) => {
            if (cell.bridge)
                cell.bridge.menuJoystickAction(cell.deviceId, joystick_id, btn_direction, btn_action)
        }
        onEncoderAction: (control_id, btn_direction, btn_action) => {
            if (cell.bridge)
                cell.bridge.gainJoystickAction(cell.deviceId, control_id, btn_direction, btn_action)
        }
    }
}
