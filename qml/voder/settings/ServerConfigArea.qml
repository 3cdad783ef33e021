import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi
import "common" as SettingsCommon

// The server-wide parameters: the mixer's test signals and cycle statistics, and the global
// intercom, database and metrics values. Each group is sent whole, and only when edited.
Item {
    id: serverConfigArea
    objectName: "serverConfigArea"
    readonly property var mixer: _qml_bridge.mixerConfig
    readonly property var intercom: _qml_bridge.serverIntercomConfig
    readonly property var mixerControls: [sine1_freq, sine2_freq, sine1_level, sine2_level, statistics_check]
    readonly property var intercomControls: [alive_time, abonent_mode_box, on_air_check, master_name_check,
        indication_box, igs_mode_box, statistics_days, audit_days, permissible_alarm, critical_alarm]
    readonly property var operationModes: {
        const M = TolCommonUi.Enums.IntercomOperationMode
        const modes = Array.from(TolCommonUi.EnumConvert.translated.getAllIntercomOperationModes())
            .map(entry => entry.number).filter(mode => mode !== M.Undefined && mode !== M.Any)
        return TolCommonUi.EnumConvert.translated.getIntercomOperationModesWithComments(modes, false) // qmllint disable type
    }
    readonly property var indications: TolCommonUi.EnumConvert.translated.getAllIncomingConnectionIndication()
    // A control counts as edited when it differs from what loading showed: a server value the
    // control cannot show (out of range, a mode the list lacks) is no edit by itself, so nothing
    // is written back that nobody touched.
    readonly property bool hasUnsavedMixerChanges: mixerControls.some(control => control.edited)
    readonly property bool hasUnsavedServerIntercomConfig: intercomControls.some(control => control.edited)
    readonly property bool modifiedByUser: hasUnsavedMixerChanges || hasUnsavedServerIntercomConfig
    property alias applyButton: apply_button
    property alias resetButton: reset_button

    function loadMixer() {
        for (const control of mixerControls)
            control.load(mixer)
    }
    function loadIntercom(blank_if_missing) {
        for (const control of intercomControls)
            control.load(intercom, blank_if_missing === true)
    }
    function applyChanges() {
        if (hasUnsavedMixerChanges) {
            for (const control of mixerControls)
                mixer[control.key] = control.current
            _qml_bridge.updateMixerConfig()
        }
        if (hasUnsavedServerIntercomConfig) {
            for (const control of intercomControls) {
                // A box left without an entry keeps the value it could not show.
                if (control.current !== undefined)
                    intercom[control.key] = control.current
            }
            _qml_bridge.updateServerIntercomConfig()
        }
    }
    function resetChanges() {
        loadMixer()
        loadIntercom(true)
    }

    Connections {
        target: _qml_bridge
        function onMixerConfigChanged() { serverConfigArea.loadMixer() }
        function onServerIntercomConfigChanged() { serverConfigArea.loadIntercom() }
    }
    Component.onCompleted: {
        loadMixer()
        loadIntercom(false)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 4
        RowLayout {
            Layout.leftMargin: Style.settingsLeftMargin
            SettingsCommon.TitleLabel {
                text: qsTr("Complex parameters")
            }
            Button {
                id: apply_button
                objectName: "serverConfigApplyButton"
                text: qsTr("Apply")
                enabled: serverConfigArea.modifiedByUser
                onClicked: serverConfigArea.applyChanges()
            }
            Button {
                id: reset_button
                objectName: "serverConfigResetButton"
                text: qsTr("Reset")
                enabled: serverConfigArea.modifiedByUser
                onClicked: serverConfigArea.resetChanges()
            }
        }
        ScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Style.settingsLeftMargin
            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2
                width: childrenRect.width

                ConfigGroup {
                    caption: qsTr("Test signal settings")
                    SettingsLabel { text: qsTr("Test signal #1 frequency, Hz") }
                    SettingsLabel { text: qsTr("Test signal #2 frequency, Hz") }
                    ConfigInt { id: sine1_freq; key: "sine1Freq"; from: 20; to: 20000 }
                    ConfigInt { id: sine2_freq; key: "sine2Freq"; from: 20; to: 20000 }
                    SettingsLabel { text: qsTr("Test signal #1 level, dBFS") }
                    SettingsLabel { text: qsTr("Test signal #2 level, dBFS") }
                    ConfigLevel { id: sine1_level; key: "sine1dBFS" }
                    ConfigLevel { id: sine2_level; key: "sine2dBFS" }
                }
                ConfigGroup {
                    caption: qsTr("Global settings")
                    SettingsLabel { text: qsTr("Dynamic connection alive time, min") }
                    ConfigInt { id: alive_time; key: "dynamicConnectionAliveTimeMin"; from: 1; to: 720 }
                    SettingsLabel { text: qsTr("Default operation mode") }
                    ConfigCombo { id: abonent_mode_box; key: "defaultAbonentOperationMode"; model: serverConfigArea.operationModes }
                    SettingsLabel { text: qsTr("DECT registration Mode") }
                    ReadOnlyTextField {
                        objectName: "dectModeField"
                        Layout.preferredWidth: 199
                        wrapMode: TextInput.NoWrap
                        text: _qml_bridge.dectRegistrationMode === TolCommonUi.Enums.DectRegistrationMode.Undefined // qmllint disable type
                              ? "" : TolCommonUi.EnumConvert.translated.dectRegistrationModeToStr(_qml_bridge.dectRegistrationMode)
                    }
                    SettingsLabel { text: qsTr("Show ON AIR instead of TH group name (%1)").arg("KP-4XX") }
                    ConfigCheck { id: on_air_check; key: "doShowOnAirInKp4xxThGroup" }
                    SettingsLabel { text: qsTr("Show Replication Master name instead of group name") }
                    ConfigCheck { id: master_name_check; key: "doShowReplicationMasterNameInGroup" }
                    SettingsLabel { text: qsTr("Missed call indication") }
                    ConfigCombo { id: indication_box; key: "incomingConnectionIndication"; model: serverConfigArea.indications }
                    SettingsLabel { text: qsTr("IGS default operation mode") }
                    ConfigCombo { id: igs_mode_box; key: "defaultIgsOperationMode"; model: serverConfigArea.operationModes }
                    SettingsLabel { text: qsTr("Enable per-device mixer cycle statistics") }
                    ConfigCheck { id: statistics_check; key: "channelsCycleStatisticsEnabled" }
                }
                ConfigGroup {
                    caption: qsTr("Database settings")
                    SettingsLabel { text: qsTr("Statistics/actions records max days alive") }
                    ConfigInt { id: statistics_days; key: "statisticsRecordsMaxDaysAlive"; from: 1; to: 9999 }
                    SettingsLabel { text: qsTr("Audit records max days alive") }
                    ConfigInt { id: audit_days; key: "auditRecordsMaxDaysAlive"; from: 1; to: 9999 }
                }
                ConfigGroup {
                    caption: qsTr("Metrics validation settings")
                    SettingsLabel { text: qsTr("Alarm about exceeding the permissible mixing time") }
                    ConfigInt { id: permissible_alarm; key: "permissibleMixingTimeExceededAlarm"; from: 1; to: 9999 }
                    SettingsLabel { text: qsTr("Alarm about exceeding the critical mixing time") }
                    ConfigInt { id: critical_alarm; key: "criticalMixingTimeExceededAlarm"; from: 1; to: 9999 }
                }
            }
        }
    }

    component ConfigGroup: SettingsCommon.SettingsBackgroundRectangle {
        id: group
        required property string caption
        default property alias cells: group_grid.data
        width: Math.max(440, group_grid.implicitWidth + 12)
        height: group_grid.implicitHeight + 12
        GridLayout {
            id: group_grid
            x: 6
            y: 6
            columns: 2
            columnSpacing: 10
            SettingsLabel {
                Layout.columnSpan: 2
                text: group.caption
                font.bold: true
            }
        }
    }
    // Each control knows its object property, loads itself from the object and reports whether it
    // differs from what it showed after loading.
    component ConfigInt: IntTextField {
        id: int_field
        required property string key
        property string loadedText: ""
        readonly property bool edited: text !== loadedText
        // What Apply sends, clamped as leaving the field would have done.
        readonly property int current: text === "" ? from : Math.min(Math.max(integer, from), to)
        function load(object) {
            text = String(object[key])
            loadedText = text
        }
        objectName: key + "Field"
        Layout.preferredWidth: 80
    }
    component ConfigLevel: SpinBox {
        required property string key
        property int loadedValue: 0
        readonly property bool edited: value !== loadedValue
        readonly property int current: value
        function load(object) {
            value = object[key]
            loadedValue = value
        }
        objectName: key + "Spin"
        from: -30
        to: 0
        stepSize: 1
        editable: true
    }
    component ConfigCheck: CheckBox {
        required property string key
        property bool loadedChecked: false
        readonly property bool edited: checked !== loadedChecked
        readonly property bool current: checked
        function load(object) {
            checked = object[key]
            loadedChecked = checked
        }
        objectName: key + "Check"
    }
    component ConfigCombo: ComboBox {
        id: configCombo
        required property string key
        property int loadedIndex: -1
        readonly property bool edited: currentIndex !== loadedIndex
        readonly property var current: currentIndex >= 0 ? currentValue : undefined
        // A value the list lacks shows the first entry, or none on Reset; either way it is written
        // only with an edit of its group.
        function load(object, blank_if_missing) {
            const at = Array.from(model || []).findIndex(entry => entry.number === object[key])
            currentIndex = at >= 0 ? at : (count > 0 && !blank_if_missing ? 0 : -1)
            loadedIndex = currentIndex
        }
        objectName: key + "Box"
        Layout.preferredWidth: 199
        textRole: "string"
        valueRole: "number"
        TolCommonUi.ChoiceKeeper { box: configCombo }
    }
}
