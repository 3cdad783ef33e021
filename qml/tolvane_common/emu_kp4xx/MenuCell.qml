import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The frame of a multi-screen face's menu joystick and gain encoder, numbered after the screens.
TolCommonUi.CommonRect {
    id: cell

    // Guarded and kept as in the screen cells: the face reads as null while it is destroyed.
    required property var face
    readonly property var bridge: face?.bridgeObj ?? null
    readonly property string deviceId: face?.deviceId ?? ""

    Layout.fillHeight: true
    Layout.alignment: Qt.AlignCenter

    JoystickMenu {
        objectName: "menu"
        joystick_id: cell.face?.menuJoystickId ?? 0
        encoder_id: cell.face?.encoderId ?? 0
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
