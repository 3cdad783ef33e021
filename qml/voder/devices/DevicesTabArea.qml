import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// The devices tab: the devices and the service devices on the left, what is selected in the
// current list on the right (its properties, its audio I/O layout, its stream metrics and, in
// diagnostic mode, its acceptance tests). Both lists keep their columns and filters between runs.
// Unsaved edits are settled before another list, another device or another main tab replaces
// what the right panel shows.
Item {
    id: tabArea
    objectName: "devicesTabArea"
    required property bool isCurrent
    readonly property bool modified: (!!propertiesPage && propertiesPage.modifiedByUser === true)
                                     || (!!ioLayoutPage && ioLayoutPage.modified === true)
    readonly property var deviceTable: devicesLoader.item ? devicesLoader.item.deviceTable : null // qmllint disable type
    readonly property var model: devicesLoader.item ? devicesLoader.item.deviceModel : null // qmllint disable type
    readonly property var servicesTable: servicesLoader.item ? servicesLoader.item.deviceTable : null // qmllint disable type
    readonly property var servicesModel: servicesLoader.item ? servicesLoader.item.deviceModel : null // qmllint disable type
    property var objectSelection: null
    readonly property var oppositeSelectedObjects: objectSelection ? objectSelection.selectedObjects : null
    property var switchToCreatedId: null
    readonly property int rowHeight: 26
    readonly property var defaultDeviceColumnRoles: [Enums.Role.DeviceId, Enums.Role.TreeTitleOrId, Enums.Role.TreeType,
        Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2, Enums.Role.DeviceConnectionStateB1,
        Enums.Role.DeviceConnectionStateB2, Enums.Role.DeviceConnectionState, Enums.Role.DeviceDiagTestState,
        Enums.Role.RtpState]

    property var propertiesPage: properties_page
    readonly property var ioLayoutPage: io_layout_page
    property alias leftTabBar: left_tab_bar
    property alias leftStack: left_stack
    property alias devicesLoader: devices_loader
    property alias servicesLoader: services_loader
    property alias servicesTabButton: services_tab_button
    property alias rightTabBar: right_tab_bar
    property alias rightStack: right_stack
    property alias metricsPage: metrics_page
    property alias diagnosticPage: diagnostic_page
    property alias sinusDetectorPage: sinus_detector_page
    readonly property int diagnosticPageIndex: 3
    readonly property int sinusDetectorPageIndex: 4
    property alias unsavedDialog: unsaved_dialog
    property alias leftPanelSettings: left_panel_settings
    readonly property var generalSettings: typeof appWindow !== "undefined" && appWindow ? appWindow.generalSettings : null
    readonly property bool showServices: !!generalSettings && generalSettings.showDevicesServicesTab === true
    readonly property bool diagnosticMode: typeof _qml_bridge !== "undefined" && !!_qml_bridge
                                           && _qml_bridge.devicesDiagnosticMode === true
    // The selection the right panel shows: the list's, once its edits are settled.
    readonly property var propsSelection: properties_page.propsObjectSelection
    readonly property bool singleLayoutDevice: !!objectSelection
                                               && objectSelection.selectionState === ObjectSelection.State.SingleObject
                                               && canManageLayout(objectSelection.singleObject)
    readonly property bool rightTabBarShown: singleLayoutDevice
                                             || (typeof _device_diagnostic_manager !== "undefined"
                                                 && !!_device_diagnostic_manager
                                                 && _device_diagnostic_manager.inDiagnosticMode === true)
    readonly property int currentPageIndex: {
        const state = propsSelection ? propsSelection.selectionState : ObjectSelection.State.None
        if (state !== ObjectSelection.State.SingleObject && state !== ObjectSelection.State.MultipleDevices)
            return -1
        return rightTabBarShown ? right_tab_bar.currentIndex : 0
    }

    // Over the current list's selection, for the action buttons.
    function _selected() { return objectSelection ? Array.from(objectSelection.selectedObjects || []) : null }
    function devicesEnabled() {
        const objects = _selected()
        const virtualOrMedia = DeviceKinds.virtualOrMediaTest()
        return !!objects && objects.every(obj => !!obj && obj.valid === true && !virtualOrMedia(obj)
                                                 && obj.enabledOnServer === true)
    }
    function devicesEnabledButton() {
        const objects = _selected()
        return !!objects && !DeviceKinds.anyVirtualOrMediaService(objects)
    }
    function devicesEnabledOnServer() {
        const objects = _selected()
        return !!objects && objects.every(obj => !!obj && obj.enabledOnServer === true)
    }
    function enableDevices() {
        for (const obj of _selected() || [])
            if (obj && obj.valid === true)
                obj.enableDevice()
    }
    function disableDevices() {
        for (const obj of _selected() || [])
            if (obj && obj.valid === true && obj.enabledOnServer === true)
                obj.disableDevice()
    }
    function enabledDevicesIDs() {
        const objects = _selected()
        if (!objects)
            return ""
        return objects.filter(obj => !!obj && obj.valid === true && obj.enabledOnServer === true)
                      .map(obj => obj.deviceId).join(", ")
    }
    function canManageLayout(obj) {
        return !!obj && typeof obj.canManageAudioIoLayout === "function" && obj.canManageAudioIoLayout() === true
    }
    function resolveUnsavedChangesAndThen(then_cb) {
        if (!modified || _syncingListBar) {
            then_cb()
            return
        }
        if (generalSettings && generalSettings.autoApplyChanges === true) {
            applyChanges()
            then_cb()
            return
        }
        unsaved_dialog.openAndThen(then_cb)
    }
    // Edits applied before another list are on their way to the server and still count as
    // unsaved; the hand-over of that list's selection must not apply or ask about them again.
    property bool _editsSettled: false
    function resolveBeforeAnotherList(then_cb) {
        resolveUnsavedChangesAndThen(function() {
            tabArea._editsSettled = tabArea.modified
            then_cb()
        })
    }
    function takeSettledEdits() {
        const settled = _editsSettled
        _editsSettled = false
        return settled
    }
    onModifiedChanged: if (!modified) _editsSettled = false
    // The question closed with Escape before another list: the list stays, and so does its tab.
    property bool _syncingListBar: false
    function syncListTabBar() {
        const index = left_stack.currentItem === services_loader ? 1 : 0
        if (!left_stack.currentItem || left_tab_bar.currentIndex === index)
            return
        _syncingListBar = true
        left_tab_bar.currentIndex = index
        _syncingListBar = false
    }
    function applyChanges() {
        if (propertiesPage && propertiesPage.modifiedByUser === true && typeof propertiesPage.applyChanges === "function")
            propertiesPage.applyChanges()
        if (ioLayoutPage && ioLayoutPage.modified === true)
            ioLayoutPage.applyAudioIoLayout()
    }
    function resetChanges() {
        if (propertiesPage && propertiesPage.modifiedByUser === true && typeof propertiesPage.resetChanges === "function")
            propertiesPage.resetChanges()
        if (ioLayoutPage && ioLayoutPage.modified === true)
            ioLayoutPage.resetModel()
    }
    function selectInDevicesTable(index) {
        const table = deviceTable
        if (!table)
            return
        table.tableView.clearSelectionAndSetCurrentSelectedIndex(index && index.valid ? index : null)
    }
    function navigateToIoLayout(obj) {
        if (!model || !obj)
            return
        left_tab_bar.checkSetCurrentIndex(0)
        selectInDevicesTable(model.getPersistentModelIndex(obj.entryPtr))
        right_tab_bar.currentIndex = 1
    }
    // The trunks tab names the trunk's device by its id; the device opens on its properties.
    function navigateToRequestedTrunk(id) {
        if (!model)
            return
        left_tab_bar.checkSetCurrentIndex(0)
        selectInDevicesTable(model.getDevicePersistentModelIndex(String(id)))
        right_tab_bar.currentIndex = 0
    }
    function checkModelRowsCount(type) {
        if (type === Enums.DevicesAreaType.Services)
            services_tab_button.checkVisible()
    }

    // Stored columns of one list, converted and checked against what the data manager offers.
    function initTableSettings(model, view, col_filter, def_col_filter, col_order, col_widths) {
        if (!model || !view)
            return
        const available = _icom_data_manager && _icom_data_manager.devicesAvailableColumns
                          ? Array.from(_icom_data_manager.devicesAvailableColumns) : []
        let roles = appWindow.stringListToColumnRolesList(col_filter).filter(role => available.indexOf(role) >= 0)
        if (roles.length === 0)
            roles = def_col_filter.slice()
        else if (roles.indexOf(Enums.Role.TreeTitleOrId) < 0)
            roles.push(Enums.Role.TreeTitleOrId)
        model.columnsFilter = roles
        model.columnsOrder = appWindow.stringListToColumnRolesList(col_order)
        view.tableHeader.manualColumnWidths = appWindow.stringMapToColumnRolesMap(col_widths)
    }
    function storedTypes() {
        return Array.from(left_panel_settings.typeFilterSelectedValues || [])
            .map(name => _qml_bridge.strToDeviceType(String(name))).filter(type => type >= 0)
    }
    function storedStates() {
        const text = left_panel_settings.stateFilterSelectedValues
        if (typeof text !== "string" || text === "")
            return []
        try {
            const parsed = JSON.parse(text)
            return Array.isArray(parsed) ? parsed.filter(value => Number.isInteger(value)) : []
        } catch (e) {
            return []
        }
    }
    // The stored type and state selections, for both lists.
    function applyStoredFilters(list) {
        const types = storedTypes()
        if (types.length > 0) {
            list.deviceModel.includedDeviceTypes = types
            list.typeFilterSelectedValues = types
        }
        const states = storedStates()
        if (states.length > 0) {
            list.deviceModel.includedDeviceConnectionStates = states
            list.stateFilterSelectedValues = states
        }
    }
    function initDevicesTableSettings() {
        const list = devices_loader.item
        if (!list || !left_panel_settings.initialized)
            return
        initTableSettings(list.deviceModel, list.deviceTable, left_panel_settings.storedDeviceColumnRoles, // qmllint disable type
                          defaultDeviceColumnRoles, left_panel_settings.storedDeviceColumnsOrder,
                          left_panel_settings.storedManualColumnWidths)
        list.filterText = left_panel_settings.devicesFilter
        applyStoredFilters(list)
    }
    function initServicesTableSettings() {
        const list = services_loader.item
        if (!list || !left_panel_settings.initialized)
            return
        initTableSettings(list.deviceModel, list.deviceTable, left_panel_settings.storedServicesColumnRoles, // qmllint disable type
                          defaultDeviceColumnRoles, left_panel_settings.storedServicesColumnsOrder,
                          left_panel_settings.storedServicesManualColumnWidths)
        list.filterText = left_panel_settings.servicesFilter
        applyStoredFilters(list)
        checkModelRowsCount(Enums.DevicesAreaType.Services)
    }
    function saveTableSettings() {
        const devices = devices_loader.item
        if (devices) {
            left_panel_settings.storedDeviceColumnRoles = appWindow.columnRolesListToStringList(devices.deviceModel.columnsFilter)
            left_panel_settings.storedDeviceColumnsOrder = appWindow.columnRolesListToStringList(devices.deviceModel.columnsOrder)
            left_panel_settings.storedManualColumnWidths = appWindow.columnRolesMapToStringMap(
                devices.deviceTable.tableHeader.manualColumnWidths)
            left_panel_settings.devicesFilter = devices.filterText
            left_panel_settings.stateFilterSelectedValues = JSON.stringify(Array.from(devices.stateFilterSelectedValues || []))
            left_panel_settings.typeFilterSelectedValues = Array.from(devices.typeFilterSelectedValues || [])
                .map(type => _qml_bridge.deviceTypeToStr(type)).filter(name => name !== "")
        }
        const services = services_loader.item
        if (services) {
            left_panel_settings.storedServicesColumnRoles = appWindow.columnRolesListToStringList(services.deviceModel.columnsFilter)
            left_panel_settings.storedServicesColumnsOrder = appWindow.columnRolesListToStringList(services.deviceModel.columnsOrder)
            left_panel_settings.storedServicesManualColumnWidths = appWindow.columnRolesMapToStringMap(
                services.deviceTable.tableHeader.manualColumnWidths)
            left_panel_settings.servicesFilter = services.filterText
        }
        left_panel_settings.currentTabIndex = left_tab_bar.currentIndex
    }

    onActiveFocusChanged: if (activeFocus && deviceTable) deviceTable.tableView.forceActiveFocus()
    onShowServicesChanged: services_tab_button.checkVisible()
    // The diagnostic pages leave with diagnostic mode.
    onDiagnosticModeChanged: if (!diagnosticMode && right_tab_bar.currentIndex >= diagnosticPageIndex) right_tab_bar.currentIndex = 0

    Settings {
        id: devices_settings
        category: "Devices"
        property real leftPanelRatio: 2 / 5
        property real rightPanelRatio: 3 / 5
    }
    Settings {
        id: left_panel_settings
        category: "Devices_Left_Panel"
        property bool initialized: false
        property int currentTabIndex: 0
        property var storedDeviceColumnRoles: []
        property var storedManualColumnWidths: ({})
        property var storedDeviceColumnsOrder: []
        property string devicesFilter: ""
        property var storedServicesColumnRoles: []
        property var storedServicesManualColumnWidths: ({})
        property var storedServicesColumnsOrder: []
        property string servicesFilter: ""
        property var stateFilterSelectedValues: []
        property var typeFilterSelectedValues: []

        function resetDefaults() {
            const names = appWindow.columnRolesListToStringList(tabArea.defaultDeviceColumnRoles)
            storedDeviceColumnRoles = names
            storedServicesColumnRoles = names
            storedDeviceColumnsOrder = []
            storedServicesColumnsOrder = []
            storedManualColumnWidths = {}
            storedServicesManualColumnWidths = {}
            stateFilterSelectedValues = []
            typeFilterSelectedValues = []
        }
    }

    // The right panel follows the list shown on the left, once per pass of the event loop.
    Binding {
        target: tabArea
        property: "objectSelection"
        delayed: true
        value: left_stack.currentItem && left_stack.currentItem.item ? left_stack.currentItem.item.deviceTable.objectSelection : null // qmllint disable type
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }

    SplitView {
        id: split_view
        objectName: "devicesSplitView"
        anchors.fill: parent
        orientation: Qt.Horizontal
        onResizingChanged: {
            if (resizing || width <= 0)
                return
            devices_settings.leftPanelRatio = left_panel.width / width
            devices_settings.rightPanelRatio = right_panel.width / width
        }

        FocusScope {
            id: left_panel
            objectName: "devicesLeftPanel"
            // A list wider than a narrowed panel stays inside it.
            clip: true
            SplitView.minimumWidth: 474
            SplitView.preferredWidth: split_view.width * devices_settings.leftPanelRatio
            focus: true
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                LazyTabBar {
                    id: left_tab_bar
                    objectName: "devicesListTabBar"
                    Layout.fillWidth: true
                    stack: left_stack
                    highlighted: true
                    LazyTabButton {
                        objectName: "devicesListTab"
                        loader: devices_loader
                        text: qsTr("Devices")
                    }
                    LazyTabButton {
                        id: services_tab_button
                        objectName: "servicesListTab"
                        loader: services_loader
                        text: qsTr("Services")
                        property bool shown: false
                        visible: shown && loader.isAvailable
                        function checkVisible() {
                            shown = tabArea.showServices && !!_icom_data_manager
                                    && _icom_data_manager.availabilityServiceDevices === true
                            if (!shown && left_tab_bar.currentIndex === 1)
                                left_tab_bar.currentIndex = 0
                        }
                    }
                }
                HighlightedFrame {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.rightMargin: Style.defaultMargin
                    LazyStack {
                        id: left_stack
                        objectName: "devicesListStack"
                        anchors.fill: parent
                        unsavedChangesResolver: tabArea.resolveBeforeAnotherList
                        LazyLoader {
                            id: devices_loader
                            objectName: "devicesListLoader"
                            isAvailable: true
                            isCurrent: tabArea.isCurrent && left_stack.currentItem === devices_loader
                            lazyComponent: devices_list
                            onLoaded: tabArea.initDevicesTableSettings()
                        }
                        LazyLoader {
                            id: services_loader
                            objectName: "servicesListLoader"
                            isAvailable: tabArea.showServices
                            isCurrent: tabArea.isCurrent && left_stack.currentItem === services_loader
                            lazyComponent: services_list
                            onLoaded: tabArea.initServicesTableSettings()
                        }
                    }
                }
            }
        }

        FocusScope {
            id: right_panel
            objectName: "devicesRightPanel"
            SplitView.preferredWidth: split_view.width * devices_settings.rightPanelRatio
            SplitView.fillWidth: true
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                clip: true
                HighlightedTabBar {
                    id: right_tab_bar
                    objectName: "devicesRightTabBar"
                    Layout.fillWidth: true
                    Layout.leftMargin: Style.defaultMargin
                    visible: tabArea.rightTabBarShown
                    highlighted: right_panel.activeFocus
                    HighlightedTabButton {
                        objectName: "propertiesTab"
                        text: qsTr("Properties")
                    }
                    HighlightedTabButton {
                        objectName: "ioLayoutTab"
                        text: qsTr("I/O Layout")
                        visible: tabArea.singleLayoutDevice
                        width: visible ? implicitWidth : 0
                    }
                    HighlightedTabButton {
                        objectName: "metricsTab"
                        text: qsTr("Metrics")
                    }
                    HighlightedTabButton {
                        objectName: "diagnosticTab"
                        text: qsTr("Diagnostic")
                        visible: tabArea.diagnosticMode
                        width: visible ? implicitWidth : 0
                    }
                    HighlightedTabButton {
                        objectName: "sinusDetectorTab"
                        text: qsTr("Sinus detector")
                        visible: tabArea.diagnosticMode
                        width: visible ? implicitWidth : 0
                    }
                }
                HighlightedFrame {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    StackLayout {
                        id: right_stack
                        objectName: "devicesRightStack"
                        anchors.fill: parent
                        currentIndex: tabArea.currentPageIndex
                        DevicePropertiesPage {
                            id: properties_page
                            hostTab: tabArea
                            isCurrent: tabArea.isCurrent
                        }
                        DeviceAudioLayoutArea {
                            id: io_layout_page
                            objectName: "ioLayoutPage"
                            device: tabArea.objectSelection ? tabArea.objectSelection.singleObject : null
                            onApplyPressed: applyAudioIoLayout()
                            // A device that cannot have a layout leaves the page for its properties.
                            onDeviceChanged: {
                                if (tabArea.currentPageIndex === 1 && tabArea.objectSelection
                                        && !tabArea.canManageLayout(tabArea.objectSelection.singleObject))
                                    right_tab_bar.currentIndex = 0
                            }
                            Connections {
                                target: io_layout_page.device
                                ignoreUnknownSignals: true
                                function onConnectionsChanged() {
                                    if (!io_layout_page.modified)
                                        io_layout_page.resetModel()
                                }
                            }
                        }
                        DeviceMetricsArea {
                            id: metrics_page
                            objectName: "deviceMetricsPage"
                            isCurrent: tabArea.currentPageIndex === 2
                            device: isCurrent && tabArea.propsSelection ? tabArea.propsSelection.device : null
                        }
                        DiagnosticTabArea {
                            id: diagnostic_page
                            objectName: "diagnosticPage"
                            device: tabArea.currentPageIndex === tabArea.diagnosticPageIndex && tabArea.propsSelection ? tabArea.propsSelection.device : null
                        }
                        SinusDetectorTabArea {
                            id: sinus_detector_page
                            objectName: "sinusDetectorPage"
                            isCurrent: tabArea.currentPageIndex === tabArea.sinusDetectorPageIndex
                            selectedDevice: isCurrent && tabArea.propsSelection ? tabArea.propsSelection.device : null
                        }
                    }
                }
            }
        }
    }

    Component {
        id: devices_list
        DevicesArea {
            type: Enums.DevicesAreaType.Devices
            hostTab: tabArea
        }
    }
    Component {
        id: services_list
        DevicesArea {
            type: Enums.DevicesAreaType.Services
            hostTab: tabArea
        }
    }

    ApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "devicesUnsavedDialog"
        anchors.centerIn: parent
        onAccepted: tabArea.applyChanges()
        onRejected: tabArea.resetChanges()
        onClosed: Qt.callLater(tabArea.syncListTabBar) // qmllint disable type
    }

    Component.onCompleted: {
        if (!left_panel_settings.initialized) {
            left_panel_settings.resetDefaults()
            left_panel_settings.initialized = true
        }
        initDevicesTableSettings()
        initServicesTableSettings()
        services_tab_button.checkVisible()
        if (left_panel_settings.currentTabIndex === 1 && services_tab_button.visible)
            left_tab_bar.currentIndex = 1
        left_tab_bar.setStackCurrentItem()
    }
    Component.onDestruction: saveTableSettings()
}
