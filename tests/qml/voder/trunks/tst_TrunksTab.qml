import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui
import "../../fakes"

// The trunks screen over the real trunks model on a recording client (`_trunks`): the table and
// the shown trunk, Apply and Reset, Create and Cancel, address validation, deleting with its
// confirmation, the question about unsaved edits on leaving (OK while creating creates, or refuses
// an identifier already taken), opening a trunk by its device and the device by its trunk.
TestCase {
    id: testCase
    name: "TrunksTab"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    // The application's palette, which the window of the program carries, for the shots.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }
    QtObject {
        id: manager
        function getObject(handle) { return null }
        function regexIdPattern() { return /^[A-Za-z0-9_\-#\.]+$/ }
    }
    // Only "ob" has a trunk device.
    QtObject {
        id: device_tree
        function getDevicePersistentModelIndex(id) { return { valid: id === "ob.X" } }
    }
    Component {
        id: area_component
        TrunksTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }
    SignalSpy { id: current_spy; signalName: "currentChanged" }
    SignalSpy { id: navigate_spy; target: appWindow; signalName: "navigateToDeviceTabAreaRequested" }

    readonly property string ob: '{"Config":{"UniqueId":"ob","Title":"OB van","Comment":"c","NumOfChannels":8,'
        + '"Enabled":true,"OperationMode":"Proxy","X":{"AServerIpAddr0":"10.0.0.1","AServerTcpPort":15351,'
        + '"TrunkIpAddrA0":"10.1.0.1"},"Y":{"AServerIpAddr0":"172.16.0.1","AServerTcpPort":15352,'
        + '"ServerSecureTCP":true}},"Status":{"X":{"OverallLinkState":"Connected","LinkStateA1":"Connected"},'
        + '"Y":{"OverallLinkState":"Disconnected"}}}'
    readonly property string spare: '{"Config":{"UniqueId":"spare","Title":"Spare","NumOfChannels":12,'
        + '"Enabled":false,"X":{},"Y":{}},"Status":{"X":{},"Y":{}}}'
    property var savedTree: null

    function initTestCase() {
        savedTree = _dev_abo_slot_tree_model
        _context.set("_icom_data_manager", manager)
        _context.set("_dev_abo_slot_tree_model", device_tree)
    }
    function cleanupTestCase() { _context.set("_dev_abo_slot_tree_model", savedTree) }
    function init() {
        _context.clearSettings()
        _trunks.load("[" + ob + "," + spare + "]")
        _trunks.clearCalls()
        _trunks.refuse(false)
        navigate_spy.clear()
    }
    function makeArea() {
        const area = createTemporaryObject(area_component, testCase)
        verify(area)
        waitForRendering(area)
        return area
    }
    // The area with its first trunk shown, as the table selects it on a reload (once the deferred
    // selection has run).
    function shownArea() {
        const area = makeArea()
        current_spy.target = area.table.tableView.selectionModel
        current_spy.clear()
        _trunks.load("[" + ob + "," + spare + "]")
        tryVerify(() => current_spy.count >= 1 && area.currentTrunkIndex.row === 0)
        waitShown(area, "ob")
        return area
    }
    // A reload leaves the objects of before it invalid: the shown trunk is the live one.
    function shows(area, id) {
        return area.currentTrunk !== null && area.currentTrunk.valid && area.currentTrunk.dataObj.uniqueId === id
    }
    function waitShown(area, id) { tryVerify(() => shows(area, id), 5000, "shows " + id) }
    function find(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function type(field, text) {
        mouseClick(field)
        // A closed modal dialog leaves the window without a focus item for a click to move.
        if (!field.activeFocus)
            field.forceActiveFocus()
        tryVerify(() => field.activeFocus, 1000, "the field has the focus")
        field.selectAll()
        if (text === "")
            keyClick(Qt.Key_Backspace)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }
    function cell(area, column, row) {
        return area.table.tableView.itemAtCell(Qt.point(column, row))
    }
    function clickRow(area, row, button) {
        tryVerify(() => cell(area, 1, row) !== null)
        mouseClick(cell(area, 1, row), 10, 5, button === undefined ? Qt.LeftButton : button)
    }
    function dialogButton(dialog, which) {
        const button = dialog.standardButton(which)
        verify(button)
        tryVerify(() => !isPolishScheduled(dialog.footer) && !isPolishScheduled(dialog.footer.contentItem))
        return button
    }

    function test_shown_trunk() {
        const area = shownArea()
        const common = area.editor.common
        compare(area.table.tableView.rows, 2)
        compare(common.idField.text, "ob")
        compare(common.idField.enabled, false)
        compare(common.channelsBox.currentText, "8")
        compare(common.modeBox.currentText, "Proxy")
        compare(common.modeBox.enabled, false)
        compare(common.enabledBox.checked, true)
        compare(area.editor.selfSide.secureBox.enabled, false)
        compare(area.editor.partnerSide.secureBox.enabled, true)
        compare(area.editor.partnerSide.secureBox.checked, true)
        compare(find(area.editor.selfSide, "aServerIpAddr0").text, "10.0.0.1")
        compare(find(area.editor.selfSide, "aServerTcpPort").text, "15351")
        compare(find(area.editor.selfProperties, "trunkIpAddrA0").text, "10.1.0.1")
        compare(area.leftButton.text, "Apply")
        compare(area.leftButton.enabled, false)
        compare(area.rightButton.enabled, false)
        compare(area.removeButton.enabled, true)

        // A count that the channel list lacks shows no entry.
        clickRow(area, 1)
        waitShown(area, "spare")
        compare(common.channelsBox.currentIndex, -1)
        compare(common.enabledBox.checked, false)
        compare(find(area.editor.selfSide, "aServerIpAddr0").text, "")
    }

    function test_lamps() {
        const area = shownArea()
        const self_lamp = find(find(area.editor.selfSide, "overallLinkIndicator"), "connectionLamp")
        const partner_lamp = find(find(area.editor.partnerSide, "overallLinkIndicator"), "connectionLamp")
        const at = (item) => item.mapToItem(area, item.width / 2, item.height / 2)
        const image = grabImage(area)
        const green = at(self_lamp)
        verify(Qt.colorEqual(image.pixel(green.x, green.y), Style.lampGreen), "connected is green")
        const red = at(partner_lamp)
        verify(Qt.colorEqual(image.pixel(red.x, red.y), Style.highlightBaseRed), "disconnected is red")
        compare(find(area.editor.partnerSide, "connectionText").text, "Not connected")
    }

    function test_empty_list() {
        _trunks.load("[]")
        const area = makeArea()
        compare(area.propertyPanel.visible, false)
        compare(area.removeButton.enabled, false)
        mouseClick(area.addButton)
        compare(area.inTrunkCreationMode, true)
        compare(area.propertyPanel.visible, true)
        compare(area.leftButton.text, "Create")
        compare(area.rightButton.text, "Cancel")
        compare(area.leftButton.enabled, true)
        compare(area.rightButton.enabled, true)
        compare(area.addButton.enabled, false)
    }

    function test_apply_and_reset() {
        const area = shownArea()
        const field = find(area.editor.partnerSide, "bServerIpAddr0")
        type(field, "172.16.0.9")
        compare(area.modified, true)
        compare(area.leftButton.enabled, true)
        mouseClick(area.leftButton)
        compare(_trunks.calls(), ["ChangeTrunkData"])
        verify(_trunks.body("ChangeTrunkData").indexOf('"BServerIpAddr0":"172.16.0.9"') >= 0, _trunks.body("ChangeTrunkData"))
        // Sent: the field keeps the value until the server's notification brings it, and the trunk
        // stays modified until the server accepts.
        compare(field.text, "172.16.0.9")
        compare(area.modified, true)
        _trunks.answerLastApply(true)
        compare(area.modified, false)
        compare(area.leftButton.enabled, false)
        // Reset drops an edit that was not sent.
        type(field, "172.16.0.10")
        compare(area.rightButton.enabled, true)
        mouseClick(area.rightButton)
        compare(area.modified, false)
        compare(field.text, "")
        compare(_trunks.calls(), ["ChangeTrunkData"])
    }

    // An incomplete address in any field keeps Apply (and Create) disabled and is marked once
    // the field loses the focus; an empty field is valid.
    function test_invalid_address_data() {
        return [
            { tag: "self A IP 1", block: "selfSide", field: "aServerIpAddr0" },
            { tag: "self B IP 2", block: "selfSide", field: "bServerIpAddr1" },
            { tag: "partner A IP 2", block: "partnerSide", field: "aServerIpAddr1" },
            { tag: "partner B IP 1", block: "partnerSide", field: "bServerIpAddr0" },
            { tag: "trunk A IP 1", block: "selfProperties", field: "trunkIpAddrA0" },
            { tag: "trunk B IP 2", block: "selfProperties", field: "trunkIpAddrB1" }
        ]
    }
    function test_invalid_address(data) {
        const area = shownArea()
        mouseClick(area.editor.common.enabledBox)  // an edit, so that only the address decides
        compare(area.leftButton.enabled, true)
        const field = find(area.editor[data.block], data.field)
        type(field, "10.0.0")
        compare(field.validIp, false)
        compare(area.leftButton.enabled, false)
        area.table.tableView.forceActiveFocus()
        compare(field.bgColor, Style.errorTextBkgColor)
        // Apply by the unsaved-changes question: marked, nothing sent.
        verify(!area.applyChanges())
        compare(_trunks.calls(), [])
        type(field, "")
        compare(field.validIp, true)
        compare(area.leftButton.enabled, true)

        mouseClick(area.addButton)
        type(find(area.editor[data.block], data.field), "1.2.3")
        compare(area.leftButton.enabled, false)
        type(find(area.editor[data.block], data.field), "1.2.3.4")
        compare(area.leftButton.enabled, true)
        mouseClick(area.rightButton)
    }

    function test_add_edit_cancel() {
        const area = shownArea()
        clickRow(area, 1)
        waitShown(area, "spare")
        mouseClick(area.addButton)
        compare(area.lastSelectedRow, 1)
        const blank = area.currentTrunk
        compare(blank, _trunks_model.getEmptyTrunk())
        compare(area.editor.common.idField.enabled, true)
        compare(area.editor.common.modeBox.enabled, true)
        type(area.editor.common.idField, "x1")
        type(find(area.editor.selfSide, "aServerTcpPort"), "999")
        compare(blank.modified, true)
        mouseClick(area.rightButton)
        compare(area.inTrunkCreationMode, false)
        waitShown(area, "spare")
        compare(blank.modified, false)
        // The next Add starts from the defaults again.
        mouseClick(area.addButton)
        const common = area.editor.common
        compare(common.idField.text, "")
        compare(common.channelsBox.currentText, "16")
        compare(find(area.editor.selfSide, "aServerTcpPort").text, "15351")
        compare(find(area.editor.partnerSide, "bServerTcpPort").text, "15352")
        compare(area.editor.partnerSide.secureBox.checked, true)
        compare(area.editor.selfSide.secureBox.checked, false)
        compare(_trunks.calls(), [])
    }

    function test_add_then_row_click() {
        const area = shownArea()
        mouseClick(area.addButton)
        type(area.editor.common.idField, "x2")
        clickRow(area, 1)
        compare(area.inTrunkCreationMode, false)
        waitShown(area, "spare")
        compare(_trunks_model.getEmptyTrunk().modified, false)
    }

    function test_create_follows_notification() {
        const area = shownArea()
        mouseClick(area.addButton)
        type(area.editor.common.idField, "new-1")
        type(find(area.editor.partnerSide, "aServerIpAddr0"), "192.168.5.5")
        mouseClick(area.leftButton)
        compare(_trunks.calls(), ["CreateTrunk"])
        const body = _trunks.body("CreateTrunk")
        verify(body.indexOf('"UniqueId":"new-1"') >= 0 && body.indexOf('"AServerIpAddr0":"192.168.5.5"') >= 0, body)
        compare(area.inTrunkCreationMode, false)
        // Nothing is shown until the server says the trunk is there.
        compare(area.currentTrunk, null)
        compare(area.editor.visible, false)
        _trunks.created('{"Config":{"UniqueId":"new-1","NumOfChannels":16,"X":{},"Y":{}},"Status":{"X":{},"Y":{}}}')
        waitShown(area, "new-1")
        tryCompare(area.table.tableView, "rows", 3)
        // Once the trunk is there the next Add starts from the defaults.
        mouseClick(area.addButton)
        compare(area.editor.common.idField.text, "")
        compare(find(area.editor.partnerSide, "aServerIpAddr0").text, "")
    }

    // A create the server refuses adds no row, and what was typed comes back with the next Add
    // (fails with the blank trunk discarded on sending); Cancel then discards it as usual.
    function test_refused_create_keeps_what_was_typed() {
        const area = shownArea()
        mouseClick(area.addButton)
        type(area.editor.common.idField, "new-2")
        type(find(area.editor.partnerSide, "aServerIpAddr0"), "192.168.5.6")
        mouseClick(area.leftButton)
        compare(_trunks.calls(), ["CreateTrunk"])
        compare(area.inTrunkCreationMode, false)
        // Nothing on the screen holds the blank trunk now: a collection must not take what was
        // typed with it (fails with the object left to the collector).
        gc()
        // Another administrator's trunk arriving meanwhile is not the one sent.
        _trunks.created('{"Config":{"UniqueId":"other","NumOfChannels":16,"X":{},"Y":{}},"Status":{"X":{},"Y":{}}}')
        waitShown(area, "other")
        mouseClick(area.addButton)
        compare(area.editor.common.idField.text, "new-2")
        compare(find(area.editor.partnerSide, "aServerIpAddr0").text, "192.168.5.6")
        mouseClick(area.rightButton)
        compare(area.inTrunkCreationMode, false)
        mouseClick(area.addButton)
        compare(area.editor.common.idField.text, "")
        compare(find(area.editor.partnerSide, "aServerIpAddr0").text, "")
    }

    function test_unsaved_on_leaving_data() {
        return [
            { tag: "OK applies, then leaves", answer: Dialog.Ok, sent: ["ChangeTrunkData"], left: true, checked: false },
            { tag: "Cancel resets, then leaves", answer: Dialog.Cancel, sent: [], left: true, checked: true },
            { tag: "Escape stays", answer: -1, sent: [], left: false, checked: false }
        ]
    }
    function test_unsaved_on_leaving(data) {
        const area = shownArea()
        let left = false
        area.resolveUnsavedChangesAndThen(() => { left = true })
        verify(left, "nothing edited: leaves at once")
        left = false
        mouseClick(area.editor.common.enabledBox)
        area.resolveUnsavedChangesAndThen(() => { left = true })
        const dialog = area.unsavedDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.message, "Apply unsaved changes?")
        if (data.answer < 0)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(dialogButton(dialog, data.answer))
        tryCompare(dialog, "visible", false)
        compare(left, data.left)
        compare(_trunks.calls(), data.sent)
        compare(area.editor.common.enabledBox.checked, data.checked)
        if (data.answer === Dialog.Ok) {
            verify(area.modified, "sent, not yet accepted")
            _trunks.answerLastApply(true)
        }
        compare(area.modified, data.answer < 0)
    }

    // An apply that sends nothing is no success: the question's OK stays on the tab, and a
    // refused apply leaves the trunk modified.
    function test_apply_that_sends_nothing_is_no_success() {
        const area = shownArea()
        mouseClick(area.editor.common.enabledBox)
        _trunks.refuse(true)
        verify(!area.applyChanges())
        let left = false
        area.resolveUnsavedChangesAndThen(() => { left = true })
        const dialog = area.unsavedDialog
        tryCompare(dialog, "opened", true)
        mouseClick(dialogButton(dialog, Dialog.Ok))
        tryCompare(dialog, "visible", false)
        verify(!left)
        verify(area.modified)
        _trunks.refuse(false)
        verify(area.applyChanges())
        _trunks.answerLastApply(false)
        verify(area.modified)
    }

    // OK of the question while creating goes the way Create does: a new identifier is created,
    // one that names a trunk already is refused at the field and nothing is sent.
    function test_ok_while_creating_data() {
        return [
            { tag: "new identifier", id: "fresh", sent: ["CreateTrunk"], left: true, error: false },
            { tag: "identifier of an existing trunk", id: "ob", sent: [], left: false, error: true }
        ]
    }
    function test_ok_while_creating(data) {
        const area = shownArea()
        mouseClick(area.addButton)
        type(area.editor.common.idField, data.id)
        mouseClick(area.editor.common.enabledBox)
        let left = false
        area.resolveUnsavedChangesAndThen(() => { left = true })
        tryCompare(area.unsavedDialog, "opened", true)
        mouseClick(dialogButton(area.unsavedDialog, Dialog.Ok))
        tryCompare(area.unsavedDialog, "visible", false)
        compare(_trunks.calls(), data.sent)
        compare(left, data.left)
        compare(find(area.editor.common, "trunkIdError").visible, data.error)
        // The existing trunk keeps its values.
        compare(_trunks_model.getObject("ob").dataObj.trunkEnabled, true)
        compare(_trunks_model.getObject("ob").dataObj.title, "OB van")
        if (data.error) {
            compare(area.inTrunkCreationMode, true)
            compare(area.editor.common.idField.text, "ob")
            verify(find(area.editor.common, "trunkIdError").text.indexOf("ob") >= 0)
            type(area.editor.common.idField, "ob2")
            compare(find(area.editor.common, "trunkIdError").visible, false)
        }
    }

    function test_delete() {
        const area = shownArea()
        const dialog = area.deleteDialog
        mouseClick(area.removeButton)
        tryCompare(dialog, "opened", true)
        compare(dialog.message, "Please confirm deleting trunk ID: ob")
        mouseClick(dialogButton(dialog, Dialog.Ok))
        tryCompare(dialog, "visible", false)
        compare(_trunks.calls(), ["RemoveTrunk"])
        compare(_trunks.body("RemoveTrunk"), "ob")
        compare(dialog.trunk, null)
        // The table follows the server: the row goes with the notification only.
        compare(area.table.tableView.rows, 2)
        _trunks.deleted("ob")
        tryCompare(area.table.tableView, "rows", 1)
    }

    function test_delete_cancel_and_deleted_meanwhile() {
        const area = shownArea()
        const dialog = area.deleteDialog
        mouseClick(area.removeButton)
        tryCompare(dialog, "opened", true)
        mouseClick(dialogButton(dialog, Dialog.Cancel))
        tryCompare(dialog, "visible", false)
        compare(_trunks.calls(), [])
        mouseClick(area.removeButton)
        tryCompare(dialog, "opened", true)
        _trunks.deleted("ob")  // another administrator was quicker
        tryCompare(dialog, "visible", false)
        compare(dialog.trunk, null)
        compare(_trunks.calls(), [])
    }

    function test_navigate_data() {
        return [
            { tag: "trunk device", id: "spare.X", shown: "spare" },
            { tag: "plain identifier", id: "spare", shown: "spare" },
            { tag: "no such trunk", id: "nope.X", shown: "ob" },
            { tag: "only a suffix", id: ".X", shown: "ob" }
        ]
    }
    function test_navigate(data) {
        const area = shownArea()
        area.navigateToIoLayout(data.id)
        waitShown(area, data.shown)
        compare(area.table.tableView.selectionModel.selectedIndexes.length > 0, true)
    }

    function test_context_menu() {
        const area = shownArea()
        const menu = area.contextMenu
        // A trunk without a device named after it: no menu.
        clickRow(area, 1, Qt.RightButton)
        compare(menu.visible, false)
        compare(area.currentTrunk.dataObj.uniqueId, "ob")  // a right click selects nothing
        clickRow(area, 0, Qt.RightButton)
        tryCompare(menu, "opened", true)
        compare(menu.object, _trunks_model.getObject("ob"))
        mouseClick(find(menu.contentItem, "goToTrunkDeviceItem"))
        tryCompare(menu, "visible", false)
        compare(navigate_spy.count, 1)
        compare(navigate_spy.signalArguments[0][0], "ob.X")
        compare(menu.object, null)
    }

    function test_column_preferences() {
        _context.setStoredValue("Trunks", "storedColumnsOrder", ["258", "263", "bogus"])
        _context.setStoredValue("Trunks", "manualColumnWidths", { "263": 150 })
        let area = makeArea()
        compare(area.model.columnsOrder[0], 258)
        compare(area.table.tableHeader.manualColumnWidths["263"], 150)
        area.destroy()
        tryVerify(() => _context.storedValue("Trunks", "storedColumnsOrder") !== undefined)
        const stored = Array.from(_context.storedValue("Trunks", "storedColumnsOrder"))
        compare(stored[0], "258")
    }

    // The demo's trunks, the first one shown; light and dark.
    function test_screenshots() {
        _trunks.loadDemo()
        const area = makeArea()
        _trunks.loadDemo()
        waitShown(area, "trunk-ob")
        compare(_screenshots.take(testCase.Window.window, "trunks"), "")
    }
}
