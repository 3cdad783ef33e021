import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The Administration page over the real users model and a recording REST client: the bodies of
// create, change, unlock and delete, the created row picked up, the removal and name rules, the
// coordinator's tabs, what a server change does to the form, and the sessions pane's polling,
// list updates and removal.
TestCase {
    id: testCase
    name: "Administration"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    Component {
        id: page_component
        AdministrationArea {
            width: testCase.width
            height: testCase.height
            isCurrent: false
        }
    }
    SignalSpy { id: reset_spy; signalName: "modelReset" }

    FakeColumnCatalogue { id: conns_catalogue }
    SettingsDataManager { id: manager }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_conns_tree_model", conns_catalogue)
        _context.set("_icom_data_manager", manager)
    }
    function init() {
        bridge.reset()
        _context.clearSettings()
        appWindow.passwordPolicyHideLiterals = false
        appWindow.passwordPolicyShowLastLiteral = false
        _settings_models.clear()
        _settings_models.userCreated('{"Id":"u-1","Name":"admin","Role":"Voder"}')
        _settings_models.userCreated('{"Id":"u-2","Name":"coord","Role":"Coordinator","Permissions":["Connections","ConnectionsAbonents","Trunks"]}')
        _settings_models.userCreated('{"Id":"u-3","Name":"op","Role":"Operator","Blocked":true,"BlockReason":"tries"}')
        _settings_models.clearCalls()
    }
    function cleanup() {
        bridge.uiLanguage = 0
        _context.setUiLanguage("en_US")
    }
    function makePage(properties) {
        const page = createTemporaryObject(page_component, testCase, properties || {})
        verify(page)
        tryVerify(() => page.usersArea.hasCurrentRow)
        return page.usersArea
    }
    function rowOf(users, name) {
        for (let row = 0; row < users.model.count; ++row)
            if (users.model.data(users.model.index(row, 0), Enums.UsersModelRole.UserName) === name)
                return row
        return -1
    }
    function select(users, name) {
        users.loadRow(rowOf(users, name))
        compare(users.currentUserName, name)
    }
    function body(name) {
        const text = _settings_models.lastCall(name)
        verify(text !== "", name + " was sent")
        return JSON.parse(text)
    }
    function cellText(users, row, column) {
        tryVerify(() => users.table.itemAtCell(column, row) !== null)
        return users.table.itemAtCell(column, row).shown
    }

    function test_first_account_shown() {
        const users = makePage()
        compare(users.currentUserName, "admin")
        compare(users.form.keptUser.id, "u-1")
        compare(users.form.usrName, "admin")
        compare(users.form.passwordField.visible, false)
        verify(users.form.changePasswordButton.visible)
        compare(users.modifiedByUser, false)
        compare(cellText(users, 0, 0), "admin *")
        compare(cellText(users, 2, 0), "op")
        compare(users.removeButton.enabled, false, "the logged-in user")
    }

    // Create: the body as typed, the password entry closed, and the created row picked up when the
    // server's notification names it.
    function test_create_and_pick_up() {
        const users = makePage()
        mouseClick(users.addButton)
        compare(users.form.keptUser, null)
        compare(users.hasCurrentRow, false)
        compare(findChild(users, "userFormTitle").text, "Create user")
        verify(users.form.passwordField.visible)
        compare(users.applyButton.enabled, false)
        users.form.nameField.text = "newbie"
        compare(users.applyButton.enabled, false, "no password yet")
        users.form.passwordField.text = "s3cret"
        users.form.roleBox.currentIndex = 1
        verify(users.applyButton.enabled)
        mouseClick(users.applyButton)
        const sent = body("CreateUser")
        compare(sent.Name, "newbie")
        compare(sent.Password, "s3cret")
        compare(sent.Role, "Operator")
        // Refused or pending: the typing stays, the password entry closes.
        compare(users.form.usrName, "newbie")
        compare(users.form.pwdChangeInProgress, false)
        compare(_settings_models.settingsFileContains("s3cret"), false)

        _settings_models.userCreated('{"Id":"u-9","Name":"newbie","Role":"Operator"}')
        tryCompare(users, "currentUserName", "newbie")
        compare(users.form.keptUser.id, "u-9")
        compare(findChild(users, "userFormTitle").text, "Edit user")
        compare(users.modifiedByUser, false)
        compare(users.lastCreatedUserName, "")
    }

    function test_change_bodies_data() {
        return [
            { tag: "rename keeps the password", name: "operator", password: null, role: -1,
              expect: { Id: "u-3", Name: "operator", Role: "Operator" } },
            { tag: "new password", name: null, password: "n3w", role: -1,
              expect: { Id: "u-3", Name: "op", Role: "Operator", Password: "n3w" } },
            { tag: "role abonent", name: null, password: null, role: 0,
              expect: { Id: "u-3", Name: "op", Role: "Abonent" } },
        ]
    }
    function test_change_bodies(data) {
        const users = makePage()
        select(users, "op")
        if (data.name !== null)
            users.form.nameField.text = data.name
        if (data.password !== null) {
            mouseClick(users.form.changePasswordButton)
            verify(users.form.passwordField.visible)
            users.form.passwordField.text = data.password
        }
        if (data.role >= 0)
            users.form.roleBox.currentIndex = data.role
        verify(users.applyButton.enabled)
        mouseClick(users.applyButton)
        const sent = body("ChangeUser")
        for (const key in data.expect)
            compare(sent[key], data.expect[key], key)
        if (data.password === null)
            verify(sent.Password === undefined, "no password unless typed")
        compare(users.form.pwdChangeInProgress, false)
        if (data.password !== null)
            compare(_settings_models.settingsFileContains(data.password), false)
        // Sent once: the next Apply, of another field, carries no password.
        compare(users.form.usrPwd, "")
        users.form.nameField.text = "op-next"
        mouseClick(users.applyButton)
        verify(body("ChangeUser").Password === undefined, "a sent password is not sent again")
    }

    function test_unlock_and_delete() {
        const users = makePage()
        select(users, "coord")
        compare(users.unlockButton.enabled, false)
        select(users, "op")
        verify(users.unlockButton.enabled)
        mouseClick(users.unlockButton)
        const unlocked = body("ChangeUser")
        compare(unlocked.Id, "u-3")
        compare(unlocked.Blocked, false)
        _settings_models.userChanged('{"Id":"u-3","Blocked":false}')
        tryCompare(users.unlockButton, "enabled", false)

        verify(users.removeButton.enabled)
        mouseClick(users.removeButton)
        tryCompare(users.deleteDialog, "opened", true)
        compare(users.deleteDialog.title, "Delete user")
        compare(users.deleteDialog.message, "Please confirm deleting user op")
        users.deleteDialog.accept()
        compare(_settings_models.lastCall("RemoveUser"), "u-3")
        _settings_models.userDeleted("u-3")
        tryCompare(users.model, "count", 2)
        compare(users.currentUserName, "coord")
        compare(users.form.keptUser.id, "u-2")
    }

    // The logged-in user and the last administrator cannot be removed; the keys follow the buttons.
    function test_removal_rules() {
        const users = makePage()
        select(users, "admin")
        compare(users.canRemoveCurrentUser, false)
        users.table.forceActiveFocus()
        keyClick(Qt.Key_Delete)
        compare(users.deleteDialog.visible, false)
        bridge.loginUserName = "coord"
        compare(users.canRemoveCurrentUser, false, "the only administrator")
        _settings_models.userCreated('{"Id":"u-4","Name":"admin2","Role":"Voder"}')
        compare(users.canRemoveCurrentUser, true)
        keyClick(Qt.Key_Insert)
        compare(users.hasCurrentRow, false)
        compare(findChild(users, "userFormTitle").text, "Create user")
    }

    function test_name_rules_data() {
        return [
            { tag: "empty", name: "", valid: false },
            { tag: "another account's name", name: "coord", valid: false },
            { tag: "differs in case only", name: "Coord", valid: true },
            { tag: "own name", name: "op", valid: true },
            { tag: "new name", name: "op2", valid: true },
        ]
    }
    function test_name_rules(data) {
        const users = makePage()
        select(users, "op")
        users.form.nameField.text = data.name
        compare(users.canApplyChanges, data.valid)
        compare(users.form.nameLabel.state, data.valid ? "" : "invalid")
        compare(users.applyButton.enabled, data.valid && data.name !== "op")
    }

    function test_change_password_typed_nothing() {
        const users = makePage()
        select(users, "op")
        mouseClick(users.form.changePasswordButton)
        verify(users.modifiedByUser)
        compare(users.canApplyChanges, false)
        compare(users.form.passwordLabel.state, "invalid")
        compare(users.applyButton.enabled, false)
        mouseClick(users.resetButton)
        compare(users.form.passwordField.visible, false)
        compare(users.modifiedByUser, false)
    }

    function test_password_field_follows_policy_data() {
        return [
            { tag: "masked", hide: false, last: false, echo: TextInput.Password, delay: 0, notice: false },
            { tag: "last character shown", hide: false, last: true, echo: TextInput.Password, delay: 250, notice: false },
            { tag: "literals hidden", hide: true, last: false, echo: TextInput.NoEcho, delay: 0, notice: true },
        ]
    }
    function test_password_field_follows_policy(data) {
        appWindow.passwordPolicyHideLiterals = data.hide
        appWindow.passwordPolicyShowLastLiteral = data.last
        const users = makePage()
        mouseClick(users.form.changePasswordButton)
        compare(users.form.passwordField.echoMode, data.echo)
        compare(users.form.passwordField.passwordMaskDelay, data.delay)
        compare(findChild(users, "literalHidingLabel").visible, data.notice)
    }

    // A coordinator's tabs: every offered one checked; a child follows its parent's box but keeps
    // its value; another role sends an empty map.
    function test_coordinator_tabs() {
        const users = makePage()
        mouseClick(users.addButton)
        users.form.nameField.text = "c2"
        users.form.passwordField.text = "pw"
        users.form.roleBox.currentIndex = 2
        verify(findChild(users, "visibleTabsSection").visible)
        const tabs = users.form.usrVisibleTabs
        compare(Object.keys(tabs).length, 26)
        verify(Object.keys(tabs).every(k => tabs[k] === true))
        compare(tabs.DevicesProperties, undefined)
        const parent = findChild(users, "tabBox_Connections")
        const child = findChild(users, "tabBox_ConnectionsAbonents")
        parent.toggle()
        parent.toggled()
        compare(users.form.usrVisibleTabs.Connections, false)
        compare(child.parent.enabled, false)
        compare(users.form.usrVisibleTabs.ConnectionsAbonents, true)
        mouseClick(users.applyButton)
        const permissions = body("CreateUser").Permissions
        verify(permissions.indexOf("Connections") < 0)
        verify(permissions.indexOf("ConnectionsAbonents") >= 0)

        users.form.roleBox.currentIndex = 1
        compare(findChild(users, "visibleTabsSection").visible, false)
        compare(Object.keys(users.form.usrVisibleTabs).length, 0)
    }

    function test_coordinator_toggle_back() {
        const users = makePage()
        select(users, "coord")
        verify(findChild(users, "visibleTabsSection").visible)
        const box = findChild(users, "tabBox_Trunks")
        verify(box.checked)
        box.toggle()
        box.toggled()
        verify(users.modifiedByUser)
        box.toggle()
        box.toggled()
        compare(users.modifiedByUser, false)
    }

    // A server change of another account keeps the typing; a change of the shown one reloads it.
    function test_server_changes_and_typing() {
        const users = makePage()
        select(users, "op")
        users.form.nameField.text = "typing"
        _settings_models.userChanged('{"Id":"u-2","Name":"coordinator"}')
        compare(users.form.usrName, "typing")
        verify(users.modifiedByUser)
        _settings_models.userChanged('{"Id":"u-3","Name":"op-renamed"}')
        compare(users.form.usrName, "op-renamed")
        compare(users.modifiedByUser, false)
    }

    // A colleague's change of other fields of the shown account: the form shows the server's
    // values, keeps the typed name and stays modified through it alone; Apply sends the typed name
    // with the server's role and tabs, nothing stale.
    function test_server_change_of_other_fields_keeps_typing_data() {
        return [
            { tag: "role and tabs", name: "coord", change: '{"Id":"u-2","Role":"Operator","Permissions":[]}',
              expect: { Name: "typing", Role: "Operator" }, permissions: [] },
            { tag: "tabs", name: "coord", change: '{"Id":"u-2","Permissions":["Connections","Trunks","Logging"]}',
              expect: { Name: "typing", Role: "Coordinator" }, permissions: ["Connections", "Trunks", "Logging"] },
            { tag: "blocked", name: "op", change: '{"Id":"u-3","Blocked":false}',
              expect: { Name: "typing", Role: "Operator" }, permissions: [] },
        ]
    }
    function test_server_change_of_other_fields_keeps_typing(data) {
        const users = makePage()
        select(users, data.name)
        users.form.nameField.text = "typing"
        _settings_models.userChanged(data.change)
        compare(users.form.usrName, "typing")
        verify(users.modifiedByUser)
        const kept = users.form.keptUser
        compare(users.form.roleBox.currentIndex, users.form.roleIndexOf(kept.usrRole))
        compare(users.form.unsavedVisibleTabs, false)
        users.form.nameField.text = data.name
        compare(users.modifiedByUser, false, "modified through the name alone")
        users.form.nameField.text = "typing"
        mouseClick(users.applyButton)
        const sent = body("ChangeUser")
        for (const key in data.expect)
            compare(sent[key], data.expect[key], key)
        compare(sent.Permissions || [], data.permissions)
    }

    // The echo of the page's own Apply is taken as the server wrote it.
    function test_own_apply_echo() {
        const users = makePage()
        select(users, "op")
        users.form.nameField.text = "Op"
        mouseClick(users.applyButton)
        compare(users.modifiedByUser, true, "kept account still the old one until the echo")
        _settings_models.userChanged('{"Id":"u-3","Name":"Op"}')
        compare(users.form.usrName, "Op")
        compare(users.modifiedByUser, false)
    }

    // Sessions: polled while on screen, rebuilt only on a real change, the selection kept by id,
    // and Remove ends the session selected when OK is pressed.
    function session(id, name, last) {
        return { id: id, name: name, role: "Operator", time_of_creation: "Mon Mar 4 10:00:00 2024",
                 last_activity_time: last || "Mon Mar 4 10:05:00 2024" }
    }
    function makeSessions() {
        const page = createTemporaryObject(page_component, testCase)
        verify(page)
        return page
    }

    function test_sessions_polling() {
        const page = makeSessions()
        const sessions = page.sessionsArea
        compare(bridge.sessionRequests, 0, "not on screen")
        page.isCurrent = true
        tryCompare(bridge, "sessionRequests", 1)
        tryCompare(bridge, "sessionRequests", 2, 3000)
        page.isCurrent = false
        compare(sessions.pollTimer.running, false)
        const before = bridge.sessionRequests
        page.isCurrent = true
        tryCompare(bridge, "sessionRequests", before + 1)
    }

    function test_sessions_updates() {
        const page = makeSessions()
        const sessions = page.sessionsArea
        reset_spy.target = sessions.tableModel
        bridge.sessionsInfoChanged([])
        compare(sessions.tableModel.rowCount, 0)
        compare(sessions.removeButton.enabled, false)

        bridge.sessionsInfoChanged([session("s1", "op"), session("s2", "coord")])
        compare(sessions.tableModel.rowCount, 2)
        sessions.table.selectionModel.setCurrentIndex(sessions.tableModel.index(1, 1), ItemSelectionModel.ClearAndSelect)
        verify(sessions.removeButton.enabled)
        reset_spy.clear()

        bridge.sessionsInfoChanged([session("s1", "op"), session("s2", "coord")])
        compare(reset_spy.count, 0, "unchanged: not rebuilt")
        compare(sessions.table.currentRow, 1)

        bridge.sessionsInfoChanged([session("s2", "coord", "Mon Mar 4 10:09:00 2024"), session("s1", "op")])
        compare(reset_spy.count, 1)
        compare(sessions.tableModel.getRow(0).last_activity_time, "Mon Mar 4 10:09:00 2024")
        compare(sessions.table.currentRow, 0, "the same session selected again")

        bridge.sessionsInfoChanged([session("s2", "coord", "Mon Mar 4 10:09:00 2024"), session("s3", "new")])
        compare(sessions.tableModel.getRow(1).id, "s3")
    }

    function test_sessions_remove_selected_row() {
        const page = makeSessions()
        const sessions = page.sessionsArea
        bridge.sessionsInfoChanged([session("s1", "op"), session("s2", "coord")])
        sessions.table.selectionModel.setCurrentIndex(sessions.tableModel.index(0, 1), ItemSelectionModel.ClearAndSelect)
        bridge.sessionsInfoChanged([session("s1", "op"), session("s2", "coord")])
        compare(sessions.savedSesId, "s1")
        // The user picks another row after the last update.
        sessions.table.selectionModel.setCurrentIndex(sessions.tableModel.index(1, 1), ItemSelectionModel.ClearAndSelect)
        mouseClick(sessions.removeButton)
        const dialog = sessions.removeDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.message, "Remove session?")
        dialog.accept()
        tryCompare(bridge, "deletedSessions", ["s2"])
        compare(sessions.removeButton.enabled, false)

        bridge.sessionsInfoChanged([session("s1", "op")])
        compare(sessions.tableModel.rowCount, 1)
        compare(sessions.removeButton.enabled, false)
    }

    function test_sessions_cancel_sends_nothing() {
        const page = makeSessions()
        const sessions = page.sessionsArea
        bridge.sessionsInfoChanged([session("s1", "op")])
        sessions.table.selectionModel.setCurrentIndex(sessions.tableModel.index(0, 1), ItemSelectionModel.ClearAndSelect)
        sessions.removeSessionDialog()
        tryCompare(sessions.removeDialog, "opened", true)
        sessions.removeDialog.reject()
        tryCompare(sessions.removeDialog, "visible", false)
        compare(bridge.deletedSessions, [])
    }

    // The sessions' roles and times and the accounts' password expiry follow the interface
    // language, both ways, on the lists already shown; a text of no role or date stays as written.
    function test_language_switch_renames_the_sessions() {
        _settings_models.userCreated('{"Id":"u-4","Name":"exp","Role":"Operator","PasswordExpirationTime":1747800000}')
        const page = makeSessions()
        tryVerify(() => page.usersArea.hasCurrentRow)
        const users = page.usersArea
        const sessions = page.sessionsArea
        const expiry = () => cellText(users, rowOf(users, "exp"), 4)
        bridge.sessionsInfoChanged([session("s1", "op"),
                                    { id: "s2", name: "coord", role: "Coordinator", time_of_creation: "Wed Jan 21 05:30:00 1970",
                                      last_activity_time: "soon" },
                                    { id: "s3", name: "x", role: "Guest", time_of_creation: "", last_activity_time: "" }])
        const shown = () => {
            const rows = []
            for (let row = 0; row < 3; ++row) {
                const texts = []
                for (const column of [2, 3, 4]) {
                    const item = sessions.table.itemAtCell(Qt.point(column, row))
                    verify(item, "cell " + column + "," + row)
                    texts.push(findChild(item, "sessionCellText").text)
                }
                rows.push(texts)
            }
            return rows
        }
        const english = [["Operator", "Mon Mar 4 10:00:00 2024", "Mon Mar 4 10:05:00 2024"],
                         ["Coordinator", "Wed Jan 21 05:30:00 1970", "soon"], ["Guest", "", ""]]
        const englishDate = /^[A-Z][a-z]{2} [A-Z][a-z]{2} \d{1,2} \d\d:\d\d:\d\d 1970$/
        tryVerify(() => sessions.table.itemAtCell(Qt.point(4, 2)) !== null)
        compare(shown(), english)
        verify(englishDate.test(expiry()), expiry())
        compare(_context.setUiLanguage("ru_RU"), [])
        bridge.uiLanguage = 1
        compare(shown(), [["Оператор", "пн мар. 4 10:00:00 2024", "пн мар. 4 10:05:00 2024"],
                          ["Координатор", "ср янв. 21 05:30:00 1970", "soon"], ["Guest", "", ""]])
        verify(/^(пн|вт|ср|чт|пт|сб|вс) [а-я]+\.? \d{1,2} \d\d:\d\d:\d\d 1970$/.test(expiry()), expiry())
        bridge.uiLanguage = 0
        _context.setUiLanguage("en_US")
        compare(shown(), english)
        verify(englishDate.test(expiry()), expiry())
    }
}
