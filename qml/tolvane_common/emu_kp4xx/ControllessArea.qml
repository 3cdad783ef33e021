import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The panels without talk keys: one screen with one four-way joystick, joystick 0 of screen 0.
BaseArea {
    id: area

    property bool screenVisible: true

    screenCount: 1

    Item {
        width: parent.width
        height: TolCommonUi.Style.itemMaxHeight

        GridLayout {
            anchors.fill: parent
            columns: 4
            rowSpacing: 4
            columnSpacing: 4

            FaceFrame {
                Layout.fillWidth: false
                Layout.preferredWidth: 200
            }
            FaceFrame {
                Layout.minimumWidth: 200

                ControllessScreen {
                    objectName: "screenGroup"
                    anchors.fill: parent
                    anchors.topMargin: 10
                    visible: area.screenVisible
                    bridgeObj: area.bridgeObj
                    deviceObj: area.deviceObj
                    onScreenJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
                        area.bridgeObj.screenJoystickAction(area.deviceId, 0, 0, btn_direction, btn_action)
                        area.screenJoystickAction(area.deviceId, 0, 0, btn_direction, btn_action)
                    }
                    onContextMenuCallAction: (screenId, joystick_id, position) => area.contextMenuAction(area.deviceId, 0, joystick_id, position)
                    onDropObjAction: (joystick_id, draggedObjects) => area.dropObjectsAction(area.deviceId, 0, joystick_id, draggedObjects)
                    onSetCanvasAvailable: (screen_id, available) => area.setCanvasAvailable(screen_id, available)
                }
            }
            // Kept for a block of inputs and outputs.
            FaceFrame {
                Layout.fillWidth: false
                Layout.preferredWidth: 220
            }
            FaceFrame {
                Layout.minimumWidth: 200
            }
        }
    }
}
