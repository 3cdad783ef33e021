import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The field editor over the real editor object and the demo's devices, connections and
// capabilities (`_state_machines`): what each field kind opens with, the parameter editors and
// Result of each kind of type, complete and incomplete, clearing a choice, the message window and
// mail actions whose Result parses back to what was typed, hand edits, and closing without a word.
TestCase {
    id: testCase
    name: "StateMachineEdit"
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
        id: popupComponent
        StateMachineEditPopup {
            stateMachineFieldType: 0
            propertyName: "eventsOnId"
            // As the machine's page words it, so that it follows a language switch there too.
            headerText: qsTranslate("StateMachinesPropertiesArea", "on event")
        }
    }
    SignalSpy { id: addSpy; signalName: "addString" }

    property var popup: null
    readonly property var area: popup ? popup.editArea : null

    function cleanup() {
        if (popup) {
            popup.close()
            popup.destroy()
            popup = null
        }
        addSpy.clear()
        _context.setUiLanguage("en_US")
    }
    // A popup for the field, opened over `machine`.
    function openEditor(field, propertyName, machine) {
        popup = createTemporaryObject(popupComponent, testCase, {
            stateMachineFieldType: field, propertyName: propertyName,
            stateMachineObject: machine })
        addSpy.target = popup
        popup.initOpen("sm")
        tryCompare(popup, "opened", true)
        return popup
    }
    function chooseType(id) {
        const list = findChild(area, "typeList")
        const index = area._fieldTypes.findIndex(type => type.id === id)
        verify(index >= 0, id)
        list.positionViewAtIndex(index, ListView.Contain)
        mouseClick(list.itemAtIndex(index))
        compare(area.currentId, id)
        // The grid places the new editors at the next polish, as before any frame a user sees.
        const grid = findChild(area, "parameterGrid")
        tryVerify(() => !isPolishScheduled(grid))
    }
    function choiceList(key) {
        const list = findChild(area, "parameterList_" + key)
        verify(list, key)
        return list
    }
    function rowTexts(key) {
        return Array.from(choiceList(key).model).map(row => row.data)
    }
    // A click on the row of that text, with modifiers when given.
    function pick(key, text, modifiers) {
        const list = findChild(choiceList(key), "choiceList")
        const index = Array.from(list.model).findIndex(row => row.data === text)
        verify(index >= 0, key + " " + text + " in " + rowTexts(key))
        list.positionViewAtIndex(index, ListView.Contain)
        mouseClick(list.itemAtIndex(index), 5, 5, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
    }
    function result() {
        return findChild(area, "resultField").text
    }
    function typeText(item, text) {
        mouseClick(item)
        for (const c of text)
            c === "\n" ? keyClick(Qt.Key_Return) : keyClick(c)
    }

    function test_opening_data() {
        return [
            { tag: "event", field: 0, property: "eventsOnId", events: [], result: "", add: true },
            { tag: "variable", field: 2, property: "conditionOn", events: [], result: "$", add: true },
            { tag: "event, the list holding the empty text", field: 0, property: "eventsOnId", events: [""],
              result: "", add: false },
        ]
    }
    function test_opening(data) {
        const machine = _state_machines.newMachine()
        machine.eventsOnId = data.events
        openEditor(data.field, data.property, machine)
        compare(area.currentId, "")
        compare(result(), data.result)
        compare(findChild(popup.contentItem, "addButton").enabled, data.add)
        compare(findChild(popup.contentItem, "titleLabel").text, "Add on event")
    }

    function test_actionsEndWithTheMailType() {
        openEditor(1, "actionsOn", _state_machines.newMachine())
        const types = area._fieldTypes
        compare(types[types.length - 1].id, "SendMail")
        chooseType("SendMail")
        verify(findChild(area, "mailForm").visible)
        verify(!findChild(area, "parameterGrid").visible)
    }

    // Each step picks in one editor; the Result and Add follow.
    function test_parameters_data() {
        return [
            { tag: "GPI: device and pin", field: 0, type: "Gpi",
              editors: ["parameterList_DeviceId", "pinSpinBox", "box_OnOff"],
              start: "Gpi:<DeviceId>:1:Off", steps: [["DeviceId", "Interface rack 1 (KP404-08)"]],
              result: "Gpi:KP404-08:1:Off" },
            { tag: "server active: boxes only", field: 0, type: "ServerActive", editors: ["box_ServerRole", "box_OnOff"],
              start: "ServerActive:A:Off", steps: [["box_ServerRole", "B"], ["box_OnOff", "On"]],
              result: "ServerActive:B:On" },
            { tag: "abonent state: automation id, abonent, then state", field: 0, type: "AbonentState",
              editors: ["parameterList_IntercomConnectionState", "parameterList_AbonentId",
                        "parameterList_AutomationId", "box_OnOff"],
              start: "AbonentState:<IntercomConnectionState>:<AbonentId>:<AutomationId>:Off",
              steps: [["AutomationId", "conn-01"], ["AbonentId", "Director (KP412-01.01)"],
                      ["IntercomConnectionState", "Listen"]],
              result: "AbonentState:Listen:KP412-01.01:conn-01:Off" },
            { tag: "variable: device", field: 2, type: "DeviceEnabled", editors: ["parameterList_DeviceId"],
              start: "$DeviceEnabled:<DeviceId>", steps: [["DeviceId", "Program monitor : Program out (KP401-06)"]],
              result: "$DeviceEnabled:KP401-06" },
            { tag: "action: direction and abonent", field: 1, type: "Mute",
              editors: ["box_Direction", "parameterList_AbonentId"], start: "Mute:In:<AbonentId>",
              steps: [["box_Direction", "Out"]], result: "Mute:Out:<AbonentId>" },
        ]
    }
    function test_parameters(data) {
        openEditor(data.field, data.field === 2 ? "conditionOn" : data.field === 1 ? "actionsOn" : "eventsOnId",
                   _state_machines.newMachine())
        chooseType(data.type)
        for (const name of data.editors)
            verify(findChild(area, name), name)
        compare(result(), data.start)
        compare(area.canCreateId, data.start.indexOf("<") < 0)
        for (const [key, value] of data.steps) {
            if (key.startsWith("box_")) {
                const box = findChild(area, key)
                const index = box.find(value)
                box.currentIndex = index
                box.activated(index)
            } else {
                pick(key, value)
            }
        }
        compare(result(), data.result)
        compare(area.canCreateId, data.result.indexOf("<") < 0)
    }

    // A box shows its first value when its type is chosen, and the text says the same, whatever an
    // earlier type left under that key.
    function test_aNewBoxStartsTheValueOver() {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("ServerActive")
        const onOff = findChild(area, "box_OnOff")
        onOff.currentIndex = 1
        onOff.activated(1)
        compare(result(), "ServerActive:A:On")
        chooseType("DeviceConnected")
        compare(findChild(area, "box_OnOff").currentText, "Off")
        compare(result(), "DeviceConnected:<DeviceId>:Off")
    }

    function test_pinNeedsADeviceWithPins() {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("Gpi")
        const pin = findChild(area, "pinSpinBox")
        compare(pin.enabled, false)
        pick("DeviceId", "Interface rack 1 (KP404-08)")
        compare(pin.enabled, true)
        compare(pin.to, 4)  // a KP404's inputs
        pin.increase()
        compare(result(), "Gpi:KP404-08:2:Off")
        // The choice cleared: no pins, and the device's placeholder back.
        mouseClick(findChild(choiceList("DeviceId"), "clearButton"))
        compare(pin.enabled, false)
        compare(result(), "Gpi:<DeviceId>:1:Off")
    }

    function test_aRepeatedIdKeepsAddOff() {
        const machine = _state_machines.newMachine()
        machine.eventsOnId = ["ServerActive:A:Off"]
        openEditor(0, "eventsOnId", machine)
        chooseType("ServerActive")
        compare(result(), "ServerActive:A:Off")
        compare(findChild(popup.contentItem, "addButton").enabled, false)
    }

    function test_dependentLists() {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("AbonentState")
        compare(rowTexts("IntercomConnectionState"), [])
        pick("AbonentId", "Director (KP412-01.01)")
        // Only the automation ids of connections holding the abonent; conn-01 is the demo's one.
        compare(rowTexts("AutomationId"), ["conn-01"])
        pick("AutomationId", "conn-01")
        verify(rowTexts("IntercomConnectionState").length > 0)
        pick("IntercomConnectionState", "Listen")
        compare(result(), "AbonentState:Listen:KP412-01.01:conn-01:Off")
        // Another abonent keeps the automation id chosen and empties the state.
        pick("AbonentId", "Presenter A (KP408-02.01)")
        compare(findChild(choiceList("AutomationId"), "choiceList").currentIndex, 0)
        compare(result(), "AbonentState:<IntercomConnectionState>:KP408-02.01:conn-01:Off")
    }

    // The connection states are named in the new language, the one chosen stays chosen, the id keeps its key.
    function test_languageSwitchRenamesTheStates() {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("AbonentState")
        pick("AbonentId", "Director (KP412-01.01)")
        pick("AutomationId", "conn-01")
        pick("IntercomConnectionState", "Listen")
        const states = findChild(choiceList("IntercomConnectionState"), "choiceList")
        const chosen = states.currentIndex
        compare(_context.setUiLanguage("ru_RU"), [])
        verify(rowTexts("IntercomConnectionState").indexOf("Слушать") >= 0, rowTexts("IntercomConnectionState"))
        compare(rowTexts("IntercomConnectionState").indexOf("Listen"), -1)
        compare(states.currentIndex, chosen)
        compare(result(), "AbonentState:Listen:KP412-01.01:conn-01:Off")
        _context.setUiLanguage("en_US")
        compare(rowTexts("IntercomConnectionState")[chosen], "Listen")
        compare(states.currentIndex, chosen)
        compare(result(), "AbonentState:Listen:KP412-01.01:conn-01:Off")
    }

    function test_clearingAChoice_data() {
        return [ { tag: "ctrl+click on the chosen row" }, { tag: "click below the last row" }, { tag: "clear button" } ]
    }
    function test_clearingAChoice(data) {
        openEditor(2, "conditionOn", _state_machines.newMachine())
        chooseType("Gpi")
        pick("DeviceId", "Interface rack 1 (KP404-08)")
        compare(result(), "$Gpi:KP404-08:1")
        const list = choiceList("DeviceId")
        if (data.tag.startsWith("ctrl"))
            pick("DeviceId", "Interface rack 1 (KP404-08)", Qt.ControlModifier)
        else if (data.tag.startsWith("click")) {
            const inner = findChild(list, "choiceList")
            inner.positionViewAtBeginning()
            mouseClick(inner, 20, inner.height - 3)
        } else
            mouseClick(findChild(list, "clearButton"))
        compare(findChild(list, "choiceList").currentIndex, -1)
        compare(result(), "$Gpi:<DeviceId>:1")
        compare(area.canCreateId, false)
    }

    function test_messageWindow() {
        openEditor(1, "actionsOn", _state_machines.newMachine())
        chooseType("modalWindow")
        const field = findChild(area, "messageField")
        const typed = 'Say "hi" \\ {x}: <b>'
        typeText(field, typed)
        compare(JSON.parse(result()), { "action": "modalWindow", "message": typed })
        compare(result(), JSON.stringify({ "action": "modalWindow", "message": typed }))
        compare(area.canCreateId, true)
        field.selectAll()
        keyClick(Qt.Key_Delete)
        compare(area.canCreateId, false)
        compare(result(), '{"action":"modalWindow","message":""}')
    }

    function test_mail() {
        openEditor(1, "actionsOn", _state_machines.newMachine())
        chooseType("SendMail")
        compare(result(), '{"action":"mailto","mailserver":"","addresses":[""],"subject":"","body":""}')
        compare(area.canCreateId, true)
        const plus = findChild(area, "addAddressButton")
        compare(plus.enabled, false)
        const server = 'smtp "x"\\'
        const subject = 'a,"b":c'
        const body = 'line "1"\nline \\2'
        typeText(findChild(area, "mailServerField"), server)
        typeText(findChild(area, "subjectField"), subject)
        typeText(findChild(findChild(area, "bodyArea"), "textArea"), body)
        const addresses = ['a"@x', "b@y", "c@z"]
        const addressList = findChild(area, "addressList")
        for (let i = 0; i < addresses.length; ++i) {
            if (i > 0) {
                compare(plus.enabled, true)
                mouseClick(plus)
                compare(plus.enabled, false)
            }
            tryVerify(() => addressList.itemAtIndex(i) !== null)  // rows are made at the next polish
            typeText(addressList.itemAtIndex(i), addresses[i])
        }
        compare(JSON.parse(result()), { "action": "mailto", "mailserver": server, "addresses": addresses,
                                        "subject": subject, "body": body })
        // The second of three removed: exactly that one goes, the third takes its place selected.
        mouseClick(addressList.itemAtIndex(1))
        mouseClick(findChild(area, "removeAddressButton"))
        compare(JSON.parse(result()).addresses, ['a"@x', "c@z"])
        compare(findChild(area, "mailAddresses").selectedIndex, 1)
        compare(area.canCreateId, true)
        // Add hands over exactly this text.
        const expected = result()
        mouseClick(findChild(popup.contentItem, "addButton"))
        compare(addSpy.count, 1)
        compare(addSpy.signalArguments[0][0], expected)
        compare(popup.opened, false)
    }

    function test_theResultEditedByHandIsAdded() {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("ServerActive")
        const field = findChild(area, "resultField")
        mouseClick(field)
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        typeText(field, "On")
        mouseClick(findChild(popup.contentItem, "addButton"))
        compare(addSpy.signalArguments[0][0], "ServerActive:A:On")
    }

    function test_closingEmitsNothing_data() {
        return [ { tag: "Cancel" }, { tag: "Escape" }, { tag: "press outside" } ]
    }
    function test_closingEmitsNothing(data) {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("ServerActive")
        if (data.tag === "Cancel")
            mouseClick(findChild(popup.contentItem, "cancelButton"))
        else if (data.tag === "Escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(testCase, 5, 5)
        tryCompare(popup, "opened", false)
        compare(addSpy.count, 0)
    }

    function test_reopeningStartsAfresh() {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("ServerActive")
        const first = popup.stateMachineEditObject
        popup.close()
        tryCompare(popup, "opened", false)
        popup.initOpen("sm")
        tryCompare(popup, "opened", true)
        verify(popup.stateMachineEditObject !== first)
        compare(area.currentId, "")
        compare(findChild(area, "typeList").currentIndex, -1)
        compare(result(), "")
    }

    function test_withoutAMachineNothingOpens() {
        popup = createTemporaryObject(popupComponent, testCase, {})
        popup.initOpen("sm")
        compare(popup.opened, false)
        compare(popup.stateMachineEditObject, null)
    }

    function test_shot() {
        openEditor(0, "eventsOnId", _state_machines.newMachine())
        chooseType("AbonentState")
        pick("AbonentId", "Director (KP412-01.01)")
        pick("AutomationId", "conn-01")
        pick("IntercomConnectionState", "Listen")
        compare(_screenshots.take(testCase.Window.window, "automation-field-editor"), "")
    }
}
