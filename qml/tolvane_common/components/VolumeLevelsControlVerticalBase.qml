import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import tolvane_common.gui

// The level control of one abonent: vertical meters of its input and output levels on a dB scale
// and one gain slider per direction. Layouts derive from it with the id `root` and place the
// inline parts below inside themselves; the parts read the control through that id.
//
// A gain leaves a slider only after a move the user made (drag, wheel, keys, or updateGain from a
// text box, spin box or reset button). Following the abonent's own gain sends nothing, so a
// console that merely shows an abonent never rewrites its gain on the server.
Item {
    id: control

    property var abonent: null
    readonly property bool _live: !!abonent && abonent.valid
    // Levels are whole dB, truncated toward zero; -100 is no level. A hidden control (another
    // tab, a collapsed box) follows none: each level packet would repaint its meters, and the
    // window draws a frame for every repaint, shown or not. Shown again, it takes the current one.
    readonly property bool _metering: _live && visible
    property int inLevel: _metering ? Math.trunc(abonent.inVu) : -100
    property int outLevel: _metering ? Math.trunc(abonent.outVu) : -100
    property int inLevelSecond: _metering ? Math.trunc(abonent.inVuStereoSecond) : -100
    property int outLevelSecond: _metering ? Math.trunc(abonent.outVuStereoSecond) : -100
    // A DECT abonent's gains are shown as 0 dB.
    readonly property bool _gainsShown: _live && abonent.deviceType !== Enums.DeviceType.DECT // qmllint disable type
    property real inGain: _gainsShown ? abonent.inGain : 0
    property real outGain: _gainsShown ? abonent.outGain : 0
    readonly property int _mode: abonent ? abonent.audioIoMode : -1
    property bool stereo: [Enums.AudioIoMode.StereoIo, Enums.AudioIoMode.StereoIn, Enums.AudioIoMode.StereoOut].indexOf(_mode) >= 0 // qmllint disable type
    property bool enableInput: [Enums.AudioIoMode.Default, Enums.AudioIoMode.MonoIo, Enums.AudioIoMode.MonoIn, Enums.AudioIoMode.StereoIo, Enums.AudioIoMode.StereoIn].indexOf(_mode) >= 0 // qmllint disable type
    property bool enableOutput: [Enums.AudioIoMode.Default, Enums.AudioIoMode.MonoIo, Enums.AudioIoMode.MonoOut, Enums.AudioIoMode.StereoIo, Enums.AudioIoMode.StereoOut].indexOf(_mode) >= 0 // qmllint disable type

    property int topLimit: 12
    property int bottomLimit: -80
    property bool showTickmarks: typeof appWindow !== "undefined" && !!appWindow.generalSettings
                                 && !!appWindow.generalSettings.showAudioIndicatorTickmarks
    property bool enableInSlider: true
    property bool enableOutSlider: true
    readonly property int rowLayoutSpacing: 3
    readonly property int topHeight: 14
    property int footerHeight: 24
    readonly property int sliderTextWidth: 30

    property string bordersColor: String(palette.mid)
    property string backgroundColor: String(palette.button)
    property string volumeColor: "green"
    property string volumeMidColor: "yellow"
    property string volumeHighColor: "red"
    property string borderColor: String(palette.dark)
    property string tickmarksColor: String(palette.midlight)
    property string tickmarksTextColor: String(palette.text)
    property string sliderTopColor: String(palette.mid)
    property string sliderBottomColor: "green"

    enum ScaleType { Full = 0, Compact = 1 }

    function gainApplied() {
        appliedBanner.visible = true
        bannerTimer.restart()
    }
    function calculateIndicatorWidth() {
        if (stereo)
            return 12
        return enableInput && enableOutput ? 18 : 22
    }

    Connections {
        target: control.abonent ? control.abonent : null
        ignoreUnknownSignals: true
        function onGainApplied() { control.gainApplied() }
    }

    Rectangle {
        id: appliedBanner
        objectName: "appliedBanner"
        visible: false
        z: 10
        width: control.width
        height: control.topHeight + 8
        color: control.palette.base
        border.width: 1
        border.color: control.palette.mid
        Text {
            anchors.centerIn: parent
            text: qsTr("Applied")
            color: control.palette.windowText
        }
        Timer {
            id: bannerTimer
            interval: 1500
            onTriggered: appliedBanner.visible = false
        }
    }

    component AudioLevelIndicatorBase: Item {
        property bool showTickmarks: true
        property int audioLevel: -100
        property int indicatorWidth: 12
        property int topLimit: 12
        property int bottomLimit: -80
        property string backgroundColor: root.backgroundColor
        property string volumeColor: root.volumeColor
        property string volumeMidColor: root.volumeMidColor
        property string volumeHighColor: root.volumeHighColor
        property string borderColor: root.borderColor
        property int borderWidth: 1
        property bool checkZeroLevel: false
        width: indicatorWidth
        implicitWidth: indicatorWidth
    }

    // Two linear parts: +12 dB down to -19 dB in the upper two thirds, -20 dB down in the last third.
    component AudioLevelIndicator: AudioLevelIndicatorBase {
        id: meter
        readonly property int verticalMargin: 10
        function forceRepaint() {
            upperPart.forceRepaint()
            lowerPart.forceRepaint()
        }
        onHeightChanged: if (height > 0) forceRepaint()

        IndicatorPart {
            id: upperPart
            objectName: "upperPart"
            levelIndicatorBase: meter
            x: 0
            y: meter.verticalMargin
            width: meter.width
            height: Math.ceil(meter.height / 3 * 2) - meter.verticalMargin
            recCount: 32 - (12 - meter.topLimit)
            startLevel: meter.topLimit
            tickmarksPerdB: 3
            drawOverload: true
            drawTickmarks: meter.showTickmarks
            drawFirstTickmark: false
            checkZeroLevel: meter.checkZeroLevel
        }
        IndicatorPart {
            id: lowerPart
            objectName: "lowerPart"
            levelIndicatorBase: meter
            x: 0
            anchors.top: upperPart.bottom
            width: meter.width
            height: Math.floor(meter.height / 3) - meter.verticalMargin
            recCount: 60 - (80 + meter.bottomLimit)
            startLevel: -20
            tickmarksPerdB: 5
            drawOverload: false
            drawTickmarks: meter.showTickmarks
            drawFirstTickmark: true
        }
        Rectangle {
            x: 0
            y: meter.verticalMargin
            width: meter.indicatorWidth
            height: meter.height - 2 * meter.verticalMargin
            color: "transparent"
            border.width: meter.borderWidth
            border.color: meter.borderColor
        }
    }

    // One linear part of a meter: a column of 1-dB cells drawn as a few coloured bands, and an
    // overlay canvas for the tick lines that is painted only on size and flag changes, never per
    // level.
    component IndicatorPart: Rectangle {
        id: part
        required property AudioLevelIndicatorBase levelIndicatorBase
        // The level lights every cell at or below it: the cells from this index down.
        readonly property int litFrom: cells.litFrom
        readonly property color unlitColor: levelIndicatorBase.backgroundColor
        property int recCount: 0
        property int tickmarksPerdB: 3
        property int startLevel: 12
        property bool drawOverload: true
        property bool drawTickmarks: false
        property bool drawFirstTickmark: false
        property bool checkZeroLevel: false
        function forceRepaint() { overlay.forceRepaint() }
        onDrawTickmarksChanged: forceRepaint()
        color: "transparent"

        MeterCells {
            id: cells
            objectName: "cells"
            anchors.fill: parent
            level: part.levelIndicatorBase.audioLevel
            startLevel: part.startLevel
            cellCount: part.recCount
            overload: part.drawOverload
            unlitColor: part.unlitColor
            lowColor: part.levelIndicatorBase.volumeColor
            midColor: part.levelIndicatorBase.volumeMidColor
            highColor: part.levelIndicatorBase.volumeHighColor
        }
        Canvas {
            id: overlay
            objectName: "tickCanvas"
            property bool forsePaint: false
            property int paintCount: 0 // how often it painted: level changes must not add to it
            function forceRepaint() {
                forsePaint = true
                requestPaint()
            }
            anchors.fill: parent
            antialiasing: false
            // Nothing to draw: not shown, so not composed into every frame.
            visible: part.drawTickmarks || (part.checkZeroLevel && part.startLevel > 0)
            onPaint: {
                ++paintCount
                const ctx = getContext("2d")
                if (forsePaint) {
                    ctx.clearRect(0, 0, width, height)
                    forsePaint = false
                }
                if (part.recCount <= 0)
                    return
                const meter = part.levelIndicatorBase
                const h = height / part.recCount
                ctx.strokeStyle = meter.borderColor
                if (part.checkZeroLevel && part.startLevel > 0) {
                    ctx.lineWidth = meter.borderWidth + 4
                    ctx.beginPath()
                    ctx.moveTo(0, h * part.startLevel)
                    ctx.lineTo(width, h * part.startLevel)
                    ctx.stroke()
                }
                if (!part.drawTickmarks)
                    return
                ctx.lineWidth = meter.borderWidth
                ctx.beginPath()
                for (let i = part.drawFirstTickmark ? 0 : 1; i < part.recCount; ++i) {
                    if ((part.startLevel - i) % part.tickmarksPerdB !== 0)
                        continue
                    ctx.moveTo(0, i * h)
                    ctx.lineTo(width, i * h)
                }
                ctx.stroke()
            }
        }
    }

    // Slider positions are not decibels: from -80 to -20 they are, above that 129 units carry the
    // 32 dB up to +12, so that 0 dB stands opposite the meters' 0 dB mark.
    component AudioLevelVSlider: Item {
        id: vslider
        property real gain: 0.0
        property int topLimit: 12
        property int bottomLimit: -80
        property string sliderTopColor: root.sliderTopColor
        property string sliderBottomColor: root.sliderBottomColor
        property bool _syncing: false
        readonly property alias sendPending: sendTimer.running

        signal setGain(real gain)

        // Rounded to a tenth, exact halves away from zero.
        function _roundTenth(v) {
            return Math.sign(v) * Math.round(Math.abs(v) * 10 + 1e-9) / 10
        }
        function calculateSliderValue(g) { return _roundTenth((g + 15.13) * 4.03125) }
        function _gainOfPosition(p) { return p > -20 ? _roundTenth(p / 4.03125 - 15.1) : _roundTenth(p) }
        function _place(g) { slider.value = g > -20 ? calculateSliderValue(g) : g }
        // A user's setting (text box, spin box, reset): sent after the pause when it moves the slider.
        function updateGain(g) {
            const before = slider.value
            _place(g)
            if (slider.value !== before)
                sendTimer.restart()
        }
        // The abonent's own gain: shown at the nearest position, never sent back.
        function followGain(g) { _place(g) }
        function cancelPendingGain() { sendTimer.stop() }

        width: 15
        implicitWidth: 15
        onGainChanged: if (!_syncing) followGain(gain)
        Component.onCompleted: followGain(gain)

        Slider {
            id: slider
            objectName: "gainSlider"
            anchors.fill: parent
            orientation: Qt.Vertical
            from: vslider.bottomLimit
            to: vslider.calculateSliderValue(vslider.topLimit)
            value: 61
            stepSize: 0.1
            wheelEnabled: true
            enabled: vslider.enabled
            padding: 0
            onMoved: sendTimer.restart()
            onValueChanged: {
                const g = vslider._gainOfPosition(value)
                vslider._syncing = true
                vslider.gain = g
                vslider._syncing = false
                const exact = g > -20 ? vslider.calculateSliderValue(g) : g
                if (Math.abs(exact - value) > 1e-9 && exact >= from && exact <= to)
                    value = exact
            }
            handle: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.visualPosition * (slider.availableHeight - height)
                implicitWidth: 15
                implicitHeight: 20
                color: slider.pressed ? slider.palette.alternateBase : slider.palette.brightText
                border.color: slider.palette.mid
                Rectangle {
                    y: parent.height / 2
                    width: 15
                    height: 1
                    color: slider.palette.mid
                }
            }
            background: Item {
                x: slider.leftPadding + slider.handle.implicitWidth / 2 - 2
                y: slider.topPadding
                implicitWidth: 30
                height: slider.height
                Rectangle {
                    x: 0
                    y: slider.handle.height / 2
                    width: 4
                    height: parent.height - slider.handle.height
                    color: vslider.sliderBottomColor
                    Rectangle {
                        width: parent.width
                        height: slider.visualPosition * parent.height
                        color: vslider.sliderTopColor
                    }
                }
            }
        }
        Timer {
            id: sendTimer
            interval: 700
            onTriggered: vslider.setGain(vslider.gain)
        }
    }

    // A typed gain in the current locale, applied on Enter, Return, focus loss or a pause.
    component AudioLevelText: TextField {
        id: gainText
        property var audioSlider: null
        function _shownGain() {
            return audioSlider ? Number(audioSlider.gain).toLocaleString(Qt.locale(), "f", 1) : ""
        }
        function applyText() {
            if (!audioSlider)
                return
            let value = 0.0
            if (text !== "") {
                try {
                    value = Number.fromLocaleString(Qt.locale(), text)
                } catch (e) {
                    return // unreadable: applies nothing and stays as typed
                }
                if (!isFinite(value))
                    return
            }
            value = Math.min(12.0, Math.max(-80.0, value))
            audioSlider.updateGain(value)
            text = Qt.binding(_shownGain)
        }

        implicitWidth: 24
        padding: 3
        horizontalAlignment: TextInput.AlignHCenter
        color: palette.text
        text: _shownGain()
        validator: DoubleValidator {
            bottom: -80.0
            top: 12.0
            decimals: 1
            notation: DoubleValidator.StandardNotation
            locale: Qt.locale().name
        }
        onTextChanged: applyTimer.restart()
        onActiveFocusChanged: if (!activeFocus) applyText()
        Keys.onReturnPressed: applyText()
        Keys.onEnterPressed: applyText()
        background: Rectangle {
            color: gainText.palette.base
            radius: 3
            border.width: 1
            border.color: gainText.activeFocus ? gainText.palette.highlight : gainText.palette.mid
        }
        Timer {
            id: applyTimer
            interval: 1500
            onTriggered: gainText.applyText()
        }
    }

    component AudioLevelScale: Item {
        id: levelScale
        property int type: VolumeLevelsControlVerticalBase.ScaleType.Full
        property bool showLeftTickmarks: true
        property bool showRightTickmarks: true
        property int topLimit: 12
        property int bottomLimit: -80
        property string tickmarksColor: root.tickmarksColor
        property string textColor: root.tickmarksTextColor
        readonly property int verticalMargin: 10
        width: 36
        implicitWidth: 36
        onHeightChanged: {
            if (height > 0) {
                upperScale.forceRepaint()
                lowerScale.forceRepaint()
            }
        }
        onShowLeftTickmarksChanged: { upperScale.forceRepaint(); lowerScale.forceRepaint() }
        onShowRightTickmarksChanged: { upperScale.forceRepaint(); lowerScale.forceRepaint() }

        AudioLevelScalePart {
            id: upperScale
            objectName: "upperScale"
            levelScale: levelScale
            y: 0
            width: levelScale.width
            height: levelScale.height / 3 * 2 - levelScale.verticalMargin
            canvasHeight: Math.trunc(2 * levelScale.height / 3)
            valuesHeight: Math.trunc(height - 1)
            tickmarksCount: 32 - (12 - levelScale.topLimit)
            textStartValue: levelScale.topLimit
            topVerticalMargin: 10
            bottomVerticalMargin: 0
            topPart: true
            tickmarksColor: levelScale.tickmarksColor
            textColor: levelScale.textColor
            type: levelScale.type
        }
        AudioLevelScalePart {
            id: lowerScale
            objectName: "lowerScale"
            levelScale: levelScale
            y: upperScale.height
            width: levelScale.width
            height: levelScale.height / 3 + levelScale.verticalMargin
            canvasHeight: Math.trunc(height)
            valuesHeight: Math.trunc(height - 20)
            tickmarksCount: 60 - (80 + levelScale.bottomLimit)
            textStartValue: -20
            topVerticalMargin: 10
            bottomVerticalMargin: 10
            topPart: false
            tickmarksColor: levelScale.tickmarksColor
            textColor: levelScale.textColor
            type: levelScale.type
        }
    }

    component AudioLevelScalePart: Rectangle {
        id: scalePart
        property var levelScale: null
        property int tickmarksCount: 0
        property int textStartValue: 12
        property int topVerticalMargin: 10
        property int bottomVerticalMargin: 0
        property int canvasHeight: 0
        property int valuesHeight: 0
        property bool topPart: true
        readonly property var scaleList: [
            ["+12", "+9", "+6", "+3", "0", "-3", "-6", "-9", "-12", "-15", "-20", "-40", "-60", "-80"],
            ["+12", "+6", "0", "-6", "-12", "-15", "-20", "-40", "-60", "-80"]
        ]
        required property string tickmarksColor
        required property string textColor
        required property int type

        function forceRepaint() { ticks.requestPaint() }
        function checkValue(value, value_for_check) { return value_for_check.indexOf(value) >= 0 }
        function getStrFromScaleValue(value) { return value > 0 ? "+" + value : String(value) }
        function calculateVisible(text_value) {
            const list = levelScale && levelScale.height > 200 ? scaleList[type] : scaleList[1]
            return checkValue(text_value, list)
        }

        color: "transparent"

        Repeater {
            model: Math.max(0, scalePart.tickmarksCount + (scalePart.topPart ? 0 : 1))
            Text {
                required property int index
                readonly property string label: scalePart.getStrFromScaleValue(scalePart.textStartValue - index)
                objectName: "scaleLabel"
                width: scalePart.width
                y: scalePart.valuesHeight / scalePart.tickmarksCount * index + 2
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 10
                color: scalePart.textColor
                text: label
                visible: scalePart.calculateVisible(label)
            }
        }
        Canvas {
            id: ticks
            objectName: "scaleCanvas"
            property int paintCount: 0
            anchors.fill: parent
            antialiasing: false
            onPaint: {
                ++paintCount
                const count = scalePart.tickmarksCount
                if (count <= 0 || !scalePart.levelScale)
                    return
                const ctx = getContext("2d")
                const step = (scalePart.canvasHeight - scalePart.topVerticalMargin - scalePart.bottomVerticalMargin) / count
                const w = scalePart.levelScale.width
                ctx.strokeStyle = scalePart.tickmarksColor
                ctx.lineWidth = 1
                ctx.beginPath()
                for (let k = 0; k <= count; ++k) {
                    const always = k === 0 || (!scalePart.topPart && k === count)
                    if (!always && !scalePart.calculateVisible(scalePart.getStrFromScaleValue(scalePart.textStartValue - k)))
                        continue
                    const y = scalePart.topVerticalMargin + k * step
                    if (scalePart.levelScale.showLeftTickmarks) {
                        ctx.moveTo(0, y)
                        ctx.lineTo(w / 2 - 11, y)
                    }
                    if (scalePart.levelScale.showRightTickmarks) {
                        ctx.moveTo(w / 2 + 11, y)
                        ctx.lineTo(w, y)
                    }
                }
                ctx.stroke()
            }
        }
    }

    // The linter of Qt 6.4 does not resolve another file's inline components: it is off for the two
    // buttons built on TolCommon.IconButton.
    // qmllint disable
    component ResetButton: TolCommon.IconButton {
        ToolTip.text: qsTr("Reset")
        icon.source: "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/12x12Reset.png"
        icon.height: 12
        padding: 0
        flat: true
    }

    component PflControlIconButton: TolCommon.IconButton {
        icon.width: 20
        icon.height: 20
        checkable: true
        palette.button: root.palette.button
    }
    // qmllint enable

    component LeftInputRow: RowLayout {
        property alias sliderItem: inSlider
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignRight
        spacing: root.rowLayoutSpacing

        Connections {
            target: root
            function onInGainChanged() { inSlider.followGain(root.inGain) }
            function onAbonentChanged() { inSlider.cancelPendingGain() }
        }
        AudioLevelVSlider {
            id: inSlider
            objectName: "inSlider"
            visible: root.enableInput && root.enableInSlider
            Layout.fillHeight: true
            Layout.preferredWidth: 15
            gain: root.inGain
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
            onSetGain: gain => {
                if (root.abonent && root.abonent.valid)
                    root.abonent.setAndApplyInGain(gain)
            }
        }
        AudioLevelIndicator {
            objectName: "inMeter"
            visible: root.enableInput
            Layout.fillHeight: true
            Layout.preferredWidth: indicatorWidth
            audioLevel: root.inLevel
            showTickmarks: root.showTickmarks
            indicatorWidth: root.calculateIndicatorWidth()
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
        }
        AudioLevelIndicator {
            objectName: "inMeterSecond"
            visible: root.enableInput && root.stereo
            Layout.fillHeight: true
            Layout.preferredWidth: indicatorWidth
            audioLevel: root.inLevelSecond
            showTickmarks: root.showTickmarks
            indicatorWidth: root.calculateIndicatorWidth()
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
        }
    }

    component RightOutputRow: RowLayout {
        property alias sliderItem: outSlider
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignLeft
        spacing: root.rowLayoutSpacing

        Connections {
            target: root
            function onOutGainChanged() { outSlider.followGain(root.outGain) }
            function onAbonentChanged() { outSlider.cancelPendingGain() }
        }
        AudioLevelIndicator {
            objectName: "outMeter"
            visible: root.enableOutput
            Layout.fillHeight: true
            Layout.preferredWidth: indicatorWidth
            audioLevel: root.outLevel
            showTickmarks: root.showTickmarks
            indicatorWidth: root.calculateIndicatorWidth()
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
        }
        AudioLevelIndicator {
            objectName: "outMeterSecond"
            visible: root.enableOutput && root.stereo
            Layout.fillHeight: true
            Layout.preferredWidth: indicatorWidth
            audioLevel: root.outLevelSecond
            showTickmarks: root.showTickmarks
            indicatorWidth: root.calculateIndicatorWidth()
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
        }
        AudioLevelVSlider {
            id: outSlider
            objectName: "outSlider"
            visible: root.enableOutput && root.enableOutSlider
            Layout.fillHeight: true
            Layout.preferredWidth: 15
            gain: root.outGain
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
            onSetGain: gain => {
                if (root.abonent && root.abonent.valid)
                    root.abonent.setAndApplyOutGain(gain)
            }
        }
    }
}
