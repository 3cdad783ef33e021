import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// One screen of a multi-screen face in its fixed-width frame, wired to the face.
TolCommonUi.CommonRect {
    id: cell

    // The face reads as null while it is destroyed, before its cells are: every use of it is
    // guarded, and the bridge and device id are kept here so that a control released then still
    // reaches the bridge.
    required property var face
    required property int screenId
    property int screenRow: 0
    property int freeChannelJoystickNum: -1
    property int controlJoystickNum: -1
    readonly property var bridge: face?.bridgeObj ?? null
    readonly property string deviceId: face?.deviceId ?? ""
    readonly property int cellWidth: face?.cellWidth ?? 0

    Layout.minimumWidth: cellWidth
    Layout.maximumWidth: cellWidth
    Layout.preferredWidth: cellWidth
    Layout.fillHeight: true
    Layout.alignment: Qt.AlignCenter

    ControlScreen {
        objectName: "screen" + cell.screenId
        anchors.fill: parent
        anchors.topMargin: cell.face?.screenTopMargin ?? 0
        bridgeObj: cell.bridge
        deviceObj: cell.face?.deviceObj ?? null
        screenId: cell.screenId
        screenRow: cell.screenRow
        joystickAmount: cell.face?.joystickAmount ?? 2
        screenScale: cell.face?.screenScale ?? 1
        freeChannelJoystickNum: cell.freeChannelJoystickNum
        controlJoystickNum: cell.controlJoystickNum
        joystickHoldable: cell.face?.joystickHoldable ?? true
        onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
            if (cell.bridge)
                cell.bridge.screenJoystickAction(cell.deviceId, screen_id, joystick_id, btn_direction, btn_action)
            if (cell.face)
                cell.face.screenJoystickAction(cell.deviceId, screen_id, joystick_id, btn_direction, btn_action)
        }
        onContextMenuCallAction: (screen_id, joystick_id, position) => {
            if (cell.face)
                cell.face.contextMenuAction(cell.deviceId, screen_id, joystick_id, position)
        }
        onDropObjAction: (joystick_id, draggedObjects) => {
            if (cell.face && cell.face.dropsForwarded)
                cell.face.dropObjectsAction(cell.deviceId, cell.screenId, joystick_id, draggedObjects)
        }
        onCanvasAvailable: (screen_id, available) => {
            if (cell.face)
                cell.face.setCanvasAvailable(screen_id, available)
        }
    }
}
