import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// A face's keypad: one holdable key per entry of `buttonData` ({ title, id }), row by row.
TolCommonUi.CommonRect {
    id: cell

    // Guarded and kept as in the screen cells: the face reads as null while it is destroyed.
    required property var face
    required property var buttonData
    property int columns: 4
    property int keypadWidth: 226
    property int keyWidth: 42
    property int keyHeight: 23
    property alias columnSpacing: keys.columnSpacing
    property alias rowSpacing: keys.rowSpacing
    readonly property var bridge: face?.bridgeObj ?? null
    readonly property string deviceId: face?.deviceId ?? ""
    readonly property bool debugLog: face?.dbgLogEnabled ?? false

    // Keys always send direction 2: action 1 pressed, 2 released.
    function send(code, pressed) {
        if (debugLog)
            console.log((pressed ? "Button is pressed " : "Button is released ") + code)
        if (bridge)
            bridge.dialerButtonAction(deviceId, code, 2, pressed ? 1 : 2)
    }

    Layout.fillHeight: true
    Layout.alignment: Qt.AlignCenter

    GridLayout {
        id: keys
        objectName: "keypad"
        anchors.centerIn: parent
        width: cell.keypadWidth
        height: cell.height
        columns: cell.columns

        Repeater {
            model: cell.buttonData

            CommonButton {
                required property var modelData
                required property int index
                objectName: "key" + index
                Layout.preferredWidth: cell.keyWidth
                Layout.preferredHeight: cell.keyHeight
                Layout.alignment: Qt.AlignCenter
                text: modelData.title
                font.pointSize: 8
                padding: 0
                holdable: true
                on_Pressed: cell.send(modelData.id, true)
                on_Released: cell.send(modelData.id, false)
            }
        }
    }
}
