import QtQuick
import QtTest
import voder.gui
import "../main"
import "../../fakes"

// The settings before login, from the login form's "..." button: only the local pages, starting on
// the connection profiles, an edit stored in the profile storage, and Back to the form.
TestCase {
    id: testCase
    name: "PreLogin"
    when: windowShown

    FakeQmlBridge { id: bridge }
    QtObject {
        id: manager
        function clearAllData() {}
    }
    Component { id: main_component; Main {} }
    property var win: null

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_icom_conns_tree_model", conns_catalogue)
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", _settings_models.profiles)
        _context.set("_icom_data_manager", manager)
    }
    function init() {
        _context.clearSettings()
        _settings_models.clear()
        bridge.serverConnectionId = _settings_models.addProfile({ title: "Main pair", serverIpAddrA1: "192.168.10.1",
                                                                  serverIpAddrB1: "192.168.10.2" })
        _settings_models.addProfile({ title: "Studio B", serverIpAddrA1: "192.168.20.1", controllerModeEnabled: true })
        _settings_models.addProfile({ title: "Test bench", serverIpAddrA1: "127.0.0.1", serverRestPortA: 19999 })
        win = createTemporaryObject(main_component, testCase)
        verify(win)
        waitForRendering(win.contentItem)
    }
    function openSettings() {
        mousePress(findChild(win.contentItem, "preSessionButton"))
        tryCompare(win.mainStack, "depth", 2)
        tryCompare(win.mainStack, "busy", false)
        const frame = findChild(win.mainStack.currentItem, "preSessionSettings")
        verify(frame)
        tryVerify(() => frame.pageAt(3) !== null)
        return frame
    }

    function test_edit_a_profile_and_go_back() {
        const frame = openSettings()
        compare(frame.listModel.entries.map(e => e.title), ["General", "Connection profiles", "Table columns", "Shortcuts"])
        compare(frame.listModel.currentItem.title, "Connection profiles")
        const page = frame.pageAt(3)
        compare(page.form.titleField.text, "Main pair")
        page.form.titleField.text = "Main pair (hall)"
        mouseClick(page.applyButton)
        compare(_settings_models.profiles.get(0).serverTitle, "Main pair (hall)")
        compare(_settings_models.storedProfileCount(), 3)
        mousePress(findChild(win.mainStack.currentItem, "preSessionBack"))
        tryCompare(win.mainStack, "depth", 1)
    }

    // An applied sequence moves the window's shortcut at once and is kept in the INI file.
    function test_shortcut_applied_to_the_window() {
        const frame = openSettings()
        frame.listModel.currentIndex = frame.listModel.entries.findIndex(e => e.title === "Shortcuts")
        tryVerify(() => frame.pageAt(6) !== null && frame.shownPage === frame.pageAt(6))
        const page = frame.pageAt(6)
        const field = page.fieldOf("openCloseControlTab")
        field.forceActiveFocus()
        keyClick(Qt.Key_K, Qt.ControlModifier)
        compare(field.text, "Ctrl+K")
        mouseClick(page.applyButton)
        const shortcut = findChild(win, "shortcut_openCloseControlTab")
        verify(shortcut)
        compare(String(shortcut.sequence), "Ctrl+K")
        compare(win.shortcutsSettings.openCloseControlTab, "Ctrl+K")
        tryVerify(() => _context.storedValue("Shortcuts", "openCloseControlTab") === "Ctrl+K")
    }

    function test_screenshot() {
        openSettings()
        waitForRendering(win.contentItem)
        compare(_screenshots.take(win, "settings-prelogin"), "")
    }
}
