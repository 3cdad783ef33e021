import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP404 gateway: its screen with the five-way joystick, a blank frame and four board places.
// Monitoring starts once the screen is ready, as on every face with a screen.
BaseArea {
    id: area

    screenCount: 1
    implicitWidth: TolCommonUi.Style.AreaWidth.KP404
    implicitHeight: TolCommonUi.Style.AreaHeight.KP404

    Item {
        width: parent.width
        height: 350

        GridLayout {
            id: grid
            // Cells of equal width.
            readonly property real cellWidth: (width - 5 * columnSpacing) / 6
            anchors.fill: parent
            columns: 6
            columnSpacing: 4
            rowSpacing: 4

            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: grid.cellWidth
                Layout.minimumWidth: 256

                ControllessScreenKp404 {
                    id: screenGroup
                    objectName: "screenGroup"
                    anchors.centerIn: parent
                    bridgeObj: area.bridgeObj
                    deviceObj: area.deviceObj
                    onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
                        area.bridgeObj.screenJoystickAction(area.deviceId, 0, 0, btn_direction, btn_action)
                        area.screenJoystickAction(area.deviceId, 0, 0, btn_direction, btn_action)
                    }
                }
                Connections {
                    target: screenGroup.canvas
                    function onCanvasAvailable(screen_id, available) {
                        area.setCanvasAvailable(screen_id, available)
                    }
                }
            }
            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: grid.cellWidth
                Layout.minimumWidth: 260
            }
            Repeater {
                model: 4
                CommonBoard {
                    id: slot
                    required property int index
                    objectName: "board" + index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: grid.cellWidth
                    Layout.minimumWidth: 140
                    deviceObj: area.deviceObj
                    numOfBoard: index
                    onResetDectBoards: slot.resetDectBoard(area.bridgeObj)
                }
            }
        }
    }
}
