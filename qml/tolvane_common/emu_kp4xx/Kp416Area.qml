import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP416: the control screen 3, the menu and a frame kept for inputs and outputs over screens
// 0 to 2.
MultiScreenArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP416
    implicitHeight: TolCommonUi.Style.AreaHeight.KP416
    screenCount: 4
    joystickAmount: 4
    screenPanelWidth: 260
    cellWidth: screenPanelWidth
    screenScale: 2
    screenTopMargin: 5

    Column {
        spacing: 5

        Item {
            width: area.width
            height: 150

            GridLayout {
                anchors.fill: parent
                columns: 3
                columnSpacing: 5
                rowSpacing: 2

                ScreenCell { face: area; screenId: 3; freeChannelJoystickNum: 14; controlJoystickNum: 15 }
                MenuCell { face: area; Layout.preferredWidth: area.cellWidth; Layout.maximumWidth: area.cellWidth }
                TolCommonUi.CommonRect {
                    objectName: "gpio_rect"
                    Layout.preferredWidth: 260
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignCenter
                }
            }
        }
        Item {
            width: area.width
            height: 150

            GridLayout {
                anchors.fill: parent
                columns: 4
                columnSpacing: 5
                rowSpacing: 2

                Repeater {
                    model: 3
                    ScreenCell {
                        required property int index
                        face: area
                        screenId: index
                    }
                }
            }
        }
    }
}
