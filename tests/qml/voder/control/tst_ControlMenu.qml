import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common
import "../../fakes"

// The control cell's menu: its entries per device and board type in the short and the long
// form, which of them the abonent's test mode and PFL type enable and check, and the request
// each entry sends (test modes to the abonent object, PFL to the data manager).
TestCase {
    id: testCase
    name: "ControlMenu"
    width: 500
    height: 700
    visible: true
    when: windowShown

    ControlAppWindow { id: appWindow }
    FakePflManager { id: pflManager }

    Component { id: fakeAbonent; FakeAbonent { abonentId: "A-1"; deviceType: 16 } }
    Component { id: menuComponent; Common.ControlMenu { } }

    function initTestCase() { _context.set("_icom_data_manager", pflManager) }
    function cleanupTestCase() { _context.set("_icom_data_manager", _operator.manager) }
    function init() {
        pflManager.calls = []
        pflManager.pflParams.abonentId = ""
        pflManager.pflParams.pflType = 0
    }

    function make(props, extended) {
        const abonent = props === null ? null : createTemporaryObject(fakeAbonent, testCase, props)
        const menu = createTemporaryObject(menuComponent, testCase, { abonentObject: abonent, extended: !!extended })
        menu.addControlMenuItems()
        return { menu: menu, abonent: abonent }
    }
    function texts(menu) {
        const out = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            out.push(item instanceof MenuSeparator ? "-" : item.text)
        }
        return out
    }
    function entry(menu, text, nth) {
        let seen = 0
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (!(item instanceof MenuSeparator) && item.text === text && seen++ === (nth || 0))
                return item
        }
        return null
    }

    function test_noAbonent() {
        const t = make(null)
        compare(t.menu.count, 0)
        for (const flag of ["hasAnyTone", "canSetLoop", "canSetLoopBack", "canSetAnyTone", "canSetTone", "canSetTone2",
                            "canSetToneServer", "canSetTone2Server"])
            compare(t.menu[flag], false, flag)
    }

    function test_entriesPerDeviceAndBoard_data() {
        // Device types: KP404 1, KP408 8. Boards: None 0, AES 1, Analog 2, Dante 3, Dante_Ex 4, DECT 5, MIC 6.
        const shortForm = ["Tone#1", "Tone#2", "Listen", "Speak", "Dialog"]
        const longForm = ["Tone#1 AB", "Tone#2 AB", "Tone#1 SRV", "Tone#2 SRV", "-", "Listen AB", "Listen SRV", "Listen", "-",
                      "Speak AB", "Speak SRV", "Speak", "-", "Dialog AB", "Dialog SRV", "Dialog"]
        const rows = []
        const boards = [
            { name: "KP404 on no board", device: 1, board: 0, loops: ["Loop", "Loop back"] },
            { name: "KP404 on AES", device: 1, board: 1, loops: ["Loop", "Loop back"] },
            { name: "KP404 on Analog", device: 1, board: 2, loops: ["Loop", "Loop back"] },
            { name: "KP404 on Dante", device: 1, board: 3, loops: ["Loop back"] },
            { name: "KP404 on Dante_Ex", device: 1, board: 4, loops: ["Loop back"] },
            { name: "KP404 on MIC", device: 1, board: 6, loops: ["Loop back"] },
            { name: "KP404 on DECT", device: 1, board: 5, loops: [] },
            { name: "KP408 with an AES board value", device: 8, board: 1, loops: [] },
        ]
        for (const b of boards) {
            rows.push({ tag: b.name + ", short", device: b.device, board: b.board, extended: false, expected: b.loops.concat(shortForm) })
            rows.push({ tag: b.name + ", long", device: b.device, board: b.board, extended: true, expected: b.loops.concat(longForm) })
        }
        return rows
    }
    function test_entriesPerDeviceAndBoard(data) {
        const t = make({ deviceType: data.device, boardType: data.board }, data.extended)
        compare(texts(t.menu), data.expected)
    }

    function test_enabledAndChecked_data() {
        // Test modes: Off 0, Tone 1, Loop 2, LoopAndTone 3, LoopBack 4, ToneServer 7, ToneAll 9.
        // PFL types: Listen 1, Dialog 2, ServerDialog 5, MixDialog 6, Speak 7.
        // Each entry: [text, occurrence, enabled, checked].
        return [
            { tag: "loop back on", mode: 4, pfl: 0, holder: "",
              entries: [["Loop back", 0, true, true], ["Loop", 0, false, false], ["Tone#1 AB", 0, false, false],
                        ["Tone#1 SRV", 0, false, false], ["Listen", 0, false, false], ["Speak", 0, false, false]] },
            { tag: "tone 1 on", mode: 1, pfl: 0, holder: "",
              entries: [["Tone#1 AB", 0, true, true], ["Tone#2 AB", 0, false, false], ["Tone#2 SRV", 0, false, false],
                        ["Tone#1 SRV", 0, true, false], ["Dialog AB", 0, false, false], ["Dialog", 0, false, false],
                        ["Loop", 0, true, false], ["Loop back", 0, false, false]] },
            { tag: "tone 1 at both ends", mode: 9, pfl: 0, holder: "",
              entries: [["Tone#1 AB", 0, true, true], ["Tone#1 SRV", 0, true, true], ["Loop", 0, false, false]] },
            { tag: "loop on", mode: 2, pfl: 0, holder: "",
              entries: [["Loop", 0, true, true], ["Tone#1 SRV", 0, false, false], ["Tone#2 SRV", 0, false, false],
                        ["Tone#1 AB", 0, true, false], ["Tone#2 AB", 0, true, false], ["Loop back", 0, false, false]] },
            { tag: "loop and tone", mode: 3, pfl: 0, holder: "",
              entries: [["Loop", 0, true, true], ["Tone#1 AB", 0, true, true]] },
            { tag: "server tone on", mode: 7, pfl: 0, holder: "",
              entries: [["Loop", 0, false, false], ["Tone#1 SRV", 0, true, true]] },
            { tag: "dialog PFL", mode: 0, pfl: 2, holder: "A-1",
              entries: [["Tone#1 AB", 0, false, false], ["Tone#2 SRV", 0, false, false], ["Dialog AB", 0, true, true],
                        ["Loop back", 0, false, false]] },
            { tag: "server dialog PFL", mode: 0, pfl: 5, holder: "A-1",
              entries: [["Tone#1 AB", 0, false, false], ["Dialog SRV", 0, true, true]] },
            { tag: "mixed dialog PFL", mode: 0, pfl: 6, holder: "A-1",
              entries: [["Tone#2 AB", 0, false, false], ["Dialog", 0, true, true], ["Dialog AB", 0, true, false]] },
            { tag: "speak PFL keeps the tones", mode: 0, pfl: 7, holder: "A-1",
              entries: [["Tone#1 AB", 0, true, false], ["Speak AB", 0, true, true], ["Loop back", 0, false, false]] },
            { tag: "listen held by another abonent", mode: 0, pfl: 0, holder: "B-2", holderType: 1,
              entries: [["Listen", 0, true, false], ["Loop back", 0, true, false]] },
        ]
    }
    function test_enabledAndChecked(data) {
        // The abonent's own PFL type and the console's selection, as the server reports them.
        pflManager.pflParams.abonentId = data.holder
        pflManager.pflParams.pflType = data.holderType || data.pfl
        const t = make({ deviceType: 1, boardType: 1, testMode: data.mode, pflType: data.holder === "A-1" ? data.pfl : 0 }, true)
        t.menu.open()
        tryCompare(t.menu, "opened", true)
        for (const [text, nth, enabled, checked] of data.entries) {
            const item = entry(t.menu, text, nth)
            verify(item, text)
            compare(item.enabled, enabled, text + " enabled")
            compare(item.checked, checked, text + " checked")
            compare(item.indicator.visible, checked, text + " mark")
        }
    }

    function test_mixedSpeakOnlyInTheLongForm() {
        const t = make({ deviceType: 8 }, true)
        verify(entry(t.menu, "Speak", 0).enabled)
        t.menu.extended = false
        verify(!entry(t.menu, "Speak", 0).enabled)
    }

    function test_triggers_data() {
        // Test modes: Tone 1, Loop 2, LoopBack 4, Tone2 5, ToneServer 7, Tone2Server 8.
        // PFL types: Listen 1, Dialog 2, AbonentListen 3, ServerListen 4, ServerDialog 5, MixDialog 6,
        // Speak 7, ServerSpeak 8, MixSpeak 9.
        return [
            { tag: "long form", extended: true, entries: [
                ["Loop", 0, "test", 2], ["Tone#1 AB", 0, "test", 1], ["Tone#2 AB", 0, "test", 5],
                ["Tone#1 SRV", 0, "test", 7], ["Tone#2 SRV", 0, "test", 8],
                ["Listen AB", 0, "pfl", 3], ["Listen SRV", 0, "pfl", 4], ["Listen", 0, "pfl", 1],
                ["Speak AB", 0, "pfl", 7], ["Speak SRV", 0, "pfl", 8], ["Speak", 0, "pfl", 9],
                ["Dialog AB", 0, "pfl", 2], ["Dialog SRV", 0, "pfl", 5], ["Dialog", 0, "pfl", 6]] },
            { tag: "short form", extended: false, entries: [
                ["Loop back", 0, "test", 4], ["Tone#1", 0, "test", 1], ["Tone#2", 0, "test", 5],
                ["Listen", 0, "pfl", 1], ["Speak", 0, "pfl", 7], ["Dialog", 0, "pfl", 2]] },
        ]
    }
    function test_triggers(data) {
        const t = make({ deviceType: 1, boardType: 0 }, data.extended)
        for (const [text, nth, kind, value] of data.entries) {
            pflManager.calls = []
            t.abonent.testModeRequests = []
            const item = entry(t.menu, text, nth)
            verify(item && item.enabled, text)
            item.triggered()
            if (kind === "test") {
                compare(t.abonent.testModeRequests, [value], text)
                compare(pflManager.calls, [], text)
            } else {
                compare(pflManager.calls, [["setPflType", "A-1", value]], text)
                compare(t.abonent.testModeRequests, [], text)
                // Checked only once the server's answer has moved the selection.
                compare(item.checked, false, text + " before the answer")
            }
        }
    }

    function test_checkedPflEntrySwitchesPflOff() {
        pflManager.pflParams.abonentId = "A-1"
        pflManager.pflParams.pflType = 7
        const t = make({ deviceType: 8, pflType: 7 }, false)
        const speak = entry(t.menu, "Speak", 0)
        verify(speak.checked)
        speak.triggered()
        compare(pflManager.calls, [["setPflType", "", 0]])
        compare(speak.checked, true)
        pflManager.pflParams.abonentId = ""
        pflManager.pflParams.pflType = 0
        compare(speak.checked, false)
    }
}
