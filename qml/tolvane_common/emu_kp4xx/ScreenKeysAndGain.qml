import QtQuick
import QtQuick.Layouts

// A face's screen with its key row beside the gain encoder. Key actions go to the bridge and
// then out of the face; encoder steps go to the bridge only.
RowLayout {
    id: cells

    required property BaseArea face
    required property int btnAmount
    required property int encoderId

    spacing: 0

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitWidth: screen.implicitWidth

        ButtonControlScreen {
            id: screen
            objectName: "screenKeys"
            bridgeObj: cells.face.bridgeObj
            deviceObj: cells.face.deviceObj
            btnAmount: cells.btnAmount
            onScreenJoystickAction: (device_id, screenId, joystick_id, btn_direction, btn_action) => {
                cells.face.bridgeObj.screenJoystickAction(cells.face.deviceId, screenId, joystick_id, btn_direction, btn_action)
                cells.face.screenJoystickAction(cells.face.deviceId, screenId, joystick_id, btn_direction, btn_action)
            }
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitWidth: encoder.implicitWidth

        EncoderControl {
            id: encoder
            objectName: "gainEncoder"
            anchors.centerIn: parent
            controlId: cells.encoderId
            onJoystickAction: (btn_direction, btn_action) =>
                              cells.face.bridgeObj.gainJoystickAction(cells.face.deviceId, cells.encoderId, btn_direction, btn_action)
        }
    }
}
