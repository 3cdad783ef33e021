import QtQuick
import QtQuick.Layouts
import tolvane_common.gui

// A horizontal level meter of 1-dB cells over its dB scale. The axis is two linear ranges: the
// bottom limit up to -20 dB in the left third, -20 dB up to the top limit in the right two thirds;
// meter and scale share the split and the 10-px margins, so the marks fall on the cell edges.
Item {
    id: volumeControl
    property int inLevel: -100
    property int topLimit: 12
    property int bottomLimit: -80
    property bool showIndicatorTickmarks: false
    property bool showTopScaleTickmarks: false
    property bool showBottomScaleTickmarks: false

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AudioLevelIndicator {
            objectName: "indicator"
            Layout.fillWidth: true
            showTickmarks: volumeControl.showIndicatorTickmarks
            audioLevel: volumeControl.inLevel
            topLimit: volumeControl.topLimit
            bottomLimit: volumeControl.bottomLimit
        }
        AudioLevelScale {
            objectName: "scale"
            Layout.fillWidth: true
            topLimit: volumeControl.topLimit
            bottomLimit: volumeControl.bottomLimit
            showTopTickmarks: volumeControl.showTopScaleTickmarks
            showBottomTickmarks: volumeControl.showBottomScaleTickmarks
        }
    }

    component AudioLevelIndicator: Item {
        id: meter
        property bool showTickmarks: true
        property int audioLevel: -100
        property int indicatorHeight: 12
        property int topLimit: 12
        property int bottomLimit: -80
        property color backgroundVolumeColor: Style.colorGroup.highlightBaseGreen
        property color backgroundMidVolumeColor: Qt.lighter(Style.colorGroup.lampYellow, 2.0)
        property color backgroundHighVolumeColor: Style.colorGroup.highlightBaseRed
        property color volumeColor: Style.colorGroup.lampGreen
        property color volumeMidColor: Style.colorGroup.lampYellow
        property color volumeHighColor: Style.colorGroup.lampRed
        property color borderColor: Style.colorGroup.lampGreen
        property int borderWidth: 1
        function forceRepaint() {
            lowerPart.forceRepaint()
            upperPart.forceRepaint()
        }
        height: indicatorHeight
        implicitHeight: indicatorHeight
        onHeightChanged: if (height > 0) forceRepaint()

        Rectangle {
            id: frameArea
            readonly property int horizontalMargin: 10
            anchors.fill: parent
            color: "transparent"
            IndicatorPart {
                id: lowerPart
                objectName: "lowerPart"
                levelMeter: meter
                x: frameArea.horizontalMargin
                width: meter.width / 3 - frameArea.horizontalMargin
                height: meter.height
                recCount: 60 - (80 + meter.bottomLimit)
                startLevel: meter.bottomLimit
                tickmarksPerdB: 5
                drawOverload: false
                drawTickmarks: meter.showTickmarks
            }
            IndicatorPart {
                id: upperPart
                objectName: "upperPart"
                levelMeter: meter
                x: meter.width / 3
                width: 2 * meter.width / 3 - frameArea.horizontalMargin
                height: meter.height
                recCount: 32 - (12 - meter.topLimit)
                startLevel: -20
                firstTickmarkPadding: 2
                drawTickmarks: meter.showTickmarks
            }
            Rectangle {
                x: frameArea.horizontalMargin
                width: meter.width - 2 * frameArea.horizontalMargin
                height: meter.indicatorHeight
                color: "transparent"
                border.width: meter.borderWidth
                border.color: meter.borderColor
            }
        }
    }

    // One linear range of a meter; it reads the level, colours and lines of its meter.
    // The tick canvas paints on size and flag changes only, never per level change.
    component IndicatorPart: Rectangle {
        id: part
        property int recCount: 0
        property int tickmarksPerdB: 3
        property int startLevel: -20
        property bool drawOverload: true
        property bool drawTickmarks: false
        property int firstTickmarkPadding: 0
        required property AudioLevelIndicator levelMeter
        // The level lights every cell below it: the cells before this index.
        readonly property int litBelow: levelMeter.audioLevel - startLevel
        function forceRepaint() {
            overlay.forsePaint = true
            overlay.requestPaint()
        }
        onDrawTickmarksChanged: forceRepaint()

        RowLayout {
            anchors.fill: parent
            spacing: 0
            Repeater {
                model: Math.max(0, part.recCount)
                Rectangle {
                    required property int index
                    readonly property int cellLevel: part.startLevel + index
                    // Fixed per cell; a level change only picks between it and the unlit colour.
                    readonly property color litColor: cellLevel >= 6 ? (part.drawOverload ? part.levelMeter.volumeHighColor
                                                                                          : part.levelMeter.backgroundHighVolumeColor)
                                                                     : (cellLevel >= 0 ? (part.drawOverload ? part.levelMeter.volumeMidColor
                                                                                                            : part.levelMeter.backgroundMidVolumeColor)
                                                                                       : part.levelMeter.volumeColor)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    color: index < part.litBelow ? litColor : part.levelMeter.backgroundVolumeColor
                }
            }
        }
        Canvas {
            id: overlay
            objectName: "tickCanvas"
            property bool forsePaint: false
            property int paintCount: 0
            anchors.fill: parent
            antialiasing: false
            // Nothing to draw: not shown, so not composed into every frame.
            visible: part.drawTickmarks
            onPaint: {
                ++paintCount
                const ctx = getContext("2d")
                if (forsePaint) {
                    ctx.clearRect(0, 0, width, height)
                    forsePaint = false
                }
                const meter = part.levelMeter
                if (!part.drawTickmarks || part.recCount <= 0)
                    return
                const cell = width / part.recCount
                let offset = part.firstTickmarkPadding
                if (offset === 0)
                    offset = ((part.tickmarksPerdB - part.startLevel % part.tickmarksPerdB) % part.tickmarksPerdB)
                ctx.strokeStyle = meter.borderColor
                ctx.lineWidth = meter.borderWidth
                ctx.beginPath()
                ctx.moveTo(0, 0)
                ctx.lineTo(0, height)
                for (let i = 0; i < part.recCount; ++i) {
                    if (i % part.tickmarksPerdB !== offset)
                        continue
                    ctx.moveTo(i * cell, 0)
                    ctx.lineTo(i * cell, height)
                }
                ctx.stroke()
            }
        }
    }

    component AudioLevelScale: Item {
        id: levelScale
        property bool isWhite: false
        property bool showTopTickmarks: true
        property bool showBottomTickmarks: true
        readonly property int textSpacing: 16
        readonly property int tickmarksSpacing: 7
        property int topLimit: 12
        property int bottomLimit: -80
        height: textSpacing + (showTopTickmarks ? tickmarksSpacing : 0) + (showBottomTickmarks ? tickmarksSpacing : 0)
        implicitHeight: height
        onHeightChanged: {
            if (height > 0) {
                lowerScale.forceRepaint()
                upperScale.forceRepaint()
            }
        }

        Rectangle {
            id: scaleArea
            readonly property int horizontalMargin: 10
            anchors.fill: parent
            color: "transparent"
            AudioLevelScalePart {
                id: lowerScale
                objectName: "lowerScale"
                x: 0
                width: levelScale.width / 3 - scaleArea.horizontalMargin
                height: levelScale.height
                canvasWidth: Math.trunc(levelScale.width / 3)
                valuesWidth: Math.trunc(width)
                tickmarksCount: 60 - (80 + levelScale.bottomLimit)
                textStartValue: levelScale.bottomLimit
                leftHorizontalMargin: 10
                rightPart: false
                isWhite: levelScale.isWhite
            }
            AudioLevelScalePart {
                id: upperScale
                objectName: "upperScale"
                x: levelScale.width / 3 - scaleArea.horizontalMargin
                width: 2 * levelScale.width / 3 + scaleArea.horizontalMargin
                height: levelScale.height
                canvasWidth: Math.trunc(width - 10)
                valuesWidth: Math.trunc(width - 2 * 10 - 3)
                tickmarksCount: 32 - (12 - levelScale.topLimit)
                textStartValue: -20
                leftHorizontalMargin: 10
                rightPart: true
                isWhite: levelScale.isWhite
            }
        }
    }

    // One linear range of the scale; it reads the tick-row switches, band height and width from
    // the scale it sits in.
    component AudioLevelScalePart: Rectangle {
        id: scalePart
        property bool isWhite: false
        property int tickmarksCount: 0
        property int textStartValue: 12
        property int leftHorizontalMargin: 0
        property int rightHorizontalMargin: 0
        property int canvasWidth: 0
        property int valuesWidth: 0
        property bool rightPart: false
        property var scaleList: [
            ["+12", " +9", " +6", " +3", "   0", " -3", " -6", " -9", "-12", "-15", "-20", "-40", "-60", "-80"],
            ["+12", " +6", "   0", " -6", "-12", "-20", "-40", "-60", "-80"]
        ]
        readonly property var _scale: parent ? parent.parent : null
        readonly property bool _top: !!_scale && _scale.showTopTickmarks
        readonly property bool _bottom: !!_scale && _scale.showBottomTickmarks

        function forceRepaint() { marks.requestPaint() }
        function checkValue(value, value_for_check) { return value_for_check.indexOf(value) >= 0 }
        function getStrFromScaleValue(value) {
            let text = value > 0 ? "+" + value : String(value)
            if (value > -10 && value < 10)
                text = " " + text
            if (value === 0)
                text = "  " + text
            return text
        }
        function calculateVisible(text_value) {
            const wide = !!parent && parent.width > 250
            return checkValue(text_value, scaleList[wide ? 0 : 1])
        }

        color: "transparent"

        Repeater {
            model: Math.max(0, scalePart.tickmarksCount + (scalePart.rightPart ? 1 : 0))
            Text {
                required property int index
                objectName: "scaleLabel"
                x: scalePart.tickmarksCount > 0 ? index * scalePart.valuesWidth / scalePart.tickmarksCount : 0
                height: scalePart.height
                text: scalePart.getStrFromScaleValue(scalePart.textStartValue + index)
                visible: scalePart.calculateVisible(text)
                font.pixelSize: 11
                color: scalePart.isWhite ? scalePart.palette.highlightedText : scalePart.palette.text
                verticalAlignment: scalePart._top === scalePart._bottom ? Text.AlignVCenter
                                                                        : (scalePart._top ? Text.AlignBottom : Text.AlignTop)
            }
        }
        Canvas {
            id: marks
            objectName: "scaleCanvas"
            anchors.fill: parent
            antialiasing: false
            onPaint: {
                const ctx = getContext("2d")
                ctx.clearRect(0, 0, width, height)
                const count = scalePart.tickmarksCount
                if (count <= 0 || !scalePart._scale || (!scalePart._top && !scalePart._bottom))
                    return
                const band = scalePart._scale.textSpacing
                const row = scalePart._scale.tickmarksSpacing
                const bandTop = scalePart._top ? row : 0
                const step = (scalePart.canvasWidth - scalePart.leftHorizontalMargin - scalePart.rightHorizontalMargin) / count
                ctx.strokeStyle = scalePart.palette.mid
                ctx.lineWidth = 1
                ctx.beginPath()
                for (let j = 0; j <= count; ++j) {
                    const always = j === 0 || (scalePart.rightPart && j === count)
                    if (!always && !scalePart.calculateVisible(scalePart.getStrFromScaleValue(scalePart.textStartValue + j)))
                        continue
                    const x = scalePart.leftHorizontalMargin + j * step
                    if (scalePart._top) {
                        ctx.moveTo(x, 0)
                        ctx.lineTo(x, bandTop)
                    }
                    if (scalePart._bottom) {
                        ctx.moveTo(x, bandTop + band)
                        ctx.lineTo(x, bandTop + band + row)
                    }
                }
                ctx.stroke()
            }
        }
    }
}
