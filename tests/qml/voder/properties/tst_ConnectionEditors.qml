import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// One connection and one connection end: which rows each kind shows, what the controls refuse
// and clamp, and what reaches the objects.
TestCase {
    id: testCase
    name: "ConnectionEditors"
    when: windowShown
    width: 600
    height: 900
    visible: true

    FakeAppWindow { id: appWindow }
    FakeDataManager { id: dataManager }
    QtObject {
        id: calls
        property var log: []
        function note(entry) { log.push(entry) }
    }

    Component { id: connectionMaker; FakeIcomConnection { recorder: calls } }
    Component { id: endMaker; FakeIcomAbonent { recorder: calls } }
    Component { id: titled; QtObject { property string title; function getTitle() { return title } } }
    Component { id: slotMaker; QtObject { property bool valid: true; property bool isKp412Like: true; property int slotType: 0 } }
    Component { id: attributesModel; ListModel { ListElement { display: "3" } ListElement { display: "north" } } }
    Component { id: connectionEditor; IntercomConnectionPropertiesArea { width: 560 } }
    Component { id: endEditor; IntercomAbonentPropertiesArea { width: 560 } }

    readonly property var types: TolCommonUi.Enums.IntercomConnectionType
    readonly property var subtypes: TolCommonUi.Enums.IntercomConnectionSubtype

    function initTestCase() { _context.set("_icom_data_manager", dataManager) }
    function init() {
        calls.log = []
        dataManager.groupCustomAttributesTitles = []
        dataManager.abonents = {}
        dataManager.menuDeviceTypes = []
    }

    function cleanup() { _context.setUiLanguage("en_US") }
    function editorOver(component, props) {
        const editor = createTemporaryObject(component, testCase, props)
        verify(editor)
        return editor
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function shown(item, names) { return names.filter(name => child(item, name).visible) }
    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        for (const c of text)
            keyClick(c)
    }

    readonly property var connectionRows: ["nameField", "descriptionField", "transmissionModeBox", "igsDefaultModeBox",
        "telHybridConferenceBox", "telHybridHangupBox", "telHybridAirSwitchBox", "showLastActiveBox", "ignoreIgsBox",
        "creatorText", "customAttributesBox", "matricesBox"]

    function test_rowsByConnectionKind_data() {
        return [
            { tag: "partner", props: { connectionType: types.PartnerConnection },
              rows: ["transmissionModeBox", "igsDefaultModeBox"], mutes: 0 },
            { tag: "dynamic partner whose creator is gone", props: { connectionType: types.PartnerConnection, isDynamic: true,
                                                                     dynamicConnectionCreatorAbonentId: "gone" },
              rows: ["transmissionModeBox", "igsDefaultModeBox", "creatorText"], mutes: 0, creator: "" },
            { tag: "dynamic partner", props: { connectionType: types.PartnerConnection, isDynamic: true,
                                               dynamicConnectionCreatorAbonentId: "A7" },
              rows: ["transmissionModeBox", "igsDefaultModeBox", "creatorText"], mutes: 0, creator: "Reporter desk" },
            { tag: "group", props: {},
              rows: ["nameField", "descriptionField", "transmissionModeBox", "igsDefaultModeBox", "showLastActiveBox",
                     "ignoreIgsBox", "matricesBox"], mutes: 8 },
            { tag: "telephone-hybrid group with attributes", props: { telHybrid: true }, titles: ["Room"],
              rows: ["nameField", "descriptionField", "transmissionModeBox", "igsDefaultModeBox", "telHybridConferenceBox",
                     "telHybridHangupBox", "telHybridAirSwitchBox", "showLastActiveBox", "ignoreIgsBox",
                     "customAttributesBox", "matricesBox"], mutes: 8 },
            { tag: "multi-abonent telephone-hybrid group", props: { telHybrid: true, subtype: subtypes.Multiabonent },
              rows: ["nameField", "descriptionField", "showLastActiveBox", "ignoreIgsBox", "matricesBox"], mutes: 8 },
            { tag: "referenced multi-abonent group", props: { subtype: subtypes.MultiabonentReferenced },
              rows: ["nameField", "descriptionField", "showLastActiveBox", "ignoreIgsBox", "matricesBox"], mutes: 8 }
        ]
    }
    function test_rowsByConnectionKind(data) {
        dataManager.abonents = { A7: createTemporaryObject(titled, testCase, { title: "Reporter desk" }) }
        dataManager.groupCustomAttributesTitles = data.titles || []
        const connection = createTemporaryObject(connectionMaker, testCase, data.props)
        const editor = editorOver(connectionEditor, { icomConnection: connection })
        compare(shown(editor, connectionRows), data.rows)
        compare(editor.hasBottomFramePadding, connection.connectionType === types.GroupConnection)
        compare(child(editor, "idText").text, "c1")
        compare(child(editor, "userCreatedText").text, "admin")
        verify(child(editor, "blockedBox").enabled)
        if (data.creator !== undefined)
            compare(child(editor, "creatorText").text, data.creator)
        let mutes = 0
        for (const row of editor.muteRows)
            if (findChild(editor, "muteRow_" + row.enable))
                ++mutes
        compare(mutes, data.mutes)
    }

    // A group's custom attributes: the titles beside the values of its own model.
    function test_groupCustomAttributes() {
        dataManager.groupCustomAttributesTitles = ["Floor", "Zone"]
        const model = createTemporaryObject(attributesModel, testCase)
        const connection = createTemporaryObject(connectionMaker, testCase,
                                                 { connectionType: types.GroupConnection, customAttributesModel: model })
        const editor = editorOver(connectionEditor, { icomConnection: connection })
        const attributes = child(editor, "customAttributesEditor")
        compare(attributes.attributesTitles, ["Floor", "Zone"])
        compare(attributes.attributesModel, model)
        compare(child(attributes, "attributeValue1").text, "north")
    }

    function test_noConnection() {
        const editor = editorOver(connectionEditor, { icomConnection: null })
        for (const name of ["idText", "userCreatedText", "dateCreatedText", "connectionTypeText", "subtypeText", "commutationTypeText"])
            compare(child(editor, name).text, "", name)
        for (const name of ["blockedBox", "autoMuteBox", "automationIdField", "transmissionModeBox", "igsDefaultModeBox"])
            verify(!child(editor, name).enabled, name)
        compare(shown(editor, connectionRows), ["transmissionModeBox", "igsDefaultModeBox"])
    }

    function test_fieldsRefuseAndClamp() {
        const connection = createTemporaryObject(connectionMaker, testCase, { name: "" })
        const editor = editorOver(connectionEditor, { icomConnection: connection })
        typeInto(child(editor, "nameField"), "a;b")
        compare(connection.written("name"), ["a", "ab"])
        typeInto(child(editor, "automationIdField"), "x-1")
        compare(connection.automationId, "x1")

        // A cleared mute keeps showing its level, disabled; an enabled one clamps when editing ends.
        const master = child(editor, "muteRow_enableMasterRoleMute")
        verify(!child(master, "muteEnable").checked)
        verify(!child(master, "muteValue").enabled)
        compare(child(master, "muteValue").text, "-20")
        const th = child(child(editor, "muteRow_enableThRoleMute"), "muteValue")
        verify(th.enabled)
        typeInto(th, "50")
        compare(connection.written("thRoleMuteValueDb"), [])
        keyClick(Qt.Key_Return)
        compare(String(connection.thRoleMuteValueDb), "12")
        th.selectAll()
        keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Return)
        compare(String(connection.thRoleMuteValueDb), "-100")

        // The IFB source box never changes; the destination box writes.
        const source = child(editor, "ifbSourceBox")
        mouseClick(source)
        verify(!source.enabled && !source.checked)
        mouseClick(child(editor, "ifbDestinationBox"))
        compare(connection.isIfbDestination, true)
    }

    readonly property var endRows: ["connectionStateBox", "connectionStateText", "voxIndicationBox", "roleBox", "voxModeBox",
        "speakModeBox", "stateModeBox", "missedCallBox", "incomingCallBox", "activeConnectionBox", "freeSlotTypeBox",
        "channelMenuBox"]

    function test_endRows_data() {
        const T = TolCommonUi.Enums
        return [
            { tag: "partner end on a plain slot", props: { connectionType: types.PartnerConnection }, slot: null,
              rows: ["connectionStateBox"] },
            { tag: "vox end", props: { connectionType: types.PartnerConnection, operationMode: T.IntercomOperationMode.Vox },
              slot: null, rows: ["connectionStateText", "voxModeBox"] },
            { tag: "group end on a KP412 free slot with a menu", props: { canChangeSpeakControlMode: true }, menu: true,
              slot: { slotType: Enums.SlotType.Free },
              rows: ["connectionStateBox", "voxIndicationBox", "roleBox", "speakModeBox", "missedCallBox", "incomingCallBox",
                     "activeConnectionBox", "freeSlotTypeBox", "channelMenuBox"], roleEnabled: true },
            { tag: "multi-abonent group end on a KP412 channel slot", props: { connectionSubtype: subtypes.Multiabonent,
                                                                               canChangeStateControlMode: true },
              slot: { slotType: Enums.SlotType.Channel },
              rows: ["connectionStateBox", "voxIndicationBox", "roleBox", "stateModeBox", "missedCallBox",
                     "incomingCallBox", "activeConnectionBox"], roleEnabled: false },
            { tag: "SIP proxy end", props: { connectionType: types.PartnerConnection, deviceType: T.DeviceType.SipProxy },
              slot: null, rows: ["connectionStateBox"], stateEnabled: false }
        ]
    }
    function test_endRows(data) {
        const end = createTemporaryObject(endMaker, testCase, data.props)
        if (data.slot)
            end.slotObj = createTemporaryObject(slotMaker, testCase, data.slot)
        if (data.menu)
            dataManager.menuDeviceTypes = [end.deviceType]
        const editor = editorOver(endEditor, { icomAbonent: end })
        compare(shown(editor, endRows), data.rows)
        if (data.roleEnabled !== undefined)
            compare(child(editor, "roleBox").enabled, data.roleEnabled)
        compare(child(editor, "connectionStateBox").enabled, data.stateEnabled !== false)
    }

    function test_voxModeSwapsTheStateControl() {
        const M = TolCommonUi.Enums.IntercomOperationMode
        const end = createTemporaryObject(endMaker, testCase, { operationMode: M.Vox })
        const editor = editorOver(endEditor, { icomAbonent: end })
        verify(child(editor, "connectionStateText").visible && child(editor, "voxModeBox").visible)
        end.set("operationMode", M.OffDialog)
        verify(child(editor, "connectionStateBox").visible)
        verify(!child(editor, "connectionStateText").visible && !child(editor, "voxModeBox").visible)
        compare(child(editor, "connectionStateBox").count, 2)
        end.set("allowedConnectionStates", [TolCommonUi.Enums.IntercomConnectionState.Off])
        compare(child(editor, "connectionStateBox").count, 1)
    }

    function test_gainRanges_data() {
        return [
            { tag: "device without bounds", device: {},
              inGain: [["20", "12.0"], ["-50", "-12.0"], ["1.25", "1.2"]], outGain: [["20", "12.0"], ["-50", "-40.0"]] },
            { tag: "KP412 bounds", device: { lowerBoundChannelMicrophoneGainDb: -6, upperBoundChannelMicrophoneGainDb: 6,
                                             lowerBoundChannelSpeakerGainDb: -20, upperBoundChannelSpeakerGainDb: 3 },
              inGain: [["9", "6.0"], ["-9", "-6.0"]], outGain: [["9", "3.0"], ["-30", "-20.0"]] }
        ]
    }
    function test_gainRanges(data) {
        const props = Object.keys(data.device).map(key => "property var " + key + ": " + data.device[key]).join("; ")
        const device = Qt.createQmlObject("import QtQuick; QtObject { " + props + " }", testCase)
        const end = createTemporaryObject(endMaker, testCase, { deviceObj: device })
        const editor = editorOver(endEditor, { icomAbonent: end })
        for (const [field, name] of [["inGainField", "inGain"], ["outGainField", "outGain"]]) {
            for (const [typed, expected] of data[name]) {
                typeInto(child(editor, field), typed)
                keyClick(Qt.Key_Return)
                compare(String(end[name]), expected, name + " " + typed)
            }
        }
        device.destroy()
    }

    function test_channelMenuWritesOnlyToggles() {
        const end = createTemporaryObject(endMaker, testCase, {
            rightMenuValues: [{ displayText: "Telephone book", value: 1, checkedAbility: false },
                              { displayText: "On air", value: 2, checkedAbility: true }] })
        dataManager.menuDeviceTypes = [end.deviceType]
        const editor = editorOver(endEditor, { icomAbonent: end })
        const first = child(editor, "abilityBox0")
        verify(!first.checked && child(editor, "abilityBox1").checked)
        compare(end.writes, [])
        mouseClick(first)
        tryCompare(end, "modified", true)
        compare(end.written("rightMenuValues").length, 1)
        compare(end.rightMenuValues.map(entry => entry.checkedAbility), [true, true])
        compare(end.rightMenuValues[1].displayText, "On air")
    }

    // The channel menu names its abilities in the interface language, both ways, whatever text the
    // list was made with.
    function test_language_switch_renames_the_channel_menu() {
        const end = createTemporaryObject(endMaker, testCase, {
            rightMenuValues: [{ displayText: "Telephone book", value: 1, checkedAbility: false },
                              { displayText: "On air", value: 2, checkedAbility: true }] })
        dataManager.menuDeviceTypes = [end.deviceType]
        const editor = editorOver(endEditor, { icomAbonent: end })
        const labels = () => [0, 1].map(i => child(editor, "abilityLabel" + i).text)
        compare(labels(), ["Telephone book", "On air"])
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(labels(), ["Телефонная книга", "В эфир"])
        _context.setUiLanguage("en_US")
        compare(labels(), ["Telephone book", "On air"])
        compare(end.writes, [])
    }
}
