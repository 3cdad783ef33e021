import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import voder.gui

// The server parameters page over the bridge fake's two configuration objects: which group is
// sent with which values, clamping of the fields, a server change while the other group is being
// edited, server values the controls cannot show, and the DECT mode.
TestCase {
    id: testCase
    name: "ServerConfig"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    readonly property int vox: TolCommonUi.Enums.IntercomOperationMode.Vox
    readonly property int listenTap: TolCommonUi.Enums.IntercomOperationMode.ListenTap
    readonly property int any: TolCommonUi.Enums.IntercomOperationMode.Any

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    SettingsDataManager { id: manager }
    Component {
        id: frame_component
        SettingsTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
            palette: Style.palette  // as the main window passes it on
        }
    }
    property var frame: null

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", manager)
    }
    function init() {
        bridge.reset()
        bridge.permissions = ["SettingsServerConfig", "SettingsGeneral"]
        _context.clearSettings()
        appWindow.resetAll()
        setConfig({ sine1Freq: 1000, sine2Freq: 2000, sine1dBFS: -10, sine2dBFS: -12, channelsCycleStatisticsEnabled: false },
                  { dynamicConnectionAliveTimeMin: 30, defaultAbonentOperationMode: vox, doShowOnAirInKp4xxThGroup: false,
                    doShowReplicationMasterNameInGroup: false, incomingConnectionIndication: 0,
                    defaultIgsOperationMode: listenTap, statisticsRecordsMaxDaysAlive: 90, auditRecordsMaxDaysAlive: 365,
                    permissibleMixingTimeExceededAlarm: 5, criticalMixingTimeExceededAlarm: 10 })
        bridge.dectRegistrationMode = TolCommonUi.Enums.DectRegistrationMode.Undefined
        bridge.configSends = []
    }
    function setConfig(mixer, intercom) {
        for (const key in mixer)
            bridge.mixerConfig[key] = mixer[key]
        for (const key in intercom)
            bridge.serverIntercomConfig[key] = intercom[key]
    }
    function makePage() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 1)
        frame = createTemporaryObject(frame_component, testCase)
        verify(frame)
        tryVerify(() => frame.pageAt(1) !== null)
        const page = frame.pageAt(1)
        tryCompare(frame, "shownPage", page)
        return page
    }
    function control(page, name) {
        const item = findChild(page, name)
        verify(item, name)
        return item
    }
    readonly property var storedIntercom: [30, vox, false, false, 0, listenTap, 90, 365, 5, 10]
    readonly property var storedMixer: [1000, 2000, -10, -12, false]

    // One edit each, then Apply: which groups go, with all their values.
    function test_apply_data() {
        return [
            { tag: "a frequency", edit: p => { control(p, "sine1FreqField").text = "440" },
              sends: [["mixer", [440, 2000, -10, -12, false]]] },
            { tag: "a level", edit: p => { control(p, "sine2dBFSSpin").value = -3 },
              sends: [["mixer", [1000, 2000, -10, -3, false]]] },
            { tag: "mixer statistics, shown with the global ones", edit: p => { control(p, "channelsCycleStatisticsEnabledCheck").checked = true },
              sends: [["mixer", [1000, 2000, -10, -12, true]]] },
            { tag: "replication master name alone", edit: p => { control(p, "doShowReplicationMasterNameInGroupCheck").checked = true },
              sends: [["intercom", [30, vox, false, true, 0, listenTap, 90, 365, 5, 10]]] },
            { tag: "a mode", edit: p => { control(p, "defaultIgsOperationModeBox").currentIndex = 0 },
              sends: [["intercom", [30, vox, false, false, 0, vox, 90, 365, 5, 10]]] },
            { tag: "an unfinished number is clamped", edit: p => { control(p, "dynamicConnectionAliveTimeMinField").text = "1000" },
              sends: [["intercom", [720, vox, false, false, 0, listenTap, 90, 365, 5, 10]]] },
            { tag: "both groups", edit: p => { control(p, "sine2FreqField").text = "3000"
                                               control(p, "auditRecordsMaxDaysAliveField").text = "30" },
              sends: [["mixer", [1000, 3000, -10, -12, false]], ["intercom", [30, vox, false, false, 0, listenTap, 90, 30, 5, 10]]] },
        ]
    }
    function test_apply(data) {
        const page = makePage()
        compare(page.modifiedByUser, false)
        compare(page.applyButton.enabled, false)
        data.edit(page)
        verify(page.applyButton.enabled)
        mouseClick(page.applyButton)
        compare(bridge.configSends, data.sends)
    }

    // Leaving a field clamps it: empty to the lower bound, above the range to the upper one.
    function test_clamping_data() {
        return [
            { tag: "empty", text: "", shown: "1" },
            { tag: "above", text: "1000", shown: "720" },
            { tag: "inside", text: "45", shown: "45" },
        ]
    }
    function test_clamping(data) {
        const page = makePage()
        const field = control(page, "dynamicConnectionAliveTimeMinField")
        field.forceActiveFocus()
        field.text = data.text
        control(page, "sine1FreqField").forceActiveFocus()
        compare(field.text, data.shown)
    }

    function test_reset() {
        const page = makePage()
        control(page, "sine1FreqField").text = "440"
        verify(page.resetButton.enabled)
        mouseClick(page.resetButton)
        compare(control(page, "sine1FreqField").text, "1000")
        compare([page.applyButton.enabled, page.resetButton.enabled], [false, false])
    }

    // A server change reloads its own group only.
    function test_server_change_of_one_group() {
        const page = makePage()
        control(page, "sine1FreqField").text = "440"
        control(page, "channelsCycleStatisticsEnabledCheck").checked = true
        control(page, "doShowReplicationMasterNameInGroupCheck").checked = true
        bridge.mixerConfig.sine2Freq = 2500
        bridge.mixerConfigChanged()
        compare(control(page, "sine1FreqField").text, "1000")
        compare(control(page, "sine2FreqField").text, "2500")
        compare(control(page, "channelsCycleStatisticsEnabledCheck").checked, false)
        verify(control(page, "doShowReplicationMasterNameInGroupCheck").checked)
        compare([page.hasUnsavedMixerChanges, page.hasUnsavedServerIntercomConfig], [false, true])
        bridge.serverIntercomConfigChanged()
        compare(control(page, "doShowReplicationMasterNameInGroupCheck").checked, false)
        compare(page.modifiedByUser, false)
    }

    // Server values the controls cannot show are shown as the nearest they can, and are no edit.
    function test_values_the_controls_cannot_show() {
        setConfig({ sine1dBFS: -40 }, { defaultAbonentOperationMode: any })
        const page = makePage()
        compare(control(page, "sine1dBFSSpin").value, -30)
        compare(control(page, "defaultAbonentOperationModeBox").currentValue, vox)
        compare(page.modifiedByUser, false)
        page.applyChanges()
        compare(bridge.configSends, [], "nothing written back untouched")
        // An edit of the group sends what the box shows.
        control(page, "auditRecordsMaxDaysAliveField").text = "30"
        page.applyChanges()
        compare(bridge.configSends, [["intercom", [30, vox, false, false, 0, listenTap, 90, 30, 5, 10]]])
        // Reset leaves such a box without an entry, and the object keeps its value.
        bridge.configSends = []
        bridge.serverIntercomConfig.defaultAbonentOperationMode = any
        page.resetChanges()
        compare(control(page, "defaultAbonentOperationModeBox").currentIndex, -1)
        control(page, "criticalMixingTimeExceededAlarmField").text = "20"
        page.applyChanges()
        compare(bridge.configSends, [["intercom", [30, any, false, false, 0, listenTap, 90, 30, 5, 20]]])
    }

    function test_dect_mode_data() {
        const D = TolCommonUi.Enums.DectRegistrationMode
        return [
            { tag: "roaming", mode: D.Roaming, text: "Roaming" },
            { tag: "direct", mode: D.Direct, text: "Direct" },
            { tag: "undefined", mode: D.Undefined, text: "" },
        ]
    }
    function test_dect_mode(data) {
        bridge.dectRegistrationMode = data.mode
        const page = makePage()
        const field = control(page, "dectModeField")
        compare(field.text, data.text)
        verify(field.readOnly)
    }

    // Leaving with edits asks, or applies at once with auto-apply.
    function test_leaving_data() {
        return [
            { tag: "asks", autoApply: false, dialog: true },
            { tag: "auto-apply", autoApply: true, dialog: false },
        ]
    }
    function test_leaving(data) {
        appWindow.generalSettings.autoApplyChanges = data.autoApply
        const page = makePage()
        control(page, "sine1FreqField").text = "440"
        frame.listModel.currentIndex = frame.listModel.entries.findIndex(e => e.title === "General")
        if (data.dialog) {
            tryCompare(frame.applyUnsavedDialog, "opened", true)
            frame.applyUnsavedDialog.accept()
        }
        compare(bridge.configSends, [["mixer", [440, 2000, -10, -12, false]]])
        tryCompare(frame, "shownPage", frame.pageAt(0))
    }

    function test_screenshot() {
        bridge.dectRegistrationMode = TolCommonUi.Enums.DectRegistrationMode.Roaming
        const page = makePage()
        control(page, "sine1FreqField").text = "440"
        waitForRendering(frame)
        compare(_screenshots.take(testCase.Window.window, "settings-complex-parameters"), "")
    }
}
