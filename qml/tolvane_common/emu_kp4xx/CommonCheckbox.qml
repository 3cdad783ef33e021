import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// A check box whose box can carry a short text; it starts checked, and a checked box held down
// shows the lamp red.
CheckBox {
    id: box
    property int indicatorRadius: 4
    property int size: 26
    property int borderWidth: 2
    property string boxedText: ""
    property color fontColor: TolCommonUi.Style.commonCheckboxFontColor
    property color pressedColor: TolCommonUi.Style.commonCheckboxClickColor
    property color checkedColor: TolCommonUi.Style.commonCheckboxColor

    function isPressed() {
        return checkable && down
    }

    checked: true
    anchors.leftMargin: 1

    indicator: Rectangle {
        objectName: "box"
        implicitWidth: box.size
        implicitHeight: box.size
        x: box.leftPadding
        y: (box.height - height) / 2
        radius: box.indicatorRadius
        border.width: box.borderWidth
        border.color: TolCommonUi.Style.commonCheckboxBackgroundColor
        color: box.checked ? (box.isPressed() ? box.pressedColor : box.checkedColor) : "transparent"
        Text {
            anchors.centerIn: parent
            text: box.boxedText
            font.pixelSize: TolCommonUi.Style.indicatorPixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            color: box.fontColor
        }
    }
    contentItem: Text {
        objectName: "caption"
        text: box.text
        font: box.font
        color: box.fontColor
        verticalAlignment: Text.AlignVCenter
        leftPadding: box.indicator.width + box.spacing
        opacity: box.enabled ? 1.0 : 0.3
        textFormat: Text.PlainText
    }
}
