import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi
import qt_common_gui as QtCommonUi
import "common" as SettingsCommon

// The console's own preferences: the window's "General_settings", the bridge's stored console
// settings and the control mode. Controls hold the edits until Apply; Reset reloads them.
Item {
    id: generalArea
    objectName: "generalSettingsArea"
    readonly property var settings: appWindow.generalSettings
    readonly property bool isAdmin: _qml_bridge.currentUserRole === TolCommonUi.Enums.UserRole.Voder
    readonly property bool debugMode: typeof _debug !== "undefined" && _debug === true
    // The check boxes kept in "General_settings", in the order Apply writes them.
    readonly property var settingChecks: [tickmarks_check, bottom_state_check, compact_check, auto_apply_check,
        confirm_connect_check, confirm_disconnect_check, toolbar_check, forced_full_screen_check,
        forced_control_check, lazy_check, connections_tab_check, devices_tab_check, trunks_tab_check,
        automation_tab_check, statistics_tab_check, audio_tab_check, operator_tab_check, server_state_tab_check,
        server_config_tab_check, users_tab_check, servers_tab_check, mail_tab_check, attributes_tab_check,
        services_tab_check]
    readonly property var operatorControls: [buttons_text_spin, groups_text_spin, forced_full_screen_check,
        forced_control_check]
    readonly property var sideGroups: [left_tabs, right_tabs]
    readonly property var inputDevices: _qml_bridge.getInputAudioDevices()
    readonly property var outputDevices: _qml_bridge.getOutputAudioDevices()
    readonly property var languages: TolCommonUi.EnumConvert.translated.getAllLanguages()
    readonly property var graphicsBackends: TolCommonUi.EnumConvert.translated.getAllQtQuickBackend()
    // Named by the window's functions: read again at each language change (the box keeps its choice).
    readonly property var controlModes: TolCommonUi.EnumConvert.translated ? appWindow.getAllControlModes() : []
    readonly property var themes: [
        { string: qsTr("Light"), number: TolCommonUi.ColorScheme.Light },
        { string: qsTr("Dark"), number: TolCommonUi.ColorScheme.Dark },
        { string: qsTr("System"), number: TolCommonUi.ColorScheme.Unknown }
    ]
    readonly property string cellWidthKey: "control" + appWindow.controlModeToStr(mode_box.currentValue) + "ModeCellWidth"
    readonly property string cellHeightKey: "control" + appWindow.controlModeToStr(mode_box.currentValue) + "ModeCellHeight"
    readonly property bool modifiedByUser: {
        if (language_box.currentIndex >= 0 && language_box.currentValue !== _qml_bridge.uiLanguage)
            return true
        if (theme_box.currentIndex >= 0 && theme_box.currentValue !== settings.currentTheme)
            return true
        if (scale_slider.value !== settings.appScale
                || (graphics_box.currentIndex >= 0 && graphics_box.currentValue !== settings.graphicsAPI))
            return true
        // A stored device the list lacks leaves its box empty without counting as an edit: the
        // page would otherwise stay modified for ever on a machine without that device.
        if (input_box.currentIndex >= 0 && input_box.currentText !== _qml_bridge.inputDeviceName)
            return true
        if (output_box.currentIndex >= 0 && output_box.currentText !== _qml_bridge.outputDeviceName)
            return true
        if (input_queue_field.text !== String(_qml_bridge.recordQueueSizeMs)
                || output_queue_field.text !== String(_qml_bridge.playbackQueueSizeMs))
            return true
        if (settingChecks.some(check => check.checked !== settings[check.key]))
            return true
        if (device_name_check.checked !== _qml_bridge.treeViewShowDeviceName
                || abonent_name_check.checked !== _qml_bridge.treeViewShowAbonentName)
            return true
        if (buttons_text_spin.value !== settings[buttons_text_spin.key] || groups_text_spin.value !== settings[groups_text_spin.key])
            return true
        if (mode_box.currentIndex >= 0 && mode_box.currentValue !== appWindow.controlMode)
            return true
        if (width_field.text !== String(settings[cellWidthKey]) || height_field.text !== String(settings[cellHeightKey]))
            return true
        return left_tabs.modified || right_tabs.modified
    }
    // The label column of a full-width frame: half of it less the spacing and the insets.
    readonly property real columnWidth: (first_frame.width - 12 - 10) / 2
    // Replaced by tests; the desktop's handler for the working folder.
    property var openUrl: url => Qt.openUrlExternally(url)
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias restoreButton: restore_button
    property alias restartDialog: restart_dialog
    property alias restoreDialog: restore_dialog
    property alias licensesDialog: licenses_dialog
    property alias logsDialog: logs_dialog
    property alias leftTabs: left_tabs
    property alias rightTabs: right_tabs

    function comboIndex(list, value, role) {
        return Array.from(list || []).findIndex(entry => entry[role] === value)
    }
    function cellSizeValid(field) { return field.text !== "" && field.acceptableInput }
    function loadCellSizes() {
        width_field.text = String(settings[cellWidthKey])
        height_field.text = String(settings[cellHeightKey])
    }
    function loadOperatorControls() {
        buttons_text_spin.value = settings[buttons_text_spin.key]
        groups_text_spin.value = settings[groups_text_spin.key]
        forced_full_screen_check.checked = settings[forced_full_screen_check.key]
        forced_control_check.checked = settings[forced_control_check.key]
    }
    function resetChanges() {
        language_box.currentIndex = comboIndex(languages, _qml_bridge.uiLanguage, "number")
        theme_box.currentIndex = comboIndex(themes, settings.currentTheme, "number")
        scale_slider.value = settings.appScale
        graphics_box.currentIndex = comboIndex(graphicsBackends, settings.graphicsAPI, "number")
        input_box.currentIndex = comboIndex(inputDevices, _qml_bridge.inputDeviceName, "string")
        output_box.currentIndex = comboIndex(outputDevices, _qml_bridge.outputDeviceName, "string")
        input_queue_field.text = String(_qml_bridge.recordQueueSizeMs)
        output_queue_field.text = String(_qml_bridge.playbackQueueSizeMs)
        for (const check of settingChecks)
            check.checked = settings[check.key]
        device_name_check.checked = _qml_bridge.treeViewShowDeviceName
        abonent_name_check.checked = _qml_bridge.treeViewShowAbonentName
        loadOperatorControls()
        mode_box.currentIndex = comboIndex(controlModes, appWindow.controlMode, "number")
        loadCellSizes()
        for (const group of sideGroups)
            group.resetChanges()
    }
    function applyChanges() {
        let restart = false
        if (language_box.currentIndex >= 0 && language_box.currentValue !== _qml_bridge.uiLanguage) {
            _qml_bridge.uiLanguage = language_box.currentValue
            restart = true
        }
        if (theme_box.currentIndex >= 0 && theme_box.currentValue !== settings.currentTheme)
            appWindow.setTheme(theme_box.currentValue)
        if (settings.appScale !== scale_slider.value) {
            settings.appScale = scale_slider.value
            restart = true
        }
        if (graphics_box.currentIndex >= 0 && settings.graphicsAPI !== graphics_box.currentValue) {
            settings.graphicsAPI = graphics_box.currentValue
            restart = true
        }
        if (input_box.currentIndex >= 0 && input_box.currentText !== _qml_bridge.inputDeviceName)
            _qml_bridge.inputDeviceName = input_box.currentText
        if (input_queue_field.acceptableInput)
            _qml_bridge.recordQueueSizeMs = input_queue_field.integer
        if (output_box.currentIndex >= 0 && output_box.currentText !== _qml_bridge.outputDeviceName)
            _qml_bridge.outputDeviceName = output_box.currentText
        if (output_queue_field.acceptableInput)
            _qml_bridge.playbackQueueSizeMs = output_queue_field.integer
        for (const group of sideGroups)
            group.applyChanges()
        let titles = false
        if (device_name_check.checked !== _qml_bridge.treeViewShowDeviceName) {
            _qml_bridge.treeViewShowDeviceName = device_name_check.checked
            titles = true
        }
        if (abonent_name_check.checked !== _qml_bridge.treeViewShowAbonentName) {
            _qml_bridge.treeViewShowAbonentName = abonent_name_check.checked
            titles = true
        }
        if (mode_box.currentIndex >= 0) {
            // The keys follow the mode box, so read them before the window's mode moves.
            const width_key = cellWidthKey
            const height_key = cellHeightKey
            appWindow.controlMode = mode_box.currentValue
            // An empty or out-of-range size is not written: its field stays marked and the stored one holds.
            if (cellSizeValid(width_field))
                settings[width_key] = width_field.integer
            if (cellSizeValid(height_field))
                settings[height_key] = height_field.integer
        }
        settings[buttons_text_spin.key] = buttons_text_spin.value
        settings[groups_text_spin.key] = groups_text_spin.value
        for (const check of settingChecks)
            settings[check.key] = check.checked
        if (restart)
            restart_dialog.open()
        if (titles)
            Qt.callLater(updateAbonentsTitleFormatting) // qmllint disable type
    }
    function resetDefaults() {
        settings.resetDefaults()
        _qml_bridge.resetDefaultStorageSettings()
        appWindow.connectionsLeftAreaSettings.resetDefaults()
        left_tabs.resetChanges()
        appWindow.connectionsRightAreaSettings.resetDefaults()
        right_tabs.resetChanges()
        resetChanges()
    }
    function updateAbonentsTitleFormatting() {
        if (typeof _icom_data_manager !== "undefined" && _icom_data_manager)
            _icom_data_manager.updateAbonentsTitleFormatting()
    }

    onModifiedByUserChanged: {
        if (modifiedByUser && settings.autoApplyChanges)
            Qt.callLater(applyChanges) // qmllint disable type
    }
    Component.onCompleted: resetChanges()

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 4
        RowLayout {
            Layout.leftMargin: Style.settingsLeftMargin
            Layout.maximumWidth: first_frame.width + Style.settingsLeftMargin
            SettingsCommon.TitleLabel {
                Layout.fillWidth: true
                text: qsTr("General")
            }
            Button {
                id: apply_button
                objectName: "generalApplyButton"
                text: qsTr("Apply")
                enabled: generalArea.modifiedByUser
                onClicked: generalArea.applyChanges()
            }
            Button {
                id: reset_button
                objectName: "generalResetButton"
                text: qsTr("Reset")
                enabled: generalArea.modifiedByUser
                onClicked: generalArea.resetChanges()
            }
            Button {
                id: restore_button
                objectName: "generalRestoreButton"
                text: qsTr("Restore defaults")
                onClicked: restore_dialog.open()
            }
        }
        // The frames run down in columns; a column taller than the page, or more columns than
        // its width, scroll.
        Flickable {
            id: frames_scroll
            objectName: "generalFramesScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Style.settingsLeftMargin
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: frames_flow.width
            contentHeight: Math.max(frames_flow.childrenRect.height, frames_flow.height)
            ScrollBar.horizontal: ScrollBar {
                id: frames_hbar
                policy: frames_scroll.contentWidth > frames_scroll.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ScrollBar.vertical: ScrollBar {
                objectName: "generalFramesVerticalBar"
                policy: frames_scroll.contentHeight > frames_scroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            Flow {
                id: frames_flow
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2
                width: childrenRect.width
                height: frames_scroll.height - frames_hbar.height - 3

                SettingsFrame {
                    id: first_frame
                    width: 520
                    SettingRow {
                        label: qsTr("Language")
                        ComboBox {
                            id: language_box
                            objectName: "languageBox"
                            model: generalArea.languages
                            textRole: "string"
                            valueRole: "number"
                            TolCommonUi.ChoiceKeeper { box: language_box }
                        }
                    }
                    SettingRow {
                        label: qsTr("Theme")
                        ComboBox {
                            id: theme_box
                            objectName: "themeBox"
                            model: generalArea.themes
                            textRole: "string"
                            valueRole: "number"
                            TolCommonUi.ChoiceKeeper { box: theme_box }
                        }
                    }
                    SettingRow {
                        label: qsTr("Scale")
                        ColumnLayout {
                            spacing: 0
                            Slider {
                                id: scale_slider
                                objectName: "scaleSlider"
                                Layout.fillWidth: true
                                from: 1
                                to: 2
                                stepSize: 0.25
                                snapMode: Slider.SnapAlways
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Repeater {
                                    model: ["100", "125", "150", "175", "200"]
                                    Label {
                                        required property string modelData
                                        Layout.fillWidth: true
                                        horizontalAlignment: Text.AlignHCenter
                                        text: modelData
                                        color: Style.palette.windowText
                                    }
                                }
                            }
                        }
                    }
                    SettingRow {
                        label: qsTr("Graphics API")
                        ComboBox {
                            id: graphics_box
                            objectName: "graphicsBox"
                            model: generalArea.graphicsBackends
                            textRole: "string"
                            valueRole: "number"
                            TolCommonUi.ChoiceKeeper { box: graphics_box }
                        }
                    }
                    Button {
                        objectName: "changePasswordButton"
                        Layout.fillWidth: true
                        visible: _qml_bridge.dataLoaded
                        text: qsTr("Change password")
                        onClicked: appWindow.changePassword(_qml_bridge.loginUserName, qsTr("Change password"))
                    }
                    SettingCheck { id: tickmarks_check; key: "showAudioIndicatorTickmarks"; label: qsTr("Show audio indicator tick marks") }
                    SettingCheck { id: bottom_state_check; key: "saveBottomStackState"; label: qsTr("Save bottom tab state") }
                    SettingCheck {
                        id: compact_check
                        key: "compactMode"
                        label: qsTr("Compact mode (for developers)")
                        visible: generalArea.debugMode
                    }
                    SettingCheck { id: auto_apply_check; key: "autoApplyChanges"; label: qsTr("Auto apply changes") }
                    SettingCheck { id: confirm_connect_check; key: "confirmConnect"; label: qsTr("Confirm connect") }
                    SettingCheck { id: confirm_disconnect_check; key: "confirmDisconnect"; label: qsTr("Confirm disconnect") }
                    SettingCheck {
                        id: toolbar_check
                        key: "showConnectionsToolbar"
                        label: qsTr("Show toolbar in Connections tab")
                        visible: connections_tab_check.checked
                    }
                    SettingCheck {
                        id: device_name_check
                        key: "treeViewShowDeviceName"
                        label: qsTr("Show device name")
                        // At least one of the two names stays in the titles.
                        onToggled: if (!checked && !abonent_name_check.checked) abonent_name_check.checked = true
                    }
                    SettingCheck {
                        id: abonent_name_check
                        key: "treeViewShowAbonentName"
                        label: qsTr("Show abonent name")
                        onToggled: if (!checked && !device_name_check.checked) device_name_check.checked = true
                    }
                }

                SettingsFrame {
                    caption: qsTr("Info")
                    SettingRow {
                        label: qsTr("Build release")
                        ReadOnlyTextField { Layout.fillWidth: true; wrapMode: TextInput.NoWrap; text: _qml_bridge.buildRelease }
                    }
                    SettingRow {
                        label: qsTr("Build date")
                        ReadOnlyTextField { Layout.fillWidth: true; wrapMode: TextInput.NoWrap; text: _qml_bridge.buildDate }
                    }
                    SettingRow {
                        label: qsTr("Build full info")
                        ReadOnlyTextField { Layout.fillWidth: true; wrapMode: TextInput.NoWrap; text: _qml_bridge.buildFullInfo }
                    }
                    GridLayout {
                        columns: 2
                        columnSpacing: 10
                        LinkLabel {
                            objectName: "licensesLink"
                            text: qsTr("Third-party licenses")
                            onActivated: licenses_dialog.open()
                        }
                        LinkLabel {
                            objectName: "logsLink"
                            visible: generalArea.isAdmin
                            text: qsTr("Logs")
                            onActivated: logs_dialog.open()
                        }
                        LinkLabel {
                            objectName: "dataFolderLink"
                            visible: generalArea.isAdmin
                            text: qsTr("Application data folder")
                            onActivated: generalArea.openUrl(_qml_bridge.getApplicationWorkingPath())
                        }
                    }
                }

                SettingsFrame {
                    caption: qsTr("Application audio settings")
                    SettingRow {
                        label: qsTr("Input device")
                        ComboBox {
                            id: input_box
                            objectName: "inputDeviceBox"
                            Layout.fillWidth: true
                            model: generalArea.inputDevices
                            textRole: "string"
                        }
                    }
                    SettingRow {
                        label: qsTr("Input queue size, ms")
                        QueueField { id: input_queue_field; objectName: "inputQueueField" }
                    }
                    SettingRow {
                        label: qsTr("Output device")
                        ComboBox {
                            id: output_box
                            objectName: "outputDeviceBox"
                            Layout.fillWidth: true
                            model: generalArea.outputDevices
                            textRole: "string"
                        }
                    }
                    SettingRow {
                        label: qsTr("Output queue size, ms")
                        QueueField { id: output_queue_field; objectName: "outputQueueField" }
                    }
                }

                SettingsFrame {
                    objectName: "operatorFrame"
                    caption: qsTr("Operator interface")
                    visible: operator_tab_check.checked
                    SettingRow {
                        label: qsTr("Operator buttons text size")
                        TextSizeSpin { id: buttons_text_spin; key: "operatorLayoutButtonsTextPixelSize" }
                    }
                    SettingRow {
                        label: qsTr("Operator groups text size")
                        TextSizeSpin { id: groups_text_spin; key: "operatorLayoutGroupsTextPixelSize" }
                    }
                    SettingCheck { id: forced_full_screen_check; key: "operatorForcedFullScreenMode"; label: qsTr("Force full screen mode") }
                    SettingCheck {
                        id: forced_control_check
                        key: "operatorForcedOpeningOfControlArea"
                        label: qsTr("Force opening of the control area")
                    }
                }

                SettingsFrame {
                    caption: qsTr("Control")
                    SettingRow {
                        label: qsTr("Mode")
                        ComboBox {
                            id: mode_box
                            objectName: "controlModeBox"
                            model: generalArea.controlModes
                            textRole: "string"
                            valueRole: "number"
                            TolCommonUi.ChoiceKeeper { box: mode_box }
                            // Another mode shows that mode's stored sizes; typed sizes go.
                            onActivated: generalArea.loadCellSizes()
                        }
                    }
                    SettingRow {
                        id: width_row
                        label: qsTr("Cell width")
                        labelState: generalArea.cellSizeValid(width_field) ? "" : "invalid"
                        CellSizeField { id: width_field; objectName: "cellWidthField" }
                    }
                    SettingRow {
                        label: qsTr("Cell height")
                        labelState: generalArea.cellSizeValid(height_field) ? "" : "invalid"
                        CellSizeField { id: height_field; objectName: "cellHeightField" }
                    }
                }

                SettingsFrame {
                    visible: generalArea.debugMode
                    SettingCheck {
                        id: lazy_check
                        key: "lazyLoadTabs"
                        label: qsTr("Lazy loading (for developers)")
                        ToolTip.visible: hovered
                        ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval // qmllint disable type
                        ToolTip.text: qsTr("Restart for changes to take effect")
                    }
                }

                FramePair {
                    SettingsFrame {
                        caption: qsTr("Top-level tabs")
                        width: (first_frame.width - frames_flow.spacing) / 2
                        SettingCheck { id: connections_tab_check; key: "showConnectionsTab"; label: qsTr("Connections"); alignRight: true }
                        SettingCheck { id: devices_tab_check; key: "showDevicesTab"; label: qsTr("Devices"); alignRight: true }
                        SettingCheck { id: trunks_tab_check; key: "showTrunksTab"; label: qsTr("Trunks"); alignRight: true }
                        SettingCheck { id: automation_tab_check; key: "showAutomationTab"; label: qsTr("Automation"); alignRight: true }
                        SettingCheck {
                            id: statistics_tab_check
                            key: "showStatisticsTab"
                            label: qsTr("Logging")
                            alignRight: true
                            visible: generalArea.isAdmin
                        }
                        SettingCheck { id: audio_tab_check; key: "showAudioProcessingTab"; label: qsTr("Audio processing"); alignRight: true }
                        SettingCheck {
                            id: operator_tab_check
                            key: "showOperatorTab"
                            label: qsTr("Operator")
                            alignRight: true
                            // Without the Operator tab its frame goes, and its edits with it.
                            onToggled: if (!checked) generalArea.loadOperatorControls()
                        }
                        SettingCheck { id: server_state_tab_check; key: "showServerStateTab"; label: qsTr("Servers"); alignRight: true }
                    }
                    SettingsFrame {
                        caption: qsTr("Settings tabs")
                        width: (first_frame.width - frames_flow.spacing) / 2
                        SettingCheck {
                            id: server_config_tab_check
                            key: "showSettingsServerConfigTab"
                            label: qsTr("Complex parameters")
                            alignRight: true
                        }
                        SettingCheck {
                            id: users_tab_check
                            key: "showSettingsUsersTab"
                            label: qsTr("Administration")
                            alignRight: true
                            visible: generalArea.isAdmin
                        }
                        SettingCheck { id: servers_tab_check; key: "showSettingsServersTab"; label: qsTr("Connection profiles"); alignRight: true }
                        SettingCheck {
                            id: mail_tab_check
                            key: "showSettingsMailServersTab"
                            label: qsTr("Mail servers")
                            alignRight: true
                            visible: generalArea.isAdmin
                        }
                        SettingCheck {
                            id: attributes_tab_check
                            key: "showSettingsCustomAttributesTab"
                            label: qsTr("Custom attributes")
                            alignRight: true
                        }
                    }
                }

                FramePair {
                    ConnectionsSideTabsSettingsArea {
                        id: left_tabs
                        objectName: "leftSideTabs"
                        caption: qsTr("Connections left tabs")
                        width: (first_frame.width - frames_flow.spacing) / 2
                        sideSettings: appWindow.connectionsLeftAreaSettings
                    }
                    ConnectionsSideTabsSettingsArea {
                        id: right_tabs
                        objectName: "rightSideTabs"
                        caption: qsTr("Connections right tabs")
                        width: (first_frame.width - frames_flow.spacing) / 2
                        sideSettings: appWindow.connectionsRightAreaSettings
                    }
                }

                FramePair {
                    SettingsFrame {
                        id: device_tabs_frame
                        caption: qsTr("Device tabs")
                        width: (first_frame.width - frames_flow.spacing) / 2
                        SettingCheck { id: services_tab_check; key: "showDevicesServicesTab"; label: qsTr("Services"); alignRight: true }
                    }
                    SettingsFrame {
                        width: (first_frame.width - frames_flow.spacing) / 2
                        height: device_tabs_frame.height
                    }
                }
            }
        }
    }

    // A framed column of rows, as wide as the first frame unless given; a caption makes its first row.
    component SettingsFrame: SettingsCommon.SettingsBackgroundRectangle {
        id: frame
        property string caption: ""
        default property alias rows: frame_column.data
        width: first_frame.width
        height: frame_column.implicitHeight + 12
        ColumnLayout {
            id: frame_column
            x: 6
            y: 6
            width: frame.width - 12
            spacing: 4
            SettingsLabel {
                visible: frame.caption !== ""
                text: frame.caption
                font.bold: true
            }
        }
    }
    component FramePair: Row {
        spacing: frames_flow.spacing
    }
    // A label in the left half, its control in the right half.
    component SettingRow: RowLayout {
        id: setting_row
        required property string label
        property string labelState: ""
        Layout.fillWidth: true
        spacing: 10
        SettingsLabel {
            Layout.preferredWidth: generalArea.columnWidth
            text: setting_row.label
            state: setting_row.labelState
        }
    }
    // A check box over a stored boolean; `key` names the preference.
    component SettingCheck: RowLayout {
        id: check_row
        required property string key
        required property string label
        property bool alignRight: false
        property alias checked: check_box.checked
        readonly property alias hovered: check_box.hovered
        signal toggled()
        Layout.fillWidth: true
        spacing: 10
        SettingsLabel {
            Layout.preferredWidth: check_row.alignRight ? 1 : generalArea.columnWidth
            Layout.fillWidth: check_row.alignRight
            text: check_row.label
        }
        CheckBox {
            id: check_box
            objectName: check_row.key + "Check"
            onToggled: check_row.toggled()
        }
        Item { Layout.fillWidth: !check_row.alignRight }
    }
    component QueueField: TolTextField {
        readonly property int integer: parseInt(text, 10)
        Layout.preferredWidth: 57
        validator: IntValidator {}
    }
    component CellSizeField: QueueField {
        id: cell_field
        validator: IntValidator { bottom: 150; top: 2000 }
        color: generalArea.cellSizeValid(cell_field) ? Style.palette.text : Style.redText
    }
    component TextSizeSpin: VerticalSpinBox {
        required property string key
        objectName: key + "Spin"
        from: 1
        to: 99
        editable: true
        Layout.preferredWidth: 57
    }
    component LinkLabel: Label {
        id: link
        signal activated()
        font.underline: true
        font.pixelSize: Style.pageLabelPixelSize
        color: Style.palette.link
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: link.activated()
        }
    }

    InfoDialog {
        id: restart_dialog
        objectName: "restartDialog"
        message: qsTr("Please, restart the application to apply settings")
    }
    ConfirmDialog {
        id: restore_dialog
        objectName: "restoreDefaultsDialog"
        title: qsTr("Reset to defaults")
        message: qsTr("Please confirm restoring default settings")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: generalArea.resetDefaults()
    }
    IconlessDialog {
        id: licenses_dialog
        objectName: "licensesDialog"
        width: 400
        height: 500
        title: qsTr("Third-party licenses")
        standardButtons: Dialog.Close
        readonly property var licenses: [{
            title: "Qt (" + _qml_bridge.qtVersionDetails() + ")",
            license: "LGPLv3",
            text: _qml_bridge.thirdPartyLicenseLgplV3(),
            link: "https://www.qt.io/download-open-source"
        }]
        Flickable {
            id: licenses_view
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: licenses_column.height
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: licenses_column
                width: licenses_view.width
                spacing: 10
                Repeater {
                    model: licenses_dialog.licenses
                    Rectangle {
                        id: license_box
                        required property var modelData
                        property bool textShown: false
                        width: licenses_column.width
                        height: license_column.height + 10
                        color: Style.palette.midlight
                        border.color: Style.palette.mid
                        Column {
                            id: license_column
                            x: 5
                            y: 5
                            width: license_box.width - 10
                            spacing: 5
                            Label {
                                width: license_column.width
                                wrapMode: Text.WordWrap
                                text: license_box.modelData.title
                            }
                            LinkLabel {
                                objectName: "licenseToggle"
                                text: qsTr("License: ") + license_box.modelData.license
                                      + (license_box.textShown ? qsTr(" <hide>") : qsTr(" <show>"))
                                textFormat: Text.PlainText
                                onActivated: license_box.textShown = !license_box.textShown
                            }
                            Label {
                                id: source_link
                                textFormat: Text.RichText
                                text: "<a href=\"" + license_box.modelData.link + "\">" + qsTr("Download source") + "</a>"
                                onLinkActivated: link => Qt.openUrlExternally(link)
                                HoverHandler { cursorShape: source_link.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
                            }
                            TextEdit {
                                objectName: "licenseText"
                                width: license_column.width
                                visible: license_box.textShown
                                readOnly: true
                                wrapMode: Text.WordWrap
                                textFormat: Text.RichText
                                color: Style.palette.text
                                text: license_box.modelData.text
                            }
                        }
                    }
                }
            }
        }
    }
    IconlessDialog {
        id: logs_dialog
        objectName: "logsDialog"
        width: Math.min(generalArea.width, 800)
        height: Math.min(generalArea.height, 600)
        title: qsTr("Logs")
        standardButtons: Dialog.Close
        Loader {
            anchors.fill: parent
            active: logs_dialog.opened
            sourceComponent: QtCommonUi.DebugLogArea {
                debugLogger: _qml_bridge.debugLogger
                closeButtonVisible: false
            }
        }
    }
}
