import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP412: one row of screens 0 to 6, the last the control screen, and the menu.
MultiScreenArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP412
    implicitHeight: TolCommonUi.Style.AreaHeight.KP412
    screenCount: 7
    joystickAmount: 2

    Item {
        width: area.width
        height: 150

        GridLayout {
            anchors.fill: parent
            columns: 8
            rows: 1
            columnSpacing: 4

            Repeater {
                model: 6
                ScreenCell {
                    required property int index
                    face: area
                    screenId: index
                }
            }
            ScreenCell { face: area; screenId: 6; freeChannelJoystickNum: 12; controlJoystickNum: 13 }
            MenuCell { face: area; Layout.preferredWidth: area.cellWidth; Layout.maximumWidth: area.cellWidth }
        }
    }
}
