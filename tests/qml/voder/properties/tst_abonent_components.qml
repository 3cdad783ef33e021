import QtQuick
import QtTest
import voder.gui // qmllint disable unused-imports
import "../../fakes"
import "PageSearch.js" as Search

// The abonent part of the property page over fakes of the abonent kinds: rows and enabling by
// kind, the matrix group box, the device-wide muting, sound processing and custom attributes.
TestCase {
    id: testCase
    name: "AbonentComponents"
    width: 800
    height: 1200
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: fakeContext }
    Component { id: abonentComponent; FakeKindAbonent {} }
    // Inline components of a module type are beyond qmllint 6.4.
    // qmllint disable
    Component { id: commonComponent; AbonentPropertiesComponents.CommonProperties { width: 700 } }
    Component { id: soundComponent; AbonentPropertiesComponents.SoundProcessing { width: 700 } }
    // qmllint enable
    Component {
        id: attributesComponent
        ListModel { ListElement { display: "7" } }
    }

    function initTestCase() { fakeContext.publish(_context) }
    function init() {
        fakeContext.reset()
        appWindow.generalSettings.autoApplyChanges = false
    }

    function abonent(values) { return createTemporaryObject(abonentComponent, testCase, values || {}) }
    function common(abo, extra) {
        const page = createTemporaryObject(commonComponent, testCase, Object.assign({ abonent: abo }, extra || {}))
        verify(page)
        return page
    }
    function typeInto(item, text) {
        item.forceActiveFocus()
        item.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Return)
    }

    // Device types: KP412 10, KP401 3, KP432 15, SipProxy 18, Trunk 19, Virtual 21; trunk roles
    // Master 0, Partner 1.
    function test_rowsByKind_data() {
        const sip = { deviceType: 18, isKp4xx: false, isKp412Like: false }
        return [
            { tag: "no abonent", values: null, audioIo: true, muting: true, matrices: true, title: false,
              enabled: false, tapModes: 0 },
            { tag: "KP412-like panel", values: {}, audioIo: false, muting: false, matrices: true, title: true,
              enabled: true, tapModes: 2 },
            { tag: "KP401 panel", values: { deviceType: 3, isKp412Like: false }, audioIo: false, muting: true,
              matrices: true, title: true, enabled: true, tapModes: 2 },
            { tag: "KP432 panel", values: { deviceType: 15 }, audioIo: false, muting: false, matrices: false,
              title: true, enabled: true, tapModes: 2 },
            { tag: "SIP line", values: sip, audioIo: true, muting: true, matrices: true, title: true, enabled: true,
              tapModes: 2 },
            { tag: "linked trunk abonent", values: { deviceType: 19, isKp4xx: false, isKp412Like: false, trunkRole: 0,
                                                      linkedAbonentId: "abo-9" },
              audioIo: true, muting: true, matrices: true, title: false, enabled: true, tapModes: 2 },
            { tag: "unlinked trunk master", values: { deviceType: 19, isKp4xx: false, isKp412Like: false, trunkRole: 0,
                                                       linkedAbonentId: "" },
              audioIo: true, muting: true, matrices: true, title: true, enabled: true, tapModes: 2 },
            { tag: "abonent of a trunk partner", values: { deviceType: 19, isKp4xx: false, isKp412Like: false,
                                                            trunkRole: 1, linkedAbonentId: "" },
              audioIo: true, muting: true, matrices: true, title: false, enabled: true, tapModes: 2 },
            { tag: "virtual abonent", values: { deviceType: 21, isKp4xx: false, isKp412Like: false }, audioIo: true,
              muting: true, matrices: true, title: true, enabled: false, tapModes: 2 }
        ]
    }
    function test_rowsByKind(data) {
        const page = common(data.values === null ? null : abonent(data.values))
        compare(Search.byName(page, "abonentIdField").text, data.values === null ? "" : "abo-1")
        for (const name of ["audioIoNumField", "audioIoModeField"])
            compare(Search.shown(Search.byName(page, name)), data.audioIo, name)
        compare(Search.shown(Search.labelByText(page, "Audio IO Num")), data.audioIo)
        if (data.values === null)
            compare(Search.byName(page, "audioIoModeField").text, "")
        compare(Search.shown(Search.byName(page, "globalMuteRow")), data.muting)
        compare(Search.shown(Search.labelByText(page, "Muting on the device")), data.muting)
        compare(Search.byName(page, "matricesBox").visible, data.matrices)
        compare(Search.byName(page, "titleField").enabled, data.title)
        compare(Search.byName(page, "enabledCheckBox").enabled, data.enabled)
        compare(Search.byName(page, "tapModeBox").count, data.tapModes)
        compare(Search.shown(Search.byName(page, "deviceTypeLabel")), false)
    }

    function test_deviceTypeRowOnRequest() {
        const page = common(abonent({ deviceType: 18 }), { showDeviceType: true })
        verify(Search.shown(Search.labelByText(page, "Device type")))
        verify(Search.byName(page, "deviceTypeLabel").text !== "")
    }

    function test_editsReachTheAbonent() {
        const abo = abonent({ deviceType: 3, isKp412Like: false })
        const page = common(abo)
        typeInto(Search.byName(page, "titleField"), "Mic;1")
        compare(abo.title, "Mic1")
        typeInto(Search.byName(page, "aliasField"), "Host")
        compare(abo.alias, "Host")
        const checks = [["showGroupCheckBox", "showGroup"], ["muteInCheckBox", "muteIn"], ["muteOutCheckBox", "muteOut"],
                        ["showAliasCheckBox", "showAlias"], ["loggingCheckBox", "enableLogging"],
                        ["rootFolderCheckBox", "writeAudioLogsToRootFolder"], ["dbLoggingCheckBox", "enableDBLogging"],
                        ["ifbSourceCheckBox", "isIfbSource"], ["ifbDestinationCheckBox", "isIfbDestination"]]
        for (const [name, property] of checks) {
            mouseClick(Search.byName(page, name))
            compare(abo[property], true, property)
        }
        Search.byName(page, "tapModeBox").activated(1)
        compare(abo.logServiceTapMode, 1)
    }

    function test_matrixGroup() {
        const abo = abonent({ matrixGroupId: "g2" })
        const page = common(abo)
        const box = Search.byName(page, "groupBox")
        const clear = Search.byName(page, "clearGroupButton")
        compare(box.currentIndex, 1)
        compare(box.displayText, "Stage")
        verify(Search.shown(clear))
        mouseClick(clear)
        compare(abo.matrixGroupId, "")
        compare(box.currentIndex, -1)
        verify(!Search.shown(clear))
        box.activated(0)
        compare(abo.matrixGroupId, "g1")
        verify(Search.shown(clear))
    }

    function test_deviceWideMuting() {
        const abo = abonent({ deviceType: 3, isKp412Like: false })
        const row = Search.byName(common(abo), "globalMuteRow")
        const level = Search.byName(row, "mutingLevelField")
        compare(level.enabled, false)
        mouseClick(Search.byName(row, "mutingCheckBox"))
        compare(level.enabled, true)
        level.forceActiveFocus()
        level.selectAll()
        keyClick(Qt.Key_5)
        level.focus = false
        compare(abo.globalAutoMuteLevelDb, 0)
        mouseClick(Search.byName(row, "mutingCheckBox"))
        compare(abo.globalAutoMuteEnabled, false)
        compare(level.enabled, false)
    }

    // Noise reduction is editable only where the kind allows it, automatic gain control only
    // while the server allows it.
    function test_soundProcessingEnables_data() {
        return [
            { tag: "SIP line", values: { enableNoiseEdit: true }, noAgc: false, noise: true, agc: true },
            { tag: "desktop client", values: { deviceType: 2, enableNoiseEdit: false }, noAgc: false, noise: false,
              agc: true },
            { tag: "gain control off on the server", values: {}, noAgc: true, noise: true, agc: false },
            { tag: "invalid abonent", values: { valid: false }, noAgc: false, noise: false, agc: false }
        ]
    }
    function test_soundProcessingEnables(data) {
        fakeContext.bridge.disableAutoGainControl = data.noAgc
        const page = createTemporaryObject(soundComponent, testCase, { abonent: abonent(data.values) })
        compare(Search.byName(page, "noiseCheckBox").enabled, data.noise)
        compare(Search.byName(page, "noiseLevelBox").enabled, data.noise)
        compare(Search.byName(page, "gainControlCheckBox").enabled, data.agc)
    }

    function test_soundProcessingEdits() {
        const abo = abonent({})
        const page = createTemporaryObject(soundComponent, testCase, { abonent: abo })
        const levels = Search.byName(page, "noiseLevelBox")
        compare(levels.count, 4)
        levels.activated(3)
        compare(abo.nsLevel, levels.valueAt(3))
        mouseClick(Search.byName(page, "echoCheckBox"))
        compare(abo.enableEchoCanceller, true)
        typeInto(Search.byName(page, "resetIntervalField"), "")
        compare(abo.audioProcessorResetIntervalSeconds, 0)
        typeInto(Search.byName(page, "resetIntervalField"), "3600")
        compare(abo.audioProcessorResetIntervalSeconds, 3600)
    }

    function test_noiseGate() {
        const abo = abonent({})
        const page = createTemporaryObject(soundComponent, testCase, { abonent: abo })
        const threshold = Search.byName(page, "gateThresholdField")
        const delay = Search.byName(page, "gateDelayField")
        compare(threshold.enabled, false)
        compare(delay.enabled, false)
        compare(threshold.text, "-50")
        mouseClick(Search.byName(page, "noiseGateCheckBox"))
        compare(threshold.enabled, true)
        // "-" on the way to a number is no number: nothing reaches the object.
        threshold.forceActiveFocus()
        threshold.selectAll()
        keyClick(Qt.Key_Minus)
        compare(threshold.text, "-")
        compare(abo.noiseGateThresholdDb, -50)
        typeInto(threshold, "-4a0")
        compare(Number(abo.noiseGateThresholdDb), -40)
        typeInto(delay, "x150")
        compare(abo.noiseGateDelayMs, 150)
    }

    function test_customAttributes_data() {
        return [
            { tag: "no titles", titles: [], valid: true, shown: false },
            { tag: "invalid abonent", titles: ["Desk"], valid: false, shown: true, values: false },
            { tag: "valid abonent", titles: ["Desk"], valid: true, shown: true, values: true }
        ]
    }
    function test_customAttributes(data) {
        fakeContext.manager.abonentCustomAttributesTitles = data.titles
        const model = createTemporaryObject(attributesComponent, testCase)
        const page = common(abonent({ valid: data.valid, customAttributesModel: model }))
        const box = Search.byName(page, "customAttributesBox")
        compare(box.visible, data.shown)
        if (!data.shown)
            return
        box.expanded = true
        verify(Search.shown(Search.labelByText(box, "Desk")))
        const value = Search.byName(box, "attributeValue0")
        compare(!!value, data.values)
        if (!data.values)
            return
        compare(value.text, "7")
        typeInto(value, "12")
        compare(model.get(0).display, "12")
    }
}
