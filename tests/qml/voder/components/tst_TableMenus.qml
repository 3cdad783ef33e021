import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common
import "../../fakes"

// The check list and its popup, the radio sub-menu, the filter combo's colours and the tables'
// column menu.
TestCase {
    id: testCase
    name: "TableMenus"
    width: 800
    height: 600
    visible: true
    when: windowShown

    FakeAppWindow {
        id: appWindow
        property var nonDisabledColumns: [Common.Enums.Role.TreeTitleOrId] // qmllint disable
    }

    readonly property var threeItems: [
        { name: "Name", role: 277 }, { name: "Device", role: 290 }, { name: "Number", role: 300 }
    ]

    Component { id: listComponent; Common.ItemSelectListView { width: 200; height: 300; allItems: testCase.threeItems } }
    Component { id: popupComponent; Common.ItemSelectPopup {} }
    Component { id: radioComponent; Common.ListRadioMenu { currentValue: -1 } }
    Component { id: separatorRadioComponent; Common.ListRadioSeparatorMenu { currentValue: -1 } }
    Component {
        id: comboComponent
        Common.FilterComboBox { width: 150; allItems: [{ string: "Panel", number: 1 }, { string: "Beltpack", number: 2 }] }
    }
    Component { id: dynamicMenuComponent; Common.DynamicMenu { clearOnClose: true } }
    Component { id: entryComponent; MenuItem {} }
    Component { id: columnsMenuComponent; Common.TreeColumnsMenu {} }
    Component { id: dialogComponent; Popup { width: 50; height: 50 } }
    Component {
        id: fakeXlsxDialog
        QtObject {
            property int entryType: 1
            property int opened: 0
            property bool filtered: false
            function open() { ++opened }
        }
    }
    SignalSpy { id: spy }
    Component {
        id: acceptedDialog
        QtObject {
            property url selectedFile
            property int entryType: 1
            signal accepted()
        }
    }
    Component { id: exportComponent; Common.TableXlsxExport { anchors.fill: parent } }

    // The proxy's custom-attribute filter as the filter control uses it.
    QtObject {
        id: attributeModel
        property int count: 1
        property var values: [[{ value: "Studio", included: true }, { value: "", included: true }, { value: "Hall", included: true }]]
        property var calls: []
        function getCustomAttributeFilterValuesByIdx(index) { return values[index] }
        function setCustomAttributeIncludedValues(role, chosen) { calls.push(["in", role, chosen.slice()]) }
        function setCustomAttributeIncludeAll(role) { calls.push(["all", role]) }
    }
    Component {
        id: customFilterComponent
        Common.CustomFilterControl { width: 400; sourceModel: attributeModel; filterModel: [{ title: "Location", role: 1201 }] }
    }

    function watch(target, signalName) {
        spy.target = null
        spy.signalName = signalName
        spy.target = target
        spy.clear()
    }
    function rowOf(list, index) { return list.itemAtIndex(index) }

    function test_select_all_and_clear_all_keep_always_selected() {
        const list = createTemporaryObject(listComponent, testCase, { alwaysSelectedValues: [290] })
        tryVerify(() => rowOf(list, 2) !== null)
        const clearAll = findChild(list, "clearAllButton")
        const selectAll = findChild(list, "selectAllButton")
        list.selectedValues = [277, 290]
        compare(list.checkState, Qt.PartiallyChecked)
        mousePress(clearAll)
        compare(list.selectedValues, [290])
        verify(rowOf(list, 1).checked && !rowOf(list, 1).enabled)
        verify(!rowOf(list, 0).checked)
        compare(list.checkState, Qt.PartiallyChecked)
        verify(clearAll.enabled)
        mousePress(selectAll)
        compare(list.selectedValues, [277, 290, 300])
        compare(list.checkState, Qt.Checked)
        verify(!selectAll.enabled)
        // Another order from outside checks the same rows; counts decide the check state.
        list.selectedValues = [300, 277, 290]
        verify(rowOf(list, 0).checked && rowOf(list, 2).checked)
        compare(list.checkState, Qt.Checked)
        // A user's tick replaces the array; the always-selected row cannot be unticked.
        list.selectedValues = [290]
        mouseClick(rowOf(list, 2))
        compare(list.selectedValues, [290, 300])
        mouseClick(rowOf(list, 1))
        compare(list.selectedValues, [290, 300])
        mouseClick(rowOf(list, 2))
        compare(list.selectedValues, [290])
        // After a new list the widest row's text is not elided.
        list.allItems = [{ name: "A rather long column title", role: 1 }, { name: "B", role: 2 }]
        tryVerify(() => rowOf(list, 0) !== null && list.maxDelegateWidth > 0)
        waitForRendering(list)
        tryVerify(() => list.maxDelegateWidth >= rowOf(list, 0).implicitWidth + 16)
        list.width = list.implicitWidth
        verify(!rowOf(list, 0).contentItem.truncated)
    }

    function test_popup_is_at_most_250_high() {
        const items = []
        for (let i = 0; i < 40; ++i)
            items.push({ name: "Column " + i, role: 400 + i })
        const popup = createTemporaryObject(popupComponent, testCase, { allItems: items })
        popup.open()
        tryVerify(() => popup.opened)
        compare(popup.contentHeight, 250)
        verify(popup.list.contentHeight > 250)
        popup.resetAll()
        compare(popup.selectedValues.length, 40)
        compare(popup.checkState, Qt.Checked)
    }

    function test_radio_menu() {
        const menu = createTemporaryObject(radioComponent, testCase, {
            items: [{ number: 0, string: "Occupied" }, { number: 1, string: "No empty page" }, { number: 2, string: "All" }]
        })
        tryCompare(menu, "count", 3)
        for (let i = 0; i < 3; ++i)
            verify(!findChild(menu.itemAt(i), "radio").checked)
        menu.currentValue = 1
        verify(findChild(menu.itemAt(1), "radio").checked)
        watch(menu, "itemTriggered")
        menu.open()
        tryVerify(() => menu.opened)
        mouseClick(menu.itemAt(1))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 1)
        tryVerify(() => !menu.visible)
    }

    function test_radio_separator_menu() {
        const menu = createTemporaryObject(separatorRadioComponent, testCase, {
            currentValue: 7,
            items: [
                { number: 5, string: "Mono", delegateRole: "item" },
                { number: -1, string: "", delegateRole: "separator" },
                { number: 6, string: "Stereo", delegateRole: "item" },
                { number: 7, string: "Both", delegateRole: "item" }
            ]
        })
        tryCompare(menu, "count", 4)
        verify(menu.itemAt(1) instanceof MenuSeparator)
        verify(findChild(menu.itemAt(3), "radio").checked)
        verify(!findChild(menu.itemAt(0), "radio").checked)
        watch(menu, "itemTriggered")
        menu.open()
        tryVerify(() => menu.opened)
        menu.contentItem.forceLayout()
        mouseClick(menu.itemAt(1)) // a separator offers nothing and keeps the menu open
        compare(spy.count, 0)
        verify(menu.opened)
        const radio = findChild(menu.itemAt(2), "radio")
        mouseClick(radio) // the button itself reports and closes
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 6)
        tryVerify(() => !menu.visible)
        // New records replace the entries.
        menu.items = [{ number: 1, string: "One", delegateRole: "item" }]
        tryCompare(menu, "count", 1)
        menu.items = null
        tryCompare(menu, "count", 0)
    }

    // The dialog's acceptance reaches the proxy's started export; progress shows while it runs
    // and a failure, or an export that cannot start, shows the proxy's text.
    function test_xlsx_export_hand_off() {
        const proxy = Qt.createQmlObject(
            "import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }", testCase)
        const dialog = createTemporaryObject(acceptedDialog, testCase)
        const exporter = createTemporaryObject(exportComponent, testCase, { proxy: proxy, xlsxSaveDialog: dialog })
        watch(exporter, "finished")
        try {
            dialog.selectedFile = "file://" + _test_dir + "/devices.xlsx"
            dialog.entryType = 0
            dialog.accepted()
            verify(exporter.running)
            verify(exporter.progressPopup.visible)
            verify(proxy.exportRunning, "the menu never waits for the export")
            // A second acceptance while it runs is refused with a message, the first goes on.
            dialog.accepted()
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], false)
            verify(exporter.errorDialog.visible)
            verify(exporter.running)
            exporter.errorDialog.close()
            tryCompare(spy, "count", 2)
            compare(spy.signalArguments[1][0], true)
            verify(!exporter.progressPopup.visible)
            compare(exporter.done, exporter.total)
            verify(!exporter.errorDialog.visible)

            // A write that fails: the proxy's text, shown as written.
            dialog.selectedFile = "file:///dev/full"
            dialog.accepted()
            tryCompare(spy, "count", 3)
            compare(spy.signalArguments[2][0], false)
            verify(exporter.errorText.length > 0)
            tryVerify(() => exporter.errorDialog.opened)
            compare(findChild(exporter.errorDialog.contentItem, "dialogMessage").textFormat, TextEdit.PlainText)
            exporter.errorDialog.close()
            // Nothing to start: no file, or no proxy.
            verify(!exporter.start("", 0))
            verify(!exporter.progressPopup.visible)
            exporter.errorDialog.close()
            exporter.proxy = null
            verify(!exporter.start("file://" + _test_dir + "/none.xlsx", 0))
            compare(exporter.errorText, "The export could not be started.")
        } finally {
            exporter.errorDialog.close()
            proxy.destroy()
        }
    }

    function test_filter_combo_colours_data() {
        return [
            { tag: "nothing chosen", chosen: [], found: true, colour: "" },
            { tag: "everything chosen", chosen: [1, 2], found: false, colour: "" },
            { tag: "some chosen, rows found", chosen: [2], found: true, colour: "found" },
            { tag: "some chosen, nothing found", chosen: [2], found: false, colour: "notFound" }
        ]
    }

    function test_filter_combo_colours(data) {
        const box = createTemporaryObject(comboComponent, testCase)
        const normal = box.palette.button
        box.foundSome = data.found
        box.selectedValues = data.chosen
        compare(box.state, data.colour)
        const expected = data.colour === "found" ? Common.Style.filterFoundColor
                       : data.colour === "notFound" ? Common.Style.filterNotFoundColor : normal
        compare(box.palette.button, expected)
    }

    // Many chosen values end in an ellipsis inside the box (which has no clip of its own: the
    // filter rows clip it).
    function test_filter_combo_elides_a_long_choice() {
        const box = createTemporaryObject(comboComponent, testCase)
        box.displayText = "Studio A; Studio B; Studio C; Gallery; Control room"
        verify(box.contentItem.truncated)
        verify(box.contentItem.x + box.contentItem.width <= box.width)
        box.displayText = "Type"
        verify(!box.contentItem.truncated)
    }

    function test_hide_column_entry_data() {
        return [
            { tag: "no column", column: -1, shown: false },
            { tag: "never hidden", column: 277, shown: false },
            { tag: "other column", column: 300, shown: true }
        ]
    }

    function test_hide_column_entry(data) {
        const menu = createTemporaryObject(columnsMenuComponent, testCase, {
            columnsDialog: createTemporaryObject(dialogComponent, testCase)
        })
        watch(menu, "hideColumnRequired")
        menu.hideColumnMenuItem.column = data.column
        menu.open()
        tryVerify(() => menu.opened)
        compare(menu.hideColumnMenuItem.visible, data.shown)
        if (data.shown) {
            menu.hideColumnMenuItem.triggered()
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.column)
        }
        menu.close()
        tryCompare(menu.hideColumnMenuItem, "column", -1)
    }

    // The shown rows into a CSV file, off the GUI thread like the XLSX export, with its own texts.
    function test_csv_export_hand_off() {
        const proxy = Qt.createQmlObject(
            "import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }", testCase)
        const dialog = createTemporaryObject(acceptedDialog, testCase)
        const exporter = createTemporaryObject(exportComponent, testCase, { proxy: proxy, csvSaveDialog: dialog })
        watch(exporter, "finished")
        try {
            dialog.selectedFile = "file://" + _test_dir + "/devices.csv"
            dialog.accepted()
            verify(exporter.running)
            verify(proxy.exportRunning, "the menu never waits for the export")
            compare(findChild(exporter.progressPopup.contentItem, "exportProgressText").text, "Exporting into .csv file...")
            tryCompare(spy, "count", 1)
            compare(spy.signalArguments[0][0], true)
            verify(!exporter.progressPopup.visible)
            dialog.selectedFile = "file:///dev/full"
            dialog.accepted()
            tryCompare(spy, "count", 2)
            compare(spy.signalArguments[1][0], false)
            tryVerify(() => exporter.errorDialog.opened)
            compare(exporter.errorDialog.title, "Export into .csv file")
            verify(exporter.errorText.length > 0)
        } finally {
            exporter.errorDialog.close()
            proxy.destroy()
        }
    }

    function test_column_menu_sub_menus_and_export() {
        const chooser = createTemporaryObject(dialogComponent, testCase)
        const xlsx = createTemporaryObject(fakeXlsxDialog, testCase)
        const csv = createTemporaryObject(fakeXlsxDialog, testCase, { filtered: false })
        const menu = createTemporaryObject(columnsMenuComponent, testCase,
                                           { columnsDialog: chooser, xlsxSaveDialog: xlsx, csvSaveDialog: csv })
        compare(menu.count, 3)
        const csvItem = findChild(menu.contentItem, "exportCsvItem")
        menu.open()
        tryVerify(() => menu.opened)
        verify(!csvItem.visible)
        menu.showCsvSaveDialog = true
        verify(csvItem.visible)
        menu.close()
        tryVerify(() => !menu.visible)
        // The CSV entry asks for the shown rows' file.
        csvItem.triggered()
        compare(csv.opened, 1)
        compare(csv.filtered, true)
        menu.showChannelsMenu = true
        menu.showXlsxSaveDialog = true
        compare(menu.count, 5)
        verify(menu.channels_menu && menu.exportXlsxMenu)
        // A channel choice that differs is copied and reported; the same one is not.
        watch(menu, "triggered")
        menu.channels_menu.itemTriggered(0)
        compare(spy.count, 0)
        menu.channels_menu.itemTriggered(2)
        compare(spy.count, 1)
        compare(menu.channelSlotsFilter, 2)
        // The export entries set the kind of rows and open the owner's dialog, nothing more.
        menu.exportXlsxMenu.actionAt(0).trigger()
        compare(xlsx.entryType, 0)
        compare(xlsx.opened, 1)
        menu.exportXlsxMenu.actionAt(2).trigger()
        compare(xlsx.entryType, 2)
        // Turned off, the sub-menus are destroyed.
        menu.showChannelsMenu = false
        menu.showXlsxSaveDialog = false
        compare(menu.count, 3)
        verify(menu.channels_menu === null && menu.exportXlsxMenu === null)
        // The chooser opens at the entry.
        menu.open()
        tryVerify(() => menu.opened)
        mouseClick(findChild(menu.contentItem, "changeColumnsItem"))
        tryVerify(() => chooser.opened)
    }

    function test_custom_attribute_filter() {
        attributeModel.calls = []
        const control = createTemporaryObject(customFilterComponent, testCase)
        tryVerify(() => control.children.length > 0 && control.children[0].attributeDescr !== undefined)
        const box = control.children[0]
        compare(box.displayText, "Location")
        // All values alike: nothing ticked; the items name the empty value.
        box.popup.open()
        tryVerify(() => box.popup.opened)
        compare(box.selectedValues, [])
        compare(box.attributeItems.map(item => item.text), ["Studio", "<blank>", "Hall"])
        // Some values: the filter gets them and the box names them.
        box.selectedValues = ["", "Hall"]
        compare(attributeModel.calls[attributeModel.calls.length - 1], ["in", 1201, ["", "Hall"]])
        compare(box.displayText, "<blank>; Hall")
        verify(box.foundSome)
        // Every value: the attribute's filter is reset.
        box.selectedValues = ["Studio", "", "Hall"]
        compare(attributeModel.calls[attributeModel.calls.length - 1], ["all", 1201])
        compare(box.displayText, "Location")
        box.popup.close()
        // Reopened over a model that includes some values: those are ticked.
        attributeModel.values = [[{ value: "Studio", included: false }, { value: "Hall", included: true }]]
        box.popup.open()
        tryVerify(() => box.popup.opened)
        compare(box.selectedValues, ["Hall"])
        compare(box.displayText, "Hall")
        control.resetFilter()
        compare(attributeModel.calls[attributeModel.calls.length - 1], ["all", 1201])
        compare(box.displayText, "Location")
        box.popup.close()
    }

    function test_dynamic_menu() {
        const menu = createTemporaryObject(dynamicMenuComponent, testCase)
        const a = { object: menu.objectFromComponent(entryComponent, { text: "A" }), isMenu: false }
        const b = { object: menu.objectFromComponent(entryComponent, { text: "B" }), isMenu: false }
        // A record without an object is skipped and takes no position.
        menu.insertItems([a, { object: null, isMenu: false }, b], 0)
        compare(menu.count, 2)
        compare(menu.itemAt(0).text, "A")
        compare(menu.itemAt(1).text, "B")
        menu.insertSeparator(1)
        compare(menu.count, 3)
        verify(menu.itemAt(1) instanceof MenuSeparator)
        compare(menu.menuItems.length, 3)
        menu.open()
        tryVerify(() => menu.opened)
        menu.close()
        tryCompare(menu, "count", 0)
        compare(menu.menuItems.length, 0)
        verify(a.object === null)
    }
}
