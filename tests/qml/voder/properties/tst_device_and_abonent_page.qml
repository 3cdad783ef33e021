import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import tolvane_common.gui as TolCommonUi
import "PageSearch.js" as Search

// The page of one device, one abonent or a device with its only abonent, over fakes of each kind:
// the boxes each kind shows, the DECT levels, Apply and Reset, automatic apply and the stored
// expanded boxes per settings category.
TestCase {
    id: testCase
    name: "DeviceAndAbonentPage"
    width: 800
    height: 1200
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: context }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component { id: abonentComponent; FakeKindAbonent {} }
    Component { id: endComponent; FakeIcomAbonent {} }
    Component { id: pageComponent; DeviceAndAbonentPropertiesArea { width: 500 } }
    Component { id: devicePageComponent; DevicePropertiesArea { width: 500 } }

    readonly property var type: ({ KP404: 1, KP412: 10, SipProxy: 18, Trunk: 19, Virtual: 21, DECT: 22, Pandor: 24 })
    readonly property var boxNames: ["deviceBox", "abonentBox", "channelsBox", "volumeBox", "soundBox", "specificBox",
                                     "audioBox", "voxBox"]

    function initTestCase() { context.publish(_context) }
    function init() {
        _context.clearSettings()
        context.reset()
        appWindow.generalSettings.autoApplyChanges = false
    }
    function cleanup() { _context.setUiLanguage("en_US") }

    function device(values) { return createTemporaryObject(deviceComponent, testCase, values || {}) }
    function abonent(values) { return createTemporaryObject(abonentComponent, testCase, values || {}) }
    function page(values, component) {
        const made = createTemporaryObject(component || pageComponent, testCase, values)
        verify(made)
        return made
    }
    function shownBoxes(area) { return boxNames.filter(name => area[name.replace("Box", "") + "Box"].visible) }

    function test_boxesByKind_data() {
        return [
            { tag: "device with several abonents", device: { deviceType: type.KP404, alwaysOneAbonent: false }, abonent: null,
              boxes: ["deviceBox", "specificBox", "audioBox", "voxBox"], specificTitle: type.KP404 },
            { tag: "one-abonent panel with its abonent", device: { deviceType: type.KP412 }, abonent: { deviceType: type.KP412 },
              boxes: ["deviceBox", "abonentBox", "volumeBox", "soundBox", "specificBox", "audioBox", "voxBox"], specificTitle: type.KP412,
              abonentTypeRow: false },
            { tag: "abonent alone", device: null, abonent: { deviceType: type.KP412 },
              boxes: ["abonentBox", "volumeBox", "soundBox", "voxBox"], specificTitle: type.KP412, abonentTypeRow: true },
            { tag: "abonent alone in connections", device: null,
              abonent: { deviceType: type.KP412, withEnd: true },
              boxes: ["abonentBox", "channelsBox", "volumeBox", "soundBox", "voxBox"], specificTitle: type.KP412, abonentTypeRow: true },
            { tag: "SIP proxy abonent", device: null, abonent: { deviceType: type.SipProxy, isKp4xx: false, isKp412Like: false },
              boxes: ["abonentBox", "volumeBox", "specificBox", "voxBox"], specificTitle: type.SipProxy, padding: 0 },
            { tag: "trunk abonent", device: null, abonent: { deviceType: type.Trunk, isKp4xx: false, isKp412Like: false },
              boxes: ["abonentBox", "volumeBox", "soundBox", "specificBox", "voxBox"], specificTitle: type.Trunk,
              padding: Style.defaultMargin },
            { tag: "service device", device: { deviceType: type.Pandor, isServiceDevice: true }, abonent: null,
              boxes: ["deviceBox", "audioBox"] },
            { tag: "virtual device", device: { deviceType: type.Virtual }, abonent: null, boxes: ["deviceBox", "voxBox"] },
            { tag: "DECT device", device: { deviceType: type.DECT }, abonent: null, boxes: ["deviceBox", "voxBox"] },
            { tag: "invalid device", device: { valid: false }, abonent: null, boxes: [] },
            { tag: "nothing", device: null, abonent: null, boxes: [] }
        ]
    }
    function test_boxesByKind(data) {
        const abonentValues = Object.assign({}, data.abonent || {})
        if (abonentValues.withEnd) {
            delete abonentValues.withEnd
            abonentValues.allIcomAbonents = [createTemporaryObject(endComponent, testCase)]
        }
        const area = page({ device: data.device ? device(data.device) : null,
                            abonent: data.abonent ? abonent(abonentValues) : null })
        // The channel aggregate follows the abonent one turn later.
        tryCompare(area.channelsBox, "visible", data.boxes.indexOf("channelsBox") >= 0)
        compare(shownBoxes(area), data.boxes)
        if (data.specificTitle)
            compare(area.specificBox.title, TolCommonUi.EnumConvert.deviceTypeToStr(data.specificTitle))
        if (data.padding !== undefined)
            compare(area.specificBox.bottomPaddingSize, data.padding)
        if (data.abonentTypeRow !== undefined)
            compare(Search.byName(area.abonentBox, "abonentCommon").showDeviceType, data.abonentTypeRow)
        compare(area.modifiedByUser, false)
    }

    // A group title made from the type's text follows a language switch while the page stays.
    function test_titleFollowsLanguage() {
        const area = page({ abonent: abonent({ deviceType: type.Trunk, isKp4xx: false, isKp412Like: false }) })
        compare(area.specificBox.title, "Trunk")
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(area.specificBox.title, "Транк")
        _context.setUiLanguage("en_US")
        compare(area.specificBox.title, "Trunk")
    }

    // The service tap modes the abonent offers are named in the interface language, both ways,
    // the abonent's mode kept chosen and unwritten.
    function test_language_switch_renames_the_service_tap_modes_data() {
        return [
            { tag: "disabled", mode: 0, english: ["Disabled", "Input"], russian: ["Отключено", "Вход"] },
            { tag: "input", mode: 1, english: ["Disabled", "Input"], russian: ["Отключено", "Вход"] }
        ]
    }
    function test_language_switch_renames_the_service_tap_modes(data) {
        const shown = abonent({ logServiceTapMode: data.mode })
        const area = page({ abonent: shown })
        const box = Search.byName(area.abonentBox, "tapModeBox")
        verify(box)
        const texts = () => [0, 1].map(i => box.textAt(i))
        for (const [language, names] of [["en_US", data.english], ["ru_RU", data.russian], ["en_US", data.english]]) {
            compare(_context.setUiLanguage(language), [])
            compare(texts(), names, language)
            compare(box.displayText, names[data.mode], language)
            compare(box.currentValue, data.mode, language)
        }
        compare(shown.logServiceTapMode, data.mode)
        compare(shown.modified, false)
    }

    // Hiding the channels box is the owner's choice; the aggregate still holds the ends.
    function test_channelsBoxCanBeHidden() {
        const area = page({ abonent: abonent({ allIcomAbonents: [createTemporaryObject(endComponent, testCase)] }),
                            showChannelsProperties: false })
        tryCompare(area.icomAbonentAggrObject, "valid", true)
        compare(area.channelsBox.visible, false)
    }

    // A DECT abonent's gains show 0 dB, disabled, and moving them there sends nothing.
    function test_dectLevels_data() {
        return [
            { tag: "DECT", deviceType: type.DECT, enabled: false, shown: 0 },
            { tag: "panel", deviceType: type.KP412, enabled: true, shown: -6 }
        ]
    }
    function test_dectLevels(data) {
        const area = page({ abonent: abonent({ deviceType: data.deviceType, inGain: -6, outGain: -6 }) })
        const control = area.volumeControl
        compare(control.enableLevelControl, data.enabled)
        compare(Search.byName(control, "inReset").enabled, data.enabled)
        tryVerify(() => Number(Search.byName(control, "inGainText").text.replace(",", ".")) === data.shown)
        tryVerify(() => Number(Search.byName(control, "outGainText").text.replace(",", ".")) === data.shown)
        // Another DECT abonent is reset as it arrives.
        area.abonent = abonent({ deviceType: data.deviceType, inGain: -9, outGain: -9 })
        tryVerify(() => Number(Search.byName(control, "inGainText").text.replace(",", ".")) === (data.enabled ? -9 : 0))
        compare(area.abonent.inGainRequests, [])
        compare(area.abonent.outGainRequests, [])
    }

    function test_applyAndReset_data() {
        return [
            { tag: "device and abonent edited", device: true, abonent: true, edited: ["device", "abonent"],
              deviceCalls: ["applyDeviceAndAbonentsChanges", "resetChanges"], abonentCalls: ["resetChanges"] },
            { tag: "abonent edited", device: true, abonent: true, edited: ["abonent"],
              deviceCalls: ["applyDeviceAndAbonentsChanges"], abonentCalls: ["resetChanges"] },
            { tag: "abonent alone", device: false, abonent: true, edited: ["abonent"], deviceCalls: [],
              abonentCalls: ["resetChanges"] }
        ]
    }
    function test_applyAndReset(data) {
        const objects = { device: data.device ? device() : null, abonent: data.abonent ? abonent() : null }
        const area = page(objects)
        for (const name of data.edited)
            objects[name].modified = true
        compare(area.modifiedByUser, true)
        area.applyChanges()
        area.resetChanges()
        compare(area.modifiedByUser, false)
        if (objects.device)
            compare(objects.device.calls, data.deviceCalls)
        // The abonent is applied with its device, never on its own from this page.
        compare(objects.abonent.calls, data.abonentCalls)
    }

    // With automatic apply an edit applies once, on the next turn; an owner that applies by
    // itself switches the page's own applying off.
    function test_autoApply_data() {
        return [
            { tag: "page on its own", own: true, calls: ["applyDeviceAndAbonentsChanges"] },
            { tag: "inside an owner", own: false, calls: [] }
        ]
    }
    function test_autoApply(data) {
        appWindow.generalSettings.autoApplyChanges = true
        const made = device()
        const area = page({ device: made, abonent: abonent(), ownAutoApply: data.own })
        made.modified = true
        made.modified = false
        made.modified = true
        compare(made.calls, [])
        // Queued after the page's own request, so it runs once that one had its turn.
        let turned = false
        Qt.callLater(() => { turned = true })
        tryVerify(() => turned)
        compare(made.calls, data.calls)
    }

    function expanded(area) { return boxNames.filter(name => area[name.replace("Box", "") + "Box"].expanded) }
    function test_expandCommands_data() {
        return [
            { tag: "device", command: "expandDeviceProperties", boxes: ["deviceBox"] },
            { tag: "levels", command: "expandLevels", boxes: ["volumeBox"] },
            { tag: "panel settings", command: "expandKp4xxSpecificProperties", boxes: ["specificBox"] }
        ]
    }
    function test_expandCommands(data) {
        const area = page({ device: device(), abonent: abonent() })
        area.voxBox.expanded = true
        area[data.command]()
        compare(expanded(area), data.boxes)
    }
    function test_collapseExpandAllIsStoredPerCategory() {
        const area = page({ device: device(), abonent: abonent() })
        const other = page({ device: device() }, devicePageComponent)
        area.voxBox.expanded = true
        area.collapseExpandAll()
        compare(expanded(area), boxNames)
        area.collapseExpandAll()
        compare(expanded(area), [])
        area.collapseExpandAll()
        other.expandLevels()
        const stored = (category, key) => String(_context.storedValue(category, key))
        tryVerify(() => stored("DeviceAndAbonentPropertiesArea", "allExpanded") === "true")
        tryVerify(() => stored("DeviceAndAbonentPropertiesArea", "deviceVoxExpanded") === "true")
        tryVerify(() => stored("DevicePropertiesArea", "abonentVolumeExpanded") === "true")
        tryVerify(() => stored("DevicePropertiesArea", "deviceExpanded") === "false")
        // A new page reads its category's boxes back.
        const again = page({ device: device() }, devicePageComponent)
        compare(expanded(again), ["volumeBox"])
        compare(expanded(page({ device: device() })), boxNames)
    }
}
