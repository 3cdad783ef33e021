import QtQuick

// A log table after its sort model changes: the first row is selected again after a reset or a load, and
// the table and its header are laid out again after moved columns or a layout change, each once
// the current event has been handled.
Item {
    id: follower
    required property StatisticsTable table
    property var model: null

    Timer { id: first_row_later; interval: 0; onTriggered: follower.table.selectFirstRow() }
    Timer { id: layout_later; interval: 0; onTriggered: follower.table.forceLayout() }
    Connections {
        target: follower.model
        ignoreUnknownSignals: true
        function onModelReset() { first_row_later.start() }
        function onRowsReplaced() { first_row_later.start() }
        function onLayoutChanged() { layout_later.start() }
        function onColumnsMoved() { layout_later.start() }
    }
}
