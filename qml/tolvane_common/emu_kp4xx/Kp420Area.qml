import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP420: one row of screens 0 to 4, the last the control screen, and the menu.
MultiScreenArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP420
    implicitHeight: TolCommonUi.Style.AreaHeight.KP420
    screenCount: 5
    joystickAmount: 4
    screenPanelWidth: 260
    cellWidth: screenPanelWidth
    screenScale: 2
    screenTopMargin: 5

    Item {
        width: area.width
        height: 150

        GridLayout {
            anchors.fill: parent
            columns: 6
            columnSpacing: 2
            rowSpacing: 2

            Repeater {
                model: 4
                ScreenCell {
                    required property int index
                    face: area
                    screenId: index
                }
            }
            ScreenCell { face: area; screenId: 4; freeChannelJoystickNum: 18; controlJoystickNum: 19 }
            MenuCell { face: area; Layout.preferredWidth: area.cellWidth; Layout.maximumWidth: area.cellWidth }
        }
    }
}
