import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The connection profiles page over the real sorted profiles and an in-memory key storage: add,
// copy, apply, remove, the protection rules, the selection kept across a re-sort, the address
// check and the window-title preference.
TestCase {
    id: testCase
    name: "ConnectionProfiles"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    Component {
        id: frame_component
        SettingsTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }
    readonly property var profiles: _settings_models.profiles
    property var ids: ({})
    property var frame: null

    FakeColumnCatalogue { id: conns_catalogue }
    SettingsDataManager { id: manager }
    function initTestCase() {
        _context.set("_icom_conns_tree_model", conns_catalogue)
        _context.set("_icom_data_manager", manager)
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", _settings_models.profiles)
    }
    function init() {
        bridge.reset()
        _context.clearSettings()
        appWindow.generalSettings.autoApplyChanges = false
        appWindow.title = appWindow.defaultTitle
        _settings_models.clear()
        ids = {
            alpha: _settings_models.addProfile({ title: "Alpha", serverIpAddrA1: "10.0.0.1", serverRestPortA: 9001 }),
            bravo: _settings_models.addProfile({ title: "Bravo", serverIpAddrA1: "10.0.0.2", overrideServerRecvDelay: true,
                                                 overriddenRecvDelay: 40, overriddenRecvDelayMax: 80 }),
            charlie: _settings_models.addProfile({ title: "Charlie", serverIpAddrB2: "10.0.0.3", controllerModeEnabled: true,
                                                   controllerModeDeviceId: "dev-1" })
        }
        bridge.serverConnectionId = ids.bravo
    }
    // The page as the frame hosts it (the frame holds the unsaved-changes dialog it uses).
    function makePage(pre) {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 3)
        bridge.dataLoaded = !pre
        if (pre)
            bridge.currentUserRole = TolCommonUi.Enums.UserRole.Operator
        frame = createTemporaryObject(frame_component, testCase, { showPreSession: !!pre })
        verify(frame)
        const page = frame.pageAt(3)
        verify(page)
        return page
    }
    function titles() {
        const all = []
        for (let row = 0; row < profiles.rowCount(); ++row)
            all.push(profiles.get(row).serverTitle)
        return all
    }
    function rowText(page, row) {
        tryVerify(() => page.list.itemAtIndex(row) !== null)
        return page.list.itemAtIndex(row).children[0].text
    }
    function answer(page, ok) {
        const dialog = frame.applyUnsavedDialog
        tryCompare(dialog, "opened", true)
        if (ok)
            dialog.accept()
        else
            dialog.reject()
        tryCompare(dialog, "visible", false)
    }

    function test_opening_selects_the_current_profile() {
        const page = makePage(false)
        compare(page.currentRow, 1)
        compare(page.formTitle.text, "Edit connection")
        compare(page.form.titleField.text, "Bravo")
        compare(page.form.delayField.text, "40")
        verify(page.form.delayField.enabled)
        compare(rowText(page, 1), "Bravo *")
        compare(rowText(page, 0), "Alpha")
        compare(page.modifiedByUser, false)
    }

    function test_add_asks_and_stays() {
        const page = makePage(false)
        page.form.titleField.text = "Bravo 2"
        mouseClick(page.addButton)
        answer(page, true)
        compare(page.currentRow, profiles.findRowById(ids.bravo))
        compare(page.form.titleField.text, "Bravo 2")
        compare(page.modifiedByUser, false)
        mouseClick(page.addButton)
        compare(page.formTitle.text, "Create connection")
        compare(page.addButton.enabled, false, "already a new profile")
        compare(page.form.portA.text, "9999")
    }

    function test_apply_new_profile_selects_it() {
        const page = makePage(false)
        page.changeIndex(-1)
        page.form.titleField.text = "Delta"
        page.form.ipA1.text = "10.0.0.9"
        verify(page.canApplyChanges)
        mouseClick(page.applyButton)
        compare(titles(), ["Alpha", "Bravo", "Charlie", "Delta"])
        compare(page.currentRow, 3)
        compare(page.formTitle.text, "Edit connection")
        compare(page.storedConnection.serverIpAddrA1, "10.0.0.9")
        compare(page.storedConnection.serverRestPortB, 9999)
        compare(page.modifiedByUser, false)
        compare(_settings_models.storedProfileCount(), 4)
    }

    function test_apply_into_an_empty_list() {
        _settings_models.clear()
        const page = makePage(true)
        compare(page.currentRow, -1)
        page.form.titleField.text = "Only"
        page.applyChanges()
        compare(page.currentRow, 0)
        compare(page.formTitle.text, "Edit connection")
    }

    // A rename that sorts elsewhere keeps the profile selected; choosing another after an edit asks,
    // and OK stores the edit and selects the chosen profile by its identifier.
    function test_selection_follows_the_profile() {
        const page = makePage(false)
        page.selectRow(0)
        page.form.titleField.text = "Zulu"
        page.applyChanges()
        compare(titles(), ["Bravo", "Charlie", "Zulu"])
        compare(page.currentRow, 2)
        compare(page.form.titleField.text, "Zulu")
        compare(page.modifiedByUser, false)

        page.form.titleField.text = "Able"
        page.changeIndex(1)
        answer(page, true)
        compare(titles(), ["Able", "Bravo", "Charlie"])
        compare(page.storedConnection.id, ids.charlie)
        compare(page.currentRow, 2)
    }

    function test_average_buffer_change_asks_before_switch() {
        const page = makePage(false)
        page.form.delayField.text = "55"
        verify(page.modifiedByUser)
        page.changeIndex(0)
        answer(page, false)
        compare(page.storedConnection.id, ids.alpha)
        compare(profiles.get(profiles.findRowById(ids.bravo)).overriddenRecvDelay, 40)
    }

    function test_remove_data() {
        return [
            { tag: "middle row shows the next", row: 1, left: ["Alpha", "Charlie"], shown: "Charlie" },
            { tag: "last row shows the previous", row: 2, left: ["Alpha", "Bravo"], shown: "Bravo" },
        ]
    }
    function test_remove(data) {
        const page = makePage(true)
        page.selectRow(data.row)
        verify(page.removeButton.enabled)
        mouseClick(page.removeButton)
        compare(titles(), data.left)
        compare(page.form.titleField.text, data.shown)
        compare(page.storedConnection.serverTitle, data.shown)
    }

    function test_remove_the_only_row() {
        _settings_models.clear()
        _settings_models.addProfile({ title: "Only" })
        const page = makePage(true)
        page.selectRow(0)
        mouseClick(page.removeButton)
        compare(profiles.rowCount(), 0)
        compare(page.formTitle.text, "Create connection")
        compare(page.removeButton.enabled, false)
    }

    // Which rows a user may remove, copy or see, before and after login.
    function test_protection_data() {
        const R = TolCommonUi.Enums.UserRole
        return [
            { tag: "after login, the current profile", pre: false, role: R.Voder, row: "bravo",
              hidden: false, remove: false, copy: true },
            { tag: "after login, another profile", pre: false, role: R.Voder, row: "alpha",
              hidden: false, remove: true, copy: true },
            { tag: "before login, the current profile", pre: true, role: R.Operator, row: "bravo",
              hidden: false, remove: true, copy: true },
            { tag: "before login, controller mode", pre: true, role: R.Operator, row: "charlie",
              hidden: true, remove: true, copy: false },
            { tag: "administrator, another controller-mode profile", pre: false, role: R.Voder, row: "charlie",
              hidden: true, remove: true, copy: false },
            { tag: "administrator logged in with it", pre: false, role: R.Voder, row: "charlie", current: "charlie",
              hidden: false, remove: false, copy: true },
            { tag: "coordinator logged in with it", pre: false, role: R.Coordinator, row: "charlie", current: "charlie",
              hidden: true, remove: false, copy: false },
        ]
    }
    function test_protection(data) {
        if (data.current)
            bridge.serverConnectionId = ids[data.current]
        const page = makePage(data.pre)
        bridge.currentUserRole = data.role
        page.selectRow(profiles.findRowById(ids[data.row]))
        compare(page.hideCurrentConnectionProperties, data.hidden)
        compare(page.protectionText.visible, data.hidden)
        compare(page.form.visible, !data.hidden)
        compare(page.removeButton.enabled, data.remove)
        compare(page.copyButton.enabled, data.copy)
    }

    function test_copy_takes_every_field() {
        bridge.serverConnectionId = ids.charlie
        const page = makePage(false)
        compare(page.hideCurrentConnectionProperties, false)
        page.selectRow(profiles.findRowById(ids.bravo))
        mouseClick(page.copyButton)
        compare(page.formTitle.text, "Create connection")
        verify(page.modifiedByUser)
        compare(page.form.titleField.text, "Bravo")
        compare(page.form.ipA1.text, "10.0.0.2")
        verify(page.form.overrideBox.checked)
        compare(page.form.delayMaxField.text, "80")
        mouseClick(page.applyButton)
        compare(titles(), ["Alpha", "Bravo", "Bravo", "Charlie"])
        verify(page.storedConnection.id !== ids.bravo)
        compare(page.storedConnection.overriddenRecvDelay, 40)
    }

    // Only the first invalid address is marked, and nothing is stored.
    function test_only_the_first_invalid_address_is_marked() {
        const page = makePage(false)
        page.selectRow(0)
        page.form.ipB1.text = "10.0.0."
        page.form.ipA2.text = "10.0.0.300"
        page.form.ipA2._marked = false
        page.form.ipB1._marked = false
        compare(page.canApplyChanges, false)
        page.applyChanges()
        compare(page.form.ipA2._marked, true)
        compare(page.form.ipB1._marked, false)
        compare(profiles.get(0).serverIpAddrA2, "")
        verify(page.modifiedByUser)
    }

    // Apply stores an empty title; the frame drops such an edit when the page is left.
    function test_empty_title() {
        const page = makePage(false)
        page.selectRow(0)
        page.form.titleField.text = ""
        compare(page.canApplyChanges, false)
        verify(page.applyButton.enabled)
        mouseClick(page.applyButton)
        compare(titles(), ["", "Bravo", "Charlie"])

        page.selectRow(1)
        page.form.titleField.text = ""
        frame.resolveUnsavedChangesAndThen(() => {})
        compare(frame.applyUnsavedDialog.visible, false)
        compare(page.form.titleField.text, "Bravo")
    }

    // Before login no device is listed: a change of a profile without controller mode stores no device.
    function test_before_login_no_device_is_stored() {
        const page = makePage(true)
        page.selectRow(0)
        page.form.ipA2.text = "10.1.1.1"
        page.applyChanges()
        compare(profiles.get(0).controllerModeDeviceId, "")
        compare(profiles.get(0).serverIpAddrA2, "10.1.1.1")
    }

    function test_window_title() {
        const page = makePage(true)
        compare(appWindow.title, appWindow.defaultTitle)
        mouseClick(page.form.showInTitleBox)
        verify(page.form.showInTitle)
        compare(appWindow.title, appWindow.defaultTitle, "no session yet")
        bridge.dataLoaded = true
        compare(appWindow.title, "9.9.9 Main pair - admin")
        bridge.loginUserName = "operator2"
        compare(appWindow.title, "9.9.9 Main pair - operator2")
        mouseClick(page.form.showInTitleBox)
        compare(appWindow.title, appWindow.defaultTitle)
        tryVerify(() => _context.storedValue("Settings_Servers_Connection", "showInTitle") === "false"
                        || _context.storedValue("Settings_Servers_Connection", "showInTitle") === false)
    }
}
