import QtQuick
import QtQuick.Controls
import QtQml.Models
import Qt.labs.qmlmodels
import voder.gui
import tolvane_common.gui as TolCommonUi

// The table of a logging page over its sort model: a sortable, movable, resizable header; widths
// kept by role that grow to their content unless set by hand; row selection by mouse and keys,
// one cell after a double click; Ctrl+C through the model's texts; search highlighting and
// following the newest row.
FocusScope {
    id: statTable
    property int loadedCount: 0
    property var model: null
    readonly property alias table: table_view
    readonly property alias tableHeader: table_header
    readonly property alias selectionTableModel: selection_model
    property var headerResizeDisabledRoles: []
    property alias headerManualColumnWidths: table_header.manualColumnWidths
    readonly property int defaultColumnWidth: Math.trunc(Style.defaultTableTextWidth * font_metrics.averageCharacterWidth + 50)
    property int rowHeight: 24
    property bool autoGrowNonManualColumnWidths: true
    property var lastSelectedIdx: null
    property var columnWidths: ({})
    property var defaultColumnWidths: ({})
    property bool autoScroll: false
    property bool sortEnable: true
    property SearchRow searchRow: null
    // The double click's timer: a second click on the same cell while it runs is a double click.
    readonly property alias clickTimer: click_timer
    readonly property int rowsPerPage: Math.max(1, Math.floor(table_view.height / (rowHeight + table_view.rowSpacing)))

    signal headerRightClicked(point header_point, int column)

    function _roleOf(column) {
        return model && column >= 0 ? model.getColumnRole(column) : -1
    }
    function _widthForRole(role) {
        const manual = table_header.manualColumnWidths[role]
        if (manual !== undefined)
            return manual
        if (columnWidths[role] !== undefined)
            return columnWidths[role]
        if (defaultColumnWidths[role] !== undefined)
            return defaultColumnWidths[role]
        return defaultColumnWidth
    }
    function widthOfColumn(column) {
        const role = _roleOf(column)
        return role === -1 ? defaultColumnWidth : _widthForRole(role)
    }

    function updateColumnWidths() {
        const widths = {}
        const count = model ? table_view.columns : 0
        for (let column = 0; column < count; ++column) {
            const role = _roleOf(column)
            if (role !== -1)
                widths[role] = _widthForRole(role)
        }
        columnWidths = widths
        forceLayout()
    }
    function updateColumnWidth(column) {
        const role = _roleOf(column)
        if (role === -1)
            return defaultColumnWidth
        const width = _widthForRole(role)
        // Kept without a change signal: array cells ask for it from their bindings.
        columnWidths[role] = width
        return width
    }
    function updateColumnWidthsLater() { widths_later.start() }
    // A column widens to the widest text seen so far; a hand-set width always wins.
    function checkGrowColumnWidth(column, width) {
        if (!autoGrowNonManualColumnWidths || width <= 0)
            return
        const role = _roleOf(column)
        if (role === -1 || table_header.manualColumnWidths[role] !== undefined)
            return
        // Against the width shown now, so that a column starting at its default never narrows.
        if (_widthForRole(role) >= width)
            return
        columnWidths[role] = width
        // Cells report while the view lays them out, so the pass runs once after the event.
        updateColumnWidthsLater()
    }
    // The shown cells of a column report their texts again, as after a reset their width may
    // not change and so would not report by itself.
    function _regrowVisible(role) {
        let column = -1
        for (let i = 0; i < table_view.columns && column < 0; ++i) {
            if (_roleOf(i) === role)
                column = i
        }
        for (let row = table_view.topRow; column >= 0 && row >= 0 && row <= table_view.bottomRow; ++row) {
            const item = table_view.itemAtCell(Qt.point(column, row))
            if (item && typeof item.getDesiredWidth === "function")
                checkGrowColumnWidth(column, item.getDesiredWidth())
        }
    }
    function fitContent(column, header_width, role) {
        let width = Math.max(defaultColumnWidth, header_width)
        for (let row = table_view.topRow; row >= 0 && row <= table_view.bottomRow; ++row) {
            const item = table_view.itemAtCell(Qt.point(column, row))
            if (item && typeof item.getDesiredWidth === "function")
                width = Math.max(width, item.getDesiredWidth())
        }
        columnWidths[role] = width
        updateColumnWidths()
    }
    function forceLayout() {
        table_view.forceLayout()
        table_header.forceLayout()
    }
    // Rows that all fit stay at the top: a position taken while the view was still being laid
    // out would otherwise keep the first rows hidden under the header.
    function scrollToEnd() {
        if (table_view.rows <= 0)
            return
        if (table_view.contentHeight <= table_view.height - table_view.bottomMargin)
            table_view.contentY = table_view.originY
        else
            TolCommonUi.TableViews.positionAtRow(table_view, table_view.rows - 1, TableView.Contain)
    }

    function _index(row, column) { return model ? model.index(row, column) : null }
    function _select(idx) {
        selection_model.cellSelected = false
        selection_model.setCurrentIndex(idx, ItemSelectionModel.ClearAndSelect)
        lastSelectedIdx = idx
    }
    function _same(a, b) { return a.valid && b.valid && a.row === b.row && a.column === b.column }
    function changeSelection(idx) {
        if (!idx || !idx.valid)
            return
        const chosen = _selection.selectedIndexes
        if (chosen.length === 1 && _same(chosen[0], idx) && _same(selection_model.currentIndex, idx))
            return
        _select(idx)
    }
    function selectFirstRow() {
        if (model && table_view.rows > 0)
            changeSelection(_index(0, 0))
    }
    function selectRow(row) {
        if (model && row >= 0 && row < table_view.rows)
            _select(_index(row, 0))
    }
    function _addRows(from, to) {
        const first = Math.min(from, to)
        const last = Math.max(from, to)
        for (let row = first; row <= last; ++row)
            selection_model.select(_index(row, 0), ItemSelectionModel.Select)
    }
    function onLeftMouseClicked(mouse, row, column) {
        table_view.forceActiveFocus()
        selection_model.cellSelected = false
        const current = selection_model.currentIndex
        if ((mouse.modifiers & Qt.ShiftModifier) && current.valid) {
            _addRows(current.row, row)
            const idx = _index(row, 0)
            selection_model.setCurrentIndex(idx, ItemSelectionModel.NoUpdate)
            lastSelectedIdx = idx
        } else if (mouse.modifiers & Qt.ControlModifier) {
            const idx = _index(row, 0)
            selection_model.select(idx, ItemSelectionModel.Toggle)
            selection_model.setCurrentIndex(idx, ItemSelectionModel.NoUpdate)
        } else {
            selectRow(row)
        }
    }
    function onDoubleMouseClicked(mouse, row, column) {
        table_view.forceActiveFocus()
        const idx = _index(row, column)
        selection_model.setCurrentIndex(idx, ItemSelectionModel.ClearAndSelect)
        lastSelectedIdx = idx
        selection_model.cellSelected = true
    }
    // Every cell's left click comes here; the timer tells a single click from a double one.
    function cellClicked(modifiers, row, column) {
        if (click_timer.running && click_timer.row === row && click_timer.column === column) {
            click_timer.stop()
            onDoubleMouseClicked({ modifiers: modifiers }, row, column)
            return
        }
        if (click_timer.running)
            click_timer.fire()
        click_timer.row = row
        click_timer.column = column
        click_timer.modifiers = modifiers
        click_timer.restart()
    }

    function isRowSelected(row) {
        void _selection.selectedIndexes
        return model !== null && row >= 0 && selection_model.isSelected(_index(row, 0))
    }
    function isCellSelected(row, column) {
        void _selection.selectedIndexes
        return model !== null && selection_model.cellSelected && row >= 0 && column >= 0
                && selection_model.isSelected(_index(row, column))
    }
    function isCurrentRow(row) {
        const current = selection_model.currentIndex
        return current.valid && current.row === row
    }

    function copySelection() {
        if (!model || !selection_model.hasSelection)
            return
        let text = ""
        if (selection_model.cellSelected) {
            const current = selection_model.currentIndex
            if (typeof model.getCell !== "function" || !current.valid)
                return
            const cell = model.getCell(current.row, current.column)
            text = cell === undefined || cell === null ? "" : String(cell)
        } else {
            if (typeof model.getRecords !== "function")
                return
            const texts = model.getRecords(_selection.selectedIndexes)
            if (!texts || texts.length === 0)
                return
            text = Array.from(texts).join("\n")
        }
        clipboard_edit.text = text
        clipboard_edit.selectAll()
        clipboard_edit.copy()
        clipboard_edit.text = ""
    }

    function _rowTop(row) { return row * (rowHeight + table_view.rowSpacing) }
    // Up, Down, Page Up and Page Down: the target row, with Shift added to the rows from the anchor.
    function _moveTo(target, shift) {
        if (!model || target < 0 || target >= table_view.rows)
            return false
        if (!shift) {
            changeSelection(_index(target, 0))
        } else {
            if (!lastSelectedIdx || !lastSelectedIdx.valid)
                return false
            const current = selection_model.currentIndex
            _addRows(lastSelectedIdx.row, current.valid ? current.row : lastSelectedIdx.row)
            const idx = _index(target, 0)
            selection_model.setCurrentIndex(idx, ItemSelectionModel.Select)
            lastSelectedIdx = idx
        }
        TolCommonUi.TableViews.positionAtRow(table_view, target, TableView.Contain)
        return true
    }
    function _currentRow() {
        const current = selection_model.currentIndex
        return current.valid ? current.row : -1
    }
    function _onKey(event, pressed) {
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        const rows = table_view.rows
        if (!pressed) {
            if (event.key === Qt.Key_Home && rows > 0) {
                TolCommonUi.TableViews.positionAtRow(table_view, 0, TableView.AlignTop)
                selectRow(0)
            }
            return
        }
        switch (event.key) {
        case Qt.Key_Down:
            _moveTo(_currentRow() < 0 ? 0 : _currentRow() + 1, shift)
            break
        case Qt.Key_Up:
            if (_currentRow() >= 0)
                _moveTo(_currentRow() - 1, shift)
            break
        case Qt.Key_PageUp: {
            const target = _currentRow() - rowsPerPage
            const above = target >= 0 && _rowTop(target) < table_view.contentY
            if (_moveTo(target, shift) && above) {
                TolCommonUi.TableViews.positionAtRow(table_view, target, TableView.AlignTop)
                changeSelection(_index(target, 0))
            }
            break
        }
        case Qt.Key_PageDown: {
            const target = _currentRow() + rowsPerPage
            const below = _rowTop(target) > table_view.contentY + table_view.height
            if (_moveTo(target, shift) && below) {
                const shown = Math.max(0, target - 2)
                TolCommonUi.TableViews.positionAtRow(table_view, shown, TableView.AlignBottom)
                changeSelection(_index(shown, 0))
            }
            break
        }
        case Qt.Key_Home:
            if (rows > 0) {
                TolCommonUi.TableViews.positionAtRow(table_view, 0, TableView.AlignTop)
                selectRow(0)
            }
            break
        case Qt.Key_End:
            if (rows > 0) {
                TolCommonUi.TableViews.positionAtRow(table_view, rows - 1, TableView.AlignBottom)
                changeSelection(_index(rows - 1, 0))
            }
            break
        case Qt.Key_C:
            if (event.modifiers & Qt.ControlModifier)
                copySelection()
            break
        }
    }

    Timer {
        id: scroll_later
        interval: 0
        onTriggered: statTable.scrollToEnd()
    }
    Timer {
        id: widths_later
        interval: 0
        onTriggered: statTable.updateColumnWidths()
    }
    Timer {
        id: click_timer
        property int row: -1
        property int column: -1
        property int modifiers: 0
        function fire() {
            stop()
            statTable.onLeftMouseClicked({ modifiers: modifiers }, row, column)
        }
        interval: 250
        onTriggered: statTable.onLeftMouseClicked({ modifiers: modifiers }, row, column)
    }

    FontMetrics { id: font_metrics; font.pixelSize: Style.tableTextPixelSize }

    // The index list type is not declared to the linter, so the list is read through a var.
    readonly property var _selection: selection_model
    ItemSelectionModel {
        id: selection_model
        property bool cellSelected: false
        model: table_view.model
    }

    // Copying goes through a text edit: QML has no clipboard of its own.
    TextEdit {
        id: clipboard_edit
        visible: false
        textFormat: TextEdit.PlainText
    }

    Connections {
        target: statTable.model
        ignoreUnknownSignals: true
        function onColumnsFilterChanged() { statTable.updateColumnWidthsLater() }
        function onModelReset() { statTable.updateColumnWidthsLater() }
        // A load's rows in place of the shown ones: nothing stays selected, as after a reset.
        function onRowsReplaced() {
            selection_model.cellSelected = false
            selection_model.clear()
            statTable.lastSelectedIdx = null
            // New rows are read from the top, as after a reset, or from the end when following.
            if (statTable.autoScroll)
                scroll_later.start()
            else
                table_view.contentY = table_view.originY
        }
    }
    Connections {
        target: table_header
        function onManualColumnWidthsChanged() { statTable.updateColumnWidthsLater() }
        function onResetDefaultWidthRequested(role) {
            statTable.columnWidths = table_header.withoutRole(statTable.columnWidths, role)
            statTable._regrowVisible(role)
            statTable.updateColumnWidthsLater()
        }
        function onFitContentRequested(column, header_width, role) { statTable.fitContent(column, header_width, role) }
        function onHeaderWidthChanged(column, header_width) { statTable.checkGrowColumnWidth(column, header_width) }
        function onHeaderRightClicked(header_point, column) {
            statTable.headerRightClicked(table_header.mapToItem(statTable, header_point), column)
        }
    }

    Rectangle {
        objectName: "tableFrame"
        anchors.fill: parent
        border.width: 1
        border.color: table_view.activeFocus ? Style.palette.highlight : Style.palette.dark
        color: Style.palette.alternateBase

        // A right click beside the columns: the menu without a column.
        MouseArea {
            objectName: "headerBackground"
            x: table_header.x
            y: table_header.y
            width: table_header.width
            height: table_header.height
            acceptedButtons: Qt.RightButton
            onClicked: mouse => statTable.headerRightClicked(mapToItem(statTable, mouse.x, mouse.y), -1)
        }

        SortTableHorizontalHeaderView {
            id: table_header
            objectName: "tableHeader"
            x: 1
            y: 3
            width: parent.width - 2
            height: implicitHeight
            syncView: table_view
            shortText: true
            textPixelSize: Style.tableTextPixelSize
            columnMinimumWidth: 100
            sortEnable: statTable.sortEnable
            sortDisabledRoles: statTable.model && statTable.model.sortDisabledRoles ? statTable.model.sortDisabledRoles : []
            resizeDisabledRoles: statTable.headerResizeDisabledRoles
            moveDisabledRoles: []
            rightMargin: table_view.verticalBarNeeded ? vertical_bar.width : 0
        }

        TableView {
            id: table_view
            objectName: "tableView"
            x: 1
            y: table_header.y + table_header.height
            width: parent.width - 2
            height: parent.height - y - 1
            model: statTable.model
            focus: true
            clip: true
            rowSpacing: 1
            columnSpacing: 1
            boundsBehavior: Flickable.StopAtBounds
            maximumFlickVelocity: 700
            pointerNavigationEnabled: false
            keyNavigationEnabled: false
            selectionModel: selection_model
            // Against the other bar's thickness rather than the margins, which depend on them.
            readonly property bool verticalBarNeeded: contentHeight > height - horizontal_bar.height
            readonly property bool horizontalBarNeeded: contentWidth > width - vertical_bar.width
            rightMargin: verticalBarNeeded ? vertical_bar.width : 0
            bottomMargin: horizontalBarNeeded ? horizontal_bar.height : 0
            // The width rule for one column, and the view's own way to the newest row.
            function resolveColumnWidths(column) { return statTable.widthOfColumn(column) }
            function scrollToEnd() { statTable.scrollToEnd() }

            columnWidthProvider: column => resolveColumnWidths(column)
            rowHeightProvider: row => {
                const source = statTable.model
                const height = source && typeof source.getRowHeight === "function" ? source.getRowHeight(row) : -1
                return height < 0 ? statTable.rowHeight : height
            }
            onRowsChanged: if (statTable.autoScroll) scroll_later.start()
            onHeightChanged: if (statTable.autoScroll) scroll_later.start()
            onColumnsChanged: statTable.updateColumnWidthsLater()

            // Tab and Shift+Tab still leave the table, so the keyboard is never caught in it.
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
                    return
                event.accepted = true
                statTable._onKey(event, true)
            }
            Keys.onReleased: event => {
                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
                    return
                event.accepted = true
                statTable._onKey(event, false)
            }

            ScrollBar.vertical: ScrollBar {
                id: vertical_bar
                objectName: "verticalBar"
                policy: table_view.verticalBarNeeded ? ScrollBar.AlwaysOn : vertical_bar.size < 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
                background: Rectangle { visible: table_view.verticalBarNeeded; color: Style.palette.midlight }
            }
            ScrollBar.horizontal: ScrollBar {
                id: horizontal_bar
                objectName: "horizontalBar"
                policy: table_view.horizontalBarNeeded ? ScrollBar.AlwaysOn : horizontal_bar.size < 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
                background: Rectangle { visible: table_view.horizontalBarNeeded; color: Style.palette.midlight }
            }

            delegate: DelegateChooser {
                role: "visualType"
                DelegateChoice {
                    roleValue: Enums.StatisticsVisualType.Text
                    delegate: StatTextColumnDelegate {
                        required property var model
                        required property int row
                        required property int column
                        tableItem: statTable
                        modelData: model
                        cellRow: row
                        cellColumn: column
                        text: model.display === undefined || model.display === null ? "" : String(model.display)
                    }
                }
                DelegateChoice {
                    roleValue: Enums.StatisticsVisualType.Array
                    delegate: StatArrayColumnDelegate {
                        required property var model
                        required property int row
                        required property int column
                        tableItem: statTable
                        object: model.display
                        cellRow: row
                        cellColumn: column
                    }
                }
                // Date and time stamp cells have no drawing of their own.
                DelegateChoice {
                    delegate: Item {
                        objectName: "emptyCell"
                        implicitHeight: statTable.rowHeight
                    }
                }
            }
        }
    }
}
