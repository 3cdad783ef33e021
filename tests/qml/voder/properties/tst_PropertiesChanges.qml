import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The real connection and connection-end objects under the properties area, over the recording
// editor, and two real groups of the data manager over its recording REST client: a page left
// untouched sends nothing, and Apply sends one change per object carrying only the field the user
// changed.
TestCase {
    id: testCase
    name: "PropertiesChanges"
    when: windowShown
    width: 600
    height: 800
    visible: true

    FakeAppWindow { id: appWindow }
    Component { id: areaMaker; PropertiesArea { width: 500; height: 760 } }

    function init() { _canned_objects.make() }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function sentSince(count) { return _canned_objects.changes().slice(count) }

    function test_onlyTheChangedFieldIsSent() {
        const member = _canned_objects.member
        const area = createTemporaryObject(areaMaker, testCase)
        area.objectSelection.selectedObjects = [member]
        compare(area.currentPage, "connectionAndChannel")
        const page = child(area, "connectionAndChannelPage")
        page.connectionBox.expanded = true
        page.channelBox.expanded = true
        const before = _canned_objects.changes().length
        // Both boxes laid out, one under the other.
        tryVerify(() => page.channelBox.y >= page.connectionBox.height && page.connectionBox.height > 200)

        // Opened, shown and left alone: nothing to apply and nothing sent.
        compare(area.modifiedByUser, false)
        verify(!area.applyButton.enabled)
        area.applyChanges()
        compare(sentSince(before).map(change => change.name + " " + change.json), [])

        const blocked = child(page, "blockedBox")
        const wasBlocked = blocked.checked
        mouseClick(blocked)
        compare(area.objectSelection.icomConnection.blocked, !wasBlocked)
        verify(area.modifiedByUser)
        tryVerify(() => area.scrollView.y >= area.headerRow.height)
        mouseClick(area.applyButton)
        const sent = sentSince(before)
        compare(sent.length, 1)
        const body = JSON.parse(sent[0].json)
        const fields = (Array.isArray(body) ? body[0] : body)
        verify(JSON.stringify(fields).indexOf("Blocked") >= 0, sent[0].json)
        verify(JSON.stringify(fields).indexOf("Name") < 0, sent[0].json)
        verify(JSON.stringify(fields).indexOf("InGain") < 0, sent[0].json)
    }

    function group(id, description, muteDb) {
        return { Id: id, Name: "Group " + id, Description: description, ConnectionType: "GroupConnection",
                 CommutationType: "Intercom", SubtypeData: { Type: "None" }, EnableMasterRoleMute: true,
                 MasterRoleMuteValueDb: muteDb,
                 Abonents: [{ AbonentId: "KP408-7.01", Role: "InGroupSource", Type: "Abonent", IoMode: "Io",
                              Slot: { SlotType: "Temporary", Slots: [] } }] }
    }
    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        for (const c of text)
            keyClick(c)
    }

    // Differing descriptions and mute levels: passing the focus through the empty fields sends
    // nothing; a typed description goes to both groups, each change carrying only that field.
    function test_twoGroupsGetOneChangeEach() {
        _operator.loadConnections(JSON.stringify([group("g-1", "Morning", -10), group("g-2", "Evening", -20)]))
        _context.set("_icom_data_manager", _operator.manager)
        const groups = ["g-1", "g-2"].map(id => _operator.manager.getIcomConnectionObjectById(id))
        verify(groups[0] && groups[1])
        const area = createTemporaryObject(areaMaker, testCase)
        area.objectSelection.selectedObjects = groups
        tryCompare(area, "currentPage", "connections")
        child(child(area, "connectionsPage"), "connectionsBox").expanded = true
        const editor = child(area, "connectionsEditor")
        const description = child(editor, "description")
        const muteLevel = child(editor, "masterRoleMuteValueDb")
        tryVerify(() => description.visible && muteLevel.visible && muteLevel.enabled)
        compare(description.text, "")
        compare(muteLevel.text, "")
        tryVerify(() => muteLevel.placeholderText !== "")

        const before = _operator.calls().length
        for (const field of [description, muteLevel]) {
            field.forceActiveFocus()
            keyClick(Qt.Key_Tab)
        }
        description.focus = false
        muteLevel.focus = false
        compare(area.modifiedByUser, false)
        area.applyChanges()
        compare(_operator.calls().slice(before), [])

        typeInto(description, "Shared")
        keyClick(Qt.Key_Return)
        tryVerify(() => area.modifiedByUser)
        area.applyChanges()
        const sent = _operator.calls().slice(before)
        compare(sent.length, 2, JSON.stringify(sent))
        for (const call of sent) {
            verify(call.indexOf("Shared") >= 0, call)
            for (const other of ["Morning", "Evening", "MuteValueDb", "Blocked"])
                verify(call.indexOf(other) < 0, call)
        }
    }
}
