pragma Singleton
import QtQuick

// Qt 6.4's TableView (and TreeView) crashes when asked to position a row or cell before it has
// loaded one: a model just set or reset, a view not laid out yet. The view is laid out first, and
// one that still shows nothing (empty, or no room) stays where it is: the call answers false.
QtObject {
    function positionAtRow(view: TableView, row: int, mode: int): bool {
        if (!view || row < 0)
            return false
        view.forceLayout()
        if (view.topRow < 0 || view.leftColumn < 0 || row >= view.rows)
            return false
        view.positionViewAtRow(row, mode)
        return true
    }
    function positionAtCell(view: TableView, column: int, row: int, mode: int): bool {
        if (!view || row < 0 || column < 0)
            return false
        view.forceLayout()
        if (view.topRow < 0 || view.leftColumn < 0 || row >= view.rows || column >= view.columns)
            return false
        view.positionViewAtCell(Qt.point(column, row), mode)
        return true
    }
}
