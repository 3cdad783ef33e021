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

    Settings {
        id: window_settings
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
        property alias mainStackRatio: window.mainStackRatio
    }
    Settings {
        id: general_settings
        category: "General_settings"
        property alias pushToTalkAllowed: window.pushToTalkAllowed
        property int currentTheme: TolCommonUi.ColorScheme.Unknown
        property int graphicsAPI: TolCommonUi.Enums.QtQuickBackend.Default
        property string storedControlMode: "Default"
        property bool saveBottomStackState: false
        property int bottomStackCurrentIndex: -1
        property bool operatorForcedOpeningOfControlArea: false
        property bool compactMode: false
        property bool lazyLoadTabs: false
        property bool autoApplyChanges: false
        property bool showAudioIndicatorTickmarks: false
        property bool showConnectionsTab: true
        property bool showDevicesTab: true
        property bool showTrunksTab: true
        property bool showAutomationTab: true
        property bool showStatisticsTab: true
        property bool showAudioProcessingTab: true
        property bool showOperatorTab: false
        property bool showServerStateTab: true
        property int controlDefaultModeCellWidth: 150
        property int controlDefaultModeCellHeight: 300
        property int controlExtendedModeCellWidth: 150
        property int controlExtendedModeCellHeight: 300
        property int controlSimplifiedModeCellWidth: 150
        property int controlSimplifiedModeCellHeight: 150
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
    function roleText(role) { return TolCommonUi.EnumConvert.serverRoleToStr(role) }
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
        if (visibility === Window.FullScreen)
            visibility = Window.Windowed
        Qt.callLater(window.close) // qmllint disable type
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
            const stored = general_settings.bottomStackCurrentIndex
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
                general_settings.bottomStackCurrentIndex = bottom_stack.currentIndex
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

    Component.onCompleted: {
        controlMode = controlModeFromStr(general_settings.storedControlMode)
        applyTheme(general_settings.currentTheme)
        restoreGeometry()
    }
    onClosing: (close) => {
        if (testModesOn && !forceClose) {
            close.accepted = false
            reset_test_modes_on_close_dialog.open()
            return
        }
        general_settings.storedControlMode = controlModeToStr(controlMode)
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
                // The control cells and the managed panels join these pages with their screens.
                Item {
                    id: control_page
                    objectName: "controlPage"
                    readonly property int cellHeight: window.generalSettings[window.controlHeightPropertyName]
                    readonly property int margins: 10
                }
                Item { objectName: "remotePanelPage" }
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
        id: main_area_component
        MainArea {
            isCurrent: StackView.status === StackView.Active
        }
    }
    // Operator pages: empty until the operator's screens are built.
    Component {
        id: operator_area_component
        Item {
            objectName: "operatorArea"
            property bool isCurrent: StackView.status === StackView.Active
            property bool onlyOperatorMode: true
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

    Menu {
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
