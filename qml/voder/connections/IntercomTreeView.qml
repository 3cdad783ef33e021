import QtQuick
import QtQuick.Controls
import QtQml.Models
import Qt.labs.qmlmodels
import voder.gui
import tolvane_common.gui as TolCommonUi

// The tree of the connections tab: a multi-column tree under the sortable header with its own
// multiple selection, published as the objects of the selected rows, full keyboard control and
// drags between the trees on screen. Widths are kept by role so that they follow their columns.
// Tab and Shift+Tab leave the tree; every other key stays in it.
Item {
    id: root
    required property Item globalDragParent
    required property var globalDraggedObjects
    property bool dragEnabled: true
    property var columnWidths: ({})
    property var defaultColumnWidths: ({})
    readonly property int defaultColumnWidth: Math.trunc(Style.defaultTableTextWidth * fontMetrics.averageCharacterWidth)
    readonly property int rowHeight: 20
    readonly property int rowPitch: rowHeight + 1
    property bool withinFocus: false
    property alias model: treeView.model
    property alias treeView: treeView
    property alias objectSelection: objectSelection
    property alias tableHeader: tableHeader
    property alias draggedObjects: draggable.draggedObjects
    property alias withCtrlModifier: treeView.withCtrlModifier
    readonly property alias dragLabel: draggable
    readonly property alias cellTooltipLabel: tooltipLabel
    property bool canCreateIcomConnectionWithSelected: false
    property string canCreateIcomConnectionWithAboName: ""
    property bool dbgLogEnabled: false
    property var lastSelectedIdx: null
    property string searchText: ""
    property bool searchIgnoreCase: false
    property bool searchContains: true
    property bool autoGrowNonManualColumnWidths: false
    readonly property alias deviceMenu: menus.deviceMenu
    readonly property alias abonentMenu: menus.abonentMenu
    readonly property alias defaultMenu: menus.defaultMenu
    readonly property alias menus: menus
    readonly property alias popups: popups
    required property int currentAreaType
    property int oppositeAreaType: 0 // Enums.ConnectionsAreaType.Empty

    signal propertiesRequested()
    signal followIcomAbonent(var obj)
    signal createIcomConnection()
    signal disconnectObjects(var objects)
    signal headerRightClicked(point header_point, int column)
    signal rowExpandedChangedByUser(int row, bool expanded, var model)

    readonly property var _fixedWidthRoles: [Enums.Role.VuIndicator, Enums.Role.Status, Enums.Role.DeviceConnectionStateA1,
        Enums.Role.DeviceConnectionStateA2, Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2,
        Enums.Role.RtpState]

    function log(text) {
        if (dbgLogEnabled)
            console.log("IntercomTreeView:", text)
    }

    // Widths.
    function updateColumnWidths() {
        const widths = {}
        const manual = tableHeader.manualColumnWidths
        const count = treeView.columns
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
        log("column widths " + JSON.stringify(widths))
    }
    function updateColumnWidthsLater() { widthsLater.start() }
    function widthOfColumn(column) {
        const role = model ? model.getColumnRole(column) : -1
        const width = role === -1 ? undefined : columnWidths[role]
        return width === undefined ? defaultColumnWidth : width
    }
    function fitContent(column, header_width, role) {
        let width = Math.max(defaultColumnWidth, header_width)
        for (let row = treeView.topRow; row <= treeView.bottomRow && row >= 0; ++row) {
            const item = treeView.itemAtCell(Qt.point(column, row))
            if (item && typeof item.getDesiredWidth === "function")
                width = Math.max(width, item.getDesiredWidth())
        }
        columnWidths[role] = width
        columnWidthsChanged()
    }
    function checkGrowColumnWidth(column, width) {
        const role = model ? model.getColumnRole(column) : -1
        if (role === -1 || tableHeader.manualColumnWidths[role] !== undefined)
            return
        if (columnWidths[role] === undefined || columnWidths[role] < width) {
            columnWidths[role] = width
            columnWidthsChanged()
        }
    }
    function fillDefaultColumnWidths() {
        const widths = {}
        const chars = typeof appWindow !== "undefined" && appWindow ? appWindow.defaultTableTextWidths : null
        if (chars) {
            for (const role in chars)
                widths[role] = Math.trunc(chars[role] * fontMetrics.averageCharacterWidth)
        }
        const statusWidth = typeof appWindow !== "undefined" && appWindow && typeof appWindow.getStatusRowWidth === "function"
                            ? appWindow.getStatusRowWidth(rowHeight) : rowHeight * 10
        widths[Enums.Role.VuIndicator] = 40
        widths[Enums.Role.Status] = statusWidth + 10
        widths[Enums.Role.DeviceConnectionStateA1] = 20
        widths[Enums.Role.DeviceConnectionStateA2] = 20
        widths[Enums.Role.DeviceConnectionStateB1] = 20
        widths[Enums.Role.DeviceConnectionStateB2] = 20
        widths[Enums.Role.RtpState] = 45
        defaultColumnWidths = widths
    }

    function forceLayout() {
        treeView.forceLayout()
        tableHeader.forceLayout()
    }
    function forceLayoutLater() { layoutLater.start() }
    function forceLayoutNowAndLater() {
        forceLayout()
        forceLayoutLater()
    }
    function expandAll() {
        treeView.expandRecursively(-1, -1)
        forceLayoutNowAndLater()
    }
    function collapseAll() {
        treeView.collapseRecursively(-1)
        forceLayoutNowAndLater()
    }

    // Rows and indexes. Indexes are compared by row, column and internal id at each level.
    function indexOfRow(row) { return row < 0 || row >= treeView.rows ? null : treeView.modelIndex(Qt.point(0, row)) }
    function rowOfIndex(idx) { return idx && idx.valid ? treeView.cellAtIndex(idx).y : -1 }
    function sameIndex(a, b) {
        for (; a && b && a.valid && b.valid; a = a.parent, b = b.parent) {
            if (a.row !== b.row || a.internalId !== b.internalId)
                return false
        }
        return !(a && a.valid) && !(b && b.valid)
    }
    function currentIndex() { return selectionModel.currentIndex }
    function currentRow() { return rowOfIndex(selectionModel.currentIndex) }
    function onlySelectedAndCurrent(idx) {
        const selected = _selectionModel.selectedIndexes
        return selected.length === 1 && sameIndex(selected[0], idx) && sameIndex(selectionModel.currentIndex, idx)
    }

    // Selection.
    function clearSelectionAndSetCurrentSelectedIndex(idx) {
        if (!idx || !idx.valid || onlySelectedAndCurrent(idx))
            return
        selectionModel.clear()
        selectionModel.setCurrentIndex(idx, ItemSelectionModel.SelectCurrent)
        lastSelectedIdx = idx
        // Published at once, so that a Follow or Jump that selects and then positions acts on
        // the new selection.
        publishSelection()
    }
    function publishSelection() {
        publishLater.stop()
        objectSelection.selectedObjects = collectSelectedObjects()
    }
    function setCurrentToggledIndex(idx) {
        if (!idx || !idx.valid || onlySelectedAndCurrent(idx))
            return
        selectionModel.setCurrentIndex(idx, ItemSelectionModel.Select)
        selectionModel.setCurrentIndex(idx, ItemSelectionModel.Toggle)
    }
    function setCurrentSelectedIndex(idx) {
        selectionModel.setCurrentIndex(idx, ItemSelectionModel.Select)
        lastSelectedIdx = idx
    }
    // One selection change for the whole span, built in C++: a select() per row made Ctrl+A over
    // thousands of rows a freeze of seconds.
    function selectRows(from, to) {
        RowSelection.selectViewRows(selectionModel, treeView, from, to)
    }
    function selectFirstRow() { clearSelectionAndSetCurrentSelectedIndex(indexOfRow(0)) }
    function selectLastRow() { clearSelectionAndSetCurrentSelectedIndex(indexOfRow(treeView.rows - 1)) }
    function selectNext(position) {
        const row = currentRow() + position
        const idx = indexOfRow(row)
        if (!idx || !idx.valid)
            return -1
        clearSelectionAndSetCurrentSelectedIndex(idx)
        return row
    }
    function selectAllRows() { selectRows(0, treeView.rows - 1) }
    // One change in C++ too: each read of selectedIndexes in QML builds the whole list again.
    function deselectCollapseItems(idx) {
        if (!idx || !idx.valid)
            return
        RowSelection.deselectDescendants(selectionModel, idx)
    }
    function deselectCollapseItemsByRow(row) { deselectCollapseItems(indexOfRow(row)) }
    function clearSelectionAndSetCurrentSelectedObject(obj) {
        if (!obj || !model || !obj.entryPtr)
            return
        clearSelectionAndSetCurrentSelectedIndex(model.getPersistentModelIndex(obj.entryPtr))
    }
    function positionAtSelectedObject() {
        const objects = objectSelection.selectedObjects
        if (!objects || objects.length !== 1 || !objects[0].entryPtr || !model)
            return
        const idx = model.getPersistentModelIndex(objects[0].entryPtr)
        if (!idx || !idx.valid)
            return
        treeView.expandToIndex(idx)
        forceLayout()
        const row = rowOfIndex(idx)
        if (row > treeView.bottomRow - 1 || row < treeView.topRow + 1)
            TolCommonUi.TableViews.positionAtRow(treeView, row, TableView.AlignVCenter)
    }

    // The objects of the selected rows, or of the current row when none is selected.
    function collectSelectedObjects() {
        if (!model)
            return []
        // The handles in one list from C++: a loop over selectedIndexes here rebuilt that list at
        // every step, seconds for a select-all of thousands of rows.
        const handles = RowSelection.selectedData(selectionModel, Enums.Role.EntryPtr)
        const result = []
        for (let i = 0; i < handles.length; ++i) {
            const handle = handles[i]
            if (!handle)
                continue
            const object = _icom_data_manager.getObject(handle)
            if (!object || !object.valid)
                continue
            if (object.type === Enums.EntryType.Device && typeof object.resetDeviceUptime === "function")
                object.resetDeviceUptime()
            result.push(object)
        }
        log("selection of " + result.length + " objects")
        return result
    }

    // The single abonent of the selection: an abonent, or the abonent of a one-abonent device.
    function getSingleSelectedAbonentObject() {
        const objects = objectSelection.selectedObjects
        if (!objects || objects.length !== 1)
            return null
        const object = objects[0]
        if (object.type === Enums.EntryType.Abonent)
            return object
        if (object.type === Enums.EntryType.Device && object.alwaysOneAbonent === true)
            return object.getAbonentObject()
        return null
    }
    function checkSelectedObjectForSingleAbonent() { return getSingleSelectedAbonentObject() !== null }
    function setTestMode(object, mode) {
        return object && object.type === Enums.EntryType.Abonent ? object.setAndResolveTestMode(mode) : false
    }
    function setSelectedAbonentTestMode(mode) {
        const abonent = getSingleSelectedAbonentObject()
        if (abonent)
            setTestMode(abonent, mode)
    }
    function togglePfl(mode) {
        const abonent = getSingleSelectedAbonentObject()
        if (!abonent)
            return
        const params = _icom_data_manager.pflParams
        if (params && params.abonentId === abonent.abonentId && params.pflType === mode)
            _icom_data_manager.setPflType("", TolCommonUi.Enums.PflType.Off) // qmllint disable type
        else
            _icom_data_manager.setPflType(abonent.abonentId, mode)
    }
    function toggleListenOnCurrentRow() {
        const idx = selectionModel.currentIndex
        const handle = idx.valid && model ? model.data(idx, Enums.Role.EntryPtr) : 0
        const object = handle ? _icom_data_manager.getObject(handle) : null
        if (!object || object.type !== Enums.EntryType.Abonent)
            return
        const params = _icom_data_manager.pflParams
        if (params && params.abonentId === object.abonentId)
            _icom_data_manager.setPflType("", TolCommonUi.Enums.PflType.Off) // qmllint disable type
        else
            _icom_data_manager.setPflType(object.abonentId, TolCommonUi.Enums.PflType.Listen) // qmllint disable type
    }
    function requestDisconnect() {
        const objects = objectSelection.selectedObjects
        if (objects && objects.length > 0) {
            disconnectObjects(objects)
            return
        }
        const idx = selectionModel.currentIndex
        const handle = idx.valid && model ? model.data(idx, Enums.Role.EntryPtr) : 0
        const object = handle ? _icom_data_manager.getObject(handle) : null
        if (object)
            disconnectObjects([object])
    }

    // Mouse.
    function rowClicked(row, modifiers) {
        treeView.forceActiveFocus()
        const idx = indexOfRow(row)
        if (!idx || !idx.valid)
            return
        if (modifiers & Qt.ShiftModifier) {
            const current = currentRow()
            if (current >= 0 && row > current)
                selectRows(current, row - 1)
            else if (current >= 0 && row < current)
                selectRows(row + 1, current)
            setCurrentSelectedIndex(idx)
        } else if (modifiers & Qt.ControlModifier) {
            selectionModel.setCurrentIndex(idx, ItemSelectionModel.Toggle)
        } else {
            clearSelectionAndSetCurrentSelectedIndex(idx)
        }
    }
    // A double click or the arrow: the rows that disappear leave the selection.
    function toggleRowExpanded(row, by_arrow, model_data) {
        deselectCollapseItemsByRow(row)
        treeView.toggleExpanded(row)
        if (by_arrow) {
            treeView.forceActiveFocus()
            rowExpandedChangedByUser(row, treeView.isExpanded(row), model_data)
        }
    }
    function rowRightClicked(cell, row, column, point) {
        openContextMenu(cell.mapToItem(root, point.x, point.y), cell.isSelected, objectOfRow(row), row)
        treeView.forceActiveFocus()
    }
    function objectOfRow(row) {
        const idx = indexOfRow(row)
        const manager = typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
        return idx && manager ? manager.getObject(model.data(idx, Enums.Role.EntryPtr)) : null
    }
    // Menus.
    function openContextMenu(root_pos, is_selection, single_object, row) {
        return menus.openContextMenu(root_pos, is_selection, single_object, row)
    }
    function onContextMenuClosed() { treeView.contextMenuRow = -1 }
    function openMenu(curr_idx, curr_row) {
        const point = treeView.mapToItem(root, 25, curr_row * rowPitch - treeView.contentY)
        const manager = typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
        const obj = manager ? manager.getObject(model.data(curr_idx, Enums.Role.EntryPtr)) : null
        openContextMenu(point, selectionModel.isSelected(curr_idx), obj, curr_row)
    }
    function showAssignMenu(empty_slot_obj, position) { popups.showAssignMenu(empty_slot_obj, position) }
    function showReplaceRmMenu(multi_abo_obj, position) { popups.showReplaceRmMenu(multi_abo_obj, position) }
    function pageNameChange(slot_object) { popups.pageNameChange(slot_object) }
    // From a menu entry: at the entry, once its menu has closed (a pop-up opened while the menu
    // closes would close with it).
    function openAssignPopup(obj, at_item) {
        const at = at_item ? at_item.mapToItem(root, 0, 0) : Qt.point(width / 2, height / 2)
        Qt.callLater(() => { if (root) root.showAssignMenu(obj, at) }) // qmllint disable type
    }
    function openReplaceRmPopup(group, at_item) {
        const at = at_item ? at_item.mapToItem(root, 0, 0) : Qt.point(width / 2, height / 2)
        Qt.callLater(() => { if (root) root.showReplaceRmMenu(group, at) }) // qmllint disable type
    }
    function openPageNamesDialog(slot) { Qt.callLater(() => { if (root) root.pageNameChange(slot) }) } // qmllint disable type
    // The A key: the current row's empty slot, at its cell in the left-most column when that row
    // is inside the shown rows, else at the tree's centre.
    function assignCurrentEmptySlot() {
        const row = currentRow()
        const obj = row >= 0 ? objectOfRow(row) : null
        if (!obj || obj.type !== Enums.EntryType.Slot || obj.occupied === true) // qmllint disable type
            return
        const first = treeView.topRow
        const last = treeView.bottomRow
        const cell = treeView.itemAtCell(Qt.point(treeView.leftColumn, row))
        const at = row > first && row < last && treeView.leftColumn >= 0 && cell
                ? cell.mapToItem(root, cell.width / 2, cell.height / 2) : Qt.point(width / 2, height / 2)
        showAssignMenu(obj, at)
    }

    // Keys.
    function moveByOne(step, modifiers) {
        const current = currentRow()
        const target = indexOfRow(current + step)
        if (!target || !target.valid)
            return
        if (modifiers & Qt.ControlModifier) {
            if (selectionModel.isSelected(target))
                setCurrentSelectedIndex(target)
            else
                setCurrentToggledIndex(target)
        } else if (modifiers & Qt.ShiftModifier) {
            if (!lastSelectedIdx || !lastSelectedIdx.valid)
                return
            selectRows(rowOfIndex(lastSelectedIdx), current)
            setCurrentSelectedIndex(target)
        } else {
            clearSelectionAndSetCurrentSelectedIndex(target)
        }
        const targetRow = current + step
        if (step > 0 && (targetRow + 1) * rowPitch > treeView.height + treeView.contentY)
            treeView.contentY += (targetRow + 1) * rowPitch - (treeView.height + treeView.contentY)
        else if (step < 0 && targetRow * rowPitch < treeView.contentY)
            treeView.contentY = targetRow * rowPitch
    }
    function toggleCurrentSelected() {
        const idx = selectionModel.currentIndex
        if (!idx.valid)
            return
        if (selectionModel.isSelected(idx)) {
            selectionModel.select(idx, ItemSelectionModel.Deselect)
        } else {
            selectionModel.select(idx, ItemSelectionModel.Select)
            lastSelectedIdx = idx
        }
    }
    function collapseOrGoToParent() {
        const current = currentRow()
        if (current < 0)
            return
        const idx = selectionModel.currentIndex
        const next = indexOfRow(current + 1)
        if (next && next.valid && sameIndex(next.parent, idx)) {
            deselectCollapseItems(idx)
            treeView.collapse(current)
            return
        }
        const parentIdx = idx.parent
        if (!parentIdx.valid)
            return
        setCurrentSelectedIndex(parentIdx)
        deselectCollapseItems(parentIdx)
        treeView.collapse(rowOfIndex(parentIdx))
    }
    // The focus moves on with Tab and Shift+Tab past every item of this tree.
    function inTree(item) {
        for (let up = item; up; up = up.parent) {
            if (up === root)
                return true
        }
        return false
    }
    function leave(forward) {
        let next = root.nextItemInFocusChain(forward)
        for (let i = 0; i < 1000 && next && inTree(next); ++i)
            next = next.nextItemInFocusChain(forward)
        if (next && !inTree(next))
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    function handleKey(event) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        switch (event.key) {
        case Qt.Key_Tab:
            leave(!(event.modifiers & Qt.ShiftModifier))
            break
        case Qt.Key_Backtab:
            leave(false)
            break
        case Qt.Key_Control:
            treeView.withCtrlModifier = true
            break
        case Qt.Key_Delete:
            requestDisconnect()
            break
        case Qt.Key_Down:
            moveByOne(1, event.modifiers)
            break
        case Qt.Key_Up:
            moveByOne(-1, event.modifiers)
            break
        case Qt.Key_Space:
            if (ctrl)
                toggleCurrentSelected()
            else
                toggleListenOnCurrentRow()
            break
        case Qt.Key_Insert:
            toggleCurrentSelected()
            break
        case Qt.Key_Left:
            collapseOrGoToParent()
            break
        case Qt.Key_Right:
            if (currentRow() >= 0)
                treeView.expand(currentRow())
            break
        case Qt.Key_Enter:
        case Qt.Key_Return:
            if (event.modifiers & Qt.AltModifier)
                propertiesRequested()
            else
                createIcomConnection()
            break
        case Qt.Key_Menu:
            openCurrentRowMenu()
            break
        case Qt.Key_A:
            if (ctrl)
                selectAllRows()
            else
                assignCurrentEmptySlot()
            break
        case Qt.Key_D:
            if (ctrl)
                selectionModel.clearSelection()
            break
        case Qt.Key_Home:
            selectFirstRow()
            break
        case Qt.Key_End:
            selectLastRow()
            break
        }
        event.accepted = true
    }
    function openCurrentRowMenu() {
        const row = currentRow()
        if (row >= 0)
            openMenu(currentIndex(), row)
    }

    // Drags.
    function selectionCanBeDragged(this_can_be_dragged) {
        const objects = objectSelection.selectedObjects || []
        switch (objectSelection.selectionState) {
        case ObjectSelection.State.SingleObject:
            return this_can_be_dragged
        case ObjectSelection.State.MultipleDevices:
            return objects.every(obj => obj.abonentsCount === 1)
        case ObjectSelection.State.MultipleAbonents:
            return true
        case ObjectSelection.State.MultipleIntercomConnections:
            // Several plain groups stay where they are; group connections of other subtypes move.
            return objects.every(obj => obj.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection) // qmllint disable type
        default:
            return false
        }
    }
    function canDropOnEntry(dragged, entry) {
        if (!dragged || dragged.length === 0 || !entry)
            return false
        const entries = []
        for (let i = 0; i < dragged.length; ++i) {
            if (!dragged[i] || !dragged[i].entryPtr)
                return false
            entries.push(dragged[i].entryPtr)
        }
        if (entries.length === 1) {
            const draggedTrunk = _icom_data_manager.isMasterProxyTrunkAbonent(entries[0]) === true
            const targetTrunk = _icom_data_manager.isMasterProxyTrunkAbonent(entry) === true
            if (draggedTrunk !== targetTrunk)
                return _icom_data_manager.checkLinkTrunkAbonent(draggedTrunk ? entries[0] : entry,
                                                                draggedTrunk ? entry : entries[0], true) === true
            if (_icom_data_manager.isSelectorLayoutSlot(entries[0]) === true && _icom_data_manager.isSelectorLayoutSlot(entry) === true)
                return _icom_data_manager.checkCanSelectorLayoutManage(entries[0], entry) === true
        }
        return _icom_data_manager.canConnectOrRearrange(entries, entry) === true
    }
    function placeDragLabel(area, x, y) {
        const at = area.mapToItem(draggable.parent, x, y)
        draggable.x = at.x
        draggable.y = at.y
    }
    function startDrag(cell, area) {
        if (cell.isSelected) {
            draggable.draggedObjects = Array.from(objectSelection.selectedObjects)
        } else {
            clearSelectionAndSetCurrentSelectedIndex(indexOfRow(cell.row))
            const object = cell.getObject()
            draggable.draggedObjects = object ? [object] : []
        }
        draggable.dragMouseArea = area
        log("drag of " + draggable.draggedObjects.length + " objects")
    }
    function endDrag(area) {
        if (draggable.dragMouseArea !== area)
            return
        draggable.draggedObjects = []
        draggable.dragMouseArea = null
    }
    function cancelDrag() {
        draggable.Drag.cancel()
        draggable.draggedObjects = []
        draggable.dragMouseArea = null
    }
    function dropDrag() {
        if (draggable.Drag.active)
            draggable.Drag.drop()
    }
    // A drop taken by a text cell of any tree: the target cell's tree hands it to the window.
    function dropOn(cell, source) {
        const dragged = source && source.draggedObjects ? Array.from(source.draggedObjects) : []
        if (!cell.dropEnabled || dragged.length === 0)
            return
        if (dragged.some(obj => obj.deviceType === TolCommonUi.Enums.DeviceType.KP432)) // qmllint disable type
            return
        const target = cell.getObject()
        if (!target)
            return
        log("drop of " + dragged.length + " objects")
        appWindow.onDropped(dragged, target, treeView.withCtrlModifier)
    }

    onWithinFocusChanged: {
        treeView.withCtrlModifier = false
        frameLater.start()
    }
    onActiveFocusChanged: if (activeFocus && !treeView.activeFocus) treeView.forceActiveFocus()
    onColumnWidthsChanged: forceLayoutLater()
    onModelChanged: firstRowLater.start()
    Component.onCompleted: {
        fillDefaultColumnWidths()
        updateColumnWidthsLater()
    }

    // Work deferred to the end of the current event: requests within one pass run it once.
    component Later: Timer { interval: 0 }
    Later { id: widthsLater; onTriggered: root.updateColumnWidths() }
    Later { id: layoutLater; onTriggered: root.forceLayout() }
    Later { id: firstRowLater; onTriggered: root.selectFirstRow() }
    Later { id: frameLater; onTriggered: currentFrame.update() }
    // The published objects are built once per event, however many changes the event made.
    Later { id: publishLater; onTriggered: root.publishSelection() }
    Later { id: barsLater; onTriggered: treeView.updateBarsNeeded() }
    Later { id: rightColumnLater; onTriggered: treeView.checkRightColumn() }

    FontMetrics { id: fontMetrics; font.pixelSize: Style.tableTextPixelSize }

    ItemSelectionModel {
        id: selectionModel
        model: treeView.model
        onCurrentChanged: (current, previous) => {
            if (!current.valid)
                return
            if (!isSelected(current))
                select(current, ItemSelectionModel.Select)
            root.lastSelectedIdx = current
        }
        onSelectionChanged: {
            ++treeView.selectionRevision
            publishLater.start()
            frameLater.start()
        }
        onCurrentIndexChanged: publishLater.start()
    }
    readonly property var _selectionModel: selectionModel

    ObjectSelection { id: objectSelection }
    IntercomTreeMenus {
        id: menus
        anchors.fill: parent
        tree: root
    }
    IntercomTreePopups {
        id: popups
        anchors.fill: parent
        tree: root
    }
    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onColumnsFilterChanged() { root.updateColumnWidthsLater() }
        // Rows that go take their selection along without a selection signal: publish again.
        function onLayoutChanged() {
            root.forceLayoutNowAndLater()
            frameLater.start()
            publishLater.start()
        }
        function onColumnsMoved() { root.forceLayoutLater() }
        function onModelReset() {
            firstRowLater.start()
            publishLater.start()
        }
        function onRowsInserted() { frameLater.start() }
        function onRowsRemoved() {
            frameLater.start()
            publishLater.start()
        }
        function onRowsMoved() { frameLater.start() }
    }
    Connections {
        target: tableHeader
        function onManualColumnWidthsChanged() { root.updateColumnWidthsLater() }
        function onResetDefaultWidthRequested(role) {
            root.columnWidths = tableHeader.withoutRole(root.columnWidths, role)
            root.updateColumnWidthsLater()
        }
        function onFitContentRequested(column, header_width, role) { root.fitContent(column, header_width, role) }
        function onHeaderWidthChanged(column, header_width) {
            if (root.autoGrowNonManualColumnWidths)
                root.checkGrowColumnWidth(column, header_width)
        }
        function onHeaderRightClicked(header_point, column) { root.headerRightClicked(header_point, column) }
    }
    // The window's intercom shortcuts reach only the focused tree of the focused side area.
    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        enabled: root.withinFocus && treeView.activeFocus
        function onFollowToAssignedAbonent() {
            const objects = objectSelection.selectedObjects
            if (objects && objects.length === 1)
                root.followIcomAbonent(objects[0])
        }
        function onAssignAbonetSlotForControl() {
            const abonent = root.getSingleSelectedAbonentObject()
            if (!abonent)
                return
            if (abonent.controlled)
                appWindow.removeFromControl(abonent)
            else
                appWindow.assignToControl(abonent)
        }
        function onOnOffListenToSelectedAbonent() { root.togglePfl(TolCommonUi.Enums.PflType.Listen) } // qmllint disable type
        function onOnOffSpeakToSelectedAbonent() { root.togglePfl(TolCommonUi.Enums.PflType.Speak) } // qmllint disable type
        function onOnOffDialogToSelectedAbonent() { root.togglePfl(TolCommonUi.Enums.PflType.Dialog) } // qmllint disable type
        function onOnOffTone1OnSelectedAbonent() { root.setSelectedAbonentTestMode(TolCommonUi.Enums.ETestMode.Tone) } // qmllint disable type
        function onOnOffLoopOnSelectedAbonent() { root.setSelectedAbonentTestMode(TolCommonUi.Enums.ETestMode.Loop) } // qmllint disable type
        function onOnOffLoopBackOnSelectedAbonent() { root.setSelectedAbonentTestMode(TolCommonUi.Enums.ETestMode.LoopBack) } // qmllint disable type
        function onDisableAllInstalledTestModes() {
            root.setSelectedAbonentTestMode(TolCommonUi.Enums.ETestMode.Off) // qmllint disable type
            root.togglePfl(TolCommonUi.Enums.PflType.Off) // qmllint disable type
        }
        function onResetSelection() { selectionModel.clearSelection() }
        function onShiftF10Shortcut() {
            if (treeView.contextMenuRow === -1)
                root.openCurrentRowMenu()
        }
    }

    // The spacing between cells drawn as grid lines: the loaded content over a grey rectangle.
    Rectangle {
        objectName: "grid"
        visible: treeView.rows > 0
        x: treeView.x
        y: treeView.y - treeView.rowSpacing
        width: Math.min(treeView.width, treeView.contentItem.x + treeView.contentItem.width + treeView.columnSpacing)
        height: treeView.rowSpacing + Math.min(treeView.height, treeView.contentItem.y + treeView.contentItem.height + treeView.rowSpacing)
        color: Style.palette.midlight
    }

    SortTableHorizontalHeaderView {
        id: tableHeader
        objectName: "tableHeader"
        width: parent.width - (verticalBar.visible ? verticalBar.width : 0)
        height: implicitHeight
        syncView: treeView
        shortText: true
        textPixelSize: Style.tableTextPixelSize
        resizeDisabledRoles: root._fixedWidthRoles
        sortDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.Status, Enums.Role.RtpState]

        // Clicks right of the last column, in the tree's coordinates.
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => {
                const point = eventPoint.position
                const last = tableHeader.contentItem.childrenRect
                if (point.x + tableHeader.contentX > last.x + last.width)
                    root.headerRightClicked(tableHeader.mapToItem(root, point.x, point.y), -1)
            }
        }
    }

    TreeView {
        id: treeView
        objectName: "treeView"
        property int hoveredRow: -1
        property int hoveredIndicatorRow: -1
        property int downRow: -1
        property int contextMenuRow: -1
        property int tooltipLastHoveredRow: -1
        property int tooltipLastHoveredCol: -1
        property bool withCtrlModifier: false
        // Raised on every selection change; the cells' selected state follows it.
        property int selectionRevision: 0
        property bool verticalBarNeeded: false
        property bool horizontalBarNeeded: false
        readonly property bool hasSelection: selectionModel.hasSelection

        function updateBarsNeeded() {
            verticalBarNeeded = contentHeight > height - horizontalBar.height
            horizontalBarNeeded = contentWidth > width - verticalBar.width
        }
        function checkRightColumn() {
            if (rightColumn === -1)
                return
            if (!itemAtCell(Qt.point(rightColumn, Math.max(0, topRow))) && rows > 0)
                rightColumnLater.start()
            else
                root.forceLayoutLater()
        }

        y: tableHeader.height + rowSpacing
        width: parent.width
        height: parent.height - y
        focus: true
        reuseItems: true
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
        columnWidthProvider: column => root.widthOfColumn(column)
        rowHeightProvider: row => isRowLoaded(row) ? root.rowHeight : -1

        onColumnsChanged: root.updateColumnWidthsLater()
        onContentHeightChanged: barsLater.start()
        onContentWidthChanged: barsLater.start()
        onHeightChanged: barsLater.start()
        onWidthChanged: barsLater.start()
        onRightColumnChanged: checkRightColumn()
        onExpanded: frameLater.start()
        onCollapsed: frameLater.start()

        Keys.onPressed: event => root.handleKey(event)
        Keys.onReleased: event => {
            if (event.key === Qt.Key_Control)
                treeView.withCtrlModifier = false
            event.accepted = true
        }

        ScrollBar.vertical: ScrollBar {
            id: verticalBar
            policy: treeView.verticalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            id: horizontalBar
            policy: treeView.horizontalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        delegate: DelegateChooser {
            role: "visualType"
            DelegateChoice { roleValue: Enums.CellKind.Text; delegate: textCell }
            DelegateChoice { roleValue: Enums.CellKind.ConnectionState; delegate: connectionStateCell }
            DelegateChoice { roleValue: Enums.CellKind.Vu; delegate: vuCell }
            DelegateChoice { roleValue: Enums.CellKind.Status; delegate: statusCell }
            DelegateChoice { roleValue: Enums.CellKind.RtpState; delegate: rtpCell }
            DelegateChoice { delegate: emptyCell }
        }

        // The current row's frame, above every cell.
        Rectangle {
            id: currentFrame
            objectName: "currentFrame"
            parent: treeView.contentItem
            z: 1000
            visible: false
            color: "transparent"
            border.width: 2
            border.color: Style.palette.highlight
            x: 0
            width: treeView.contentWidth + treeView.columnSpacing

            function update() {
                const idx = selectionModel.currentIndex
                const row = root.withinFocus && idx && idx.valid ? root.rowOfIndex(idx) : -1
                if (row < 0) {
                    visible = false
                    return
                }
                if (!treeView.isRowLoaded(row)) {
                    visible = false
                    frameLater.start()
                    return
                }
                const item = treeView.itemAtCell(Qt.point(treeView.leftColumn, row))
                if (!item) {
                    visible = false
                    return
                }
                y = item.y - treeView.rowSpacing
                height = item.height + 2 * treeView.rowSpacing
                visible = true
            }
        }
    }

    // Tool tips of the VU and status cells, one label per tree.
    Label {
        id: tooltipLabel
        objectName: "tooltipLabel"
        property var hoverHandler: null
        parent: root
        z: 1001
        visible: false
        text: ""
        textFormat: Text.PlainText
        x: hoverHandler && hoverHandler.rootX !== undefined ? hoverHandler.rootX : 0
        y: hoverHandler && hoverHandler.rootY !== undefined ? hoverHandler.rootY : 0
        padding: 2
        background: Rectangle { color: Style.palette.toolTipBase; border.color: Style.palette.mid }
    }

    // The drag label, in the item all trees share, so that it is never clipped.
    Text {
        id: draggable
        objectName: "dragLabel"
        property var draggedObjects: []
        property Item dragMouseArea: null
        readonly property bool dragged: draggedObjects.length > 0 && dragMouseArea !== null
        property bool withinDragParent: true
        parent: root.globalDragParent
        z: 10000
        visible: dragged
        leftPadding: 15
        topPadding: 15
        textFormat: Text.PlainText
        font.pixelSize: Style.tableTextPixelSize
        color: Style.palette.text
        text: {
            const objects = draggedObjects.filter(obj => obj && obj.valid)
            if (objects.length === 1 && treeView.withCtrlModifier
                    && [Enums.EntryType.Slot, Enums.EntryType.SlotIoNode, Enums.EntryType.SlotInConnection].indexOf(objects[0].type) >= 0
                    && typeof objects[0].getSelfIcomAbonentObject === "function" && objects[0].getSelfIcomAbonentObject() !== null)
                return objects[0].getTitleOrId() + " Copy slot"
            return objects.map(obj => obj.getTitleOrId()).join("\n")
        }
        Drag.active: dragged
        Drag.dragType: Drag.Internal
        Drag.source: draggable
        Drag.hotSpot.x: 0
        Drag.hotSpot.y: 0
    }

    // Scrolls the tree a drag started from while the label is near its top or bottom edge.
    Timer {
        interval: 50
        repeat: true
        running: draggable.dragged
        onTriggered: {
            const y = draggable.mapToItem(treeView, 0, 0).y
            if (y >= 0 && y < 50)
                treeView.flick(0, 500)
            else if (y > treeView.height - 50 && y <= treeView.height)
                treeView.flick(0, -500)
        }
    }

    Component {
        id: textCell
        IntercomTreeViewDelegate {
            id: textDelegate
            tree: root
            readonly property string displayText: model.display === undefined || model.display === null ? "" : String(model.display)
            readonly property bool found: root.searchText !== "" && typeof appWindow !== "undefined"
                                          && appWindow.textFound(displayText, root.searchText, root.searchContains, root.searchIgnoreCase)
            readonly property bool disabledLook: {
                if (root.globalDraggedObjects && root.globalDraggedObjects.length > 0)
                    return !dropEnabled
                const m = model
                const partner = m.icomPartnerEntryPtr !== undefined && m.icomPartnerEntryPtr !== 0
                const Connected = TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable type
                const partnerOff = partner && (m.icomPartnerAbonentEnabled === false || m.icomPartnerDeviceEnabled === false
                                               || m.icomPartnerAbonentAvailable === false
                                               || m.icomPartnerDeviceConnectionState !== Connected)
                switch (_type) {
                case Enums.EntryType.Device:
                    return m.deviceConnectionState !== Connected || m.deviceEnabled === false
                case Enums.EntryType.Abonent:
                case Enums.EntryType.Slot:
                case Enums.EntryType.SlotIoNode:
                case Enums.EntryType.SlotInConnection:
                    return m.deviceConnectionState !== Connected || m.deviceEnabled === false
                           || m.abonentEnabled === false || m.abonentAvailable === false || partnerOff
                case Enums.EntryType.IcomAbonent:
                    return partnerOff
                default:
                    return false
                }
            }
            replaceBackgroundColor: found
            backgroundColorReplacement: "yellow"

            function takeDrop(drop) { root.dropOn(textDelegate, drop.source) }

            contentItem: Item {
                implicitWidth: cellText.implicitWidth
                implicitHeight: root.rowHeight
                height: root.rowHeight
                width: Math.max(0, textDelegate.width - x)
                Text {
                    id: cellText
                    objectName: "cellText"
                    anchors.fill: parent
                    text: textDelegate.displayText
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    rightPadding: 4
                    elide: Text.ElideRight
                    font.pixelSize: Style.tableTextPixelSize
                    font.bold: (textDelegate.dropEnabled && dropArea.containsDrag)
                               || textDelegate.model.freeSlotType === TolCommonUi.Enums.EFreeChannelSlotType.Invisible // qmllint disable type
                    font.italic: textDelegate.model.icomConnectionIsDynamic === true
                                 || textDelegate.model.selectorLayoutSlotWithoutConnection === true
                                 || textDelegate.model.freeSlotType === TolCommonUi.Enums.EFreeChannelSlotType.Temporary // qmllint disable type
                    color: {
                        if (textDelegate.found)
                            return Style.redText
                        if (textDelegate.rowDown || (textDelegate.isSelected && !textDelegate.withinFocus))
                            return Style.palette.text
                        if (textDelegate.isSelected)
                            return Style.palette.brightText
                        if (textDelegate.disabledLook)
                            return Style.palette.dark
                        return Style.palette.buttonText
                    }
                    onImplicitWidthChanged: textDelegate.checkColumnWidth()
                    ToolTip.visible: textDelegate.rowHovered && hover.hovered && truncated
                    ToolTip.delay: 500
                    ToolTip.text: text
                    HoverHandler { id: hover }
                }
            }
            DropArea {
                id: dropArea
                objectName: "delegateDropArea"
                anchors.fill: parent
                onDropped: drop => textDelegate.takeDrop(drop)
            }
            Component.onCompleted: checkColumnWidth()
        }
    }

    Component {
        id: connectionStateCell
        IntercomTreeViewDelegate {
            id: stateDelegate
            tree: root
            function stateColor(state, enabled) {
                const States = TolCommonUi.Enums.DeviceConnectionState // qmllint disable type
                if (state === States.Disconnected)
                    return enabled ? Style.deviceEnabledDisconnectedColor : Style.deviceDisabledDisconnectedColor
                if (state === States.Connected)
                    return enabled ? Style.deviceEnabledConnectedColor : Style.deviceDisabledConnectedColor
                return Style.deviceNotConfiguredColor
            }
            contentItem: Rectangle {
                implicitHeight: root.rowHeight
                implicitWidth: 0
                x: 0
                width: stateDelegate.width
                height: stateDelegate.height
                color: stateDelegate.stateColor(stateDelegate.model.display, stateDelegate.model.deviceEnabled !== false)
            }
            leftMargin: 0
        }
    }

    Component {
        id: vuCell
        IntercomTreeViewDelegate {
            id: vuDelegate
            tree: root
            contentItem: Item {
                implicitHeight: root.rowHeight
                implicitWidth: 0
                width: vuDelegate.width - x
                height: root.rowHeight
                VuIndicator {
                    anchors.fill: parent
                    vuType: vuDelegate.model.display
                    onHighlight: vuDelegate.isSelected
                }
            }
            HoverHandler {
                id: vuHover
                readonly property real rootX: vuHover.point.scenePosition.x - root.mapToItem(null, 0, 0).x
                readonly property real rootY: vuHover.point.scenePosition.y - root.mapToItem(null, 0, 0).y - 20
                onHoveredChanged: {
                    if (hovered) {
                        vuDelegate.treeView.tooltipLastHoveredRow = vuDelegate.row
                        vuDelegate.treeView.tooltipLastHoveredCol = vuDelegate.column
                        const object = vuDelegate.getObject()
                        const kind = object ? object.type : -1
                        tooltipLabel.text = kind === Enums.EntryType.Device || kind === Enums.EntryType.Abonent
                                            ? String(object.vuText === undefined ? "" : object.vuText) : ""
                        tooltipLabel.hoverHandler = vuHover
                        tooltipLabel.visible = true
                    } else if (vuDelegate.treeView.tooltipLastHoveredRow === vuDelegate.row
                               && vuDelegate.treeView.tooltipLastHoveredCol === vuDelegate.column) {
                        tooltipLabel.hoverHandler = null
                        tooltipLabel.text = ""
                        tooltipLabel.visible = false
                    }
                }
            }
        }
    }

    Component {
        id: statusCell
        IntercomTreeViewDelegate {
            id: statusDelegate
            tree: root
            readonly property var m: model
            contentItem: StatusRow {
                isWhite: statusDelegate.isWhite
                row: statusDelegate.row
                column: statusDelegate.column
                rowHeight: root.rowHeight
                rootItem: root
                parentTreeView: treeView
                // The status row has a property of that name: the tree's label is reached by its alias.
                tooltipLabel: root.cellTooltipLabel
                workError: statusDelegate.m.workError === true
                workErrorDesc: statusDelegate.m.workErrorDesc === undefined ? "" : String(statusDelegate.m.workErrorDesc)
                pflType: statusDelegate.m.pflType === undefined ? 0 : statusDelegate.m.pflType
                testMode: statusDelegate.m.testMode === undefined ? 0 : statusDelegate.m.testMode
                controlled: statusDelegate.m.controlled === true
                specificIcon: statusDelegate.m.specificIcon === undefined ? 0 : statusDelegate.m.specificIcon
                specificIconDectConnectedDeviceId: statusDelegate.m.specificIconDectConnectedDeviceId === undefined
                                                   ? "" : String(statusDelegate.m.specificIconDectConnectedDeviceId)
                remoteControlled: statusDelegate.m.deviceKp4xxRemoteControlled === true
                volumeOffState: statusDelegate.m.volumeOffStateIcon === undefined ? 0 : statusDelegate.m.volumeOffStateIcon
                useHeadset: statusDelegate.m.deviceKp412UseHeadset === true
                inAutomation: statusDelegate.m.icomSelfUsedInAutomation === true
                icomSelfUsedInAutomationSmNames: statusDelegate.m.icomSelfUsedInAutomationSmNames === undefined
                                                 ? "" : String(statusDelegate.m.icomSelfUsedInAutomationSmNames)
            }
        }
    }

    Component {
        id: rtpCell
        IntercomTreeViewDelegate {
            id: rtpDelegate
            tree: root
            contentItem: RtpStateRow {
                labelParent: root
                tv_model: rtpDelegate.model
            }
        }
    }

    // A cell of a kind the tree does not draw stays empty.
    Component {
        id: emptyCell
        IntercomTreeViewDelegate { tree: root }
    }
}
