import QtQuick
import QtTest
import voder.gui as Common
import "../../fakes"

// The metrics table over a MetricsModel made in QML on the test program's canned source
// (`_metrics_source`), shown through the common proxy: columns and cells from the model, the
// validation column's own cell, no sorting, moving or selection, and new figures refreshing it.
TestCase {
    id: testCase
    name: "MetricsTable"
    width: 800
    height: 400
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }

    Component {
        id: tableComponent
        Common.MetricsTable {
            width: 700
            height: 300
        }
    }

    function makeTable(tableType, side) {
        const model = Qt.createQmlObject("import voder.gui; MetricsModel {}", testCase)
        model.metricsSource = _metrics_source
        model.tableType = tableType
        model.metricsSide = side
        const proxy = Qt.createQmlObject("import voder.gui; BaseSortFilterProxyModel {}", testCase)
        proxy.sourceBaseItemModel = model
        const table = createTemporaryObject(tableComponent, testCase, { model: proxy })
        return { model: model, proxy: proxy, table: table }
    }

    function cell(table, column, row) {
        return table.tableView.itemAtCell(Qt.point(column, row))
    }

    function test_statistics_table_shows_the_model_and_follows_new_figures() {
        _metrics_source.announce(0, 3)
        const made = makeTable(0, 3)
        const table = made.table
        tryCompare(table.tableView, "rows", 3)
        compare(table.tableView.columns, 6)
        compare(table.tableHeader.sortEnable, false)
        compare(table.tableHeader.moveEnable, false)
        // The roles come from Enums: ValidationField 258, Name 259, Value 264.
        compare(table.tableHeader.resizeDisabledRoles, [258])
        compare(table.defaultColumnWidths[259], 350)
        compare(table.defaultColumnWidths[258], table.rowHeight)
        // The counters' value column spans the check and the four figures (Avg 260 to Steps 263) with
        // their gaps, so the two kinds of table line up; a figure column fits four digits.
        const widths = table.defaultColumnWidths
        compare(widths[264], widths[258] + widths[260] + widths[261] + widths[262] + widths[263] + 4)
        for (const role of [260, 261, 262])
            verify(widths[role] >= 48, "figure column " + role + ": " + widths[role])
        tryVerify(() => cell(table, 2, 1) !== null)
        compare(cell(table, 2, 1).textItem.text, "260:1:0:3")
        compare(cell(table, 1, 0).textItem.text, "259:0:0:3")
        // The validation column holds the row's mark, not a text.
        verify(cell(table, 0, 0).textItem === undefined)
        compare(cell(table, 0, 0).validationState, 1) // Enums.MetricsValidationType.Warning
        // ... shown as its lamp, centred in the cell.
        const bulb = findChild(cell(table, 0, 0), "validationBulb")
        verify(bulb !== null)
        compare(bulb.state, 1)
        verify(Qt.colorEqual(bulb.color, Common.Style.colorGroup.lampYellow))
        compare(bulb.width, 16)
        const centre = bulb.mapToItem(cell(table, 0, 0), bulb.width / 2, bulb.height / 2)
        fuzzyCompare(centre.x, cell(table, 0, 0).width / 2, 1)
        fuzzyCompare(centre.y, cell(table, 0, 0).height / 2, 1)

        // A tap selects nothing.
        mouseClick(cell(table, 1, 1))
        compare(table.tableView.selectionModel.hasSelection, false)

        _metrics_source.announce(0, 5)
        tryCompare(table.tableView, "rows", 5)
        tryVerify(() => cell(table, 5, 4) !== null)
        compare(cell(table, 5, 4).textItem.text, "263:4:0:3")
    }

    function test_counters_table_and_side_change() {
        _metrics_source.announce(2, 2)
        const made = makeTable(2, 1)
        const table = made.table
        tryCompare(table.tableView, "rows", 2)
        compare(table.tableView.columns, 2)
        tryVerify(() => cell(table, 1, 1) !== null)
        compare(cell(table, 1, 1).textItem.text, "264:1:2:1")
        // The side shows with the next figures.
        made.model.metricsSide = 0
        _metrics_source.announce(2, 2)
        tryVerify(() => cell(table, 1, 1) !== null && cell(table, 1, 1).textItem.text === "264:1:2:0")
        // Another table type brings its columns through the proxy.
        made.model.tableType = 0
        tryCompare(table.tableView, "columns", 6)
    }
}
