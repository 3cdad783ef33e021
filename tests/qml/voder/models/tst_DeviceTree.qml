import QtQuick
import QtTest

// The data manager's device tree (the fixture's devices) in a TreeView: the devices as top rows,
// a device with several abonents expands to them and collapses again, and an abonents table
// rooted at that device lists the same abonents; without a root the table is the whole tree.
// Devices inserted and removed at run time, above an open device, show up in the view's rows
// and cells, and the open device stays open.
TestCase {
    id: testCase
    name: "DeviceTree"
    width: 800
    height: 600
    visible: true
    when: windowShown

    readonly property var treeModel: _dev_abo_slot_tree_model

    TreeView {
        id: tree
        anchors.fill: parent
        model: testCase.treeModel
        delegate: Rectangle {
            id: cell
            required property var display
            readonly property string text: String(display)
            implicitWidth: 200
            implicitHeight: 20
            Text {
                anchors.fill: parent
                text: cell.text
            }
        }
    }

    // Made from text: the models are registered at run time, which qmllint cannot see.
    property var abonents: Qt.createQmlObject(
        "import voder.gui; DeviceAbonentsTableModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
        testCase, "tst_DeviceTree")

    // The first device row with two or more child rows: a device listing its abonents.
    function deviceWithAbonents() {
        for (let row = 0; row < treeModel.rowCount(); ++row)
            if (treeModel.rowCount(treeModel.index(row, 0)) >= 2)
                return row
        return -1
    }

    function test_devices_expand_to_their_abonents() {
        const devices = treeModel.rowCount()
        verify(devices >= 2)
        tryCompare(tree, "rows", devices)
        const row = deviceWithAbonents()
        verify(row >= 0)
        const device = treeModel.index(row, 0)
        const children = treeModel.rowCount(device)

        tree.expand(row)
        tryCompare(tree, "rows", devices + children)
        verify(tree.isExpanded(row))

        abonents.rootIndex = device
        compare(abonents.rowCount(), children)
        for (let i = 0; i < children; ++i) {
            const title = treeModel.data(treeModel.index(i, 0, device))
            verify(String(title) !== "", "abonent " + i + " has a title")
            compare(abonents.data(abonents.index(i, 0)), title)
        }

        tree.collapse(row)
        tryCompare(tree, "rows", devices)
        abonents.rootIndex = treeModel.index(-1, -1)
        compare(abonents.rowCount(), devices)
    }

    // The text the view shows in the first column of its row `row` ("" when no cell is there).
    function shownText(row) {
        const item = tree.itemAtCell(Qt.point(0, row))
        return item ? item.text : ""
    }

    function cleanup() {
        _device_tree_source.removeDevice("QML-NEW-1")
        _device_tree_source.removeDevice("QML-NEW-2")
    }

    function test_follows_devices_inserted_and_removed_at_run_time() {
        const devices = treeModel.rowCount()
        tryCompare(tree, "rows", devices)
        const open = deviceWithAbonents()
        verify(open >= 0)
        const children = treeModel.rowCount(treeModel.index(open, 0))
        const openTitle = String(treeModel.data(treeModel.index(open, 0)))
        tree.expand(open)
        tryCompare(tree, "rows", devices + children)

        // Above the open device: it moves down a row and stays open.
        verify(_device_tree_source.insertDevice(0, "SIP-1", "QML-NEW-1", "Inserted first"))
        tryCompare(tree, "rows", devices + 1 + children)
        compare(String(treeModel.data(treeModel.index(0, 0))), "Inserted first")
        tryVerify(() => shownText(0) === "Inserted first", 5000, "the new first row is shown")
        verify(tree.isExpanded(open + 1))
        compare(String(treeModel.data(treeModel.index(open + 1, 0))), openTitle)
        // A copy of a device with abonents has the same abonent rows, and opens to them.
        const copyRow = devices + 1 + children
        verify(_device_tree_source.insertDevice(devices + 1, "SIP-1", "QML-NEW-2", "Inserted last"))
        tryCompare(tree, "rows", copyRow + 1)
        tryVerify(() => shownText(copyRow) === "Inserted last", 5000, "the new last device is shown")
        const copied = treeModel.rowCount(treeModel.index(devices + 1, 0))
        verify(copied >= 1)
        compare(copied, treeModel.rowCount(treeModel.index(rowOfTitle("PBX gateway"), 0)))
        tree.expand(copyRow)
        tryCompare(tree, "rows", copyRow + 1 + copied)
        // A taken id, an unknown record or a row past the end changes nothing.
        verify(!_device_tree_source.insertDevice(0, "SIP-1", "QML-NEW-1", "Twice"))
        verify(!_device_tree_source.insertDevice(0, "NO-SUCH", "QML-NEW-3", "Unknown"))
        verify(!_device_tree_source.insertDevice(treeModel.rowCount() + 1, "SIP-1", "QML-NEW-3", "Past"))
        compare(treeModel.rowCount(), devices + 2)

        // Removed again: the view's rows and the open device's place come back.
        verify(_device_tree_source.removeDevice("QML-NEW-2"))
        verify(_device_tree_source.removeDevice("QML-NEW-1"))
        tryCompare(tree, "rows", devices + children)
        verify(tree.isExpanded(open))
        tryVerify(() => shownText(open) === openTitle, 5000, "the open device is back in its row")
        tree.collapse(open)
        tryCompare(tree, "rows", devices)
    }

    // The first device row whose first cell reads `title`.
    function rowOfTitle(title) {
        for (let row = 0; row < treeModel.rowCount(); ++row)
            if (String(treeModel.data(treeModel.index(row, 0))) === title)
                return row
        return -1
    }
}
