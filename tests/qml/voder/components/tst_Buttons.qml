import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common
import "../../fakes"

// The enable/disable button acts on the press (disabling only after its confirmation); the
// search row focuses its text, matches through the main window's textFound and forgets its text
// when hidden; the logout and full-screen buttons reach the main window.
TestCase {
    id: testCase
    name: "Buttons"
    width: 600
    height: 400
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }

    Component { id: fakeDevice; FakeDevice {} }
    Component { id: enableButton; Common.DeviceEnableDisableButton {} }
    Component { id: searchRow; Common.SearchRow { width: 400 } }
    Component { id: logout; Common.LogoutButton {} }
    Component { id: fullscreen; Common.FullscreenButton {} }

    function test_enableDisableOnPress_data() {
        return [
            { tag: "enabled device: asks, then disables", valid: true, enabled: true, text: "Disable", asks: true,
              disables: 1, enables: 0 },
            { tag: "disabled device: enables at once", valid: true, enabled: false, text: "Enable", asks: false,
              disables: 0, enables: 1 },
            { tag: "invalid device: nothing", valid: false, enabled: true, text: "Disable", asks: false,
              disables: 0, enables: 0 },
        ]
    }

    function test_enableDisableOnPress(data) {
        const device = createTemporaryObject(fakeDevice, testCase, { valid: data.valid, enabledOnServer: data.enabled })
        const button = createTemporaryObject(enableButton, testCase, { device: device })
        compare(button.text, data.text)
        const dialog = findChild(button, "confirmDisable")
        mousePress(button)
        compare(device.enableRequests, data.enables, "on the press, before the release")
        if (data.asks)
            tryCompare(dialog, "opened", true)
        else
            verify(!dialog.visible)
        compare(device.disableRequests, 0, "nothing disabled before the answer")
        mouseRelease(button)
        if (data.asks) {
            tryVerify(() => !isPolishScheduled(dialog.footer) && !isPolishScheduled(dialog.footer.contentItem))
            mouseClick(dialog.standardButton(Dialog.Ok))
            tryCompare(dialog, "visible", false)
        }
        compare(device.disableRequests, data.disables)
        compare(device.enableRequests, data.enables)
    }

    function test_noDeviceShowsEnableAndDoesNothing() {
        const button = createTemporaryObject(enableButton, testCase, { device: null })
        compare(button.text, "Enable")
        mouseClick(button)
        verify(!findChild(button, "confirmDisable").visible)
    }

    function test_searchRowFocusAndHiding() {
        const row = createTemporaryObject(searchRow, testCase)
        const field = findChild(row, "searchField")
        verify(!field.visible)
        mouseClick(findChild(row, "searchButton"))
        verify(row.showSearchField)
        verify(field.activeFocus, "the text takes the focus at once")
        keyClick("m")
        keyClick("i")
        compare(row.searchText, "mi")
        verify(row.satisfies("Mic"))
        row.showSearchField = false
        compare(row.searchText, "", "hidden controls report no text")
        verify(!row.satisfies("Mic"))
    }

    // Whole-word and case switches against the cell texts Mic and Mic 1.
    function test_satisfies_data() {
        return [
            { tag: "contains, any case", wholeWord: false, caseSensitive: false, text: "mic", matches: ["Mic", "Mic 1"] },
            { tag: "whole word, any case", wholeWord: true, caseSensitive: false, text: "mic", matches: ["Mic"] },
            { tag: "whole word, case sensitive", wholeWord: true, caseSensitive: true, text: "mic", matches: [] },
            { tag: "contains, case sensitive", wholeWord: false, caseSensitive: true, text: "Mic", matches: ["Mic", "Mic 1"] },
            { tag: "empty text matches nothing", wholeWord: false, caseSensitive: false, text: "", matches: [] },
        ]
    }

    function test_satisfies(data) {
        const row = createTemporaryObject(searchRow, testCase, { alwaysExpanded: true })
        verify(!findChild(row, "searchButton").visible)
        findChild(row, "wholeWordButton").checked = data.wholeWord
        findChild(row, "caseSensitiveButton").checked = data.caseSensitive
        findChild(row, "searchField").text = data.text
        compare(["Mic", "Mic 1"].filter(t => row.satisfies(t)), data.matches)
    }

    function test_mainWindowButtons() {
        const logoutButton = createTemporaryObject(logout, testCase)
        mouseClick(logoutButton)
        compare(appWindow.logOutCalls, 1)
        const fullscreenButton = createTemporaryObject(fullscreen, testCase)
        compare(fullscreenButton.toolTipText, "Fullscreen")
        mouseClick(fullscreenButton)
        compare(appWindow.visibility, Window.FullScreen)
        compare(fullscreenButton.toolTipText, "Fullscreen exit")
        mouseClick(fullscreenButton)
        compare(appWindow.visibility, Window.Windowed)
    }
}
