import QtQuick
import QtQuick.Layouts

// One screen with a row of four-way joysticks under it, numbered on from screen to screen. It
// only reports: the face adds the screen to drops and decides which bridge call follows.
GridLayout {
    id: group

    required property var bridgeObj
    required property var deviceObj
    property string deviceId: deviceObj?.id ?? ""
    property int controlJoystickNum: -1
    property int freeChannelJoystickNum: -1
    property int screenId: 0
    property int screenRow: 0
    property real screenScale: 1
    property int screenWidth: Math.trunc(128 * screenScale)
    property int screenHeight: 64
    property int joystickAmount: 2
    // Rows above one lie over the first and take the next screen's numbers; no face uses them.
    property int joystickRows: 1
    property bool joystickHoldable: true

    signal joystickAction(int screen_id, int joystick_id, int btn_direction, int btn_action)
    signal dropObjAction(int joystick_id, var draggedObjects)
    signal contextMenuCallAction(int screenId, int joystick_id, var position)
    signal canvasAvailable(int screen_id, bool available)

    rows: 2
    columns: 1

    Item {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: group.screenWidth
        Layout.preferredHeight: group.screenHeight

        ScreenCanvas {
            objectName: "canvas"
            width: group.screenWidth
            height: group.screenHeight
            bridgeObj: group.bridgeObj
            deviceObj: group.deviceObj
            screenId: group.screenId
            screenRow: group.screenRow
            screenScale: group.screenScale
            channels: group.joystickAmount
            onContextMenuCall: (joystick_id, point) => group.contextMenuCallAction(group.screenId, joystick_id, point)
            onDropObjAction: (joystick_id, draggedObjects) => group.dropObjAction(joystick_id, draggedObjects)
            onCanvasAvailable: (screen_id, available) => group.canvasAvailable(screen_id, available)
        }
    }

    Item {
        objectName: "joystickArea"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: group.screenWidth
        Layout.preferredHeight: group.screenHeight

        Repeater {
            model: group.joystickRows

            Rectangle {
                id: joystickRow
                required property int index
                anchors.fill: parent
                color: "transparent"

                GridLayout {
                    anchors.fill: parent
                    columns: 4

                    Repeater {
                        model: group.joystickAmount

                        Rectangle {
                            id: cell
                            required property int index
                            readonly property int number: group.screenId * group.joystickAmount
                                                          + joystickRow.index * group.joystickAmount + index
                            color: "transparent"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitWidth: joystick.implicitWidth
                            implicitHeight: joystick.implicitHeight

                            Joystick {
                                id: joystick
                                objectName: "joystick" + cell.number
                                anchors.centerIn: parent
                                joystick_id: cell.number
                                screenRow: group.screenRow
                                holdable: group.joystickHoldable
                                joystickType: cell.number === group.freeChannelJoystickNum
                                              ? Joystick.JoystickType.FreeChannel
                                              : (cell.number === group.controlJoystickNum ? Joystick.JoystickType.Control
                                                                                          : Joystick.JoystickType.Numbered)
                                onAction: (btn_direction, btn_action) => group.joystickAction(group.screenId, cell.number, btn_direction, btn_action)
                            }
                        }
                    }
                }
            }
        }
    }
}
