import QtQuick
import QtQuick.Layouts

// One screen with a four-way joystick beside it, for the panels without talk keys. It only
// reports: the face decides which bridge call follows.
GridLayout {
    id: group

    required property var bridgeObj
    required property var deviceObj
    property int screenId: 0
    property int screenRow: 0
    readonly property int joystickWidth: 50
    readonly property int joystickHeight: 50

    signal screenJoystickAction(int screen_id, int joystick_id, int btn_direction, int btn_action)
    signal dropObjAction(int joystick_id, var draggedObjects)
    signal contextMenuCallAction(int screenId, int joystick_id, var position)
    signal setCanvasAvailable(int screen_id, bool available)

    rows: 1
    columns: 2
    rowSpacing: 1
    columnSpacing: 10

    ScreenCanvas {
        id: canvas
        objectName: "canvas"
        Layout.alignment: Qt.AlignCenter
        Layout.preferredWidth: width
        Layout.preferredHeight: height
        bridgeObj: group.bridgeObj
        deviceObj: group.deviceObj
        screenId: group.screenId
        onContextMenuCall: (joystick_id, point) => group.contextMenuCallAction(group.screenId, joystick_id, point)
        onDropObjAction: (joystick_id, draggedObjects) => group.dropObjAction(joystick_id, draggedObjects)
        onCanvasAvailable: (screen_id, available) => group.setCanvasAvailable(screen_id, available)
    }

    Rectangle {
        color: "transparent"
        Layout.fillWidth: true
        implicitWidth: group.joystickWidth
        implicitHeight: group.joystickHeight

        Joystick {
            objectName: "joystick"
            anchors.centerIn: parent
            joystick_id: 0
            showLabel: false
            screenRow: group.screenRow
            onAction: (btn_direction, btn_action) => group.screenJoystickAction(group.screenId, 0, btn_direction, btn_action)
        }
    }
}
