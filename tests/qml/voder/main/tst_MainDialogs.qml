import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The window's connect, drop, disconnect, trunk and group dialogs over a recording data manager
// and small stand-ins for the objects the screens hand over.
TestCase {
    id: testCase
    name: "MainDialogs"
    when: windowShown

    FakeQmlBridge { id: bridge }
    FakeServerConnections { id: profiles }
    FakeDataManager { id: manager }
    Component { id: main_component; Main {} }
    Component {
        id: object_component
        QtObject {
            id: fake
            property var entryPtr: 0
            property bool valid: true
            property int type: Enums.EntryType.IcomAbonent
            property int subtype: 0
            property int connectionSubtype: 0
            property string id: ""
            property string title: ""
            property bool disconnectable: true
            property bool selectorLayout: false
            property string linkedAbonentId: ""
            property string trunkLinkedAbonentId: ""
            property int unlinkCalls: 0
            function getTitle() { return title }
            function getSelfIcomAbonentObject() { return fake }
            function canBeDisconnected() { return disconnectable }
            function isSelectorLayout() { return selectorLayout }
            function getTrunkLinkedAbonentId() { return trunkLinkedAbonentId }
            function unlinkTrunk() { ++unlinkCalls }
        }
    }

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", profiles)
        _context.set("_icom_data_manager", manager)
        _context.set("_icom_conns_tree_model", conns_catalogue)
    }
    function init() {
        manager.clear()
        bridge.loggedErrors = []
    }
    function makeWindow(confirm_connect, confirm_disconnect) {
        const w = createTemporaryObject(main_component, testCase)
        verify(w)
        w.generalSettings.confirmConnect = !!confirm_connect
        w.generalSettings.confirmDisconnect = !!confirm_disconnect
        return w
    }
    function object(props) {
        const obj = createTemporaryObject(object_component, testCase, props)
        verify(obj)
        return obj
    }
    function abonent(ptr, id) { return object({ entryPtr: ptr, id: id, title: "Title " + id }) }
    function multiabonent(ptr, title) {
        return object({ entryPtr: ptr, type: Enums.EntryType.IcomConnection, title: title,
                        subtype: TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent })
    }
    function member(ptr, id) {
        return object({ entryPtr: ptr, id: id, title: "Member " + id,
                        connectionSubtype: TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent })
    }
    function dialog(w, name) {
        const found = findChild(w, name)
        verify(found, name)
        return found
    }
    function accept(d) {
        tryCompare(d, "opened", true)
        d.accept()
        tryCompare(d, "visible", false)
    }
    function cancel(d) {
        tryCompare(d, "opened", true)
        d.reject()
        tryCompare(d, "visible", false)
    }

    function test_connect_data() {
        return [
            { tag: "at once", answer: "", rearrange: false, copy: false },
            { tag: "at once, rearranging and copying", answer: "", rearrange: true, copy: true },
            { tag: "confirmed", answer: "ok", rearrange: false, copy: false },
            // A held Enter: the first accepts and closes, the second finds no dialog.
            { tag: "confirmed by two Enters, copying", answer: "enter", rearrange: true, copy: true },
            { tag: "cancelled", answer: "cancel", rearrange: false, copy: false },
        ]
    }
    function test_connect(data) {
        const w = makeWindow(data.answer !== "")
        const a = abonent(11, "A1")
        const b = abonent(12, "B1")
        const c = abonent(13, "C1")
        w.connectObjects([a, b], c, data.rearrange, data.copy)
        const asked = dialog(w, "confirmConnectDialog")
        if (data.answer !== "") {
            compare(manager.callsOf("checkConnect"), [])
            tryCompare(asked, "opened", true)
            compare(asked.title, "Make connection(s)")
            compare(asked.message, "Please confirm making connection(s)")
            if (data.answer === "ok") {
                accept(asked)
            } else if (data.answer === "enter") {
                keyClick(Qt.Key_Return)
                keyClick(Qt.Key_Return)
                tryCompare(asked, "visible", false)
            } else {
                cancel(asked)
            }
            // Nothing kept once closed.
            compare(asked.sourceObjects, [])
            compare(asked.destinationObject, null)
            verify(!asked.rearrange && !asked.copySlot)
        } else {
            verify(!asked.visible)
        }
        compare(manager.callsOf("checkConnect"), data.answer === "cancel" ? [] : [[[11, 12], 13, data.rearrange, false, data.copy]])
        compare(bridge.loggedErrors, [])
    }

    function test_connect_objects_gone_while_asking_data() {
        return [
            { tag: "a source invalid", what: "source" },
            { tag: "the destination invalid", what: "destination" },
            { tag: "the destination deleted", what: "deleted" },
        ]
    }
    function test_connect_objects_gone_while_asking(data) {
        const w = makeWindow(true)
        const a = abonent(11, "A1")
        const dest = object_component.createObject(testCase, { entryPtr: 12 })
        w.connectObjects([a], dest)
        const asked = dialog(w, "confirmConnectDialog")
        tryCompare(asked, "opened", true)
        if (data.what === "source")
            a.valid = false
        else if (data.what === "destination")
            dest.valid = false
        else
            dest.destroy()
        tryVerify(() => data.what !== "deleted" || asked.destinationObject === null)
        accept(asked)
        compare(manager.callsOf("checkConnect"), [])
        compare(bridge.loggedErrors, [["Cannot make connection: some objects have been destroyed while waiting for user confirmation",
                                       Enums.ErrorType.Warning]])
        if (data.what !== "deleted")
            dest.destroy()
    }

    // A drop of S (entry 1) on D (entry 2); `trunks` and `layouts` name the entries the data
    // manager calls trunk abonents and selector layout slots.
    function test_drop_data() {
        return [
            { tag: "abonent on abonent connects", want: [["checkConnect", [1], 2, true, false, false]] },
            { tag: "with Ctrl the slot is copied", ctrl: true, want: [["checkConnect", [1], 2, true, false, true]] },
            { tag: "trunk on trunk connects", trunks: [1, 2], want: [["checkConnect", [1], 2, true, false, false]] },
            { tag: "trunk on abonent asks to link", trunks: [1], message: "Please confirm linking trunk abonent S to abonent D",
              want: [["checkLinkTrunkAbonent", 1, 2, true]], afterOk: [["checkLinkTrunkAbonent", 1, 2, false]] },
            { tag: "abonent on trunk asks to link", trunks: [2], message: "Please confirm linking trunk abonent D to abonent S",
              want: [["checkLinkTrunkAbonent", 2, 1, true]], afterOk: [["checkLinkTrunkAbonent", 2, 1, false]] },
            { tag: "a refused link is ignored", trunks: [1], refuse: true, want: [["checkLinkTrunkAbonent", 1, 2, true]] },
            { tag: "no abonent for the other side", trunks: [1], noAbonent: true, want: [] },
            { tag: "selector layout slots", layouts: [1, 2], want: [["manageSelectorLayout", 1, 2]] },
            { tag: "one selector layout slot connects", layouts: [1], want: [["checkConnect", [1], 2, true, false, false]] },
        ]
    }
    function test_drop(data) {
        const w = makeWindow(false)
        const source = abonent(1, "S")
        const destination = abonent(2, "D")
        manager.trunkEntries = data.trunks || []
        manager.selectorLayoutEntries = data.layouts || []
        manager.linkAllowed = !data.refuse
        const objects = {}
        if (!data.noAbonent) {
            objects[1] = source
            objects[2] = destination
        }
        manager.abonentObjects = objects
        w.onDropped([source], destination, !!data.ctrl)
        compare(manager.calls, data.want)
        const asked = dialog(w, "confirmTrunkLinkDialog")
        if (data.message) {
            tryCompare(asked, "opened", true)
            compare(asked.title, "Link trunk abonent")
            compare(asked.message, data.message)
            accept(asked)
            compare(manager.calls, data.want.concat(data.afterOk))
            compare(asked.trunkAbonent, null)
        } else {
            verify(!asked.visible)
        }
    }

    function test_drop_of_nothing_or_of_objects_without_entries_does_nothing() {
        const w = makeWindow(false)
        const dest = abonent(2, "D")
        w.onDropped(null, dest, false)
        w.onDropped([abonent(1, "A"), { title: "not an object" }], dest, false)
        compare(manager.calls, [])
    }

    function test_drop_on_multiabonent_always_asks_data() {
        return [
            { tag: "one abonent", ids: ["A1"],
              message: "Please confirm adding abonent Title A1 to the multiabonent Crew" },
            { tag: "two abonents", ids: ["A1", "B1"],
              message: "Please confirm adding the following abonents:\n\nTitle A1\nTitle B1\n\nto the multiabonent Crew." },
        ]
    }
    function test_drop_on_multiabonent_always_asks(data) {
        const w = makeWindow(false)
        const sources = data.ids.map((id, i) => abonent(i + 1, id))
        const crew = multiabonent(9, "Crew")
        w.onDropped(sources, crew, false)
        const asked = dialog(w, "confirmMultiaboAddDialog")
        tryCompare(asked, "opened", true)
        compare(asked.title, "Add abonent to multiabonent")
        compare(asked.message, data.message)
        compare(manager.calls, [])
        accept(asked)
        compare(manager.calls, [["connectOrRearrange", sources.map(s => s.entryPtr), 9]])
        compare(asked.draggedObjects, [])
        compare(asked.message, "Error")
    }

    function test_disconnect_deletes_only_selector_layouts() {
        const w = makeWindow(false, true)
        const layout = object({ entryPtr: 5, type: Enums.EntryType.Slot, selectorLayout: true })
        const slot = object({ entryPtr: 6, type: Enums.EntryType.Slot })
        w.disconnectObjects([abonent(1, "A"), layout, slot])
        compare(manager.calls, [["deleteSelectorLayouts", [5]]])
        verify(!dialog(w, "confirmDisconnectDialog").visible)
        w.disconnectObjects(null)
        compare(manager.calls.length, 1)
    }

    function test_disconnect_without_confirmation() {
        const w = makeWindow(false, false)
        const plain = abonent(1, "A")
        const fixed = object({ entryPtr: 2, disconnectable: false })
        const m1 = member(3, "M1")
        const m2 = member(4, "M2")
        w.disconnectObjects([plain, fixed, m1, m2])
        compare(manager.calls, [["removeAbonentsFromConnections", [1]]])
        const asked = dialog(w, "confirmMultiaboRemoveDialog")
        tryCompare(asked, "opened", true)
        compare(asked.message, "Please confirm removing the following abonents:\n\nMember M1\nMember M2\n\nfrom the multiabonent.\n"
                + "Abonents will be removed from all autogroups, if any.")
        m2.connectionSubtype = 0  // no longer a member when the answer comes
        accept(asked)
        compare(manager.calls, [["removeAbonentsFromConnections", [1]], ["removeAbonentsFromConnections", [3]]])

        // Members only: the others' call is made all the same, with an empty list.
        manager.clear()
        w.disconnectObjects([m1])
        compare(manager.calls, [["removeAbonentsFromConnections", []]])
        cancel(asked)
        compare(manager.calls.length, 1)
    }

    function test_disconnect_with_confirmation_removes_members_too() {
        const w = makeWindow(false, true)
        const plain = abonent(1, "A")
        const fixed = object({ entryPtr: 2, disconnectable: false })
        const m1 = member(3, "M1")
        const gone = abonent(4, "G")
        w.disconnectObjects([plain, fixed, m1, gone])
        compare(manager.calls, [])
        const asked = dialog(w, "confirmDisconnectDialog")
        tryCompare(asked, "opened", true)
        compare(asked.title, "Disconnect abonent(s)")
        compare(asked.message, "Please confirm removing 4 abonent(s) from connection(s)")
        gone.valid = false
        accept(asked)
        compare(manager.calls, [["removeAbonentsFromConnections", [1, 2, 3]]])
        compare(asked.objects, [])
        verify(!dialog(w, "confirmMultiaboRemoveDialog").visible)

        // Nothing left valid: nothing sent.
        manager.clear()
        w.disconnectObjects([gone])
        accept(asked)
        compare(manager.calls, [])
    }

    function test_delete_groups() {
        const w = makeWindow()
        const g1 = multiabonent(7, "G1")
        const g2 = multiabonent(8, "G2")
        const asked = dialog(w, "deleteGroupsDialog")
        w.deleteGroupsWithConfirm([abonent(1, "A")])
        verify(!asked.visible)
        w.deleteGroupsWithConfirm(null)
        verify(!asked.visible)
        w.deleteGroupsWithConfirm([g1, abonent(1, "A"), g2])
        tryCompare(asked, "opened", true)
        compare(asked.title, "Remove group(s)")
        compare(asked.message, "Please confirm removing 2 group(s)")
        accept(asked)
        compare(manager.calls, [["removeGroupConnections", [7, 8]]])
        w.deleteGroupsWithConfirm([g1])
        cancel(asked)
        compare(manager.calls.length, 1)
    }

    function test_unlink_trunk_data() {
        return [
            { tag: "the trunk abonent itself", trunk: true, message: "Please confirm unlinking trunk abonent T1 from abonent O2" },
            { tag: "the abonent linked to a trunk", trunk: false, message: "Please confirm unlinking trunk abonent T1 from abonent O2" },
        ]
    }
    function test_unlink_trunk(data) {
        const w = makeWindow()
        const a = data.trunk ? object({ entryPtr: 1, id: "T1", linkedAbonentId: "O2" })
                             : object({ entryPtr: 1, id: "O2", trunkLinkedAbonentId: "T1" })
        manager.trunkEntries = data.trunk ? [1] : []
        w.unlinkTrunk(a)
        const asked = dialog(w, "confirmUnlinkTrunkDialog")
        tryCompare(asked, "opened", true)
        compare(asked.title, "Unlink trunk abonent")
        compare(asked.message, data.message)
        accept(asked)
        compare(a.unlinkCalls, 1)
        compare(asked.message, "")
        // Invalid by the time of the answer: nothing happens.
        w.unlinkTrunk(a)
        a.valid = false
        accept(asked)
        compare(a.unlinkCalls, 1)
    }

    function test_connect_confirmation_shot() {
        const w = makeWindow(true)
        bridge.dataLoaded = true
        tryCompare(w.mainStack, "busy", false)
        w.connectObjects([abonent(1, "A1")], abonent(2, "B1"))
        const asked = dialog(w, "confirmConnectDialog")
        tryCompare(asked, "opened", true)
        compare(_screenshots.take(w, "main-connect-confirmation"), "")
        cancel(asked)
        bridge.dataLoaded = false
    }
}
