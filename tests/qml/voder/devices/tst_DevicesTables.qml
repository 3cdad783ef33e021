import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The devices tab's two lists over the real data manager and its device tree on a small device
// set (`_devices`): state colours per link state and enabled flag, disabled devices' red text,
// search hits, the text, type and state filters and "Clear filter", the column menu, a created
// device selected once its row arrives, and the stored columns and filters of both lists.
TestCase {
    id: testCase
    name: "DevicesTables"
    when: windowShown
    visible: true
    width: 1400
    height: 700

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

    readonly property var availableColumns: [Enums.Role.DeviceId, Enums.Role.TreeTitleOrId, Enums.Role.TreeType,
        Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2, Enums.Role.DeviceConnectionStateB1,
        Enums.Role.DeviceConnectionStateB2, Enums.Role.DeviceConnectionState, Enums.Role.DeviceDiagTestState,
        Enums.Role.RtpState, Enums.Role.DeviceTitle]
    property var saved: ({})

    function initTestCase() {
        saved = { _icom_data_manager: _icom_data_manager, _dev_abo_slot_tree_model: _dev_abo_slot_tree_model }
        _context.set("_icom_data_manager", _devices.manager)
        _context.set("_dev_abo_slot_tree_model", _devices.tree)
        _context.set("_qml_bridge", bridge)
        _devices.manager.devicesAvailableColumns = availableColumns
    }
    function cleanupTestCase() {
        for (const name in saved)
            _context.set(name, saved[name])
        _context.set("_qml_bridge", null)
    }
    function init() {
        _context.clearSettings()
        _devices.load()
        appWindow.generalSettings.showDevicesServicesTab = true
    }

    function makeTab(filtered) {
        const tab = createTemporaryObject(tab_component, testCase)
        verify(tab)
        tryVerify(() => tab.deviceTable !== null && tab.deviceTable.tableView.rows > 0)
        // The table selects its first row after the load; the tests select after that.
        if (!filtered)
            tryVerify(() => tab.objectSelection && tab.objectSelection.selectionState === ObjectSelection.State.SingleObject)
        waitForRendering(tab)
        return tab
    }
    function list(tab) { return tab.devicesLoader.item }
    // The shown columns are a set: compared in one order.
    function sorted(roles) { return Array.from(roles).sort() }
    function rowOf(tab, id) { return tab.model.getDevicePersistentModelIndex(id).row }
    function columnOf(tab, role) {
        const roles = Array.from(tab.model.columnsFilter)
        for (let column = 0; column < tab.deviceTable.tableView.columns; ++column)
            if (tab.model.getColumnRole(column) === role)
                return column
        return -1
    }
    function cellOf(tab, id, role) {
        const view = tab.deviceTable.tableView
        const at = Qt.point(columnOf(tab, role), rowOf(tab, id))
        tryVerify(() => view.itemAtCell(at) !== null, 3000, "cell " + id + " " + role)
        return view.itemAtCell(at)
    }
    // The centre of the cell as the window has drawn it.
    function verifyDrawn(item, expected, message) {
        const at = item.mapToItem(testCase, item.width / 2, item.height / 2)
        tryVerify(() => Qt.colorEqual(grabImage(testCase).pixel(Math.floor(at.x), Math.floor(at.y)), expected),
                  3000, message + " in " + expected)
    }
    function sameColor(actual, expected, message) {
        verify(Qt.colorEqual(actual, expected), message + ": " + actual + " instead of " + expected)
    }

    function test_shows_the_devices_list_with_the_default_columns() {
        const tab = makeTab()
        compare(sorted(tab.model.columnsFilter), tab.defaultDeviceColumnRoles.slice().sort())
        verify(rowOf(tab, "KP408-7") >= 0)
        // The media service is a service device: only in the services list.
        compare(rowOf(tab, "PANDOR-1"), -1)
        tryVerify(() => tab.servicesModel !== null && tab.servicesModel.count > 0)
        verify(tab.servicesModel.getDevicePersistentModelIndex("PANDOR-1").valid)
        const widths = tab.deviceTable.defaultColumnWidths
        compare(widths[Enums.Role.DeviceConnectionStateA1], 20)
        compare(widths[Enums.Role.DeviceDiagTestState], 40)
        compare(widths[Enums.Role.RtpState], 45)
    }

    // Links connected, disconnected, unconfigured; devices enabled or disabled.
    function test_state_colour_per_link_state_and_enabled_data() {
        return [
            { tag: "enabled connected", id: "KP408-7", role: Enums.Role.DeviceConnectionStateA1, color: Style.deviceEnabledConnectedColor },
            { tag: "enabled disconnected", id: "KP408-7", role: Enums.Role.DeviceConnectionStateA2, color: Style.deviceEnabledDisconnectedColor },
            { tag: "enabled not configured", id: "KP408-7", role: Enums.Role.DeviceConnectionStateB1, color: Style.deviceNotConfiguredColor },
            { tag: "disabled connected", id: "SIP-1", role: Enums.Role.DeviceConnectionStateB2, color: Style.deviceDisabledConnectedColor },
            { tag: "disabled disconnected", id: "SIP-1", role: Enums.Role.DeviceConnectionStateA2, color: Style.deviceDisabledDisconnectedColor },
            { tag: "disabled not configured", id: "SIP-1", role: Enums.Role.DeviceConnectionStateB1, color: Style.deviceNotConfiguredColor }
        ]
    }
    function test_state_colour_per_link_state_and_enabled(data) {
        const tab = makeTab()
        verifyDrawn(cellOf(tab, data.id, data.role), data.color, data.tag)
    }

    function test_state_colour_function_data() {
        const S = TolCommonUi.Enums.DeviceConnectionState
        return [
            { tag: "enabled connected", state: S.Connected, enabled: true, color: Style.deviceEnabledConnectedColor },
            { tag: "disabled disconnected", state: S.Disconnected, enabled: false, color: Style.deviceDisabledDisconnectedColor },
            { tag: "unknown state", state: 7, enabled: true, color: Style.deviceNotConfiguredColor }
        ]
    }
    function test_state_colour_function(data) {
        const tab = makeTab()
        sameColor(list(tab).resolveConnectionStateColor(data.state, data.enabled), data.color, data.tag)
    }
    function test_diagnostic_state_colours_data() {
        return [
            { tag: "not started", value: 0, color: Style.palette.base },
            { tag: "preparation", value: 1, color: Style.palette.base },
            { tag: "in progress", value: 3, color: Style.lampYellow },
            { tag: "passed", value: 4, color: Style.lampGreen },
            { tag: "error", value: 5, color: Style.lampRed }
        ]
    }
    function test_diagnostic_state_colours(data) {
        const tab = makeTab()
        sameColor(list(tab).resolveDiagnosticTestStateColor(data.value), data.color, data.tag)
    }

    function test_disabled_device_text_is_red_and_search_hits_are_yellow() {
        const tab = makeTab()
        const disabledTitle = cellOf(tab, "SIP-1", Enums.Role.TreeTitleOrId)
        sameColor(disabledTitle.textItem.color, "red", "disabled device")
        const enabledTitle = cellOf(tab, "KP404-2", Enums.Role.TreeTitleOrId)
        verify(!Qt.colorEqual(enabledTitle.textItem.color, "red"))
        // A search for the enabled device's id: its id cell is a hit, other cells are not.
        const search = list(tab).searchRow
        search.showSearchField = true
        const field = findChild(search, "searchField")
        verify(field, "search field")
        field.forceActiveFocus()
        keyClick(Qt.Key_K); keyClick(Qt.Key_P); keyClick(Qt.Key_4); keyClick(Qt.Key_0); keyClick(Qt.Key_4)
        const idCell = cellOf(tab, "KP404-2", Enums.Role.DeviceId)
        tryVerify(() => idCell.searchHit)
        sameColor(idCell.background.color, "yellow", "hit background")
        sameColor(idCell.textItem.color, "red", "hit text")
        verify(!cellOf(tab, "KP408-7", Enums.Role.DeviceId).searchHit)
    }

    function test_filter_field_colours_and_clear_filter() {
        const tab = makeTab()
        const area = list(tab)
        const all = tab.model.count
        sameColor(area.filterField.bgColor, Style.palette.base, "empty")
        area.filterText = "KP408"
        tryVerify(() => tab.model.count > 0 && tab.model.count < all)
        sameColor(area.filterField.bgColor, Style.filterFoundColor, "found")
        area.filterText = "zzzz"
        tryCompare(tab.model, "count", 0)
        sameColor(area.filterField.bgColor, Style.filterNotFoundColor, "not found")
        area.filterText = ""
        tryCompare(tab.model, "count", all)
        sameColor(area.filterField.bgColor, Style.palette.base, "emptied")

        // Only disconnected devices, only key panels of one type: then "Clear filter" selects all.
        const S = TolCommonUi.Enums.DeviceConnectionState
        area.stateFilterSelectedValues = [S.Disconnected]
        tryVerify(() => tab.model.count === 2)
        compare(Array.from(tab.model.includedDeviceConnectionStates), [S.Disconnected])
        area.typeFilterSelectedValues = [TolCommonUi.Enums.DeviceType.KP408]
        tryCompare(tab.model, "count", 0)
        area.filterText = "x"
        mouseClick(area.clearFilterButton)
        compare(area.filterText, "")
        tryCompare(tab.model, "count", all)
        compare(area.stateFilter.checkState, Qt.Checked)
        compare(area.typeFilter.checkState, Qt.Checked)
        compare(tab.model.includedDeviceTypes.length, area.typeFilter.allItems.length)
        // Nothing chosen filters nothing either.
        area.stateFilterSelectedValues = []
        compare(tab.model.includedDeviceConnectionStates.length, area.stateFilter.allItems.length)
    }

    function test_column_menu_keeps_the_title_column() {
        const tab = makeTab()
        const area = list(tab)
        const menu = area.columnsMenu
        const header = tab.deviceTable.tableHeader
        // A right click on the title column's header offers no "Hide column".
        tab.deviceTable.headerRightClicked(Qt.point(10, 10), columnOf(tab, Enums.Role.TreeTitleOrId))
        tryCompare(menu, "opened", true)
        verify(!menu.hideColumnMenuItem.visible)
        menu.close()
        tab.deviceTable.headerRightClicked(Qt.point(10, 10), columnOf(tab, Enums.Role.DeviceId))
        tryCompare(menu, "opened", true)
        verify(menu.hideColumnMenuItem.visible)
        menu.hideColumnMenuItem.triggered()
        tryVerify(() => Array.from(tab.model.columnsFilter).indexOf(Enums.Role.DeviceId) < 0)
        compare(Array.from(area.columnsPopup.selectedValues).indexOf(Enums.Role.DeviceId), -1)
        menu.close()
        // The chooser's "Clear All" keeps the title; no choice at all shows every available column.
        area.columnsPopup.open()
        tryCompare(area.columnsPopup, "opened", true)
        area.columnsPopup.list.changeAllSelection(false)
        compare(Array.from(tab.model.columnsFilter), [Enums.Role.TreeTitleOrId])
        area.columnsPopup.selectedValues = []
        const offered = area.columnsPopup.allItems.map(item => item.role)
        verify(offered.indexOf(Enums.Role.DeviceId) >= 0 && offered.indexOf(Enums.Role.AbonentId) < 0, offered)
        compare(sorted(tab.model.columnsFilter), offered.sort())
    }

    function test_created_device_is_selected_once_its_row_arrives() {
        const tab = makeTab()
        const view = tab.deviceTable.tableView
        tab.switchToCreatedId = "NEW#1"
        // Other changes first: the id waits.
        _devices.retitle("KP404-3", "Renamed")
        _devices.remove("DECT-1")
        _devices.create("NEW#1", "New panel")
        tryCompare(tab, "switchToCreatedId", null)
        const index = tab.model.getDevicePersistentModelIndex("NEW#1")
        verify(index.valid)
        compare(view.selectionModel.selectedIndexes.length > 0, true)
        verify(view.selectionModel.isSelected(tab.model.index(index.row, 0)))
        compare(view.selectionModel.currentIndex.row, index.row)
        tryVerify(() => tab.objectSelection && tab.objectSelection.device && tab.objectSelection.device.id === "NEW#1")
    }

    // Stored lists (the fake window names roles by their numbers) that name nothing usable fall back to the defaults; a list without the title
    // column gets it back; widths and orders come back by role.
    function test_stored_columns_data() {
        return [
            { tag: "unknown names", stored: ["nonsense", "12"], expected: null },
            { tag: "unavailable role", stored: [String(Enums.Role.AbonentId)], expected: null },
            { tag: "no title", stored: [String(Enums.Role.DeviceId), String(Enums.Role.DeviceTitle)],
              expected: [Enums.Role.DeviceId, Enums.Role.DeviceTitle, Enums.Role.TreeTitleOrId] }
        ]
    }
    function test_stored_columns(data) {
        _context.setStoredValue("Devices_Left_Panel", "initialized", true)
        _context.setStoredValue("Devices_Left_Panel", "storedDeviceColumnRoles", data.stored)
        _context.setStoredValue("Devices_Left_Panel", "storedServicesColumnRoles", data.stored)
        const tab = makeTab()
        const expected = (data.expected ? data.expected : tab.defaultDeviceColumnRoles).slice().sort()
        compare(sorted(tab.model.columnsFilter), expected)
        tryVerify(() => tab.servicesModel !== null)
        compare(sorted(tab.servicesModel.columnsFilter), expected)
    }

    function test_settings_round_trip_with_type_and_state_selections() {
        const S = TolCommonUi.Enums.DeviceConnectionState
        const T = TolCommonUi.Enums.DeviceType
        let tab = makeTab()
        let area = list(tab)
        area.typeFilterSelectedValues = [T.KP408, T.KP404]
        area.stateFilterSelectedValues = [S.Connected]
        area.filterText = "KP"
        tab.model.columnsFilter = [Enums.Role.TreeTitleOrId, Enums.Role.DeviceTitle]
        tab.model.columnsOrder = [Enums.Role.DeviceTitle, Enums.Role.TreeTitleOrId]
        const widths = {}
        widths[Enums.Role.DeviceTitle] = 123
        tab.deviceTable.tableHeader.manualColumnWidths = widths
        tab.destroy()
        tryVerify(() => _context.storedValue("Devices_Left_Panel", "devicesFilter") === "KP")
        compare(_context.storedValue("Devices_Left_Panel", "stateFilterSelectedValues"), "[" + S.Connected + "]")
        compare(Array.from(_context.storedValue("Devices_Left_Panel", "typeFilterSelectedValues")),
                ["t" + T.KP408, "t" + T.KP404])

        tab = makeTab(true)
        area = list(tab)
        compare(area.filterText, "KP")
        compare(sorted(tab.model.columnsFilter), [Enums.Role.TreeTitleOrId, Enums.Role.DeviceTitle].sort())
        compare(Array.from(tab.model.columnsOrder).slice(0, 2), [Enums.Role.DeviceTitle, Enums.Role.TreeTitleOrId])
        compare(tab.deviceTable.tableHeader.manualColumnWidths[Enums.Role.DeviceTitle], 123)
        compare(Array.from(area.typeFilterSelectedValues), [T.KP408, T.KP404])
        compare(Array.from(area.stateFilterSelectedValues), [S.Connected])
        compare(Array.from(tab.model.includedDeviceConnectionStates), [S.Connected])
        // The services list takes both selections too.
        tryVerify(() => tab.servicesModel !== null)
        compare(Array.from(tab.servicesModel.includedDeviceTypes).sort(), [T.KP408, T.KP404].sort())
        compare(Array.from(tab.servicesModel.includedDeviceConnectionStates), [S.Connected])
    }

    // A right click on a device row puts the shared device entries ahead of the list's own;
    // closing the menu takes them away again.
    function test_row_menu_carries_the_shared_device_entries() {
        const tab = makeTab()
        const area = list(tab)
        const menu = area.deviceMenu
        const texts = () => {
            const shown = []
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).visible && menu.itemAt(i).text)
                    shown.push(menu.itemAt(i).text)
            return shown
        }
        const own = texts()
        mouseClick(cellOf(tab, "KP404-2", Enums.Role.DeviceId), 10, 5, Qt.RightButton)
        tryVerify(() => menu.opened)
        compare(area.contextDeviceObj.deviceId, "KP404-2")
        const shown = texts()
        compare(shown[0], area.contextDeviceObj.anyAbonentControlled ? "Control off" : "Control on")
        verify(shown.length > own.length, JSON.stringify(shown))
        menu.close()
        tryVerify(() => !menu.visible)
        compare(area.contextDeviceObj, null)
        verify(texts().indexOf("Control on") < 0 && texts().indexOf("Control off") < 0, JSON.stringify(texts()))
    }
}
