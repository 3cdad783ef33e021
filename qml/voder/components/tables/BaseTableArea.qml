import QtQuick
import QtQuick.Controls
import QtQml.Models
import voder.gui

// A table over one of the sort and filter proxies under the sortable header: widths kept by
// role, row selection by mouse and keys, the selected rows' objects for the editors, grid lines
// and scroll bars that never cover cells. Tab and Shift+Tab leave the table; every other key
// stays in it. Bursts of model signals are coalesced into one pass.
FocusScope {
    id: area
    property bool selectionAvailable: true
    property bool showTextToolTip: false
    property bool showVerticalScrollBar: true
    property bool showHorizontalScrollBar: true
    // Whether a model reset makes the first row current (a table the user must pick from says no).
    property bool selectFirstRowOnReset: true
    property alias model: tableView.model
    property alias objectSelection: objectSelection
    property alias tableView: tableView
    property alias rowHeight: tableView.rowHeight
    property alias tableHeader: tableHeader
    property var columnWidths: ({})
    property var defaultColumnWidths: ({})
    property int defaultColumnWidth: Math.trunc(Style.defaultTableTextWidth * fontMetrics.averageCharacterWidth)
    // Where a row's handle becomes its object: the data manager's entries unless the table's model
    // keeps objects of its own (it must answer only for its live entries).
    property var objectForHandle: function(handle) { return _icom_data_manager.getObject(handle) }

    signal headerRightClicked(point root_point, int column)
    signal delegateLeftClicked(point root_point, var model_idx)
    signal delegateRightClicked(point root_point, var model_idx)

    function updateColumnWidths() {
        const widths = {}
        const manual = tableHeader.manualColumnWidths
        const count = tableView.columns
        for (let column = 0; column < count; ++column) {
            const role = model ? model.getColumnRole(column) : -1
            if (role === -1)
                continue
            if (manual[role] !== undefined)
                widths[role] = manual[role]
            else if (columnWidths[role] !== undefined)
                widths[role] = columnWidths[role]
            else if (defaultColumnWidths[role] !== undefined)
                widths[role] = defaultColumnWidths[role]
            else
                widths[role] = defaultColumnWidth
        }
        columnWidths = widths
    }
    function updateColumnWidthsLater() { widthsLater.start() }
    function widthOfColumn(column) {
        const role = model ? model.getColumnRole(column) : -1
        const width = role === -1 ? undefined : columnWidths[role]
        return width === undefined ? defaultColumnWidth : width
    }
    function fitContent(column, header_width, role) {
        let width = Math.max(defaultColumnWidth, header_width)
        for (let row = tableView.topRow; row <= tableView.bottomRow && row >= 0; ++row) {
            const item = tableView.itemAtCell(Qt.point(column, row))
            if (!item)
                continue
            let wanted = 0
            if (typeof item.getDesiredWidth === "function") {
                wanted = item.getDesiredWidth()
            } else {
                for (let i = 0; i < item.children.length; ++i)
                    wanted = Math.max(wanted, item.children[i].implicitWidth)
            }
            width = Math.max(width, wanted)
        }
        columnWidths[role] = width
        columnWidthsChanged()
    }
    function forceLayout() {
        tableView.forceLayout()
        tableHeader.forceLayout()
    }
    function forceLayoutLater() { layoutLater.start() }
    function getDefaultTextColumnWidths() {
        const result = {}
        const chars = appWindow.defaultTableTextWidths
        if (!chars)
            return result
        for (const role in chars)
            result[role] = Math.trunc(chars[role] * fontMetrics.averageCharacterWidth)
        return result
    }
    function isSelected(model_idx) { return selectionModel.isSelected(model_idx) }

    // The objects of the selected rows the model holds now; a handle is only ever passed back to
    // the data manager, which looks it up among its live entries.
    function collectSelectedObjects() {
        void objectSelection.updateCounter
        if (!selectionAvailable || !selectionModel.hasSelection || !model)
            return []
        const result = []
        // The screens' proxies hand the selected cells' entries over in one call; other models are
        // walked here.
        if (typeof model.selectedCellsData === "function") {
            for (const handle of model.selectedCellsData(selectionModel, tableView.entryRole)) {
                if (!handle)
                    continue
                const object = area.objectForHandle(handle)
                if (object && object.valid)
                    result.push(object)
            }
            return result
        }
        // Walked range by range, in the order of selectedIndexes: each read of that list property
        // makes the whole list again, which made thousands of selected rows quadratic.
        const selectable = Qt.ItemIsSelectable | Qt.ItemIsEnabled
        const ranges = selectionModel.selection
        const rangeCount = ranges.length
        for (let r = 0; r < rangeCount; ++r) {
            const range = ranges[r]
            if (range.model !== model)
                continue
            const parent = range.parent
            for (let row = range.top; row <= range.bottom; ++row) {
                for (let column = range.left; column <= range.right; ++column) {
                    const index = model.index(row, column, parent)
                    if (!index.valid || (model.flags(index) & selectable) !== selectable)
                        continue
                    const handle = model.data(index, tableView.entryRole)
                    if (!handle)
                        continue
                    const object = area.objectForHandle(handle)
                    if (!object || !object.valid)
                        continue
                    result.push(object)
                }
            }
        }
        return result
    }

    onColumnWidthsChanged: forceLayoutLater()
    Component.onCompleted: updateColumnWidthsLater()

    // Work deferred to the end of the event loop's pass: requests within one pass run it once.
    component Later: Timer { interval: 0 }
    Later { id: widthsLater; onTriggered: area.updateColumnWidths() }
    Later { id: layoutLater; onTriggered: area.forceLayout() }
    // A reset clears the selection: a row chosen since (a created device, say) is kept.
    Later { id: firstRowLater; onTriggered: if (!selectionModel.hasSelection) tableView.selectFirstRow() }
    Later { id: barsLater; onTriggered: tableView.updateBarsNeeded() }
    Later { id: rightColumnLater; onTriggered: tableView.checkRightColumn() }

    FontMetrics { id: fontMetrics; font.pixelSize: Style.tableTextPixelSize }

    // One tool tip for the cut texts of all cells: a tool tip in every cell made each model reset,
    // which makes every cell again, take half as long again.
    PlainToolTip {
        id: cellToolTip
        objectName: "cellToolTip"
        property Item cell: null
        parent: cell ? cell : area
        delay: 500
        visible: cell !== null
    }

    ItemSelectionModel { id: selectionModel; model: tableView.model }
    readonly property var _selectionModel: selectionModel

    ObjectSelection {
        id: objectSelection
        property int updateCounter: 0
    }
    Binding {
        target: objectSelection
        property: "selectedObjects"
        delayed: true
        // The ranges, not selectedIndexes, tell of a change: that list is made anew, index by
        // index, at every read.
        value: { void area._selectionModel.selection; return area.collectSelectedObjects() }
    }

    Connections {
        target: area.model
        ignoreUnknownSignals: true
        function onColumnsFilterChanged() { area.updateColumnWidthsLater() }
        function onLayoutChanged() { area.forceLayoutLater() }
        function onModelReset() {
            if (area.selectFirstRowOnReset)
                firstRowLater.start()
        }
    }
    Connections {
        target: tableHeader
        function onManualColumnWidthsChanged() { area.updateColumnWidthsLater() }
        function onResetDefaultWidthRequested(role) {
            area.columnWidths = tableHeader.withoutRole(area.columnWidths, role)
            area.updateColumnWidthsLater()
        }
        function onFitContentRequested(column, header_width, role) { area.fitContent(column, header_width, role) }
        function onHeaderRightClicked(header_point, column) {
            area.headerRightClicked(tableHeader.mapToItem(area, header_point), column)
        }
    }
    Connections {
        target: appWindow
        ignoreUnknownSignals: true
        function onResetSelection() {
            if (area.activeFocus)
                selectionModel.clearSelection()
        }
    }

    Rectangle {
        objectName: "grid"
        visible: tableView.rows > 0
        x: layout.x
        y: layout.y + tableHeader.height
        width: Math.min(tableView.width, tableView.contentItem.x + tableView.contentItem.width + tableView.columnSpacing)
        height: layout.spacing + Math.min(tableView.height, tableView.contentItem.y + tableView.contentItem.height + tableView.rowSpacing)
        color: Style.palette.midlight
    }

    // The header above the rows, one row spacing apart.
    Item {
        id: layout
        readonly property real spacing: tableView.rowSpacing
        anchors.fill: parent

        SortTableHorizontalHeaderView {
            id: tableHeader
            objectName: "tableHeader"
            width: parent.width
            height: implicitHeight
            syncView: tableView
            shortText: true
            textPixelSize: Style.tableTextPixelSize
        }

        TableView {
            id: tableView
            objectName: "tableView"
            readonly property int entryRole: 257
            property bool verticalBarNeeded: false
            property bool horizontalBarNeeded: false

            function updateBarsNeeded() {
                // From the whole view, not the current margins: a bar's margin alone must not keep
                // the other bar, and with it itself, shown.
                const showV = area.showVerticalScrollBar
                const showH = area.showHorizontalScrollBar
                const vertical = showV && (contentHeight > height
                                           || (showH && contentWidth > width && contentHeight > height - horizontalBar.height))
                verticalBarNeeded = vertical
                horizontalBarNeeded = showH && contentWidth > width - (vertical ? verticalBar.width : 0)
            }
            function clearSelectionAndSetCurrentSelectedIndex(idx) {
                selectionModel.clear()
                if (idx && idx.valid)
                    selectionModel.setCurrentIndex(idx, ItemSelectionModel.SelectCurrent)
                else
                    ++objectSelection.updateCounter
            }
            function clearSelectionAndSetCurrentSelectedRow(row) {
                clearSelectionAndSetCurrentSelectedIndex(model ? model.index(row, 0) : null)
            }
            function selectFirstRow() { clearSelectionAndSetCurrentSelectedRow(0) }
            function cellHoverChanged(cell, show, text) {
                if (show) {
                    cellToolTip.text = text
                    cellToolTip.cell = cell
                } else if (cellToolTip.cell === cell) {
                    cellToolTip.cell = null
                }
            }
            function extendSelectionToRow(row) {
                const current = selectionModel.currentIndex
                if (!current.valid) {
                    clearSelectionAndSetCurrentSelectedIndex(null)
                    return
                }
                const from = Math.min(current.row, row)
                const to = Math.max(current.row, row)
                for (let r = from; r <= to; ++r)
                    selectionModel.select(model.index(r, 0), ItemSelectionModel.Select)
                selectionModel.setCurrentIndex(model.index(row, 0), ItemSelectionModel.NoUpdate)
            }
            function toggleSelectionAndSetCurrentRow(row) {
                const index = model.index(row, 0)
                selectionModel.select(index, ItemSelectionModel.Toggle)
                selectionModel.setCurrentIndex(index, ItemSelectionModel.NoUpdate)
            }
            function onDelegateLeftClicked(table_point, idx) {
                area.delegateLeftClicked(mapToItem(area, table_point), idx)
            }
            function onDelegateRightClicked(table_point, idx) {
                area.delegateRightClicked(mapToItem(area, table_point), idx)
            }
            function moveCurrentRow(step) {
                const current = selectionModel.currentIndex.valid ? selectionModel.currentIndex.row : -1
                const target = current + step
                if (!model || target < 0 || target >= rows)
                    return
                clearSelectionAndSetCurrentSelectedRow(target)
                const pitch = rowHeight + 1
                if (step > 0 && (target + 1) * pitch > height + contentY)
                    contentY += (target + 1) * pitch - (height + contentY)
                else if (step < 0 && target * pitch < contentY)
                    contentY = target * pitch
            }
            // The focus moves on with Tab and Shift+Tab past every item of this table.
            function inArea(item) {
                for (let up = item; up; up = up.parent) {
                    if (up === area)
                        return true
                }
                return false
            }
            function leave(forward) {
                let next = area.nextItemInFocusChain(forward)
                for (let i = 0; i < 1000 && next && inArea(next); ++i)
                    next = next.nextItemInFocusChain(forward)
                if (next && !inArea(next))
                    next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            }

            y: tableHeader.height + layout.spacing
            width: parent.width
            height: parent.height - y
            focus: true
            property int rowHeight: 26
            boundsBehavior: Flickable.StopAtBounds
            maximumFlickVelocity: 700
            clip: true
            rowSpacing: 1
            columnSpacing: 1
            pointerNavigationEnabled: false
            keyNavigationEnabled: false
            selectionModel: selectionModel
            rightMargin: verticalBarNeeded ? verticalBar.width : 0
            bottomMargin: horizontalBarNeeded ? horizontalBar.height : 0
            columnWidthProvider: column => area.widthOfColumn(column)
            rowHeightProvider: () => rowHeight

            onColumnsChanged: area.updateColumnWidthsLater()
            onContentHeightChanged: barsLater.start()
            onContentWidthChanged: barsLater.start()
            onHeightChanged: barsLater.start()
            onWidthChanged: barsLater.start()
            onRightColumnChanged: checkRightColumn()
            function checkRightColumn() {
                if (rightColumn === -1)
                    return
                if (!itemAtCell(Qt.point(rightColumn, Math.max(0, topRow))) && rows > 0)
                    rightColumnLater.start()
                else
                    area.forceLayoutLater()
            }

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                    leave(event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier))
                } else if (event.key === Qt.Key_Down) {
                    moveCurrentRow(1)
                } else if (event.key === Qt.Key_Up) {
                    moveCurrentRow(-1)
                }
                event.accepted = true
            }

            TapHandler {
                acceptedButtons: Qt.LeftButton
                onTapped: tableView.forceActiveFocus()
            }

            ScrollBar.vertical: ScrollBar {
                id: verticalBar
                policy: tableView.verticalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ScrollBar.horizontal: ScrollBar {
                id: horizontalBar
                policy: tableView.horizontalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            delegate: area.textDelegateComponent
        }
    }

    property Component textDelegateComponent: Component {
        TextDelegate {
            tableView: area.tableView
            showTextToolTip: area.showTextToolTip
            selectionAvailable: area.selectionAvailable
        }
    }

    // A plain item rather than a delegate control: a table has hundreds of cells and each model
    // reset makes every one again, so a cell keeps only what the tables use of such a control:
    // hover, a content item placed inside a padding of 6, and a background under it.
    component BaseDelegate: Item {
        id: baseCell
        required property var tableView
        required property int row
        required property int column
        property bool selectionAvailable: true
        property Item contentItem: null
        property Item background: Rectangle { color: baseCell.isSelected ? Style.palette.highlight : Style.palette.light }
        readonly property real padding: 6
        readonly property alias hovered: hover.hovered
        readonly property var _selection: tableView.selectionModel
        readonly property bool isCurrent: tableView.currentRow === row
        readonly property bool isSelected: {
            // The ranges follow the selection at a fraction of the cost of selectedIndexes, which
            // each visible cell made again for every row selected.
            void _selection.selection
            return selectionAvailable && _selection.hasSelection && _selection.isSelected(tableView.model.index(row, 0))
        }

        function getDesiredWidth() { return contentItem ? contentItem.implicitWidth : 0 }
        // Content not anchored by its own definition fills the cell inside the padding.
        function _place(item, inset, z) {
            if (!item)
                return
            item.parent = baseCell
            item.z = z
            if (item.anchors.fill !== null)
                return
            item.x = inset
            item.y = inset
            item.width = Qt.binding(() => baseCell.width - 2 * inset)
            item.height = Qt.binding(() => baseCell.height - 2 * inset)
        }

        implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + 2 * padding
        implicitHeight: tableView.rowHeight
        onContentItemChanged: _place(contentItem, padding, 1)
        onBackgroundChanged: _place(background, 0, 0)
        Component.onCompleted: {
            _place(background, 0, 0)
            _place(contentItem, padding, 1)
        }

        HoverHandler { id: hover }
        // One handler for both buttons: every cell has one, and each is made again on a reset.
        TapHandler {
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onTapped: (eventPoint, button) => {
                const view = baseCell.tableView
                if (button === Qt.RightButton) {
                    view.forceActiveFocus()
                    view.onDelegateRightClicked(baseCell.mapToItem(view, point.position),
                                                view.model.index(baseCell.row, baseCell.column))
                    return
                }
                if (!baseCell.selectionAvailable)
                    return
                view.forceActiveFocus()
                const modifiers = point.modifiers
                if (modifiers & Qt.ShiftModifier)
                    view.extendSelectionToRow(baseCell.row)
                else if (modifiers & Qt.ControlModifier)
                    view.toggleSelectionAndSetCurrentRow(baseCell.row)
                else
                    view.clearSelectionAndSetCurrentSelectedRow(baseCell.row)
                view.onDelegateLeftClicked(baseCell.mapToItem(view, point.position),
                                           view.model.index(baseCell.row, baseCell.column))
            }
        }
    }

    component TextDelegate: BaseDelegate {
        id: textCell
        required property var model
        readonly property var _display: model.display
        property bool showTextToolTip: false
        property alias textItem: cellText

        contentItem: Text { // qmllint disable deferred-property-id
            id: cellText
            anchors.fill: parent
            anchors.margins: 3
            text: textCell._display === undefined || textCell._display === null ? "" : String(textCell._display)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pixelSize: Style.tableTextPixelSize
            color: textCell.isSelected ? Style.palette.highlightedText : Style.palette.text
        }
        onHoveredChanged: tableView.cellHoverChanged(textCell, hovered && showTextToolTip && cellText.truncated, cellText.text)
        TableView.onPooled: tableView.cellHoverChanged(textCell, false, "")
    }
}
