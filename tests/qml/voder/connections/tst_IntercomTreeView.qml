import QtQuick
import QtQuick.Controls
import QtQml.Models
import QtTest
import voder.gui as Common

// The intercom tree over the real device-tree proxy of the fixture's devices: selection by keys
// and mouse, collapsing that deselects hidden rows, the published objects, the signals of Enter,
// Alt+Enter and Delete, the PFL keys, the window shortcuts reaching only the focused tree, and
// Tab leaving the tree.
TestCase {
    id: testCase
    name: "IntercomTreeView"
    width: 900
    height: 700
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }

    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable
    readonly property int deviceType: Common.Enums.EntryType.Device // qmllint disable
    readonly property int abonentType: Common.Enums.EntryType.Abonent // qmllint disable

    Component {
        id: areaComponent
        Item {
            property alias tree: tree
            property alias other: other
            property alias before: before
            property alias after: after
            property int keysSeenOutside: 0
            anchors.fill: parent
            Keys.onPressed: ++keysSeenOutside
            TextField { id: before; objectName: "before"; width: 100 }
            Common.IntercomTreeView {
                id: tree
                y: 40
                width: 440
                height: 500
                globalDragParent: appWindow.contentItem
                globalDraggedObjects: []
                currentAreaType: 1
                withinFocus: true
                model: Qt.createQmlObject("import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
                                          tree, "treeProxy")
            }
            Common.IntercomTreeView {
                id: other
                x: 450
                y: 40
                width: 440
                height: 500
                globalDragParent: appWindow.contentItem
                globalDraggedObjects: []
                currentAreaType: 1
                model: Qt.createQmlObject("import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
                                          other, "otherProxy")
            }
            TextField { id: after; objectName: "after"; y: 560; width: 100 }
        }
    }

    SignalSpy { id: createSpy; signalName: "createIcomConnection" }
    SignalSpy { id: propertiesSpy; signalName: "propertiesRequested" }
    SignalSpy { id: disconnectSpy; signalName: "disconnectObjects" }
    SignalSpy { id: followSpy; signalName: "followIcomAbonent" }
    SignalSpy { id: otherFollowSpy; signalName: "followIcomAbonent" }
    SignalSpy { id: expandedSpy; signalName: "rowExpandedChangedByUser" }
    SignalSpy { id: selectionSpy; signalName: "selectionChanged" }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }

    function makeArea() {
        const area = createTemporaryObject(areaComponent, testCase)
        verify(area)
        const tree = area.tree
        tryVerify(() => tree.treeView.rows > 2)
        // The first row is selected once the model is in.
        tryVerify(() => tree.objectSelection.selectedObjects.length === 1)
        tree.treeView.forceActiveFocus()
        for (const spy of [createSpy, propertiesSpy, disconnectSpy, followSpy, expandedSpy]) {
            spy.target = tree
            spy.clear()
        }
        otherFollowSpy.target = area.other
        otherFollowSpy.clear()
        dataManager.pflRequests = []
        dataManager.pflParams = { abonentId: "", pflType: 0 }
        appWindow.controlCalls = []
        return area
    }

    // The view rows that are selected, in row order, and the current row.
    function selectedRows(tree) {
        const rows = []
        for (let row = 0; row < tree.treeView.rows; ++row) {
            if (tree.treeView.selectionModel.isSelected(tree.indexOfRow(row)))
                rows.push(row)
        }
        return rows
    }
    function handleOfRow(tree, row) { return tree.model.data(tree.indexOfRow(row), entryRole) }
    function objectOfRow(tree, row) { return dataManager.getObject(handleOfRow(tree, row)) }
    // The first top row whose first child has children too (a DECT system, its handset, the
    // handset's slots).
    function deviceWithNestedRows(tree) {
        const model = tree.model
        for (let row = 0; row < model.rowCount(); ++row) {
            const device = model.index(row, 0)
            if (model.rowCount(device) >= 1 && model.rowCount(model.index(0, 0, device)) >= 2)
                return row
        }
        return -1
    }
    function cellOf(tree, row) {
        const item = tree.treeView.itemAtCell(Qt.point(0, row))
        verify(item, "cell of row " + row)
        return item
    }
    function click(tree, row, modifiers) {
        mouseClick(cellOf(tree, row), 60, 10, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
    }
    // Keys on top rows (all collapsed): each row starts with row 2 selected and current, plus
    // any extra selected rows; the key then gives the selected rows and the current row.
    function test_keys_data() {
        return [
            { tag: "Down moves the selection", extra: [], key: Qt.Key_Down, mods: Qt.NoModifier, selected: [3], current: 3 },
            { tag: "Up moves the selection", extra: [], key: Qt.Key_Up, mods: Qt.NoModifier, selected: [1], current: 1 },
            { tag: "Ctrl+Down onto an unselected row only moves the current row", extra: [], key: Qt.Key_Down,
              mods: Qt.ControlModifier, selected: [2], current: 3 },
            { tag: "Ctrl+Down onto a selected row keeps it selected", extra: [3], key: Qt.Key_Down,
              mods: Qt.ControlModifier, selected: [2, 3], current: 3 },
            { tag: "Shift+Down extends from the anchor", extra: [], key: Qt.Key_Down, mods: Qt.ShiftModifier,
              selected: [2, 3], current: 3 },
            { tag: "Shift+Up extends upwards", extra: [], key: Qt.Key_Up, mods: Qt.ShiftModifier, selected: [1, 2], current: 1 },
            { tag: "Insert deselects the current row", extra: [0], key: Qt.Key_Insert, mods: Qt.NoModifier, selected: [0], current: 2 },
            { tag: "Ctrl+Space deselects the current row", extra: [], key: Qt.Key_Space, mods: Qt.ControlModifier,
              selected: [], current: 2 },
            { tag: "Ctrl+D clears the selection", extra: [0, 1], key: Qt.Key_D, mods: Qt.ControlModifier, selected: [], current: 2 },
            { tag: "D alone does nothing", extra: [0], key: Qt.Key_D, mods: Qt.NoModifier, selected: [0, 2], current: 2 },
            { tag: "Home selects the first row", extra: [3], key: Qt.Key_Home, mods: Qt.NoModifier, selected: [0], current: 0 },
            { tag: "End selects the last row", extra: [], key: Qt.Key_End, mods: Qt.NoModifier, selected: ["last"], current: "last" },
            { tag: "Ctrl+A selects every shown row", extra: [], key: Qt.Key_A, mods: Qt.ControlModifier, selected: "all", current: 2 }
        ]
    }
    function test_keys(data) {
        const area = makeArea()
        const tree = area.tree
        const last = tree.treeView.rows - 1
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(2))
        for (const row of data.extra)
            tree.treeView.selectionModel.select(tree.indexOfRow(row), ItemSelectionModel.Select)
        keyClick(data.key, data.mods)
        let expected = data.selected === "all" ? Array.from({ length: last + 1 }, (v, i) => i)
                                               : data.selected.map(row => row === "last" ? last : row)
        compare(selectedRows(tree), expected)
        compare(tree.currentRow(), data.current === "last" ? last : data.current)
        compare(area.keysSeenOutside, 0, "the tree keeps its keys")
    }

    function test_ctrl_down_then_insert_selects_the_new_current_row() {
        const tree = makeArea().tree
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(0))
        keyClick(Qt.Key_Down, Qt.ControlModifier)
        compare(selectedRows(tree), [0])
        keyClick(Qt.Key_Insert)
        compare(selectedRows(tree), [0, 1])
        compare(tree.currentRow(), 1)
        // Shift now extends from the row Insert selected.
        keyClick(Qt.Key_Down, Qt.ShiftModifier)
        compare(selectedRows(tree), [0, 1, 2])
    }

    function test_ctrl_a_leaves_children_of_collapsed_rows_out() {
        const tree = makeArea().tree
        const device = deviceWithNestedRows(tree)
        verify(device >= 0)
        const rows = tree.treeView.rows + tree.model.rowCount(tree.model.index(device, 0))
        tree.treeView.expand(device)
        tryCompare(tree.treeView, "rows", rows)
        selectionSpy.target = tree.treeView.selectionModel
        selectionSpy.clear()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        compare(selectedRows(tree).length, rows)
        // All rows in one change, however many there are.
        compare(selectionSpy.count, 1)
        // The first child's own children stay hidden and unselected.
        const child = tree.model.index(0, 0, tree.model.index(device, 0))
        verify(!tree.treeView.selectionModel.isSelected(tree.model.index(0, 0, child)))
        tryVerify(() => tree.objectSelection.selectedObjects.length === rows)
    }

    // Every shown row, children of an open device too, is published as its object in row order;
    // clicks afterwards select as they do from a single row.
    function test_ctrl_a_publishes_every_shown_row_then_clicks_select_as_before() {
        const tree = makeArea().tree
        const device = deviceWithNestedRows(tree)
        verify(device >= 0)
        const rows = tree.treeView.rows + tree.model.rowCount(tree.model.index(device, 0))
        tree.treeView.expand(device)
        tryCompare(tree.treeView, "rows", rows)
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(device + 1))
        keyClick(Qt.Key_A, Qt.ControlModifier)
        const all = Array.from({ length: rows }, (v, i) => i)
        compare(selectedRows(tree), all)
        compare(tree.currentRow(), device + 1)
        tryVerify(() => tree.objectSelection.selectedObjects.length === rows)
        const published = Array.from(tree.objectSelection.selectedObjects)
        for (const row of all)
            verify(published[row] === objectOfRow(tree, row), "object of row " + row)

        click(tree, device + 2)
        compare(selectedRows(tree), [device + 2])
        compare(tree.currentRow(), device + 2)
        compare(tree.objectSelection.selectedObjects.length, 1)
        verify(tree.objectSelection.selectedObjects[0] === objectOfRow(tree, device + 2))
        click(tree, device, Qt.ShiftModifier)
        compare(selectedRows(tree), [device, device + 1, device + 2])
        compare(tree.currentRow(), device)
        tryVerify(() => tree.objectSelection.selectedObjects.length === 3)
    }

    function test_right_expands_left_collapses_and_goes_to_the_parent() {
        const tree = makeArea().tree
        const device = deviceWithNestedRows(tree)
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(device))
        keyClick(Qt.Key_Right)
        verify(tree.treeView.isExpanded(device))
        // Down to the first child, open it, then select one of its children as well.
        keyClick(Qt.Key_Down)
        compare(tree.currentRow(), device + 1)
        keyClick(Qt.Key_Right)
        verify(tree.treeView.isExpanded(device + 1))
        keyClick(Qt.Key_Down, Qt.ShiftModifier)
        compare(selectedRows(tree), [device + 1, device + 2])

        // Left on the open child collapses it and drops its hidden selected child.
        keyClick(Qt.Key_Up, Qt.ControlModifier)
        compare(tree.currentRow(), device + 1)
        keyClick(Qt.Key_Left)
        verify(!tree.treeView.isExpanded(device + 1))
        compare(selectedRows(tree), [device + 1])

        // Left on a collapsed child goes to the device, collapses it and deselects the child.
        keyClick(Qt.Key_Left)
        compare(tree.currentRow(), device)
        verify(!tree.treeView.isExpanded(device))
        compare(selectedRows(tree), [device])
    }

    // The row above is a sibling, not the parent: Left still goes to the real parent.
    function test_left_on_a_later_child_goes_to_its_real_parent() {
        const tree = makeArea().tree
        const device = deviceWithNestedRows(tree)
        tree.treeView.expand(device)
        tree.treeView.expand(device + 1)
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(device + 3))
        compare(tree.indexOfRow(device + 3).parent.row, 0)
        keyClick(Qt.Key_Left)
        compare(tree.currentRow(), device + 1)
        verify(!tree.treeView.isExpanded(device + 1))
        verify(tree.treeView.isExpanded(device))
        compare(selectedRows(tree), [device + 1])
    }

    function test_mouse_clicks_data() {
        return [
            { tag: "plain click selects the row alone", start: [1, 3], current: 3, row: 5, mods: Qt.NoModifier,
              selected: [5], after: 5 },
            { tag: "Ctrl+click on a selected row that is not current keeps it", start: [1, 3], current: 3, row: 1,
              mods: Qt.ControlModifier, selected: [1, 3], after: 1 },
            { tag: "Ctrl+click on the current row deselects it", start: [1, 3], current: 3, row: 3,
              mods: Qt.ControlModifier, selected: [1], after: 3 },
            { tag: "Ctrl+click on an unselected row adds it", start: [3], current: 3, row: 5,
              mods: Qt.ControlModifier, selected: [3, 5], after: 5 },
            { tag: "Shift+click above selects up to the current row and keeps the rest", start: [0, 5], current: 5, row: 2,
              mods: Qt.ShiftModifier, selected: [0, 2, 3, 4, 5], after: 2 },
            { tag: "Shift+click below", start: [1], current: 1, row: 4, mods: Qt.ShiftModifier, selected: [1, 2, 3, 4], after: 4 }
        ]
    }
    function test_mouse_clicks(data) {
        const tree = makeArea().tree
        verify(tree.treeView.rows > 5)
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(data.current))
        for (const row of data.start)
            tree.treeView.selectionModel.select(tree.indexOfRow(row), ItemSelectionModel.Select)
        click(tree, data.row, data.mods)
        compare(selectedRows(tree), data.selected)
        compare(tree.currentRow(), data.after)
        verify(tree.treeView.activeFocus)
    }

    function test_second_ctrl_click_deselects() {
        const tree = makeArea().tree
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(3))
        tree.treeView.selectionModel.select(tree.indexOfRow(1), ItemSelectionModel.Select)
        click(tree, 1, Qt.ControlModifier)
        click(tree, 1, Qt.ControlModifier)
        compare(selectedRows(tree), [3])
    }

    function test_collapse_by_arrow_or_double_click_deselects_hidden_rows_data() {
        return [{ tag: "arrow", arrow: true }, { tag: "double click", arrow: false }]
    }
    function test_collapse_by_arrow_or_double_click_deselects_hidden_rows(data) {
        const tree = makeArea().tree
        const device = deviceWithNestedRows(tree)
        tree.treeView.expand(device)
        tryVerify(() => tree.treeView.isExpanded(device))
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(device + 1))
        tree.treeView.selectionModel.select(tree.indexOfRow(0), ItemSelectionModel.Select)
        expandedSpy.clear()
        const cell = cellOf(tree, device)
        if (data.arrow) {
            const arrow = findChild(cell, "expandIndicator")
            verify(arrow && arrow.visible)
            mouseClick(arrow)
            compare(expandedSpy.count, 1)
            compare(expandedSpy.signalArguments[0][0], device)
            compare(expandedSpy.signalArguments[0][1], false)
        } else {
            mouseDoubleClickSequence(cell, 60, 10)
            compare(expandedSpy.count, 0)
        }
        verify(!tree.treeView.isExpanded(device))
        // The double click's first click has selected the row alone.
        compare(selectedRows(tree), data.arrow ? [0] : [device])
        verify(!tree.treeView.selectionModel.isSelected(tree.model.index(0, 0, tree.model.index(device, 0))),
               "the hidden child is deselected")
    }

    function test_published_selection() {
        const tree = makeArea().tree
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(1))
        // Published at once by the selecting call.
        compare(tree.objectSelection.selectedObjects.length, 1)
        compare(tree.objectSelection.selectedObjects[0], dataManager.getObject(handleOfRow(tree, 1)))
        keyClick(Qt.Key_Down, Qt.ShiftModifier)
        tryVerify(() => tree.objectSelection.selectedObjects.length === 2)

        // Escape clears the selection, the current row stays and is published alone.
        appWindow.resetSelection()
        compare(selectedRows(tree), [])
        compare(tree.currentRow(), 2)
        tryVerify(() => tree.objectSelection.selectedObjects.length === 1)
        compare(tree.objectSelection.selectedObjects[0], dataManager.getObject(handleOfRow(tree, 2)))

        // An invalid object is left out.
        const object = dataManager.getObject(handleOfRow(tree, 3))
        object.valid = false
        keyClick(Qt.Key_Down)
        tryVerify(() => tree.objectSelection.selectedObjects.length === 0)
        object.valid = true
    }

    function test_selected_device_refreshes_its_uptime() {
        const tree = makeArea().tree
        const device = objectOfRow(tree, 1)
        compare(device.type, deviceType)
        const before = device.uptimeResets.length
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(1))
        verify(device.uptimeResets.length > before)
    }

    function test_enter_alt_enter_and_delete() {
        const tree = makeArea().tree
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(1))
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(createSpy.count, 2)
        compare(propertiesSpy.count, 0)
        keyClick(Qt.Key_Return, Qt.AltModifier)
        compare(propertiesSpy.count, 1)
        compare(createSpy.count, 2)

        keyClick(Qt.Key_Down, Qt.ShiftModifier)
        tryVerify(() => tree.objectSelection.selectedObjects.length === 2)
        keyClick(Qt.Key_Delete)
        compare(disconnectSpy.count, 1)
        compare(disconnectSpy.signalArguments[0][0].length, 2)

        // Nothing selected: the current row's object.
        keyClick(Qt.Key_D, Qt.ControlModifier)
        tryVerify(() => tree.objectSelection.selectedObjects.length === 1)
        keyClick(Qt.Key_Delete)
        compare(disconnectSpy.count, 2)
        compare(disconnectSpy.signalArguments[1][0][0], dataManager.getObject(handleOfRow(tree, 2)))
    }

    // The first abonent row of the first device that lists abonents, expanded.
    function abonentRow(tree) {
        const device = deviceWithNestedRows(tree)
        tree.treeView.expand(device)
        compare(objectOfRow(tree, device + 1).type, abonentType)
        return device + 1
    }

    function test_space_toggles_listen_on_abonent_rows_only() {
        const tree = makeArea().tree
        const row = abonentRow(tree)
        const abonent = dataManager.getObject(handleOfRow(tree, row))
        verify(abonent.abonentId !== "")
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(row))
        keyClick(Qt.Key_Space)
        compare(dataManager.pflRequests, [[abonent.abonentId, 1]])
        // In dialog already: off, whatever the type.
        dataManager.pflParams = { abonentId: abonent.abonentId, pflType: 2 }
        keyClick(Qt.Key_Space)
        compare(dataManager.pflRequests[1], ["", 0])

        // A device row does nothing.
        dataManager.pflRequests = []
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(0))
        keyClick(Qt.Key_Space)
        compare(dataManager.pflRequests, [])
    }

    function test_window_pfl_and_test_mode_shortcuts_act_on_the_single_abonent() {
        const tree = makeArea().tree
        const row = abonentRow(tree)
        const abonent = dataManager.getObject(handleOfRow(tree, row))
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(row))
        // In dialog: Listen switches to listen, Dialog switches off.
        dataManager.pflParams = { abonentId: abonent.abonentId, pflType: 2 }
        appWindow.onOffListenToSelectedAbonent()
        appWindow.onOffDialogToSelectedAbonent()
        appWindow.onOffSpeakToSelectedAbonent()
        compare(dataManager.pflRequests, [[abonent.abonentId, 1], ["", 0], [abonent.abonentId, 7]])
        appWindow.onOffTone1OnSelectedAbonent()
        appWindow.onOffLoopBackOnSelectedAbonent()
        compare(abonent.testModes, [1, 4])
        appWindow.assignAbonetSlotForControl()
        compare(appWindow.controlCalls, [["assign", abonent]])

        // A one-abonent device stands for its abonent; a plain device for nothing.
        dataManager.pflRequests = []
        const device = dataManager.getObject(handleOfRow(tree, 0))
        device.alwaysOneAbonent = true
        device.abonent = abonent
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(0))
        keyClick(Qt.Key_Space)
        compare(dataManager.pflRequests, [], "Space on a device does nothing")
        dataManager.pflParams = { abonentId: "", pflType: 0 }
        appWindow.onOffListenToSelectedAbonent()
        compare(dataManager.pflRequests, [[abonent.abonentId, 1]])
        device.alwaysOneAbonent = false
        device.abonent = null
        appWindow.onOffListenToSelectedAbonent()
        compare(dataManager.pflRequests.length, 1)
    }

    // Which tree answers Follow: the one that has the focus and is the focused side's tab.
    function test_shortcuts_only_in_the_focused_tree_data() {
        return [
            { tag: "focused and within focus", focus: true, within: true, answers: true },
            { tag: "focused, not within focus", focus: true, within: false, answers: false },
            { tag: "within focus without the focus", focus: false, within: true, answers: false }
        ]
    }
    function test_shortcuts_only_in_the_focused_tree(data) {
        const area = makeArea()
        const tree = area.tree
        tree.withinFocus = data.within
        if (data.focus)
            tree.treeView.forceActiveFocus()
        else
            area.after.forceActiveFocus()
        appWindow.followToAssignedAbonent()
        compare(followSpy.count, data.answers ? 1 : 0)
        compare(otherFollowSpy.count, 0)
        dataManager.pflRequests = []
        appWindow.resetSelection()
        compare(selectedRows(tree).length, data.answers ? 0 : 1)
    }

    function test_tab_and_shift_tab_leave_the_tree() {
        const area = makeArea()
        keyClick(Qt.Key_Tab)
        verify(area.after.activeFocus || area.other.treeView.activeFocus)
        verify(!area.tree.treeView.activeFocus)
        area.tree.treeView.forceActiveFocus()
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(area.before.activeFocus)
        // Giving the component the focus hands it to its tree view.
        area.tree.forceActiveFocus()
        verify(area.tree.treeView.activeFocus)
        compare(area.keysSeenOutside, 0)
    }

    function test_ctrl_key_sets_the_modifier_flag_until_released_or_focus_moves() {
        const tree = makeArea().tree
        keyPress(Qt.Key_Control)
        verify(tree.withCtrlModifier)
        keyRelease(Qt.Key_Control)
        verify(!tree.withCtrlModifier)
        keyPress(Qt.Key_Control)
        tree.withinFocus = false
        verify(!tree.withCtrlModifier)
        keyRelease(Qt.Key_Control)
    }

    function test_current_row_frame_follows_the_current_row_within_focus() {
        const tree = makeArea().tree
        const frame = findChild(tree.treeView, "currentFrame")
        verify(frame)
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(3))
        tryCompare(frame, "visible", true)
        compare(frame.y, 3 * 21 - 1)
        compare(frame.height, 22)
        tree.withinFocus = false
        tryCompare(frame, "visible", false)
    }

    function test_default_widths_and_manual_widths_by_role() {
        const tree = makeArea().tree
        const roles = Common.Enums.Role // qmllint disable
        compare(tree.defaultColumnWidths[roles.VuIndicator], 40)
        compare(tree.defaultColumnWidths[roles.Status], 210)
        compare(tree.defaultColumnWidths[roles.RtpState], 45)
        compare(tree.defaultColumnWidths[roles.DeviceConnectionStateB2], 20)
        const role = tree.model.getColumnRole(0)
        tryVerify(() => tree.columnWidths[role] === tree.defaultColumnWidth)
        tree.tableHeader.manualColumnWidths[role] = 123
        tree.tableHeader.manualColumnWidthsChanged()
        tryVerify(() => tree.columnWidths[role] === 123)
        tryVerify(() => tree.treeView.columnWidth(0) === 123)
    }

    // A slot of a collapsed handset: selected by its object, then positioned on.
    function test_positioning_on_a_hidden_object_expands_its_parents() {
        const tree = makeArea().tree
        const device = deviceWithNestedRows(tree)
        const handset = tree.model.index(0, 0, tree.model.index(device, 0))
        const slot = dataManager.getObject(tree.model.data(tree.model.index(1, 0, handset), entryRole))
        verify(slot)
        tree.clearSelectionAndSetCurrentSelectedObject(slot)
        compare(tree.objectSelection.selectedObjects, [slot])
        tree.positionAtSelectedObject()
        verify(tree.treeView.isExpanded(device))
        verify(tree.treeView.isExpanded(device + 1))
        compare(tree.currentRow(), device + 3)
    }

    function test_empty_model_shows_no_grid_frame_or_selection() {
        const tree = makeArea().tree
        // Every fixture device is connected.
        tree.model.includedDeviceConnectionStates = [0]
        tryCompare(tree.treeView, "rows", 0)
        tree.selectFirstRow()
        tree.selectLastRow()
        compare(tree.selectNext(1), -1)
        verify(!findChild(tree, "grid").visible)
        verify(!findChild(tree.treeView, "currentFrame").visible)
        // The rows that went took the published object with them.
        tryVerify(() => tree.objectSelection.selectedObjects.length === 0)
    }
}
