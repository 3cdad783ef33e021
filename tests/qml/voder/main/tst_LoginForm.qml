import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The login form inside the window over a fake bridge: when a log-in can go, what each outcome
// leaves on the form, the password policy, the kick-out notice, the profiles and the arrows.
TestCase {
    id: testCase
    name: "LoginForm"
    when: windowShown

    FakeQmlBridge { id: bridge }
    FakeServerConnections { id: profiles }
    QtObject {
        id: manager
        function clearAllData() {}
    }
    Component { id: main_component; Main {} }

    property var win: null
    property var form: null

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", profiles)
        _context.set("_icom_data_manager", manager)
        _context.set("_icom_conns_tree_model", conns_catalogue)
    }
    function init() {
        bridge.logIns = []
        bridge.currentServerState = TolCommonUi.Enums.ServerRedundancyState.Active
        bridge.passwordPolicyConfig = ({})
        bridge.serverConnectionId = "p1"
        win = createTemporaryObject(main_component, testCase)
        verify(win)
        form = findChild(win.contentItem, "loginForm")
        verify(form)
        waitForRendering(win.contentItem)
    }
    function field(name) { return findChild(form, name) }
    function status() { return field("loginError").text }

    function test_starts_with_the_stored_login_and_focus_on_the_password() {
        compare(form.login, "admin")
        compare(form.password, "")
        verify(field("passwordField").activeFocus)
        compare(field("profileBox").currentIndex, 0)
    }

    function test_button_only_while_the_current_server_is_active() {
        const button = field("loginButton")
        verify(button.enabled)
        bridge.currentServerState = TolCommonUi.Enums.ServerRedundancyState.Standby
        verify(!button.enabled)
        field("passwordField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(bridge.logIns.length, 0)
        verify(field("serverNotReady").visible)
    }

    function test_two_enters_give_one_log_in() {
        form.password = "secret"
        field("passwordField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(bridge.logIns.length, 1)
        compare(bridge.logIns[0], ["admin", "secret"])
        compare(form.password, "")  // never kept after the attempt
        verify(form.loadingInProgress)
        verify(!field("loginButton").enabled)
        compare(win.connTitle, "9.9.9 Main pair")
    }

    function test_outcomes_data() {
        return [
            { tag: "load failed", act: function() { bridge.loadingInitialDataFailed("Error loading devices list") }, text: "Error loading devices list" },
            { tag: "data loaded", act: function() { bridge.dataLoadedChanged() }, text: " " },
            { tag: "server state changed", act: function() { bridge.currentServerStateChanged() }, text: " " },
            { tag: "request failed", act: function() { bridge.requestFailed(1, "No answer from the server", "") }, text: "No answer from the server" },
            { tag: "password changed", act: function() { bridge.changePassRequestCompleted() }, text: "Please enter a new password" },
        ]
    }
    function test_outcomes(data) {
        form.logIn()
        verify(form.loadingInProgress)
        form.password = "typed"
        data.act()
        compare(status(), data.text)
        if (data.tag !== "password changed")
            verify(!form.loadingInProgress)
        if (data.tag === "data loaded" || data.tag === "password changed")
            compare(form.password, "")
    }

    function test_a_failure_text_goes_when_the_server_state_changes() {
        bridge.loadingInitialDataFailed("Authentication error")
        compare(status(), "Authentication error")
        bridge.currentServerState = TolCommonUi.Enums.ServerRedundancyState.Standby
        compare(status(), " ")
    }

    function test_failure_texts_are_plain() {
        bridge.loadingInitialDataFailed("<b>bold</b>")
        compare(field("loginError").textFormat, Text.PlainText)
    }

    function test_password_policy() {
        const password = field("passwordField")
        compare(password.echoMode, TextInput.Password)
        compare(password.passwordMaskDelay, 0)
        bridge.passwordPolicyConfig = ({ ShowLastLiteral: true })
        compare(password.passwordMaskDelay, 250)
        form.password = "typed"
        bridge.passwordPolicyConfig = ({ HideLiterals: true })
        compare(password.echoMode, TextInput.NoEcho)
        compare(form.password, "")
        compare(status(), "Literal hiding mode is enabled")
        bridge.dataLoadedChanged()
        compare(status(), "Literal hiding mode is enabled")
    }

    function test_kick_out_notice_names_the_time() {
        bridge.sessionWasKickedOut()
        const dialog = form.kickedOutDialog
        tryCompare(dialog, "opened", true)
        const now = Qt.locale("en_US").toString(new Date(), " dd.MM.yyyy")
        verify(dialog.message.startsWith("The session was kicked out by administrator" + now), dialog.message)
        compare(dialog.title, "Session disconnected")
        dialog.close()
    }

    function test_choosing_a_profile() {
        const box = field("profileBox")
        form.login = "typed"
        form.password = "secret"
        form.profileActivated(1)  // no stored login: the typed one stays
        compare(bridge.serverConnectionId, "p2")
        compare(box.currentIndex, 1)
        compare(form.login, "typed")
        compare(form.password, "")
        form.profileActivated(0)
        compare(form.login, "admin")
    }

    function test_profile_removed_and_moved() {
        const box = field("profileBox")
        profiles.move(0, 1, 1)  // the chosen profile now second
        compare(box.currentIndex, 1)
        form.password = "secret"
        const saved = [profiles.get(0).serverTitle, profiles.get(0).profileId, profiles.get(1).serverTitle, profiles.get(1).profileId]
        profiles.clear()
        compare(box.currentIndex, -1)
        compare(form.login, "")
        compare(form.password, "")
        profiles.append({ serverTitle: saved[2], profileId: saved[3] })
        profiles.append({ serverTitle: saved[0], profileId: saved[1] })
    }

    function test_arrow_keys() {
        const box = field("profileBox")
        const login = field("loginField")
        const password = field("passwordField")
        const button = field("loginButton")
        login.forceActiveFocus()
        keyClick(Qt.Key_Down)
        verify(password.activeFocus)
        keyClick(Qt.Key_Down)
        verify(button.activeFocus)
        keyClick(Qt.Key_Up)
        verify(password.activeFocus)
        keyClick(Qt.Key_Up)
        verify(login.activeFocus)
        keyClick(Qt.Key_Up)
        verify(box.activeFocus)
    }

    function test_pre_session_page_and_back() {
        mousePress(field("preSessionButton"))
        tryCompare(win.mainStack, "depth", 2)
        tryCompare(win.mainStack, "busy", false)
        mousePress(findChild(win.mainStack.currentItem, "preSessionBack"))
        tryCompare(win.mainStack, "depth", 1)
    }

    function test_screenshot() {
        bridge.loadingInitialDataFailed("Authentication error")
        compare(_screenshots.take(win, "main-login-form"), "")
    }
}
