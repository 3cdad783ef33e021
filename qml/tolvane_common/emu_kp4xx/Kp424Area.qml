import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP424: screens 7 to 13 (the second row of keys) over screens 0 to 6, the last the control
// screen, and the menu.
MultiScreenArea {
    id: area

    implicitWidth: TolCommonUi.Style.AreaWidth.KP424
    implicitHeight: TolCommonUi.Style.AreaHeight.KP424
    screenCount: 14
    joystickAmount: 2

    Column {
        spacing: 5

        Item {
            width: area.width
            height: 150

            GridLayout {
                anchors.fill: parent
                columns: 8
                columnSpacing: 5
                rowSpacing: 5

                Repeater {
                    model: 7
                    ScreenCell {
                        required property int index
                        face: area
                        screenId: index + 7
                        screenRow: 1
                    }
                }
                TolCommonUi.CommonRect {
                    Layout.preferredWidth: area.cellWidth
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
                columns: 8
                columnSpacing: 5
                rowSpacing: 5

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
}
