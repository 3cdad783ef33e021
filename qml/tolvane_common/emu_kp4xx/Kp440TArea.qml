import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP440T: screens 5 to 9 (the second row of keys) and the keypad over screens 0 to 4, the
// last the control screen, and the menu.
MultiScreenArea {
    id: area

    readonly property var buttonData: [
        { title: "1", id: 0x31 }, { title: "2", id: 0x32 }, { title: "3", id: 0x33 }, { title: "PGM", id: 0x2A }, { title: "MENU", id: 0x2E },
        { title: "4", id: 0x34 }, { title: "5", id: 0x35 }, { title: "6", id: 0x36 }, { title: "0", id: 0x30 }, { title: "FWD", id: 0x2D },
        { title: "7", id: 0x37 }, { title: "8", id: 0x38 }, { title: "9", id: 0x39 }, { title: "CLR", id: 0x2B }, { title: "BACK", id: 0x2C },
    ]

    implicitWidth: TolCommonUi.Style.AreaWidth.KP440T
    implicitHeight: TolCommonUi.Style.AreaHeight.KP440T
    screenCount: 10
    joystickAmount: 4
    screenPanelWidth: 260
    cellWidth: screenPanelWidth
    screenScale: 2
    screenTopMargin: 5
    dbgLogEnabled: false

    Item {
        width: area.width
        height: 290

        GridLayout {
            anchors.fill: parent
            columns: 6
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
            KeypadCell {
                face: area
                buttonData: area.buttonData
                columns: 5
                keypadWidth: 230
                keyHeight: 30
                columnSpacing: 5
                rowSpacing: 1
                Layout.minimumWidth: 240
                Layout.fillWidth: true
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
            MenuCell { face: area; Layout.fillWidth: true }
        }
    }
}
