import QtQuick
import voder.gui // qmllint disable unused-imports
import "../../fakes"

// The main window as the settings pages see it: the "General_settings" preferences with their
// restore, the two side areas' tab flags, the control mode, the theme and password calls it was
// asked for, the password policy's display flags, the window titles and the column that is never
// hidden.
FakeAppWindow {
    id: settingsWindow
    property string title: defaultTitle
    property string connTitle: "9.9.9 Main pair"
    readonly property string defaultTitle: "Console Administrator"
    property bool passwordPolicyHideLiterals: false
    property bool passwordPolicyShowLastLiteral: false
    property int passwordMaskDelay: 250
    readonly property var nonDisabledColumns: [Enums.Role.TreeTitleOrId]
    property int controlMode: 0
    property var themeCalls: []
    property var passwordCalls: []
    readonly property var defaults: ({
        currentTheme: 1, appScale: 1, graphicsAPI: 0, autoApplyChanges: false, lazyLoadTabs: false,
        showAudioIndicatorTickmarks: false, saveBottomStackState: false, compactMode: false,
        confirmConnect: false, confirmDisconnect: false, showConnectionsToolbar: true,
        showConnectionsTab: true, showDevicesTab: true, showTrunksTab: true, showAutomationTab: true,
        showStatisticsTab: true, showAudioProcessingTab: true, showOperatorTab: false, showServerStateTab: true,
        showSettingsServersTab: true, showSettingsUsersTab: true, showSettingsServerConfigTab: true,
        showSettingsMailServersTab: true, showSettingsCustomAttributesTab: true, showDevicesServicesTab: false,
        operatorLayoutButtonsTextPixelSize: 14, operatorLayoutGroupsTextPixelSize: 14,
        operatorForcedFullScreenMode: false, operatorForcedOpeningOfControlArea: false,
        controlDefaultModeCellWidth: 150, controlDefaultModeCellHeight: 300,
        controlExtendedModeCellWidth: 150, controlExtendedModeCellHeight: 300,
        controlSimplifiedModeCellWidth: 150, controlSimplifiedModeCellHeight: 150
    })
    readonly property var sideDefaults: ({
        showAbonentsTab: true, showGroupsTab: true, showAutogroupsTab: false, showSelectorTab: false,
        showSelectorDevicesTab: false, showPropertiesTab: true
    })
    generalSettings: QtObject {
        id: general_store
        property int currentTheme: 1
        property real appScale: 1
        property int graphicsAPI: 0
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        property bool showAudioIndicatorTickmarks: false
        property bool saveBottomStackState: false
        property bool compactMode: false
        property bool confirmConnect: false
        property bool confirmDisconnect: false
        property bool showConnectionsToolbar: true
        property bool showConnectionsTab: true
        property bool showDevicesTab: true
        property bool showTrunksTab: true
        property bool showAutomationTab: true
        property bool showStatisticsTab: true
        property bool showAudioProcessingTab: true
        property bool showOperatorTab: false
        property bool showServerStateTab: true
        property bool showSettingsServersTab: true
        property bool showSettingsUsersTab: true
        property bool showSettingsServerConfigTab: true
        property bool showSettingsMailServersTab: true
        property bool showSettingsCustomAttributesTab: true
        property bool showDevicesServicesTab: false
        property int operatorLayoutButtonsTextPixelSize: 14
        property int operatorLayoutGroupsTextPixelSize: 14
        property bool operatorForcedFullScreenMode: false
        property bool operatorForcedOpeningOfControlArea: false
        property int controlDefaultModeCellWidth: 150
        property int controlDefaultModeCellHeight: 300
        property int controlExtendedModeCellWidth: 150
        property int controlExtendedModeCellHeight: 300
        property int controlSimplifiedModeCellWidth: 150
        property int controlSimplifiedModeCellHeight: 150
        // As the window's: every key back, the mode to Default and the theme to light at once.
        function resetDefaults() {
            for (const key in settingsWindow.defaults)
                general_store[key] = settingsWindow.defaults[key]
            settingsWindow.controlMode = 0
            settingsWindow.setTheme(1)
        }
    }
    // The window's "Shortcuts" category with its defaults.
    property QtObject shortcutsSettings: QtObject {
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
        property string toggleSearchBar: "Ctrl+F"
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
    }
    readonly property QtObject connectionsLeftAreaSettings: SideSettings { id: left_side; right: false }
    readonly property QtObject connectionsRightAreaSettings: SideSettings { id: right_side; right: true }

    function resetAll() {
        general_store.resetDefaults()
        left_side.resetDefaults()
        right_side.resetDefaults()
        left_side.resets = 0
        right_side.resets = 0
        themeCalls = []
        passwordCalls = []
    }
    function setTheme(theme) {
        generalSettings.currentTheme = theme
        themeCalls = themeCalls.concat([theme])
    }
    function changePassword(login, title) { passwordCalls = passwordCalls.concat([[login, title]]) }
    function controlModeToStr(mode) { return mode === 1 ? "Extended" : mode === 2 ? "Simplified" : "Default" }
    function getAllControlModes() {
        // In the language in force, as the window names them.
        return [{ string: qsTranslate("Main", "Default", "Control mode"), number: 0 },
                { string: qsTranslate("Main", "Extended"), number: 1 },
                { string: qsTranslate("Main", "Simplified"), number: 2 }]
    }

    component SideSettings: QtObject {
        id: side
        required property bool right
        property bool showDynamicPartnersTab: right
        property bool showAbonentsTab: true
        property bool showGroupsTab: true
        property bool showAutogroupsTab: false
        property bool showSelectorTab: false
        property bool showSelectorDevicesTab: false
        property bool showPropertiesTab: true
        property int resets: 0
        function resetDefaults() {
            for (const key in settingsWindow.sideDefaults)
                side[key] = settingsWindow.sideDefaults[key]
            showDynamicPartnersTab = right
            ++resets
        }
    }
}
