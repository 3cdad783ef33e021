import QtQuick
import QtQuick.Layouts

// The menu area of a face: the menu joystick above the gain encoder, each reported with its
// own number.
CommonRect {
    id: menu

    property alias joystick_id: menuJoystick.joystick_id
    property alias encoder_id: encoder.controlId
    property int joystickHeight: 50

    signal menuJoystickAction(int joystick_id, int btn_direction, int btn_action)
    signal encoderAction(int control_id, int btn_direction, int btn_action)

    coverHeight: 0
    anchors.fill: parent

    GridLayout {
        anchors.fill: parent
        anchors.topMargin: 20
        anchors.bottomMargin: 20
        columns: 1
        rows: 2
        rowSpacing: 2

        Item {
            Layout.preferredWidth: menu.width
            Layout.preferredHeight: menu.joystickHeight
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 5

            Joystick {
                id: menuJoystick
                objectName: "menuJoystick"
                anchors.centerIn: parent
                joystick_id: 0
                joystickType: Joystick.JoystickType.Menu
                onAction: (btn_direction, btn_action) => menu.menuJoystickAction(menuJoystick.joystick_id, btn_direction, btn_action)
            }
        }
        Item {
            Layout.preferredWidth: encoder.implicitWidth
            Layout.preferredHeight: menu.joystickHeight
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 5

            EncoderControl {
                id: encoder
                objectName: "encoder"
                anchors.centerIn: parent
                controlId: 0
                onJoystickAction: (btn_direction, btn_action) => menu.encoderAction(encoder.controlId, btn_direction, btn_action)
            }
        }
    }
}
