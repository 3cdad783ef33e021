import QtQuick
import QtTest
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The cells of the intercom tree over the real device-tree proxy: background and arrow colours
// by selection, focus, press and theme, and the search highlight that outlasts a selection.
TestCase {
    id: testCase
    name: "IntercomTreeCells"
    width: 600
    height: 600
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }

    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable
    readonly property var palette: Common.Style.palette

    Component {
        id: treeComponent
        Common.IntercomTreeView {
            width: 500
            height: 500
            globalDragParent: appWindow.contentItem
            globalDraggedObjects: []
            currentAreaType: 1
            withinFocus: true
            model: Qt.createQmlObject("import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
                                      testCase, "cellsProxy")
        }
    }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }
    // As the window's theme switch does it.
    function setTheme(theme) {
        TolCommonUi.ColorScheme.requested = theme
        const reported = TolCommonUi.ColorScheme.colorScheme
        const scheme = reported !== TolCommonUi.ColorScheme.Unknown ? reported : theme
        Common.Style.colorScheme = scheme
        TolCommonUi.Style.colorScheme = scheme
    }
    function cleanup() {
        setTheme(TolCommonUi.ColorScheme.Light)
        TolCommonUi.ColorScheme.requested = TolCommonUi.ColorScheme.Unknown
        TolCommonUi.ColorScheme.clearPlatformAnswer()
    }

    function makeTree() {
        const tree = createTemporaryObject(treeComponent, testCase)
        tryVerify(() => tree.treeView.rows > 3 && tree.treeView.itemAtCell(Qt.point(0, 3)) !== null)
        return tree
    }

    // Row 1 (a DECT system with a handset) in each state; "white" is the arrow's variant.
    function test_row_colours_data() {
        const light = TolCommonUi.ColorScheme.Light
        const dark = TolCommonUi.ColorScheme.Dark
        return [
            { tag: "light, plain", theme: light, selected: false, within: true, pressed: false, background: "base", white: false },
            { tag: "light, selected in the focused tree", theme: light, selected: true, within: true, pressed: false,
              background: "highlight", white: true },
            { tag: "light, selected in another tree", theme: light, selected: true, within: false, pressed: false,
              background: "disabledHighlight", white: false },
            { tag: "light, pressed", theme: light, selected: true, within: true, pressed: true,
              background: "disabledHighlight", white: false },
            { tag: "dark, plain", theme: dark, selected: false, within: true, pressed: false, background: "base", white: true },
            { tag: "dark, selected", theme: dark, selected: true, within: true, pressed: false, background: "highlight", white: false },
            { tag: "dark, menu open", theme: dark, selected: false, within: true, menu: true, background: "disabledHighlight",
              white: false }
        ]
    }
    function test_row_colours(data) {
        setTheme(data.theme)
        const tree = makeTree()
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(data.selected ? 1 : 0))
        tree.withinFocus = data.within
        tree.treeView.downRow = data.pressed ? 1 : -1
        tree.treeView.contextMenuRow = data.menu ? 1 : -1
        const cell = tree.treeView.itemAtCell(Qt.point(0, 1))
        const expected = data.background === "disabledHighlight" ? Common.Style.palette.disabled.highlight
                                                                  : Common.Style.palette[data.background]
        compare(findChild(cell, "cellBackground").color, expected)
        const arrow = findChild(cell, "indicatorImage")
        verify(String(arrow.source).indexOf(data.white ? "_white_" : "_black_") >= 0, String(arrow.source))
        tryCompare(arrow, "status", Image.Ready)
    }

    function test_found_cell_stays_yellow_and_red_when_selected() {
        const tree = makeTree()
        const cell = tree.treeView.itemAtCell(Qt.point(0, 2))
        const text = findChild(cell, "cellText")
        tree.searchText = String(text.text).substring(1, 4)
        compare(findChild(cell, "cellBackground").color, Qt.color("yellow"))
        compare(text.color, Common.Style.redText)
        tree.clearSelectionAndSetCurrentSelectedIndex(tree.indexOfRow(2))
        compare(findChild(cell, "cellBackground").color, Qt.color("yellow"))
        compare(text.color, Common.Style.redText)
        // Another row's cell is not found and shows the selection of its row normally.
        const other = findChild(tree.treeView.itemAtCell(Qt.point(0, 3)), "cellText")
        verify(other.color !== Common.Style.redText)
        tree.searchText = ""
        compare(text.color, Common.Style.palette.brightText)
    }
}
