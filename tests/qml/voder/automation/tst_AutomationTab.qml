import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui
import "../../fakes"

// The automation tab over the real GPIO table and state-machine list on fake sources
// (`_automation`): user values sent from the choosers with the pin's own column, device, list and
// index, sent again after a refusal; row heights by pin count; the lamps; the device filter taken
// from and stored through the user's filters and handed to the state machine page; page and tab
// changes asking about unsaved edits; the stored GPIO layout; the shots over the demo.
TestCase {
    id: testCase
    name: "AutomationTab"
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
        id: tab_component
        AutomationTabArea {
            width: testCase.width
            height: testCase.height
        }
    }

    // "A" (KP408: four inputs, two outputs), "K" (KP407: inputs 0 to 7, of which 4 to 7 show),
    // "N" (KP408: nine inputs, two outputs) and "E" (virtual, none).
    function pins(count, from, name) {
        const list = []
        for (let i = from; i < from + count; ++i)
            list.push({ Index: i, Name: name + i, Value: i % 2 === 0, UserValue: "Undefined" })
        return list
    }
    function device(id, type, specific, gpi, gpo) {
        const rest = { Id: id, Type: type, Title: id + " panel", GPI: gpi, GPO: gpo }
        if (specific !== "")
            rest[specific] = {}
        return JSON.stringify(rest)
    }
    function loadDevices() {
        _automation.clearGpio()
        _automation.addGpioDevice(device("A", "KP408", "Kp408Specific", pins(4, 0, "in"), pins(2, 0, "out")))
        _automation.addGpioDevice(device("K", "KP407", "Kp407Specific", pins(8, 0, "k"), []))
        _automation.addGpioDevice(device("N", "KP408", "Kp408Specific", pins(9, 0, "n"), pins(2, 0, "m")))
        _automation.addGpioDevice(device("E", "Virtual", "", [], []))
    }

    function initTestCase() { _context.set("_icom_data_manager", _automation) }
    function init() {
        _context.clearSettings()
        _automation.load('[{"Id":"a","UserName":"Alpha","Type":"Full","Enabled":true}]')
        _automation.receiveFilter([])
        loadDevices()
        _automation.clearCalls()
    }
    function makeTab() {
        const tab = createTemporaryObject(tab_component, testCase)
        verify(tab)
        tryVerify(() => tab.gpioModel.rowCount() > 0 && gpioView(tab).itemAtCell(Qt.point(0, 0)) !== null, 5000, "rows shown")
        settle(tab)
        return tab
    }
    // The table's deferred layout has run, so the cells found are the ones shown.
    function settle(tab) {
        waitForRendering(tab)
        tryVerify(() => !isPolishScheduled(gpioView(tab)))
    }
    function gpioView(tab) { return tab.gpioPage.table.tableView }
    function rowOf(tab, id) {
        const model = tab.gpioModel
        for (let row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row, 0), Enums.GpioRole.Id) === id)
                return row
        return -1
    }
    function columnOf(tab, role) {
        for (let column = 0; column < tab.gpioModel.columnCount(); ++column)
            if (tab.gpioModel.getColumnRole(column) === role)
                return column
        return -1
    }
    function cellOf(tab, id, role) {
        return gpioView(tab).itemAtCell(Qt.point(columnOf(tab, role), rowOf(tab, id)))
    }
    function pinItem(tab, id, role, index) {
        let item = null
        tryVerify(() => { item = cellOf(tab, id, role) ? findChild(cellOf(tab, id, role), "gpioPin" + index) : null
                          return item !== null }, 5000, "pin " + id + " " + index)
        return item
    }
    function chooserOf(tab, id, role, index) { return pinItem(tab, id, role, index).children[1] }
    function choose(chooser, position) {
        mouseClick(chooser.contentItem)
        tryCompare(chooser.popup, "opened", true)
        compare(chooser.expanded, true)
        const list = chooser.popup.contentItem
        tryVerify(() => list.itemAtIndex(position) !== null)
        mouseClick(list.itemAtIndex(position), 80, 10)
        tryCompare(chooser.popup, "visible", false)
        compare(chooser.expanded, false)
    }

    // A choice leaves at once with the pin's own column and index, whatever place the column or
    // the pin has; the text and check state of each choice.
    function test_user_values_data() {
        return [
            { tag: "input of A", id: "A", role: Enums.GpioRole.GPI, index: 2, choice: 2, moved: false,
              sent: ["GPI A 2 in2 2"] },
            { tag: "output of A, fixation off", id: "A", role: Enums.GpioRole.GPO, index: 1, choice: 1, moved: false,
              sent: ["GPO A 1 out1 1"] },
            { tag: "KP407 input number 5", id: "K", role: Enums.GpioRole.GPI, index: 4, choice: 2, moved: false,
              sent: ["GPI K 4 k4 2"] },
            { tag: "output after GPO moved before GPI", id: "N", role: Enums.GpioRole.GPO, index: 0, choice: 2,
              moved: true, sent: ["GPO N 0 m0 2"] },
            { tag: "input after GPO moved before GPI", id: "N", role: Enums.GpioRole.GPI, index: 8, choice: 1,
              moved: true, sent: ["GPI N 8 n8 1"] }
        ]
    }
    function test_user_values(data) {
        const tab = makeTab()
        if (data.moved) {
            tab.gpioModel.columnsOrder = [Enums.GpioRole.Type, Enums.GpioRole.Name, Enums.GpioRole.Id,
                                          Enums.GpioRole.GPO, Enums.GpioRole.GPI]
            compare(columnOf(tab, Enums.GpioRole.GPO), 3)
            settle(tab)
        }
        const chooser = chooserOf(tab, data.id, data.role, data.index)
        compare(chooser.currentIndex, 0)
        compare(chooser.contentItem.checkState, Qt.PartiallyChecked)
        choose(chooser, data.choice)
        compare(_automation.pinChanges(), data.sent)
        // What the server holds is shown until its notification.
        compare(chooser.currentIndex, 0)
        _automation.setPinUserValue(data.id, data.role === Enums.GpioRole.GPI, data.index, data.choice)
        tryCompare(chooser, "currentIndex", data.choice)
        compare(chooser.contentItem.checkState, data.choice === 1 ? Qt.Unchecked : Qt.Checked)
        compare(_automation.pinChanges(), data.sent)
    }

    // The same choice again: nothing once the server holds it, sent again after a refusal.
    function test_repeated_choice_data() {
        return [
            { tag: "held by the server", confirmed: true, sent: ["GPI A 1 in1 2"] },
            { tag: "refused", confirmed: false, sent: ["GPI A 1 in1 2", "GPI A 1 in1 2"] }
        ]
    }
    function test_repeated_choice(data) {
        const tab = makeTab()
        const chooser = chooserOf(tab, "A", Enums.GpioRole.GPI, 1)
        choose(chooser, 2)
        if (data.confirmed) {
            _automation.setPinUserValue("A", true, 1, 2)
            tryCompare(chooser, "gpioValue", 2)
        }
        choose(chooser, 2)
        compare(_automation.pinChanges(), data.sent)
    }

    // The check box at a popup row's left takes its own click and chooses nothing.
    function test_popup_check_box_chooses_nothing() {
        const tab = makeTab()
        const chooser = chooserOf(tab, "A", Enums.GpioRole.GPI, 0)
        mouseClick(chooser.contentItem)
        tryCompare(chooser.popup, "opened", true)
        tryVerify(() => chooser.popup.contentItem.itemAtIndex(2) !== null)
        const row = chooser.popup.contentItem.itemAtIndex(2)
        compare(row.children[1].children[1].text, "Fixation ON")
        mouseClick(row, 8, 10)
        compare(chooser.popup.visible, true)
        compare(_automation.pinChanges(), [])
        chooser.popup.close()
    }

    // Rows as tall as their longest pin list in lines of four; the lines of a cell.
    function test_row_heights_data() {
        return [
            { tag: "four inputs, two outputs", id: "A", height: 30, lines: [4] },
            { tag: "nine inputs, two outputs", id: "N", height: 90, lines: [4, 4, 1] },
            { tag: "no pins", id: "E", height: 30, lines: [] }
        ]
    }
    function test_row_heights(data) {
        const tab = makeTab()
        compare(tab.gpioPage.defaultGpioRowHeight, 30)
        compare(tab.gpioPage.gpioInRowCount, 4)
        const cell = cellOf(tab, data.id, Enums.GpioRole.GPI)
        tryCompare(cell, "height", data.height)
        compare(gpioView(tab).itemAtCell(Qt.point(columnOf(tab, Enums.GpioRole.Name), rowOf(tab, data.id))).height,
                data.height)
        const lines = findChild(cell, "gpioLines")
        const counts = []
        for (let i = 0; i < lines.children.length; ++i) {
            const line = lines.children[i]
            if (line.index !== undefined)
                counts.push(line.children.length - 1)  // the pins and the line's repeater
        }
        compare(counts, data.lines)
    }

    // A lit lamp is green with its pin's number plus one, an unlit one the midlight colour.
    function test_lamps() {
        const tab = makeTab()
        const lit = pinItem(tab, "K", Enums.GpioRole.GPI, 4).children[0]
        const unlit = pinItem(tab, "K", Enums.GpioRole.GPI, 5).children[0]
        compare(lit.children[0].text, "5")
        compare(unlit.children[0].text, "6")
        waitForRendering(lit)
        // Read from the window's image, where the lamp is drawn among its cell's items.
        const shot = grabImage(testCase)
        const at = item => item.mapToItem(testCase, 3, item.height / 2)
        const litColor = shot.pixel(at(lit).x, at(lit).y)
        const unlitColor = shot.pixel(at(unlit).x, at(unlit).y)
        verify(Qt.colorEqual(litColor, Style.lampGreen), String(litColor) + " " + Style.lampGreen)
        verify(Qt.colorEqual(unlitColor, Style.palette.midlight), String(unlitColor) + " " + Style.palette.midlight)
    }

    function shownIds(tab) {
        const ids = []
        for (let row = 0; row < tab.gpioModel.rowCount(); ++row)
            ids.push(String(tab.gpioModel.data(tab.gpioModel.index(row, 0), Enums.GpioRole.Id)))
        return ids.sort()
    }
    function included(tab) { return Array.from(tab.stateMachinesPage.includedDeviceIds).map(String).sort() }

    // The filter starts from the stored one, stores each change among the user's filters ("" for
    // every device) and hands the included devices to the state machine page.
    function test_device_filter_data() {
        return [
            { tag: "stored filter at start", stored: ["K"], choose: null, shown: ["K"], sent: [] },
            { tag: "no stored filter", stored: [], choose: null, shown: ["A", "E", "K", "N"], sent: [] },
            { tag: "two devices chosen", stored: [], choose: ["A", "N"], shown: ["A", "N"], sent: ["A,N"] },
            { tag: "clear all after a choice", stored: ["K"], choose: [], shown: ["A", "E", "K", "N"], sent: [""] }
        ]
    }
    function test_device_filter(data) {
        _automation.receiveFilter(data.stored)
        const tab = makeTab()
        const filter = tab.deviceFilter
        compare(filter.displayText, "Device")
        compare(Array.from(filter.selectedValues).map(String).sort(), data.stored)
        if (data.choose !== null)
            filter.selectedValues = data.choose
        tryVerify(() => JSON.stringify(shownIds(tab)) === JSON.stringify(data.shown), 5000, "rows " + data.shown)
        compare(_automation.sentFilters(), data.sent)
        compare(included(tab), data.shown)
        compare(filter.state, data.shown.length === 4 ? "" : "found")
    }

    // A filter the server brings while the tab is open becomes the selection, without being sent.
    function test_filter_from_the_server() {
        const tab = makeTab()
        _automation.receiveFilter(["A"])
        tryCompare(tab.deviceFilter, "selectedValues", ["A"])
        tryVerify(() => JSON.stringify(shownIds(tab)) === '["A"]')
        compare(_automation.sentFilters(), [])
        // A new device joins the included set while nothing is chosen.
        _automation.receiveFilter([])
        tryCompare(tab.deviceFilter, "selectedValues", [])
        _automation.addGpioDevice(device("Z", "Virtual", "", [], pins(1, 0, "z")))
        tryVerify(() => included(tab).indexOf("Z") >= 0)
    }

    function dialogButton(dialog, which) {
        const button = dialog.standardButton(which)
        verify(button)
        tryVerify(() => !isPolishScheduled(dialog.footer) && !isPolishScheduled(dialog.footer.contentItem))
        return button
    }
    // Leaving the state machine page for the GPIO page, or the tab for another, asks first when a
    // machine has unsaved edits; both answers go on.
    function test_leaving_with_unsaved_edits_data() {
        return [
            { tag: "page, no edits", edit: false, leave: "page", answer: null },
            { tag: "page, OK", edit: true, leave: "page", answer: Dialog.Ok },
            { tag: "page, Cancel", edit: true, leave: "page", answer: Dialog.Cancel },
            { tag: "page, Escape", edit: true, leave: "page", answer: "escape" },
            { tag: "tab, no edits", edit: false, leave: "tab", answer: null },
            { tag: "tab, Cancel", edit: true, leave: "tab", answer: Dialog.Cancel }
        ]
    }
    function test_leaving_with_unsaved_edits(data) {
        const tab = makeTab()
        const page = tab.stateMachinesPage
        tab.tabBar.currentIndex = 1
        compare(tab.stack.currentIndex, 1)
        page.table.selectRow(0)
        tryVerify(() => page.currentStateMachineObject !== null)
        if (data.edit)
            page.currentStateMachineObject.comment = "pending"
        let left = 0
        if (data.leave === "page")
            tab.tabBar.currentIndex = 0
        else
            tab.resolveUnsavedChangesAndThen(() => ++left)
        const dialog = page.unsavedDialog
        if (data.answer !== null) {
            tryCompare(dialog, "opened", true)
            compare(tab.stack.currentIndex, 1)
            compare(tab.tabBar.currentIndex, data.leave === "page" ? 0 : 1)
            if (data.answer === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(dialogButton(dialog, data.answer))
            tryCompare(dialog, "visible", false)
        }
        if (data.answer === "escape") {
            // The edits stay, the page stays, and the bar shows it again without asking.
            tryCompare(tab.tabBar, "currentIndex", 1)
            compare(tab.stack.currentIndex, 1)
            compare(dialog.visible, false)
            compare(page.currentStateMachineObject.modified, true)
        } else if (data.leave === "page") {
            compare(tab.stack.currentIndex, 0)
        } else {
            compare(left, 1)
        }
        compare(_automation.calls(), data.answer === Dialog.Ok ? ["ChangeAutomationStateMachine"] : [])
    }

    // The GPIO layout read when the page is made and written when it goes.
    function test_stored_gpio_layout() {
        _context.setStoredValue("Gpio", "storedColumnsOrder", ["259", "257"])
        _context.setStoredValue("Gpio", "manualColumnWidths", { "258": 200 })
        const tab = makeTab()
        compare(tab.gpioModel.columnsOrder[0], Enums.GpioRole.Id)
        compare(tab.gpioPage.table.tableHeader.manualColumnWidths["258"], 200)
        compare(tab.gpioPage.table.tableHeader.resizeDisabledRoles, [Enums.GpioRole.GPI, Enums.GpioRole.GPO])
        compare(tab.gpioPage.table.tableHeader.sortDisabledRoles, [Enums.GpioRole.GPI, Enums.GpioRole.GPO])
        tab.destroy()
        tryVerify(() => _context.storedValue("Gpio", "storedColumnsOrder") !== undefined)
        compare(String(Array.from(_context.storedValue("Gpio", "storedColumnsOrder"))[0]), "259")
    }

    // The demo's GPIO devices and state machines, light and dark.
    function test_screenshots() {
        _automation.loadDemo()
        _automation.loadDemoGpio()
        const tab = makeTabOver("KP404-08")
        compare(_screenshots.take(testCase.Window.window, "automation-gpio"), "")
        tab.tabBar.currentIndex = 1
        tab.stateMachinesPage.table.selectRow(0)
        tryVerify(() => tab.stateMachinesPage.currentStateMachineObject !== null)
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, "automation-state-machines"), "")
    }
    function makeTabOver(id) {
        const tab = createTemporaryObject(tab_component, testCase)
        verify(tab)
        tryVerify(() => rowOf(tab, id) >= 0 && cellOf(tab, id, Enums.GpioRole.GPI) !== null)
        waitForRendering(tab)
        return tab
    }
}
