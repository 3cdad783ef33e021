import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP408: screens 3 and 4 (the control screen) beside the menu over screens 0 to 2.
MultiScreenArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP408
    implicitHeight: TolCommonUi.Style.AreaHeight.KP408
    screenCount: 5
    joystickAmount: 2

    Column {
        spacing: 5

        Item {
            width: area.width
            height: 150

            GridLayout {
                anchors.fill: parent
                columns: 3
                columnSpacing: 5

                ScreenCell { face: area; screenId: 3 }
                ScreenCell { face: area; screenId: 4; freeChannelJoystickNum: 8; controlJoystickNum: 9 }
                MenuCell { face: area; Layout.preferredWidth: area.cellWidth; Layout.maximumWidth: area.cellWidth }
            }
        }
        Item {
            width: area.width
            height: 150

            GridLayout {
                anchors.fill: parent
                columns: 3
                columnSpacing: 5

                Repeater {
                    model: 3
                    ScreenCell {
                        required property int index
                        face: area
                        screenId: index
                        Layout.alignment: Qt.AlignLeft
                    }
                }
            }
        }
    }
}
