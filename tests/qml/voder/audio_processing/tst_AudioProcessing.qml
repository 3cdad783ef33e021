import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The audio processing tab over the real echo-canceller model and a recording REST client: what
// each button sends as the whole list, what the reload selects, the form's change tracking and
// abonent chooser, and the removal that finds the confirmed item again after a reload.
TestCase {
    id: testCase
    name: "AudioProcessing"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    Component {
        id: tab_component
        AudioProcessingTabArea {
            width: testCase.width
            height: testCase.height
        }
    }

    function item(abonent, abonentIn, ref, refIn, delay, enabled) {
        return { AbonentId: abonent, AbonentIn: abonentIn, RefAbonentId: ref, RefAbonentIn: refIn,
                 EchoDelayMs: delay, Enabled: enabled }
    }
    readonly property var threeItems: [item("A1", true, "A2", false, 20, true), item("A2", false, "A3", true, 0, false),
        item("A3", true, "A1", true, 100, true)]
    function serverList(items) { _settings_models.echoConfig(JSON.stringify({ EchoCancellerItems: items })) }
    function sentItems() {
        const text = _settings_models.lastCall("ChangeInterchannelEchoCancellerConfig")
        verify(text !== "", "the list was sent")
        return JSON.parse(text).EchoCancellerItems
    }
    function pairs(items) { return items.map(i => i.AbonentId + "->" + i.RefAbonentId) }

    function init() {
        _settings_models.clear()
        serverList(threeItems)
        _settings_models.clearCalls()
    }
    function makePage() {
        const tab = createTemporaryObject(tab_component, testCase)
        verify(tab)
        const page = tab.echoCancellerPage
        tryVerify(() => page.table.tableView.rows === 3 && page.table.height > 0)
        return page
    }
    function clickRow(page, row) {
        const view = page.table.tableView
        let cell = null
        tryVerify(() => (cell = view.itemAtCell(Qt.point(1, row))) !== null)
        mouseClick(cell)
        compare(page.table.currentTableRow, row)
    }

    function test_columns_take_their_fixed_widths_and_the_model_titles() {
        const page = makePage()
        const view = page.table.tableView
        const widths = []
        for (let column = 0; column < view.columns; ++column)
            widths.push(page.table.columnWidth(column))
        compare(widths, [170, 120, 80, 170, 120, 80, 90, 90])
        const header = page.table.tableHeader
        verify(!header.sortEnable && !header.resizeEnable && !header.moveEnable)
        const cell = view.itemAtCell(Qt.point(0, 0))
        compare(cell.display, "Director")
        compare(view.itemAtCell(Qt.point(2, 0)).display, "In")
        compare(view.itemAtCell(Qt.point(5, 0)).display, "Out")
    }

    function test_add_and_create_send_a_new_item_and_the_reload_selects_it() {
        const page = makePage()
        clickRow(page, 1)
        mouseClick(page.addButton)
        verify(page.inCreateMode)
        verify(!page.addButton.enabled)
        compare(page.lastSelectedRow, 1)
        compare(page.table.currentTableRow, -1)
        compare(page.applyButton.text, "Create")
        compare(page.resetButton.text, "Cancel")
        const form = page.form
        compare([form.abonentId, form.refAbonentId, form.abonentIn, form.refAbonentIn, form.delayField.text],
                ["", "", true, true, ""])
        verify(form.visible)
        verify(!page.applyButton.enabled, "no ids yet")
        form.abonentIdField.text = "A2"
        verify(!page.applyButton.enabled, "one id only")
        form.refAbonentIdField.text = "A1"
        form.refAbonentOutButton.checked = true
        verify(page.applyButton.enabled)
        mouseClick(page.applyButton)
        verify(!page.inCreateMode)
        const sent = sentItems()
        compare(sent.length, 4)
        compare(sent[3], item("A2", true, "A1", false, 0, false))
        compare(sent.slice(0, 3), threeItems)
        _settings_models.echoAccepted()
        compare(page.table.currentTableRow, 3)
        compare(form.abonentId, "A2")
        verify(!page.applyButton.enabled)
        compare(page.applyButton.text, "Apply")
    }

    function test_cancel_in_create_mode_returns_to_the_row_before() {
        const page = makePage()
        clickRow(page, 2)
        mouseClick(page.addButton)
        page.form.abonentIdField.text = "A9"
        mouseClick(page.resetButton)
        verify(!page.inCreateMode)
        compare(page.table.currentTableRow, 2)
        compare([page.form.abonentId, page.form.refAbonentId, page.form.echoDelayMs], ["A3", "A1", 100])
        compare(_settings_models.callNames(), [])
    }

    function test_apply_and_reset_follow_the_changes() {
        const page = makePage()
        clickRow(page, 0)
        verify(!page.applyButton.enabled && !page.resetButton.enabled)
        page.form.delayField.text = "25"
        verify(page.applyButton.enabled && page.resetButton.enabled)
        page.form.delayField.text = "20"
        verify(!page.applyButton.enabled && !page.resetButton.enabled, "the old value again")
        page.form.refAbonentIdField.text = ""
        verify(!page.applyButton.enabled, "an empty id")
        verify(page.resetButton.enabled)
        mouseClick(page.resetButton)
        compare(page.form.refAbonentId, "A2")
        page.form.delayField.text = "30"
        page.form.abonentOutButton.checked = true
        mouseClick(page.applyButton)
        const sent = sentItems()
        compare(sent[0], item("A1", false, "A2", false, 30, true))
        compare(sent.slice(1), threeItems.slice(1))
    }

    function test_a_refused_change_keeps_the_row_and_the_edits() {
        const page = makePage()
        clickRow(page, 0)
        page.form.delayField.text = "33"
        mouseClick(page.applyButton)
        _settings_models.echoRefused()
        compare(page.table.currentTableRow, 0)
        compare(page.form.echoDelayMs, 33)
        mouseClick(page.resetButton)
        compare(page.form.echoDelayMs, 20)
    }

    function test_activate_and_deactivate_negate_the_item_and_follow_the_reload_data() {
        return [
            { tag: "deactivate", row: 0, before: "Deactivate", after: "Activate", sent: false },
            { tag: "activate", row: 1, before: "Activate", after: "Deactivate", sent: true }
        ]
    }
    function test_activate_and_deactivate_negate_the_item_and_follow_the_reload(data) {
        const page = makePage()
        verify(!page.activateButton.enabled)
        clickRow(page, data.row)
        compare(page.activateButton.text, data.before)
        mouseClick(page.activateButton)
        compare(sentItems()[data.row].Enabled, data.sent)
        _settings_models.echoAccepted()
        compare(page.table.currentTableRow, data.row)
        compare(page.activateButton.text, data.after)
    }

    function test_remove_after_confirmation_only() {
        const page = makePage()
        clickRow(page, 1)
        mouseClick(page.removeButton)
        verify(page.removeDialog.opened)
        page.removeDialog.reject()
        compare(_settings_models.callNames(), [])
        mouseClick(page.removeButton)
        page.removeDialog.accept()
        compare(pairs(sentItems()), ["A1->A2", "A3->A1"])
        _settings_models.echoAccepted()
        compare(page.table.currentTableRow, -1)
        verify(!page.form.parent.parent.visible, "no item, no form")
    }

    // The dialog names the row's item; a reload while it is open moves or drops rows.
    function test_remove_finds_the_confirmed_item_after_a_reload_data() {
        return [
            { tag: "moved down", reload: [item("A9", true, "A8", true, 0, true), threeItems[0], threeItems[1], threeItems[2]],
              left: ["A9->A8", "A1->A2", "A3->A1"] },
            { tag: "changed delay", reload: [threeItems[0], item("A2", false, "A3", true, 55, true), threeItems[2]],
              left: ["A1->A2", "A3->A1"] },
            { tag: "gone", reload: [threeItems[0], threeItems[2]], left: null }
        ]
    }
    function test_remove_finds_the_confirmed_item_after_a_reload(data) {
        const page = makePage()
        clickRow(page, 1)
        mouseClick(page.removeButton)
        serverList(data.reload)
        page.removeDialog.accept()
        if (data.left === null)
            compare(_settings_models.callNames(), [])
        else
            compare(pairs(sentItems()), data.left)
    }

    function test_a_click_beside_the_rows_selects_none() {
        const page = makePage()
        clickRow(page, 0)
        mouseClick(page.table.tableView, 50, page.table.tableView.height - 10)
        compare(page.table.currentTableRow, -1)
        verify(!page.activateButton.enabled && !page.removeButton.enabled)
    }

    function test_the_chooser_fills_the_field_it_was_opened_from_data() {
        return [
            { tag: "abonent", index: () => _operator.abonentIndex("SIP-1.02"), id: "SIP-1.02" },
            { tag: "device with one abonent", index: () => _operator.deviceIndex("KP401-1"), id: "KP401-1.01" },
            { tag: "device with several", index: () => _operator.deviceIndex("KP408-7"), id: "" }
        ]
    }
    function test_the_chooser_fills_the_field_it_was_opened_from(data) {
        const page = makePage()
        clickRow(page, 0)
        const form = page.form
        tryVerify(() => form.abonentIdField.width > 0)
        mouseDoubleClickSequence(form.abonentIdField)
        tryVerify(() => form.chooser.opened)
        compare(Array.from(form.chooser.model.excludedAbonentIds), ["A2"])
        form.chooser.sourceModelIdxSelected(data.index())
        compare(form.abonentId, data.id)
        compare(form.refAbonentId, "A2")
        form.chooser.close()
        tryVerify(() => !form.chooser.opened)
        compare(Array.from(form.chooser.model.excludedAbonentIds), [])
    }

    function test_the_tab_is_highlighted_while_it_has_the_focus() {
        const tab = createTemporaryObject(tab_component, testCase)
        verify(!tab.tabBar.highlighted)
        tab.forceActiveFocus()
        verify(tab.tabBar.highlighted)
    }

    // The application's palette, which the window of the program carries, for the shot.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }

    function test_shot() {
        const page = makePage()
        clickRow(page, 0)
        compare(_screenshots.take(testCase.Window.window, "audio-processing"), "")
    }
}
