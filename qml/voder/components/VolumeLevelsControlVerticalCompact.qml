import QtQuick
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi // qmllint disable unused-imports

// The smallest strip: one linear meter per side from +12 down to -60 dB, no sliders, and the
// abonent's PFL, tone and loop as status images between the sides.
// The linter of Qt 6.4 does not resolve another file's inline components: it is off for them.
// qmllint disable
VolumeLevelsControlVertical {
    id: root

    enableInSlider: false
    enableOutSlider: false
    topLimit: 12
    bottomLimit: -60
    implicitWidth: grid.columns * grid.columnWidth
    implicitHeight: grid.implicitHeight

    // One segment of 1-dB cells over the whole height, a tick line every sixth cell.
    component LinearAudioLevelIndicator: TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelIndicatorBase {
        id: meter
        readonly property int verticalMargin: 5
        readonly property int squaresCount: 12
        readonly property int recCount: topLimit - bottomLimit
        backgroundColor: root.backgroundColor
        volumeColor: root.volumeColor
        volumeMidColor: root.volumeMidColor
        volumeHighColor: root.volumeHighColor
        borderColor: root.borderColor
        onHeightChanged: if (height > 0) part.forceRepaint()

        TolCommonUi.VolumeLevelsControlVerticalBase.IndicatorPart {
            id: part
            objectName: "linearPart"
            levelIndicatorBase: meter
            x: 0
            y: meter.verticalMargin
            width: meter.width
            height: Math.max(0, meter.height - 2 * meter.verticalMargin)
            recCount: meter.recCount
            startLevel: meter.topLimit
            tickmarksPerdB: Math.round(meter.recCount / meter.squaresCount)
            drawOverload: true
            drawTickmarks: meter.showTickmarks
            drawFirstTickmark: false
        }
        Rectangle {
            x: 0
            y: meter.verticalMargin
            width: meter.width
            height: part.height
            color: "transparent"
            border.width: meter.borderWidth
            border.color: meter.borderColor
        }
    }

    component IncicatorRow: Row {
        property bool isInput: true
        spacing: 3
        LinearAudioLevelIndicator {
            objectName: parent.isInput ? "inMeter" : "outMeter"
            height: parent.height
            visible: parent.isInput ? root.enableInput : root.enableOutput
            audioLevel: parent.isInput ? root.inLevel : root.outLevel
            indicatorWidth: root.calculateIndicatorWidth()
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
            showTickmarks: root.showTickmarks
        }
        LinearAudioLevelIndicator {
            objectName: parent.isInput ? "inMeterSecond" : "outMeterSecond"
            height: parent.height
            visible: (parent.isInput ? root.enableInput : root.enableOutput) && root.stereo
            audioLevel: parent.isInput ? root.inLevelSecond : root.outLevelSecond
            indicatorWidth: root.calculateIndicatorWidth()
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
            showTickmarks: root.showTickmarks
        }
    }

    GridLayout {
        id: grid
        objectName: "compactGrid"
        anchors.fill: parent
        columns: (root.enableInput ? 1 : 0) + (root.enableOutput ? 1 : 0) + 1
        rowSpacing: 0
        columnSpacing: 0
        // Equal columns, each as wide as the widest content.
        readonly property real columnWidth: Math.max(30, inRow.implicitWidth, outRow.implicitWidth,
                                                     inLabel.implicitWidth, outLabel.implicitWidth)

        Text {
            id: inLabel
            objectName: "inLabel"
            Layout.fillWidth: true
            Layout.preferredWidth: grid.columnWidth
            horizontalAlignment: Text.AlignHCenter
            visible: root.enableInput
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("In:")
            color: Style.palette.windowText
        }
        Item { Layout.preferredHeight: root.topHeight; Layout.fillWidth: true; Layout.preferredWidth: grid.columnWidth }
        Text {
            id: outLabel
            objectName: "outLabel"
            Layout.fillWidth: true
            Layout.preferredWidth: grid.columnWidth
            horizontalAlignment: Text.AlignHCenter
            visible: root.enableOutput
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Out:")
            color: Style.palette.windowText
        }

        IncicatorRow {
            id: inRow
            objectName: "inRow"
            isInput: true
            visible: root.enableInput
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
        }
        Column {
            objectName: "statusColumn"
            Layout.preferredWidth: 30
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignCenter
            Common.PflStatusImage {
                objectName: "pflImage"
                anchors.horizontalCenter: parent.horizontalCenter
                isWhite: false
                pflType: root.abonent ? root.abonent.pflType : 0
            }
            Common.ToneStatusImage {
                objectName: "toneImage"
                anchors.horizontalCenter: parent.horizontalCenter
                isWhite: false
                testMode: root.abonent ? root.abonent.testMode : 0
            }
            Common.LoopStatusImage {
                objectName: "loopImage"
                anchors.horizontalCenter: parent.horizontalCenter
                isWhite: false
                testMode: root.abonent ? root.abonent.testMode : 0
            }
        }
        IncicatorRow {
            id: outRow
            objectName: "outRow"
            isInput: false
            visible: root.enableOutput
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
