import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP402: two keys (0 and 1) and the gain encoder 2, no screen.
BaseArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP402
    implicitHeight: TolCommonUi.Style.AreaHeight.KP402

    Item {
        width: parent.width
        height: 150

        GridLayout {
            anchors.fill: parent
            columns: 4
            rowSpacing: 4
            columnSpacing: 4

            FaceFrame {
                Layout.minimumWidth: 150
            }
            FaceFrame {
                Layout.fillWidth: false
                Layout.preferredWidth: 240

                RowLayout {
                    anchors.fill: parent
                    spacing: 5

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        ButtonControl {
                            objectName: "keys"
                            anchors.centerIn: parent
                            width: 30 * 2 + 5
                            height: 30
                            btnAmount: 2
                            bridgeObj: area.bridgeObj
                            screenId: 0
                            useClick: false
                            onScreenJoystickAction: (screenId, joystick_id, btn_direction, btn_action) => {
                                area.bridgeObj.screenJoystickAction(area.deviceId, 0, joystick_id, btn_direction, btn_action)
                                area.screenJoystickAction(area.deviceId, 0, joystick_id, btn_direction, btn_action)
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        EncoderControl {
                            objectName: "gainEncoder"
                            anchors.centerIn: parent
                            controlId: 2
                            onJoystickAction: (btn_direction, btn_action) =>
                                              area.bridgeObj.gainJoystickAction(area.deviceId, 2, btn_direction, btn_action)
                        }
                    }
                }
            }
            FaceFrame {
                Layout.minimumWidth: 150
            }
        }
    }
}
