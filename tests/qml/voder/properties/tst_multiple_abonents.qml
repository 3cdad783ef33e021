import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "../aggregate"

// The multiple-abonent editor and the two pages built on it, over the real aggregates and fake
// members: gains by locale, the paired auto-mute rows, the noise gate frame, the custom
// attributes, and the pages' sections, order of apply and collapse rules.
TestCase {
    id: testCase
    name: "MultipleAbonents"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakeMembers { id: make }
    FakeBridge { id: bridge }
    FakeDataManager { id: dataManager }
    Item { id: elsewhere; focus: true; width: 10; height: 10 }

    Component { id: abonentAggregate; MultiAbonentAggregateObject {} }
    Component { id: deviceAggregate; MultiDeviceAggregateObject {} }
    Component { id: channelAggregate; MultiIntercomAbonentAggregateObject {} }
    Component { id: editorComponent; MultiAbonentPropertiesArea { width: 480 } }
    Component { id: combinedComponent; MultiDeviceAndMultiAbonentPropertiesArea { width: 520 } }
    Component { id: pageComponent; MultiAbonentAndMultiIntercomAbonentPropertiesArea { width: 520 } }

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", dataManager)
    }
    function init() {
        _context.clearSettings()
        _context.setLocale("")
        make.clearLog()
        dataManager.abonentCustomAttributesTitles = []
        dataManager.deviceCustomAttributesTitles = []
    }
    function cleanup() { _context.setLocale("") }

    function gathered(component, objects) {
        const aggregate = createTemporaryObject(component, testCase, { objects: objects })
        tryVerify(() => aggregate._editables[0]._watched.length > 0)
        return aggregate
    }
    function editorOver(values) {
        const editor = createTemporaryObject(editorComponent, testCase, { aggrObject: gathered(abonentAggregate, make.abonents(values)) })
        editor.collapseExpandAll()
        return editor
    }
    function child(editor, name) {
        const found = findChild(editor, name)
        verify(found, name)
        return found
    }

    function test_gains_data() {
        return [
            { tag: "shared", locale: "", gains: [-3.5, -3.5], text: "-3.5", placeholder: "" },
            { tag: "shared, decimal comma", locale: "ru_RU", gains: [1.5, 1.5], text: "1,5", placeholder: "" },
            { tag: "differing", locale: "", gains: [1, 2], text: "", placeholder: "<different values...>" },
        ]
    }
    function test_gains(data) {
        _context.setLocale(data.locale)
        const editor = editorOver(data.gains.map(gain => ({ inGain: gain })))
        const field = child(editor, "inGain")
        tryCompare(field, "text", data.text)
        compare(field.placeholderText, data.placeholder)
        field.forceActiveFocus()
        elsewhere.forceActiveFocus()
        verify(!editor.modified)
    }

    // Each auto-mute pair edits one value; an untouched differing level stays empty in both.
    function test_autoMutePairs() {
        const editor = editorOver([{ globalAutoMuteEnabled: false, globalAutoMuteLevelDb: -20 },
                                   { globalAutoMuteEnabled: false, globalAutoMuteLevelDb: -30 }])
        const level = child(editor, "autoMuteLevel")
        const value = child(editor, "autoMuteValue")
        tryCompare(value, "placeholderText", "<different values...>")
        compare(level.placeholderText, "")
        level.forceActiveFocus()
        elsewhere.forceActiveFocus()
        compare(level.text, "")
        verify(!editor.modified)

        waitForRendering(editor)
        mouseClick(child(editor, "autoMute"))
        compare(child(editor, "autoMuteSecond").checkState, Qt.Checked)
        level.forceActiveFocus()
        keyClick(Qt.Key_Minus)
        keyClick(Qt.Key_5)
        compare(value.text, "")
        keyClick(Qt.Key_Return)
        compare(value.text, "-5")
        editor.applyChanges()
        compare(make.writes(), [["a0", "globalAutoMuteEnabled", true], ["a1", "globalAutoMuteEnabled", true],
                                ["a0", "globalAutoMuteLevelDb", "-5"], ["a1", "globalAutoMuteLevelDb", "-5"]])
    }

    function test_noiseGate_data() {
        return [
            { tag: "all on", gates: [true, true], shown: true },
            { tag: "differing", gates: [true, false], shown: false },
            { tag: "all off", gates: [false, false], shown: false },
        ]
    }
    function test_noiseGate(data) {
        const editor = editorOver(data.gates.map(gate => ({ noiseGateEnabled: gate, noiseGateThresholdDb: -50 })))
        tryCompare(child(editor, "noiseGateFrame"), "visible", data.shown)
    }

    // A shared level is chosen, differing ones show none; choosing one writes its number.
    function test_noiseReductionLevel() {
        const shared = editorOver([{ nsLevel: 2 }, { nsLevel: 2 }])
        tryCompare(child(shared, "nsLevel"), "currentValue", 2)
        verify(!shared.modified)
        const differing = editorOver([{ nsLevel: 1 }, { nsLevel: 3 }])
        const combo = child(differing, "nsLevel")
        tryCompare(combo, "currentIndex", -1)
        combo.activated(combo.indexOfValue(0))
        differing.applyChanges()
        compare(make.writes(), [["a0", "nsLevel", 0], ["a1", "nsLevel", 0]])
    }

    function test_customAttributes_data() {
        return [
            { tag: "none defined", titles: [], shown: false },
            { tag: "one defined", titles: ["Room"], shown: true },
        ]
    }
    function test_customAttributes(data) {
        dataManager.abonentCustomAttributesTitles = data.titles
        const editor = editorOver([{}, {}])
        compare(child(editor, "customAttributesBox").visible, data.shown)
        compare(child(editor, "abonentBox").bottomPaddingSize, data.shown ? 0 : 8)
    }

    // All three sections for several single-abonent devices; apply runs devices, abonents, ends;
    // the devices' command opens the devices and closes the abonents.
    function test_combinedEditor() {
        const devices = gathered(deviceAggregate, make.devices([{ enabled: true }, { enabled: true }]))
        const abonents = gathered(abonentAggregate, make.abonents([{ muteIn: false }, { muteIn: false }]))
        const ends = gathered(channelAggregate, make.channels([{ tapMode: 0 }, { tapMode: 0 }]))
        const page = createTemporaryObject(combinedComponent, testCase, { deviceAggrObject: devices, abonentAggrObject: abonents,
                                                                           icomAbonentAggrObject: ends })
        verify(page.devicesBox.visible && page.abonentsBox.visible && page.channelsBox.visible)
        verify(!page.modified)
        ends.tapMode = 1
        abonents.muteInState = Qt.Checked
        devices.enabledState = Qt.Unchecked
        verify(page.modified)
        page.applyChanges()
        compare(make.entries("apply").map(entry => entry[1]), ["d0", "d1", "a0", "a1", "e0", "e1"])

        page.abonentsBox.expanded = true
        page.expandDeviceProperties()
        verify(page.devicesBox.expanded && !page.abonentsBox.expanded)
        const inner = findChild(page, "devicesEditor").deviceBox
        const innerState = inner.expanded
        page.collapseExpandAll()
        verify(page.devicesBox.expanded && page.abonentsBox.expanded && page.channelsBox.expanded)
        compare(inner.expanded, innerState)
        tryVerify(() => String(_context.storedValue("Multi_Device_And_Multi_Abonent_Properties", "icomAbonentExpanded")) === "true")
    }

    // Collapse-all with both sections open closes them, then applies the inner editor's own rule.
    function test_severalAbonentsPage() {
        const abonents = gathered(abonentAggregate, make.abonents([{ muteIn: false }, { muteIn: true }]))
        const ends = gathered(channelAggregate, make.channels([{ tapMode: 0 }]))
        const page = createTemporaryObject(pageComponent, testCase, { abonentAggrObject: abonents, icomAbonentAggrObject: ends,
                                                                       borderType: 2, layoutSpacing: 0 })
        compare(page.abonentsEditor.borderType, 2)
        page.abonentsBox.expanded = true
        page.channelsBox.expanded = true
        page.abonentsEditor.abonentBox.expanded = true
        page.collapseExpandAll()
        verify(!page.abonentsBox.expanded && !page.channelsBox.expanded)
        verify(page.abonentsEditor.abonentBox.expanded && page.abonentsEditor.soundBox.expanded)
        page.collapseExpandAll()
        verify(page.abonentsBox.expanded && page.channelsBox.expanded)
        verify(!page.abonentsEditor.abonentBox.expanded && !page.abonentsEditor.soundBox.expanded)

        abonents.muteInState = Qt.Checked
        ends.tapMode = 1
        page.applyChanges()
        compare(make.log.map(entry => entry.slice(0, 2)), [["write", "a0"], ["apply", "a0"], ["write", "e0"], ["apply", "e0"]])
        page.resetChanges()
        tryVerify(() => !page.modified)
    }

    // Several abonents and their channels with differing values, every section open: the
    // differing gain and tap mode show their placeholder.
    function test_screenshot() {
        const abonents = gathered(abonentAggregate, make.abonents([
            { inGain: 3, muteIn: false, noiseGateEnabled: true, noiseGateThresholdDb: -50, nsLevel: 2 },
            { inGain: -6, muteIn: true, noiseGateEnabled: true, noiseGateThresholdDb: -50, nsLevel: 2 }]))
        const ends = gathered(channelAggregate, make.channels([{ tapMode: 0 }, { tapMode: 1 }]))
        const page = createTemporaryObject(pageComponent, testCase, { abonentAggrObject: abonents, icomAbonentAggrObject: ends,
                                                                       width: 760 })
        page.abonentsBox.expanded = true
        page.channelsBox.expanded = true
        page.abonentsEditor.abonentBox.expanded = true
        page.abonentsEditor.soundBox.expanded = true
        tryCompare(child(page, "inGain"), "placeholderText", "<different values...>")
        waitForRendering(page)
        compare(_screenshots.take(testCase.Window.window, "properties-multiple-abonents-channels"), "")
    }
}
