import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The status bar of the window: both servers as the current one sees them, the page buttons and
// the Errors button's colours.
TestCase {
    id: testCase
    name: "StatusBar"
    when: windowShown

    FakeQmlBridge { id: bridge }
    FakeServerConnections { id: profiles }
    QtObject {
        id: manager
        function clearAllData() {}
    }
    Component { id: main_component; Main {} }
    property var win: null

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", profiles)
        _context.set("_icom_data_manager", manager)
        _context.set("_icom_conns_tree_model", conns_catalogue)
    }
    function init() {
        bridge.dataLoaded = false
        win = createTemporaryObject(main_component, testCase)
        verify(win)
        waitForRendering(win.contentItem)
    }
    function stateLabel(server) { return findChild(win.footer, "serverState" + server) }

    function test_state_texts_and_colours_data() {
        const S = TolCommonUi.Enums.ServerRedundancyState
        return [
            { tag: "A current", current: 0, a: S.Active, b: S.Standby, pa: S.Standby, pb: S.Inactive, netA: 0, netB: 1,
              textA: "Active (net 1)", textB: "Standby (net 2)", colourA: "green", colourB: "text" },
            { tag: "B current", current: 1, a: S.Inactive, b: S.Active, pa: S.Standby, pb: S.Standby, netA: 0, netB: 0,
              textA: "Standby", textB: "Active (net 1)", colourA: "red", colourB: "green" },
            { tag: "A sees B lost", current: 0, a: S.Active, b: S.Inactive, pa: S.Inactive, pb: S.Active, netA: 1, netB: 0,
              textA: "Active (net 2)", textB: "Inactive", colourA: "green", colourB: "red" },
            { tag: "unknown state", current: 0, a: 9, b: S.Standby, pa: S.Standby, pb: S.Standby, netA: 0, netB: 0,
              textA: "", textB: "Standby (net 1)", colourA: "red", colourB: "text" },
        ]
    }
    function test_state_texts_and_colours(data) {
        bridge.currentServer = data.current
        bridge.serverStateA = data.a
        bridge.serverStateB = data.b
        bridge.partnerStateA = data.pa
        bridge.partnerStateB = data.pb
        bridge.serverNetIdxA = data.netA
        bridge.serverNetIdxB = data.netB
        const colours = { green: Style.greenText, red: Style.redText, text: Style.palette.text }
        compare(stateLabel("A").text, data.textA)
        compare(stateLabel("B").text, data.textB)
        compare(stateLabel("A").color, colours[data.colourA])
        compare(stateLabel("B").color, colours[data.colourB])
        compare(stateLabel("A").textFormat, Text.PlainText)
    }

    function test_page_buttons_data() {
        return [
            { tag: "errors", name: "errorsButton", page: 1 },
            { tag: "control", name: "controlButton", page: 2 },
            { tag: "manage", name: "manageButton", page: 3 },
        ]
    }
    function test_page_buttons(data) {
        const button = findChild(win.footer, data.name)
        bridge.dataLoaded = true
        tryCompare(button, "visible", true)
        waitForRendering(win.contentItem)
        mouseClick(button)
        compare(win.bottomStack.currentIndex, data.page)
        verify(button.checked)
        mouseClick(button)  // a second click closes the page while resizable
        compare(win.bottomStack.currentIndex, 0)
        bridge.dataLoaded = false
    }

    function test_operator_gets_no_manage_button() {
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Operator
        bridge.dataLoaded = true
        verify(!findChild(win.footer, "manageButton").visible)
        verify(findChild(win.footer, "controlButton").visible)
        bridge.dataLoaded = false
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Voder
        tryCompare(win, "visibility", Window.Windowed)
    }

    function test_errors_button_colours() {
        const button = findChild(win.footer, "errorsButton")
        const background = findChild(win.footer, "errorsButtonBackground")
        const centre = function() {
            const image = grabImage(win.footer)
            const at = background.mapToItem(win.footer, 3, background.height / 2)
            return image.pixel(at.x, at.y)
        }
        const plain = centre()
        bridge.newErrorAdded("t", "w", Enums.ErrorType.Warning)
        tryVerify(function() { return !Qt.colorEqual(centre(), plain) })
        const warning = centre()
        bridge.newErrorAdded("t", "e", Enums.ErrorType.Error)  // the error colouring wins
        tryVerify(function() { return !Qt.colorEqual(centre(), warning) && !Qt.colorEqual(centre(), plain) })
        verify(Qt.colorEqual(centre(), Style.errorButtonBkgColor))
        mouseClick(button)  // shows the list and clears the flags
        verify(!win.errorArea.errorOccured && !win.errorArea.warningOccured)
        bridge.newErrorAdded("t", "e", Enums.ErrorType.Error)
        verify(!Qt.colorEqual(centre(), Style.errorButtonBkgColor))  // not while the list is shown
        win.bottomStack.currentIndex = 2  // leaving the list clears the flags too
        verify(!win.errorArea.errorOccured)
        win.bottomStack.currentIndex = 0
    }

    function test_clear_all_errors_from_the_menu() {
        bridge.newErrorAdded("t", "e", Enums.ErrorType.Error)
        win.bottomStack.currentIndex = 1
        mouseClick(findChild(win.footer, "bottomMenuButton"))
        const menu = findChild(win.footer, "errorsMenu")
        tryCompare(menu, "opened", true)
        menu.itemAt(0).triggered()
        compare(win.errorArea.count, 0)
        menu.close()
        win.bottomStack.currentIndex = 0
    }

    // Each page's menu entry against what it does: a dialog of the page, or the list's new length.
    function test_page_menus_data() {
        return [
            { tag: "Add cell", page: 2, menu: "controlMenu", entry: "addCellItem", model: "_control_model", grows: 1 },
            { tag: "Add cells...", page: 2, menu: "controlMenu", entry: "addCellsItem", dialog: "addCellsDialog" },
            { tag: "Clear all cells", page: 2, menu: "controlMenu", entry: "clearAllCellsItem", dialog: "clearAllDialog" },
            { tag: "Delete all cells", page: 2, menu: "controlMenu", entry: "deleteAllCellsItem", dialog: "deleteAllDialog" },
            { tag: "Manage panel", page: 3, menu: "remotePanelsMenu", entry: "managePanelItem", model: "_remote_kp4xx_model", grows: 1 },
            { tag: "Delete all panels", page: 3, menu: "remotePanelsMenu", entry: "deleteAllPanelsItem", model: "_remote_kp4xx_model", empties: true },
        ]
    }
    function test_page_menus(data) {
        win.bottomStack.currentIndex = data.page
        const models = { _control_model: _control_model, _remote_kp4xx_model: _remote_kp4xx_model }
        const model = data.model ? models[data.model] : null
        if (model && data.empties)
            model.addPanels(2)
        const before = model ? model.rowCount() : 0
        mouseClick(findChild(win.footer, "bottomMenuButton"))
        const menu = findChild(win.footer, data.menu)
        tryCompare(menu, "opened", true)
        findChild(menu.contentItem, data.entry).triggered()
        menu.close()
        if (model)
            compare(model.rowCount(), data.empties ? 0 : before + data.grows)
        if (data.dialog) {
            const dialog = win.bottomStack.children[2][data.dialog]
            tryCompare(dialog, "opened", true)
            dialog.close()
        }
        if (data.model === "_control_model")
            _control_model.deleteAllCells(true, true)
        if (data.model === "_remote_kp4xx_model")
            _remote_kp4xx_model.deleteAllPanels(true)
        win.bottomStack.currentIndex = 0
    }

    function test_screenshot_error_list_open() {
        bridge.newErrorAdded("16.12.2026 23:59:01", "Request type 12 returned status code 403: Access denied", Enums.ErrorType.Error)
        bridge.newErrorAdded("16.12.2026 23:59:05", "Failed to load translation: ru_RU.qm", Enums.ErrorType.Warning)
        bridge.newErrorAdded("16.12.2026 23:59:09", "Devices loaded", Enums.ErrorType.Notification)
        // A long one wraps inside its row instead of running past the window's edge.
        bridge.newErrorAdded("16.12.2026 23:59:12", "Server 10.10.0.2:9999 cannot be used: the certificate it presented "
                             + "(CN=intercom-b.studio.example, issued by CN=Studio Intercom CA) is not trusted by any CA file "
                             + "the console reads (certs/rest/ca.pem in the working folder, the hashed-CA folder \"./\"); the "
                             + "session link of server B stays down until a CA that signed it is placed there",
                             Enums.ErrorType.Error)
        win.bottomStack.currentIndex = 1
        compare(_screenshots.take(win, "main-error-list"), "")
        win.bottomStack.currentIndex = 0
    }
}
