import QtQuick

// The gateway panel's screen with the five-way joystick beside it. Drops and the canvas's
// readiness are not passed on; the face watches the canvas itself.
Row {
    id: group

    required property var bridgeObj
    required property var deviceObj
    property string deviceId: deviceObj?.id ?? ""
    property int screenId: 0
    readonly property alias canvas: canvas

    signal joystickAction(int screen_id, int joystick_id, int btn_direction, int btn_action)
    signal contextMenuCallAction(int screenId, int joystick_id, var event)

    spacing: 10

    ScreenCanvas {
        id: canvas
        objectName: "canvas"
        anchors.verticalCenter: parent.verticalCenter
        bridgeObj: group.bridgeObj
        deviceObj: group.deviceObj
        screenId: group.screenId
        onContextMenuCall: (joystick_id, point) => group.contextMenuCallAction(group.screenId, joystick_id, point)
    }

    LegacyJoystick {
        objectName: "legacyJoystick"
        anchors.verticalCenter: parent.verticalCenter
        joystick_id: 0
        iconSize: 24
        onAction: (btn_direction, btn_action) => group.joystickAction(group.screenId, 0, btn_direction, btn_action)
    }
}
