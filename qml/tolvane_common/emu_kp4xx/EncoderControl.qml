import QtQuick

// A numbered gain encoder: one dial whose steps and push its user passes on with `controlId`.
Item {
    id: encoder

    required property int controlId

    signal joystickAction(int btn_direction, int btn_action)

    implicitWidth: dial.implicitWidth
    implicitHeight: dial.implicitHeight

    VolumeControl {
        id: dial
        objectName: "dial"
        anchors.centerIn: parent
        onAction: function(btn_direction, btn_action) {
            encoder.joystickAction(btn_direction, btn_action)
        }
    }
}
