import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The KP432: screens 5 to 9 over screens 0 to 4 and the keypad; no menu joystick. Its upper
// screens count as the first row of keys, and drops on its screens go nowhere.
MultiScreenArea {
    id: area

    readonly property var buttonData: [
        { title: "МЕНЮ", id: 0x32 }, { title: "ГРМК", id: 0x31 }, { title: "ПРМ", id: 0x39 }, { title: "ПРД", id: 0x2E },
        { title: "ИСТЧ", id: 0x34 }, { title: "ЗАГЛ", id: 0x35 }, { title: "\u{1F879}", id: 0x2A }, { title: "", id: 0xFF },
        { title: "НАЗН", id: 0x33 }, { title: "\u{1F878}", id: 0x36 }, { title: "\u25C9", id: 0x30 }, { title: "\u{1F87A}", id: 0x2D },
        { title: "КОПИ", id: 0x37 }, { title: "СБРС", id: 0x38 }, { title: "\u{1F87B}", id: 0x2B }, { title: "\u232B", id: 0x2C },
    ]

    implicitWidth: TolCommonUi.Style.AreaWidth.KP432
    implicitHeight: TolCommonUi.Style.AreaHeight.KP432
    screenCount: 10
    joystickAmount: 4
    screenPanelWidth: 260
    cellWidth: screenPanelWidth
    screenScale: 2
    screenTopMargin: 5
    dbgLogEnabled: false
    joystickHoldable: true
    dropsForwarded: false

    Item {
        width: area.width
        height: 290

        GridLayout {
            anchors.fill: parent
            columns: 6
            rows: 2
            columnSpacing: 2
            rowSpacing: 2

            Repeater {
                model: 5
                ScreenCell {
                    required property int index
                    face: area
                    screenId: index + 5
                    controlJoystickNum: 39
                }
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
            KeypadCell {
                face: area
                buttonData: area.buttonData
                Layout.minimumWidth: 230
                Layout.fillWidth: true
            }
        }
    }
}
