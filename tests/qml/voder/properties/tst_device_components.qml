import QtQuick
import QtTest
import voder.gui // qmllint disable unused-imports
import "../../fakes"
import "PageSearch.js" as Search

// The device part of the property page over fakes of the device kinds: which rows each kind
// shows and enables, edits reaching the object, the custom attributes and the VOX thresholds of
// the device or of its abonent.
TestCase {
    id: testCase
    name: "DeviceComponents"
    width: 800
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: fakeContext }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component { id: abonentComponent; FakeKindAbonent {} }
    // Inline components of a module type are beyond qmllint 6.4.
    // qmllint disable
    Component { id: commonComponent; DevicePropertiesComponents.CommonProperties { width: 700 } }
    Component { id: voxComponent; DevicePropertiesComponents.Vox { width: 700 } }
    // qmllint enable
    Component {
        id: attributesComponent
        ListModel {
            ListElement { display: "3" }
            ListElement { display: "north" }
        }
    }

    function initTestCase() { fakeContext.publish(_context) }
    function init() {
        fakeContext.reset()
        appWindow.generalSettings.autoApplyChanges = false
    }

    function device(values) { return createTemporaryObject(deviceComponent, testCase, values || {}) }
    function common(dev) {
        const page = createTemporaryObject(commonComponent, testCase, { device: dev })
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

    // Trunk 19, Virtual 21, KP412 10, SipProxy 18; trunk roles Master 0, Partner 1.
    function test_commonRowsByKind_data() {
        return [
            { tag: "no device", values: null, id: "", typeText: "", title: false, enabled: false, error: false,
              revision: false },
            { tag: "key panel", values: { deviceType: 10 }, id: "dev-1", typeText: "KP412", title: true, enabled: true,
              error: false, revision: true },
            { tag: "trunk master", values: { deviceType: 19, trunkRole: 0 }, id: "dev-1", typeText: "Trunk",
              title: true, enabled: true, error: false, revision: false },
            { tag: "trunk partner", values: { deviceType: 19, trunkRole: 1 }, id: "dev-1", typeText: "Trunk",
              title: false, enabled: true, error: false, revision: false },
            { tag: "service device", values: { deviceType: 18, isServiceDevice: true }, id: "dev-1",
              typeText: "SIP proxy", title: true, enabled: false, error: false, revision: false },
            { tag: "virtual device", values: { deviceType: 21 }, id: "dev-1", typeText: "Virtual", title: true,
              enabled: false, error: false, revision: false },
            { tag: "blank error", values: { deviceType: 10, errorMsg: "   " }, id: "dev-1", typeText: "KP412",
              title: true, enabled: true, error: false, revision: true },
            { tag: "error", values: { deviceType: 10, errorMsg: " no link ", id: "dev-12" }, id: "dev-12",
              typeText: "KP412", title: true, enabled: true, error: " no link  on Server 2", revision: true }
        ]
    }
    function test_commonRowsByKind(data) {
        const page = common(data.values === null ? null : device(data.values))
        compare(Search.byName(page, "deviceIdField").text, data.id)
        if (data.typeText !== "")
            verify(Search.byName(page, "deviceTypeLabel").text !== "")
        else
            compare(Search.byName(page, "deviceTypeLabel").text, "")
        compare(Search.byName(page, "titleField").enabled, data.title)
        compare(Search.byName(page, "enabledCheckBox").enabled, data.enabled)
        compare(Search.shown(Search.byName(page, "errorText")), data.error !== false)
        compare(Search.shown(Search.labelByText(page, "Error message")), data.error !== false)
        if (data.error !== false)
            compare(Search.byName(page, "errorText").text, data.error)
        if (data.values === null)
            compare(Search.byName(page, "connectionStateLabel").text, "")
        page.additionalExpanded = true
        compare(Search.shown(Search.labelByText(page, "Base board revision")), data.revision)
        compare(Search.shown(Search.byName(page, "kp4xxBoardRevisionField")), data.revision)
        compare(Search.byName(page, "ipAddrField").text, data.values === null ? "" : "10.0.0.5")
    }

    function test_editsReachTheDevice() {
        const dev = device({ deviceType: 10 })
        const page = common(dev)
        typeInto(Search.byName(page, "titleField"), "Desk;A")
        compare(dev.title, "DeskA")
        typeInto(Search.byName(page, "commentField"), "by the door")
        compare(dev.comment, "by the door")
        mouseClick(Search.byName(page, "enabledCheckBox"))
        compare(dev.enabled, false)
        mouseClick(Search.byName(page, "gpioLoggingCheckBox"))
        compare(dev.enableDBLoggingGpio, true)
    }

    function test_customAttributes_data() {
        return [
            { tag: "no titles", titles: [], withDevice: true, shown: false },
            { tag: "titles without device", titles: ["Floor", "Zone"], withDevice: false, shown: true, values: 0 },
            { tag: "titles and values", titles: ["Floor", "Zone"], withDevice: true, shown: true, values: 2 }
        ]
    }
    function test_customAttributes(data) {
        fakeContext.manager.deviceCustomAttributesTitles = data.titles
        const model = createTemporaryObject(attributesComponent, testCase)
        const page = common(data.withDevice ? device({ customAttributesModel: model }) : null)
        const box = Search.byName(page, "customAttributesBox")
        compare(box.visible, data.shown)
        if (!data.shown)
            return
        page.customExpanded = true
        for (const title of data.titles)
            verify(Search.shown(Search.labelByText(box, title)), title)
        compare(!!Search.byName(box, "attributeValue0"), data.values > 0)
        if (data.values > 0)
            compare(Search.byName(box, "attributeValue1").text, "north")
    }

    // Off: every keystroke reaches the model; on: only the end of editing does.
    function test_customAttributeWrites_data() {
        return [ { tag: "auto apply off", autoApply: false, whileTyping: "5" },
                 { tag: "auto apply on", autoApply: true, whileTyping: "3" } ]
    }
    function test_customAttributeWrites(data) {
        appWindow.generalSettings.autoApplyChanges = data.autoApply
        fakeContext.manager.deviceCustomAttributesTitles = ["Floor", "Zone"]
        const model = createTemporaryObject(attributesComponent, testCase)
        const page = common(device({ customAttributesModel: model }))
        page.customExpanded = true
        const value = Search.byName(page, "attributeValue0")
        value.forceActiveFocus()
        value.selectAll()
        keyClick(Qt.Key_5)
        compare(model.get(0).display, data.whileTyping)
        keyClick(Qt.Key_Return)
        compare(model.get(0).display, "5")
    }

    // Which object's thresholds are shown and whether they can be edited.
    function test_voxObject_data() {
        return [
            { tag: "device alone", device: { alwaysOneAbonent: false }, abonent: null, check: false, editable: true,
              shows: "device" },
            { tag: "one-abonent device with its abonent", device: { alwaysOneAbonent: true }, abonent: {},
              check: false, editable: true, shows: "device" },
            { tag: "abonent of a multi-abonent device", device: { alwaysOneAbonent: false },
              abonent: { useOwnVoxThresholds: false }, check: true, editable: false, shows: "device" },
            { tag: "abonent with own thresholds", device: { alwaysOneAbonent: false },
              abonent: { useOwnVoxThresholds: true }, check: true, editable: true, shows: "abonent" },
            { tag: "abonent without its device", device: null, abonent: { useOwnVoxThresholds: false }, check: true,
              editable: false, shows: "parent" }
        ]
    }
    function test_voxObject(data) {
        const parent = device({ alwaysOneAbonent: false, signalActivationLevel: -55 })
        const dev = data.device === null ? null : device(Object.assign({ signalActivationLevel: -30 }, data.device))
        const abo = data.abonent === null ? null
                  : createTemporaryObject(abonentComponent, testCase, Object.assign({ parentDevice: parent }, data.abonent))
        const vox = createTemporaryObject(voxComponent, testCase, { device: dev, abonent: abo })
        compare(Search.shown(Search.byName(vox, "ownVoxCheckBox")), data.check)
        compare(Search.shown(Search.labelByText(vox, "Use channel-wise settings")), data.check)
        const activation = Search.byName(vox, "activationField")
        compare(activation.enabled, data.editable)
        compare(activation.text, { device: "-30", abonent: "-10", parent: "-55" }[data.shows])
        compare(Search.byName(vox, "deactivationCountField").enabled, data.editable)
    }

    function test_tickingOwnThresholdsSwitchesTheEditors() {
        const dev = device({ alwaysOneAbonent: false })
        const abo = createTemporaryObject(abonentComponent, testCase, { useOwnVoxThresholds: false })
        const vox = createTemporaryObject(voxComponent, testCase, { device: dev, abonent: abo })
        const activation = Search.byName(vox, "activationField")
        compare(activation.text, "-30")
        mouseClick(Search.byName(vox, "ownVoxCheckBox"))
        compare(abo.useOwnVoxThresholds, true)
        compare(activation.enabled, true)
        compare(activation.text, "-10")
        typeInto(activation, "-12")
        compare(abo.signalActivationLevel, -12)
        compare(dev.signalActivationLevel, -30)
        mouseClick(Search.byName(vox, "ownVoxCheckBox"))
        compare(activation.enabled, false)
        compare(activation.text, "-30")
    }

    function test_voxLimits_data() {
        return [
            { tag: "activation 20", field: "activationField", name: "signalActivationLevel", typed: "20", stored: 12 },
            { tag: "activation cleared", field: "activationField", name: "signalActivationLevel", typed: "",
              stored: -100 },
            { tag: "silence below -100", field: "deactivationField", name: "signalDeactivationLevel", typed: "-1000",
              stored: -100 },
            { tag: "timer cleared", field: "deactivationCountField", name: "signalDeactivationCount", typed: "",
              stored: 0 },
            { tag: "timer six digits", field: "deactivationCountField", name: "signalDeactivationCount",
              typed: "123456", stored: 12345 }
        ]
    }
    function test_voxLimits(data) {
        const dev = device({ alwaysOneAbonent: true })
        const vox = createTemporaryObject(voxComponent, testCase, { device: dev, abonent: null })
        typeInto(Search.byName(vox, data.field), data.typed)
        compare(dev[data.name], data.stored)
    }
}
