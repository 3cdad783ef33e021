import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import voder.gui
import tolvane_common.gui as TolCommonUi

// One list of the devices tab: the devices or the service devices, one row per device over its
// own filtering view of the shared device tree, with the type, state and attribute filters, the
// text filter and search, and the column menu. The tab keeps the columns and filters between
// runs; the action buttons join the row above the filters.
ColumnLayout {
    id: devicesArea
    required property int type
    // The tab that holds this list: its created-device id and services check.
    property var hostTab: null
    property alias deviceTable: device_table
    property alias deviceModel: dev_model
    property alias filterText: filter_field.text
    property alias stateFilterSelectedValues: state_filter.selectedValues
    property alias typeFilterSelectedValues: type_filter.selectedValues
    property alias filterField: filter_field
    property alias typeFilter: type_filter
    property alias stateFilter: state_filter
    property alias clearFilterButton: clear_filter_button
    property alias settingsButton: settings_button
    property alias searchRow: search_row
    property alias columnsMenu: columns_menu
    property alias columnsPopup: devices_columns_popup
    property alias xlsxDialog: xlsx_dialog
    property alias csvDialog: csv_dialog
    property alias tableExport: table_export
    property alias actionsRow: actions_row
    property alias actionDialogs: action_dialogs
    property alias addButton: add_button
    property alias removeButton: remove_button
    property alias enableDisableButton: enable_disable_button
    property alias restartButton: restart_button
    property alias replaceButton: replace_button
    property alias flashButton: flash_button
    property alias deviceMenu: device_menu
    property alias multipleDeviceMenu: multiple_device_menu
    property var contextMenuObject: null
    property var contextDeviceObj: null
    readonly property bool isDevicesList: type === Enums.DevicesAreaType.Devices
    readonly property int rowHeight: 26
    // What the buttons act on: the list's selection.
    readonly property var selection: device_table.objectSelection
    readonly property var selectedDevices: selection ? Array.from(selection.selectedObjects || []) : []
    readonly property var singleDevice: selectedDevices.length === 1 ? selectedDevices[0] : null

    function _T() { return TolCommonUi.Enums.DeviceType } // qmllint disable type
    function isConnected(obj) {
        return !!obj && obj.connectionState === TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable type
    }
    function isVirtualOrMediaService(obj) { return DeviceKinds.virtualOrMediaTest()(obj) }
    // Over thousands of selected devices: the enumerations are looked up once, not per device.
    function anySelectedConnected() {
        const connected = TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable type
        return selectedDevices.some(obj => !!obj && obj.connectionState === connected)
    }
    function anySelectedVirtualOrMediaService() {
        return DeviceKinds.anyVirtualOrMediaService(selectedDevices)
    }
    function isConnectedService(obj) { return !!obj && obj.isServiceDevice === true && isConnected(obj) }
    // A DECT device goes only without abonents; virtual and media services even while connected.
    function canRemoveSelected() {
        const devices = selectedDevices
        if (devices.length === 1) {
            const device = devices[0]
            if (!device)
                return false
            if (device.deviceType === _T().DECT)
                return Number(device.abonentsCount) === 0
            return isVirtualOrMediaService(device) || !isConnected(device)
        }
        return devices.length > 1 && !anySelectedConnected()
    }
    function canRestartSelected() {
        const devices = selectedDevices
        return devices.length > 0 && devices.every(obj => !!obj && obj.isKp4xx === true && isConnected(obj))
    }
    function canReplaceSelected() {
        const device = singleDevice
        return !!device && device.deviceType !== _T().DECT && !isVirtualOrMediaService(device)
    }
    function canFlashSelected() {
        const device = singleDevice
        return !!device && device.isKp4xx === true && isConnected(device)
    }
    function removeSelected() {
        if (selectedDevices.length === 1)
            action_dialogs.openDeleteDevice(selectedDevices[0])
        else if (selection && selection.multiDeviceObject)
            action_dialogs.openDeleteDevices(selection.multiDeviceObject)
    }
    function enableOrDisableSelected() {
        if (!hostTab)
            return
        if (hostTab.devicesEnabledOnServer())
            action_dialogs.disableSelectedDialog.open()
        else
            hostTab.enableDevices()
    }
    function restartSelected() {
        const ids = selectedDevices.filter(obj => !!obj && obj.valid === true).map(obj => String(obj.deviceId))
        if (ids.length > 0)
            _icom_data_manager.restartKp4xxDevices(ids)
    }

    // A right click on a row: its device alone when the row is not selected, else the selection.
    function openContextObjectMenu(menu, position, object, is_selection) {
        if (!object)
            return
        contextMenuObject = object
        contextDeviceObj = object
        if (menu === device_menu && object.type === Enums.EntryType.Device) // qmllint disable type
            device_menu.appendDeviceMenuItems(object)
        if (isConnectedService(object)) {
            onContextMenuClosed()
            return
        }
        if (!is_selection) {
            _popup(device_menu, position)
            return
        }
        if (!selection)
            return
        if (selection.selectionState === ObjectSelection.State.SingleObject)
            _popup(device_menu, position)
        else if (selection.selectionState === ObjectSelection.State.MultipleDevices)
            openMultipleObjectMenu(position)
    }
    function openMultipleObjectMenu(position) {
        if (selectedDevices.some(obj => isConnectedService(obj))) {
            onContextMenuClosed()
            return
        }
        _popup(multiple_device_menu, position)
    }
    function onContextMenuClosed() {
        contextMenuObject = null
        contextDeviceObj = null
        device_menu.removeAll()
    }
    function _popup(menu, position) {
        menu.x = position.x
        menu.y = position.y
        menu.open()
    }
    function resolveConnectionStateColor(state, deviceEnabled) {
        const States = TolCommonUi.Enums.DeviceConnectionState // qmllint disable type
        if (state === States.Disconnected)
            return deviceEnabled ? Style.deviceEnabledDisconnectedColor : Style.deviceDisabledDisconnectedColor
        if (state === States.Connected)
            return deviceEnabled ? Style.deviceEnabledConnectedColor : Style.deviceDisabledConnectedColor
        return Style.deviceNotConfiguredColor
    }
    // Over the acceptance-test states: 0 not started, 3 in progress, 4 passed, 5 error.
    function resolveDiagnosticTestStateColor(value) {
        switch (value) {
        case 3: return Style.lampYellow
        case 4: return Style.lampGreen
        case 5: return Style.lampRed
        default: return Style.palette.base
        }
    }
    function allValues(items) { return Array.from(items || []).map(item => item.number) }
    function chosenOrAll(selected, items) {
        const chosen = Array.from(selected || [])
        return chosen.length > 0 ? chosen : allValues(items)
    }
    function clearFilter() {
        filter_field.text = ""
        type_filter.resetAll()
        state_filter.resetAll()
        custom_filter.resetFilter()
    }
    // A device whose creation this tab asked for is selected alone once its row exists; until
    // then its id waits for the next change of the rows.
    function checkSwitchToCreated() {
        if (!isDevicesList || !hostTab || hostTab.switchToCreatedId === null || hostTab.switchToCreatedId === undefined)
            return
        const index = dev_model.getDevicePersistentModelIndex(String(hostTab.switchToCreatedId))
        if (!index || !index.valid)
            return
        device_table.tableView.clearSelectionAndSetCurrentSelectedIndex(index)
        hostTab.switchToCreatedId = null
    }
    function rowsChanged(countChanged) {
        Qt.callLater(devicesArea.checkSwitchToCreated) // qmllint disable type
        if (countChanged)
            Qt.callLater(devicesArea.checkRowsCount)
    }
    function checkRowsCount() {
        if (hostTab && typeof hostTab.checkModelRowsCount === "function")
            hostTab.checkModelRowsCount(type)
    }
    // Widths in pixels of the narrow indicator columns and of the text columns the window names.
    function initialColumnWidths() {
        const widths = device_table.getDefaultTextColumnWidths()
        widths[Enums.Role.VuIndicator] = 40
        widths[Enums.Role.DeviceDiagTestState] = 40
        widths[Enums.Role.RtpState] = 45
        for (const role of linkRoles)
            widths[role] = 20
        return widths
    }
    readonly property var linkRoles: [Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
        Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2]
    readonly property var availableColumnItems: {
        const available = _icom_data_manager && _icom_data_manager.devicesAvailableColumns
                          ? Array.from(_icom_data_manager.devicesAvailableColumns) : []
        const all = _dev_abo_slot_tree_model && _dev_abo_slot_tree_model.allColumns
                    ? Array.from(_dev_abo_slot_tree_model.allColumns) : []
        return all.filter(item => available.indexOf(item.role) >= 0)
    }
    readonly property bool hasRows: dev_model.count > 0 // qmllint disable type

    spacing: 6

    // qmllint disable
    // The proxy is registered at run time, beyond the linter's sight.
    DevAboSlotSortFilterModel {
        id: dev_model
        sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
        filterText: filter_field.text
        excludeDevicesWithoutAbonents: false
        showSlots: false
        conditionFilter: devicesArea.isDevicesList ? DevAboSlotSortFilterModel.IncludeOnlyDevices
                                                   : DevAboSlotSortFilterModel.IncludeOnlyServices
        onRowsInserted: devicesArea.rowsChanged(true)
        onRowsRemoved: devicesArea.rowsChanged(true)
        onRowsMoved: devicesArea.rowsChanged(false)
        onLayoutChanged: {
            devicesArea.rowsChanged(false)
            device_table.forceLayoutLater()
        }
        onModelReset: Qt.callLater(devicesArea.checkRowsCount)
    }
    // qmllint enable

    // The action buttons of the devices list. Add, Remove, Enable/Disable and Replace act on
    // the press, Restart and Flash on a completed click.
    // Both rows scroll sideways when the list is narrower than their controls.
    ScrollFlickableHorizontal {
        id: actions_scroll
        objectName: "deviceActionsScroll"
        Layout.fillWidth: true
        visible: devicesArea.isDevicesList
        RowLayout {
            id: actions_row
            objectName: "deviceActionsRow"
            width: Math.max(implicitWidth, actions_scroll.width)
            Button {
                id: add_button
                objectName: "addDeviceButton"
                text: qsTr("Add")
                onPressed: action_dialogs.openCreate()
            }
            Button {
                id: remove_button
                objectName: "removeDeviceButton"
                text: qsTr("Remove")
                enabled: devicesArea.canRemoveSelected()
                onPressed: devicesArea.removeSelected()
            }
            Button {
                id: enable_disable_button
                objectName: "devicesEnableDisableButton"
                enabled: devicesArea.selectedDevices.length > 0 && !!devicesArea.hostTab
                         && devicesArea.hostTab.devicesEnabledButton()
                text: !!devicesArea.hostTab && devicesArea.hostTab.devicesEnabled() ? qsTr("Disable") : qsTr("Enable")
                onPressed: devicesArea.enableOrDisableSelected()
            }
            Button {
                id: restart_button
                objectName: "restartDevicesButton"
                text: qsTr("Restart")
                enabled: devicesArea.canRestartSelected()
                onClicked: devicesArea.restartSelected()
            }
            Button {
                id: replace_button
                objectName: "replaceDeviceButton"
                text: qsTr("Replace")
                enabled: devicesArea.canReplaceSelected()
                onPressed: action_dialogs.openReplace(devicesArea.singleDevice)
            }
            Button {
                id: flash_button
                objectName: "flashDeviceButton"
                text: qsTr("Flash")
                visible: devicesArea.canFlashSelected()
                onClicked: action_dialogs.openFlash(devicesArea.singleDevice)
            }
            Item { Layout.fillWidth: true }
        }
    }

    ScrollFlickableHorizontal {
        id: filters_scroll
        objectName: "filtersScroll"
        Layout.fillWidth: true
        RowLayout {
            objectName: "filtersRow"
            width: Math.max(implicitWidth, filters_scroll.width)
            RowLayout {
                Layout.maximumWidth: implicitWidth
                TolTextField {
                    id: filter_field
                    objectName: "filterField"
                    Layout.preferredWidth: 175
                    placeholderText: qsTr("Filter")
                    selectByMouse: true
                    bgColor: text === "" ? Style.palette.base
                                         : (devicesArea.hasRows ? Style.filterFoundColor : Style.filterNotFoundColor)
                    ContextMenuMouseArea {}
                }
                FilterComboBox {
                    id: type_filter
                    objectName: "typeFilter"
                    visible: devicesArea.isDevicesList
                    Layout.preferredWidth: 100
                    displayText: qsTr("Type")
                    allItems: TolCommonUi.EnumConvert.translated.getDeviceTypesSortedExcept([TolCommonUi.Enums.DeviceType.None]) // qmllint disable type
                    foundSome: devicesArea.hasRows
                    onSelectedValuesChanged: dev_model.includedDeviceTypes = devicesArea.chosenOrAll(selectedValues, allItems)
                }
                FilterComboBox {
                    id: state_filter
                    objectName: "stateFilter"
                    Layout.preferredWidth: 100
                    displayText: qsTr("State")
                    allItems: TolCommonUi.EnumConvert.translated.getDeviceConnectionStatesSortedExcept(
                                  [TolCommonUi.Enums.DeviceConnectionState.NotConfigured])
                    foundSome: devicesArea.hasRows
                    onSelectedValuesChanged: dev_model.includedDeviceConnectionStates = devicesArea.chosenOrAll(selectedValues, allItems)
                }
            }
            CustomFilterControl {
                id: custom_filter
                objectName: "customFilter"
                readonly property var descriptions: _icom_data_manager ? _icom_data_manager.devAboFilterCustomAttributesDescriptions : []
                Layout.fillWidth: !!descriptions && descriptions.length > 0
                sourceModel: dev_model
                filterModel: descriptions
            }
            IconButton {
                id: clear_filter_button
                objectName: "clearFilterButton"
                icon.source: Icons.clearFilter
                toolTipText: qsTr("Clear filter")
                onClicked: devicesArea.clearFilter()
            }
            SearchRow {
                id: search_row
                objectName: "searchRow"
            }
            Item { Layout.fillWidth: true }
            IconButton {
                id: settings_button
                objectName: "settingsButton"
                icon.source: Icons.settingsButton
                toolTipText: qsTr("Settings menu")
                onClicked: {
                    columns_menu.hideColumnMenuItem.column = -1
                    columns_menu.popup(settings_button, 0, settings_button.height)
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Style.palette.base
        border.width: 1
        border.color: device_table.activeFocus ? Style.palette.highlight : Style.palette.dark

        BaseTableArea {
            id: device_table
            objectName: "deviceTable"
            // The properties page gathers the values from a selection of its own.
            objectSelection.gathersValues: false
            anchors.fill: parent
            anchors.margins: 1
            model: dev_model
            rowHeight: devicesArea.rowHeight
            tableHeader.resizeDisabledRoles: devicesArea.linkRoles.concat([Enums.Role.VuIndicator,
                                                                         Enums.Role.DeviceDiagTestState,
                                                                         Enums.Role.RtpState])
            tableHeader.sortDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.RtpState]
            Component.onCompleted: defaultColumnWidths = devicesArea.initialColumnWidths()

            onHeaderRightClicked: (point, column) => {
                columns_menu.hideColumnMenuItem.column = dev_model.getColumnRole(column)
                columns_menu.popup(device_table, point.x, point.y)
            }
            onDelegateRightClicked: (point, index) => {
                const handle = dev_model.data(index, Enums.Role.EntryPtr)
                device_table.tableView.forceActiveFocus()
                if (!handle)
                    return
                // Selections hold the rows' first cells: the row counts, not the cell clicked.
                const selected = device_table.tableView.selectionModel.rowIntersectsSelection(index.row, index.parent)
                devicesArea.openContextObjectMenu(device_menu, mapToItem(devicesArea, point),
                                                  _icom_data_manager.getObject(handle), selected)
            }

            // The linter of Qt 6.4 cannot resolve inline components of another file.
            // qmllint disable
            tableView.delegate: DelegateChooser {
                role: "visualType"
                DelegateChoice {
                    roleValue: Enums.CellKind.ConnectionState
                    BaseTableArea.BaseDelegate {
                        id: state_cell
                        required property var model
                        tableView: device_table.tableView
                        contentItem: Rectangle {
                            objectName: "stateRect"
                            anchors.fill: parent
                            color: devicesArea.resolveConnectionStateColor(state_cell.model.display,
                                                                           state_cell.model.deviceEnabled !== false)
                        }
                    }
                }
                DelegateChoice {
                    roleValue: Enums.CellKind.Vu
                    BaseTableArea.BaseDelegate {
                        id: vu_cell
                        required property var model
                        tableView: device_table.tableView
                        contentItem: VuIndicator { vuType: vu_cell.model.display ?? 0; onHighlight: vu_cell.isSelected }
                    }
                }
                DelegateChoice {
                    roleValue: Enums.CellKind.DiagnosticState
                    BaseTableArea.BaseDelegate {
                        id: diag_cell
                        required property var model
                        tableView: device_table.tableView
                        contentItem: Rectangle {
                            objectName: "diagRect"
                            anchors.fill: parent
                            color: devicesArea.resolveDiagnosticTestStateColor(diag_cell.model.display)
                        }
                    }
                }
                DelegateChoice {
                    roleValue: Enums.CellKind.RtpState
                    BaseTableArea.BaseDelegate {
                        id: rtp_cell
                        required property var model
                        tableView: device_table.tableView
                        contentItem: Item {
                            RtpStateRow {
                                anchors.centerIn: parent
                                labelParent: devicesArea
                                tv_model: rtp_cell.model
                            }
                        }
                    }
                }
                DelegateChoice {
                    BaseTableArea.TextDelegate {
                        id: text_cell
                        tableView: device_table.tableView
                        readonly property bool searchHit: appWindow.textFound(textItem.text, search_row.searchText,
                                                                              search_row.searchContains,
                                                                              search_row.searchIgnoreCase)
                        readonly property bool deviceDisabled: model.deviceEnabled === false
                        background: Rectangle {
                            color: text_cell.searchHit ? "yellow"
                                                       : (text_cell.isSelected ? Style.palette.highlight : Style.palette.light)
                        }
                        textItem.color: searchHit || deviceDisabled ? "red"
                                        : (isSelected ? Style.palette.light : Style.palette.text)
                        function getDesiredWidth() { return textItem.implicitWidth + 6 }
                    }
                }
            }
            // qmllint enable
        }
    }

    DeviceActionDialogs {
        id: action_dialogs
        objectName: "deviceActionDialogs"
        hostTab: devicesArea.hostTab
    }

    BaseMenu {
        id: device_menu
        objectName: "deviceContextMenu"
        modal: true
        Overlay.modal: Item {}
        clearOnClose: false
        onClosed: devicesArea.onContextMenuClosed()
        readonly property var target: devicesArea.contextDeviceObj
        readonly property bool offersEnabling: !!target && !devicesArea.isVirtualOrMediaService(target)
        readonly property bool offersTrunk: !!target && target.type === Enums.EntryType.Device // qmllint disable type
                                            && target.deviceType === TolCommonUi.Enums.DeviceType.Trunk // qmllint disable type
                                            && target.trunkRole === TolCommonUi.Enums.TrunkRole.Master // qmllint disable type
        readonly property bool offersRemove: !!target && !devicesArea.isConnected(target)
        MenuSeparator {
            objectName: "deviceMenuSeparator"
            // Between the shared entries and these, once there are shared entries.
            visible: (device_menu.offersEnabling || device_menu.offersTrunk || device_menu.offersRemove)
                     && device_menu.count > 4
            height: visible ? implicitHeight : 0
            contentItem: Rectangle {
                implicitWidth: 188
                implicitHeight: 1
                color: Style.palette.mid
            }
        }
        ContextMenuItem {
            objectName: "deviceMenuEnable"
            readonly property bool disabling: !!device_menu.target && device_menu.target.enabledOnServer === true
            text: disabling ? qsTr("Disable") : qsTr("Enable")
            visible: device_menu.offersEnabling
            height: visible ? implicitHeight : 0
            onTriggered: {
                const device = device_menu.target
                if (!device || device.valid !== true)
                    return
                if (disabling)
                    action_dialogs.openDeviceDisable(device)
                else
                    device.enableDevice()
            }
        }
        ContextMenuItem {
            objectName: "deviceMenuTrunk"
            text: qsTr("Go to trunk config")
            visible: device_menu.offersTrunk
            height: visible ? implicitHeight : 0
            onTriggered: {
                const device = device_menu.target
                if (device && device.valid === true)
                    appWindow.navigateToTrunksTabAreaRequested(device.deviceId)
            }
        }
        ContextMenuItem {
            objectName: "deviceMenuRemove"
            text: qsTr("Remove")
            visible: device_menu.offersRemove
            height: visible ? implicitHeight : 0
            onTriggered: action_dialogs.openDeleteDevice(device_menu.target)
        }
    }
    ThemedMenu {
        id: multiple_device_menu
        objectName: "multipleDeviceContextMenu"
        modal: true
        Overlay.modal: Item {}
        delegate: ContextMenuItem {}
        onClosed: devicesArea.onContextMenuClosed()
        readonly property bool offersEnabling: !devicesArea.anySelectedVirtualOrMediaService()
        ContextMenuItem {
            objectName: "multipleMenuEnable"
            text: qsTr("Enable")
            visible: multiple_device_menu.offersEnabling
            height: visible ? implicitHeight : 0
            onTriggered: {
                for (const device of devicesArea.selectedDevices)
                    if (device && device.valid === true)
                        device.enableDevice()
            }
        }
        ContextMenuItem {
            objectName: "multipleMenuDisable"
            text: qsTr("Disable")
            visible: multiple_device_menu.offersEnabling
            height: visible ? implicitHeight : 0
            onTriggered: action_dialogs.openMultipleDisable(devicesArea.selectedDevices)
        }
        ContextMenuItem {
            objectName: "multipleMenuRemove"
            text: qsTr("Remove")
            visible: !devicesArea.anySelectedConnected()
            height: visible ? implicitHeight : 0
            onTriggered: if (devicesArea.selection) action_dialogs.openDeleteDevices(devicesArea.selection.multiDeviceObject)
        }
    }

    TreeColumnsMenu {
        id: columns_menu
        objectName: "devicesColumnsMenu"
        columnsDialog: devices_columns_popup
        xlsxSaveDialog: xlsx_dialog
        showXlsxSaveDialog: true
        csvSaveDialog: csv_dialog
        showCsvSaveDialog: true
        onHideColumnRequired: column => {
            const roles = Array.from(dev_model.columnsFilter).filter(role => role !== column)
            dev_model.columnsFilter = roles
        }
    }
    ItemSelectPopup {
        id: devices_columns_popup
        objectName: "devicesColumnsPopup"
        allItems: devicesArea.availableColumnItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: appWindow.nonDisabledColumns ? appWindow.nonDisabledColumns : []
        // Only the user's choice, made while the chooser is open, changes the columns.
        onSelectedValuesChanged: {
            if (!visible)
                return
            const chosen = Array.from(selectedValues || [])
            const roles = chosen.length > 0 ? chosen : devicesArea.availableColumnItems.map(item => item.role)
            if (JSON.stringify(roles) !== JSON.stringify(Array.from(dev_model.columnsFilter)))
                dev_model.columnsFilter = roles
        }
        Connections {
            target: dev_model // qmllint disable type
            function onColumnsFilterChanged() {
                const roles = Array.from(dev_model.columnsFilter) // qmllint disable type
                if (JSON.stringify(roles) !== JSON.stringify(Array.from(devices_columns_popup.selectedValues || [])))
                    devices_columns_popup.selectedValues = roles
            }
        }
        Component.onCompleted: selectedValues = Array.from(dev_model.columnsFilter) // qmllint disable type
    }
    XlsxFileDialog {
        id: xlsx_dialog
        objectName: "devicesXlsxDialog"
    }
    CsvFileDialog {
        id: csv_dialog
        objectName: "devicesCsvDialog"
    }
    TableXlsxExport {
        id: table_export
        objectName: "devicesXlsxExport"
        proxy: dev_model
        xlsxSaveDialog: xlsx_dialog
        csvSaveDialog: csv_dialog
    }

    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        function onSetFocusToFilterTextField() {
            if (devicesArea.hostTab && devicesArea.hostTab.isCurrent && devicesArea.visible)
                filter_field.forceActiveFocus()
        }
        function onToggleSearchBar() {
            if (!devicesArea.hostTab || !devicesArea.hostTab.isCurrent || !devicesArea.visible)
                return
            search_row.showSearchField = !search_row.showSearchField
            if (!search_row.showSearchField)
                device_table.tableView.forceActiveFocus()
        }
    }
}
