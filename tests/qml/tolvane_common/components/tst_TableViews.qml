import QtQuick
import QtTest
import tolvane_common.gui

// Positioning a table that has not loaded a cell yet: Qt 6.4 itself crashes there. The shim lays
// the view out first and positions it; a row or cell it does not have leaves it where it is.
TestCase {
    name: "TableViews"
    width: 300
    height: 300
    visible: true
    when: windowShown

    Component {
        id: table
        TableView {
            width: 200
            height: 100
            model: 0
            delegate: Rectangle { implicitWidth: 60; implicitHeight: 20 }
        }
    }

    function test_position_before_the_first_layout_data() {
        return [
            { tag: "row", cell: false, model: 40, column: 0, row: 30, done: true },
            { tag: "cell", cell: true, model: 40, column: 0, row: 30, done: true },
            { tag: "row past the end", cell: false, model: 40, column: 0, row: 40, done: false },
            { tag: "cell past the last column", cell: true, model: 40, column: 1, row: 3, done: false },
            { tag: "empty model", cell: false, model: 0, column: 0, row: 0, done: false },
        ]
    }
    function test_position_before_the_first_layout(data) {
        const view = createTemporaryObject(table, this)
        view.model = data.model  // not laid out yet: the view has loaded nothing
        const done = data.cell ? TableViews.positionAtCell(view, data.column, data.row, TableView.Contain)
                               : TableViews.positionAtRow(view, data.row, TableView.Contain)
        compare(done, data.done)
        if (data.done)
            tryVerify(() => view.bottomRow >= data.row && view.topRow <= data.row)
        else
            compare(view.contentY, view.originY)
    }

    function test_no_view_is_no_position() {
        verify(!TableViews.positionAtRow(null, 0, TableView.Contain))
        verify(!TableViews.positionAtCell(null, 0, 0, TableView.Contain))
    }
}
