import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The property area over real machine objects with a recording editor (`_state_machines`):
// appending to the lists and conditions (composed entries only), entries composed through each
// field's editor, the operator menu, deleting entries, the type switch, the trigger-count reset,
// the error colours, apply and reset, and the frame heights kept between two areas.
TestCase {
    id: testCase
    name: "StateMachinesProperties"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    FakeAppWindow { id: appWindow }
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }
    Component {
        id: areaComponent
        StateMachinesPropertiesArea { width: 1200 }
    }

    readonly property string stored: JSON.stringify({
        "Id": "sm-door", "UserName": "Door", "Type": "Full", "Enabled": true, "Comment": "c",
        "StartConditionOn": "x", "ConditionOn": "a ", "ConditionOff": "",
        "EventsOnId": ["Gpi:KP404-08:1:On", "ServerActive:A:On", "ServerActive:B:On"], "EventsOffId": [],
        "ActionsOnId": ["Gpo:KP404-08:1:On"], "ActionsOffId": [], "TriggerCounter": 5,
        "ValidationErrorStr": "bad variable", "ErrorStr": "" })
    property var area: null
    property var machine: null

    function init() {
        _context.clearSettings()
        _state_machines.clearRequests()
    }
    function cleanup() {
        if (area)
            area.destroy()
        area = null
    }
    function makeArea(json) {
        machine = json === undefined ? _state_machines.storedMachine(stored) : json === null
                  ? _state_machines.newMachine() : _state_machines.storedMachine(json)
        area = createTemporaryObject(areaComponent, testCase, { stateMachineObject: machine })
        waitForRendering(area)
        return area
    }
    function button(owner, name) {
        const found = findChild(findChild(area, owner), name)
        verify(found, owner + "/" + name)
        return found
    }

    function test_appendToAList_data() {
        return [
            { tag: "new event", property: "eventsOnId", str: "DeviceConnected:KP401-06:On", added: true },
            { tag: "off actions", property: "actionsOff", str: "ActivateServer:B", added: true },
            { tag: "mail action", property: "actionsOn", str: '{"action":"mailto","addresses":["<a@b>"]}', added: true },
            { tag: "empty", property: "eventsOnId", str: "", added: false },
            { tag: "placeholder", property: "eventsOnId", str: "Gpi:<DeviceId>:1:Off", added: false },
            { tag: "placeholder in an action", property: "actionsOff", str: "Mute:In:<AbonentId>", added: false },
            { tag: "repeated", property: "eventsOnId", str: "ServerActive:A:On", added: false },
        ]
    }
    function test_appendToAList(data) {
        makeArea()
        const before = Array.from(machine[data.property])
        compare(area.addStringInList(data.str, data.property), data.added)
        compare(Array.from(machine[data.property]), data.added ? before.concat([data.str]) : before)
    }

    function test_appendToAText_data() {
        return [
            { tag: "variable", str: "$Gpi:KP404-08:1", text: "a $Gpi:KP404-08:1" },
            { tag: "empty", str: "", text: "a " },
            { tag: "placeholder", str: "$Gpi:<DeviceId>:1", text: "a " },
        ]
    }
    function test_appendToAText(data) {
        makeArea()
        area.addStringInText(data.str, "conditionOn")
        compare(machine.conditionOn, data.text)
    }

    function test_appendsNeedALiveObject() {
        makeArea()
        area.stateMachineObject = null
        compare(area.addStringInList("ServerActive:A:Off", "eventsOnId"), false)
        compare(area.addStringInText("= ", "conditionOn"), false)
        compare(area.visible, false)
    }

    // Each field's button opens its editor; the entry it composes lands at the end of that field.
    function test_composedThroughTheEditor_data() {
        return [
            { tag: "startup", owner: "startupCondition", button: "varButton", popup: "startVariablePopup",
              type: "ServerActive", property: "startConditionOn", value: "x$ServerActive:A" },
            { tag: "on events", owner: "eventsOn", button: "addButton", popup: "eventOnPopup", type: "ServerActive",
              property: "eventsOnId", value: ["Gpi:KP404-08:1:On", "ServerActive:A:On", "ServerActive:B:On",
                                              "ServerActive:A:Off"] },
            { tag: "off events", owner: "eventsOff", button: "addButton", popup: "eventOffPopup", type: "ServerActive",
              property: "eventsOffId", value: ["ServerActive:A:Off"] },
            { tag: "on condition", owner: "conditionOn", button: "varButton", popup: "conditionOnPopup",
              type: "ServerActive", property: "conditionOn", value: "a $ServerActive:A" },
            { tag: "off condition", owner: "conditionOff", button: "varButton", popup: "conditionOffPopup",
              type: "ServerActive", property: "conditionOff", value: "$ServerActive:A" },
            { tag: "on actions", owner: "actionsOn", button: "addButton", popup: "actionOnPopup", type: "ActivateServer",
              property: "actionsOn", value: ["Gpo:KP404-08:1:On", "ActivateServer:A"] },
            { tag: "off actions", owner: "actionsOff", button: "addButton", popup: "actionOffPopup",
              type: "ActivateServer", property: "actionsOff", value: ["ActivateServer:A"] },
        ]
    }
    function test_composedThroughTheEditor(data) {
        makeArea()
        mouseClick(button(data.owner, data.button))
        const popup = findChild(area, data.popup)
        tryCompare(popup, "opened", true)
        const editArea = popup.editArea
        const list = findChild(editArea, "typeList")
        const index = editArea._fieldTypes.findIndex(type => type.id === data.type)
        mouseClick(list.itemAtIndex(index))
        mouseClick(findChild(popup.contentItem, "addButton"))
        tryCompare(popup, "opened", false)
        compare(typeof data.value === "string" ? machine[data.property] : Array.from(machine[data.property]),
                data.value)
        if (typeof data.value === "string")
            compare(findChild(findChild(area, data.owner), "textArea").text, data.value)
    }

    function test_operatorMenu_data() {
        return [
            { tag: "equals", entry: 0, text: "= " }, { tag: "not equals", entry: 1, text: "!= " },
            { tag: "and", entry: 2, text: "and " }, { tag: "or", entry: 3, text: "or " },
            { tag: "not", entry: 4, text: "not " }, { tag: "brackets", entry: 5, text: "()" },
        ]
    }
    function test_operatorMenu(data) {
        makeArea()
        const textArea = findChild(findChild(area, "conditionOn"), "textArea")
        // The cursor and a selection at the start change nothing: the operator goes at the end.
        textArea.select(0, 1)
        for (let i = 0; i < 2; ++i) {
            mouseClick(button("conditionOn", "operatorButton"))
            const menu = findChild(findChild(area, "conditionOn"), "operatorMenu")
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(data.entry))
            tryCompare(menu, "opened", false)
        }
        compare(machine.conditionOn, "a " + data.text + data.text)
        compare(textArea.text, machine.conditionOn)
    }

    function test_deleteAnEntry_data() {
        return [
            { tag: "first", row: 0, left: ["ServerActive:A:On", "ServerActive:B:On"] },
            { tag: "middle", row: 1, left: ["Gpi:KP404-08:1:On", "ServerActive:B:On"] },
            { tag: "last", row: 2, left: ["Gpi:KP404-08:1:On", "ServerActive:A:On"] },
        ]
    }
    function test_deleteAnEntry(data) {
        makeArea()
        const list = findChild(findChild(area, "eventsOn"), "entryList")
        compare(list.currentIndex, 0)  // the first entry selected from the start
        list.positionViewAtIndex(data.row, 0)
        mouseClick(list.itemAtIndex(data.row))
        compare(list.currentIndex, data.row)
        mouseClick(button("eventsOn", "deleteButton"))
        compare(Array.from(machine.eventsOnId), data.left)
        compare(list.currentIndex, 0)
    }

    function test_deleteNeedsASelection() {
        makeArea()
        const deleteButton = button("eventsOff", "deleteButton")
        compare(findChild(findChild(area, "eventsOff"), "entryList").currentIndex, -1)
        compare(deleteButton.enabled, false)
    }

    function test_typeSwitchHidesTheFullOnlyParts() {
        makeArea()
        const events = findChild(area, "eventsFrame")
        const off = findChild(area, "conditionOff")
        const box = findChild(area, "typeBox")
        verify(events.visible && off.visible)
        compare(findChild(area, "conditionOn").title, "On condition")
        const choose = (type) => {
            const index = box.indexOfValue(type)
            box.currentIndex = index
            box.activated(index)
        }
        choose(TolCommonUi.Enums.AutomatonType.ConditionOperated)
        compare(machine.automatonType, TolCommonUi.Enums.AutomatonType.ConditionOperated)
        verify(!events.visible && !off.visible)
        compare(findChild(area, "conditionOn").title, "Condition")
        compare(machine.eventsOnId.length, 3)  // hidden, not cleared
        choose(TolCommonUi.Enums.AutomatonType.Full)
        verify(events.visible && off.visible)
        compare(machine.eventsOnId.length, 3)
    }

    function test_triggerCountReset_data() {
        return [
            { tag: "stored, counted", json: stored, sent: ["ResetAutomationStateMachineTriggerCounter sm-door"] },
            { tag: "stored, zero", json: stored.replace('"TriggerCounter":5', '"TriggerCounter":0'), sent: [] },
            { tag: "new machine", json: null, sent: [] },
        ]
    }
    function test_triggerCountReset(data) {
        makeArea(data.json)
        mouseClick(findChild(area, "resetTriggerButton"))
        compare(_state_machines.requests(), data.sent)
    }

    function test_errorColours() {
        makeArea()
        compare(findChild(area, "validationErrors").color, Style.errorTextBkgColor)
        compare(findChild(area, "runtimeErrors").color, Style.palette.light)
        area.visibleErrors = false
        verify(!findChild(area, "validationErrorsFrame").visible)
    }

    function test_applyAndReset() {
        makeArea()
        const name = findChild(area, "nameField")
        compare(area.modified, false)
        mouseClick(name)
        name.selectAll()
        keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Tab)
        compare(area.userName, "")  // the host keeps Apply off for it, modified or not
        compare(area.modified, true)
        mouseClick(name)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Tab)
        area.applyChanges()
        compare(_state_machines.requests(), ['ChangeAutomationStateMachine {"Id":"sm-door","UserName":"a"}'])
        area.resetChanges()
        compare(machine.userName, "Door")
        compare(area.modified, false)
    }

    // The grip dragged in one move, as a frame is drawn between a user's moves.
    function drag(grip, dy) {
        mousePress(grip, 7, 7)
        mouseMove(grip, 7, 7 + dy)
        mouseRelease(grip, 7, 7 + dy)
    }
    function test_heightsKeptBetweenAreas() {
        makeArea()
        const frame = findChild(area, "startupConditionFrame")
        compare(frame.height, 136)
        drag(findChild(frame, "resizeGrip"), 40)
        compare(frame.height, 176)
        drag(findChild(findChild(area, "actionsFrame"), "resizeGrip"), -200)
        compare(findChild(area, "actionsFrame").height, 84)  // never below a text area's height
        area.destroy()
        area = null
        tryVerify(() => Number(_context.storedValue("StateMachinesProperties", "startupConditionHeight")) === 176)
        makeArea()
        compare(findChild(area, "startupConditionFrame").height, 176)
        compare(findChild(area, "actionsFrame").height, 84)
        compare(findChild(area, "eventsFrame").height, 114)
    }
}
