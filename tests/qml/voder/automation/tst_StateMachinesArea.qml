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
    function tryShown(area, id) { tryVerify(() => shownId(area) === id, 5000, "shows " + id) }
}
