import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// What every cell of an intercom tree shares: the row's state, the background, the expand arrow
// in the tree column, the cell's mouse area (click, double click, drag) and the per-row drag and
// drop rules. A plain item rather than a delegate control: thousands of cells are made on each
// expand, and the tree keeps row state on the view so that a reused cell never carries it over.
Item {
    id: cell
    // The tree this cell belongs to (its type would make a cycle of the two files).
    required property var tree
    // The tree view of `tree`, with the row state it keeps.
    required property var treeView
    required property bool isTreeNode
    required property bool expanded
    required property bool hasChildren
    required property int depth
    required property int row
    required property int column
    required property var model

    property Item contentItem: null
    property color backgroundColorReplacement: Style.palette.base
    property bool replaceBackgroundColor: false
    property bool pooled: false
    readonly property int indentation: 18
    property int leftMargin: 4
    readonly property int indicatorSize: 18
    readonly property real contentX: column === 0 && isTreeNode
                                     ? leftMargin + depth * indentation + indicatorSize + 2 : leftMargin

    readonly property bool rowHovered: treeView.hoveredRow === row
    readonly property bool indicatorHovered: treeView.hoveredIndicatorRow === row
    readonly property bool rowDown: treeView.downRow === row || treeView.contextMenuRow === row
    readonly property var _selection: treeView.selectionModel
    readonly property bool isSelected: {
        void treeView.selectionRevision
        return !pooled && _selection.hasSelection && _selection.isSelected(treeView.modelIndex(Qt.point(0, row)))
    }
    readonly property bool withinFocus: tree.withinFocus
    readonly property bool darkTheme: !Style.light
    readonly property bool isWhite: (isSelected && withinFocus && !rowDown && !darkTheme)
                                    || (!isSelected && darkTheme && !rowDown)

    readonly property var _entryPtr: model.entryPtr === undefined || model.entryPtr === null ? 0 : model.entryPtr
    readonly property int _type: model.type === undefined || model.type === null ? -1 : model.type
    readonly property bool thisCanBeDragged: {
        switch (_type) {
        case Enums.EntryType.Device:
        case Enums.EntryType.Abonent:
        case Enums.EntryType.SlotSelectorLayout:
            return true
        case Enums.EntryType.Slot:
        case Enums.EntryType.SlotIoNode:
        case Enums.EntryType.SlotInConnection:
            return model.slotType === Enums.SlotType.Channel || model.abonentHasChannelSlots === true
        case Enums.EntryType.IcomConnection:
            return model.icomConnectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection // qmllint disable type
        default:
            return false
        }
    }
    readonly property bool dragEnabled: tree.dragEnabled && (isSelected ? tree.selectionCanBeDragged(thisCanBeDragged)
                                                                        : thisCanBeDragged)
    readonly property bool dropEnabled: tree.canDropOnEntry(tree.globalDraggedObjects, _entryPtr)
    readonly property alias delegateMouseArea: mouseArea

    function getObject() { return _icom_data_manager.getObject(_entryPtr) }
    function getDesiredWidth() { return contentItem ? contentItem.x + contentItem.implicitWidth : 0 }
    function checkColumnWidth() {
        if (tree.autoGrowNonManualColumnWidths && !pooled)
            tree.checkGrowColumnWidth(column, getDesiredWidth())
    }
    function onLeftMouseClicked(mouse) { tree.rowClicked(row, mouse.modifiers) }
    function onRightMouseClicked(point) { tree.rowRightClicked(cell, row, column, point) }

    implicitWidth: getDesiredWidth()
    implicitHeight: tree.rowHeight
    onContentItemChanged: if (contentItem) { contentItem.parent = cell; contentItem.x = Qt.binding(() => cell.contentX) }
    Component.onCompleted: if (contentItem) { contentItem.parent = cell; contentItem.x = Qt.binding(() => cell.contentX) }

    TableView.onPooled: {
        pooled = true
        if (treeView.hoveredRow === row)
            treeView.hoveredRow = -1
    }
    TableView.onReused: {
        pooled = false
        Qt.callLater(cell.checkColumnWidth) // qmllint disable type
    }

    Rectangle {
        objectName: "cellBackground"
        anchors.fill: parent
        z: -1
        color: {
            if (cell.replaceBackgroundColor)
                return cell.backgroundColorReplacement
            if (cell.rowDown || (cell.isSelected && !cell.withinFocus))
                return Style.palette.disabled.highlight
            if (cell.isSelected)
                return Style.palette.highlight
            if (cell.rowHovered)
                return Style.palette.window
            return Style.palette.base
        }
    }

    HoverHandler {
        id: hover
        onHoveredChanged: {
            if (cell.pooled)
                return
            if (hovered)
                cell.treeView.hoveredRow = cell.row
            else if (cell.treeView.hoveredRow === cell.row)
                cell.treeView.hoveredRow = -1
        }
    }

    // Reaches into the 1 px gaps beside and below the cell, so that they respond too.
    MouseArea {
        id: mouseArea
        objectName: "delegateMouseArea"
        x: -6
        y: 0
        width: cell.width + 6
        height: cell.height + 1
        acceptedButtons: Qt.LeftButton
        drag.target: cell.tree.dragLabel
        drag.axis: cell.dragEnabled ? Drag.XAndYAxis : Drag.None
        drag.threshold: 0

        onPressed: mouse => {
            if (cell.pooled)
                return
            cell.treeView.downRow = cell.row
            cell.tree.placeDragLabel(mouseArea, mouse.x, mouse.y)
        }
        onReleased: {
            if (cell.treeView.downRow === cell.row)
                cell.treeView.downRow = -1
            if (drag.active)
                cell.tree.dropDrag()
        }
        onCanceled: if (cell.treeView.downRow === cell.row) cell.treeView.downRow = -1
        onClicked: mouse => cell.onLeftMouseClicked(mouse)
        onDoubleClicked: cell.tree.toggleRowExpanded(cell.row, false, cell.model)
        // For the drag the area moves into the shared drag parent, where it stays under the
        // pointer when its cell scrolls away or is reused for another row.
        function moveOut() {
            const at = mapToItem(cell.tree.globalDragParent, 0, 0)
            parent = cell.tree.globalDragParent
            x = at.x
            y = at.y
        }
        function moveHome() {
            parent = cell
            x = -6
            y = 0
        }
        drag.onActiveChanged: {
            if (drag.active) {
                cell.tree.startDrag(cell, mouseArea)
                moveOut()
            } else {
                cell.tree.endDrag(mouseArea)
                moveHome()
            }
        }
        Component.onDestruction: if (drag.active) cell.tree.cancelDrag()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => cell.onRightMouseClicked(eventPoint.position)
    }

    // The expand arrow of the tree column.
    Item {
        id: indicator
        objectName: "expandIndicator"
        visible: cell.column === 0 && cell.isTreeNode && cell.hasChildren
        x: cell.leftMargin + cell.depth * cell.indentation
        y: 1
        z: 2
        width: cell.indicatorSize
        height: cell.indicatorSize

        Image {
            objectName: "indicatorImage"
            anchors.fill: parent
            source: cell.isWhite ? "../resources/images/baseline_expand_less_white_36dp.png"
                                 : "../resources/images/baseline_expand_less_black_36dp.png"
            rotation: cell.expanded ? 180 : 90
            sourceSize.width: width
            sourceSize.height: height
        }
        Rectangle {
            visible: cell.indicatorHovered
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.color: cell.isWhite === cell.darkTheme ? Style.palette.shadow : Style.palette.base
        }
        MouseArea {
            id: indicatorArea
            anchors.fill: parent
            enabled: indicator.visible
            hoverEnabled: true
            onContainsMouseChanged: cell.checkIndicatorHover()
            onClicked: cell.tree.toggleRowExpanded(cell.row, true, cell.model)
        }
    }

    function checkIndicatorHover() {
        if (column !== 0 || pooled)
            return
        if (indicatorArea.containsMouse)
            treeView.hoveredIndicatorRow = row
        else if (treeView.hoveredIndicatorRow === row)
            treeView.hoveredIndicatorRow = -1
    }
}
