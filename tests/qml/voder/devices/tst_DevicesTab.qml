import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The devices tab's frame over the real data manager on a small device set (`_devices`): the
// Services tab by setting and by service devices, the right panel's bar and pages by selection,
// the metrics page told its device only while it is shown, and the navigation to a device; the
// tab's shots.
TestCase {
    id: testCase
    name: "DevicesTab"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    DevicesBridge { id: bridge }
    Component {
        id: tab_component
        DevicesTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }
    property var saved: ({})
    ListModel { id: groups }

    function initTestCase() {
        saved = { _icom_data_manager: _icom_data_manager, _dev_abo_slot_tree_model: _dev_abo_slot_tree_model }
        _context.set("_icom_data_manager", _devices.manager)
        _context.set("_dev_abo_slot_tree_model", _devices.tree)
        _context.set("_matrix_group_sort_model", groups)
        _context.set("_qml_bridge", bridge)
        _context.set("_device_metrics_source", _metrics_source)
    }
    function cleanupTestCase() {
        for (const name in saved)
            _context.set(name, saved[name])
        _context.set("_qml_bridge", null)
        _context.set("_device_metrics_source", null)
        _context.set("_matrix_group_sort_model", null)
    }
    function init() {
        _context.clearSettings()
        _devices.load()
        appWindow.generalSettings.showDevicesServicesTab = true
    }
    function makeTab() {
        const tab = createTemporaryObject(tab_component, testCase)
        verify(tab)
        tryVerify(() => tab.deviceTable !== null && tab.deviceTable.tableView.rows > 0)
        // The table selects its first row after the load; the tests select after that.
        tryVerify(() => tab.objectSelection && tab.objectSelection.selectionState === ObjectSelection.State.SingleObject)
        return tab
    }
    function select(tab, id) {
        tab.deviceTable.tableView.clearSelectionAndSetCurrentSelectedIndex(tab.model.getDevicePersistentModelIndex(id))
        tryVerify(() => tab.objectSelection && tab.objectSelection.device && tab.objectSelection.device.id === id)
        // The right panel takes the list's selection one turn later.
        tryVerify(() => tab.propsSelection.device && tab.propsSelection.device.id === id)
    }

    QtObject {
        id: diagnostic_manager
        property bool inDiagnosticMode: true
    }
    // The sine-detector page is offered in diagnostic mode only, and told the selected device
    // only while it is the page shown.
    function test_sinus_detector_page_follows_diagnostic_mode() {
        const tab = makeTab()
        const button = findChild(tab, "sinusDetectorTab")
        verify(!button.visible)
        _context.set("_device_diagnostic_manager", diagnostic_manager)
        bridge.devicesDiagnosticMode = true
        verify(button.visible)
        select(tab, "KP408-7")
        tab.rightTabBar.currentIndex = tab.sinusDetectorPageIndex
        tryVerify(() => tab.sinusDetectorPage.isCurrent)
        compare(tab.sinusDetectorPage.selectedDevice.id, "KP408-7")
        tab.rightTabBar.currentIndex = 2
        verify(!tab.sinusDetectorPage.isCurrent)
        compare(tab.sinusDetectorPage.selectedDevice, null)
        tab.rightTabBar.currentIndex = tab.sinusDetectorPageIndex
        bridge.devicesDiagnosticMode = false
        compare(tab.rightTabBar.currentIndex, 0)
        verify(!button.visible)
        _context.set("_device_diagnostic_manager", null)
    }

    function test_services_tab_follows_setting_and_service_devices() {
        appWindow.generalSettings.showDevicesServicesTab = false
        const tab = makeTab()
        compare(tab.servicesLoader.isAvailable, false)
        compare(tab.servicesModel, null)
        verify(!tab.servicesTabButton.visible)
        // Switched on: the list is made and its tab shows, since a media service exists.
        appWindow.generalSettings.showDevicesServicesTab = true
        tryVerify(() => tab.servicesModel !== null)
        tryVerify(() => tab.servicesTabButton.visible)
        tab.leftTabBar.currentIndex = 1
        tryCompare(tab.leftStack, "currentItem", tab.servicesLoader)
        // The last service device goes while its list is current: back to the devices.
        _devices.remove("PANDOR-1")
        tryVerify(() => !tab.servicesTabButton.visible)
        compare(tab.leftTabBar.currentIndex, 0)
        tryCompare(tab.leftStack, "currentItem", tab.devicesLoader)
    }

    function test_right_panel_by_selection() {
        const tab = makeTab()
        // The first row is selected after the load; nothing selected shows no page.
        tab.deviceTable.tableView.clearSelectionAndSetCurrentSelectedIndex(null)
        tryCompare(tab, "currentPageIndex", -1)
        compare(tab.rightStack.currentIndex, -1)
        // A device without an I/O layout: properties only, no tab bar.
        select(tab, "KP408-7")
        compare(tab.rightTabBarShown, false)
        compare(tab.currentPageIndex, 0)
        // A layout-capable device shows the bar; the metrics page gets the device while shown.
        select(tab, "KP404-2")
        compare(tab.rightTabBarShown, true)
        compare(tab.metricsPage.device, null)
        tab.rightTabBar.currentIndex = 2
        compare(tab.currentPageIndex, 2)
        compare(tab.metricsPage.isCurrent, true)
        compare(tab.metricsPage.device.id, "KP404-2")
        compare(tab.metricsPage.polling, false) // KP404-2 is disconnected
        // The I/O Layout page edits the selected device; a device without a layout leaves it.
        tab.rightTabBar.currentIndex = 1
        compare(tab.currentPageIndex, 1)
        compare(tab.ioLayoutPage.device.id, "KP404-2")
        verify(tab.ioLayoutPage.ioLayoutModel.rowCount > 0)
        select(tab, "KP408-7")
        compare(tab.rightTabBar.currentIndex, 0)
        select(tab, "KP404-2")
        // Several devices: the properties page without the bar.
        tab.deviceTable.tableView.toggleSelectionAndSetCurrentRow(tab.model.getDevicePersistentModelIndex("KP408-7").row)
        tryCompare(tab.objectSelection, "selectionState", ObjectSelection.State.MultipleDevices)
        tryCompare(tab.propsSelection, "selectionState", ObjectSelection.State.MultipleDevices)
        compare(tab.rightTabBarShown, false)
        compare(tab.currentPageIndex, 0)
        compare(tab.metricsPage.device, null)
    }

    // Another device while the shown one has edits: the tab asks first; OK or Cancel settle the
    // edits and the new device shows, Escape leaves the page on the edited one.
    function test_question_before_another_device_data() {
        return [
            { tag: "ok", answer: "accept", shown: "KP404-2", stillModified: false },
            { tag: "cancel", answer: "reject", shown: "KP404-2", stillModified: false },
            { tag: "escape", answer: "close", shown: "KP408-7", stillModified: true }
        ]
    }
    function test_question_before_another_device(data) {
        const tab = makeTab()
        select(tab, "KP408-7")
        const first = tab.propsSelection.device
        const title = first.title
        first.title = "Edited"
        verify(tab.propertiesPage.modifiedByUser)
        tab.deviceTable.tableView.clearSelectionAndSetCurrentSelectedIndex(tab.model.getDevicePersistentModelIndex("KP404-2"))
        tryCompare(tab.unsavedDialog, "opened", true)
        compare(tab.propsSelection.device, first)
        tab.unsavedDialog[data.answer]()
        tryCompare(tab.unsavedDialog, "visible", false)
        tryVerify(() => tab.propsSelection.device && tab.propsSelection.device.id === data.shown)
        if (data.answer === "reject")
            compare(first.title, title)
        if (data.answer === "close")
            compare(first.modified, true)
        else if (data.answer === "reject")
            compare(first.modified, false)
    }

    // Another list while the shown device has edits: the same question; OK sends them and Cancel
    // drops them before the list changes, Escape keeps the edits, the list and its tab.
    function test_question_before_another_list_data() {
        return [
            { tag: "ok", answer: "accept", list: 1, sent: true },
            { tag: "cancel", answer: "reject", list: 1, sent: false },
            { tag: "escape", answer: "close", list: 0, sent: false }
        ]
    }
    function test_question_before_another_list(data) {
        const tab = makeTab()
        select(tab, "KP408-7")
        tryVerify(() => tab.servicesTabButton.visible)
        const device = tab.propsSelection.device
        device.title = "Edited before the list"
        verify(tab.modified)
        _devices.clearSent()
        tab.leftTabBar.currentIndex = 1
        tryCompare(tab.unsavedDialog, "opened", true)
        compare(tab.leftStack.currentItem, tab.devicesLoader)
        tab.unsavedDialog[data.answer]()
        tryCompare(tab.unsavedDialog, "visible", false)
        const loaders = [tab.devicesLoader, tab.servicesLoader]
        tryCompare(tab.leftStack, "currentItem", loaders[data.list])
        tryCompare(tab.leftTabBar, "currentIndex", data.list)
        if (data.answer === "reject")
            compare(device.modified, false)
        if (data.answer === "close")
            compare(device.title, "Edited before the list")
        // The list's own selection is shown once the question is settled, without a second
        // question while the applied edits wait for the server: they are sent once.
        if (data.list === 1)
            tryVerify(() => tab.propsSelection.device !== device)
        compare(tab.unsavedDialog.opened, false)
        compare(_devices.sent().filter(call => call.indexOf("Edited before the list") >= 0).length, data.sent ? 1 : 0)
    }

    // In diagnostic mode the bar offers the diagnostics page, which gets the device while shown.
    function test_diagnostic_page() {
        const manager = { inDiagnosticMode: true, qualityMeterConfig: null, getTestTypesForDevice: () => [] }
        _context.set("_device_diagnostic_manager", manager)
        bridge.devicesDiagnosticMode = true
        const tab = makeTab()
        const button = findChild(tab.rightTabBar, "diagnosticTab")
        verify(button.visible)
        select(tab, "KP408-7")
        compare(tab.rightTabBarShown, true)
        compare(tab.diagnosticPage.device, null)
        tab.rightTabBar.currentIndex = 3
        compare(tab.currentPageIndex, 3)
        compare(tab.rightStack.currentIndex, 3)
        compare(tab.diagnosticPage.device.id, "KP408-7")
        compare(tab.diagnosticPage.testsArea.device.id, "KP408-7")
        tab.rightTabBar.currentIndex = 0
        compare(tab.diagnosticPage.device, null)
        // Diagnostic mode ends while its page is shown for a device whose bar stays: back to
        // the properties, not a page without its button.
        select(tab, "KP404-2")
        tab.rightTabBar.currentIndex = tab.diagnosticPageIndex
        compare(tab.rightStack.currentIndex, tab.diagnosticPageIndex)
        bridge.devicesDiagnosticMode = false
        verify(!button.visible)
        compare(tab.rightTabBar.currentIndex, 0)
        compare(tab.rightStack.currentIndex, 0)
        _context.set("_device_diagnostic_manager", null)
    }

    function test_navigation_to_a_device() {
        const tab = makeTab()
        tab.rightTabBar.currentIndex = 2
        tab.navigateToRequestedTrunk("KP404-2")
        tryVerify(() => tab.objectSelection && tab.objectSelection.device && tab.objectSelection.device.id === "KP404-2")
        compare(tab.rightTabBar.currentIndex, 0)
        compare(tab.deviceTable.tableView.selectionModel.selectedIndexes.length, 1)
        // An unknown id only clears the selection.
        tab.navigateToRequestedTrunk("NO-SUCH.X")
        tryCompare(tab.objectSelection, "selectionState", ObjectSelection.State.None)
    }

    // The application's palette, which the window of the program carries, for the shots.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }

    function test_shots() {
        const tab = makeTab()
        select(tab, "KP408-7")
        const cell = tab.deviceTable.tableView.itemAtCell(Qt.point(0, 0))
        verify(cell !== null)
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, "devices-tab"), "")
        // A panel's properties with every box open, and a device with its abonents table.
        const single = tab.propertiesPage.singlePage.contentItem.children[0]
        single.collapseExpandAll()
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, "devices-properties"), "")
        select(tab, "SIP-1")
        tryCompare(tab.propertiesPage, "currentItem", tab.propertiesPage.multiAbonentsIndex)
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, "devices-abonents"), "")
        select(tab, "KP404-2")
        tab.rightTabBar.currentIndex = 1
        tryCompare(tab.rightStack, "currentIndex", 1)
        verify(tab.ioLayoutPage.tryAddAbonent(tab.ioLayoutPage.availableChannels[0],
                                              tab.ioLayoutPage.availableChannelModes[0][0].ioMode))
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, "devices-io-layout"), "")
    }
}
