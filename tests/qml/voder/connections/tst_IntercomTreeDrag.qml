import QtQuick
import QtQml.Models
import QtTest
import voder.gui as Common

// Dragging rows of one intercom tree onto a row of another over the real device-tree proxy:
// what is dragged for each kind and selection, which targets take the drop, the window's one
// drop call with the target tree's Ctrl state, and the greyed cells while a drag runs.
TestCase {
    id: testCase
    name: "IntercomTreeDrag"
    width: 900
    height: 700
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }

    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable

    Component {
        id: areaComponent
        Item {
            id: area
            property alias leftTree: leftTree
            property alias rightTree: rightTree
            // The window's list of dragged objects, as every host copies it.
            readonly property var dragged: leftTree.draggedObjects.length > 0 ? leftTree.draggedObjects : rightTree.draggedObjects
            anchors.fill: parent
            Common.IntercomTreeView {
                id: leftTree
                width: 440
                height: 600
                globalDragParent: appWindow.contentItem
                globalDraggedObjects: area.dragged
                currentAreaType: 1
                withinFocus: true
                model: Qt.createQmlObject("import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
                                          leftTree, "leftProxy")
            }
            Common.IntercomTreeView {
                id: rightTree
                x: 450
                width: 440
                height: 600
                globalDragParent: appWindow.contentItem
                globalDraggedObjects: area.dragged
                currentAreaType: 1
                model: Qt.createQmlObject("import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
                                          rightTree, "rightProxy")
            }
        }
    }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }

    function makeArea() {
        const area = createTemporaryObject(areaComponent, testCase)
        verify(area)
        tryVerify(() => area.leftTree.treeView.rows > 5 && area.rightTree.treeView.rows > 5)
        tryVerify(() => area.leftTree.objectSelection.selectedObjects.length === 1)
        appWindow.drops = []
        dataManager.connectableTargets = []
        return area
    }
    function objectOf(tree, row) { return dataManager.getObject(tree.model.data(tree.indexOfRow(row), entryRole)) }
    function cellOf(tree, row) {
        const item = tree.treeView.itemAtCell(Qt.point(0, row))
        verify(item, "cell of row " + row)
        return item
    }
    function select(tree, rows) {
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(rows[0]))
        for (const row of rows)
            tree.treeView.selectionModel.select(tree.indexOfRow(row), ItemSelectionModel.Select)
        tryVerify(() => tree.objectSelection.selectedObjects.length === rows.length)
    }
    // Presses a row of one tree, moves onto a row of another, runs `during`, releases there.
    function dragRow(from, fromRow, to, toRow, during) {
        const start = cellOf(from, fromRow).mapToItem(testCase, 60, 10)
        const end = cellOf(to, toRow).mapToItem(testCase, 60, 10)
        mousePress(testCase, start.x, start.y)
        mouseMove(testCase, start.x + 4, start.y + 4)
        mouseMove(testCase, end.x, end.y)
        mouseMove(testCase, end.x + 1, end.y)
        if (during)
            during()
        mouseRelease(testCase, end.x + 1, end.y)
    }

    // Rows: 2 and 4 are devices (4 with two abonents, rows 5 and 6 once expanded), 0 is a
    // one-abonent device whose channel slots follow it when expanded. The target is row 3 of
    // the other tree.
    function test_dragged_kind_and_target_data() {
        return [
            { tag: "an unselected device drags alone", expand: -1, selected: [1], drag: 2, connectable: true,
              dropped: [2], selectedAfter: [2] },
            { tag: "one row of selected abonents drags them all", expand: 4, selected: [5, 6], drag: 5, connectable: true,
              dropped: [5, 6], selectedAfter: [5, 6] },
            { tag: "several slots cannot be dragged", expand: 0, selected: [1, 2], drag: 1, connectable: true,
              dropped: null, selectedAfter: [1, 2] },
            { tag: "a single slot can", expand: 0, selected: [1], drag: 1, connectable: true, dropped: [1], selectedAfter: [1] },
            { tag: "a target that refuses takes nothing", expand: -1, selected: [2], drag: 2, connectable: false,
              dropped: null, selectedAfter: [2] },
            { tag: "devices with one abonent each drag together", expand: -1, selected: [2, 7], drag: 2, oneAbonent: [2, 7],
              connectable: true, dropped: [2, 7], selectedAfter: [2, 7] },
            { tag: "devices of which one has several abonents stay", expand: -1, selected: [2, 7], drag: 2, oneAbonent: [2],
              connectable: true, dropped: null, selectedAfter: [2, 7] },
            { tag: "an object of a KP432 device is never dropped", expand: -1, selected: [2], drag: 2, kp432: true,
              connectable: true, dropped: null, selectedAfter: [2] }
        ]
    }
    function test_dragged_kind_and_target(data) {
        const area = makeArea()
        const left = area.leftTree
        if (data.expand >= 0) {
            left.treeView.expand(data.expand)
            tryVerify(() => left.indexOfRow(Math.max(...data.selected)) !== null)
        }
        const target = objectOf(area.rightTree, 3)
        if (data.connectable)
            dataManager.connectableTargets = [target.entryPtr]
        for (const row of data.oneAbonent || [])
            objectOf(left, row).abonentsCount = 1
        if (data.kp432)
            objectOf(left, data.drag).deviceType = 15
        select(left, data.selected)

        let seenDragged = 0
        dragRow(left, data.drag, area.rightTree, 3, () => { seenDragged = area.dragged.length })

        if (data.dropped === null) {
            compare(appWindow.drops.length, 0)
        } else {
            compare(seenDragged, data.dropped.length)
            compare(appWindow.drops.length, 1)
            const drop = appWindow.drops[0]
            compare(drop.sources, data.dropped.map(row => objectOf(left, row)))
            compare(drop.destination, target)
            compare(drop.ctrl, false)
        }
        const selected = left.objectSelection.selectedObjects
        compare(selected, data.selectedAfter.map(row => objectOf(left, row)))
        compare(area.dragged.length, 0, "nothing is dragged after the release")
        for (const row of data.oneAbonent || [])
            objectOf(left, row).abonentsCount = 0
        objectOf(left, data.drag).deviceType = 1
    }

    function test_drop_takes_the_target_trees_ctrl_state() {
        const area = makeArea()
        const target = objectOf(area.rightTree, 3)
        dataManager.connectableTargets = [target.entryPtr]
        select(area.leftTree, [2])
        area.rightTree.treeView.withCtrlModifier = true
        dragRow(area.leftTree, 2, area.rightTree, 3)
        compare(appWindow.drops.length, 1)
        compare(appWindow.drops[0].ctrl, true)
    }

    function test_tree_without_drags_still_takes_drops() {
        const area = makeArea()
        area.rightTree.dragEnabled = false
        dataManager.connectableTargets = [objectOf(area.leftTree, 3).entryPtr, objectOf(area.rightTree, 3).entryPtr]
        dragRow(area.rightTree, 2, area.leftTree, 3)
        compare(appWindow.drops.length, 0)
        compare(area.rightTree.draggedObjects.length, 0)
        dragRow(area.leftTree, 2, area.rightTree, 3)
        compare(appWindow.drops.length, 1)
    }

    // While a drag runs, every text cell that cannot take it is greyed in both trees, the cell
    // under the pointer that can is bold, and the label lists the dragged titles.
    function test_feedback_while_dragging() {
        const area = makeArea()
        const target = objectOf(area.rightTree, 3)
        dataManager.connectableTargets = [target.entryPtr]
        const label = area.leftTree.dragLabel
        const refused = findChild(cellOf(area.rightTree, 4), "cellText")
        const taking = findChild(cellOf(area.rightTree, 3), "cellText")
        const leftRefused = findChild(cellOf(area.leftTree, 4), "cellText")
        compare(refused.color, taking.color)
        dragRow(area.leftTree, 2, area.rightTree, 3, () => {
            verify(label.visible)
            compare(label.text, objectOf(area.leftTree, 2).getTitleOrId())
            compare(refused.color, Common.Style.palette.dark)
            compare(leftRefused.color, Common.Style.palette.dark)
            verify(taking.color !== Common.Style.palette.dark)
            // The drag's moves reach the drop areas a turn later.
            tryVerify(() => taking.font.bold)
            verify(!refused.font.bold)
        })
        verify(!label.visible)
        verify(!taking.font.bold)
        compare(refused.color, taking.color)
    }

    // The source tree scrolls its pressed row out of view (its cell goes to the pool or shows
    // another row); the drag goes on and drops where the pointer is released.
    function test_drag_survives_scrolling_the_source_tree() {
        const area = makeArea()
        const left = area.leftTree
        left.treeView.expand(0)
        tryVerify(() => left.treeView.rows > 40)
        const target = objectOf(area.rightTree, 3)
        dataManager.connectableTargets = [target.entryPtr]
        const dragged = objectOf(left, 2)
        const start = cellOf(left, 2).mapToItem(testCase, 60, 10)
        const end = cellOf(area.rightTree, 3).mapToItem(testCase, 60, 10)
        mousePress(testCase, start.x, start.y)
        mouseMove(testCase, start.x + 4, start.y + 4)
        mouseMove(testCase, start.x + 8, start.y + 8)
        compare(area.dragged, [dragged])
        left.treeView.contentY = 30 * 21
        tryVerify(() => left.treeView.topRow >= 20)
        mouseMove(testCase, end.x, end.y)
        mouseMove(testCase, end.x + 1, end.y)
        compare(area.dragged, [dragged])
        mouseRelease(testCase, end.x + 1, end.y)
        compare(appWindow.drops.length, 1)
        compare(appWindow.drops[0].sources, [dragged])
        compare(area.dragged.length, 0)
    }

    // A slot in a connection dragged with Ctrl held in its own tree: the label says it is a
    // copy; the drop's flag is the Ctrl state of the tree that takes it.
    function test_copy_slot_label_follows_the_source_tree_and_the_flag_the_target() {
        const area = makeArea()
        const left = area.leftTree
        left.treeView.expand(0)
        tryVerify(() => left.treeView.rows > 40)
        const slot = objectOf(left, 1)
        slot.selfIcomAbonent = slot
        const target = objectOf(area.rightTree, 3)
        dataManager.connectableTargets = [target.entryPtr]
        left.treeView.withCtrlModifier = true
        let label = ""
        dragRow(left, 1, area.rightTree, 3, () => { label = left.dragLabel.text })
        compare(label, slot.getTitleOrId() + " Copy slot")
        compare(appWindow.drops.length, 1)
        compare(appWindow.drops[0].ctrl, false)
        slot.selfIcomAbonent = null
        left.treeView.withCtrlModifier = false
    }
}
