import QtQuick
import QtQuick.Controls
import voder.gui

// The user-value chooser of one input or output: a three-state box showing the value, a popup of
// the three choices. A choice is output as the change of `gpioValue`; what the box shows comes
// from the model (`showValue`), which also forgets the choice, so the same position chosen again
// after a refusal is sent again.
ComboBox {
    id: box
    property int gpioValue: -1
    property bool expanded: false
    property bool customPressed: false
    readonly property int popupWidth: 120
    // Set while the model's value is shown, so that no choice is output for it.
    property bool showingValue: false
    readonly property real indicatorWidth: 10

    // Shows the server's value and makes it the last choice.
    function showValue(value) {
        showingValue = true
        currentIndex = value
        gpioValue = value
        showingValue = false
    }
    function choose(position) {
        currentIndex = position
        gpioValue = position
        popup.close()
    }

    component TristateCheckBox: TolVoderCheckBox {
        id: check
        property int tristateValue: 0
        signal mouseClicked()
        signal mousePressed(bool pressed)
        hoverEnabled: false
        checkable: false
        tristate: true
        checkState: tristateValue === 0 ? Qt.PartiallyChecked : (tristateValue === 1 ? Qt.Unchecked : Qt.Checked)
        MouseArea {
            anchors.fill: parent
            onClicked: check.mouseClicked()
            onPressedChanged: check.mousePressed(pressed)
        }
    }

    implicitWidth: 1.5 * Style.defaultControlHeight
    implicitHeight: Style.defaultControlHeight
    leftPadding: 0
    rightPadding: 3
    hoverEnabled: true
    textRole: "string"
    valueRole: "number"

    ToolTip.visible: hovered
    ToolTip.delay: 1000
    ToolTip.timeout: 3000
    ToolTip.text: qsTr("User value")

    indicator: Canvas {
        x: box.width * 0.75 - width / 2
        y: box.topPadding + (box.availableHeight - height) / 2
        width: box.indicatorWidth
        height: 6
        contextType: "2d"
        readonly property bool anyPressed: box.pressed || box.customPressed
        onAnyPressedChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.moveTo(0, 0)
            ctx.lineTo(width, 0)
            ctx.lineTo(width / 2, height)
            ctx.closePath()
            ctx.fillStyle = anyPressed ? Style.palette.mid : Style.palette.dark
            ctx.fill()
        }
    }

    contentItem: TristateCheckBox {
        objectName: "gpioUserValueBox"
        rightPadding: box.indicatorWidth + box.spacing
        tristateValue: box.model && box.currentIndex >= 0 && box.model[box.currentIndex] !== undefined
                       ? box.model[box.currentIndex].number : 0
        onMouseClicked: {
            box.expanded = !box.expanded
            if (box.expanded)
                box.popup.open()
            else
                box.popup.close()
        }
        onMousePressed: pressed => box.customPressed = pressed
    }

    background: Rectangle {
        implicitWidth: box.implicitWidth
        implicitHeight: box.implicitHeight
        color: box.hovered ? Style.palette.highlight : "transparent"
        border.width: 1
        border.color: Style.palette.dark
        radius: 3
    }

    popup: Popup {
        objectName: "gpioUserValuePopup"
        y: box.height - 1
        width: box.popupWidth
        padding: 1
        height: contentItem ? contentItem.implicitHeight + 2 : 2
        onVisibleChanged: box.expanded = visible
        background: Rectangle {
            color: Style.palette.base
            border.width: 1
            border.color: Style.palette.dark
        }
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: box.popup.visible ? box.delegateModel : null
            currentIndex: box.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    delegate: Rectangle {
        id: choice
        required property int index
        required property var modelData
        objectName: "gpioChoice" + index
        width: box.popupWidth
        height: 20
        color: choice_area.containsMouse ? Style.palette.highlight : "transparent"
        // Under the row's check box, whose own mouse area takes its clicks.
        MouseArea {
            id: choice_area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: box.choose(choice.index)
        }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 3
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            TristateCheckBox {
                tristateValue: choice.modelData.number
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: choice.modelData.string
                textFormat: Text.PlainText
                color: choice_area.containsMouse ? Style.palette.brightText : Style.palette.text
            }
        }
    }
}
