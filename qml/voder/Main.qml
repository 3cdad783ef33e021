import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi

// The console's main window: the login form until a session's data is loaded, then the work area
// the user's role calls for; the bottom pages and the status bar around it. Server strings are
// always shown as plain text.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1500
    height: 720
    visible: true
    palette: Style.palette
    readonly property string defaultTitle: TolCommonUi.Helper.ProductName() + " " + qsTr("Administrator") + " "
                                           + _qml_bridge.buildRelease
    title: defaultTitle

    readonly property var appWindow: window
    property bool dataLoaded: false
    property string connTitle: defaultTitle
    readonly property Item globalDragParentItem: drag_parent
    property var globalDraggedObjects: []
    readonly property alias globalTextContextMenu: text_context_menu
    readonly property var nonDisabledColumns: [Enums.Role.TreeTitleOrId]
    property int windowedX: 0
    property int windowedY: 0
    property int windowedWidth: 0
    property int windowedHeight: 0
    property bool isMaximized: false
    property string toolBarHelpTextOperator: ""
    property bool inConnectionsArea: false
    property bool inOperatorArea: false
    property bool controllerMode: false
    property bool pushToTalkAllowed: false
    property bool pushToTalkInProgress: false
    readonly property var pflParams: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                     ? _icom_data_manager.pflParams : null
    readonly property bool canToggleMic: !!pflParams && !!pflParams.abonentId
                                         && pflParams.pflType !== TolCommonUi.Enums.PflType.Off
    readonly property bool micEnabled: !!pflParams && [TolCommonUi.Enums.PflType.Dialog, TolCommonUi.Enums.PflType.ServerDialog,
                                                       TolCommonUi.Enums.PflType.MixDialog, TolCommonUi.Enums.PflType.Speak,
                                                       TolCommonUi.Enums.PflType.ServerSpeak,
                                                       TolCommonUi.Enums.PflType.MixSpeak].indexOf(pflParams.pflType) >= 0
    property var defaultTableTextWidths: _qml_bridge.getDefaultTableTextWidths()
    readonly property bool passwordPolicyShowLastLiteral: !!_qml_bridge.passwordPolicyConfig
                                                          && _qml_bridge.passwordPolicyConfig["ShowLastLiteral"] === true
    readonly property bool passwordPolicyHideLiterals: !!_qml_bridge.passwordPolicyConfig
                                                       && _qml_bridge.passwordPolicyConfig["HideLiterals"] === true
    property int passwordMaskDelay: 250
    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12

    // The lower area: its split mode, the control cells' mode and the detached panel windows.
    enum BottomStackMode { Resizable, FixedControlOneRow, FixedControlFillHeight }
    enum ControlMode { Default, Extended, Simplified }
    readonly property int bottomStackMode: controllerMode ? Main.BottomStackMode.FixedControlFillHeight
                                           : inOperatorArea && (generalSettings.operatorForcedOpeningOfControlArea
                                                                || _qml_bridge.currentUserRole === TolCommonUi.Enums.UserRole.Operator)
                                             ? Main.BottomStackMode.FixedControlOneRow : Main.BottomStackMode.Resizable
    property int controlMode: Main.ControlMode.Default
    readonly property string controlWidthPropertyName: "control" + controlModeToStr(controlMode) + "ModeCellWidth"
    readonly property string controlHeightPropertyName: "control" + controlModeToStr(controlMode) + "ModeCellHeight"
    property var kp4xx_windows: []

    readonly property alias generalSettings: general_settings
    readonly property alias defaultGeneralSettings: default_general_settings
    readonly property alias connectionsLeftAreaSettings: connections_left_area_settings
    readonly property alias connectionsRightAreaSettings: connections_right_area_settings
    readonly property alias defaultConnectionsSideSettings: default_connections_side_settings
    readonly property alias shortcutsSettings: shortcuts_settings
    readonly property alias mainStack: main_stack
    readonly property alias bottomStack: bottom_stack
    readonly property alias errorArea: error_area
    property real mainStackRatio: 2 / 3

    signal navigateToTrunksTabAreaRequested(string id)
    signal navigateToDeviceTabAreaRequested(string id)
    signal navigateToConnectionsAreaRequested(var obj)
    signal ioLayoutRequested(var obj)
    signal shiftF10Shortcut()
    signal openConnectionsTab()
    signal openDevicesTab()
    signal openTrunkTab()
    signal openAutomationTab()
    signal openStateTab()
    signal openSettingsTab()
    signal openStatisticsTab()
    signal openCloseControlTab()
    signal setFocusToFilterTextField()
    signal resetFilters()
    signal openSettingsMenu()
    signal resetSelection()
    signal toggleSearchBar()
    signal switchingBetweenWorkspaceHalves()
    signal switchingBetweenAbonentsGroupsProperties()
    signal switchingBetweenAbonentsGroupsFilters()
    signal followToAssignedAbonent()
    signal collapseExpandAllTableRows()
    signal assignAbonetSlotForControl()
    signal collapseExpandAllPropertiesAreas()
    signal expandDevicePropertiesArea()
    signal expandLevelsArea()
    signal expandKp4xxSpecificPropertiesArea()
    signal onOffListenToSelectedAbonent()
    signal onOffSpeakToSelectedAbonent()
    signal onOffDialogToSelectedAbonent()
    signal onOffTone1OnSelectedAbonent()
    signal onOffLoopOnSelectedAbonent()
    signal onOffLoopBackOnSelectedAbonent()
    signal disableAllInstalledTestModes()
    signal createGroupShortcut()

    // ---- stored preferences: the window's layout, the general choices, the two connection halves
    Settings {
        id: app_wnd_settings
        category: "Application_Window"
        property alias x: window.x
        property alias y: window.y
        property alias width: window.width
        property alias height: window.height
        property alias windowedX: window.windowedX
        property alias windowedY: window.windowedY
        property alias windowedWidth: window.windowedWidth
        property alias windowedHeight: window.windowedHeight
        property alias isMaximized: window.isMaximized
        property int bottomStackCurrentIndex: -1
        property alias mainStackRatio: window.mainStackRatio
    }
    QtObject {
        id: default_general_settings
        readonly property int saveTheme: TolCommonUi.ColorScheme.Light
        readonly property int controlMode: Main.ControlMode.Default
        readonly property var abonentsAvailableColumns: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.VuIndicator,
            Enums.Role.Status, Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
        readonly property var devicesAvailableColumns: [Enums.Role.TreeTitleOrId, Enums.Role.DeviceId, Enums.Role.TreeType,
            Enums.Role.VuIndicator, Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
            Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2]
        readonly property var selectorAvailableColumns: [Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole,
            Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState, Enums.Role.Status,
            Enums.Role.AbonentInLevel, Enums.Role.AbonentInGain]
        readonly property var selectorDevicesAvailableColumns: [Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole,
            Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
        // The keys a restore of defaults sets, each to the property of the same name below.
        readonly property var restoredKeys: ["graphicsAPI", "saveBottomStackState", "compactMode", "autoApplyChanges",
            "lazyLoadTabs", "showConnectionsTab", "showDevicesTab", "showTrunksTab", "showAutomationTab",
            "showStatisticsTab", "showAudioProcessingTab", "showServerStateTab", "showOperatorTab",
            "showSettingsServersTab", "showSettingsUsersTab", "showSettingsServerConfigTab",
            "showSettingsMailServersTab", "showSettingsCustomAttributesTab", "showDevicesServicesTab",
            "operatorForcedFullScreenMode", "operatorForcedOpeningOfControlArea", "confirmConnect",
            "confirmDisconnect", "showConnectionsToolbar", "operatorLayoutButtonsTextPixelSize",
            "operatorLayoutGroupsTextPixelSize", "operatorLayoutButtonsUserWidthEnabled",
            "operatorLayoutButtonsUserWidth", "operatorLayoutButtonsUserHeightEnabled",
            "operatorLayoutButtonsUserHeight", "controlDefaultModeCellWidth", "controlDefaultModeCellHeight",
            "controlExtendedModeCellWidth", "controlExtendedModeCellHeight", "controlSimplifiedModeCellWidth",
            "controlSimplifiedModeCellHeight", "showAudioIndicatorTickmarks", "appScale"]
        readonly property int graphicsAPI: TolCommonUi.Enums.QtQuickBackend.Default
        readonly property bool saveBottomStackState: false
        readonly property bool compactMode: false
        readonly property bool autoApplyChanges: false
        readonly property bool lazyLoadTabs: false
        readonly property bool showConnectionsTab: true
        readonly property bool showDevicesTab: true
        readonly property bool showTrunksTab: true
        readonly property bool showAutomationTab: true
        readonly property bool showStatisticsTab: true
        readonly property bool showAudioProcessingTab: true
        readonly property bool showServerStateTab: true
        readonly property bool showOperatorTab: false
        readonly property bool showSettingsServersTab: true
        readonly property bool showSettingsUsersTab: true
        readonly property bool showSettingsServerConfigTab: true
        readonly property bool showSettingsMailServersTab: true
        readonly property bool showSettingsCustomAttributesTab: true
        readonly property bool showDevicesServicesTab: false
        readonly property bool operatorForcedFullScreenMode: false
        readonly property bool operatorForcedOpeningOfControlArea: false
        readonly property bool confirmConnect: false
        readonly property bool confirmDisconnect: false
        readonly property bool showConnectionsToolbar: true
        readonly property int operatorLayoutButtonsTextPixelSize: 14
        readonly property int operatorLayoutGroupsTextPixelSize: 14
        readonly property bool operatorLayoutButtonsUserWidthEnabled: false
        readonly property int operatorLayoutButtonsUserWidth: 80
        readonly property bool operatorLayoutButtonsUserHeightEnabled: false
        readonly property int operatorLayoutButtonsUserHeight: 80
        readonly property int controlDefaultModeCellWidth: 150
        readonly property int controlDefaultModeCellHeight: 300
        readonly property int controlExtendedModeCellWidth: 150
        readonly property int controlExtendedModeCellHeight: 300
        readonly property int controlSimplifiedModeCellWidth: 150
        readonly property int controlSimplifiedModeCellHeight: 150
        readonly property bool showAudioIndicatorTickmarks: false
        readonly property real appScale: 1
    }
    Settings {
        id: general_settings
        category: "General_settings"
        property bool initialized: false
        property int currentTheme: TolCommonUi.ColorScheme.Light
        property int graphicsAPI: default_general_settings.graphicsAPI
        property bool saveBottomStackState: default_general_settings.saveBottomStackState
        property bool compactMode: default_general_settings.compactMode
        property bool autoApplyChanges: default_general_settings.autoApplyChanges
        property bool lazyLoadTabs: default_general_settings.lazyLoadTabs
        property bool showConnectionsTab: default_general_settings.showConnectionsTab
        property bool showDevicesTab: default_general_settings.showDevicesTab
        property bool showTrunksTab: default_general_settings.showTrunksTab
        property bool showAutomationTab: default_general_settings.showAutomationTab
        property bool showStatisticsTab: default_general_settings.showStatisticsTab
        property bool showAudioProcessingTab: default_general_settings.showAudioProcessingTab
        property bool showServerStateTab: default_general_settings.showServerStateTab
        property bool showOperatorTab: default_general_settings.showOperatorTab
        property bool showSettingsServersTab: default_general_settings.showSettingsServersTab
        property bool showSettingsUsersTab: default_general_settings.showSettingsUsersTab
        property bool showSettingsServerConfigTab: default_general_settings.showSettingsServerConfigTab
        property bool showSettingsMailServersTab: default_general_settings.showSettingsMailServersTab
        property bool showSettingsCustomAttributesTab: default_general_settings.showSettingsCustomAttributesTab
        property bool showDevicesServicesTab: default_general_settings.showDevicesServicesTab
        property bool operatorForcedFullScreenMode: default_general_settings.operatorForcedFullScreenMode
        property bool operatorForcedOpeningOfControlArea: default_general_settings.operatorForcedOpeningOfControlArea
        property bool confirmConnect: default_general_settings.confirmConnect
        property bool confirmDisconnect: default_general_settings.confirmDisconnect
        property bool showConnectionsToolbar: default_general_settings.showConnectionsToolbar
        property int operatorLayoutButtonsTextPixelSize: default_general_settings.operatorLayoutButtonsTextPixelSize
        property int operatorLayoutGroupsTextPixelSize: default_general_settings.operatorLayoutGroupsTextPixelSize
        property bool operatorLayoutButtonsUserWidthEnabled: default_general_settings.operatorLayoutButtonsUserWidthEnabled
        property int operatorLayoutButtonsUserWidth: default_general_settings.operatorLayoutButtonsUserWidth
        property bool operatorLayoutButtonsUserHeightEnabled: default_general_settings.operatorLayoutButtonsUserHeightEnabled
        property int operatorLayoutButtonsUserHeight: default_general_settings.operatorLayoutButtonsUserHeight
        property int controlDefaultModeCellWidth: default_general_settings.controlDefaultModeCellWidth
        property int controlDefaultModeCellHeight: default_general_settings.controlDefaultModeCellHeight
        property int controlExtendedModeCellWidth: default_general_settings.controlExtendedModeCellWidth
        property int controlExtendedModeCellHeight: default_general_settings.controlExtendedModeCellHeight
        property int controlSimplifiedModeCellWidth: default_general_settings.controlSimplifiedModeCellWidth
        property int controlSimplifiedModeCellHeight: default_general_settings.controlSimplifiedModeCellHeight
        property bool showAudioIndicatorTickmarks: default_general_settings.showAudioIndicatorTickmarks
        property real appScale: default_general_settings.appScale
        property alias pushToTalkAllowed: window.pushToTalkAllowed
        // Text forms, converted when read and written only when the window goes.
        property var storedAbonentsSelectedColumnRoles: []
        property var storedDevicesSelectedColumnRoles: []
        property var storedSelectorSelectedColumnRoles: []
        property var storedSelectorDevicesSelectedColumnRoles: []
        property string storedControlMode: ""

        function resetDefaults() {
            for (const set of window.columnSets)
                window.setManagerColumns(set.manager, default_general_settings[set.manager])
            window.controlMode = default_general_settings.controlMode
            window.setTheme(default_general_settings.saveTheme)
            for (const key of default_general_settings.restoredKeys)
                general_settings[key] = default_general_settings[key]
        }
        Component.onCompleted: {
            if (!initialized) {
                resetDefaults()
                initialized = true
            } else {
                for (const set of window.columnSets)
                    window.setManagerColumns(set.manager, window.restoredColumns(general_settings[set.stored],
                                                                                 default_general_settings[set.manager],
                                                                                 set.usedIn))
            }
            window.controlMode = window.controlModeFromStr(storedControlMode)
            window.setTheme(currentTheme)
        }
        Component.onDestruction: {
            for (const set of window.columnSets) {
                const current = window.managerColumns(set.manager)
                if (current !== null)
                    general_settings[set.stored] = window.columnRolesListToStringList(current)
            }
            storedControlMode = window.controlModeToStr(window.controlMode)
        }
    }
    // The column sets of the data manager and the keys their names are kept under; the abonents'
    // and the devices' sets keep only the roles their tree or table shows.
    readonly property var columnSets: [
        { manager: "abonentsAvailableColumns", stored: "storedAbonentsSelectedColumnRoles", usedIn: "roleIsUsedInDevAboSlotTree" },
        { manager: "devicesAvailableColumns", stored: "storedDevicesSelectedColumnRoles", usedIn: "roleIsUsedInDevicesTable" },
        { manager: "selectorAvailableColumns", stored: "storedSelectorSelectedColumnRoles", usedIn: "" },
        { manager: "selectorDevicesAvailableColumns", stored: "storedSelectorDevicesSelectedColumnRoles", usedIn: "" },
    ]
    function _manager() { return typeof _icom_data_manager !== "undefined" && _icom_data_manager ? _icom_data_manager : null }
    // A set as a list of role numbers; null while the data manager has no such set.
    function managerColumns(name) {
        const m = _manager()
        return m && m[name] !== undefined && m[name] !== null ? Array.from(m[name]) : null
    }
    function setManagerColumns(name, roles) {
        const m = _manager()
        if (m && m[name] !== undefined)
            m[name] = roles
    }
    // The stored names of a set as roles: the defaults when none is usable, the title column
    // always there, and only the roles the set's tree shows.
    function restoredColumns(names, defaults, used_in) {
        let roles = stringListToColumnRolesList(names)
        if (roles.length === 0)
            roles = defaults.slice()
        else if (roles.indexOf(Enums.Role.TreeTitleOrId) < 0)
            roles.push(Enums.Role.TreeTitleOrId)
        const tree = typeof _dev_abo_slot_tree_model !== "undefined" ? _dev_abo_slot_tree_model : null
        if (used_in !== "" && tree && typeof tree[used_in] === "function")
            roles = roles.filter(role => tree[used_in](role))
        return roles
    }
    // A stored list read back from the file: a list of one name comes back as plain text.
    function _asList(value) {
        if (value === undefined || value === null || value === "")
            return []
        return typeof value === "string" ? [value] : Array.from(value)
    }
    function columnRolesListToStringList(roles) {
        return _asList(roles).map(role => _qml_bridge.roleToStr(role)).filter(name => name !== "")
    }
    function stringListToColumnRolesList(names) {
        return _asList(names).map(name => _qml_bridge.strToRole(String(name))).filter(role => role !== -1)
    }
    function columnRolesMapToStringMap(map) {
        const out = {}
        for (const role in (map || {})) {
            const name = _qml_bridge.roleToStr(Number(role))
            if (name !== "")
                out[name] = map[role]
        }
        return out
    }
    function stringMapToColumnRolesMap(map) {
        const out = {}
        for (const name in (map || {})) {
            const role = _qml_bridge.strToRole(name)
            if (role !== -1)
                out[role] = map[name]
        }
        return out
    }

    // The two halves of the connections tab: one category each, the same keys.
    component ConnectionsSideAreaSettings: Settings {
        id: side
        required property bool right
        category: right ? "Connections_Right_Area" : "Connections_Left_Area"
        property bool initialized: false
        property bool expandedAllAbonents: false
        property bool expandedAllGroups: false
        property bool expandedAllAutogroups: false
        property bool expandedAllProxyGroups: false
        property bool expandedAllSelectorDevices: false
        property int currentTabIndex: 0
        property int channelSlotsFilter: Enums.ChannelSlotsFilterType.NoEmptyPage
        property string abonentsFilter: ""
        property string groupsFilter: ""
        property string autoGroupsFilter: ""
        property string proxyGroupsFilter: ""
        property string selectorDevicesFilter: ""
        property string stateFilterSelectedValues: ""
        property var typeFilterSelectedValues: []
        property var storedAbonentsColumnRoles: []
        property var storedGroupsColumnRoles: []
        property var storedAutogroupsColumnRoles: []
        property var storedProxyGroupsColumnRoles: []
        property var storedSelectorDevicesColumnRoles: []
        property var storedAbonentsColumnsOrder: []
        property var storedGroupsColumnsOrder: []
        property var storedAutogroupsColumnsOrder: []
        property var storedProxyGroupsColumnsOrder: []
        property var storedSelectorColumnsOrder: []
        property var storedSelectorDevicesColumnsOrder: []
        property var storedAbonentsManualColumnWidths: ({})
        property var storedGroupsManualColumnWidths: ({})
        property var storedAutogroupsManualColumnWidths: ({})
        property var storedProxyGroupsManualColumnWidths: ({})
        property var storedSelectorManualColumnWidths: ({})
        property var storedSelectorDevicesManualColumnWidths: ({})
        property bool showAbonentsTab: true
        property bool showGroupsTab: true
        property bool showPropertiesTab: true
        property bool showAutogroupsTab: false
        property bool showSelectorTab: false
        property bool showSelectorDevicesTab: false
        property bool showProxyGroupsTab: false
        property bool showDynamicPartnersTab: default_connections_side_settings.showDynamicPartnersTab(right)

        function resetDefaults() {
            const d = default_connections_side_settings
            storedAbonentsColumnRoles = window.columnRolesListToStringList(d.abonentsColumnRoles)
            storedGroupsColumnRoles = window.columnRolesListToStringList(d.groupsColumnRoles)
            storedAutogroupsColumnRoles = window.columnRolesListToStringList(d.groupsColumnRoles)
            storedProxyGroupsColumnRoles = window.columnRolesListToStringList(d.groupsColumnRoles)
            storedSelectorDevicesColumnRoles = window.columnRolesListToStringList(d.selectorDevicesColumnRoles)
            for (const table of ["Abonents", "Groups", "Autogroups", "ProxyGroups", "Selector", "SelectorDevices"]) {
                side["stored" + table + "ColumnsOrder"] = []
                side["stored" + table + "ManualColumnWidths"] = ({})
            }
            for (const key of d.restoredKeys)
                side[key] = d[key]
            showDynamicPartnersTab = d.showDynamicPartnersTab(right)
        }
    }
    QtObject {
        id: default_connections_side_settings
        readonly property var abonentsColumnRoles: default_general_settings.abonentsAvailableColumns
        readonly property var groupsColumnRoles: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.IcomSelfRole,
            Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState, Enums.Role.IcomConnectionSubtype]
        readonly property var selectorDevicesColumnRoles: default_general_settings.selectorDevicesAvailableColumns
        // The keys a restore of defaults sets, each to the property of the same name below.
        readonly property var restoredKeys: ["expandedAllAbonents", "expandedAllGroups", "expandedAllAutogroups",
            "expandedAllProxyGroups", "expandedAllSelectorDevices", "currentTabIndex", "channelSlotsFilter",
            "abonentsFilter", "groupsFilter", "autoGroupsFilter", "proxyGroupsFilter", "selectorDevicesFilter",
            "showAbonentsTab", "showGroupsTab", "showPropertiesTab", "showAutogroupsTab", "showSelectorTab",
            "showSelectorDevicesTab", "showProxyGroupsTab"]
        readonly property bool expandedAllAbonents: false
        readonly property bool expandedAllGroups: false
        readonly property bool expandedAllAutogroups: false
        readonly property bool expandedAllProxyGroups: false
        readonly property bool expandedAllSelectorDevices: false
        readonly property int currentTabIndex: 0
        readonly property int channelSlotsFilter: Enums.ChannelSlotsFilterType.NoEmptyPage
        readonly property string abonentsFilter: ""
        readonly property string groupsFilter: ""
        readonly property string autoGroupsFilter: ""
        readonly property string proxyGroupsFilter: ""
        readonly property string selectorDevicesFilter: ""
        readonly property bool showAbonentsTab: true
        readonly property bool showGroupsTab: true
        readonly property bool showPropertiesTab: true
        readonly property bool showAutogroupsTab: false
        readonly property bool showSelectorTab: false
        readonly property bool showSelectorDevicesTab: false
        readonly property bool showProxyGroupsTab: false
        function showDynamicPartnersTab(right) { return right }
    }
    ConnectionsSideAreaSettings {
        id: connections_left_area_settings
        right: false
    }
    ConnectionsSideAreaSettings {
        id: connections_right_area_settings
        right: true
    }

    // ---- keyboard shortcuts
    // One entry per stored key (its sequence is in the category below): while it is enabled, and
    // the window's relay signal or function its trigger calls ("act", the key's own name unless
    // given). "when": "always"; "loaded", data loaded; "connections", data loaded and the
    // connections tab shown (elsewhere keys such as Tab and F keep their ordinary meaning).
    readonly property var shortcutTable: [
        { key: "openConnectionsTab", when: "loaded" },
        { key: "openDevicesTab", when: "loaded" },
        { key: "openTrunkTab", when: "loaded" },
        { key: "openAutomationTab", when: "loaded" },
        { key: "openSettingsTab", when: "loaded" },
        { key: "openStatisticsTab", when: "loaded" },
        { key: "openStateTab", when: "loaded" },
        { key: "enableFullscreenMode", when: "always", act: "toggleFullScreen" },
        { key: "openCloseControlTab", when: "always" },
        { key: "setFocusToFilterTextField", when: "loaded" },
        { key: "resetFilters", when: "loaded" },
        { key: "openSettingsMenu", when: "loaded" },
        { key: "switchingBetweenWorkspaceHalves", when: "connections" },
        { key: "switchingBetweenAbonentsGroupsProperties", when: "connections" },
        { key: "switchingBetweenAbonentsGroupsFilters", when: "connections" },
        { key: "followToAssignedAbonent", when: "connections" },
        { key: "collapseExpandAllTableRows", when: "connections" },
        { key: "assignAbonetSlotForControl", when: "loaded" },
        { key: "collapseExpandAllPropertiesAreas", when: "loaded" },
        { key: "expandDevicePropertiesArea", when: "loaded" },
        { key: "expandLevelsArea", when: "loaded" },
        { key: "expandKp4xxSpecificPropertiesArea", when: "loaded" },
        { key: "onOffListenToSelectedAbonent", when: "loaded" },
        { key: "onOffSpeakToSelectedAbonent", when: "loaded" },
        { key: "onOffDialogToSelectedAbonent", when: "loaded" },
        { key: "onOffTone1OnSelectedAbonent", when: "loaded" },
        { key: "onOffLoopOnSelectedAbonent", when: "loaded" },
        { key: "onOffLoopBackOnSelectedAbonent", when: "loaded" },
        { key: "disableAllInstalledTestModes", when: "loaded" },
        { key: "createGroup", when: "connections", act: "createGroupShortcut" },
        { key: "resetSelection", when: "loaded" },
        { key: "toggleSearchBar", when: "loaded" },
    ]
    function shortcutEnabled(when) {
        return when === "always" || (dataLoaded && (when === "loaded" || inConnectionsArea))
    }
    // An operator's window keeps its state: the role decides whether it is full screen.
    function toggleFullScreen() {
        if (_qml_bridge.currentUserRole === TolCommonUi.Enums.UserRole.Operator)
            return
        visibility = visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen
    }
    // The settings page writes changed sequences here; each shortcut follows its key at once.
    Settings {
        id: shortcuts_settings
        category: "Shortcuts"
        property string openConnectionsTab: "F1"
        property string openDevicesTab: "F2"
        property string openTrunkTab: "F3"
        property string openAutomationTab: "F4"
        property string openSettingsTab: "F5"
        property string openStatisticsTab: "F6"
        property string openStateTab: "F7"
        property string enableFullscreenMode: "F11"
        property string openCloseControlTab: "Ctrl+W"
        property string setFocusToFilterTextField: "Home"
        property string resetFilters: "Ctrl+R"
        property string openSettingsMenu: "Ctrl+S"
        property string switchingBetweenWorkspaceHalves: "Tab"
        property string switchingBetweenAbonentsGroupsProperties: "Shift+Tab"
        property string switchingBetweenAbonentsGroupsFilters: "Ctrl+Tab"
        property string followToAssignedAbonent: "F"
        property string collapseExpandAllTableRows: "Alt+Q"
        property string assignAbonetSlotForControl: "Alt+R"
        property string collapseExpandAllPropertiesAreas: "Alt+\\"
        property string expandDevicePropertiesArea: "Alt+1"
        property string expandLevelsArea: "Alt+2"
        property string expandKp4xxSpecificPropertiesArea: "Alt+3"
        property string onOffListenToSelectedAbonent: "Alt+U"
        property string onOffSpeakToSelectedAbonent: "Alt+S"
        property string onOffDialogToSelectedAbonent: "Alt+I"
        property string onOffTone1OnSelectedAbonent: "Alt+T"
        property string onOffLoopOnSelectedAbonent: "Alt+Y"
        property string onOffLoopBackOnSelectedAbonent: "Alt+G"
        property string disableAllInstalledTestModes: "Alt+O"
        property string createGroup: "Alt+N"
        property string resetSelection: "Esc"
        property string toggleSearchBar: "Ctrl+F"
    }
    Instantiator {
        model: window.shortcutTable
        delegate: Shortcut {
            required property var modelData
            objectName: "shortcut_" + modelData.key
            sequence: shortcuts_settings[modelData.key]
            enabled: window.shortcutEnabled(modelData.when)
            onActivated: window[modelData.act || modelData.key]()
        }
    }
    // Fixed, and application-wide: it works in a detached panel window too.
    Shortcut {
        objectName: "shortcut_shiftF10"
        sequence: "Shift+F10"
        context: Qt.ApplicationShortcut
        enabled: window.dataLoaded && window.inConnectionsArea
        onActivated: window.shiftF10Shortcut()
    }

    // ---- theme
    function applyTheme(theme) {
        TolCommonUi.ColorScheme.requested = theme
        const effective = TolCommonUi.ColorScheme.colorScheme
        const scheme = effective !== TolCommonUi.ColorScheme.Unknown ? effective : theme
        Style.colorScheme = scheme
        TolCommonUi.Style.colorScheme = scheme
    }
    function setTheme(theme) {
        general_settings.currentTheme = theme
        applyTheme(theme)
    }

    // ---- helpers the screens share
    function textFound(searched_in, searched_for, contains, ignore_case) {
        if (searched_for === undefined || searched_for === null || String(searched_for) === "")
            return false
        const text = ignore_case ? String(searched_in).toLowerCase() : String(searched_in)
        const wanted = ignore_case ? String(searched_for).toLowerCase() : String(searched_for)
        return contains ? text.indexOf(wanted) >= 0 : text === wanted
    }
    function getStatusRowWidth(icon_height) { return icon_height * 10 }
    function isActiveOrStandby(state) {
        return state === TolCommonUi.Enums.ServerRedundancyState.Standby
                || state === TolCommonUi.Enums.ServerRedundancyState.Active
    }
    function isMultiAbo(obj) {
        return !!obj && obj.type === Enums.EntryType.IcomConnection
                && obj.subtype === TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
    }
    function isMultiAboOrRefSubtype(subtype) {
        return subtype === TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
                || subtype === TolCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced
    }
    function canDeleteGroup(obj) {
        return !!obj && obj.valid === true && obj.type === Enums.EntryType.IcomConnection
                && obj.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection
    }
    function getSelfIcomAbonentObject(obj) {
        if (!obj || obj.valid !== true)
            return false
        switch (obj.type) {
        case Enums.EntryType.IcomAbonent:
            return obj
        case Enums.EntryType.Slot:
        case Enums.EntryType.SlotIoNode:
        case Enums.EntryType.SlotInConnection: {
            const self = typeof obj.getSelfIcomAbonentObject === "function" ? obj.getSelfIcomAbonentObject() : null
            return self ? self : null
        }
        default:
            return null
        }
    }
    function isMultiAboMember(obj) {
        const self = getSelfIcomAbonentObject(obj)
        return !!self && self.connectionSubtype === TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
    }
    function canDisconnectObject(obj) {
        const self = getSelfIcomAbonentObject(obj)
        return !!self && typeof self.canBeDisconnected === "function" && self.canBeDisconnected() === true
    }
    function _modeIn(mode, list) { return list.indexOf(mode) >= 0 }
    function tone1Available(mode) {
        const M = TolCommonUi.Enums.ETestMode
        return !_modeIn(mode, [M.Tone2, M.LoopAndTone2, M.LoopBack])
    }
    function tone1Enabled(mode) {
        const M = TolCommonUi.Enums.ETestMode
        return _modeIn(mode, [M.Tone, M.LoopAndTone])
    }
    function tone2Available(mode) {
        const M = TolCommonUi.Enums.ETestMode
        return !_modeIn(mode, [M.Tone, M.LoopAndTone, M.LoopBack])
    }
    function tone2Enabled(mode) {
        const M = TolCommonUi.Enums.ETestMode
        return _modeIn(mode, [M.Tone2, M.LoopAndTone2])
    }
    function loopAvailable(mode) { return mode !== TolCommonUi.Enums.ETestMode.LoopBack }
    function loopEnabled(mode) {
        const M = TolCommonUi.Enums.ETestMode
        return _modeIn(mode, [M.Loop, M.LoopAndTone, M.LoopAndTone2])
    }
    function loopBackAvailable(mode) {
        const M = TolCommonUi.Enums.ETestMode
        return !_modeIn(mode, [M.Tone, M.LoopAndTone, M.Tone2, M.LoopAndTone2, M.Loop])
    }
    function loopBackEnabled(mode) { return mode === TolCommonUi.Enums.ETestMode.LoopBack }

    // ---- control modes and bottom pages
    function controlModeToStr(mode) {
        return mode === Main.ControlMode.Extended ? "Extended" : mode === Main.ControlMode.Simplified ? "Simplified" : "Default"
    }
    function controlModeToTranslatedStr(mode) {
        return mode === Main.ControlMode.Extended ? qsTr("Extended")
                                                  : mode === Main.ControlMode.Simplified ? qsTr("Simplified")
                                                                                          : qsTr("Default", "Control mode")
    }
    function controlModeFromStr(text) {
        return text === "Extended" ? Main.ControlMode.Extended : text === "Simplified" ? Main.ControlMode.Simplified
                                                                                        : Main.ControlMode.Default
    }
    function getAllControlModes() {
        const modes = [Main.ControlMode.Default, Main.ControlMode.Extended, Main.ControlMode.Simplified]
        const all = []
        for (const m of modes)
            all.push({ string: controlModeToTranslatedStr(m), number: m })
        return all
    }
    function _bottomPage(index) { return bottom_stack.children[index] }
    function navigateToAbonentControlCell(abonent_id) {
        bottom_stack.currentIndex = 2
        const page = _bottomPage(2)
        if (page && typeof page.positionAtAbonentId === "function")
            page.positionAtAbonentId(abonent_id)
    }
    function assignToControl(obj) {
        const page = _bottomPage(2)
        if (page && typeof page.assignObject === "function")
            page.assignObject(obj)
    }
    function removeFromControl(obj) {
        const page = _bottomPage(2)
        if (page && typeof page.removeWithCheck === "function")
            page.removeWithCheck(obj)
    }
    function assignOnRemotePanel(obj) {
        const page = _bottomPage(3)
        if (page && typeof page.assignObject === "function")
            page.assignObject(obj)
        if (obj)
            navigateToRemoteKp4xxArea(obj.id)
    }
    function assignOffRemotePanel(obj) {
        const page = _bottomPage(3)
        if (page && typeof page.removeWithCheck === "function")
            page.removeWithCheck(obj)
    }
    function navigateToRemoteKp4xxArea(device_id) {
        bottom_stack.currentIndex = 3
        const page = _bottomPage(3)
        if (page && typeof page.positionAtDeviceId === "function")
            page.positionAtDeviceId(device_id)
    }
    function closeKp4xxWindows() {
        for (const w of kp4xx_windows)
            if (w)
                w.close()
    }
    onOpenCloseControlTab: bottom_stack.currentIndex = bottom_stack.currentIndex === 2 ? 0 : 2
    onBottomStackModeChanged: {
        if (bottomStackMode !== Main.BottomStackMode.Resizable && bottom_stack.currentIndex !== 2)
            bottom_stack.currentIndex = 2
    }

    // ---- microphone and push-to-talk
    function toggleMic() {
        if (pflParams)
            _icom_data_manager.toggleAndApplySpeak(pflParams.abonentId)
    }
    function pushToTalkBegin() {
        if (!pushToTalkAllowed || !dataLoaded || !controllerMode || !canToggleMic || pushToTalkInProgress || micEnabled)
            return
        toggleMic()
        pushToTalkInProgress = true
    }
    function pushToTalkEnd() {
        if (!pushToTalkAllowed || !pushToTalkInProgress || !dataLoaded || !controllerMode || !canToggleMic || !micEnabled)
            return
        toggleMic()
        pushToTalkInProgress = false
    }
    Binding {
        target: _qml_bridge
        property: "interceptSpace"
        value: window.controllerMode && window.pushToTalkAllowed
    }

    // ---- server warnings: one on screen at a time, the other queued behind it
    component ServerWarningDialog: WarningDialog {
        id: server_warning
        property int serverRole: 0
        property bool isOpened: false
        property bool openAnotherDialogLater: false
        required property var anotherDialog
        standardButtons: Dialog.Ok
        onOpened: isOpened = true
        onClosed: {
            isOpened = false
            if (openAnotherDialogLater) {
                openAnotherDialogLater = false
                anotherDialog.open()
            }
        }
    }
    function roleText(role) { return TolCommonUi.EnumConvert.translated.serverRoleToStr(role) }
    function openServerWarningDialog(dialog) {
        if (dialog.anotherDialog.isOpened)
            dialog.anotherDialog.openAnotherDialogLater = true
        else
            dialog.open()
    }
    // A planned switch of the servers: the next change of the current server is not warned of.
    function startWaitCurrentServerChanged() { wait_current_server_changed_timer.restart() }
    property alias plannedSwitchTimeout: wait_current_server_changed_timer.interval
    Timer {
        id: wait_current_server_changed_timer
        interval: 10000
    }
    ServerWarningDialog {
        id: server_unavailable_dialog
        objectName: "serverUnavailableDialog"
        anotherDialog: current_server_changed_dialog
        message: qsTr("Server %1 is unavailable!").arg(window.roleText(serverRole))
    }
    ServerWarningDialog {
        id: current_server_changed_dialog
        objectName: "currentServerChangedDialog"
        anotherDialog: server_unavailable_dialog
        message: qsTr("Unplanned transition %1-%2!").arg(window.roleText(serverRole === 0 ? 1 : 0))
                                                    .arg(window.roleText(serverRole))
    }
    Connections {
        target: _qml_bridge
        ignoreUnknownSignals: true
        function onServerWentIntoInactiveState(role) {
            server_unavailable_dialog.serverRole = role
            window.closeKp4xxWindows()
            window.openServerWarningDialog(server_unavailable_dialog)
        }
        function onCurrentServerChanged() {
            if (!wait_current_server_changed_timer.running && _qml_bridge.dataLoaded) {
                current_server_changed_dialog.serverRole = _qml_bridge.currentServer
                window.openServerWarningDialog(current_server_changed_dialog)
            } else {
                wait_current_server_changed_timer.stop()
            }
        }
    }

    // ---- connecting, dropping, disconnecting, linking and deleting
    function entryPtrs(objects) { return Array.from(objects || []).map(obj => obj.entryPtr) }
    function titlesOf(objects) { return Array.from(objects).map(obj => obj.getTitle()).join("\n") }
    function _alive(obj) { return !!obj && obj.valid === true }
    function connectObjects(sources, destination, rearrange = false, copy_slot = false) {
        if (!sources || !destination)
            return
        if (!general_settings.confirmConnect) {
            _icom_data_manager.checkConnect(entryPtrs(sources), destination.entryPtr, rearrange, false, copy_slot)
            return
        }
        confirm_connect_dialog.sourceObjects = Array.from(sources)
        confirm_connect_dialog.destinationObject = destination
        confirm_connect_dialog.rearrange = rearrange
        confirm_connect_dialog.copySlot = copy_slot
        confirm_connect_dialog.open()
    }
    function onDropped(sources, destination, with_ctrl_modifier) {
        if (!sources || !destination || Array.from(sources).some(obj => !obj || obj.entryPtr === undefined))
            return
        const list = Array.from(sources)
        if (isMultiAbo(destination)) {
            confirm_multiabo_add_abo_dialog.draggedObjects = list
            confirm_multiabo_add_abo_dialog.destMultiaboObject = destination
            confirm_multiabo_add_abo_dialog.open()
            return
        }
        if (list.length === 1) {
            const source = list[0]
            const sourceIsTrunk = _icom_data_manager.isMasterProxyTrunkAbonent(source.entryPtr) === true
            const destinationIsTrunk = _icom_data_manager.isMasterProxyTrunkAbonent(destination.entryPtr) === true
            if (sourceIsTrunk !== destinationIsTrunk) {
                const trunk = sourceIsTrunk ? source : destination
                const other = _icom_data_manager.getAbonentObjectFromEntryPtr((sourceIsTrunk ? destination : source).entryPtr)
                // A link the data manager refuses is dropped without a word.
                if (!other || _icom_data_manager.checkLinkTrunkAbonent(trunk.entryPtr, other.entryPtr, true) !== true)
                    return
                confirm_trunk_link_dialog.trunkAbonent = trunk
                confirm_trunk_link_dialog.otherAbonent = other
                confirm_trunk_link_dialog.open()
                return
            }
            if (_icom_data_manager.isSelectorLayoutSlot(source.entryPtr) === true
                    && _icom_data_manager.isSelectorLayoutSlot(destination.entryPtr) === true) {
                _icom_data_manager.manageSelectorLayout(source.entryPtr, destination.entryPtr)
                return
            }
        }
        connectObjects(list, destination, true, with_ctrl_modifier)
    }
    function disconnectObjects(objects) {
        if (!objects)
            return
        const list = Array.from(objects).filter(obj => !!obj)
        const layouts = list.filter(obj => obj.type === Enums.EntryType.Slot && typeof obj.isSelectorLayout === "function"
                                    && obj.isSelectorLayout() === true)
        if (layouts.length > 0) {
            _icom_data_manager.deleteSelectorLayouts(entryPtrs(layouts))
            return
        }
        if (general_settings.confirmDisconnect) {
            confirm_disconnect_any_abo_dialog.objects = list
            confirm_disconnect_any_abo_dialog.open()
            return
        }
        const removable = list.filter(obj => canDisconnectObject(obj))
        const members = removable.filter(obj => isMultiAboMember(obj))
        _icom_data_manager.removeAbonentsFromConnections(entryPtrs(removable.filter(obj => !isMultiAboMember(obj))))
        if (members.length > 0) {
            confirm_multiabo_remove_abo_dialog.selectedObjects = members
            confirm_multiabo_remove_abo_dialog.open()
        }
    }
    function deleteGroupsWithConfirm(selected) {
        const groups = Array.from(selected || []).filter(obj => !!obj && obj.type === Enums.EntryType.IcomConnection)
        if (groups.length === 0)
            return
        delete_groups_dialog.groups = groups
        delete_groups_dialog.open()
    }
    function deleteGroups(objects) { _icom_data_manager.removeGroupConnections(entryPtrs(objects)) }
    function unlinkTrunk(abonent) {
        confirm_unlink_trunk_dialog.abonent = abonent
        confirm_unlink_trunk_dialog.open()
    }

    // The confirmations keep what they were opened with only while they are open; OK closes at
    // once, so that a held Enter cannot accept twice.
    component ObjectsConfirmDialog: ConfirmDialog {
        standardButtons: Dialog.Ok | Dialog.Cancel
    }
    ObjectsConfirmDialog {
        id: delete_groups_dialog
        objectName: "deleteGroupsDialog"
        property var groups: []
        title: qsTr("Remove group(s)", "", groups.length)
        message: qsTr("Please confirm removing %n group(s)", "", groups.length)
        onAccepted: {
            window.deleteGroups(groups)
            close()
        }
        onClosed: groups = []
    }
    ObjectsConfirmDialog {
        id: confirm_connect_dialog
        objectName: "confirmConnectDialog"
        property var sourceObjects: []
        property var destinationObject: null
        property bool rearrange: false
        property bool copySlot: false
        title: qsTr("Make connection(s)", "", sourceObjects.length)
        message: qsTr("Please confirm making connection(s)", "", sourceObjects.length)
        onAccepted: {
            if (!window._alive(destinationObject) || sourceObjects.some(obj => !window._alive(obj)))
                _qml_bridge.logError(qsTr("Cannot make connection: some objects have been destroyed while waiting for user confirmation"),
                                     Enums.ErrorType.Warning)
            else
                _icom_data_manager.checkConnect(window.entryPtrs(sourceObjects), destinationObject.entryPtr, rearrange,
                                                false, copySlot)
            close()
        }
        onClosed: {
            sourceObjects = []
            destinationObject = null
            rearrange = false
            copySlot = false
        }
    }
    ObjectsConfirmDialog {
        id: confirm_disconnect_any_abo_dialog
        objectName: "confirmDisconnectDialog"
        property var objects: []
        title: qsTr("Disconnect abonent(s)", "", objects.length)
        message: qsTr("Please confirm removing %n abonent(s) from connection(s)", "", objects.length)
        onAccepted: {
            const alive = objects.filter(obj => window._alive(obj))
            if (alive.length > 0)
                _icom_data_manager.removeAbonentsFromConnections(window.entryPtrs(alive))
            close()
        }
        onClosed: objects = []
    }
    ObjectsConfirmDialog {
        id: confirm_trunk_link_dialog
        objectName: "confirmTrunkLinkDialog"
        property var trunkAbonent: null
        property var otherAbonent: null
        title: qsTr("Link trunk abonent")
        message: trunkAbonent && otherAbonent
                 ? qsTr("Please confirm linking trunk abonent %1 to abonent %2").arg(trunkAbonent.id).arg(otherAbonent.id) : ""
        onAccepted: {
            if (window._alive(trunkAbonent) && window._alive(otherAbonent))
                _icom_data_manager.checkLinkTrunkAbonent(trunkAbonent.entryPtr, otherAbonent.entryPtr, false)
            close()
        }
        onClosed: {
            trunkAbonent = null
            otherAbonent = null
        }
    }
    ObjectsConfirmDialog {
        id: confirm_multiabo_add_abo_dialog
        objectName: "confirmMultiaboAddDialog"
        property var draggedObjects: []
        property var destMultiaboObject: null
        title: qsTr("Add abonent to multiabonent")
        message: !destMultiaboObject || draggedObjects.length === 0 ? "Error"
                 : draggedObjects.length === 1
                   ? qsTr("Please confirm adding abonent %1 to the multiabonent %2").arg(draggedObjects[0].getTitle())
                                                                                 .arg(destMultiaboObject.getTitle())
                   : qsTr("Please confirm adding the following abonents:\n\n%1\n\nto the multiabonent %2.")
                     .arg(window.titlesOf(draggedObjects)).arg(destMultiaboObject.getTitle())
        onAccepted: {
            if (destMultiaboObject && draggedObjects.length > 0)
                _icom_data_manager.connectOrRearrange(window.entryPtrs(draggedObjects), destMultiaboObject.entryPtr)
            close()
        }
        onClosed: {
            draggedObjects = []
            destMultiaboObject = null
        }
    }
    // Its members stay until the next disconnection replaces them.
    ObjectsConfirmDialog {
        id: confirm_multiabo_remove_abo_dialog
        objectName: "confirmMultiaboRemoveDialog"
        property var selectedObjects: null
        title: qsTr("Remove abonent from the multiabonent")
        message: selectedObjects && selectedObjects.length > 0
                 ? qsTr("Please confirm removing the following abonents:\n\n%1\n\nfrom the multiabonent.")
                   .arg(window.titlesOf(selectedObjects)) + "\n" + qsTr("Abonents will be removed from all autogroups, if any.")
                 : qsTr("Please confirm removing abonent from the multiabonent")
        onAccepted: {
            const members = (selectedObjects || []).filter(obj => window.isMultiAboMember(obj))
            if (members.length > 0)
                _icom_data_manager.removeAbonentsFromConnections(window.entryPtrs(members))
            close()
        }
    }
    ObjectsConfirmDialog {
        id: confirm_unlink_trunk_dialog
        objectName: "confirmUnlinkTrunkDialog"
        property var abonent: null
        readonly property bool abonentIsTrunk: !!abonent && _icom_data_manager.isMasterProxyTrunkAbonent(abonent.entryPtr) === true
        title: qsTr("Unlink trunk abonent")
        message: !abonent ? ""
                 : abonentIsTrunk ? qsTr("Please confirm unlinking trunk abonent %1 from abonent %2").arg(abonent.id).arg(abonent.linkedAbonentId)
                                  : qsTr("Please confirm unlinking trunk abonent %1 from abonent %2").arg(abonent.getTrunkLinkedAbonentId())
                                    .arg(abonent.id)
        onAccepted: {
            if (window._alive(abonent))
                abonent.unlinkTrunk()
            close()
        }
        onClosed: abonent = null
    }

    // ---- passwords: the server's expiry notice and the user's own change
    function changePassword(usr_login, title) {
        const policy = _qml_bridge.passwordPolicyConfig
        password_change_window.passwordPolicyShowLastLiteral = !!policy && policy["ShowLastLiteral"] === true
        password_change_window.passwordPolicyHideLiterals = !!policy && policy["HideLiterals"] === true
        password_change_window.changePassword(usr_login, title)
    }
    Connections {
        target: _qml_bridge
        ignoreUnknownSignals: true
        function onPasswordExpired(login) {
            window.changePassword(login, qsTr("Your password is expired! Please enter a new password!"))
        }
        function onChangePassRequestCompleted() { password_change_window.closeDialog() }
        // A change that got no answer has no detail: its title says what happened.
        function onChangePassExceptReturned(detail, title) { password_change_window.showError(detail !== "" ? detail : title) }
    }

    // ---- logout and closing with test modes on
    property bool forceClose: false
    // What waits for the reset after Yes: "logout" or "close"; empty while nothing waits.
    property string afterTestModesReset: ""
    property alias testModesResetTimeout: reset_wait_timer.interval
    readonly property bool testModesOn: typeof _icom_data_manager !== "undefined" && !!_icom_data_manager
                                        && _icom_data_manager.enabledTestTones === true
    function logOut() {
        if (testModesOn) {
            reset_test_modes_on_logout_dialog.open()
            return
        }
        closeKp4xxWindows()
        _qml_bridge.logOut()
    }
    // Yes: the reset is asked for, and what was asked waits for its confirmation, at most the
    // timer's interval (the resets would otherwise never be sent when the window ends at once).
    function resetTestModesThen(what) {
        afterTestModesReset = what
        forceClose = forceClose || what === "close"
        _icom_data_manager.resetAbonentTestModes()
        reset_wait_timer.restart()
    }
    function finishAfterTestModes() {
        const what = afterTestModesReset
        afterTestModesReset = ""
        reset_wait_timer.stop()
        if (what === "logout")
            _qml_bridge.logOut()
        else if (what === "close")
            endNow()
    }
    function endNow() {
        forceClose = true
        toWindowed()
        Qt.callLater(window.close) // qmllint disable type
    }
    // The stored geometry and maximized flag are those of the windowed window. The flag is set
    // here: the platform may report the new state only once the window is hidden.
    function toWindowed() {
        if (visibility === Window.FullScreen || visibility === Window.Maximized)
            visibility = Window.Windowed
        isMaximized = false
    }
    Timer {
        id: reset_wait_timer
        objectName: "testModesResetTimer"
        interval: 3000
        onTriggered: window.finishAfterTestModes()
    }
    Connections {
        target: typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
        ignoreUnknownSignals: true
        function onTestModesReseted() {
            if (window.afterTestModesReset !== "")
                window.finishAfterTestModes()
        }
    }
    ResetTestModesDialog {
        id: reset_test_modes_on_logout_dialog
        objectName: "resetTestModesOnLogoutDialog"
        onAccepted: window.resetTestModesThen("logout")
        onRejected: _qml_bridge.logOut()
    }
    ResetTestModesDialog {
        id: reset_test_modes_on_close_dialog
        objectName: "resetTestModesOnCloseDialog"
        onAccepted: window.resetTestModesThen("close")
        onRejected: window.endNow()
    }

    // ---- geometry
    // The stored geometry fitted to the desktop: a position beyond it is centred on the screen,
    // a size larger than it is cut to it.
    function fitToDesktop(g, desktop) {
        const out = { x: g.x, y: g.y, width: g.width, height: g.height }
        if (out.x > desktop.availableWidth)
            out.x = desktop.virtualX + desktop.width / 2 - out.width / 2
        if (out.y > desktop.availableHeight)
            out.y = desktop.virtualY + desktop.height / 2 - out.height / 2
        out.width = Math.min(out.width, desktop.availableWidth)
        out.height = Math.min(out.height, desktop.availableHeight)
        return out
    }
    function fixedRatio(ratio) { return ratio === 0 || ratio === 1 ? 2 / 3 : ratio }
    function restoreGeometry() {
        const stored = { x: windowedX, y: windowedY, width: windowedWidth, height: windowedHeight }
        if (stored.x > 0 && stored.y > 0 && stored.width > 0 && stored.height > 0) {
            visible = false
            x = stored.x
            y = stored.y
            width = stored.width
            height = stored.height
        }
        const fitted = fitToDesktop({ x: x, y: y, width: width, height: height },
                                    { availableWidth: Screen.desktopAvailableWidth,
                                      availableHeight: Screen.desktopAvailableHeight,
                                      virtualX: Screen.virtualX, virtualY: Screen.virtualY,
                                      width: Screen.width, height: Screen.height })
        x = fitted.x
        y = fitted.y
        width = fitted.width
        height = fitted.height
        mainStackRatio = fixedRatio(mainStackRatio)
        if (isMaximized)
            showMaximized()
        else
            showNormal()
    }
    function _trackGeometry() {
        if (visibility === Window.Windowed) {
            windowedX = x
            windowedY = y
            windowedWidth = width
            windowedHeight = height
        }
    }
    // Copied after the current event, when the window state is known.
    onXChanged: Qt.callLater(_trackGeometry) // qmllint disable type
    onYChanged: Qt.callLater(_trackGeometry) // qmllint disable type
    onWidthChanged: Qt.callLater(_trackGeometry) // qmllint disable type
    onHeightChanged: Qt.callLater(_trackGeometry) // qmllint disable type
    onVisibilityChanged: if (window.visibility !== Window.Hidden) window.isMaximized = window.visibility === Window.Maximized
    onSceneGraphError: general_settings.graphicsAPI = TolCommonUi.Enums.QtQuickBackend.Default

    // ---- session data
    function onDataLoadedReport(data_loaded) {
        if (data_loaded && !dataLoaded) {
            if (typeof _debug !== "undefined" && _debug === true && general_settings.compactMode) {
                main_stack.push(compact_area_component)
                dataLoaded = data_loaded
                return
            }
            const role = _qml_bridge.currentUserRole
            if (role === TolCommonUi.Enums.UserRole.Voder || role === TolCommonUi.Enums.UserRole.Coordinator) {
                main_stack.push(main_area_component)
            } else if (role === TolCommonUi.Enums.UserRole.Operator) {
                visibility = Window.FullScreen
                if (_qml_bridge.controllerModeEnabled) {
                    controllerMode = true
                    controlMode = Main.ControlMode.Extended
                    main_stack.push(controller_mode_component)
                } else {
                    inOperatorArea = true
                    main_stack.push(operator_area_component)
                }
            }
            const stored = app_wnd_settings.bottomStackCurrentIndex
            if (general_settings.saveBottomStackState && bottom_stack.currentIndex === 0
                    && !(stored === 3 && role === TolCommonUi.Enums.UserRole.Operator))
                bottom_stack.currentIndex = stored
        } else if (!data_loaded) {
            if (dataLoaded) {
                main_stack.pop(null)
                gc()
                if (typeof _icom_data_manager !== "undefined" && _icom_data_manager)
                    _icom_data_manager.clearAllData()
                gc()
            }
            if (visibility === Window.FullScreen)
                visibility = Window.Windowed
            inOperatorArea = false
            controllerMode = false
            if (general_settings.saveBottomStackState)
                app_wnd_settings.bottomStackCurrentIndex = bottom_stack.currentIndex
            if (bottom_stack.currentIndex !== 1)
                bottom_stack.currentIndex = 0
        }
        dataLoaded = data_loaded
    }
    Connections {
        target: _qml_bridge
        function onDataLoadedChanged() { window.onDataLoadedReport(_qml_bridge.dataLoaded) }
        function onSpacePressed() { window.pushToTalkBegin() }
        function onSpaceReleased() { window.pushToTalkEnd() }
    }

    Component.onCompleted: restoreGeometry()
    onClosing: (close) => {
        if (testModesOn && !forceClose) {
            close.accepted = false
            reset_test_modes_on_close_dialog.open()
            return
        }
        toWindowed()
        closeKp4xxWindows()
    }

    // ---- content
    Item {
        id: drag_parent
        objectName: "globalDragParent"
        anchors.fill: parent

        SplitView {
            id: split
            objectName: "mainSplit"
            anchors.fill: parent
            orientation: Qt.Vertical
            onResizingChanged: if (!resizing && height > 0) window.mainStackRatio = main_stack.height / height

            StackView {
                id: main_stack
                objectName: "mainStack"
                focus: true
                readonly property real currentImplicitHeight: currentItem ? currentItem.implicitHeight : 0
                readonly property bool fillMode: window.bottomStackMode === Main.BottomStackMode.FixedControlFillHeight
                SplitView.fillHeight: !fillMode
                SplitView.preferredHeight: fillMode ? currentImplicitHeight : split.height * window.mainStackRatio
                SplitView.minimumHeight: fillMode ? currentImplicitHeight : 0
                SplitView.maximumHeight: fillMode ? currentImplicitHeight : Infinity
                initialItem: Item {
                    focus: true
                    LoginForm {
                        id: login_form
                        anchors.centerIn: parent
                        stackView: main_stack
                        focus: true
                    }
                }
            }

            StackLayout {
                id: bottom_stack
                objectName: "bottomStack"
                readonly property int mode: window.bottomStackMode
                readonly property real oneRowHeight: control_page.cellHeight + control_page.margins
                visible: (currentIndex > 0) || mode !== Main.BottomStackMode.Resizable
                SplitView.fillHeight: mode === Main.BottomStackMode.FixedControlFillHeight
                SplitView.preferredHeight: mode === Main.BottomStackMode.FixedControlOneRow ? oneRowHeight
                                          : mode === Main.BottomStackMode.FixedControlFillHeight ? 0
                                                                                                : split.height * (1 - window.mainStackRatio)
                SplitView.minimumHeight: mode === Main.BottomStackMode.FixedControlOneRow ? oneRowHeight : 0
                SplitView.maximumHeight: mode === Main.BottomStackMode.FixedControlOneRow ? oneRowHeight : Infinity
                currentIndex: 0
                Item { objectName: "emptyBottomPage" }
                ErrorArea { id: error_area }
                ControlArea {
                    id: control_page
                    objectName: "controlPage"
                }
                RemoteKp4xxArea {
                    id: remote_panel_page
                    objectName: "remotePanelPage"
                }
            }
        }
        // After the split: the form's own fields come first in a search by name.
        TolCommonUi.LoginPasswordDialogWindow {
            id: password_change_window
            objectName: "passwordChangeWindow"
            z: 1
            popupBackgroundColor: Style.pageBackgroundColor
            popupBorderColor: Style.pageBorderColor
            textColor: Style.palette.text
            commonButtonColor: Style.palette.button
            passwordMaskDelay: window.passwordMaskDelay
            onSendNewPasswordToServer: (login, new_pass, old_pass) => _qml_bridge.sendPasswordToServer(login, new_pass, old_pass)
        }
    }

    footer: StatusBar {
        bottomStack: bottom_stack
        errorArea: error_area
        bottomStackMode: window.bottomStackMode
        helpText: window.toolBarHelpTextOperator
    }

    Component {
        id: compact_area_component
        CompactMainArea {}
    }
    Component {
        id: main_area_component
        MainArea {
            isCurrent: StackView.status === StackView.Active
        }
    }
    // The operator's whole window: the operator tab, full screen from the login.
    Component {
        id: operator_area_component
        OperatorTabArea {
            objectName: "operatorArea"
            isCurrent: StackView.status === StackView.Active
            onlyOperatorMode: true
        }
    }
    Component {
        id: controller_mode_component
        Item {
            objectName: "controllerModeStrip"
            implicitHeight: strip_row.implicitHeight + 12
            implicitWidth: strip_row.implicitWidth + 12
            RowLayout {
                id: strip_row
                anchors.fill: parent
                anchors.margins: 6
                Button {
                    objectName: "microphoneButton"
                    Layout.minimumWidth: 150
                    Layout.preferredHeight: Style.managerMatrixButtonsHeight
                    text: qsTr("Microphone")
                    checkable: true
                    enabled: window.canToggleMic
                    checked: window.micEnabled
                    onPressed: if (window.pushToTalkAllowed) window.pushToTalkBegin()
                    onReleased: if (window.pushToTalkAllowed) window.pushToTalkEnd()
                    onClicked: if (!window.pushToTalkAllowed) window.toggleMic()
                }
                CheckBox {
                    objectName: "pushToTalkBox"
                    text: qsTr("Push-to-talk")
                    spacing: 6
                    checked: window.pushToTalkAllowed
                    onToggled: window.pushToTalkAllowed = checked
                    Keys.onPressed: (event) => event.accepted = true
                }
                Item { Layout.fillWidth: true }
                MatrixLogoutButton {}
            }
        }
    }

    ThemedMenu {
        id: text_context_menu
        objectName: "textContextMenu"
        property bool enableSelectAll: true
        property bool enableCut: true
        property bool enableCopy: true
        property bool enablePaste: true
        property var target: null
        onClosed: target = null
        ContextMenuItem { text: qsTr("Select All"); enabled: text_context_menu.enableSelectAll; onTriggered: if (text_context_menu.target) text_context_menu.target.selectAll() }
        ContextMenuItem { text: qsTr("Cut"); enabled: text_context_menu.enableCut; onTriggered: if (text_context_menu.target) text_context_menu.target.cut() }
        ContextMenuItem { text: qsTr("Copy"); enabled: text_context_menu.enableCopy; onTriggered: if (text_context_menu.target) text_context_menu.target.copy() }
        ContextMenuItem { text: qsTr("Paste"); enabled: text_context_menu.enablePaste; onTriggered: if (text_context_menu.target) text_context_menu.target.paste() }
    }
}
