import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The log table over the real statistics table and its sort model: selection by keys and mouse,
// what Ctrl+C puts into the clipboard, the width rule, search highlighting, following new rows,
// the column menu and the stored column choice, and the slot filter popup.
TestCase {
    id: testCase
    name: "StatisticsTable"
    when: windowShown
    visible: true
    width: 900
    height: 500

    FakeAppWindow { id: appWindow }

    // Author (text), active time (text) and abonents (list) are the columns the tests show.
    readonly property int authorRole: 261
    readonly property int activeRole: 266
    readonly property int abonentsRole: 267

    Component {
        id: table_component
        StatisticsTable {
            width: 600
            height: 300
        }
    }
    Component {
        id: search_component
        SearchRow { alwaysExpanded: true }
    }
    TextEdit { id: clipboard_reader; visible: false }

    function clipboardText() {
        clipboard_reader.text = ""
        clipboard_reader.paste()
        return clipboard_reader.text
    }
    function setClipboard(text) {
        clipboard_reader.text = text
        clipboard_reader.selectAll()
        clipboard_reader.copy()
    }
    // Rows "author0", "author1", ...; `authors` replaces the generated texts.
    function load(count, authors, masters) {
        const rows = []
        for (let i = 0; i < count; ++i) {
            rows.push({ ConnectionId: "c" + i, CreationAuthor: authors ? authors[i % authors.length] : "author" + i,
                        ActiveTimeS: i, ReplicationMasters: masters || [], Abonents: [{ Id: "a" + i, Title: "One " + i }, { Id: "b" + i }] })
        }
        compare(_statistics_model.setJsonData(JSON.stringify({ ConnectionStatistics: rows })), count)
    }
    function makeTable(rows, properties) {
        load(rows)
        const table = createTemporaryObject(table_component, testCase, properties || {})
        verify(table)
        const model = Qt.createQmlObject("import voder.gui; StatisticsSortModel { sourceStatisticsModel: _statistics_model }",
                                         table, "tst_StatisticsTable")
        model.columnsFilter = [authorRole, activeRole, abonentsRole]
        table.model = model
        table.clickTimer.interval = 3600000  // a test ends each click by hand
        tryVerify(() => table.table.rows === rows && cell(table, 0, 0) !== null)
        return table
    }
    function column(table, role) {
        for (let i = 0; i < table.table.columns; ++i) {
            if (table.model.getColumnRole(i) === role)
                return i
        }
        return -1
    }
    function cell(table, row, col) { return table.table.itemAtCell(Qt.point(col, row)) }
    function selectedRows(table) {
        const rows = []
        for (const index of table.selectionTableModel.selectedIndexes)
            rows.push(index.row)
        return rows.sort((a, b) => a - b)
    }
    function currentRow(table) {
        const current = table.selectionTableModel.currentIndex
        return current.valid ? current.row : -1
    }
    function rowShown(table, row) {
        const item = cell(table, row, 0)
        const view = table.table
        return item !== null && item.y >= view.contentY - 1 && item.y + item.height <= view.contentY + view.height + 1
    }
    // One click ends as a single click when the double click's timer fires.
    function click(table, row, col, modifiers) {
        if (!cell(table, row, col)) {
            TolCommonUi.TableViews.positionAtRow(table.table, row, TableView.Contain)
            tryVerify(() => cell(table, row, col) !== null)
        }
        mouseClick(cell(table, row, col), 5, 5, Qt.LeftButton, modifiers || Qt.NoModifier)
        const timer = table.clickTimer
        if (timer.running) {
            timer.stop()
            timer.triggered()
        }
    }
    function doubleClick(table, row, col) {
        mouseClick(cell(table, row, col), 5, 5)
        mouseClick(cell(table, row, col), 5, 5)
    }
    // The border handle of a column's title, found again after each reset remade the titles.
    function handle(table, col) {
        const area = findChild(table.tableHeader.itemAtCell(Qt.point(col, 0)), "handle_mouse_area")
        verify(area)
        return area
    }
    function copy(table) { keyClick(Qt.Key_C, Qt.ControlModifier) }
    function records(table, rows) { return rows.map(row => String(table.model.getRecord(row))).join("\n") }

    function init() {
        _context.clearSettings()
    }

    function test_keys_data() {
        return [
            { tag: "Down without a current row selects the first", start: -1, keys: [Qt.Key_Down], rows: [0], current: 0 },
            { tag: "Up on the first row changes nothing", start: 0, keys: [Qt.Key_Up], rows: [0], current: 0 },
            { tag: "Down on the last row changes nothing", start: 39, keys: [Qt.Key_Down], rows: [39], current: 39 },
            { tag: "Down moves the single selection", start: 3, keys: [Qt.Key_Down, Qt.Key_Down], rows: [5], current: 5 },
            { tag: "Shift+Down adds row after row", start: 2, keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down],
              shift: true, rows: [2, 3, 4, 5], current: 5 },
            { tag: "Shift+Up adds upwards", start: 6, keys: [Qt.Key_Up, Qt.Key_Up], shift: true, rows: [4, 5, 6], current: 4 },
            { tag: "Shift before any selection does nothing", start: -1, keys: [Qt.Key_Down], shift: true, rows: [], current: -1 },
            { tag: "End selects the last row", start: 0, keys: [Qt.Key_End], rows: [39], current: 39 },
            { tag: "Home after End selects the first row", start: 0, keys: [Qt.Key_End, Qt.Key_Home], rows: [0], current: 0 },
            { tag: "Page Down then Page Up returns to the top", start: 0, keys: [Qt.Key_PageDown, Qt.Key_PageUp], rows: [0], current: 0 },
            { tag: "Page Up beyond the top changes nothing", start: 2, keys: [Qt.Key_PageUp], rows: [2], current: 2 },
        ]
    }
    function test_keys(data) {
        const table = makeTable(40)
        if (data.start >= 0)
            click(table, data.start, 0)
        table.table.forceActiveFocus()
        for (const key of data.keys) {
            keyClick(key, data.shift ? Qt.ShiftModifier : Qt.NoModifier)
            if (data.current >= 0)
                tryVerify(() => rowShown(table, currentRow(table)), 1000, "current row in view after key " + key)
        }
        compare(selectedRows(table), data.rows)
        compare(currentRow(table), data.current)
        if (data.current === 0)
            compare(table.table.contentY, 0)
    }

    function test_page_down_past_the_view() {
        const table = makeTable(40)
        click(table, 0, 0)
        const page = table.rowsPerPage
        keyClick(Qt.Key_PageDown)
        compare(currentRow(table), page)
        // The next target starts below the view: the row two above it ends at the bottom, alone.
        keyClick(Qt.Key_PageDown)
        compare(selectedRows(table), [2 * page - 2])
        tryVerify(() => rowShown(table, 2 * page - 2))
    }

    function test_mouse_and_copy_data() {
        const N = Qt.NoModifier
        return [
            { tag: "single click copies the row's record", after: [[3, 0, N]], rows: [3] },
            { tag: "Shift click copies the rows between", after: [[1, 0, N], [3, 1, Qt.ShiftModifier]], rows: [1, 2, 3] },
            { tag: "Ctrl click toggles rows", after: [[1, 0, N], [4, 0, Qt.ControlModifier], [1, 0, Qt.ControlModifier]],
              rows: [4] },
            { tag: "double click copies that cell alone", before: [[1, 0, N]], double: [2, 0], cell: "author2" },
            { tag: "a single click after a double click copies rows again", double: [2, 0], after: [[5, 1, N]], rows: [5] },
            { tag: "double click on a list cell copies its texts", double: [1, 2], cell: "One 1; b1" },
        ]
    }
    function test_mouse_and_copy(data) {
        const table = makeTable(10)
        setClipboard("before")
        const columns = [column(table, authorRole), column(table, activeRole), column(table, abonentsRole)]
        for (const [row, col, modifiers] of data.before || [])
            click(table, row, columns[col], modifiers)
        if (data.double)
            doubleClick(table, data.double[0], columns[data.double[1]])
        for (const [row, col, modifiers] of data.after || [])
            click(table, row, columns[col], modifiers)
        verify(table.table.activeFocus)
        copy(table)
        if (data.cell !== undefined) {
            verify(table.selectionTableModel.cellSelected)
            compare(clipboardText(), data.cell)
            verify(cell(table, data.double[0], columns[data.double[1]]).isCellSelected)
            verify(!cell(table, data.double[0], columns[(data.double[1] + 1) % 3]).isCellSelected)
        } else {
            verify(!table.selectionTableModel.cellSelected)
            compare(selectedRows(table), data.rows)
            compare(clipboardText(), records(table, data.rows))
        }
    }

    function test_copy_with_nothing_selected_keeps_the_clipboard() {
        const table = makeTable(5)
        setClipboard("before")
        table.table.forceActiveFocus()
        copy(table)
        compare(clipboardText(), "before")
    }

    // A hand-set width stays whatever the texts; a double left click on its border returns the
    // column to its default, from where it grows with its texts again.
    function test_hand_set_width_kept_and_reset() {
        const table = makeTable(3)
        const col = column(table, authorRole)
        table.tableHeader.setColumnWidth(col, 120)
        tryCompare(cell(table, 0, col), "width", 120)
        load(3, ["a very long author name that needs far more room than one hundred and twenty pixels"])
        tryVerify(() => cell(table, 0, col) !== null && cell(table, 0, col).text.length > 20)
        compare(table.widthOfColumn(col), 120)
        verify(cell(table, 0, col).textItem.truncated)
        mouseDoubleClickSequence(handle(table, col), 3, 3, Qt.LeftButton)
        verify(table.headerManualColumnWidths[authorRole] === undefined)
        tryVerify(() => table.widthOfColumn(col) > table.defaultColumnWidth)
        const wanted = cell(table, 0, col).getDesiredWidth()
        tryCompare(cell(table, 0, col), "width", wanted)
        compare(cell(table, 0, col).textItem.truncated, false)
    }

    function test_fit_to_content_and_growth() {
        const table = makeTable(3)
        const col = column(table, authorRole)
        compare(table.widthOfColumn(col), table.defaultColumnWidth)  // short texts do not narrow it
        load(3, ["a long author name, wider than the default"])
        tryVerify(() => cell(table, 0, col) !== null && table.widthOfColumn(col) === cell(table, 0, col).getDesiredWidth())
        const grown = table.widthOfColumn(col)
        verify(grown > table.defaultColumnWidth)
        load(3, ["x"])
        tryVerify(() => cell(table, 0, col) !== null && cell(table, 0, col).text === "x")
        compare(table.widthOfColumn(col), grown)  // growth never narrows
        // A middle double click fits to the widest of the default, the title and the visible cells.
        table.tableHeader.setColumnWidth(col, 400)
        tryCompare(cell(table, 0, col), "width", 400)
        mouseDoubleClickSequence(handle(table, col), 3, 3, Qt.MiddleButton)
        verify(table.headerManualColumnWidths[authorRole] === undefined)
        compare(table.widthOfColumn(col), table.defaultColumnWidth)
        table.autoGrowNonManualColumnWidths = false
        load(3, ["a long author name, wider than the default"])
        tryVerify(() => cell(table, 0, col) !== null && cell(table, 0, col).textItem.truncated)
        compare(table.widthOfColumn(col), table.defaultColumnWidth)
        mouseDoubleClickSequence(handle(table, col), 3, 3, Qt.MiddleButton)
        compare(table.widthOfColumn(col), cell(table, 0, col).getDesiredWidth())
    }

    function test_search_highlight_data() {
        return [
            { tag: "contains", text: "thor1", found: [false, true] },
            { tag: "empty search", text: "", found: [false, false] },
            { tag: "whole word misses a part", text: "thor1", wholeWord: true, found: [false, false] },
            { tag: "whole word matches the text", text: "author1", wholeWord: true, found: [false, true] },
            { tag: "case ignored", text: "AUTHOR", found: [true, true] },
            { tag: "case sensitive", text: "AUTHOR", caseSensitive: true, found: [false, false] },
        ]
    }
    function isRed(color) { return color.r > 0.8 && color.g < 0.3 && color.b < 0.3 }
    function test_search_highlight(data) {
        const search = createTemporaryObject(search_component, testCase)
        const table = makeTable(2, { searchRow: search })
        const col = column(table, authorRole)
        findChild(search, "wholeWordButton").checked = !!data.wholeWord
        findChild(search, "caseSensitiveButton").checked = !!data.caseSensitive
        findChild(search, "searchField").text = data.text
        compare([cell(table, 0, col).textFound, cell(table, 1, col).textFound], data.found)
        const found = data.found.indexOf(true)
        if (found < 0)
            return
        const item = cell(table, found, col)
        // The table is grabbed: a grab of a cell inside the view's content comes out shifted.
        const image = grabImage(table)
        const at = item.mapToItem(table, 0, 0)
        verify(Qt.colorEqual(image.pixel(at.x + 1, at.y + 1), "yellow"), "yellow background")
        let red = false
        for (let x = at.x; x < at.x + item.width && !red; ++x) {
            for (let y = at.y; y < at.y + item.height && !red; ++y)
                red = isRed(image.pixel(x, y))
        }
        verify(red, "red text")
        table.searchRow = null
        verify(!cell(table, found, col).textFound)
    }

    function test_list_cell_scrolls_its_lines() {
        const table = makeTable(2)
        // Three masters get a row two lines high: the third line scrolls into view.
        load(2, null, [{ Id: "m1" }, { Id: "m2" }, { Id: "m3" }])
        table.model.columnsFilter = [authorRole, 259, abonentsRole]
        tryVerify(() => column(table, 259) >= 0 && cell(table, 0, column(table, 259)) !== null
                  && cell(table, 0, column(table, 259)).lines !== undefined)
        const list = cell(table, 0, column(table, 259)).lines
        compare(list.count, 3)
        verify(list.contentHeight > list.height)
        list.contentY = list.contentHeight - list.height
        verify(list.contentY > 0)
    }

    function test_follows_new_rows() {
        const table = makeTable(3, { autoScroll: true })
        // Rows that all fit are shown from the top, wherever the view stood.
        table.table.contentY = 20
        load(4)
        tryCompare(table.table, "contentY", table.table.originY)
        load(60)
        tryVerify(() => rowShown(table, 59))
        table.autoScroll = false
        table.table.contentY = 0
        load(80)
        tryCompare(table.table, "rows", 80)
        compare(table.table.contentY, 0)
        table.scrollToEnd()
        tryVerify(() => rowShown(table, 79))
        // A new load of as many rows is shown from the top, or from the end when following.
        load(80)
        tryCompare(table.table, "contentY", table.table.originY)
        table.autoScroll = true
        load(80)
        tryVerify(() => rowShown(table, 79))
    }

    // A new load over shown rows with the same columns: the cells are kept and show the new
    // texts, the rows left over go or the new ones come at the end, and nothing stays selected.
    SignalSpy { id: reset_spy; signalName: "modelReset" }
    function test_load_replaces_the_shown_rows_in_place_data() {
        return [
            { tag: "same count", count: 10 },
            { tag: "fewer rows", count: 4 },
            { tag: "more rows", count: 14 },
        ]
    }
    function test_load_replaces_the_shown_rows_in_place(data) {
        const table = makeTable(10)
        const author = column(table, authorRole)
        click(table, 1, author)
        click(table, 3, author, Qt.ShiftModifier)
        compare(selectedRows(table), [1, 2, 3])
        const kept = cell(table, 0, author)
        reset_spy.target = table.model
        reset_spy.clear()
        const authors = []
        for (let i = 0; i < data.count; ++i)
            authors.push("new" + i)
        load(data.count, authors)
        compare(reset_spy.count, 0)
        tryCompare(table.table, "rows", data.count)
        tryVerify(() => cell(table, 3, author) !== null && cell(table, 3, author).text === "new3")
        for (let row = 0; row < 4; ++row)
            compare(cell(table, row, author).text, "new" + row)
        // With as many rows the view lays out nothing again: the same cells show the new texts.
        if (data.count === 10)
            compare(cell(table, 0, author), kept)
        compare(selectedRows(table), [])
        compare(currentRow(table), -1)
        verify(!cell(table, 2, author).isSelected)
        // Copying after the load copies nothing stale.
        setClipboard("before")
        copy(table)
        compare(clipboardText(), "before")
    }

    SignalSpy { id: right_click_spy; signalName: "headerRightClicked" }
    function test_header_right_click() {
        const table = makeTable(2)
        right_click_spy.target = table
        right_click_spy.clear()
        const header = table.tableHeader
        const title = header.itemAtCell(Qt.point(column(table, activeRole), 0))
        mouseClick(title, title.width / 2, title.height / 2, Qt.RightButton)
        const last = header.itemAtCell(Qt.point(table.table.columns - 1, 0))
        mouseClick(header, last.x + last.width + 20, header.height / 2, Qt.RightButton)
        compare(right_click_spy.count, 2)
        compare(right_click_spy.signalArguments[0][1], activeRole)
        compare(right_click_spy.signalArguments[1][1], -1)
    }

    Component {
        id: menu_component
        StatColumnsMenu { nonDisabledColumns: [261] }
    }
    SignalSpy { id: hide_spy; signalName: "hideColumnRequired" }
    function test_hide_column_offered_data() {
        return [
            { tag: "without a column", column: -1, offered: false },
            { tag: "a column that stays", column: 261, offered: false },
            { tag: "another column", column: 266, offered: true },
        ]
    }
    // An added entry is placed when the menu is next laid out.
    function waitForEntry(menu, entry) {
        tryVerify(() => entry.y > 0 && menu.height >= entry.y + entry.height)
    }
    function test_hide_column_offered(data) {
        const menu = createTemporaryObject(menu_component, testCase)
        hide_spy.target = menu
        hide_spy.clear()
        menu.hideColumnMenuItem.column = data.column
        menu.open()
        tryCompare(menu, "opened", true)
        compare(menu.count, data.offered ? 2 : 1)
        if (data.offered) {
            waitForEntry(menu, menu.hideColumnMenuItem)
            mouseClick(menu.hideColumnMenuItem)
            compare(hide_spy.count, 1)
            compare(hide_spy.signalArguments[0][0], data.column)
        } else {
            menu.close()
        }
        tryCompare(menu, "visible", false)
        compare(menu.hideColumnMenuItem.column, -1)
        menu.open()
        tryCompare(menu, "opened", true)
        compare(menu.count, 1)
        menu.close()
    }

    Component {
        id: columns_component
        LogTableColumns {
            category: "TableTest"
            sourceModel: _statistics_model
            defaultColumnRoles: [267, 261]
            nonDisabledColumns: [267]
        }
    }
    function makeColumns(table) {
        return createTemporaryObject(columns_component, testCase, { table: table, sortModel: table.model })
    }
    // The column choice, order and hand-set widths live in the category and come back.
    function test_columns_are_stored() {
        const table = makeTable(2)
        const columns = makeColumns(table)
        verify(columns)
        tryVerify(() => String(_context.storedValue("TableTest", "initialized")) === "true")
        compare(Array.from(table.model.columnsFilter).sort(), [261, 267])
        compare(_context.storedValue("TableTest", "manualColumnWidths"), "{}")
        columns.hideColumn(261)
        compare(Array.from(table.model.columnsFilter), [267])
        compare(Array.from(columns.chooser.selectedValues), [267])
        columns.chooser.list.changeAllSelection(false)  // the abonents column always stays
        compare(Array.from(table.model.columnsFilter), [267])
        columns.chooser.selectedValues = [267, 266]
        compare(Array.from(table.model.columnsFilter).sort(), [266, 267])
        table.tableHeader.setColumnWidth(column(table, 266), 150)
        tryVerify(() => _context.storedValue("TableTest", "manualColumnWidths") === JSON.stringify({ "266": 150 }))
        // Reset by its border, the width is no longer stored; set again, it is stored anew.
        mouseDoubleClickSequence(handle(table, column(table, 266)), 3, 3, Qt.LeftButton)
        tryVerify(() => _context.storedValue("TableTest", "manualColumnWidths") === "{}")
        table.tableHeader.setColumnWidth(column(table, 266), 150)
        tryVerify(() => _context.storedValue("TableTest", "manualColumnWidths") === JSON.stringify({ "266": 150 }))
        table.model.moveRootColumn(column(table, 266), 0)
        tryVerify(() => table.model.getColumnRole(0) === 266)
        tryVerify(() => {
            const order = JSON.parse(_context.storedValue("TableTest", "storedColumnsOrder"))
            return order.indexOf(266) >= 0 && order.indexOf(266) < order.indexOf(267)
        })
        columns.destroy()
        table.destroy()

        const again = makeTable(2)
        const restored = makeColumns(again)
        compare(Array.from(again.model.columnsFilter).sort(), [266, 267])
        compare(again.model.getColumnRole(0), 266)
        compare(again.headerManualColumnWidths[266], 150)
        compare(Array.from(restored.chooser.selectedValues).map(Number).sort(), [266, 267])
    }

    function test_menu_hides_through_the_columns() {
        const table = makeTable(2)
        const columns = makeColumns(table)
        const title = table.tableHeader.itemAtCell(Qt.point(column(table, authorRole), 0))
        mouseClick(title, title.width / 2, title.height / 2, Qt.RightButton)
        tryCompare(columns.menu, "opened", true)
        compare(columns.menu.count, 2)
        waitForEntry(columns.menu, columns.menu.hideColumnMenuItem)
        mouseClick(columns.menu.hideColumnMenuItem)
        compare(Array.from(table.model.columnsFilter), [abonentsRole])
        tryVerify(() => String(_context.storedValue("TableTest", "storedColumnRoles")) === String(abonentsRole))
    }

    Component {
        id: popup_component
        SlotFilterPopup {
            slotsPerPage: [{ type: "KP-401", number: 4 }, { type: "KP-403", number: 2 }]
        }
    }
    SignalSpy { id: applied_spy; signalName: "applied" }
    function choose(popup, typeText, page, button) {
        popup.deviceTypeBox.currentIndex = popup.deviceTypeBox.find(typeText)
        popup.pageField.text = page
        popup.buttonBox.currentIndex = button
        mouseClick(popup.addButton)
    }
    function test_slot_popup() {
        const popup = createTemporaryObject(popup_component, testCase)
        applied_spy.target = popup
        popup.open()
        tryCompare(popup, "opened", true)
        verify(!popup.applyButton.enabled)  // nothing listed yet
        compare(popup.pageField.text, "1")
        choose(popup, "KP-401", "2", 3)
        choose(popup, "KP-401", "2", 3)  // the same entry again
        choose(popup, "KP-403", "", 1)   // an empty page is page 0
        compare(popup.entries.length, 2)
        const first = popup.entries[0]
        compare([first.name, first.page, first.button], ["KP-401 2:4", 1, 3])
        compare(first.device, popup.deviceTypes[popup.deviceTypeBox.find("KP-401")].role)
        compare(first.role, popup.deviceTypeBox.find("KP-401") + ":1:3")
        compare([popup.entries[1].name, popup.entries[1].page], ["KP-403 :2", 0])
        verify(popup.applyButton.enabled)
        // Nothing checked: an empty filter and an empty view.
        mouseClick(popup.applyButton)
        compare(applied_spy.count, 1)
        compare(applied_spy.signalArguments[0][0], [])
        compare(applied_spy.signalArguments[0][1], "")
        tryCompare(popup, "visible", false)
        popup.open()
        popup.entryList.selectedValues = [popup.entries[1].role, popup.entries[0].role]
        mouseClick(popup.applyButton)
        compare(popup.selectedSlotsFilter.map(entry => entry.name), ["KP-401 2:4", "KP-403 :2"])  // list order
        compare(popup.selectedSlotsView, "KP-401 2:4,KP-403 :2")
        popup.open()
        popup.clear()
        compare([popup.pageField.text, popup.deviceTypeBox.currentIndex, popup.buttonBox.currentIndex], ["1", 0, 0])
        compare([popup.selectedSlotsFilter, popup.selectedSlotsView, popup.entryList.selectedValues], [[], "", []])
        compare(popup.entries.length, 2)
        mouseClick(popup.cancelButton)
        tryCompare(popup, "visible", false)
        compare(applied_spy.count, 2)
    }

    function test_page_field_takes_whole_numbers_from_1_to_10000() {
        const popup = createTemporaryObject(popup_component, testCase)
        popup.open()
        const field = popup.pageField
        field.text = ""
        field.forceActiveFocus()
        for (const typed of ["0", "a", "-"]) {
            keyClick(typed)
            compare(field.text, "", typed)
        }
        keyClick("1")
        keyClick("0")
        keyClick("0")
        keyClick("0")
        keyClick("0")
        compare(field.text, "10000")
        keyClick("0")
        compare(field.text, "10000")
    }

    function test_add_is_off_for_a_type_without_buttons() {
        const popup = createTemporaryObject(popup_component, testCase)
                popup.deviceTypeBox.currentIndex = popup.deviceTypeBox.find("KP-405")
        compare(popup.buttonBox.count, 0)
        verify(!popup.addButton.enabled)
        popup.deviceTypeBox.currentIndex = popup.deviceTypeBox.find("KP-401")
        compare(popup.buttonBox.count, 4)
        compare(popup.buttonBox.displayText, "1")
    }
}
