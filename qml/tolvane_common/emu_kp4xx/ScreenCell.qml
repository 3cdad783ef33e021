import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// One screen of a multi-screen face in its fixed-width frame, wired to the face.
TolCommonUi.CommonRect {
    id: cell

    required property MultiScreenArea face
    required property int screenId
    property int screenRow: 0
    property int freeChannelJoystickNum: -1
    property int controlJoystickNum: -1
    // Kept here: the face's own functions are gone while it is destroyed.
    readonly property var bridge: face.bridgeObj
    readonly property string deviceId: face.deviceId

    Layout.minimumWidth: face.cellWidth
    Layout.maximumWidth: face.cellWidth
    Layout.preferredWidth: face.cellWidth
    Layout.fillHeight: true
    Layout.alignment: Qt.AlignCenter

    ControlScreen {
        objectName: "screen" + cell.screenId
        anchors.fill: parent
        anchors.topMargin: cell.face.screenTopMargin
        bridgeObj: cell.face.bridgeObj
        deviceObj: cell.face.deviceObj
        screenId: cell.screenId
        screenRow: cell.screenRow
        joystickAmount: cell.face.joystickAmount
        screenScale: cell.face.screenScale
        freeChannelJoystickNum: cell.freeChannelJoystickNum
        controlJoystickNum: cell.controlJoystickNum
        joystickHoldable: cell.face.joystickHoldable
        onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
            if (cell.bridge)
                cell.bridge.screenJoystickAction(cell.deviceId, screen_id, joystick_id, btn_direction, btn_action)
            cell.face.screenJoystickAction(cell.deviceId, screen_id, joystick_id, btn_direction, btn_action)
        }
        onContextMenuCallAction: (screen_id, joystick_id, position) =>
                                 cell.face.contextMenuAction(cell.deviceId, screen_id, joystick_id, position)
        onDropObjAction: (joystick_id, draggedObjects) => {
            if (cell.face.dropsForwarded)
                cell.face.dropObjectsAction(cell.deviceId, cell.screenId, joystick_id, draggedObjects)
        }
        onCanvasAvailable: (screen_id, available) => cell.face.setCanvasAvailable(screen_id, available)
    }
}
