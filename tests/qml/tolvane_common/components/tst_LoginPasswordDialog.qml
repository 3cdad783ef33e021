import QtQuick
import QtTest
import tolvane_common.gui

// The password dialog refuses wrong entries with its own messages (the first check wins), sends
// new before old and stays open; it closes by itself only while empty, always on Escape, and
// empties everything on every close. The server's error text is shown literally; passwords cannot
// be copied out of their fields.
TestCase {
    id: testCase
    name: "LoginPasswordDialog"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component { id: dialogWindow; LoginPasswordDialogWindow {} }
    Component { id: spy; SignalSpy {} }

    property var win: null
    property var dialog: null
    property var sent: null
    property var closedSpy: null

    function init() {
        win = createTemporaryObject(dialogWindow, testCase)
        dialog = findChild(win, "paswordChangeDialog")
        sent = createTemporaryObject(spy, testCase, { target: win, signalName: "sendNewPasswordToServer" })
        closedSpy = createTemporaryObject(spy, testCase, { target: win, signalName: "userCloseDialog" })
    }
    function cleanup() {
        dialog.close()
        tryCompare(dialog, "visible", false)
    }
    function field(name) { return findChild(dialog.contentItem, name) }
    function openChange() {
        win.changePassword("operator", "Change password")
        tryCompare(dialog, "opened", true)
    }
    function fill(oldText, newText, confirmText) {
        field("oldPassField").text = oldText
        field("newPassField").text = newText
        field("confirmPassField").text = confirmText
    }

    function test_checksBeforeSending_data() {
        return [
            { tag: "same as old wins over mismatch", old: "a1", new: "a1", confirm: "b2", error: "The new password is the same as the old one!" },
            { tag: "confirmation differs", old: "a1", new: "b2", confirm: "B2", error: "Passwords do not match!" },
            { tag: "nothing trimmed", old: "a1", new: "b2 ", confirm: "b2", error: "Passwords do not match!" },
            { tag: "passes", old: "a1", new: "b2", confirm: "b2", error: "" },
        ]
    }

    function test_checksBeforeSending(data) {
        openChange()
        fill(data.old, data.new, data.confirm)
        mouseClick(field("applyButton"))
        compare(dialog.exceptionDetail, data.error)
        compare(sent.count, data.error === "" ? 1 : 0)
        if (data.error === "")
            compare(Array.from(sent.signalArguments[0]), ["operator", data.new, data.old], "login, new, old")
        verify(dialog.opened, "sending or refusing keeps the dialog open")
        compare(field("oldPassField").text, data.old, "the entries stay")
    }

    function test_enterAppliesOnlyWhenEnabled() {
        openChange()
        fill("a1", "b2", "")
        keyClick(Qt.Key_Return)
        compare(sent.count, 0)
        field("confirmPassField").text = "b2"
        keyClick(Qt.Key_Enter)
        compare(sent.count, 1)
    }

    function test_loginModeSendsLoginAndPassword() {
        const loginSpy = createTemporaryObject(spy, testCase, { target: win, signalName: "sendLoginAndPassToServer" })
        win.needUserAuthorization("admin", "Log in")
        tryCompare(dialog, "opened", true)
        compare(field("loginField").text, "admin")
        verify(field("loginField").activeFocus)
        verify(!field("newPassField").visible)
        field("oldPassField").text = "secret"
        mouseClick(field("applyButton"))
        compare(Array.from(loginSpy.signalArguments[0]), ["admin", "secret"])
    }

    function test_closing_data() {
        return [
            { tag: "only confirmation: press outside closes", fill: ["", "", "x"], key: null, closes: true },
            { tag: "old password: press outside stays", fill: ["x", "", ""], key: null, closes: false },
            { tag: "old password: Escape closes", fill: ["x", "", ""], key: Qt.Key_Escape, closes: true },
        ]
    }

    function test_closing(data) {
        openChange()
        fill(data.fill[0], data.fill[1], data.fill[2])
        win.showError("refused")
        if (data.key)
            keyClick(data.key)
        else
            mouseClick(testCase, 5, 5)
        if (!data.closes) {
            verify(dialog.opened)
            compare(closedSpy.count, 0)
            return
        }
        tryCompare(dialog, "visible", false)
        compare(closedSpy.count, 1)
        for (const name of ["loginField", "oldPassField", "newPassField", "confirmPassField"])
            compare(field(name).text, "", name)
        compare(dialog.exceptionDetail, "")
    }

    function test_closeDialogEmitsAndEmpties() {
        openChange()
        fill("a1", "b2", "b2")
        win.closeDialog()
        tryCompare(dialog, "visible", false)
        compare(closedSpy.count, 1)
        compare(field("newPassField").text, "")
    }

    function test_modesAndSizes_data() {
        return [
            { tag: "change password", login: false, hide: false, width: 360, height: 220 },
            { tag: "login", login: true, hide: false, width: 260, height: 200 },
            { tag: "change password, literals hidden", login: false, hide: true, width: 360, height: 240 },
            { tag: "login, literals hidden", login: true, hide: true, width: 260, height: 220 },
        ]
    }

    function test_modesAndSizes(data) {
        win.passwordPolicyHideLiterals = data.hide
        field("loginField").text = "kept"
        if (data.login)
            win.needUserAuthorization("admin", "Log in")
        else
            win.changePassword("admin", "Change")
        tryCompare(dialog, "opened", true)
        compare(dialog.width, data.width)
        compare(dialog.height, data.height)
        compare(findChild(dialog.contentItem, "literalHidingNotice").visible, data.hide)
        compare(field("oldPassField").echoMode, data.hide ? TextInput.NoEcho : TextInput.Password)
        if (data.login)
            compare(field("loginField").text, data.hide ? "kept" : "admin", "hiding never fills the login in")
    }

    function test_lastLiteralStaysReadableForTheDelay() {
        compare(field("oldPassField").passwordMaskDelay, 0)
        win.passwordPolicyShowLastLiteral = true
        compare(field("newPassField").passwordMaskDelay, 250)
    }

    function test_errorTextShownLiterally() {
        openChange()
        const markup = "<b>Denied</b> <a href='x'>see</a> " + "very long reason ".repeat(20)
        win.showError(markup)
        const line = field("errorLine")
        compare(line.textFormat, Text.PlainText)
        compare(line.text, markup)
        verify(line.truncated, "a long text ends in an ellipsis")
        mouseMove(line, 10, line.height / 2)
        const tip = findChild(line, "errorToolTip")
        tryCompare(tip, "visible", true)
        compare(tip.contentItem.textFormat, Text.PlainText)
        compare(tip.contentItem.text, markup)
    }

    function test_errorWhileClosed() {
        win.showError("earlier")
        win.needUserAuthorization("admin", "Log in")
        tryCompare(dialog, "opened", true)
        compare(dialog.exceptionDetail, "earlier", "login mode keeps the error line")
        dialog.close()
        tryCompare(dialog, "visible", false)
        win.showError("earlier")
        openChange()
        compare(dialog.exceptionDetail, "", "change-password mode empties it")
    }

    function test_passwordsCannotBeCopied() {
        openChange()
        const login = field("loginField")
        login.text = "marker"
        login.selectAll()
        login.copy()
        const old = field("oldPassField")
        old.text = "s3cret"
        old.selectAll()
        old.copy()
        old.cut()
        compare(old.text, "s3cret")
        login.clear()
        login.paste()
        compare(login.text, "marker")
    }
}
