import QtQuick
import QtTest
import voder.gui as Common
import "../../fakes"

// The control cells' level strips in their three sizes: which parts each shows by audio mode, the
// compact meter's cells and colours as drawn, gains sent only for the user's moves (once, after
// the pause), the default strip's test-mode and PFL buttons, the extended strip's listen keys
// (icon, tint, request) and the "Applied" banner.
TestCase {
    id: testCase
    name: "LevelStrips"
    width: 500
    height: 500
    visible: true
    when: windowShown

    ControlAppWindow { id: appWindow }
    FakePflManager { id: pflManager }

    Component { id: fakeAbonent; FakeAbonent { abonentId: "A-1"; deviceType: 16 } }
    Component { id: compactStrip; Common.VolumeLevelsControlVerticalCompact { width: 120; height: 300 } }
    Component { id: defaultStrip; Common.VolumeLevelsControlVerticalDefault { width: 150; height: 300 } }
    Component { id: extendedStrip; Common.VolumeLevelsControlVerticalExtended { width: 150; height: 300 } }
    Component { id: spy; SignalSpy {} }
    Component { id: pause; Timer { interval: 900 } }

    readonly property var kinds: ({ compact: compactStrip, default: defaultStrip, extended: extendedStrip })

    function initTestCase() { _context.set("_icom_data_manager", pflManager) }
    function cleanupTestCase() { _context.set("_icom_data_manager", _operator.manager) }
    function init() {
        pflManager.calls = []
        pflManager.pflParams.abonentId = ""
        pflManager.pflParams.pflType = 0
    }

    function make(kind, props) {
        const abonent = props === null ? null : createTemporaryObject(fakeAbonent, testCase, props || {})
        const strip = createTemporaryObject(kinds[kind], testCase, { abonent: abonent })
        verify(strip)
        return { strip: strip, abonent: abonent }
    }
    function shown(strip, name) {
        const item = findChild(strip, name)
        return !!item && item.visible
    }
    // The gain pause passes, driven by a timer of our own rather than a sleep.
    function waitPastSendPause() {
        const t = createTemporaryObject(pause, testCase)
        const s = createTemporaryObject(spy, testCase, { target: t, signalName: "triggered" })
        t.start()
        s.wait(3000)
    }

    // ---- what each size shows

    function test_partsByAudioMode_data() {
        // Audio modes: Default 0, MonoIo 1, MonoIn 2, MonoOut 3, StereoIo 4, StereoIn 5, StereoOut 6.
        const rows = []
        const modes = [
            { name: "mono both", mode: 1, inSide: true, outSide: true, second: false, width: 18, columns: 3 },
            { name: "mono out only", mode: 3, inSide: false, outSide: true, second: false, width: 22, columns: 2 },
            { name: "stereo in only", mode: 5, inSide: true, outSide: false, second: true, width: 12, columns: 2 },
            { name: "stereo both", mode: 4, inSide: true, outSide: true, second: true, width: 12, columns: 3 },
            { name: "unknown mode", mode: 9, inSide: false, outSide: false, second: false, width: 18, columns: 1 },
        ]
        for (const kind of ["compact", "default", "extended"])
            for (const m of modes)
                rows.push(Object.assign({ tag: kind + ", " + m.name, kind: kind }, m))
        return rows
    }
    function test_partsByAudioMode(data) {
        const t = make(data.kind, { audioIoMode: data.mode })
        compare(shown(t.strip, "inLabel"), data.inSide)
        compare(shown(t.strip, "outLabel"), data.outSide)
        compare(shown(t.strip, "inMeter"), data.inSide)
        compare(shown(t.strip, "outMeter"), data.outSide)
        compare(shown(t.strip, "inMeterSecond"), data.inSide && data.second)
        compare(shown(t.strip, "outMeterSecond"), data.outSide && data.second)
        if (data.inSide || data.outSide)
            compare(findChild(t.strip, data.inSide ? "inMeter" : "outMeter").width, data.width)
        // No sliders in the compact size; elsewhere one per shown side.
        compare(shown(t.strip, "inSlider"), data.kind !== "compact" && data.inSide)
        compare(shown(t.strip, "outSlider"), data.kind !== "compact" && data.outSide)
        if (data.kind === "compact")
            compare(findChild(t.strip, "compactGrid").columns, data.columns)
        else {
            const scale = findChild(t.strip, "scale")
            compare(scale.showLeftTickmarks, data.inSide)
            compare(scale.showRightTickmarks, data.outSide)
        }
        if (data.kind === "extended")
            compare(findChild(t.strip, "extendedGrid").columns, data.columns)
    }

    function test_withoutAbonent_data() {
        return [
            { tag: "compact", kind: "compact", shownParts: ["statusColumn"], hidden: ["inMeter", "outMeter"] },
            { tag: "default", kind: "default", shownParts: ["scale", "tone1Button", "listenButton"],
              hidden: ["inMeter", "outMeter", "inSlider", "inGainText", "inReset"], disabled: ["tone1Button", "loopBackButton", "listenButton", "dialogButton"] },
            { tag: "extended", kind: "extended", shownParts: ["scale", "dbButton", "abButton", "srvButton"],
              hidden: ["inMeter", "outSpin", "inSpin"], disabled: ["abButton", "srvButton"] },
        ]
    }
    function test_withoutAbonent(data) {
        const t = make(data.kind, null)
        for (const name of data.shownParts)
            verify(shown(t.strip, name), name)
        for (const name of data.hidden)
            verify(!shown(t.strip, name), name)
        for (const name of data.disabled || [])
            verify(!findChild(t.strip, name).enabled, name)
        for (const image of ["pflImage", "toneImage", "loopImage"])
            if (findChild(t.strip, image))
                compare(String(findChild(t.strip, image).source), "")
        if (data.kind === "extended") {
            compare(String(findChild(t.strip, "abButton").icon.source), "")
            compare(findChild(t.strip, "abButton").blendColor, "")
        }
    }

    // ---- the compact meter as drawn

    function test_compactMeterCells_data() {
        return [
            { tag: "+6: yellow top, +7 dark", level: 6, top: 6 },
            { tag: "+7: red top", level: 7, top: 7 },
            { tag: "0: green", level: 0, top: 0 },
            { tag: "0.7 shows as 0", level: 0.7, top: 0 },
            { tag: "-0.7 shows as 0", level: -0.7, top: 0 },
            { tag: "-59: the last cell", level: -59, top: -59 },
            { tag: "-60: nothing", level: -60, top: null },
            { tag: "-100: nothing", level: -100, top: null },
            { tag: "above +12: all", level: 20, top: 12 },
        ]
    }
    function test_compactMeterCells(data) {
        const t = make("compact", { audioIoMode: 3, outVu: data.level })
        const meter = findChild(t.strip, "outMeter")
        const part = findChild(meter, "linearPart")
        compare(part.recCount, 72)
        // Read from the window once it has drawn the strip: a grab of the meter alone leaves its
        // painted cells out.
        waitForRendering(t.strip)
        const at = meter.mapToItem(testCase, 0, 0)
        const image = grabImage(testCase)
        const lit = []
        for (let i = 0; i < part.recCount; ++i) {
            const y = Math.floor(part.y + (i + 0.5) * part.height / part.recCount)
            const color = image.pixel(Math.floor(at.x + meter.width / 2), Math.floor(at.y) + y)
            if (!Qt.colorEqual(color, t.strip.backgroundColor))
                lit.push({ level: 12 - i, color: color })
        }
        compare(lit.length, data.top === null ? 0 : data.top + 60)
        for (const cell of lit) {
            const expected = cell.level > 6 ? Common.Style.lampRed : cell.level >= 1 ? Common.Style.lampYellow : Common.Style.lampGreen
            verify(Qt.colorEqual(cell.color, expected), cell.level + ": " + cell.color + " instead of " + expected)
        }
        if (data.top !== null)
            compare(lit[0].level, data.top)
    }

    function test_compactTicksEverySixCells() {
        appWindow.generalSettings.showAudioIndicatorTickmarks = true
        try {
            const t = make("compact", { audioIoMode: 3 })
            const part = findChild(findChild(t.strip, "outMeter"), "linearPart")
            compare(part.tickmarksPerdB, 6)
            compare(part.drawTickmarks, true)
            compare(part.drawFirstTickmark, false)
        } finally {
            appWindow.generalSettings.showAudioIndicatorTickmarks = false
        }
    }

    function test_compactStatusImages() {
        const t = make("compact", { pflType: 1, testMode: 3 })
        verify(String(findChild(t.strip, "pflImage").source).indexOf("Listening") >= 0)
        verify(String(findChild(t.strip, "toneImage").source) !== "")
        verify(String(findChild(t.strip, "loopImage").source) !== "")
        t.abonent.pflType = 0
        t.abonent.testMode = 0
        compare(String(findChild(t.strip, "pflImage").source), "")
        compare(String(findChild(t.strip, "toneImage").source), "")
    }

    // ---- gains: the program's moves send nothing, the user's once after the pause

    function test_programMovesSendNothing_data() {
        return [
            { tag: "default: another abonent shown", kind: "default", act: t => { t.strip.abonent = createTemporaryObject(fakeAbonent, testCase, { inGain: -12, outGain: 4 }) } },
            { tag: "extended: another abonent shown", kind: "extended", act: t => { t.strip.abonent = createTemporaryObject(fakeAbonent, testCase, { inGain: -12, outGain: 4 }) } },
            { tag: "default: a DECT abonent shown at 0 dB", kind: "default", act: t => { t.strip.abonent = createTemporaryObject(fakeAbonent, testCase, { inGain: 5, deviceType: 22 }) } },
            { tag: "default: resetLevel", kind: "default", act: t => t.strip.resetLevel() },
            { tag: "default: a server update", kind: "default", act: t => { t.abonent.inGain = 2.3; t.abonent.outGain = -41.5 } },
            { tag: "extended: a server update", kind: "extended", act: t => { t.abonent.inGain = 2.3; t.abonent.outGain = -41.5 } },
        ]
    }
    function test_programMovesSendNothing(data) {
        const t = make(data.kind, { inGain: 3, outGain: -6 })
        data.act(t)
        waitPastSendPause()
        const now = t.strip.abonent
        for (const ab of [t.abonent, now]) {
            compare(ab.inGainRequests, [])
            compare(ab.outGainRequests, [])
        }
    }

    function test_userMovesSendOnce_data() {
        const typeInto = (field, keys) => {
            field.forceActiveFocus()
            field.selectAll()
            for (const k of keys)
                keyClick(k)
            keyClick(Qt.Key_Enter)
        }
        return [
            { tag: "default: drag the input slider down", kind: "default", side: "in", gain: -80,
              act: t => { const s = findChild(findChild(t.strip, "inSlider"), "gainSlider"); mouseDrag(s, s.width / 2, s.height / 2, 0, s.height) } },
            { tag: "default: typed 15 ends at 12", kind: "default", side: "in", gain: 12,
              act: t => typeInto(findChild(t.strip, "inGainText"), [Qt.Key_1, Qt.Key_5]) },
            { tag: "default: typed -95 ends at -80", kind: "default", side: "out", gain: -80,
              act: t => typeInto(findChild(t.strip, "outGainText"), [Qt.Key_Minus, Qt.Key_9, Qt.Key_5]) },
            { tag: "default: reset button", kind: "default", side: "out", gain: 0,
              act: t => mouseClick(findChild(t.strip, "outReset")) },
            { tag: "extended: dB resets both", kind: "extended", side: "both", gain: 0,
              act: t => mouseClick(findChild(t.strip, "dbButton")) },
            { tag: "extended: spin box up", kind: "extended", side: "in", gain: 4,
              act: t => { findChild(t.strip, "inSpin").forceActiveFocus(); keyClick(Qt.Key_Up) } },
        ]
    }
    function test_userMovesSendOnce(data) {
        const t = make(data.kind, { inGain: 3, outGain: -6 })
        data.act(t)
        tryVerify(() => t.abonent.inGainRequests.length + t.abonent.outGainRequests.length >= (data.side === "both" ? 2 : 1), 5000)
        waitPastSendPause()
        compare(t.abonent.inGainRequests, data.side === "out" ? [] : [data.gain])
        compare(t.abonent.outGainRequests, data.side === "in" ? [] : [data.gain])
    }

    function test_userMoveToTheStoredGainSendsNothing() {
        const t = make("default", { inGain: 0, outGain: 0 })
        mouseClick(findChild(t.strip, "inReset"))
        waitPastSendPause()
        compare(t.abonent.inGainRequests, [])
    }

    function test_dectDisablesLevelControlOnly() {
        const t = make("default", { deviceType: 22, inGain: 5 })
        t.strip.enableLevelControl = false
        for (const name of ["inSlider", "inGainText", "inReset", "outReset"])
            verify(!findChild(t.strip, name).enabled, name)
        verify(findChild(t.strip, "tone1Button").enabled)
        verify(findChild(t.strip, "listenButton").enabled)
        compare(findChild(t.strip, "inSlider").gain, 0)
    }

    function test_spinBoxShowsTheGainItHolds() {
        const t = make("extended", { inGain: 2.3, outGain: -0.7 })
        compare(findChild(t.strip, "inSpin").displayText, "2.3")
        compare(findChild(t.strip, "outSpin").displayText, "-0.7")
    }

    function test_wheelDoesNotMoveASlider() {
        const t = make("default", { inGain: 0 })
        const s = findChild(findChild(t.strip, "inSlider"), "gainSlider")
        mouseWheel(s, s.width / 2, s.height / 2, 0, 120)
        compare(findChild(t.strip, "inSlider").sendPending, false)
    }

    // ---- default strip buttons

    function test_testModeButtons_data() {
        // Test modes: Off 0, Tone 1, Loop 2, LoopAndTone 3, LoopBack 4, Tone2 5, ToneServer 7.
        return [
            { tag: "off", mode: 0, enabled: [1, 1, 1, 1], checked: [0, 0, 0, 0] },
            { tag: "loop back", mode: 4, enabled: [0, 0, 0, 1], checked: [0, 0, 0, 1] },
            { tag: "tone", mode: 1, enabled: [1, 0, 1, 0], checked: [1, 0, 0, 0] },
            { tag: "loop and tone", mode: 3, enabled: [1, 0, 1, 0], checked: [1, 0, 1, 0] },
            { tag: "server tone", mode: 7, enabled: [1, 1, 1, 1], checked: [0, 0, 0, 0] },
        ]
    }
    function test_testModeButtons(data) {
        const t = make("default", { testMode: data.mode })
        const names = ["tone1Button", "tone2Button", "loopButton", "loopBackButton"]
        const modes = [1, 5, 2, 4]
        for (let i = 0; i < 4; ++i) {
            const b = findChild(t.strip, names[i])
            compare(b.enabled, !!data.enabled[i], names[i] + " enabled")
            compare(b.checked, !!data.checked[i], names[i] + " checked")
        }
        for (let i = 0; i < 4; ++i) {
            const b = findChild(t.strip, names[i])
            if (b.enabled)
                mouseClick(b)
        }
        compare(t.abonent.testModeRequests, modes.filter((m, i) => data.enabled[i]))
    }

    function test_testModeButtonsOfAnInvalidAbonent() {
        const t = make("default", { valid: false })
        for (const name of ["tone1Button", "listenButton"])
            verify(!findChild(t.strip, name).enabled)
    }

    function test_pflButtons_data() {
        // PFL types: Listen 1, Dialog 2, AbonentListen 3, ServerListen 4, MixSpeak 9, Speak 7, ServerSpeak 8.
        return [
            { tag: "no PFL", holder: "", type: 0, checked: [0, 0, 0] },
            { tag: "listen", holder: "A-1", type: 1, checked: [1, 0, 0] },
            { tag: "abonent-side listen is not listen", holder: "A-1", type: 3, checked: [0, 0, 0] },
            { tag: "server listen is not listen", holder: "A-1", type: 4, checked: [0, 0, 0] },
            { tag: "speak", holder: "A-1", type: 7, checked: [0, 1, 0] },
            { tag: "server speak", holder: "A-1", type: 8, checked: [0, 1, 0] },
            { tag: "mixed speak", holder: "A-1", type: 9, checked: [0, 1, 0] },
            { tag: "dialog", holder: "A-1", type: 2, checked: [0, 0, 1] },
            { tag: "another abonent listens", holder: "B-2", type: 1, checked: [0, 0, 0] },
        ]
    }
    function test_pflButtons(data) {
        pflManager.pflParams.abonentId = data.holder
        pflManager.pflParams.pflType = data.type
        const t = make("default", {})
        const names = ["listenButton", "speakButton", "dialogButton"]
        const types = [1, 7, 2]
        for (let i = 0; i < 3; ++i) {
            const b = findChild(t.strip, names[i])
            compare(b.checked, !!data.checked[i], names[i])
            pflManager.calls = []
            mouseClick(b)
            compare(pflManager.calls, [data.checked[i] ? ["setPflType", "", 0] : ["setPflType", "A-1", types[i]]], names[i])
        }
        // The marks follow the server's answer, not the clicks.
        pflManager.pflParams.abonentId = ""
        pflManager.pflParams.pflType = 0
        pflManager.pflParams.abonentId = "A-1"
        pflManager.pflParams.pflType = 2
        compare(findChild(t.strip, "dialogButton").checked, true)
        compare(findChild(t.strip, "listenButton").checked, false)
    }

    // ---- extended listen keys

    function test_listenKeys_data() {
        // Test modes: Tone 1, Loop 2, LoopAndTone 3, LoopBack 4, Tone2 5, LoopAndTone2 6, ToneServer 7.
        // PFL types: Listen 1, Dialog 2, AbonentListen 3, ServerListen 4, ServerDialog 5, MixDialog 6,
        // Speak 7, ServerSpeak 8, MixSpeak 9.
        return [
            { tag: "nothing", mode: 0, pfl: 0, ab: ["", ""], srv: ["", ""], enabled: true },
            { tag: "loop back", mode: 4, pfl: 0, ab: ["20x20FFLoop.png", ""], srv: ["20x20FFLoop.png", ""], enabled: false },
            { tag: "server tone", mode: 7, pfl: 0, ab: ["", ""], srv: ["20x20Tone.png", ""], enabled: true },
            { tag: "tone with loop, listening", mode: 3, pfl: 1, ab: ["20x20ToneFBLoop.png", "#bc2eff"], srv: ["20x20FBLoop.png", "#46db00"], enabled: true },
            { tag: "tone 2 with loop", mode: 6, pfl: 0, ab: ["20x20Tone2FBLoop.png", ""], srv: ["20x20FBLoop.png", ""], enabled: true },
            { tag: "tone 2", mode: 5, pfl: 3, ab: ["20x20Tone2.png", "#bc2eff"], srv: ["", ""], enabled: true },
            { tag: "server listen", mode: 0, pfl: 4, ab: ["", ""], srv: ["", "#46db00"], enabled: true },
            { tag: "speak", mode: 0, pfl: 7, ab: ["", "#0072db"], srv: ["", ""], enabled: true },
            { tag: "mixed speak", mode: 0, pfl: 9, ab: ["", "#0072db"], srv: ["", "#0072db"], enabled: true },
            { tag: "server dialog", mode: 0, pfl: 5, ab: ["", ""], srv: ["", "#db0000"], enabled: true },
            { tag: "mixed dialog", mode: 0, pfl: 6, ab: ["", "#db0000"], srv: ["", "#db0000"], enabled: true },
        ]
    }
    function test_listenKeys(data) {
        const t = make("extended", { testMode: data.mode, pflType: data.pfl })
        for (const [name, expected] of [["abButton", data.ab], ["srvButton", data.srv]]) {
            const key = findChild(t.strip, name)
            const source = String(key.icon.source)
            compare(source === "" ? "" : source.substring(source.lastIndexOf("/") + 1), expected[0], name + " icon")
            compare(String(key.blendColor).toLowerCase(), expected[1], name + " tint")
            compare(key.enabled, data.enabled, name + " enabled")
        }
    }

    function test_listenKeysAskTheDataManager() {
        _control_model.deleteAllCells(true, true)
        _control_model.assign(_operator.abonentIndex("SIP-1.01"), 0)
        const abonent = _control_model.getAbonentObject(0)
        verify(abonent)
        const strip = createTemporaryObject(extendedStrip, testCase, { abonent: abonent })
        mouseClick(findChild(strip, "abButton"))
        mouseClick(findChild(strip, "srvButton"))
        compare(pflManager.calls, [["abonentListen", "SIP-1.01"], ["serverListen", "SIP-1.01"]])
        _control_model.deleteAllCells(true, true)
    }

    function test_appliedBannerInEverySize_data() {
        return [{ tag: "compact", kind: "compact" }, { tag: "default", kind: "default" }, { tag: "extended", kind: "extended" }]
    }
    function test_appliedBannerInEverySize(data) {
        const t = make(data.kind, {})
        const banner = findChild(t.strip, "appliedBanner")
        compare(banner.visible, false)
        t.abonent.gainApplied()
        compare(banner.visible, true)
        tryCompare(banner, "visible", false, 5000)
    }
}
