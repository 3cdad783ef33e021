import QtQuick
import QtQuick.Layouts
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The parts of a panel face side by side for the screenshots: a screen painted from a region,
// the joystick types (one latched), keys, the gain encoder, and a frame with lamps, a check box
// and the setting fields.
TestCase {
    id: testCase
    name: "EmulatorParts"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePanelBridge { id: bridge }
    FakeDevice { id: device; deviceId: "kp-412" }

    ScreenText { id: screenText }
    function textBytes(text) { return screenText.textBytes(text) }

    Rectangle {
        anchors.fill: parent
        color: TolCommonUi.Style.pageBackgroundColor

        RowLayout {
            x: 40
            y: 40
            spacing: 60

            ColumnLayout {
                spacing: 8
                Item {
                    implicitWidth: 128 * 3
                    implicitHeight: 64 * 3
                    TolCommonUi.ScreenCanvas {
                        id: screen
                        objectName: "screen"
                        bridgeObj: bridge
                        deviceObj: device
                        screenId: 0
                        scale: 3
                        transformOrigin: Item.TopLeft
                    }
                }
                RowLayout {
                    spacing: 150
                    Layout.leftMargin: 50
                    TolCommonUi.Joystick { joystick_id: 0 }
                    TolCommonUi.Joystick { id: latched; objectName: "latched"; joystick_id: 1 }
                }
            }

            GridLayout {
                columns: 4
                columnSpacing: 30
                rowSpacing: 20
                TolCommonUi.Joystick { joystick_id: 12; joystickType: TolCommonUi.Joystick.JoystickType.Numbered } // qmllint disable type
                TolCommonUi.Joystick { joystick_id: 13; joystickType: TolCommonUi.Joystick.JoystickType.FreeChannel } // qmllint disable type
                TolCommonUi.Joystick { joystick_id: 14; joystickType: TolCommonUi.Joystick.JoystickType.Control } // qmllint disable type
                TolCommonUi.Joystick { joystick_id: 15; joystickType: TolCommonUi.Joystick.JoystickType.Menu } // qmllint disable type

                TolCommonUi.IconButton {
                    implicitWidth: 60; implicitHeight: 30
                    icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/12x12Reset.png"
                }
                TolCommonUi.IconButton {
                    id: heldKey
                    implicitWidth: 60; implicitHeight: 30
                    holdable: true
                    icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/12x12Reset.png"
                }
                TolCommonUi.EncoderControl { controlId: 2; Layout.columnSpan: 2; Layout.rowSpan: 2 }
                TolCommonUi.CommonButton { text: "1"; implicitWidth: 60 }
                TolCommonUi.CommonButton { id: heldText; text: "2"; holdable: true; implicitWidth: 60 }
            }

            TolCommonUi.CommonRect {
                implicitWidth: 400
                implicitHeight: 230
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    RowLayout {
                        TolCommonUi.CommonLabel { text: "Lamps" }
                        TolCommonUi.Circle { width: 20; height: 20; color: TolCommonUi.Style.colorGroup.lampGreen }
                        TolCommonUi.Circle { width: 20; height: 20; color: TolCommonUi.Style.colorGroup.lampRed }
                        TolCommonUi.CommonCheckbox { text: "Check box"; boxedText: "M" }
                    }
                    TolCommonUi.SettingTextField { text: "0A1B2C3D4E"; Layout.fillWidth: true }
                    TolCommonUi.SettingComboBox {
                        Layout.fillWidth: true
                        textRole: "string"
                        valueRole: "number"
                        model: [{ number: 1, string: "Board" }]
                    }
                    TolCommonUi.SettingComboBox {
                        Layout.fillWidth: true
                        enabled: false
                        textRole: "string"
                        model: [{ string: "Disabled" }]
                    }
                }
            }
        }
    }

    function test_shots() {
        tryVerify(() => screen.pixelsData !== null, 5000)
        bridge.screenRegionUpdated("kp-412", 0, 4, 2, 30, 8, textBytes("KP412"))
        bridge.screenRegionUpdated("kp-412", 0, 4, 40, 60, 8, textBytes("CH1 A"))
        bridge.screenRegionUpdated("kp-412", 0, 68, 40, 60, 8, textBytes("CH2 B"))
        const frame = new Array(128).fill(0x01).concat(new Array(128).fill(0x80))
        bridge.screenRegionUpdated("kp-412", 0, 0, 48, 128, 16, frame)
        heldKey.setHeld(true)
        heldText.setHeld(true)
        const control = findChild(latched, "joystickControl")
        mouseClick(control, 41, 23, Qt.RightButton)
        mouseMove(testCase, 1500, 850)
        verify(latched.any_held)
        const lit = screen.mapToItem(testCase, 4.5, 2.5)
        tryVerify(() => grabImage(testCase).pixel(lit.x, lit.y).r > 0.7, 5000, "the region is on the screen")
        compare(_screenshots.take(testCase.Window.window, "emulator-parts"), "")
    }
}
