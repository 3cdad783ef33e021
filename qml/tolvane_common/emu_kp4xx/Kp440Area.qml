import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP440: screens 5 to 9 (the second row of keys) and two blank frames over screens 0 to 4,
// the last the control screen, and the menu.
MultiScreenArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP440
    implicitHeight: TolCommonUi.Style.AreaHeight.KP440
    screenCount: 10
    joystickAmount: 4
    screenPanelWidth: 260
    cellWidth: screenPanelWidth
    screenScale: 2
    screenTopMargin: 5

    Item {
        width: area.width
        height: 290

        GridLayout {
            anchors.fill: parent
            columns: 7
            rows: 2
            columnSpacing: 4
            rowSpacing: 4

            Repeater {
                model: 5
                ScreenCell {
                    required property int index
                    face: area
                    screenId: index + 5
                    screenRow: 1
                }
            }
            TolCommonUi.CommonRect {
                Layout.minimumWidth: 220
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignCenter
            }
            TolCommonUi.CommonRect {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignCenter
            }
            Repeater {
                model: 4
                ScreenCell {
                    required property int index
                    face: area
                    screenId: index
                }
            }
            ScreenCell { face: area; screenId: 4; freeChannelJoystickNum: 18; controlJoystickNum: 19 }
            MenuCell { face: area; Layout.minimumWidth: 220 }
        }
    }
}
