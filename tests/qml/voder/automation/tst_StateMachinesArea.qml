import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui
import "../../fakes"

// The state machine page over the real list model and machine objects on a recording client
// (`_automation`): creation mode with Add, Create, Cancel and a click into the table; the created
// machine selected when its row arrives, and not after a refusal or another console's creation;
// Apply and Reset; Activate and Deactivate; Remove with its confirmation; the question about
// unsaved edits; several rows selected; the error cells; sorting and the stored table layout.
TestCase {
    id: testCase
    name: "StateMachinesArea"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }
    Component {
        id: fake_properties
        FakeStateMachineProperties {}
    }
    Component {
        id: area_component
        StateMachinesArea {
            width: testCase.width
            height: testCase.height
            propertiesComponent: fake_properties
        }
    }

    function machine(id, name, enabled, more) {
        return '{"Id":"' + id + '","UserName":"' + name + '","Type":"Full","Enabled":' + (enabled ? "true" : "false")
            + (more || "") + '}'
    }
    readonly property string machines: "[" + machine("a", "Alpha", true, ',"ErrorStr":"boom","TriggerCounter":3') + ","
                                       + machine("b", "Beta", false) + "," + machine("c", "Gamma", false) + "]"

    function initTestCase() { _context.set("_icom_data_manager", _automation) }
    function init() {
        _context.clearSettings()
        _automation.load(machines)
        _automation.clearCalls()
    }
    function makeArea() {
        const area = createTemporaryObject(area_component, testCase)
        verify(area)
        tryVerify(() => cell(area, 1, 2) !== null, 5000, "rows shown")
        return area
    }
    function cell(area, column, row) { return area.table.table.tableView.itemAtCell(Qt.point(column, row)) }
    function clickRow(area, row, modifiers) {
        tryVerify(() => cell(area, 1, row) !== null)
        mouseClick(cell(area, 1, row), 10, 5, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
    }
    function shownId(area) {
        const object = area.currentStateMachineObject
        return object && object.valid ? String(object.id) : ""
    }
    function selectedRows(area) {
        return area.table.table.tableView.selectionModel.selectedIndexes.map(index => index.row).sort()
    }
    function dialogButton(dialog, which) {
        const button = dialog.standardButton(which)
        verify(button)
        tryVerify(() => !isPolishScheduled(dialog.footer) && !isPolishScheduled(dialog.footer.contentItem))
        return button
    }
    function created(name) {
        return JSON.parse(_automation.body("CreateAutomationStateMachine")).UserName
    }

    // Add, then the way out of creation mode: what is shown afterwards and what was sent.
    function test_creation_mode_data() {
        return [
            { tag: "create", from: 0, out: "create", row: -1, sent: ["CreateAutomationStateMachine"] },
            { tag: "cancel back to the row", from: 1, out: "cancel", row: 1, sent: [] },
            { tag: "cancel without a row", from: -1, out: "cancel", row: -1, sent: [] },
            { tag: "click into the table", from: 1, out: "click", row: 2, sent: [] }
        ]
    }
    function test_creation_mode(data) {
        const area = makeArea()
        area.table.selectRow(data.from)
        tryCompare(area, "currentStateMachineObject", data.from >= 0 ? _automation.getObject(area.table.model.data(
            area.table.model.index(data.from, 0), Enums.AutomationStateMachineRole.EntryPtr)) : null)
        mouseClick(area.addButton)
        compare(area.inSMCreationMode, true)
        compare(area.lastSelectedRow, data.from)
        compare(selectedRows(area), [])
        verify(area.currentStateMachineObject !== null)
        compare(area.currentStateMachineObject.valid, true)
        compare(area.currentStateMachineObject.id, "")
        compare(area.applyButton.text, "Create")
        compare(area.resetButton.text, "Cancel")
        compare([area.addButton.enabled, area.activateButton.enabled, area.removeButton.enabled], [false, false, false])
        compare(area.propertiesArea.stateMachineObject, area.currentStateMachineObject)
        area.currentStateMachineObject.userName = "Delta"
        if (data.out === "create")
            mouseClick(area.applyButton)
        else if (data.out === "cancel")
            mouseClick(area.resetButton)
        else
            clickRow(area, data.row)
        compare(area.inSMCreationMode, false)
        compare(area.applyButton.text, "Apply")
        tryCompare(area, "currentStateMachineObject", data.row >= 0 ? _automation.getObject(area.table.model.data(
            area.table.model.index(data.row, 0), Enums.AutomationStateMachineRole.EntryPtr)) : null)
        compare(selectedRows(area), data.row >= 0 ? [data.row] : [])
        compare(_automation.calls(), data.sent)
        if (data.out === "create")
            compare(created(), "Delta")
    }

    // A new row is selected only when it is the machine this console asked for and the server
    // has not refused the request.
    function test_created_row_selection_data() {
        return [
            { tag: "own creation", create: true, refuse: false, selected: "n", current: true },
            { tag: "another console's", create: false, refuse: false, selected: "a", current: false },
            { tag: "refused, then another console's", create: true, refuse: true, selected: "", current: false }
        ]
    }
    function test_created_row_selection(data) {
        const area = makeArea()
        area.table.selectRow(0)
        tryCompare(area, "currentStateMachineObject", _automation.getObject(area.table.model.data(
            area.table.model.index(0, 0), Enums.AutomationStateMachineRole.EntryPtr)))
        if (data.create) {
            mouseClick(area.addButton)
            area.currentStateMachineObject.userName = "New"
            mouseClick(area.applyButton)
            compare(_automation.calls(), ["CreateAutomationStateMachine"])
            tryCompare(area, "currentStateMachineObject", null)
            compare(area.propertiesLoader.visible, false)
        }
        if (data.refuse)
            _automation.refuseLastRequest()
        _automation.created(machine("n", "New", false))
        afterDeferred()
        tryVerify(() => area.table.currentStateMachineIndex.valid === data.current, 5000, "current index")
        tryShown(area, data.selected)
        if (data.selected !== "")
            compare(area.propertiesLoader.visible, true)
        else if (!data.create)
            compare(selectedRows(area), [0])
    }
    // Work the table deferred to the end of the event loop's pass (Qt.callLater) has run.
    function afterDeferred() {
        let passed = false
        Qt.callLater(() => { passed = true })
        tryVerify(() => passed)
    }
    function shownArea(row) {
        const area = makeArea()
        area.table.selectRow(row)
        tryVerify(() => shownId(area) === ["a", "b", "c"][row], 5000, "row shown")
        return area
    }

    // Apply and Reset follow the properties area's edits and name; Apply sends the edits, Reset
    // drops them, and neither is offered without edits or with an empty name.
    function test_apply_and_reset_data() {
        return [
            { tag: "apply a comment", edit: { comment: "door" }, button: "apply", enabled: [true, true],
              sent: ["ChangeAutomationStateMachine"], body: "door" },
            { tag: "reset a name", edit: { userName: "Omega" }, button: "reset", enabled: [true, true], sent: [] },
            { tag: "empty name", edit: { userName: "", comment: "x" }, button: "", enabled: [false, true], sent: [] },
            { tag: "no edits", edit: {}, button: "", enabled: [false, false], sent: [] }
        ]
    }
    function test_apply_and_reset(data) {
        const area = shownArea(0)
        const object = area.currentStateMachineObject
        for (const key in data.edit)
            object[key] = data.edit[key]
        compare([area.applyButton.enabled, area.resetButton.enabled], data.enabled)
        if (data.button === "apply")
            mouseClick(area.applyButton)
        else if (data.button === "reset")
            mouseClick(area.resetButton)
        compare(_automation.calls(), data.sent)
        if (data.body)
            verify(_automation.body("ChangeAutomationStateMachine").indexOf(data.body) >= 0)
        if (data.button === "reset") {
            compare(object.modified, false)
            compare(object.userName, "Alpha")
        }
    }

    // The button follows the machine's state at the server and switches it at once, edits or not.
    function test_activation_data() {
        return [
            { tag: "active machine", row: 0, text: "Deactivate", sent: "a off", edit: false },
            { tag: "inactive machine", row: 1, text: "Activate", sent: "b on", edit: false },
            { tag: "with unsaved edits", row: 1, text: "Activate", sent: "b on", edit: true }
        ]
    }
    function test_activation(data) {
        const area = shownArea(data.row)
        if (data.edit)
            area.currentStateMachineObject.comment = "pending"
        compare(area.activateButton.text, data.text)
        compare(area.activateButton.enabled, true)
        mouseClick(area.activateButton)
        compare(_automation.calls(), ["ChangeAutomationStateMachineEnabled"])
        compare(_automation.body("ChangeAutomationStateMachineEnabled"), data.sent)
        compare(area.activateButton.text, data.text)  // until the server's notification
        _automation.changed(data.row === 0 ? machine("a", "Alpha", false) : machine("b", "Beta", true))
        tryCompare(area.activateButton, "text", data.text === "Activate" ? "Deactivate" : "Activate")
        compare(area.currentStateMachineObject.modified, data.edit)
    }

    // The removal asks first and removes the machine taken when Remove was clicked.
    function test_remove_data() {
        return [
            { tag: "ok", answer: Dialog.Ok, moveTo: -1, sent: ["RemoveAutomationStateMachine"] },
            { tag: "cancel", answer: Dialog.Cancel, moveTo: -1, sent: [] },
            { tag: "selection moved meanwhile", answer: Dialog.Ok, moveTo: 2, sent: ["RemoveAutomationStateMachine"] }
        ]
    }
    function test_remove(data) {
        const area = shownArea(1)
        const dialog = area.removeDialog
        mouseClick(area.removeButton)
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Remove state machine")
        compare(dialog.message, "Please confirm removing state machine")
        compare(dialog.stateMachineId, "b")
        if (data.moveTo >= 0)
            area.table.selectRow(data.moveTo)
        mouseClick(dialogButton(dialog, data.answer))
        tryCompare(dialog, "visible", false)
        compare(_automation.calls(), data.sent)
        if (data.sent.length > 0)
            compare(_automation.body("RemoveAutomationStateMachine"), "b")
        compare(dialog.stateMachineId, data.answer === Dialog.Ok ? "" : "b")
        compare(area.table.model.rowCount(), 3)  // until the server's deletion notification
        _automation.deleted("b")
        tryCompare(area.table.model, "count", 2)
    }

    // The host's question: at once without edits; with them OK applies and Cancel resets, each
    // then going on; Escape does neither and the step is dropped.
    function test_unsaved_changes_data() {
        return [
            { tag: "no edits", edit: false, answer: "", asked: false, ran: 1, sent: [], modified: false },
            { tag: "ok applies", edit: true, answer: "ok", asked: true, ran: 1, sent: ["ChangeAutomationStateMachine"],
              modified: true },
            { tag: "cancel resets", edit: true, answer: "cancel", asked: true, ran: 1, sent: [], modified: false },
            { tag: "escape keeps the edits", edit: true, answer: "escape", asked: true, ran: 0, sent: [], modified: true }
        ]
    }
    function test_unsaved_changes(data) {
        const area = shownArea(0)
        if (data.edit)
            area.currentStateMachineObject.comment = "pending"
        let ran = 0
        area.resolveUnsavedChangesAndThen(() => ++ran)
        const dialog = area.unsavedDialog
        if (data.asked) {
            tryCompare(dialog, "opened", true)
            compare(dialog.message, "Apply unsaved changes?")
            compare(ran, 0)
            if (data.answer === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(dialogButton(dialog, data.answer === "ok" ? Dialog.Ok : Dialog.Cancel))
            tryCompare(dialog, "visible", false)
        } else {
            compare(dialog.visible, false)
        }
        compare(ran, data.ran)
        compare(_automation.calls(), data.sent)
        // An applied edit stays in the object until the server's notification.
        compare(area.currentStateMachineObject.modified, data.modified)
        compare(area.propertiesArea.applied, data.answer === "ok" ? 1 : 0)
    }

    // Unsaved input for a new machine: OK creates nothing and creation mode survives.
    function test_unsaved_new_machine() {
        const area = makeArea()
        mouseClick(area.addButton)
        area.currentStateMachineObject.userName = "Draft"
        let ran = 0
        area.resolveUnsavedChangesAndThen(() => ++ran)
        tryCompare(area.unsavedDialog, "opened", true)
        mouseClick(dialogButton(area.unsavedDialog, Dialog.Ok))
        tryCompare(area.unsavedDialog, "visible", false)
        compare(ran, 1)
        compare(_automation.calls(), [])
        compare(area.inSMCreationMode, true)
        compare(area.currentStateMachineObject.userName, "Draft")
    }

    // Two rows: no current machine, nothing to activate, remove, apply or reset.
    function test_several_rows_selected() {
        const area = shownArea(0)
        area.currentStateMachineObject.comment = "pending"
        clickRow(area, 1, Qt.ControlModifier)
        compare(selectedRows(area), [0, 1])
        tryCompare(area, "currentStateMachineObject", null)
        compare(area.propertiesLoader.visible, false)
        compare(area.activateButton.text, "Activate")
        compare([area.activateButton.enabled, area.removeButton.enabled, area.applyButton.enabled,
                 area.resetButton.enabled], [false, false, false, false])
    }

    // Error cells: the error colour behind a text, the row's own colours without one; their
    // headers do not sort.
    function test_error_cells_and_sorting() {
        const area = shownArea(1)
        const withError = cell(area, 5, 0)
        const withoutError = cell(area, 5, 1)
        tryVerify(() => withError && withoutError)
        compare(withError.textItem.text, "boom")
        compare(withError.background.color, Style.errorTextBkgColor)
        compare(withoutError.background.color, Style.palette.highlight)  // row 1 is selected
        compare(cell(area, 5, 2).background.color, cell(area, 1, 2).background.color)
        compare(withoutError.textItem.color, Style.palette.text)
        const header = area.table.table.tableHeader
        compare(header.sortDisabledRoles, [Enums.AutomationStateMachineRole.ErrorValidation,
                                           Enums.AutomationStateMachineRole.ErrorRuntime])
    }

    // Split ratios persist when the handle is released; the table's layout when it goes.
    function test_stored_layout() {
        _context.setStoredValue("StateMachinesTableView", "storedSMColumnsOrder", ["260", "259"])
        _context.setStoredValue("StateMachinesTableView", "manualColumnWidths", { "262": 150 })
        const area = makeArea()
        compare(area.table.model.columnsOrder[0], 260)
        compare(area.table.table.tableHeader.manualColumnWidths["262"], 150)
        const split = findChild(area, "stateMachinesSplitView")
        const right = findChild(area, "stateMachinesRightHalf")
        const left = findChild(area, "stateMachinesLeftHalf")
        tryVerify(() => right.x > left.width)
        const handleX = (left.width + right.x) / 2
        mouseDrag(split, handleX, split.height / 2, 100, 0)
        tryVerify(() => _context.storedValue("StateMachinesArea", "leftPanelRatio") !== undefined)
        fuzzyCompare(Number(_context.storedValue("StateMachinesArea", "leftPanelRatio")), left.width / split.width, 0.001)
        fuzzyCompare(Number(_context.storedValue("StateMachinesArea", "rightPanelRatio")), right.width / split.width, 0.001)
        verify(left.width > split.width / 2)
        area.destroy()
        tryVerify(() => _context.storedValue("StateMachinesTableView", "storedSMColumnsOrder") !== undefined
                  && String(Array.from(_context.storedValue("StateMachinesTableView", "storedSMColumnsOrder"))[0]) === "260")
    }

    function tryShown(area, id) { tryVerify(() => shownId(area) === id, 5000, "shows " + id) }
}
