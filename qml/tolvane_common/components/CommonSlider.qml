import QtQuick
import QtQuick.Controls

// A thin strip with a bar-shaped handle. A change under the pointer shows the value in a bubble
// above the handle; 1.5 s after the last such change the bubble hides and valueApplied() tells
// that the user has finished adjusting.
Slider {
    id: control
    readonly property int stripWidth: 4
    property bool showTooltip: true
    property color lightBackgroundColor: control.palette.midlight
    property color darkBackgroundColor: control.palette.base
    property color textColor: control.palette.text
    property bool visibleTooltip: false

    signal valueApplied()

    function checkShowTooltip() {
        if (!showTooltip || !hovered)
            return
        visibleTooltip = true
        appliedTimer.restart()
    }

    readonly property bool _horizontal: orientation === Qt.Horizontal

    hoverEnabled: true
    onValueChanged: checkShowTooltip()

    background: Rectangle {
        objectName: "strip"
        x: control._horizontal ? control.leftPadding : control.leftPadding - control.stripWidth / 2
        y: control._horizontal ? control.topPadding + control.availableHeight / 2 - control.stripWidth / 2
                               : control.topPadding
        width: control._horizontal ? control.availableWidth : control.stripWidth
        height: control._horizontal ? control.stripWidth : control.availableHeight
        color: control._horizontal ? control.darkBackgroundColor : control.lightBackgroundColor
        Rectangle {
            objectName: "fill"
            width: control._horizontal ? control.visualPosition * parent.width : parent.width
            height: control._horizontal ? parent.height : control.visualPosition * parent.height
            color: control._horizontal ? control.lightBackgroundColor : control.darkBackgroundColor
        }
    }

    handle: Rectangle {
        objectName: "handle"
        implicitWidth: control._horizontal ? control.stripWidth : 3 * control.stripWidth
        implicitHeight: control._horizontal ? 3 * control.stripWidth : control.stripWidth
        x: control._horizontal ? control.leftPadding + control.visualPosition * (control.availableWidth - width)
                               : control.leftPadding - 1.5 * control.stripWidth
        y: control._horizontal ? control.topPadding + control.availableHeight / 2 - height / 2
                               : control.topPadding + control.visualPosition * (control.availableHeight - height)
        color: control.lightBackgroundColor
        // Above the handle, centred on it, in both orientations.
        Rectangle {
            objectName: "valueBubble"
            visible: control.visibleTooltip
            width: 5 * control.stripWidth
            height: width
            radius: control.stripWidth
            color: control.lightBackgroundColor
            x: parent.width / 2 - width / 2
            y: -2 - height
            Text {
                objectName: "valueText"
                anchors.centerIn: parent
                text: String(control.value)
                color: control.textColor
                textFormat: Text.PlainText
            }
        }
    }

    Timer {
        id: appliedTimer
        interval: 1500
        onTriggered: {
            control.visibleTooltip = false
            control.valueApplied()
        }
    }
}
