import QtQuick
import QtQuick.Layouts

// One screen with a row of keys under it. It is a face base of its own with one screen, so it
// starts the monitoring of its device once its canvas is ready.
BaseArea {
    id: area

    property bool use_click: false
    property int screenId: 0
    property int margins: 5
    property real screenScale: 1
    property int screenWidth: Math.trunc(128 * screenScale)
    property int screenHeight: 64
    property int btnAmount: 2
    property int btnSize: 30

    screenCount: 1
    anchors.fill: parent
    implicitWidth: screenWidth + 2 * margins
    implicitHeight: screenHeight + btnSize + 5 + 2 * margins

    Item {
        anchors.fill: parent

        ColumnLayout {
            anchors.centerIn: parent
            width: area.width - 2 * area.margins
            height: area.height - 2 * area.margins
            spacing: 5

            ScreenCanvas {
                id: canvas
                objectName: "canvas"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: area.screenWidth
                Layout.preferredHeight: area.screenHeight
                width: area.screenWidth
                height: area.screenHeight
                bridgeObj: area.bridgeObj
                deviceObj: area.deviceObj
                screenId: area.screenId
                screenScale: area.screenScale
                onCanvasAvailable: (screen_id, available) => area.setCanvasAvailable(screen_id, available)
            }

            ButtonControl {
                objectName: "keys"
                Layout.preferredWidth: area.btnSize
                Layout.preferredHeight: area.btnSize
                Layout.fillHeight: false
                btnAmount: area.btnAmount
                bridgeObj: area.bridgeObj
                screenId: area.screenId
                useClick: area.use_click
                onScreenJoystickAction: (screenId, joystick_id, btn_direction, btn_action) =>
                                        area.screenJoystickAction(area.deviceId, screenId, joystick_id, btn_direction, btn_action)
            }
        }
    }
}
