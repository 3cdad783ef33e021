import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The mail servers page over the real sorted model and a recording REST client: the list marks,
// the removal and default rules, the field rules, the create, change, default and test requests
// with the password scrambled or passed back, the refusal without a key, and what a server change
// or a switch of entry does to the form.
TestCase {
    id: testCase
    name: "MailServers"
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
        _settings_models.clear()
        _settings_models.setMailKey(true)
    }
    function server(id, name, address) {
        return JSON.stringify({ Id: id, UserAssignedName: name, MailServerAddress: address, Port: 25, Username: "bot",
                                Password: "stored-" + id, SslTlsVersion: "TLS_v13_client" })
    }
    function fill(withDefault) {
        _settings_models.mailCreated(server("m-1", "alpha", "smtp.a.example"))
        _settings_models.mailCreated(server("m-2", "", "smtp.b.example"))
        _settings_models.mailCreated(server("m-3", "charlie", "smtp.c.example"))
        if (withDefault)
            _settings_models.mailDefault("m-3")
        _settings_models.clearCalls()
    }
    function makePage() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 4)
        frame = createTemporaryObject(frame_component, testCase)
        verify(frame)
        const page = frame.pageAt(4)
        verify(page)
        return page
    }
    function rowTexts(page) {
        const texts = []
        for (let row = 0; row < page.list.count; ++row) {
            tryVerify(() => page.list.itemAtIndex(row) !== null)
            texts.push(page.list.itemAtIndex(row).children[0].text)
        }
        return texts
    }
    function select(page, id) {
        page.changeIndex(_mail_server_model.findRowById(id))
        compare(page.form.mailSrvId, id)
    }
    function body(name) {
        const text = _settings_models.lastCall(name)
        verify(text !== "", name + " was sent")
        return JSON.parse(text)
    }

    function test_list_and_first_entry() {
        fill(true)
        const page = makePage()
        compare(rowTexts(page), ["alpha  ", "charlie *", "smtp.b.example  "])
        compare(page.currentRow, 0)
        compare(findChild(page, "mailFormTitle").text, "Edit mail server")
        compare(page.form.tlsBox.currentText, "TLS_v13_client")
        compare(page.form.passwordField.echoMode, TextInput.Password)
        compare(page.modifiedByUser, false)
        _settings_models.mailDefault("m-1")
        compare(rowTexts(page), ["alpha *", "charlie  ", "smtp.b.example  "])
    }

    function test_empty_list() {
        const page = makePage()
        compare(findChild(page, "mailFormTitle").text, "Add mail server")
        compare(page.form.tlsBox.currentText, "TLS_v12_client")
        compare(page.removeButton.enabled, false)
        // No default yet: even the adding form may set one, with an empty id.
        verify(page.form.defaultButton.enabled)
        mouseClick(page.form.defaultButton)
        compare(body("ChangeMailConfig").DefaultSrvId, "")
    }

    function test_remove_rules() {
        _settings_models.mailCreated(server("m-1", "alpha", "smtp.a.example"))
        _settings_models.mailDefault("m-1")
        const page = makePage()
        verify(page.removeButton.enabled, "the only server, though default")
        _settings_models.mailCreated(server("m-2", "bravo", "smtp.b.example"))
        select(page, "m-1")
        compare(page.removeButton.enabled, false)
        compare(page.form.defaultButton.enabled, false)
        select(page, "m-2")
        verify(page.removeButton.enabled)
        verify(page.form.defaultButton.enabled)
        mouseClick(page.removeButton)
        compare(_settings_models.lastCall("RemoveMailServer"), "m-2")
        mouseClick(page.form.defaultButton)
        compare(body("ChangeMailConfig").DefaultSrvId, "m-2")
    }

    function test_field_rules_data() {
        return [
            { tag: "empty name", field: "nameField", text: "", valid: true },
            { tag: "another server's name", field: "nameField", text: "charlie", valid: false },
            { tag: "name differs in case", field: "nameField", text: "Charlie", valid: true },
            { tag: "own name", field: "nameField", text: "alpha", valid: true },
            { tag: "empty address", field: "addressField", text: "", valid: false },
            { tag: "partial address", field: "addressField", text: "smtp.", valid: true },
            { tag: "port 65535", field: "portField", text: "65535", valid: true },
            { tag: "port 65536", field: "portField", text: "65536", valid: false },
            { tag: "empty port", field: "portField", text: "", valid: false },
            { tag: "empty login", field: "loginField", text: "", valid: false },
        ]
    }
    function test_field_rules(data) {
        fill(false)
        const page = makePage()
        select(page, "m-1")
        page.form[data.field].text = data.text
        compare(page.canApplyChanges, data.valid)
        compare(page.form.testButton.enabled, data.valid)
        compare(page.applyButton.enabled, data.valid && page.modifiedByUser)
    }

    // The fields refuse what their patterns can never accept.
    function test_typing_refused() {
        fill(false)
        const page = makePage()
        select(page, "m-1")
        page.form.portField.text = ""
        page.form.portField.forceActiveFocus()
        for (const key of [Qt.Key_1, Qt.Key_2, Qt.Key_3, Qt.Key_4, Qt.Key_5, Qt.Key_6, Qt.Key_A])
            keyClick(key)
        compare(page.form.portField.text, "12345")
        page.form.nameField.text = ""
        page.form.nameField.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Period)
        compare(page.form.nameField.text, "a.")
    }

    // The stored password goes back as it is; a typed one leaves scrambled, never as typed.
    function test_password_requests() {
        fill(false)
        const page = makePage()
        select(page, "m-1")
        mouseClick(page.form.testButton)
        let sent = body("SendTestMailToServer")
        compare(sent.Password, "stored-m-1")
        compare(sent.MailServerAddress, "smtp.a.example")

        page.form.passwordField.forceActiveFocus()
        compare(page.form.passwordField.text, "")
        verify(page.modifiedByUser)
        compare(page.canApplyChanges, false)
        mouseClick(page.resetButton)
        compare(page.form.passwordField.text, "stored-m-1")
        compare(page.modifiedByUser, false)

        page.form.passwordField.forceActiveFocus()
        page.form.passwordField.text = "plain-secret"
        mouseClick(page.form.testButton)
        sent = body("SendTestMailToServer")
        verify(sent.Password !== "plain-secret" && sent.Password !== "")
        mouseClick(page.applyButton)
        sent = body("ChangeMailServer")
        compare(sent.Id, "m-1")
        verify(sent.Password !== "plain-secret" && sent.Password !== "")
        compare(page.form.pwdChangeInProgress, false)
        compare(_settings_models.settingsFileContains("plain-secret"), false)

        // Before the server's echo the field holds the stored form again, never the typed text.
        compare(page.form.mailSrvPwd, "stored-m-1")
        page.form.loginField.text = "bot2"
        mouseClick(page.applyButton)
        sent = body("ChangeMailServer")
        compare(sent.Username, "bot2")
        compare(sent.Password, "stored-m-1")
    }

    // A server not saved yet has only a typed password, so its test message scrambles it.
    function test_test_message_of_a_new_server() {
        const page = makePage()
        page.form.addressField.text = "smtp.new.example"
        page.form.portField.text = "25"
        page.form.loginField.text = "me"
        page.form.passwordField.text = "pw"
        compare(page.form.pwdChangeInProgress, false)
        mouseClick(page.form.testButton)
        const sent = body("SendTestMailToServer")
        verify(sent.Password !== "pw" && sent.Password !== "")
    }

    function test_create_and_pick_up() {
        fill(false)
        const page = makePage()
        mouseClick(page.addButton)
        compare(findChild(page, "mailFormTitle").text, "Add mail server")
        page.form.addressField.text = "smtp.new.example"
        page.form.portField.text = "587"
        page.form.loginField.text = "me"
        page.form.passwordField.forceActiveFocus()
        page.form.passwordField.text = "pw"
        page.form.tlsBox.currentIndex = 7
        mouseClick(page.applyButton)
        const sent = body("CreateMailServer")
        compare(sent.MailServerAddress, "smtp.new.example")
        compare(sent.Port, 587)
        compare(sent.SslTlsVersion, "Generic_TLS_client")
        verify(sent.Password !== "pw")
        compare(page.lastCreatedMailServerName, "smtp.new.example")
        compare(page.form.mailSrvAddress, "smtp.new.example", "kept until the server answers")

        _settings_models.mailCreated(server("m-9", "", "smtp.new.example"))
        tryCompare(page.form, "mailSrvId", "m-9")
        compare(findChild(page, "mailFormTitle").text, "Edit mail server")
        compare(page.lastCreatedMailServerName, "")
    }

    // Without the key a typed password cannot leave: nothing is sent and the page says why.
    function test_refused_without_key() {
        fill(false)
        _settings_models.setMailKey(false)
        const page = makePage()
        select(page, "m-1")
        page.form.passwordField.forceActiveFocus()
        page.form.passwordField.text = "plain-secret"
        mouseClick(page.applyButton)
        compare(_settings_models.lastCall("ChangeMailServer"), "")
        verify(findChild(page, "mailErrorText").visible)
        verify(findChild(page, "mailErrorText").text.indexOf("MailPasswordKey") >= 0)
        compare(page.form.mailSrvPwd, "plain-secret", "the typing stays")
    }

    function test_switch_with_unsaved_edits_data() {
        return [{ tag: "OK applies", ok: true }, { tag: "Cancel drops", ok: false }]
    }
    function test_switch_with_unsaved_edits(data) {
        fill(false)
        const page = makePage()
        select(page, "m-1")
        page.form.loginField.text = "changed"
        page.changeIndex(_mail_server_model.findRowById("m-3"))
        const dialog = frame.applyUnsavedDialog
        tryCompare(dialog, "opened", true)
        if (data.ok)
            dialog.accept()
        else
            dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(page.form.mailSrvId, "m-3")
        compare(_settings_models.lastCall("ChangeMailServer") !== "", data.ok)
        compare(page.modifiedByUser, false)
    }

    function test_resort_keeps_current() {
        fill(false)
        const page = makePage()
        select(page, "m-1")
        _settings_models.mailChanged(JSON.stringify({ Id: "m-1", UserAssignedName: "zulu" }))
        compare(page.form.mailSrvId, "m-1")
        compare(page.form.mailSrvUserAssignedName, "zulu")
        compare(page.currentRow, _mail_server_model.findRowById("m-1"))
    }

    // A server change of another entry keeps the typing; a change of the shown one reloads it.
    function test_server_changes_and_typing() {
        fill(false)
        const page = makePage()
        select(page, "m-1")
        page.form.loginField.text = "typing"
        _settings_models.mailChanged(JSON.stringify({ Id: "m-3", Username: "other" }))
        compare(page.form.mailSrvLogin, "typing")
        _settings_models.mailChanged(JSON.stringify({ Id: "m-1", Username: "server" }))
        compare(page.form.mailSrvLogin, "server")
        compare(page.modifiedByUser, false)
    }
}
