import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The operator tab and its layouts page over the real lists and data manager fed canned layouts
// ("l-1" "Studio", "l-2" "Hall") and groups, the REST client recording the requests: the stored
// default layout, creation and deletion, the unsaved-changes question before the list or the page
// moves, and the forced full-screen and operator-only modes.
TestCase {
    id: testCase
    name: "OperatorTabArea"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    property bool tabCurrent: true

    Component {
        id: tabComponent
        OperatorTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: testCase.tabCurrent
        }
    }

    function init() {
        _operator.load()
        _context.setStoredValue("MatrixLayoutTabArea", "defaultLayoutId", "")
        appWindow.visibility = Window.Windowed
        appWindow.generalSettings.operatorForcedFullScreenMode = false
        tabCurrent = true
    }

    function makeTab(props) {
        const tab = createTemporaryObject(tabComponent, testCase, props || {})
        verify(tab)
        waitForRendering(tab)
        return tab
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function click(item) {
        for (let p = item.parent; p; p = p.parent) {
            const polished = p
            tryVerify(() => !isPolishScheduled(polished))
        }
        mouseClick(item)
    }
    // Shows the list column and returns the list.
    function openList(tab) {
        const button = child(tab.layoutsPage, "layoutsListButton")
        if (!button.checked)
            click(button)
        tryCompare(child(tab.layoutsPage, "layoutsListColumn"), "visible", true)
        return tab.layoutsPage.layoutsList
    }
    // The list makes its rows only once its column has been laid out (a polish, on a later
    // frame than the column turning visible): wait for the row, not for the frame.
    function row(list, index) {
        tryVerify(() => {
            list.forceLayout()
            return !!list.itemAtIndex(index)
        }, 5000, "row " + index)
        return list.itemAtIndex(index)
    }
    function answer(dialog, how) {
        tryCompare(dialog, "opened", true)
        if (how === "ok")
            dialog.accept()
        else if (how === "cancel")
            dialog.reject()
        else
            dialog.close()
        tryCompare(dialog, "visible", false)
    }

    function test_defaultLayout_data() {
        return [
            { tag: "none stored: the first row", stored: "", late: false, row: 0, marked: -1 },
            { tag: "the second layout", stored: "l-2", late: false, row: 1, marked: 1 },
            { tag: "the first layout, where the list starts anyway", stored: "l-1", late: false, row: 0, marked: 0 },
            { tag: "a layout that is gone: first row, id kept", stored: "gone", late: false, row: 0, marked: -1 },
            { tag: "layouts arriving after the page: applied when they come", stored: "l-2", late: true, row: 1, marked: 1 },
        ]
    }
    function test_defaultLayout(data) {
        _context.setStoredValue("MatrixLayoutTabArea", "defaultLayoutId", data.stored)
        if (data.late)
            _operator.dropLayouts()
        const tab = makeTab()
        const page = tab.layoutsPage
        if (data.late) {
            compare(page.currentLayoutId, "")
            verify(page.buttonsArea.inLayoutCreateMode, "no layouts: the grid offers a new one")
            _operator.load()
        }
        const list = openList(tab)
        tryCompare(list, "currentIndex", data.row)
        compare(page.currentLayoutId, data.row === 0 ? "l-1" : "l-2")
        compare(page.buttonsArea.currentLayoutId, page.currentLayoutId)
        compare(page.defaultLayoutId, data.stored)
        for (let i = 0; i < 2; ++i)
            compare(row(list, i).text.endsWith(" *"), i === data.marked, "mark of row " + i)
    }

    function test_defaultButtonStoresAndClears() {
        const tab = makeTab()
        const page = tab.layoutsPage
        const list = openList(tab)
        click(row(list, 1))
        compare(page.currentLayoutTitle, "Hall")
        const button = child(page, "defaultLayoutButton")
        compare(button.text, "Set default")
        click(button)
        compare(page.defaultLayoutId, "l-2")
        compare(button.text, "Unset default")
        compare(row(list, 1).text, "Hall *")
        click(row(list, 0))
        compare(button.text, "Set default", "another layout is not the default")
        click(row(list, 1))
        click(button)
        compare(page.defaultLayoutId, "")
        compare(row(list, 1).text, "Hall")
        click(button)
        // Written to the settings file when the page goes.
        tab.destroy()
        tryVerify(() => _context.storedValue("MatrixLayoutTabArea", "defaultLayoutId") === "l-2")
    }

    function test_createModeFromTheList() {
        const tab = makeTab()
        const page = tab.layoutsPage
        const list = openList(tab)
        const create = child(page, "createLayoutButton"), del = child(page, "deleteLayoutButton")
        verify(create.enabled && del.enabled)
        click(create)
        compare(list.currentIndex, -1)
        compare(page.currentLayoutId, "")
        verify(page.buttonsArea.inLayoutCreateMode)
        verify(!create.enabled && !del.enabled, "nothing to create from or delete")
        verify(!child(page, "defaultLayoutButton").visible)
        _operator.layoutCreated('{"Info":{"Id":"l-3","Title":"News"},"BtnFieldColumns":17,"BtnFieldRows":6,"Buttons":[]}')
        compare(list.count, 3)
        compare(list.currentIndex, -1, "the list stays where it was")
    }

    function test_deleteConfirmation_data() {
        return [
            { tag: "OK sends, the notice removes", how: "ok", calls: ["RemoveMatrixLayout l-1"] },
            { tag: "Cancel sends nothing", how: "cancel", calls: [] },
            { tag: "Escape sends nothing", how: "escape", calls: [] },
        ]
    }
    function test_deleteConfirmation(data) {
        const tab = makeTab()
        const page = tab.layoutsPage
        const list = openList(tab)
        click(child(page, "deleteLayoutButton"))
        const dialog = page.deleteDialog
        compare(dialog.title, "Delete layout")
        compare(dialog.message, "Please confirm deleting layout Studio")
        answer(dialog, data.how)
        compare(_operator.calls(), data.calls)
        compare([dialog.layoutId, dialog.layoutTitle], ["", ""], "the dialog forgets the layout")
        compare(list.count, 2, "nothing leaves before the server says so")
        if (data.how !== "ok")
            return
        _operator.layoutRemoved("l-1")
        compare(list.count, 1)
        compare(page.currentLayoutId, "l-2", "the list moves to the row it makes current")
        _operator.layoutRemoved("l-2")
        compare(page.currentLayoutId, "")
        verify(page.buttonsArea.inLayoutCreateMode, "an empty list: the grid offers a new layout")
    }

    function test_theListMovesAfterTheGridSettled_data() {
        return [
            { tag: "OK applies the old layout", how: "ok", calls: 1, row: 1 },
            { tag: "Cancel drops the edits", how: "cancel", calls: 0, row: 1 },
            { tag: "Escape keeps the layout and its edits", how: "escape", calls: 0, row: 0 },
        ]
    }
    function test_theListMovesAfterTheGridSettled(data) {
        const tab = makeTab()
        const page = tab.layoutsPage
        const list = openList(tab)
        const grid = page.buttonsArea
        grid.editLocked = false
        grid.buttonsModel.layoutTitle = "Studio 2"
        verify(grid.buttonsModel.modified)
        click(row(list, 1))
        compare(list.currentIndex, 0, "the list waits for the answer")
        answer(grid.unsavedDialog, data.how)
        compare(list.currentIndex, data.row)
        const calls = _operator.calls()
        compare(calls.length, data.calls)
        if (data.calls)
            verify(calls[0].startsWith("ChangeMatrixLayout ") && calls[0].indexOf('"Id":"l-1"') >= 0, calls[0])
        compare(grid.buttonsModel.modified, data.how === "escape")
    }

    function test_pageChangeAsksTheShownPage_data() {
        return [
            { tag: "layout edits, OK", from: 0, how: "ok", page: 1, calls: ["ChangeMatrixLayout"] },
            { tag: "layout edits, Cancel", from: 0, how: "cancel", page: 1, calls: [] },
            { tag: "layout edits, Escape: the bar comes back", from: 0, how: "escape", page: 0, calls: [] },
            { tag: "group edits, OK", from: 1, how: "ok", page: 0, calls: ["ChangeMatrixGroup"] },
            { tag: "group edits, Cancel", from: 1, how: "cancel", page: 0, calls: [] },
            { tag: "group edits, Escape: the bar comes back", from: 1, how: "escape", page: 1, calls: [] },
        ]
    }
    function test_pageChangeAsksTheShownPage(data) {
        const tab = makeTab()
        const buttons = [child(tab, "layoutsTabButton"), child(tab, "groupsTabButton")]
        let dialog
        if (data.from === 0) {
            tab.layoutsPage.buttonsArea.editLocked = false
            tab.layoutsPage.buttonsArea.buttonsModel.layoutTitle = "Studio 2"
            dialog = tab.layoutsPage.buttonsArea.unsavedDialog
        } else {
            click(buttons[1])
            compare(tab.stack.currentIndex, 1)
            const groups = tab.groupsPage
            tryVerify(() => groups.currentGroupObject !== null)
            groups.currentGroupObject.name = "Blue 2"
            dialog = groups.unsavedDialog
        }
        click(buttons[1 - data.from])
        answer(dialog, data.how)
        compare(tab.stack.currentIndex, data.page)
        tryCompare(tab.tabBar, "currentIndex", data.page)
        compare(_operator.calls().map(c => c.split(" ")[0]), data.calls)
    }

    function test_fullScreen_data() {
        return [
            { tag: "setting on, back to the tab on the groups page", setting: true, groups: true,
              forced: true, visibility: Window.FullScreen, page: 0 },
            { tag: "setting off, back to the tab", setting: false, groups: true,
              forced: false, visibility: Window.Windowed, page: 1 },
        ]
    }
    function test_fullScreen(data) {
        appWindow.generalSettings.operatorForcedFullScreenMode = data.setting
        const tab = makeTab()
        verify(!tab.forcedOperatorFullscreen, "made current: the setting waits for a change")
        compare(appWindow.visibility, Window.Windowed)
        if (data.groups)
            click(child(tab, "groupsTabButton"))
        tabCurrent = false
        tabCurrent = true
        compare(tab.forcedOperatorFullscreen, data.forced)
        compare(appWindow.visibility, data.visibility)
        compare(tab.stack.currentIndex, data.page)
        compare(tab.tabBar.visible, !data.forced)
        compare(child(tab.layoutsPage, "fullscreenButton").visible, data.forced)
        // Leaving clears the mode, not the window's state.
        tabCurrent = false
        verify(!tab.forcedOperatorFullscreen)
        compare(appWindow.visibility, data.visibility)
        verify(tab.tabBar.visible)
    }

    function test_windowStateWhileCurrent() {
        const tab = makeTab()
        appWindow.visibility = Window.FullScreen
        verify(tab.forcedOperatorFullscreen, "full screen by other means hides the bars")
        verify(!tab.tabBar.visible)
        appWindow.visibility = Window.Windowed
        verify(!tab.forcedOperatorFullscreen)
        verify(tab.tabBar.visible)
        tabCurrent = false
        appWindow.visibility = Window.FullScreen
        verify(!tab.forcedOperatorFullscreen, "only while current")
    }

    function test_operatorOnlyMode() {
        _context.setStoredValue("MatrixLayoutTabArea", "defaultLayoutId", "l-2")
        const tab = makeTab({ onlyOperatorMode: true })
        const page = tab.layoutsPage
        verify(tab.forcedOperatorFullscreen)
        verify(!tab.tabBar.visible)
        compare(page.currentLayoutId, "l-2", "the default layout")
        verify(!child(page, "layoutsListButton").visible)
        verify(!child(page, "layoutsListColumn").visible)
        verify(!child(page, "createLayoutButton").visible)
        verify(!child(page, "editButton").visible)
        verify(child(page, "logoutButton").visible)
        // Out of full screen the pages come back.
        appWindow.visibility = Window.FullScreen
        appWindow.visibility = Window.Windowed
        verify(!tab.forcedOperatorFullscreen)
        verify(tab.tabBar.visible)
        verify(!child(page, "layoutsListColumn").visible, "never the list")
    }

    // The demo's layouts with the list open, light and dark.
    function test_screenshots() {
        _operator.loadDemo()
        const tab = makeTab()
        const list = openList(tab)
        tryCompare(list, "count", 2)
        tryVerify(() => tab.layoutsPage.buttonsArea.buttonsModel.buttonsCount > 0)
        compare(_screenshots.take(testCase.Window.window, "operator-tab"), "")
        _operator.load()
    }
}
