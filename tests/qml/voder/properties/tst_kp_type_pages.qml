import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "PageSearch.js" as Search

// The device-type block over fakes of every device kind: the page each type gets, the rows a
// page shows, the limits its fields clamp to, the enabling rules and the resets that go to the
// server at once.
TestCase {
    id: testCase
    name: "DeviceTypePages"
    width: 800
    height: 1400
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component { id: abonentComponent; FakeKindAbonent {} }
    Component {
        id: blockComponent
        DeviceSpecificProperties { width: 760 }
    }

    readonly property var type: ({ None: 0, KP404: 1, Desktop: 2, KP401: 3, KP402: 4, KP403: 5, KP403BP: 6, KP405: 7,
                                   KP408: 8, KP410: 9, KP412: 10, KP416: 11, KP416S: 12, KP420: 13, KP424: 14, KP432: 15,
                                   KP440: 16, KP440T: 17, SipProxy: 18, Trunk: 19, Ingest: 20, Virtual: 21, DECT: 22,
                                   KP407: 23, Pandor: 24 })

    function makeBlock(deviceType, deviceValues, abonentValues) {
        const values = Object.assign({ deviceType: deviceType }, deviceValues || {})
        const device = createTemporaryObject(deviceComponent, testCase, values)
        const abonent = abonentValues === null ? null
                      : createTemporaryObject(abonentComponent, testCase, Object.assign({ deviceType: deviceType },
                                                                                       abonentValues || {}))
        const block = createTemporaryObject(blockComponent, testCase, { device: device, abonent: abonent })
        verify(block)
        return { device: device, abonent: abonent, block: block }
    }
    function currentPage(block) {
        const stack = Search.byName(block, "specificStack")
        return stack.children[stack.currentIndex]
    }
    function field(block, name) {
        const item = Search.byName(currentPage(block), name)
        verify(item, name)
        return item
    }
    function typeInto(item, text) {
        item.forceActiveFocus()
        item.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Return)
    }

    function test_pageByType_data() {
        const pages = [
            ["None", "emptyPage"], ["SipProxy", "emptyPage"], ["Ingest", "emptyPage"], ["Virtual", "emptyPage"],
            ["DECT", "emptyPage"], ["Pandor", "emptyPage"], ["KP403", "kp4xxPage"], ["KP405", "kp4xxPage"],
            ["KP401", "kp401Page"], ["KP402", "kp412Page"], ["KP403BP", "kp412Page"], ["KP408", "kp412Page"],
            ["KP410", "kp412Page"], ["KP412", "kp412Page"], ["KP416", "kp412Page"], ["KP416S", "kp412Page"],
            ["KP420", "kp412Page"], ["KP424", "kp412Page"], ["KP440", "kp412Page"], ["KP440T", "kp412Page"],
            ["KP432", "kp432Page"], ["KP404", "kp404Page"], ["Trunk", "trunkPage"], ["KP407", "kp407Page"],
            ["Desktop", "desktopPage"]
        ]
        const rows = []
        for (const p of pages)
            rows.push({ tag: p[0], deviceType: type[p[0]], page: p[1] })
        return rows
    }
    function test_pageByType(data) {
        const made = makeBlock(data.deviceType, {}, {})
        const page = currentPage(made.block)
        // Wrapped pages sit one level down, at the side margins.
        const shownPage = page.objectName === data.page ? page : Search.byName(page, data.page)
        verify(shownPage, data.page)
        compare(made.block.empty, data.page === "emptyPage")
        if (data.page === "emptyPage") {
            compare(made.block.height, 0)
            compare(made.block.implicitWidth, 0)
        } else {
            verify(made.block.height > 0)
            if (shownPage !== page)
                compare(shownPage.x, Style.defaultMargin)
        }
    }

    function test_invalidOrMissingDeviceShowsTheEmptyPage() {
        const made = makeBlock(type.KP412, {}, {})
        verify(!made.block.empty)
        made.device.valid = false
        compare(made.block.empty, true)
        compare(made.block.height, 0)
        made.block.device = null
        compare(made.block.empty, true)
    }

    // Rows each panel type shows (+) and hides (-): a hidden row takes its label with it.
    function test_rowsByType_data() {
        return [
            { tag: "KP401", deviceType: type.KP401,
              shown: ["Screensaver", "Forced screensaver", "VOX indication delay, s", "Automatic microphone mute ",
                      "Microphone mute timeout, min", "Missed call indication", "PTT mode activation time, ms",
                      "Program mode", "Program mode amplifier, dB"], hidden: [] },
            { tag: "KP403", deviceType: type.KP403,
              shown: ["Screensaver", "Dialog indication delay, s", "PTT mode activation time, ms"],
              hidden: ["Program mode", "Use headset"] },
            { tag: "KP404", deviceType: type.KP404,
              shown: ["Screensaver", "Screensaver activation time, s", "Screensaver text", "Board info"],
              hidden: ["Forced screensaver"] },
            { tag: "KP407", deviceType: type.KP407, shown: ["Board info"],
              hidden: ["Screensaver", "Screensaver text"] },
            { tag: "KP412", deviceType: type.KP412,
              shown: ["General microphone gain control", "Channel speaker gain control", "Use headset",
                      "Headset switch time, ms", "Free channel inactivity time, s", "Menu display time, s", "Page mode",
                      "Isolated page mode", "Muting on the device", "Muting in the channel", "Allow to mute speaker",
                      "Log volume/sensitivity changes", "Device speaker volume, dB", "Device microphone",
                      "Channel speaker", "Device menu", "Reset settings", "System", "Connections"],
              hidden: ["Headset speaker volume, dB", "Matrix ID"] },
            { tag: "KP410", deviceType: type.KP410, shown: ["Device menu", "Channel microphone gain control"],
              hidden: ["Page mode"] },
            { tag: "KP403BP", deviceType: type.KP403BP, shown: ["Reset transmission"], hidden: ["Page mode"] },
            { tag: "KP402", deviceType: type.KP402,
              shown: ["PTT mode activation time, ms", "Use headset", "Allow headset switch", "Headset switch time, ms",
                      "Missed call indication time, s", "Isolated page mode", "Isolated channel mode",
                      "Muting on the device", "Muting in the channel", "Log volume/sensitivity changes",
                      "Device speaker volume, dB", "Device speaker", "Headset speaker"],
              hidden: ["Screensaver", "VOX indication delay, s", "General microphone gain control",
                       "Channel speaker gain control", "Free channel inactivity time, s", "Menu display time, s",
                       "Page mode", "Allow to off partner", "Device microphone", "Channel speaker", "Device menu"] },
            { tag: "KP432", deviceType: type.KP432,
              shown: ["Screensaver", "Forced screensaver", "VOX indication delay, s", "Dialog indication delay, s",
                      "Missed call indication", "General microphone gain control", "Page mode", "Isolated page mode",
                      "Isolated channel mode", "Matrix ID", "Allow tap", "Tap control mode"],
              hidden: ["Automatic microphone mute ", "PTT mode activation time, ms", "Use headset",
                       "Muting on the device", "Log volume/sensitivity changes", "Device speaker volume, dB",
                       "Microphone and speaker gain ranges, db", "Device menu"] },
            { tag: "Trunk", deviceType: type.Trunk, shown: ["Trunk Role", "Trunk Operation Mode"], hidden: [] },
            { tag: "Desktop", deviceType: type.Desktop,
              shown: ["Channel speaker gain control", "Channel microphone gain control", "Allow to off partner",
                      "Free channel inactivity time, s"], hidden: ["Use headset"] }
        ]
    }
    function test_rowsByType(data) {
        const page = currentPage(makeBlock(data.deviceType, {}, {}).block)
        for (const text of data.shown)
            verify(Search.shown(Search.labelByText(page, text)), "shown: " + text)
        for (const text of data.hidden) {
            const label = Search.labelByText(page, text)
            verify(!label || !Search.shown(label), "hidden: " + text)
        }
    }

    // Each limited field clamps when editing ends; a number its validator refuses cannot be typed.
    function test_limits_data() {
        return [
            { tag: "mute timeout 0", deviceType: type.KP401, values: { micAutoMute: true }, field: "micMuteTimeField",
              name: "micAutoMuteOnTimeMin", typed: "0", stored: 1 },
            { tag: "mute timeout five digits", deviceType: type.KP401, values: { micAutoMute: true },
              field: "micMuteTimeField", name: "micAutoMuteOnTimeMin", typed: "12345", stored: 1234 },
            { tag: "dialog delay cleared", deviceType: type.KP401, field: "dialogDelayField",
              name: "dialogIndicationDelayS", typed: "", stored: 0 },
            { tag: "vox delay cleared", deviceType: type.KP403, field: "voxDelayField", name: "voxIndicationDelayS",
              typed: "", stored: 1 },
            { tag: "ptt 5000", deviceType: type.KP412, field: "pttTimeField", name: "timeToSwitchToHoldModeMs",
              typed: "5000", stored: 2000 },
            { tag: "ptt 50", deviceType: type.KP412, field: "pttTimeField", name: "timeToSwitchToHoldModeMs",
              typed: "50", stored: 100 },
            { tag: "amplifier 20", deviceType: type.KP401, field: "programAmplifierField", name: "programModeAmplifier",
              typed: "20", stored: 12 },
            { tag: "amplifier cleared", deviceType: type.KP401, field: "programAmplifierField",
              name: "programModeAmplifier", typed: "", stored: -100 },
            { tag: "amplifier below -100", deviceType: type.KP401, field: "programAmplifierField",
              name: "programModeAmplifier", typed: "-150", stored: -15 },
            { tag: "headset switch 5000", deviceType: type.KP412, field: "headsetSwitchTimeField",
              name: "audioDeviceSwitchTimeMs", typed: "5000", stored: 2999 },
            { tag: "menu time cleared", deviceType: type.KP412, field: "menuTimeField",
              name: "channelMenuInactivityTimeSec", typed: "", stored: 1 },
            { tag: "missed call time", deviceType: type.KP412, field: "missedCallTimeField", name: "hideMissedCallTime",
              typed: "99999", stored: 9999 },
            { tag: "screensaver time cleared", deviceType: type.KP404, values: {}, field: "screensaverTimeField",
              name: "screensaverOnTimeS", typed: "", stored: 1, screensaver: true },
            { tag: "desktop free channel 0", deviceType: type.Desktop, field: "freeChannelTimeField",
              name: "freeChannelInactivityTimeoutSec", typed: "0", stored: 0 },
            { tag: "kp412 free channel 1000000", deviceType: type.KP412, field: "freeChannelTimeField",
              name: "freeChannelInactivityTimeoutSec", typed: "1000000", stored: 100000 }
        ]
    }
    function test_limits(data) {
        const made = makeBlock(data.deviceType, data.values || {}, {})
        const target = data.screensaver ? made.device.screensaver : made.device
        if (data.screensaver)
            target.useScreensaver = true
        const item = field(made.block, data.field)
        verify(item.enabled)
        typeInto(item, data.typed)
        compare(Number(target[data.name]), data.stored)
    }

    // The muting levels live in the abonent (device-wide) and the device (channel); a level is
    // editable only while its switch is ticked, and shows the stored level meanwhile.
    function test_mutingRows_data() {
        return [
            { tag: "on the device", row: "deviceMutingRow", onAbonent: true, enabled: "globalAutoMuteEnabled",
              level: "globalAutoMuteLevelDb", stored: -30 },
            { tag: "in the channel", row: "channelMutingRow", onAbonent: false, enabled: "partnerAutoMuteEnabled",
              level: "partnerAutoMuteLevelDb", stored: -20 }
        ]
    }
    function test_mutingRows(data) {
        const made = makeBlock(type.KP412, {}, {})
        const target = data.onAbonent ? made.abonent : made.device
        const row = field(made.block, data.row)
        const check = Search.byName(row, "mutingCheckBox")
        const level = Search.byName(row, "mutingLevelField")
        compare(level.enabled, false)
        compare(level.text, String(data.stored))
        mouseClick(check)
        compare(target[data.enabled], true)
        compare(level.enabled, true)
        typeInto(level, "5")
        compare(target[data.level], 0)
        typeInto(level, "-1000")
        compare(target[data.level], -100)
        mouseClick(check)
        compare(level.enabled, false)
    }

    function test_screensaverSwitchEnablesItsRows() {
        const made = makeBlock(type.KP412, {}, {})
        const saver = made.device.screensaver
        const names = ["screensaverTimeField", "screensaverTextField", "forcedScreensaverCheckBox"]
        for (const name of names)
            compare(field(made.block, name).enabled, false, name)
        compare(field(made.block, "screensaverTextField").text, "Idle")
        compare(field(made.block, "screensaverTimeField").text, "60")
        mouseClick(field(made.block, "screensaverCheckBox"))
        compare(saver.useScreensaver, true)
        for (const name of names)
            compare(field(made.block, name).enabled, true, name)
        // Clicked where the laid-out page shows it: a frame is drawn only after the layouts have
        // placed the rows, and before that a label can still be as tall as at width 0.
        waitForRendering(made.block)
        mouseClick(field(made.block, "forcedScreensaverCheckBox"))
        compare(saver.forcedScreensaver, true)
    }

    function test_micMuteTimeoutFollowsTheSwitch() {
        const made = makeBlock(type.KP401, {}, {})
        const timeout = field(made.block, "micMuteTimeField")
        compare(timeout.enabled, false)
        mouseClick(field(made.block, "micAutoMuteCheckBox"))
        compare(made.device.micAutoMute, true)
        compare(timeout.enabled, true)
    }

    function test_tapModeWaitsForAllowTap() {
        const made = makeBlock(type.KP432, {}, {})
        const tapMode = field(made.block, "tapModeBox")
        compare(tapMode.enabled, false)
        compare(field(made.block, "matrixIdField").text, "M-7")
        verify(field(made.block, "matrixIdField").readOnly)
        mouseClick(field(made.block, "allowTapCheckBox"))
        compare(made.device.allowTap, true)
        compare(tapMode.enabled, true)
    }

    function test_connectionsRightWithoutAbonent() {
        const made = makeBlock(type.KP412, {}, null)
        const check = field(made.block, "manageConnectionsCheckBox")
        verify(Search.shown(check))
        compare(check.enabled, false)
        verify(!Search.shown(field(made.block, "connectionsLabel")))
    }

    // Ticking "Use headset" swaps the current gains before anything is applied; the fields show
    // whole dB and cannot be edited.
    function test_currentGainsFollowTheHeadsetSwitch() {
        const made = makeBlock(type.KP412, {}, {})
        const deviceSpeaker = field(made.block, "deviceSpeakerGainField")
        const headsetSpeaker = field(made.block, "headsetSpeakerGainField")
        verify(Search.shown(deviceSpeaker))
        verify(!Search.shown(headsetSpeaker))
        compare(deviceSpeaker.text, "-7")
        compare(deviceSpeaker.enabled, false)
        mouseClick(field(made.block, "useHeadsetCheckBox"))
        compare(made.device.useHeadset, true)
        verify(!Search.shown(deviceSpeaker))
        verify(Search.shown(headsetSpeaker))
        compare(headsetSpeaker.text, "-3")
    }

    // Resets that reach the server at once, without touching the check boxes.
    function test_immediateResets_data() {
        return [
            { tag: "desktop speaker", deviceType: type.Desktop, button: "allowChannelWiseSpeakerGainReset",
              call: "resetChannelSpeakerGain" },
            { tag: "desktop microphone", deviceType: type.Desktop, button: "allowChannelWiseMicGainReset",
              call: "resetChannelMicGain" },
            { tag: "panel speaker", deviceType: type.KP412, button: "allowChannelWiseSpeakerGainReset",
              call: "resetChannelSpeakerGain" },
            { tag: "panel microphone", deviceType: type.KP416, button: "allowChannelWiseMicGainReset",
              call: "resetChannelMicGain" },
            { tag: "device speaker gain", deviceType: type.KP412, button: "deviceSpeakerGainReset",
              call: "resetToDefDeviceSpeakerGain", gain: "deviceSpeakerGain" },
            { tag: "device microphone gain", deviceType: type.KP402, button: "deviceMicGainReset",
              call: "resetToDefDeviceMicGain", gain: "deviceMicGain" },
            { tag: "headset speaker gain", deviceType: type.KP412, values: { useHeadset: true },
              button: "headsetSpeakerGainReset", call: "resetToDefHeadsetSpeakerGain", gain: "headsetSpeakerGain" },
            { tag: "headset microphone gain", deviceType: type.KP412, values: { useHeadset: true },
              button: "headsetMicGainReset", call: "resetToDefHeadsetMicGain", gain: "headsetMicGain" }
        ]
    }
    function test_immediateResets(data) {
        const made = makeBlock(data.deviceType, data.values || {}, {})
        mouseClick(field(made.block, data.button))
        compare(made.device.calls, [data.call])
        compare(made.device.allowChannelWiseSpeakerGain, false)
        compare(made.device.allowChannelWiseMicGain, false)
        if (data.gain)
            compare(field(made.block, data.gain + "Field").text, "0")
    }

    function test_switchingToATrunkUnbindsThePanelEditors() {
        const made = makeBlock(type.KP412, {}, {})
        const panelPage = field(made.block, "pttTimeField")
        verify(panelPage.enabled)
        const trunk = createTemporaryObject(deviceComponent, testCase, { deviceType: type.Trunk, trunkRole: 0 })
        made.block.device = trunk
        const stack = Search.byName(made.block, "specificStack")
        compare(Search.byName(stack, "kp412Page").kp412Device, null)
        compare(Search.byName(stack, "kp432Page").kp432Device, null)
        compare(Search.byName(stack, "kp4xxPage").kp4xxDevice, null)
        compare(panelPage.object, null)
        compare(panelPage.enabled, false)
        compare(field(made.block, "trunkRoleLabel").text, "Master")
    }

    function test_trunkTexts_data() {
        return [
            { tag: "master", role: 0, mode: 1, roleText: "Master", modeText: "Proxy" },
            { tag: "partner", role: 1, mode: 0, roleText: "Partner", modeText: "Conference" },
            { tag: "unknown", role: 2, mode: 0, roleText: "Unknown", modeText: "Conference" },
            { tag: "outside the enumeration", role: 7, mode: 9, roleText: "", modeText: "" }
        ]
    }
    function test_trunkTexts(data) {
        const made = makeBlock(type.Trunk, { trunkRole: data.role, trunkOperationMode: data.mode }, {})
        compare(field(made.block, "trunkRoleLabel").text, data.roleText)
        compare(field(made.block, "trunkModeLabel").text, data.modeText)
    }

    function test_boardInfoIsShownNotEdited() {
        const longInfo = Array.from({ length: 40 }, (_, i) => "Board " + i + ": line input").join("\n")
        const made = makeBlock(type.KP407, { boardInfo: longInfo }, {})
        const area = field(made.block, "boardInfoArea")
        compare(area.text, longInfo)
        const text = Search.byName(area, "textArea")
        verify(text.readOnly)
        verify(text.contentHeight > area.height)
        text.forceActiveFocus()
        keyClick(Qt.Key_X)
        compare(made.device.boardInfo, longInfo)
    }

    function test_comboBoxesWriteTheChosenNumber() {
        const made = makeBlock(type.KP412, {}, {})
        const pageMode = field(made.block, "pageModeBox")
        compare(pageMode.count, 3)
        compare(pageMode.textAt(1), "Shift")
        pageMode.activated(2)
        compare(made.device.pageSwitchingMode, 2)
        const isolated = field(made.block, "isolatedPageModeBox")
        compare(isolated.textAt(2), "Profile mode")
        const missed = field(made.block, "missedCallBox")
        compare(missed.textAt(0), "Flashing screen")
    }

    // The panel page over the real objects of a KP408 and its first abonent: every row binds
    // without a warning, edits reach the device object and mark it modified.
    function test_realPanelObjects() {
        failOnWarning(/.*/)
        _canned_objects.make()
        const device = _canned_objects.device
        const block = createTemporaryObject(blockComponent, testCase,
                                            { device: device, abonent: _canned_objects.abonent })
        verify(Search.byName(currentPage(block), "kp412Page") || currentPage(block).objectName === "kp412Page")
        compare(field(block, "menuTimeField").text, String(device.channelMenuInactivityTimeSec))
        typeInto(field(block, "menuTimeField"), "20")
        compare(Number(device.channelMenuInactivityTimeSec), 20)
        verify(device.modified)
        const speaker = field(block, "allowToMuteSpeakerCheckBox")
        const wasMuteAllowed = device.allowToMuteSpeaker
        mouseClick(speaker)
        compare(device.allowToMuteSpeaker, !wasMuteAllowed)
        const pageMode = field(block, "pageModeBox")
        pageMode.activated(2)
        compare(Number(device.pageSwitchingMode), 2)
        compare(field(block, "deviceMicRange").object, device)
        // The panel object offers the channel-wise gain resets, so their buttons work.
        compare(field(block, "allowChannelWiseSpeakerGainReset").enabled, true)
        compare(field(block, "allowChannelWiseMicGainReset").enabled, true)
        typeInto(field(block, "missedCallTimeField"), "0")
        compare(Number(device.hideMissedCallTime), 1)
        device.resetChanges()
        compare(device.modified, false)
        compare(field(block, "menuTimeField").text, String(device.channelMenuInactivityTimeSec))
    }
}
