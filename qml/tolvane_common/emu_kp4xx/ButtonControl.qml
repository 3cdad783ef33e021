import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// A row of numbered screen keys whose lamps follow the bridge. A key's release goes out only
// after its press; a long left press counts as a tap, so the panel always sees both.
GridLayout {
    id: row

    required property int btnAmount
    required property var bridgeObj
    required property int screenId
    required property bool useClick
    property int buttonDirection: 0x02
    property int buttonClicked: 0x00
    property int buttonPressed: 0x01
    property int buttonReleased: 0x02

    signal screenJoystickAction(int screenId, int joystick_id, int btn_direction, int btn_action)

    rows: 1
    columns: btnAmount
    columnSpacing: 5
    Layout.fillWidth: true

    Repeater {
        model: row.btnAmount

        IconButton {
            id: key
            required property int index
            readonly property int number: row.screenId * row.btnAmount + index
            // A press went out and its release has not.
            property bool _pressSent: false

            objectName: "key" + index
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 0
            icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/keyboard-arrow-down.png"
            icon.width: 16
            icon.height: 22
            useClick: row.useClick

            function _send(action) {
                row.screenJoystickAction(row.screenId, number, row.buttonDirection, action)
            }

            on_Clicked: _send(row.buttonClicked)
            on_Pressed: {
                _pressSent = true
                _send(row.buttonPressed)
            }
            on_Released: {
                if (!_pressSent && !longTapped)
                    return
                if (!_pressSent)
                    _send(row.buttonPressed)
                _pressSent = false
                _send(row.buttonReleased)
            }

            Connections {
                target: row.bridgeObj
                ignoreUnknownSignals: true
                function onButtonLedUpdated(button_idx, colour) {
                    if (button_idx !== key.index)
                        return
                    // Black, whatever its alpha, is the lamp off: the key's own colour again.
                    if (colour.r === 0 && colour.g === 0 && colour.b === 0)
                        key.color = Qt.binding(() => TolCommonUi.Style.commonButtonColor)
                    else
                        key.color = colour
                }
            }
        }
    }
}
