import QtQuick
import QtQuick.Controls
import voder.gui
import tolvane_common.gui as TolCommonUi

// The column titles above a table: sort by a click (a second click reverses), resize by the
// handle at a title's right edge (left double-click resets, middle double-click fits), move a
// column by dropping its title on another title's half, and a right click for the owner's menu.
// Manual widths are kept by role in memory; the owner applies them to its table. Qt 6.4's header
// has no built-in column resizing, so the handle below is the only one.
HorizontalHeaderView {
    id: header
    required property int textPixelSize
    property var manualColumnWidths: ({})
    property bool resizeEnable: true
    property var resizeDisabledRoles: []
    property bool sortEnable: true
    property var sortDisabledRoles: []
    property bool moveEnable: true
    property var moveDisabledRoles: [header.titleRole]
    property bool ascending: true
    property bool shortText: false
    property int columnMinimumWidth: 16
    readonly property int titleRole: Enums.Role.TreeTitleOrId
    readonly property alias draggable: dragLabel
    readonly property var _anyView: syncView
    // The titles through an object of this header's own (see HeaderColumns).
    model: TolCommonUi.HeaderColumns {
        source: header.syncView ? header.syncView.model : null
    }

    signal resetDefaultWidthRequested(int role)
    signal fitContentRequested(int column, int header_width, int role)
    signal headerWidthChanged(int column, int header_width)
    signal headerRightClicked(point header_point, int column)

    function sortByRole(role, sort_order) {
        if (syncView && syncView.model)
            syncView.model.setSortParams(role, sort_order)
    }

    // Qt 6.4's table view cannot be told one column's width: where it cannot, the width is kept as
    // the column role's manual width, which the table's owner applies.
    function setColumnWidth(column, width) {
        const view = _anyView
        if (view && typeof view.setColumnWidth === "function") {
            view.setColumnWidth(column, width)
            return
        }
        const role = syncView && syncView.model ? syncView.model.getColumnRole(column) : -1
        if (role === -1)
            return
        manualColumnWidths[role] = width
        manualColumnWidthsChanged()
    }

    // A copy of a map of widths by role, without `role`. A map loses a key by being replaced, never
    // by `delete`: Qt 6.4's engine now and then crashed setting a key again after it was deleted.
    function withoutRole(widths, role) {
        const kept = {}
        const gone = String(role)
        for (const key of Object.keys(widths || {}))
            if (key !== gone)
                kept[key] = widths[key]
        return kept
    }

    // Where a dragged title would land: the cell under the point and its half. Worked out here
    // rather than by drop areas, so that it is known as soon as the mouse moves.
    function findDropPlace(point) {
        let over = -1
        let left = false
        for (let column = 0; column < columns; ++column) {
            const item = itemAtCell(Qt.point(column, 0))
            if (!item || point.x < item.x || point.x > item.x + item.width + 1 || point.y < item.y
                    || point.y > item.y + item.height)
                continue
            over = column
            left = point.x - item.x <= item.width / 2
            break
        }
        dragLabel.overColumn = over
        dragLabel.overLeftHalf = left
    }
    function dropDragged() {
        const target = dragLabel.overColumn >= 0 ? itemAtCell(Qt.point(dragLabel.overColumn, 0)) : null
        const from = dragLabel.column
        let to = -1
        if (target && target.leftDropAccepted)
            to = target.column
        else if (target && target.rightDropAccepted)
            to = target.column + 1
        endDrag()
        if (to >= 0 && syncView && syncView.model)
            syncView.model.moveRootColumn(from, to)
    }
    function endDrag() {
        dragLabel.dragMouseArea = null
        dragLabel.text = ""
        dragLabel.column = -1
        dragLabel.overColumn = -1
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: false

    // Floats over the whole window while a title is dragged, beside the mouse pointer.
    Text {
        id: dragLabel
        objectName: "dragLabel"
        property int column: -1
        property Item dragMouseArea: null
        property int overColumn: -1
        property bool overLeftHalf: false
        readonly property bool dragged: dragMouseArea !== null
        parent: appWindow.contentItem
        z: header.columns * 2 + 1
        visible: dragged
        leftPadding: 15
        topPadding: 15
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font.pixelSize: Style.tableTextPixelSize
        color: Style.palette.windowText
    }

    delegate: HeaderDelegate {
        id: headerCell
        required property int column
        required property var model
        property int role: -1
        readonly property var _roleModel: header.syncView ? header.syncView.model : null
        readonly property bool sortable: header.sortEnable && header.sortDisabledRoles.indexOf(role) < 0
        readonly property bool resizeEnabled: header.resizeEnable && role !== -1
                                              && header.resizeDisabledRoles.indexOf(role) < 0 && !dragLabel.dragged
        readonly property bool moveEnabled: header.moveEnable && role !== -1 && header.moveDisabledRoles.indexOf(role) < 0
        readonly property bool leftDropAccepted: dragLabel.overColumn === column && dragLabel.overLeftHalf
                                                 && dragLabel.column !== column
                                                 && dragLabel.column !== column - 1 && column !== 0
        readonly property bool rightDropAccepted: dragLabel.overColumn === column && !dragLabel.overLeftHalf
                                                  && dragLabel.column !== column
                                                  && dragLabel.column !== column + 1

        function updateRole() { role = _roleModel ? _roleModel.getColumnRole(column) : -1 }
        function reportWidth() {
            const wanted = getDesiredWidth()
            if (column !== -1 && wanted > 0)
                header.headerWidthChanged(column, wanted)
        }

        text: {
            const titles = model.display
            if (!titles)
                return ""
            const value = header.shortText ? titles.shortText : titles.text
            return value === undefined ? "" : String(value)
        }
        sorted: _roleModel !== null && role !== -1 && _roleModel.roleForSortColumn === role
        ascending: header.ascending
        textPixelSize: header.textPixelSize
        showSortIndicator: sortable && (sorted || delegateMouseArea.containsMouse)
        z: leftDropAccepted || rightDropAccepted ? header.columns * 2 - column : header.columns - column

        Component.onCompleted: { updateRole(); reportWidth() }
        onColumnChanged: updateRole()
        Connections {
            target: headerCell._roleModel
            ignoreUnknownSignals: true  // a fixed table has no column order
            function onColumnsFilterChanged() { headerCell.updateRole() }
            function onColumnsOrderChanged() { headerCell.updateRole() }
        }
        onTitleImplicitWidthChanged: reportWidth()

        MouseArea {
            id: delegateMouseArea
            objectName: "delegateMouseArea"
            property bool _dragging: false
            anchors.fill: parent
            anchors.leftMargin: Math.floor(sizeHandle.width / 2)
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton

            onPressed: _dragging = false
            onPositionChanged: mouse => {
                if (!pressed || !(pressedButtons & Qt.LeftButton) || !headerCell.moveEnabled)
                    return
                if (!_dragging) {
                    _dragging = true
                    dragLabel.text = headerCell.text
                    dragLabel.column = headerCell.column
                    dragLabel.dragMouseArea = delegateMouseArea
                }
                const at = mapToItem(dragLabel.parent, mouse.x, mouse.y)
                dragLabel.x = at.x
                dragLabel.y = at.y
                header.findDropPlace(mapToItem(header.contentItem, mouse.x, mouse.y))
            }
            onReleased: {
                if (!_dragging)
                    return
                header.dropDragged()
            }
            onCanceled: {
                header.endDrag()
                _dragging = false
            }
            onClicked: mouse => {
                forceActiveFocus()
                if (_dragging)
                    return
                if (mouse.button === Qt.RightButton) {
                    header.headerRightClicked(mapToItem(header, mouse.x, mouse.y), headerCell.role)
                    return
                }
                if (!headerCell.sortable)
                    return
                header.ascending = headerCell.sorted ? !header.ascending : true
                header.sortByRole(headerCell.role, header.ascending ? Qt.AscendingOrder : Qt.DescendingOrder)
            }
        }

        Rectangle {
            objectName: "dropMarker"
            visible: headerCell.leftDropAccepted || headerCell.rightDropAccepted
            width: 7
            height: headerCell.height
            x: headerCell.leftDropAccepted ? -3.5 : headerCell.width + 1 - 3.5
            color: Style.palette.midlight
        }

        Rectangle {
            objectName: "splitter"
            visible: sizeHandle.opacity === 0
            x: headerCell.width
            width: header.syncView ? header.syncView.columnSpacing : 1
            height: headerCell.height
            color: Style.palette.midlight
        }

        onWidthChanged: if (!handleMouseArea.drag.active) sizeHandle.x = width - sizeHandle.offset

        Rectangle {
            id: sizeHandle
            objectName: "col_size_handle"
            readonly property int offset: Math.trunc(width / 2)
            width: headerCell.resizeEnabled ? 7 : 1
            height: headerCell.height
            x: headerCell.width - offset
            color: Style.palette.midlight
            // Hidden by opacity, so that its mouse area still sees the hover that shows it.
            opacity: headerCell.resizeEnabled && (handleMouseArea.containsMouse || handleMouseArea.drag.active) ? 1 : 0
            onXChanged: {
                if (!handleMouseArea.drag.active || headerCell.role === -1)
                    return
                header.manualColumnWidths[headerCell.role] = x + offset
                header.manualColumnWidthsChanged()
            }

            MouseArea {
                id: handleMouseArea
                objectName: "handle_mouse_area"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.MiddleButton
                cursorShape: headerCell.resizeEnabled ? Qt.SplitHCursor : Qt.ArrowCursor
                drag.target: headerCell.resizeEnabled ? sizeHandle : null
                drag.axis: Drag.XAxis
                drag.threshold: 0
                drag.minimumX: header.columnMinimumWidth
                drag.maximumX: 1e9
                onDoubleClicked: mouse => {
                    const role = headerCell.role
                    if (role === -1)
                        return
                    // Gone before the owner resets or fits the column; the assignment tells of the change.
                    header.manualColumnWidths = header.withoutRole(header.manualColumnWidths, role)
                    if (mouse.button === Qt.LeftButton) {
                        header.resetDefaultWidthRequested(role)
                    } else if (mouse.button === Qt.MiddleButton) {
                        const wanted = headerCell.getDesiredWidth()
                        if (wanted > 0)
                            header.fitContentRequested(headerCell.column, wanted, role)
                    }
                }
            }
        }
    }
}
