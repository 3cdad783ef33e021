import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Fusion
import voder.gui

// A spin box with its increment button above the number and its decrement button below.
SpinBox {
    id: verticalSpin
    property int buttonHeight: 16

    leftPadding: 0
    rightPadding: 0
    topPadding: buttonHeight
    bottomPadding: buttonHeight
    up.indicator: Rectangle {
        x: 0
        y: 0
        z: -1
        width: verticalSpin.width
        height: verticalSpin.buttonHeight
        radius: 2
        color: verticalSpin.up.pressed ? Style.palette.mid : Style.palette.button
        Label {
            anchors.centerIn: parent
            text: "+"
            textFormat: Text.PlainText
        }
    }
    down.indicator: Rectangle {
        x: 0
        y: verticalSpin.height - height
        z: -1
        width: verticalSpin.width
        height: verticalSpin.buttonHeight
        radius: 2
        color: verticalSpin.down.pressed ? Style.palette.mid : Style.palette.button
        Label {
            anchors.centerIn: parent
            text: "-"
            textFormat: Text.PlainText
        }
    }
    background: Rectangle {
        implicitWidth: 36
        implicitHeight: 48
        radius: 2
        color: Style.palette.base
        border.color: Fusion.outline(verticalSpin.palette)
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: "transparent"
            visible: verticalSpin.activeFocus
            border.color: Fusion.highlightedOutline(verticalSpin.palette)
        }
    }
}
