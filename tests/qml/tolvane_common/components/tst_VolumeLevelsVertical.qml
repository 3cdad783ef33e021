import QtQuick
import QtQuick.Layouts
import QtTest
import tolvane_common.gui
import "../../fakes"

// The vertical level control: a gain leaves it once, 700 ms after a move the user made, and never
// for a move that merely follows the abonent (first binding, server change, off-grid or out-of-range
// gain, DECT); the gain box reads the locale and clamps; meters light and colour their cells by
// zone, take their widths from the audio mode, and their tick canvases ignore level changes.
//
// The linter of Qt 6.4 does not resolve another file's inline components: it is off for the layout.
TestCase {
    id: testCase
    name: "VolumeLevelsVertical"
    width: 400
    height: 400
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }

    Component { id: fakeAbonent; FakeAbonent {} }
    Component { id: spy; SignalSpy {} }
    Component { id: later; Timer { interval: 900 } }
    Component { id: holderItem; Item {} }

    // qmllint disable
    Component {
        id: layout
        VolumeLevelsControlVerticalBase {
            id: root
            width: 200
            height: 300
            RowLayout {
                anchors.fill: parent
                spacing: root.rowLayoutSpacing
                ColumnLayout {
                    Layout.fillHeight: true
                    VolumeLevelsControlVerticalBase.LeftInputRow { id: inRow }
                    VolumeLevelsControlVerticalBase.AudioLevelText {
                        objectName: "inText"
                        Layout.preferredWidth: root.sliderTextWidth
                        audioSlider: inRow.sliderItem
                    }
                    VolumeLevelsControlVerticalBase.ResetButton {
                        objectName: "inReset"
                        onClicked: inRow.sliderItem.updateGain(0)
                    }
                }
                VolumeLevelsControlVerticalBase.AudioLevelScale {
                    objectName: "scale"
                    Layout.fillHeight: true
                    showLeftTickmarks: root.enableInput
                    showRightTickmarks: root.enableOutput
                }
                VolumeLevelsControlVerticalBase.RightOutputRow { id: outRow }
            }
        }
    }
    Component {
        id: lone
        VolumeLevelsControlVerticalBase {
            id: root
            width: 40
            height: 300
            VolumeLevelsControlVerticalBase.AudioLevelIndicator {
                objectName: "meter"
                height: 300
                indicatorWidth: 18
                borderWidth: 0 // the frame would cover the outermost cells' pixels
                showTickmarks: root.showTickmarks
            }
        }
    }
    // qmllint enable

    function spyOn(target, signalName) {
        return createTemporaryObject(spy, testCase, { target: target, signalName: signalName })
    }
    // Waits past the slider's 700 ms: any send started before it has happened by then.
    function waitPastSendPause() {
        const marker = createTemporaryObject(later, testCase)
        const markerSpy = spyOn(marker, "triggered")
        marker.start()
        markerSpy.wait(5000)
    }
    function make(props) {
        const abonent = createTemporaryObject(fakeAbonent, testCase, props || {})
        const control = createTemporaryObject(layout, testCase, { abonent: abonent })
        return { abonent: abonent, control: control, inSlider: findChild(control, "inSlider"),
                 outSlider: findChild(control, "outSlider"), inText: findChild(control, "inText") }
    }
    function test_positionsAndGainsBothWays_data() {
        return [
            { tag: "0 dB", gain: 0, position: 61.0 },
            { tag: "+12 dB, the top", gain: 12, position: 109.4 },
            { tag: "-19.9 dB", gain: -19.9, position: -19.2 },
            { tag: "-20 dB, the knee", gain: -20, position: -20.0 },
            { tag: "-80 dB, the bottom", gain: -80, position: -80.0 },
        ]
    }

    function test_positionsAndGainsBothWays(data) {
        const t = make()
        const slider = findChild(t.inSlider, "gainSlider")
        t.inSlider.followGain(data.gain)
        compare(slider.value, data.position)
        compare(t.inSlider.gain, data.gain)
        compare(t.inSlider.calculateSliderValue(12), 109.4)
    }

    function test_everyTenthOfTheRangeComesBackUnchanged() {
        const t = make()
        for (let tenth = -800; tenth <= 120; ++tenth) {
            const gain = tenth / 10
            t.inSlider.followGain(gain)
            if (Math.abs(t.inSlider.gain - gain) > 1e-9)
                fail("gain " + gain + " came back as " + t.inSlider.gain)
        }
    }

    function test_userMoveSendsOnceAfterThePause_data() {
        return [
            { tag: "key up on the input slider", side: "in", move: t => { findChild(t.inSlider, "gainSlider").forceActiveFocus(); keyClick(Qt.Key_Up) }, gain: 0.1 },
            { tag: "wheel on the output slider", side: "out", move: t => { const s = findChild(t.outSlider, "gainSlider"); mouseWheel(s, s.width / 2, s.height / 2, 0, 120) }, gain: 0.1 },
            { tag: "drag to the bottom", side: "in", move: t => { const s = findChild(t.inSlider, "gainSlider"); mouseDrag(s, s.width / 2, s.height / 2, 0, s.height) }, gain: -80 },
            { tag: "typed gain on Enter", side: "in", move: t => { t.inText.forceActiveFocus(); t.inText.selectAll(); keyClick(Qt.Key_5); keyClick(Qt.Key_Enter) }, gain: 5 },
            { tag: "typed gain on Return", side: "in", move: t => { t.inText.forceActiveFocus(); t.inText.selectAll(); keyClick(Qt.Key_Minus); keyClick(Qt.Key_3); keyClick(Qt.Key_Return) }, gain: -3 },
            { tag: "reset button", side: "in", start: 4, move: t => mouseClick(findChild(t.control, "inReset")), gain: 0 },
        ]
    }

    function test_userMoveSendsOnceAfterThePause(data) {
        const t = make({ inGain: data.start || 0 })
        const slider = data.side === "in" ? t.inSlider : t.outSlider
        const sent = spyOn(slider, "setGain")
        data.move(t)
        sent.wait(5000)
        compare(sent.count, 1)
        compare(sent.signalArguments[0][0], data.gain)
        waitPastSendPause()
        compare(data.side === "in" ? t.abonent.inGainRequests : t.abonent.outGainRequests, [data.gain])
        compare(data.side === "in" ? t.abonent.outGainRequests : t.abonent.inGainRequests, [])
    }

    function test_abonentDrivenMovesSendNothing_data() {
        return [
            { tag: "first binding", initial: { inGain: 5, outGain: -30 }, shownIn: 5, shownOut: -30 },
            { tag: "later server change", change: { inGain: 3.4, outGain: -7 }, shownIn: 3.4, shownOut: -7 },
            { tag: "off the grid", change: { inGain: 5.25 }, shownIn: 5.3, shownOut: 0 },
            { tag: "out of range", change: { inGain: -90, outGain: 20 }, shownIn: -80, shownOut: 12 },
            { tag: "DECT shows 0 dB", initial: { inGain: 7, outGain: -4, deviceType: 22 }, shownIn: 0, shownOut: 0 },
        ]
    }

    function test_abonentDrivenMovesSendNothing(data) {
        const t = make(data.initial)
        if (data.change)
            for (const key in data.change)
                t.abonent[key] = data.change[key]
        compare(t.inSlider.gain, data.shownIn)
        compare(t.outSlider.gain, data.shownOut)
        compare(t.inSlider.sendPending, false)
        compare(t.outSlider.sendPending, false)
        waitPastSendPause()
        compare(t.abonent.inGainRequests, [])
        compare(t.abonent.outGainRequests, [])
    }

    function test_invalidAbonentOrNoneSendsNothing() {
        const t = make({ valid: false, inGain: 3 })
        compare(t.control.inLevel, -100)
        compare(t.inSlider.gain, 0)
        verify(t.control.enableInput && t.control.enableOutput, "an invalid object reads as Default")
        const sent = spyOn(t.inSlider, "setGain")
        t.inSlider.updateGain(4)
        sent.wait(5000)
        compare(t.abonent.inGainRequests, [])
    }

    function test_gainText_data() {
        return [
            { tag: "empty is 0 dB", start: 4, text: "", gain: 0 },
            { tag: "13 goes to the top", text: "13", gain: 12 },
            { tag: "-90 goes to the bottom", text: "-90", gain: -80 },
            { tag: "a lone minus applies nothing", start: 4, text: "-", gain: 4, kept: true },
            { tag: "letters apply nothing", start: 4, text: "abc", gain: 4, kept: true },
            { tag: "decimal comma in ru_RU", locale: "ru_RU", text: "1,5", gain: 1.5 },
            { tag: "decimal point in ru_RU is no number", locale: "ru_RU", start: 4, text: "1.5", gain: 4, kept: true },
        ]
    }

    function test_gainText(data) {
        _native.setLocale(data.locale || "")
        try {
            const t = make({ inGain: data.start || 0 })
            t.inText.text = data.text
            t.inText.applyText()
            compare(t.inSlider.gain, data.gain)
            if (data.kept)
                compare(t.inText.text, data.text)
            else
                compare(t.inText.text, Number(data.gain).toLocaleString(Qt.locale(), "f", 1))
        } finally {
            _native.setLocale("")
        }
    }

    function test_gainTextAppliedOnFocusLossAndPause() {
        const t = make()
        t.inText.forceActiveFocus()
        t.inText.text = "2"
        findChild(t.inSlider, "gainSlider").forceActiveFocus()
        compare(t.inSlider.gain, 2, "focus loss applies")
        t.inText.text = "-6"
        tryCompare(t.inSlider, "gain", -6, 5000)
        const sent = spyOn(t.inSlider, "setGain")
        sent.wait(5000)
        waitPastSendPause()
        compare(t.abonent.inGainRequests, [2, -6], "one send per applied text")
    }

    function test_litCells_data() {
        return [
            { tag: "6: yellow top", level: 6, top: 6, topColor: "yellow" },
            { tag: "7: red top", level: 7, top: 7, topColor: "red" },
            { tag: "1: yellow top", level: 1, top: 1, topColor: "yellow" },
            { tag: "0: all green", level: 0, top: 0, topColor: "green" },
            { tag: "-19: lowest upper cell", level: -19, top: -19, topColor: "green" },
            { tag: "-20: lower part only", level: -20, top: -20, topColor: "green" },
            { tag: "-79: one cell", level: -79, top: -79, topColor: "green" },
            { tag: "-80: none", level: -80, top: null },
            { tag: "-100: none", level: -100, top: null },
            { tag: "30: all, red from +7", level: 30, top: 12, topColor: "red" },
        ]
    }

    // Read from the drawn meter: the colour a user sees in the middle of each cell.
    function test_litCells(data) {
        const control = createTemporaryObject(lone, testCase)
        const meter = findChild(control, "meter")
        meter.audioLevel = data.level
        const image = grabImage(meter)
        const seen = []
        for (const partName of ["upperPart", "lowerPart"]) {
            const part = findChild(meter, partName)
            for (let i = 0; i < part.recCount; ++i) {
                const y = Math.floor(part.y + (i + 0.5) * part.height / part.recCount)
                seen.push({ level: part.startLevel - i, color: image.pixel(Math.floor(meter.width / 2), y) })
            }
        }
        compare(seen.length, 92)
        const lit = seen.filter(c => !Qt.colorEqual(c.color, control.backgroundColor))
        compare(lit.length, data.top === null ? 0 : data.top + 80)
        if (data.top === null)
            return
        compare(lit[0].level, data.top)
        verify(Qt.colorEqual(lit[0].color, data.topColor), lit[0].color)
        for (const cell of lit) {
            const expected = cell.level > 6 ? "red" : (cell.level >= 1 ? "yellow" : "green")
            verify(Qt.colorEqual(cell.color, expected), cell.level + " " + cell.color)
        }
    }

    function test_abonentLevelsTruncate() {
        const t = make({ inVu: 6.9, outVu: -0.5, inVuStereoSecond: -19.5 })
        compare(t.control.inLevel, 6)
        compare(t.control.outLevel, 0)
        compare(t.control.inLevelSecond, -19)
    }

    // A control hidden by its owner (another tab, a collapsed box) lets its meters rest: their lit
    // cells do not follow the abonent, so nothing is repainted; shown, they show the level now.
    function test_hiddenControlFollowsNoLevel() {
        const t = make({ inVu: 3, outVu: -10 })
        const holder = createTemporaryObject(holderItem, testCase)
        t.control.parent = holder
        const cells = findChild(findChild(findChild(t.control, "inMeter"), "upperPart"), "cells")
        compare(t.control.inLevel, 3)
        const litShown = cells.litFrom
        holder.visible = false
        t.abonent.inVu = -5
        t.abonent.outVu = 2
        compare([t.control.inLevel, t.control.outLevel], [-100, -100])
        compare(cells.level, -100)
        holder.visible = true
        compare([t.control.inLevel, t.control.outLevel], [-5, 2])
        verify(cells.litFrom !== litShown)
    }

    function test_meterGeometry() {
        const control = createTemporaryObject(lone, testCase)
        const meter = findChild(control, "meter")
        const upper = findChild(meter, "upperPart")
        const lower = findChild(meter, "lowerPart")
        compare(upper.y + upper.height, 200)
        // The 0 dB cell starts at 81.25: at 0 dB it is lit and the +1 dB cell above it is not.
        meter.audioLevel = 0
        const image = grabImage(meter)
        const x = Math.floor(meter.width / 2)
        verify(Qt.colorEqual(image.pixel(x, 80), control.backgroundColor), image.pixel(x, 80))
        verify(Qt.colorEqual(image.pixel(x, 82), "green"), image.pixel(x, 82))
        compare(lower.y + lower.height, 290)
        meter.height = 301
        compare(upper.y + upper.height, 201)
        meter.height = 300
        meter.topLimit = 6
        meter.bottomLimit = -60
        // Limits change the number of cells: +6 down to -19 above, -20 down to -59 below.
        const upperCells = findChild(upper, "cells")
        const lowerCells = findChild(lower, "cells")
        meter.audioLevel = 6
        compare(upperCells.litFrom, 0)
        meter.audioLevel = -59
        compare([upperCells.litFrom, lowerCells.litFrom], [26, 39])
        meter.audioLevel = -60
        compare(lowerCells.litFrom, 40)
    }

    function test_widthsByAudioMode_data() {
        return [
            { tag: "Default", mode: 0, inputs: 1, outputs: 1, width: 18 },
            { tag: "MonoIo", mode: 1, inputs: 1, outputs: 1, width: 18 },
            { tag: "MonoIn", mode: 2, inputs: 1, outputs: 0, width: 22 },
            { tag: "MonoOut", mode: 3, inputs: 0, outputs: 1, width: 22 },
            { tag: "StereoIo", mode: 4, inputs: 2, outputs: 2, width: 12 },
            { tag: "StereoIn", mode: 5, inputs: 2, outputs: 0, width: 12 },
            { tag: "StereoOut", mode: 6, inputs: 0, outputs: 2, width: 12 },
        ]
    }

    function test_widthsByAudioMode(data) {
        const t = make({ audioIoMode: data.mode })
        const shown = names => names.map(n => findChild(t.control, n)).filter(m => m.visible)
        const inputs = shown(["inMeter", "inMeterSecond"])
        const outputs = shown(["outMeter", "outMeterSecond"])
        compare(inputs.length, data.inputs)
        compare(outputs.length, data.outputs)
        for (const m of inputs.concat(outputs))
            compare(m.width, data.width)
        compare(t.inSlider.visible, data.inputs > 0)
        compare(t.outSlider.visible, data.outputs > 0)
    }

    function test_noAbonentHidesBothSides() {
        const control = createTemporaryObject(layout, testCase)
        verify(!control.enableInput && !control.enableOutput)
        compare(control.calculateIndicatorWidth(), 22)
        verify(!findChild(control, "inSlider").visible)
    }

    function test_tickCanvasesIgnoreLevelChanges() {
        const control = createTemporaryObject(lone, testCase)
        const meter = findChild(control, "meter")
        const canvas = findChild(findChild(meter, "upperPart"), "tickCanvas")
        tryVerify(() => canvas.paintCount > 0, 5000)
        waitForRendering(meter)
        const painted = canvas.paintCount
        for (let level = -80; level <= 12; level += 4) {
            meter.audioLevel = level
            waitForRendering(meter)
        }
        compare(canvas.paintCount, painted)
        appWindow.generalSettings.showAudioIndicatorTickmarks = true
        try {
            tryVerify(() => canvas.paintCount > painted, 5000)
        } finally {
            appWindow.generalSettings.showAudioIndicatorTickmarks = false
        }
    }

    function test_scaleLabelsByHeight_data() {
        return [
            { tag: "200 px shows the compact list", height: 200, shows: ["+12", "+6", "0", "-15", "-80"], hides: ["+9", "+3", "-3"] },
            { tag: "201 px shows the full list", height: 201, shows: ["+12", "+9", "+3", "-3", "-15", "-80"], hides: ["+11", "-21"] },
        ]
    }

    function test_scaleLabelsByHeight(data) {
        const t = make()
        const scale = findChild(t.control, "scale")
        t.control.height = data.height + 40
        scale.Layout.fillHeight = false
        scale.Layout.preferredHeight = data.height
        tryCompare(scale, "height", data.height)
        const labels = []
        for (const part of ["upperScale", "lowerScale"]) {
            const item = findChild(scale, part)
            for (let i = 0; i < item.children.length; ++i)
                if (item.children[i].objectName === "scaleLabel" && item.children[i].visible)
                    labels.push(item.children[i].text)
        }
        for (const text of data.shows)
            verify(labels.indexOf(text) >= 0, text)
        for (const text of data.hides)
            verify(labels.indexOf(text) < 0, text)
    }

    function test_appliedBannerShowsOnConfirmation() {
        const t = make()
        const banner = findChild(t.control, "appliedBanner")
        verify(!banner.visible)
        t.abonent.gainApplied()
        verify(banner.visible)
        compare(banner.height, 22)
        tryCompare(banner, "visible", false, 5000)
    }
}
