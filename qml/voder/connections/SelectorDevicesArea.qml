import QtQuick
import voder.gui

// The Selector devices page of a connections half: the selector panels with their abonents and
// every channel slot, free slots left out. The column chooser offers the device tree's columns,
// the columns of this page's own model.
ConnectionsTreePage {
    id: page
    readonly property var selectorDevicesView: treeView
    // The proxy is registered at run time, beyond the linter's sight, so it is made here.
    readonly property var selectorDevicesModel: Qt.createQmlObject(
        "import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model; selectorDeviceView: true }",
        page, "SelectorDevicesArea")

    type: Enums.ConnectionsAreaType.SelectorDevices
    treeModel: selectorDevicesModel
    chooserColumns: deviceTreeColumns(_manager() ? _manager().selectorDevicesAvailableColumns : [])
    onClearRequested: clearFilter()
}
