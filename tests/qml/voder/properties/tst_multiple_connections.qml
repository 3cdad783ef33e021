import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"
import "../aggregate"

// The editors of several connection ends and several connections over the real aggregates and
// fake members: rows by the members' common kind, differing values marked and never written
// untouched, typed values reaching every member, and the several-connections page's boxes.
TestCase {
    id: testCase
    name: "MultipleConnections"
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

    Component { id: channelAggregate; MultiIntercomAbonentAggregateObject {} }
    Component { id: connectionAggregate; MultiIntercomConnectionAggregateObject {} }
    Component { id: channelsComponent; MultiIntercomAbonentPropertiesArea { width: 480 } }
    Component { id: connectionsComponent; MultiIntercomConnectionPropertiesArea { width: 480 } }
    Component { id: pageComponent; MultiIcomConnectionAndMultiIcomAbonentPropertiesArea { width: 520 } }

    readonly property int vox: TolCommonUi.Enums.IntercomOperationMode.Vox
    readonly property int group: TolCommonUi.Enums.IntercomConnectionType.GroupConnection
    readonly property int partner: TolCommonUi.Enums.IntercomConnectionType.PartnerConnection

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", dataManager)
    }
    function init() {
        _context.clearSettings()
        make.clearLog()
        dataManager.groupCustomAttributesTitles = []
    }

    function gathered(component, objects) {
        const aggregate = createTemporaryObject(component, testCase, { objects: objects })
        tryVerify(() => aggregate._editables[0]._watched.length > 0)
        return aggregate
    }
    function channelsOver(values) {
        const aggregate = gathered(channelAggregate, make.channels(values.map(value => Object.assign(
            { operationMode: 4, allowedOperationModes: [2, 4, 9], connectionState: 2, allowedConnectionStates: [1, 2, 4],
              connectionType: partner, inGain: 0, outGain: 0 }, value))))
        return createTemporaryObject(channelsComponent, testCase, { aggrObject: aggregate })
    }
    function connectionsOver(values, props) {
        const aggregate = gathered(connectionAggregate, make.connections(values.map(value => Object.assign(
            { name: "G", description: "", blocked: false, connectionType: group, masterRoleMuteValueDb: -10 }, value))))
        return createTemporaryObject(connectionsComponent, testCase, Object.assign({ aggrObject: aggregate }, props || {}))
    }
    function child(editor, name) {
        const found = findChild(editor, name)
        verify(found, name)
        return found
    }
    // Focus into the field and out again, typing nothing.
    function passThrough(field) {
        field.forceActiveFocus()
        verify(field.activeFocus)
        elsewhere.forceActiveFocus()
    }
    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        for (const key of text)
            keyClick(key)
        keyClick(Qt.Key_Return)
        elsewhere.forceActiveFocus()
    }

    // Rows and their state by what the ends have in common.
    function test_channelRows_data() {
        const freeKp412 = { valid: true, slotType: Enums.SlotType.Free, isKp412Like: true }
        const channelSlot = { valid: true, slotType: Enums.SlotType.Channel, isKp412Like: true }
        return [
            { tag: "same mode", ends: [{}, {}], stateEnabled: true, mode: 4, role: false, voxRow: false, freeSlot: true },
            { tag: "modes differ", ends: [{ operationMode: 4 }, { operationMode: 9 }], stateEnabled: false, mode: -1 },
            { tag: "SIP proxy ends", ends: [{ deviceType: 18 }, { deviceType: 18 }], stateEnabled: false, mode: 4 },
            { tag: "groups", ends: [{ connectionType: 1 }, { connectionType: 1 }], role: true },
            { tag: "groups and partners", ends: [{ connectionType: 1 }, { connectionType: 0 }], role: false },
            { tag: "vox", ends: [{ operationMode: 2 }, { operationMode: 2 }], voxRow: true, stateText: true },
            { tag: "free KP412 slots", ends: [{ selfSlot: freeKp412 }, {}], freeSlot: true },
            { tag: "one on a channel slot", ends: [{ selfSlot: freeKp412 }, { selfSlot: channelSlot }], freeSlot: false },
            { tag: "invalid slot", ends: [{ selfSlot: { valid: false, slotType: 0 } }, {}], freeSlot: true },
        ]
    }
    function test_channelRows(data) {
        const editor = channelsOver(data.ends)
        const state = child(editor, "connectionState")
        if (data.stateEnabled !== undefined)
            tryCompare(state, "enabled", data.stateEnabled)
        if (data.mode !== undefined) {
            const mode = child(editor, "operationMode")
            tryCompare(mode, "currentIndex", data.mode === -1 ? -1 : mode.indexOfValue(data.mode))
        }
        if (data.role !== undefined)
            tryCompare(child(editor, "role"), "visible", data.role)
        if (data.voxRow !== undefined)
            tryCompare(child(editor, "voxMode"), "visible", data.voxRow)
        if (data.stateText !== undefined) {
            compare(state.visible, !data.stateText)
            compare(child(editor, "connectionStateText").visible, data.stateText)
        }
        if (data.freeSlot !== undefined)
            compare(child(editor, "freeChannelSlotType").visible, data.freeSlot)
    }

    // Choosing an operation mode where the ends differ enables the channel state.
    function test_choosingModeEnablesState() {
        const editor = channelsOver([{ operationMode: 4 }, { operationMode: 9 }])
        const mode = child(editor, "operationMode")
        tryCompare(child(editor, "connectionState"), "enabled", false)
        mode.activated(mode.indexOfValue(9))
        compare(editor.aggrObject.operationMode, 9)
        verify(child(editor, "connectionState").enabled)
        verify(editor.modified)
    }

    // Differing gains: empty with the placeholder, and nothing written when left untouched; a
    // typed gain goes into every end.
    function test_differingGains() {
        const editor = channelsOver([{ inGain: -3 }, { inGain: 2 }])
        const field = child(editor, "inGain")
        tryCompare(field, "placeholderText", "<different values...>")
        compare(field.text, "")
        passThrough(field)
        passThrough(child(editor, "outGain"))
        compare(field.text, "")
        verify(!editor.modified)
        editor.applyChanges()
        compare(make.log, [])

        typeInto(field, "-6")
        editor.applyChanges()
        compare(make.writes(), [["e0", "inGain", "-6.0"], ["e1", "inGain", "-6.0"]])
    }

    // An untouched differing mute level writes nothing; the level is editable only while muting
    // is checked for every group.
    function test_muteRows() {
        const editor = connectionsOver([{ enableMasterRoleMute: true, masterRoleMuteValueDb: -10 },
                                        { enableMasterRoleMute: true, masterRoleMuteValueDb: -20 }])
        const level = child(editor, "masterRoleMuteValueDb")
        tryCompare(level, "placeholderText", "<different values...>")
        verify(level.enabled)
        passThrough(level)
        compare(level.text, "")
        verify(!editor.modified)
        verify(!child(editor, "replicationMasterRoleMuteValueDb").enabled)
        typeInto(level, "-30")
        editor.applyChanges()
        compare(make.writes(), [["c0", "masterRoleMuteValueDb", "-30"], ["c1", "masterRoleMuteValueDb", "-30"]])
    }

    function test_connectionRows_data() {
        return [
            { tag: "only groups", types: [1, 1], onlyGroups: true, groupRows: true, muteRows: true },
            { tag: "groups and multi-abonent connections", types: [1, 1], onlyGroups: false, groupRows: false, muteRows: true },
            { tag: "a partner connection", types: [1, 0], onlyGroups: false, groupRows: false, muteRows: false },
        ]
    }
    function test_connectionRows(data) {
        const editor = connectionsOver(data.types.map(type => ({ connectionType: type })), { onlyGroups: data.onlyGroups })
        for (const name of ["sourceTransmissionMode", "telHybridConferenceMode", "telHybridCallAutoHangupSecond"])
            compare(child(editor, name).visible, data.groupRows, name)
        tryCompare(child(editor, "enableProgramRoleMute"), "visible", data.muteRows)
        verify(child(editor, "name").visible)
        verify(child(editor, "isIfbDestination").visible)
    }

    // Both drop-downs of a telephone-hybrid pair edit one value.
    function test_pairedRows() {
        const editor = connectionsOver([{ telHybridConferenceMode: 0 }, { telHybridConferenceMode: 0 }], { onlyGroups: true })
        const first = child(editor, "telHybridConferenceMode")
        const second = child(editor, "telHybridConferenceModeSecond")
        tryCompare(second, "currentValue", 0)
        first.activated(first.indexOfValue(1))
        compare(second.currentValue, 1)
    }

    // Differing names: empty; an empty name never clears them, a typed one names every
    // connection; ";" is refused as for one connection.
    function test_names() {
        const editor = connectionsOver([{ name: "Alpha" }, { name: "Beta" }])
        const name = child(editor, "name")
        tryCompare(name, "text", "")
        passThrough(name)
        editor.applyChanges()
        compare(make.log, [])

        name.forceActiveFocus()
        for (const key of "Ops;1")
            keyClick(key)
        compare(name.text, "Ops1")
        keyClick(Qt.Key_Return)
        editor.applyChanges()
        compare(make.writes(), [["c0", "name", "Ops1"], ["c1", "name", "Ops1"]])
    }

    // Blocked differs: a click leaves the partial state for good; applied, it is written into
    // every connection.
    function test_blocked_data() {
        return [
            { tag: "one click", clicks: 1, want: [["c1", "blocked", true]] },
            { tag: "two clicks", clicks: 2, want: [["c0", "blocked", false]] },
        ]
    }
    function test_blocked(data) {
        const editor = connectionsOver([{ blocked: true }, { blocked: false }])
        const box = child(editor, "blocked")
        tryCompare(box, "checkState", Qt.PartiallyChecked)
        waitForRendering(editor)
        for (let i = 0; i < data.clicks; ++i) {
            mouseClick(box)
            verify(box.checkState !== Qt.PartiallyChecked)
        }
        editor.applyChanges()
        compare(make.writes(), data.want)
    }

    // Apply and Reset take the connections first, then their ends; collapse-all opens both
    // boxes, then closes them, and their state is stored.
    function test_page() {
        const connections = gathered(connectionAggregate, make.connections([{ name: "A", description: "", connectionType: group },
                                                                           { name: "B", description: "", connectionType: group }]))
        const ends = gathered(channelAggregate, make.channels([{ tapMode: 0 }, { tapMode: 1 }]))
        const page = createTemporaryObject(pageComponent, testCase, { icomConnectionAggrObject: connections,
                                                                       icomAbonentAggrObject: ends, onlyGroups: true })
        verify(page.connectionsBox.visible && page.channelsBox.visible)
        verify(findChild(page, "connectionsEditor").onlyGroups)
        verify(!page.modified)
        ends.tapMode = 1
        verify(page.modified)
        connections.description = "night shift"
        page.applyChanges()
        compare(make.log.map(entry => entry.slice(0, 2)),
                [["write", "c0"], ["write", "c1"], ["apply", "c0"], ["apply", "c1"], ["write", "e0"], ["apply", "e0"]])
        // The members' change signals bring the applied values back.
        tryVerify(() => !page.modified)

        page.channelsBox.expanded = true
        page.collapseExpandAll()
        verify(page.connectionsBox.expanded && page.channelsBox.expanded)
        page.collapseExpandAll()
        verify(!page.connectionsBox.expanded && !page.channelsBox.expanded)
        page.channelsBox.expanded = true
        tryVerify(() => String(_context.storedValue("Multi_Intercom_Connection_And_Multi_Intercom_Abonent_Properties",
                                                    "icomAbonentExpanded")) === "true")
        compare(String(_context.storedValue("Multi_Intercom_Connection_And_Multi_Intercom_Abonent_Properties",
                                            "allExpanded")), "false")
    }

    function test_screenshot() {
        dataManager.groupCustomAttributesTitles = ["Studio"]
        const connections = gathered(connectionAggregate, make.connections([
            { name: "Studio A", description: "Morning", blocked: false, autoMuteEnabled: true, connectionType: group,
              enableMasterRoleMute: true, masterRoleMuteValueDb: -10, sourceTransmissionMode: 0, telHybridConferenceMode: 0 },
            { name: "Studio B", description: "Morning", blocked: true, autoMuteEnabled: true, connectionType: group,
              enableMasterRoleMute: true, masterRoleMuteValueDb: -20, sourceTransmissionMode: 0, telHybridConferenceMode: 1 }]))
        const ends = gathered(channelAggregate, make.channels([
            { operationMode: 4, allowedOperationModes: [2, 4, 9], connectionState: 2, allowedConnectionStates: [1, 2, 4],
              connectionType: group, inGain: -3, outGain: 0, role: 0, tapMode: 0 },
            { operationMode: 9, allowedOperationModes: [2, 4, 9], connectionState: 2, allowedConnectionStates: [1, 2, 4],
              connectionType: group, inGain: 2, outGain: 0, role: 1, tapMode: 0 }]))
        const page = createTemporaryObject(pageComponent, testCase, { icomConnectionAggrObject: connections,
                                                                       icomAbonentAggrObject: ends, onlyGroups: true })
        page.collapseExpandAll()
        findChild(page, "customAttributesBox").expanded = true
        tryCompare(child(page, "inGain"), "placeholderText", "<different values...>")
        waitForRendering(page)
        compare(_screenshots.take(testCase.Window.window, "properties-multiple-connections"), "")
    }
}
