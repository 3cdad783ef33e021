import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The base table and its header over the real sort and filter proxy and the test program's small
// table source (`_table_source`, `_table_proxy`): sorting, column drops, resizing, selection by
// mouse and keys, focus leaving by Tab, scroll bars and the selected rows' objects.
TestCase {
    id: testCase
    name: "Tables"
    width: 800
    height: 400
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakeDataManager { id: dataManager }

    QtObject { id: object11; objectName: "object11"; property bool valid: true }
    QtObject { id: object12; objectName: "object12"; property bool valid: true }
    QtObject { id: object14; objectName: "object14"; property bool valid: false }

    readonly property var fiveRows: [
        { handle: 11, "277": "Alpha", "290": "Panel A", "300": "3" },
        { handle: 12, "277": "Bravo", "290": "Panel B", "300": "1" },
        { handle: 13, "277": "Charlie", "290": "Beltpack", "300": "5" },
        { handle: 14, "277": "Delta", "290": "Gateway", "300": "2" },
        { handle: 15, "277": "Echo", "290": "Trunk", "300": "4" }
    ]

    Component {
        id: tableComponent
        Item {
            property alias table: table
            property alias before: before
            property alias after: after
            property int keysSeenOutside: 0
            anchors.fill: parent
            Keys.onPressed: ++keysSeenOutside
            TextField { id: before; objectName: "before"; width: 100 }
            Common.BaseTableArea {
                id: table
                y: 40
                width: 600
                height: 300
                model: _table_proxy
            }
            TextField { id: after; objectName: "after"; y: 350; width: 100 }
        }
    }

    SignalSpy { id: resetSpy; signalName: "resetDefaultWidthRequested" }
    SignalSpy { id: fitSpy; signalName: "fitContentRequested" }
    SignalSpy { id: rightClickSpy; signalName: "headerRightClicked" }
    SignalSpy { id: leftTapSpy; signalName: "delegateLeftClicked" }
    SignalSpy { id: rightTapSpy; signalName: "delegateRightClicked" }

    function watchTaps(table) {
        leftTapSpy.target = table
        rightTapSpy.target = table
        leftTapSpy.clear()
        rightTapSpy.clear()
    }

    function initTestCase() {
        dataManager.objects = { 11: object11, 12: object12, 14: object14 }
        _context.set("_icom_data_manager", dataManager)
    }

    function init() {
        object11.valid = true
        object12.valid = true
        dataManager.asked = []
        _table_proxy.columnsFilter = []
        _table_proxy.columnsOrder = [277, 290, 300, 301]
        _table_proxy.setSortParams(277, Qt.AscendingOrder)
        _table_source.reset(fiveRows)
    }

    // A table, then a reset of its rows (which selects the first one).
    function makeTable(rows) {
        const page = createTemporaryObject(tableComponent, testCase)
        verify(page)
        _table_source.reset(rows === undefined ? fiveRows : rows)
        tryVerify(() => page.table.tableView.itemAtCell(Qt.point(0, 0)) !== null)
        tryVerify(() => page.table.tableHeader.itemAtCell(Qt.point(3, 0)) !== null)
        return page
    }
    function headerCell(table, column) { return table.tableHeader.itemAtCell(Qt.point(column, 0)) }
    function cell(table, row) {
        TolCommonUi.TableViews.positionAtRow(table.tableView, row, TableView.Contain)
        return table.tableView.itemAtCell(Qt.point(0, row))
    }
    function clickRow(table, row, modifiers) {
        const item = cell(table, row)
        verify(item, "row " + row)
        mouseClick(item, 10, item.height / 2, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
    }
    function selectedRows(table) {
        const rows = []
        const indexes = table.tableView.selectionModel.selectedIndexes
        for (let i = 0; i < indexes.length; ++i)
            rows.push(indexes[i].row)
        return rows.sort()
    }
    function currentRow(table) {
        const current = table.tableView.selectionModel.currentIndex
        return current.valid ? current.row : -1
    }
    function firstTexts(table) {
        return _table_proxy.data(_table_proxy.index(0, 0))
    }
    function order() {
        const roles = []
        for (let column = 0; column < 4; ++column)
            roles.push(_table_proxy.getColumnRole(column))
        return roles
    }

    function test_sort_by_click() {
        const table = makeTable().table
        const title = headerCell(table, 0)
        // The title column starts sorted ascending, so its first click sorts descending.
        verify(title.sorted && title.showSortIndicator)
        verify(String(findChild(title, "sortChevron").source).endsWith("less_black_36dp"))
        compare(findChild(title, "sortChevron").status, Image.Ready)
        mouseClick(title)
        compare(table.tableHeader.ascending, false)
        compare(firstTexts(table), "Echo")
        verify(String(findChild(title, "sortChevron").source).endsWith("more_black_36dp"))
        mouseClick(title)
        compare(table.tableHeader.ascending, true)
        compare(firstTexts(table), "Alpha")
        // Another column sorts ascending first whatever the direction was.
        mouseClick(title)
        mouseClick(headerCell(table, 2))
        compare(_table_proxy.roleForSortColumn, 300)
        compare(table.tableHeader.ascending, true)
        compare(firstTexts(table), "Bravo")
        tryVerify(() => !headerCell(table, 0).showSortIndicator)

        // Not sortable: nothing sorts and no chevron, a right click still reports the role.
        table.tableHeader.sortDisabledRoles = [290]
        mouseMove(headerCell(table, 1), 30, 10)
        verify(!headerCell(table, 1).showSortIndicator)
        mouseClick(headerCell(table, 1))
        compare(_table_proxy.roleForSortColumn, 300)
        rightClickSpy.target = table
        rightClickSpy.clear()
        mouseClick(headerCell(table, 1), 30, 10, Qt.RightButton)
        compare(rightClickSpy.count, 1)
        compare(rightClickSpy.signalArguments[0][1], 290)
        compare(_table_proxy.roleForSortColumn, 300)
    }

    function test_column_drop_data() {
        // Dragging column `from` to the left or right half of column `to`.
        return [
            { tag: "own title", from: 1, to: 1, half: "left", marker: false, order: [277, 290, 300, 301] },
            { tag: "left half of the right neighbour", from: 1, to: 2, half: "left", marker: false, order: [277, 290, 300, 301] },
            { tag: "right half of the left neighbour", from: 1, to: 0, half: "right", marker: false, order: [277, 290, 300, 301] },
            { tag: "left half of the first column", from: 2, to: 0, half: "left", marker: false, order: [277, 290, 300, 301] },
            { tag: "right half of the first column", from: 2, to: 0, half: "right", marker: true, order: [277, 300, 290, 301] },
            { tag: "right half further on", from: 1, to: 2, half: "right", marker: true, order: [277, 300, 290, 301] },
            { tag: "left half further on", from: 1, to: 3, half: "left", marker: true, order: [277, 300, 290, 301] },
            { tag: "after the last", from: 1, to: 3, half: "right", marker: true, order: [277, 300, 301, 290] },
            { tag: "title column is not dragged", from: 0, to: 2, half: "right", marker: false, order: [277, 290, 300, 301] }
        ]
    }

    function test_column_drop(data) {
        const table = makeTable().table
        const source = headerCell(table, data.from)
        const target = headerCell(table, data.to)
        const x = data.half === "left" ? 10 : target.width - 10
        mousePress(source, 20, source.height / 2)
        mouseMove(source, 25, source.height / 2)
        mouseMove(target, x - 2, target.height / 2)
        mouseMove(target, x, target.height / 2)
        compare(findChild(target, "dropMarker").visible, data.marker)
        if (data.from !== 0)
            verify(table.tableHeader.draggable.dragged)
        // No handle shows or resizes while a title is dragged.
        verify(!headerCell(table, 3).resizeEnabled || data.from === 0)
        mouseRelease(target, x, target.height / 2)
        verify(!table.tableHeader.draggable.dragged)
        compare(table.tableHeader.draggable.column, -1)
        compare(order(), data.order)
        // A drag is no click: nothing sorted.
        compare(_table_proxy.roleForSortColumn, 277)
    }

    function test_resize_by_handle() {
        const table = makeTable().table
        const header = table.tableHeader
        const cellOne = headerCell(table, 1)
        const handle = findChild(cellOne, "col_size_handle")
        verify(handle)
        tryCompare(table.tableView, "columns", 4)
        tryVerify(() => table.tableView.columnWidth(1) === table.defaultColumnWidth)

        // As far left as it goes: the smallest width is the minimum plus the handle's offset.
        mousePress(handle, 3, 5)
        mouseMove(handle, -100, 5)
        mouseMove(handle, -300, 5)
        mouseRelease(handle, -300, 5)
        compare(header.manualColumnWidths[290], 19)
        tryVerify(() => table.tableView.columnWidth(1) === 19)

        // The width stays with the role when its column moves.
        _table_proxy.moveRootColumn(1, 4)
        compare(_table_proxy.getColumnRole(3), 290)
        tryVerify(() => table.tableView.columnWidth(3) === 19)
        tryVerify(() => table.tableView.columnWidth(1) === table.defaultColumnWidth)

        // Left double-click: back to the default width.
        resetSpy.target = header
        resetSpy.clear()
        const moved = findChild(headerCell(table, 3), "col_size_handle")
        mouseDoubleClickSequence(moved, 3, 5, Qt.LeftButton)
        compare(resetSpy.count, 1)
        compare(resetSpy.signalArguments[0][0], 290)
        verify(header.manualColumnWidths[290] === undefined)
        tryVerify(() => table.tableView.columnWidth(3) === table.defaultColumnWidth)

        // Middle double-click: fitted to the title and the rows on screen, never below the default.
        fitSpy.target = header
        fitSpy.clear()
        header.setColumnWidth(3, 40)
        tryVerify(() => table.tableView.columnWidth(3) === 40)
        mouseDoubleClickSequence(findChild(headerCell(table, 3), "col_size_handle"), 3, 5, Qt.MiddleButton)
        compare(fitSpy.count, 1)
        compare(fitSpy.signalArguments[0][2], 290)
        tryVerify(() => table.tableView.columnWidth(3) >= table.defaultColumnWidth)
        verify(header.manualColumnWidths[290] === undefined)
    }

    function test_mouse_selection() {
        const page = makeTable()
        const table = page.table
        // A reset selects the first row.
        tryVerify(() => selectedRows(table).join() === "0")
        clickRow(table, 2)
        compare(selectedRows(table), [2])
        compare(currentRow(table), 2)
        verify(table.tableView.activeFocus)
        clickRow(table, 4, Qt.ControlModifier)
        compare(selectedRows(table), [2, 4])
        clickRow(table, 2, Qt.ControlModifier)
        compare(selectedRows(table), [4])
        compare(currentRow(table), 2)
        clickRow(table, 0, Qt.ShiftModifier)
        compare(selectedRows(table), [0, 1, 2, 4])
        compare(currentRow(table), 0)
        clickRow(table, 1, Qt.ShiftModifier | Qt.ControlModifier)
        compare(selectedRows(table), [0, 1, 2, 4])
        // Shift with no current row clears the selection.
        table.tableView.clearSelectionAndSetCurrentSelectedIndex(null)
        clickRow(table, 3, Qt.ShiftModifier)
        compare(selectedRows(table), [])
        compare(currentRow(table), -1)
        // The reset-selection shortcut clears the focused table's selection and keeps its row.
        clickRow(table, 3)
        appWindow.resetSelection()
        compare(selectedRows(table), [])
        compare(currentRow(table), 3)
        // Taps report the tapped cell; a right tap leaves the selection alone.
        watchTaps(table)
        clickRow(table, 4)
        compare(leftTapSpy.count, 1)
        compare(leftTapSpy.signalArguments[0][1].row, 4)
        const item = cell(table, 1)
        mouseClick(item, 10, 5, Qt.RightButton)
        compare(rightTapSpy.count, 1)
        compare(rightTapSpy.signalArguments[0][1].row, 1)
        compare(selectedRows(table), [4])
        // Without selection a left tap neither selects nor reports; a right tap still reports.
        table.selectionAvailable = false
        clickRow(table, 2)
        compare(leftTapSpy.count, 1)
        compare(currentRow(table), 4)
        mouseClick(cell(table, 2), 10, 5, Qt.RightButton)
        compare(rightTapSpy.count, 2)
        table.selectionAvailable = true
        // A reset to an empty model selects nothing.
        _table_source.reset([])
        tryCompare(table.objectSelection, "selectedObjects", [])
        compare(currentRow(table), -1)
    }

    function test_keys_and_focus() {
        const rows = []
        for (let i = 0; i < 30; ++i)
            rows.push({ handle: 100 + i, "277": "Row " + (i < 10 ? "0" : "") + i })
        const page = makeTable(rows)
        const table = page.table
        const view = table.tableView
        tryVerify(() => selectedRows(table).join() === "0")
        view.clearSelectionAndSetCurrentSelectedIndex(null)
        view.forceActiveFocus()
        // Down with no current row takes the first; Up on the first changes nothing.
        keyClick(Qt.Key_Down)
        compare(selectedRows(table), [0])
        keyClick(Qt.Key_Up)
        compare(selectedRows(table), [0])
        compare(view.contentY, 0)
        // Down scrolls just enough to show the new row's lower edge.
        let rowsShown = Math.floor(view.height / 27)
        for (let i = 0; i < rowsShown + 1; ++i)
            keyClick(Qt.Key_Down)
        compare(currentRow(table), rowsShown + 1)
        compare(view.contentY, (rowsShown + 2) * 27 - view.height)
        keyClick(Qt.Key_Up)
        compare(selectedRows(table), [rowsShown])
        for (let i = 0; i < 40; ++i)
            keyClick(Qt.Key_Down)
        compare(selectedRows(table), [29])
        // Up scrolls back to the row's top edge.
        view.contentY = view.contentHeight - view.height
        for (let i = 0; i < 29; ++i)
            keyClick(Qt.Key_Up)
        compare(view.contentY, 0)
        // Other keys stay in the table; Tab and Shift+Tab leave it.
        page.keysSeenOutside = 0
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Space)
        compare(page.keysSeenOutside, 0)
        verify(view.activeFocus)
        keyClick(Qt.Key_Tab)
        verify(page.after.activeFocus)
        view.forceActiveFocus()
        keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
        verify(page.before.activeFocus)
    }

    function test_scroll_bars_data() {
        return [
            { tag: "rows fit", rows: 5, vertical: true, needed: false },
            { tag: "rows overflow", rows: 30, vertical: true, needed: true },
            { tag: "rows overflow, bar off", rows: 30, vertical: false, needed: false }
        ]
    }

    // A view squeezed until it needs both bars, then given just the room of its rows and
    // columns: each bar's margin must not keep the other one on.
    function test_scroll_bars_leave_together() {
        const rows = []
        for (let i = 0; i < 5; ++i)
            rows.push({ handle: 100 + i, "277": "Row " + i })
        _table_source.reset(rows)
        const page = createTemporaryObject(tableComponent, testCase)
        const table = page.table
        const view = table.tableView
        tryVerify(() => view.itemAtCell(Qt.point(0, 0)) !== null)
        const contentWidth = view.contentWidth
        const contentHeight = view.contentHeight
        table.width = contentWidth / 2
        table.height = table.tableHeader.height + contentHeight / 2
        tryVerify(() => view.verticalBarNeeded && view.horizontalBarNeeded)
        table.width = contentWidth + view.ScrollBar.vertical.width / 2
        table.height = table.tableHeader.height + contentHeight + view.ScrollBar.horizontal.height / 2
        tryVerify(() => view.width > view.contentWidth && view.height > view.contentHeight)
        tryVerify(() => !view.verticalBarNeeded && !view.horizontalBarNeeded)
    }

    function test_scroll_bars(data) {
        const rows = []
        for (let i = 0; i < data.rows; ++i)
            rows.push({ handle: 100 + i, "277": "Row " + i })
        _table_source.reset(rows)
        const page = createTemporaryObject(tableComponent, testCase)
        const table = page.table
        table.showVerticalScrollBar = data.vertical
        tryVerify(() => table.tableView.itemAtCell(Qt.point(0, 0)) !== null)
        tryCompare(table.tableView, "verticalBarNeeded", data.needed)
        const bar = table.tableView.ScrollBar.vertical
        compare(bar.policy, data.needed ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff)
        compare(table.tableView.rightMargin, data.needed ? bar.width : 0)
        // The columns (four of the default width) fit the 600 pixels: no horizontal bar.
        compare(table.tableView.horizontalBarNeeded, 4 * (table.defaultColumnWidth + 1) > 600)
    }

    function test_selected_objects() {
        // A valid object, a row without entry, an unknown handle, an invalid object, another valid one.
        const page = makeTable([
            { handle: 11, "277": "A valid" },
            { handle: 0, "277": "B no entry" },
            { handle: 99, "277": "C unknown" },
            { handle: 14, "277": "D invalid" },
            { handle: 12, "277": "E valid" }
        ])
        const table = page.table
        tryCompare(table.objectSelection, "selectedObjects", [object11])
        clickRow(table, 4, Qt.ShiftModifier)
        compare(selectedRows(table), [0, 1, 2, 3, 4])
        tryCompare(table.objectSelection, "selectedObjects", [object11, object12])
        // An object turning invalid drops out.
        object11.valid = false
        tryCompare(table.objectSelection, "selectedObjects", [object12])
        object11.valid = true
        tryCompare(table.objectSelection, "selectedObjects", [object11, object12])
        // A removed row drops out; only handles of rows the model holds are asked for.
        _table_source.removeSourceRow(4)
        tryCompare(table.objectSelection, "selectedObjects", [object11])
        for (let i = 0; i < dataManager.asked.length; ++i)
            verify([11, 99, 14, 12].indexOf(dataManager.asked[i]) >= 0, "asked for " + dataManager.asked[i])
        // Without selection nothing is selected at all.
        table.selectionAvailable = false
        tryCompare(table.objectSelection, "selectedObjects", [])
        clickRow(table, 2)
        compare(selectedRows(table), [0, 1, 2, 3])
    }

    // One tool tip serves the table: it shows the hovered cell's whole text only when the cell
    // cuts it, and leaves with the pointer.
    function test_cut_text_tool_tip() {
        const longText = "Commentary booth microphone line, far end of the east gallery, second rack from the door"
        const page = makeTable([{ handle: 11, "277": longText }, { handle: 12, "277": "Short" }])
        const table = page.table
        table.showTextToolTip = true
        const tip = findChild(table, "cellToolTip")
        verify(tip && !tip.visible)
        const whole = cell(table, 1)
        mouseMove(whole, 10, 5)
        tryVerify(() => whole.hovered)
        verify(!tip.visible, "a whole text has no tool tip")
        mouseMove(cell(table, 0), 10, 5)
        tryVerify(() => tip.visible)
        compare(tip.text, longText)
        compare(tip.contentItem.textFormat, Text.PlainText)
        mouseMove(page.after, 10, 5)
        tryVerify(() => !tip.visible)
    }
}
