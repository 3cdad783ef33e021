import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"
import "../aggregate"

// The multiple-device editor over the real aggregate and fake devices: shared and differing
// values, fields left untouched write nothing, the key-panel page by the panels' kinds, the gain
// resets, the stored expanded sections, and its screenshot.
TestCase {
    id: testCase
    name: "MultipleDevices"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    Rectangle { anchors.fill: parent; color: Style.pageBackgroundColor }
    FakeAppWindow { id: appWindow }
    FakeMembers { id: make }
    FakeBridge { id: bridge }
    FakeDataManager { id: dataManager }
    Item { id: elsewhere; focus: true; width: 10; height: 10 }

    Component { id: aggregateComponent; MultiDeviceAggregateObject {} }
    Component { id: attributesModel; FakeAttributesModel {} }
    Component { id: editorComponent; MultiDevicePropertiesArea { width: 480 } }

    readonly property var types: TolCommonUi.Enums.DeviceType

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", dataManager)
    }
    function init() {
        _context.clearSettings()
        make.clearLog()
        dataManager.deviceCustomAttributesTitles = []
    }

    // The editor over devices made with `values`, once the aggregate has gathered them.
    function editorOver(values) {
        const aggregate = createTemporaryObject(aggregateComponent, testCase, { objects: make.devices(values) })
        tryVerify(() => aggregate._editables[0]._watched.length > 0)
        const editor = createTemporaryObject(editorComponent, testCase, { aggrObject: aggregate })
        verify(editor)
        editor.collapseExpandAll()
        return editor
    }
    function child(editor, name) {
        const found = findChild(editor, name)
        verify(found, name)
        return found
    }
    // A key panel; KP412, KP424 and KP432 are KP412-like.
    function panel(type, props) {
        const kp412Like = type === types.KP412 || type === types.KP424 || type === types.KP432
        return Object.assign({ deviceType: type, isKp4xx: true, isKp412Like: kp412Like, protocolVersion: 2 }, props || {})
    }

    function test_values_data() {
        return [
            { tag: "shared text", control: "signalActivationLevel", values: [-30, -30], text: "-30", placeholder: "" },
            { tag: "differing text", control: "signalActivationLevel", values: [-30, -20], text: "",
              placeholder: "<different values...>" },
            { tag: "shared whole number", control: "screensaverOnTimeS", values: [60, 60], text: "60", placeholder: "" },
            { tag: "differing whole number", control: "screensaverOnTimeS", values: [60, 90], text: "",
              placeholder: "<different values...>" },
            { tag: "shared check", control: "useHeadsetState", values: [true, true], checkState: Qt.Checked },
            { tag: "differing check", control: "useHeadsetState", values: [true, false], checkState: Qt.PartiallyChecked },
            { tag: "shared choice", control: "isolatedPageMode", values: [1, 1], currentValue: 1 },
            { tag: "differing choice", control: "isolatedPageMode", values: [1, 0], currentIndex: -1 },
        ]
    }
    function test_values(data) {
        const property = { signalActivationLevel: "signalActivationLevel", screensaverOnTimeS: "screensaverOnTimeS",
                           useHeadsetState: "useHeadset", isolatedPageMode: "isolatedPageMode" }[data.control]
        const editor = editorOver(data.values.map(value => {
            const props = panel(types.KP412, { useScreensaver: true })
            props[property] = value
            return props
        }))
        const control = child(editor, data.control)
        if (data.text !== undefined) {
            tryCompare(control, "text", data.text)
            compare(control.placeholderText, data.placeholder)
        }
        if (data.checkState !== undefined)
            tryCompare(control, "checkState", data.checkState)
        if (data.currentValue !== undefined)
            tryCompare(control, "currentValue", data.currentValue)
        if (data.currentIndex !== undefined)
            tryCompare(control, "currentIndex", data.currentIndex)
        verify(!editor.modified)
    }

    // Focus through every differing field and out again, then Apply: nothing is written or sent.
    function test_untouchedDifferingFieldsWriteNothing() {
        const editor = editorOver([
            panel(types.KP412, { useScreensaver: true, screensaverOnTimeS: 60, signalActivationLevel: -30, channelMenuInactivityTimeSec: 5,
                                 partnerAutoMuteLevelDb: -10, freeChannelInactivityTimeoutSec: 3 }),
            panel(types.KP412, { useScreensaver: true, screensaverOnTimeS: 90, signalActivationLevel: -20, channelMenuInactivityTimeSec: 7,
                                 partnerAutoMuteLevelDb: -20, freeChannelInactivityTimeoutSec: 4 })])
        for (const name of ["screensaverOnTimeS", "signalActivationLevel", "channelMenuInactivityTimeSec",
                            "partnerAutoMuteLevelDb", "freeChannelInactivityTimeoutSec"]) {
            const field = child(editor, name)
            tryCompare(field, "placeholderText", "<different values...>")
            field.forceActiveFocus()
            verify(field.activeFocus, name)
            keyClick(Qt.Key_Return)
            elsewhere.forceActiveFocus()
            compare(field.text, "", name)
        }
        verify(!editor.modified)
        editor.applyChanges()
        compare(make.log, [])
    }

    // A typed value reaches every member; typed and emptied again, the field is untouched.
    function test_typedValueReachesEveryMember() {
        const editor = editorOver([panel(types.KP412, { useScreensaver: true, screensaverOnTimeS: 60 }),
                                   panel(types.KP416, { useScreensaver: true, screensaverOnTimeS: 90 })])
        const field = child(editor, "screensaverOnTimeS")
        tryCompare(field, "placeholderText", "<different values...>")
        field.forceActiveFocus()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_2)
        elsewhere.forceActiveFocus()
        verify(editor.modified)
        field.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        elsewhere.forceActiveFocus()
        compare(field.text, "")
        verify(!editor.modified)

        field.forceActiveFocus()
        keyClick(Qt.Key_4)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_Return)
        editor.applyChanges()
        compare(make.writes(), [["d0", "screensaverOnTimeS", "40"], ["d1", "screensaverOnTimeS", "40"]])
        compare(make.entries("apply"), [["apply", "d0", true], ["apply", "d1", true]])
    }

    // The page and its title follow the first test every panel passes.
    function test_specificPage_data() {
        return [
            { tag: "KP401", devices: [panel(3), panel(3)], page: "kp401Page", title: "KP-401" },
            { tag: "KP412 and KP432", devices: [panel(10), panel(15)], page: "kp412Page", title: "KP-412-like", kp432Rows: true },
            { tag: "KP432 alone", devices: [panel(15), panel(15)], page: "kp412Page", title: "KP-412-like", kp432Rows: false },
            { tag: "mixed panels", devices: [panel(10), panel(8)], page: "kp4xxPage", title: "KP-4XX-like" },
            { tag: "KP401 with others", devices: [panel(3), panel(8)], page: "kp4xxPage", title: "KP-4XX-like" },
            { tag: "no panels", devices: [{ deviceType: 2, isKp4xx: false, isKp412Like: false }, { deviceType: 19, isKp4xx: false, isKp412Like: false }],
              page: "", title: "" },
        ]
    }
    function test_specificPage(data) {
        const editor = editorOver(data.devices)
        const box = editor.specificBox
        tryCompare(box, "title", data.title === "KP-401" ? TolCommonUi.EnumConvert.deviceTypeToStr(types.KP401) : data.title)
        compare(box.visible, data.page !== "")
        for (const page of ["kp401Page", "kp412Page"])
            compare(!!findChild(editor, page), page === data.page, page)
        if (data.page !== "")
            verify(findChild(editor, "kp4xxPage"))
        if (data.kp432Rows !== undefined) {
            compare(child(editor, "useHeadsetState").visible, data.kp432Rows)
            compare(child(editor, "partnerAutoMuteLevelDb").visible, data.kp432Rows)
            verify(child(editor, "allowSelfWiseMicGainState").visible)
            verify(child(editor, "isolatedPageMode").visible)
        }
    }

    // The screensaver's settings are editable while it is on for every panel or differs.
    function test_screensaverRows_data() {
        return [
            { tag: "all on", use: [true, true], enabled: true },
            { tag: "differing", use: [true, false], enabled: true },
            { tag: "all off", use: [false, false], enabled: false },
        ]
    }
    function test_screensaverRows(data) {
        const editor = editorOver(data.use.map(use => panel(types.KP408, { useScreensaver: use })))
        for (const name of ["screensaverOnTimeS", "screensaverText", "forcedScreensaverState"])
            tryCompare(child(editor, name), "enabled", data.enabled)
        verify(child(editor, "incomingConnectionIndication").enabled)
    }

    // Page switching hides with one KP403BP or KP410; the codec changes only where every device may.
    function test_capabilities() {
        const kp412 = editorOver([panel(types.KP412), panel(types.KP412)])
        tryVerify(() => child(kp412, "pageSwitchingMode").visible)
        verify(!child(kp412, "audioCodecType").enabled)
        const fixedPages = editorOver([panel(types.KP412), panel(types.KP403BP, { isKp412Like: true })])
        tryVerify(() => !child(fixedPages, "pageSwitchingMode").visible)
        const codecs = editorOver([{ deviceType: types.KP404, protocolVersion: 2 }, { deviceType: types.Trunk, protocolVersion: 3 }])
        tryVerify(() => child(codecs, "audioCodecType").enabled)
        const oldProtocol = editorOver([{ deviceType: types.KP404, protocolVersion: 1 }, { deviceType: types.Trunk, protocolVersion: 3 }])
        compare(child(oldProtocol, "audioCodecType").enabled, false)
        compare(child(oldProtocol, "protocolVersion").text, "<different values...>")
    }

    // The own delays show while every device uses its own, the server's while none does.
    function test_rtpQueueRows_data() {
        return [
            { tag: "own", own: [true, true], ownRows: true, serverRows: false },
            { tag: "server", own: [false, false], ownRows: false, serverRows: true },
            { tag: "differing", own: [true, false], ownRows: false, serverRows: false },
        ]
    }
    function test_rtpQueueRows(data) {
        bridge.rtpParams = { 10: { recvDelay: 40, recvDelayMax: 80, stretchBufferType: "Soxr" } }
        const editor = editorOver(data.own.map(own => panel(types.KP412, { useOwnRtpQueueParams: own })))
        tryCompare(child(editor, "recvDelay"), "visible", data.ownRows)
        compare(child(editor, "recvDelayMax").visible, data.ownRows)
        compare(child(editor, "serverRecvDelay").visible, data.serverRows)
        compare(child(editor, "serverRecvDelay").text, "40")
        compare(child(editor, "serverRecvDelayMax").text, "80")
    }

    // One row per title: a shared value shown, a differing one marked; emptying a shared value
    // clears it on every device, an untouched differing one stays.
    function test_customAttributes() {
        dataManager.deviceCustomAttributesTitles = ["Room", "Owner"]
        const first = createTemporaryObject(attributesModel, testCase, { values: ["Hall", "Ann"] })
        const second = createTemporaryObject(attributesModel, testCase, { values: ["Hall", "Bob"] })
        const editor = editorOver([panel(types.KP412, { customAttributesModel: first }),
                                   panel(types.KP412, { customAttributesModel: second })])
        const box = findChild(editor, "customAttributesBox")
        verify(box.visible)
        compare(editor.deviceBox.bottomPaddingSize, 0)
        box.expanded = true
        const room = child(editor, "customAttribute0")
        const owner = child(editor, "customAttribute1")
        tryCompare(room, "text", "Hall")
        compare(owner.text, "")
        compare(owner.placeholderText, "<different values...>")
        room.forceActiveFocus()
        room.selectAll()
        keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Return)
        owner.forceActiveFocus()
        elsewhere.forceActiveFocus()
        editor.applyChanges()
        compare([first.values, second.values], [["", "Ann"], ["", "Bob"]])
    }

    // Only the panels that offer the reset are asked, at once.
    function test_gainResets() {
        const editor = editorOver([panel(types.KP412, { offersGainReset: true }), panel(types.KP432),
                                   panel(types.KP424, { offersGainReset: true })])
        // Clicks land where the laid-out buttons are.
        waitForRendering(editor)
        mouseClick(child(editor, "resetSpeakerGainButton"))
        mouseClick(child(editor, "resetMicGainButton"))
        compare(make.log, [["resetSpeakerGain", "d0"], ["resetSpeakerGain", "d2"], ["resetMicGain", "d0"], ["resetMicGain", "d2"]])
    }

    // Two open sections: collapse-all opens all four; again, it closes them. A section's state is
    // stored as it changes and restored by the next editor.
    function test_collapseExpandAll() {
        const editor = editorOver([panel(types.KP412), panel(types.KP412)])
        const boxes = [editor.deviceBox, editor.voxBox, editor.specificBox, editor.audioBox]
        boxes.forEach((box, i) => box.expanded = i < 2)
        editor.collapseExpandAll()
        verify(boxes.every(box => box.expanded))
        tryVerify(() => String(_context.storedValue("MultiDevicePropertiesArea", "allExpanded")) === "true")
        editor.collapseExpandAll()
        verify(boxes.every(box => !box.expanded))
        editor.voxBox.expanded = true
        tryVerify(() => String(_context.storedValue("MultiDevicePropertiesArea", "deviceVoxExpanded")) === "true")
        tryVerify(() => String(_context.storedValue("MultiDevicePropertiesArea", "allExpanded")) === "false")

        const next = createTemporaryObject(editorComponent, testCase, { aggrObject: null })
        verify(next.voxBox.expanded)
        verify(!next.deviceBox.expanded)
    }

    // Several panels of different kinds with differing values, every section open: the audio
    // section beside the others, in a second editor over the same aggregate.
    function test_screenshot() {
        dataManager.deviceCustomAttributesTitles = ["Location", "Owner"]
        const editor = editorOver([
            panel(types.KP412, { enabled: true, useScreensaver: true, screensaverOnTimeS: 60, screensaverText: "Desk A",
                                 signalActivationLevel: -30, signalDeactivationLevel: -40, signalDeactivationCount: 500,
                                 useOwnRtpQueueParams: true, recvDelay: 40, recvDelayMax: 80, rtpAudioDataLength: 10,
                                 stretchBufferType: 0, streamingProtocol: 0, isolatedPageMode: 0, useHeadset: true,
                                 hideMissedCallTime: 30, channelMenuInactivityTimeSec: 10 }),
            panel(types.KP432, { enabled: true, useScreensaver: true, screensaverOnTimeS: 90, screensaverText: "Desk B",
                                 signalActivationLevel: -30, signalDeactivationLevel: -45, signalDeactivationCount: 500,
                                 useOwnRtpQueueParams: true, recvDelay: 40, recvDelayMax: 120, rtpAudioDataLength: 10,
                                 stretchBufferType: 0, streamingProtocol: 0, isolatedPageMode: 1, useHeadset: false,
                                 hideMissedCallTime: 30, channelMenuInactivityTimeSec: 20 })])
        editor.width = 520
        editor.audioBox.expanded = false
        findChild(editor, "customAttributesBox").expanded = true
        const audio = createTemporaryObject(editorComponent, testCase, { aggrObject: editor.aggrObject, x: 540, width: 520 })
        for (const box of [audio.deviceBox, audio.voxBox, audio.specificBox])
            box.expanded = false
        audio.audioBox.expanded = true
        tryCompare(child(editor, "screensaverOnTimeS"), "placeholderText", "<different values...>")
        waitForRendering(editor)
        compare(_screenshots.take(testCase.Window.window, "properties-multiple-devices"), "")
    }
}
