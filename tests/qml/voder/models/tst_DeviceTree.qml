import QtQuick
import QtTest

// The data manager's device tree (the fixture's devices) in a TreeView: the devices as top rows,
// a device with several abonents expands to them and collapses again, and an abonents table
// rooted at that device lists the same abonents; without a root the table is the whole tree.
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
            implicitWidth: 200
            implicitHeight: 20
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
}
