import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common

// The control area over the real cell model and device tree, with the cells' stored list in
// memory: cell sizes and strips per control mode, assigning by call, picker and drop (with the
// replacement, duplicate and multi-channel checks), moving a cell by dragging, removing and
// clearing with the test-mode questions, adding cells, selecting with the mouse, the cell menu's
// entries, and the cells gone at logout and back at the next login. The stored list is checked
// after each step.
TestCase {
    id: testCase
    name: "ControlArea"
    width: 800
    height: 760
    visible: true
    when: windowShown

    ControlAppWindow { id: appWindow }
    QtObject {
        id: bridge
        property bool dataLoaded: true
        property int currentUserRole: 3
        property bool controllerModeEnabled: false
    }

    Component {
        id: areaComponent
        Common.ControlArea { width: 640; height: 700 }
    }
    Component {
        id: fullAreaComponent
        Common.ControlArea { anchors.fill: parent }
    }

    // A drag from a tree: a label whose `draggedObjects` the cells read, dropped on release.
    Rectangle {
        id: treeRow
        x: 660
        y: 10
        width: 100
        height: 20
        color: "grey"
        property var draggedObjects: []
        MouseArea {
            id: treeMouse
            anchors.fill: parent
            drag.target: treeLabel
            drag.threshold: 0
            onReleased: {
                treeLabel.Drag.drop()
                treeLabel.x = 0
                treeLabel.y = 0
            }
        }
        Item {
            id: treeLabel
            width: 1
            height: 1
            readonly property alias draggedObjects: treeRow.draggedObjects
            Drag.active: treeMouse.drag.active
            Drag.dragType: Drag.Internal
            Drag.source: treeLabel
            Drag.hotSpot.x: 0
            Drag.hotSpot.y: 0
        }
    }

    property var area: null

    property var fixtureTree: null
    // The cells index the data manager's own tree: the area looks objects up in it.
    function initTestCase() {
        fixtureTree = _dev_abo_slot_tree_model
        _context.set("_dev_abo_slot_tree_model", _operator.abonentTree)
        _context.set("_qml_bridge", bridge)
    }
    function _restoreTree() { _context.set("_dev_abo_slot_tree_model", fixtureTree) }
    function init() {
        _operator.clear()
        appWindow.controlMode = 0
        bridge.dataLoaded = true
        bridge.currentUserRole = 3
        bridge.controllerModeEnabled = false
        _control_model.deleteAllCells(true, true)
        _control_model.addCells(4)
        area = createTemporaryObject(areaComponent, testCase)
        verify(area)
    }
    function cleanup() {
        for (const popup of [area.cellMenu, area.multiCellMenu, area.freeSpaceMenu, area.picker])
            popup.close()
    }
    function cleanupTestCase() {
        _control_model.deleteAllCells(true, true)
        _restoreTree()
    }

    function abonent(id) { return _icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById(id)) }
    function device(id) { return _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id)) }
    function index(id) { return _operator.abonentIndex(id) }
    function stored() { return _operator.storedCells() }
    function cellItem(row) {
        area.grid.positionViewAtIndex(row, GridView.Contain)
        const item = area.grid.itemAtIndex(row)
        verify(item, "cell " + row)
        return item
    }
    function clickCell(row, button, modifiers) {
        const mouse = findChild(cellItem(row), "cellMouse")
        mouseClick(mouse, 20, 20, button || Qt.LeftButton, modifiers || Qt.NoModifier)
    }
    function menuTexts(menu) {
        const out = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            out.push(item instanceof MenuSeparator ? "-" : item.text)
        }
        return out
    }
    function menuEntry(menu, text) {
        for (let i = 0; i < menu.count; ++i)
            if (menu.itemAt(i).text === text)
                return menu.itemAt(i)
        return null
    }
    function press(dialog, name) {
        const button = findChild(dialog.footer, name)
        verify(button, name)
        button.clicked()
    }
    function dragFromTree(obj, row) {
        treeRow.draggedObjects = [obj]
        const target = findChild(cellItem(row), "cellFrame")
        const to = target.mapToItem(treeRow, target.width / 2, target.height / 2)
        mouseDrag(treeMouse, 5, 5, to.x - 5, to.y - 5)
        treeRow.draggedObjects = []
    }

    // ---- sizes and strips

    function test_cellSizesAndStripsPerMode_data() {
        return [
            { tag: "default", mode: 0, width: 155, height: 327, strip: "VolumeLevelsControlVerticalDefault" },
            { tag: "extended", mode: 1, width: 155, height: 327, strip: "VolumeLevelsControlVerticalExtended" },
            { tag: "simplified", mode: 2, width: 155, height: 177, strip: "VolumeLevelsControlVerticalCompact" },
            { tag: "default, own width", mode: 0, set: { controlDefaultModeCellWidth: 200 }, width: 205, height: 327,
              strip: "VolumeLevelsControlVerticalDefault" },
            { tag: "simplified, own height", mode: 2, set: { controlSimplifiedModeCellHeight: 120 }, width: 155, height: 147,
              strip: "VolumeLevelsControlVerticalCompact" },
        ]
    }
    function test_cellSizesAndStripsPerMode(data) {
        const saved = {}
        for (const key in data.set || {}) {
            saved[key] = appWindow.generalSettings[key]
            appWindow.generalSettings[key] = data.set[key]
        }
        try {
            appWindow.controlMode = data.mode
            _control_model.assign(index("TRUNK-1X.01"), 0)
            compare(area.cellWidth, data.width)
            compare(area.cellHeight, data.height)
            compare(area.grid.cellWidth, data.width)
            const cell = cellItem(0)
            const strip = findChild(cell, "strip")
            verify(String(strip).indexOf(data.strip) === 0, String(strip))
            verify(strip.abonent)
            compare(strip.abonent, _control_model.getAbonentObject(0))
            compare(findChild(cell, "cellFrame").height, data.height - 5 - 22)
        } finally {
            for (const key in saved)
                appWindow.generalSettings[key] = saved[key]
        }
    }

    function test_narrowGridKeepsOneColumn() {
        area.width = 100
        compare(area.grid.columns, 1)
        area.width = 640
        compare(area.grid.columns, 4)
    }

    function test_dectCellHasNoLevelControl() {
        _control_model.assign(index("DECT-1.01"), 1)
        _control_model.assign(index("SIP-1.01"), 2)
        compare(findChild(cellItem(1), "strip").enableLevelControl, false)
        compare(findChild(cellItem(2), "strip").enableLevelControl, true)
    }

    // ---- assigning

    function test_assignObjectIntoFreeOrSelectedCell() {
        area.assignObject(abonent("SIP-1.01"))
        compare(stored(), ["SIP-1.01", "-", "-", "-"])
        clickCell(2)
        area.assignObject(abonent("SIP-1.02"))
        compare(stored(), ["SIP-1.01", "-", "SIP-1.02", "-"])
    }

    function test_replaceAsksFirst_data() {
        return [
            { tag: "replace", button: "replaceButton", expected: ["TRUNK-1X.01", "SIP-1.01", "-", "-"] },
            { tag: "use free cell", button: "useFreeCellButton", expected: ["TRUNK-1X.01", "VIRT-1.01", "SIP-1.01", "-"] },
            { tag: "cancel", button: "cancelButton", expected: ["TRUNK-1X.01", "VIRT-1.01", "-", "-"] },
        ]
    }
    function test_replaceAsksFirst(data) {
        _control_model.assign(index("TRUNK-1X.01"), 0)
        _control_model.assign(index("VIRT-1.01"), 1)
        dragFromTree(abonent("SIP-1.01"), 1)
        const dialog = area.confirmReplacementDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.message, "Selected cell is occupied. Would you like to replace abonent Alias of director with abonent Line 1?")
        compare(stored(), ["TRUNK-1X.01", "VIRT-1.01", "-", "-"])
        press(dialog, data.button)
        compare(stored(), data.expected)
        tryCompare(dialog, "visible", false)
        compare(dialog.oldTitle, "")
    }

    function test_dropOfTheCellsOwnAbonentDoesNothing() {
        _control_model.assign(index("SIP-1.01"), 0)
        dragFromTree(abonent("SIP-1.01"), 0)
        compare(area.confirmReplacementDialog.opened, false)
        compare(area.alreadyAssignedDialog.opened, false)
        compare(stored(), ["SIP-1.01", "-", "-", "-"])
    }

    function test_dropOnAFreeCell() {
        dragFromTree(abonent("SIP-1.02"), 3)
        compare(stored(), ["-", "-", "-", "SIP-1.02"])
    }

    function test_alreadyAssigned_data() {
        return [
            { tag: "cancel", button: "cancelButton", expected: ["-", "SIP-1.01", "-", "-", "SIP-1.01"] },
            { tag: "reset previous", button: "resetPreviousButton", expected: ["SIP-1.01", "-", "-", "-", "-"] },
            { tag: "assign anyway", button: "assignAnywayButton", expected: ["SIP-1.01", "SIP-1.01", "-", "-", "SIP-1.01"] },
        ]
    }
    function test_alreadyAssigned(data) {
        _control_model.addCells(1)
        _control_model.assign(index("SIP-1.01"), 1)
        _control_model.assign(index("SIP-1.01"), 4)
        area.assignObject(abonent("SIP-1.01"))
        const dialog = area.alreadyAssignedDialog
        tryCompare(dialog, "opened", true)
        verify(dialog.message.indexOf("2") >= 0 && dialog.message.indexOf("5") >= 0, dialog.message)
        verify(cellItem(1).highlighted)
        verify(cellItem(4).highlighted)
        press(dialog, data.button)
        tryCompare(dialog, "visible", false)
        compare(stored(), data.expected)
        compare(cellItem(1).highlighted, false)
        compare(cellItem(4).highlighted, false)
    }

    function test_multiChannelDeviceNeedsAFreeCell() {
        _control_model.assign(index("SIP-1.01"), 0)
        area.assignOrReplace(_dev_abo_slot_tree_model.getDevicePersistentModelIndex("KP404-2"), 0)
        tryCompare(area.multiChannelWarning, "opened", true)
        compare(stored(), ["SIP-1.01", "-", "-", "-"])
        area.multiChannelWarning.close()
        area.assignOrReplace(_dev_abo_slot_tree_model.getDevicePersistentModelIndex("KP404-2"), 1)
        compare(stored(), ["SIP-1.01", "KP404-2.01", "KP404-2.02", "-"])
    }

    function test_pickerAssignsIntoTheEmptyCell() {
        clickCell(2, Qt.RightButton)
        tryCompare(area.cellMenu, "opened", true)
        menuEntry(area.cellMenu, "Assign...").triggered()
        tryCompare(area.picker, "visible", true)
        compare(area.picker.row, 2)
        area.picker.sourceModelIdxSelected(index("VIRT-1.01"))
        compare(stored(), ["-", "-", "VIRT-1.01", "-"])
    }

    function test_ignoredDrops() {
        _control_model.assign(index("SIP-1.01"), 0)
        // Two objects, a plain object and nothing at all: no message, no change.
        area.dropOnCell({ source: { draggedObjects: [abonent("SIP-1.02"), abonent("TRUNK-1X.01")] } }, 1, "")
        area.dropOnCell({ source: { draggedObjects: [{ type: 1, abonentId: "X" }] } }, 1, "")
        area.dropOnCell({ source: { draggedObjects: [null] } }, 1, "")
        area.dropOnFreeSpace({ source: { draggedObjects: [] } })
        compare(area.confirmReplacementDialog.opened, false)
        compare(area.alreadyAssignedDialog.opened, false)
        compare(stored(), ["SIP-1.01", "-", "-", "-"])
    }

    // ---- moving cells by dragging

    function test_dragCellMovesIt() {
        _control_model.assign(index("TRUNK-1X.01"), 0)
        _control_model.assign(index("VIRT-1.01"), 1)
        _control_model.assign(index("SIP-1.01"), 2)
        const from = findChild(cellItem(0), "cellMouse")
        const target = findChild(cellItem(2), "cellFrame")
        const to = target.mapToItem(from, target.width / 2, target.height / 2)
        mouseDrag(from, 10, 10, to.x - 10, to.y - 10)
        compare(stored(), ["VIRT-1.01", "SIP-1.01", "TRUNK-1X.01", "-"])
        compare(area.inDrag, false)
        compare(area.dragLabel.visible, false)
    }

    // The strip's buttons take their own clicks: the cell's mouse area lies under the strip.
    function test_stripButtonInACellIsTheStrips() {
        _control_model.assign(index("SIP-1.01"), 0)
        _operator.clear()
        const button = findChild(findChild(cellItem(0), "strip"), "tone1Button")
        verify(button && button.enabled)
        mouseClick(button)
        verify(_operator.calls().length > 0, "the tone request")
        compare(_control_model.getLastSelectedRow(), -1)
    }

    // A drag on a strip's slider moves the slider and sends its gain; the cell stays where it is.
    function test_stripSliderInACellIsTheUsers() {
        _control_model.assign(index("SIP-1.01"), 0)
        _operator.clear()
        const cell = cellItem(0)
        waitForRendering(cell)  // the strip laid out in its cell, so that the press lands on the slider
        const slider = findChild(findChild(findChild(cell, "strip"), "inSlider"), "gainSlider")
        mouseDrag(slider, slider.width / 2, slider.height / 2, 0, slider.height / 4)
        verify(slider.value < 61, "moved down: " + slider.value)
        compare(area.inDrag, false)
        tryVerify(() => _operator.calls().length > 0, 5000, "the gain request")
        compare(stored(), ["SIP-1.01", "-", "-", "-"])
    }

    function test_dragEmptyCellDoesNothing() {
        _control_model.assign(index("SIP-1.01"), 1)
        const from = findChild(cellItem(0), "cellMouse")
        const target = findChild(cellItem(1), "cellFrame")
        const to = target.mapToItem(from, target.width / 2, target.height / 2)
        mouseDrag(from, 10, 10, to.x - 10, to.y - 10)
        compare(stored(), ["-", "SIP-1.01", "-", "-"])
        compare(area.inDrag, false)
    }

    // ---- removing and clearing

    function test_removeAndClearWithTestModes_data() {
        // KP401-1.01 has its tone on in the fixture.
        return [
            { tag: "remove, yes", entry: "Remove", answer: "accept", expected: ["SIP-1.01", "-", "-"], reset: true },
            { tag: "remove, cancel", entry: "Remove", answer: "reject", expected: ["SIP-1.01", "KP401-1.01", "-", "-"], reset: false },
            { tag: "clear, yes", entry: "Clear", answer: "accept", expected: ["SIP-1.01", "-", "-", "-"], reset: true },
        ]
    }
    function test_removeAndClearWithTestModes(data) {
        _control_model.assign(index("SIP-1.01"), 0)
        _control_model.assign(index("KP401-1.01"), 1)
        _operator.clear()
        clickCell(1, Qt.RightButton)
        tryCompare(area.cellMenu, "opened", true)
        menuEntry(area.cellMenu, data.entry).triggered()
        const dialog = area.testModeDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.message, "The test mode is enabled for the abonent. Reset this mode?")
        if (data.answer === "accept")
            dialog.accept()
        else
            dialog.reject()
        compare(stored(), data.expected)
        compare(_operator.calls().length > 0, data.reset, String(_operator.calls()))
    }

    function test_removeTakesEveryCellOfTheAbonent() {
        _control_model.assign(index("SIP-1.01"), 0)
        _control_model.assign(index("SIP-1.01"), 2)
        clickCell(2, Qt.RightButton)
        tryCompare(area.cellMenu, "opened", true)
        menuEntry(area.cellMenu, "Remove").triggered()
        compare(stored(), ["-", "-"])
        clickCell(1, Qt.RightButton)
        tryCompare(area.cellMenu, "opened", true)
        menuEntry(area.cellMenu, "Remove").triggered()
        compare(stored(), ["-"])
        compare(area.testModeDialog.opened, false)
    }

    function test_deleteKeyEmptiesSelectedCellsWithoutAsking() {
        _control_model.assign(index("KP401-1.01"), 0)
        _control_model.assign(index("SIP-1.01"), 1)
        _operator.clear()
        clickCell(0)
        clickCell(1, Qt.LeftButton, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        compare(stored(), ["-", "-", "-", "-"])
        compare(area.testModeDialog.opened, false)
        compare(_operator.calls(), [])
    }

    function test_multiCellMenu_data() {
        return [
            { tag: "clear, no", entry: "Clear", button: "noButton", expected: ["-", "-", "-", "-"], reset: false },
            { tag: "remove, yes", entry: "Remove", button: "yesButton", expected: ["-", "-"], reset: true },
            { tag: "clear, cancel", entry: "Clear", button: "cancelButton", expected: ["KP401-1.01", "SIP-1.01", "-", "-"], reset: false },
        ]
    }
    function test_multiCellMenu(data) {
        _control_model.assign(index("KP401-1.01"), 0)
        _control_model.assign(index("SIP-1.01"), 1)
        _operator.clear()
        clickCell(0)
        clickCell(1, Qt.LeftButton, Qt.ShiftModifier)
        clickCell(1, Qt.RightButton)
        tryCompare(area.multiCellMenu, "opened", true)
        menuEntry(area.multiCellMenu, data.entry).triggered()
        const dialog = area.multiTestModeDialog
        tryCompare(dialog, "opened", true)
        press(dialog, data.button)
        compare(stored(), data.expected)
        compare(_operator.calls().length > 0, data.reset, String(_operator.calls()))
    }

    function test_clearAndDeleteAll() {
        _control_model.assign(index("SIP-1.01"), 0)
        area.clearAllAbonents()
        tryCompare(area.clearAllDialog, "opened", true)
        area.clearAllDialog.accept()
        compare(stored(), ["-", "-", "-", "-"])
        area.deleteAllCells(true)
        tryCompare(area.deleteAllDialog, "opened", true)
        area.deleteAllDialog.reject()
        compare(stored(), ["-", "-", "-", "-"])
        area.deleteAllCells()
        tryCompare(area.deleteAllDialog, "opened", true)
        area.deleteAllDialog.accept()
        compare(stored(), [])
        compare(area.grid.count, 0)
    }

    function test_addCells_data() {
        return [
            { tag: "kept 2", text: null, added: 2 },
            { tag: "99", text: "99", added: 99 },
            { tag: "0", text: "0", added: 0 },
            { tag: "empty", text: "", added: 0 },
        ]
    }
    function test_addCells(data) {
        area.openAddCellsDialog()
        const dialog = area.addCellsDialog
        tryCompare(dialog, "opened", true)
        if (data.text !== null)
            dialog.field.text = data.text
        dialog.accept()
        compare(area.grid.count, 4 + data.added)
        compare(stored().length, 4 + data.added)
    }

    function test_addCellsFieldRefusesMoreThan99() {
        area.openAddCellsDialog()
        tryCompare(area.addCellsDialog, "opened", true)
        const field = area.addCellsDialog.field
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_0)
        compare(field.text, "10")
        area.addCellsDialog.close()
    }

    // ---- selecting

    function test_selectionWithTheMouse() {
        _control_model.addCells(2)
        clickCell(1, Qt.LeftButton, Qt.ShiftModifier)
        compare(_control_model.getLastSelectedRow(), -1)  // no anchor yet: nothing
        clickCell(0, Qt.LeftButton, Qt.ControlModifier)
        clickCell(4, Qt.LeftButton, Qt.ControlModifier)
        clickCell(1, Qt.LeftButton, Qt.ShiftModifier)
        const selected = []
        for (let row = 0; row < 6; ++row)
            if (cellItem(row).selected)
                selected.push(row)
        compare(selected, [0, 1, 2, 3, 4])
        clickCell(2, Qt.LeftButton, Qt.ControlModifier)
        compare(cellItem(2).selected, false)
        compare(area.lastSelectedRow, 2)
        clickCell(5)
        compare(_control_model.getLastSelectedRow(), 5)
        compare(cellItem(0).selected, false)
    }

    function test_positionAtAbonentId() {
        _control_model.addCells(10)
        _control_model.assign(index("SIP-1.02"), 12)
        area.positionAtAbonentId("NOPE")
        compare(area.lastSelectedRow, -1)
        area.positionAtAbonentId("SIP-1.02")
        compare(area.lastSelectedRow, 12)
        compare(area.grid.currentIndex, 12)
        verify(cellItem(12).selected)
    }

    // ---- the cell menu's entries

    function test_cellMenuEntries_data() {
        return [
            { tag: "empty, default", mode: 0, row: 1, expected: ["Remove", "Assign..."] },
            { tag: "empty, extended", mode: 1, row: 1, expected: ["-", "Remove", "Assign..."] },
            { tag: "empty, simplified", mode: 2, row: 1, expected: ["-", "Remove", "Assign..."] },
            { tag: "empty, controller mode", mode: 1, row: 1, controller: true, expected: ["-", "Remove"] },
            { tag: "occupied, default", mode: 0, row: 0, expected: ["Remove", "Clear", "Go to abonent"] },
            { tag: "occupied, default, operator", mode: 0, row: 0, role: 1, expected: ["Remove", "Clear"] },
            { tag: "occupied, simplified", mode: 2, row: 0,
              expected: ["Tone#1", "Tone#2", "Listen", "Speak", "Dialog", "-", "Remove", "Clear", "Go to abonent"] },
        ]
    }
    function test_cellMenuEntries(data) {
        appWindow.controlMode = data.mode
        bridge.controllerModeEnabled = !!data.controller
        bridge.currentUserRole = data.role || 3
        _control_model.assign(index("SIP-1.01"), 0)
        clickCell(data.row, Qt.RightButton)
        tryCompare(area.cellMenu, "opened", true)
        compare(menuTexts(area.cellMenu), data.expected)
        compare(area.cellMenu.row, data.row)
        area.cellMenu.close()
        tryCompare(area.cellMenu, "row", -1)
        compare(area.cellMenu.abonentObject, null)
    }

    function test_goToAbonent() {
        appWindow.navigatedTo = []
        _control_model.assign(index("SIP-1.01"), 0)
        clickCell(0, Qt.RightButton)
        tryCompare(area.cellMenu, "opened", true)
        menuEntry(area.cellMenu, "Go to abonent").triggered()
        compare(appWindow.navigatedTo, [_control_model.getAbonentObject(0)])
    }

    // ---- logout and the next login

    function test_logoutEmptiesTheGridAndKeepsTheStoredList() {
        _control_model.assign(index("SIP-1.01"), 0)
        _control_model.assign(index("VIRT-1.01"), 2)
        const before = stored()
        bridge.dataLoaded = false
        compare(area.grid.count, 0)
        compare(stored(), before)
        bridge.dataLoaded = true
        _operator.readCells()
        compare(area.grid.count, 4)
        compare(_control_model.getFirstAbonentRow("VIRT-1.01"), 2)
        compare(findChild(cellItem(0), "strip").abonent, _control_model.getAbonentObject(0))
    }

    // ---- the demo's cells, light and dark, in each control mode

    function test_screenshots() {
        _operator.loadDemo()
        try {
            _control_model.deleteAllCells(true, true)
            const full = createTemporaryObject(fullAreaComponent, testCase.Window.window.contentItem)
            const ids = ["KP408-02.01", "KP408-03.01", "KP416S-04.01", "KP404-08.03", "KP404-08.04", "DECT-09.01",
                         "DECT-09.03", "SIP-11.01", "TRUNK-12.01", "VIRT-13.02", "KP403BP-17.01"]
            for (let i = 0; i < ids.length; ++i)
                _control_model.assign(_operator.abonentIndex(ids[i]), i)
            _control_model.addCells(2)
            compare(stored().indexOf("-"), ids.length)
            for (const [mode, name] of [[0, "control-default"], [1, "control-extended"], [2, "control-simplified"]]) {
                appWindow.controlMode = mode
                tryVerify(() => full.grid.count === ids.length + 2 && !!full.grid.itemAtIndex(0))
                compare(_screenshots.take(testCase.Window.window, name), "")
            }
        } finally {
            appWindow.controlMode = 0
            _control_model.deleteAllCells(true, true)
            _operator.load()
        }
    }
}
