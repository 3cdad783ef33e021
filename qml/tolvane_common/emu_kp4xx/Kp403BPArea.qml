import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The belt pack: menu keys M (5) and R (6), a screen with four keys (0 to 3) and the gain
// encoder 4.
BaseArea {
    id: area

    property int btnSize: 30

    implicitWidth: TolCommonUi.Style.AreaWidth.KP403BP
    implicitHeight: TolCommonUi.Style.AreaHeight.KP403BP

    component MenuKey: TolCommonUi.IconButton {
        required property int joystickId
        required property int direction
        Layout.alignment: Qt.AlignCenter
        width: area.btnSize
        height: area.btnSize
        padding: 0
        icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/keyboard-arrow-down.png"
        icon.width: area.btnSize
        icon.height: area.btnSize
        on_Clicked: area.bridgeObj.menuJoystickAction(area.deviceId, joystickId, direction, 0)
    }

    Item {
        width: parent.width
        height: TolCommonUi.Style.itemMaxHeight

        GridLayout {
            anchors.fill: parent
            columns: 4
            rowSpacing: 4
            columnSpacing: 4

            FaceFrame {
                Layout.minimumWidth: 150
            }
            FaceFrame {
                Layout.minimumWidth: 220

                GridLayout {
                    anchors.centerIn: parent
                    columns: 2
                    rowSpacing: 5
                    columnSpacing: 5

                    TolCommonUi.CommonLabel { Layout.alignment: Qt.AlignCenter; text: "M" }
                    TolCommonUi.CommonLabel { Layout.alignment: Qt.AlignCenter; text: "R" }
                    MenuKey { objectName: "menuKeyM"; joystickId: 5; direction: 1 }
                    MenuKey { objectName: "menuKeyR"; joystickId: 6; direction: 3 }
                }
            }
            FaceFrame {
                Layout.minimumWidth: 260

                ScreenKeysAndGain {
                    anchors.fill: parent
                    spacing: 10
                    face: area
                    btnAmount: 4
                    encoderId: 4
                }
            }
            FaceFrame {
                Layout.minimumWidth: 150
            }
        }
    }
}
