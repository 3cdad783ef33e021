import QtQuick
import QtTest
import voder.gui
import "../menus"

// The layout grid over the real grid model and data manager fed canned layouts ("l-1": "Studio",
// 4 columns, 10 buttons; "l-2": "Hall"), with the REST client recording what the screens send:
// create mode, geometry, the edit lock and the unsaved-changes question, the edit menu and the
// abonent picker, the size preferences, the search and the operator-only mode.
TestCase {
    id: testCase
    name: "MatrixLayoutButtonsArea"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeMenuWindow { id: appWindow }
    // The window's preferences, read untyped (the fake declares them on a plain QtObject).
    readonly property var settings: appWindow.generalSettings

    Component {
        id: areaComponent
        MatrixLayoutButtonsArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
            abonentTreeModel: _operator.abonentTree
        }
    }

    function init() {
        _operator.load()
        appWindow.generalSettings.operatorLayoutButtonsUserWidthEnabled = false
        appWindow.generalSettings.operatorLayoutButtonsUserWidth = 80
        appWindow.generalSettings.operatorLayoutButtonsUserHeightEnabled = false
        appWindow.generalSettings.operatorLayoutButtonsUserHeight = 80
    }

    function makeArea(props) {
        const area = createTemporaryObject(areaComponent, testCase, props || {})
        verify(area)
        waitForRendering(area)
        return area
    }
    // Clicks that never count as a double click: each lands away from the one before, once the rows
    // around the item have placed what turned visible.
    property int clicks: 0
    function click(item) {
        for (let p = item.parent; p; p = p.parent) {
            const row = p
            tryVerify(() => !isPolishScheduled(row))
        }
        ++clicks
        mouseClick(item, clicks % 2 ? item.width / 4 : item.width * 3 / 4, item.height / 2)
    }
    function child(area, name) {
        const item = findChild(area, name)
        verify(item, name)
        return item
    }
    function cell(area, row, column) {
        const view = area.gridView
        view.forceLayout()
        const item = view.itemAtCell(Qt.point(column, row))
        verify(item, "cell " + row + ", " + column)
        return item
    }
    // The abonent ids of the grid's buttons in order, "-" for an empty button.
    function ids(area) {
        const m = area.buttonsModel, out = []
        for (let i = 0; i < m.buttonsCount; ++i) {
            const index = m.index(Math.floor(i / m.buttonColumnCount), i % m.buttonColumnCount)
            out.push(m.data(index, MatrixButtonsTableModel.Role.AbonentId) || "-")
        }
        return out
    }
    function typeTitle(area, text) {
        const field = child(area, "titleField")
        field.forceActiveFocus()
        field.selectAll()
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Tab)
    }
    function answer(area, ok) {
        const dialog = child(area, "unsavedDialog")
        tryCompare(dialog, "opened", true)
        if (ok)
            dialog.accept()
        else
            dialog.reject()
        tryCompare(dialog, "visible", false)
    }

    function test_createMode() {
        const area = makeArea()
        const m = area.buttonsModel
        verify(area.inLayoutCreateMode && area.isEditingLayout)
        compare([m.buttonColumnCount, m.buttonRowCount, m.buttonsCount, m.layoutTitle], [17, 6, 102, ""])
        compare(ids(area).filter(id => id !== "-").length, 0)
        verify(!child(area, "editButton").visible)
        const apply = child(area, "applyButton"), reset = child(area, "resetButton")
        verify(!apply.enabled, "nothing to create without a title")
        verify(reset.enabled, "reset is always there in create mode")
        typeTitle(area, "News")
        verify(apply.enabled)
        click(apply)
        const calls = _operator.calls()
        compare(calls.length, 1)
        verify(calls[0].startsWith("CreateMatrixLayout "), calls[0])
        verify(calls[0].indexOf('"BtnFieldColumns":17,"BtnFieldRows":6') >= 0, calls[0])
        verify(calls[0].indexOf('"Title":"News"') >= 0, calls[0])
        // Refused or not answered yet: the typed layout stays, and can be sent again.
        compare(m.layoutTitle, "News")
        verify(apply.enabled)
        _operator.layoutCreated('{"Info":{"Id":"l-3","Title":"News"},"BtnFieldColumns":17,"BtnFieldRows":6,"Buttons":[]}')
        compare(m.layoutTitle, "", "the editor starts again once the layout arrives")
        verify(!apply.enabled)
    }

    function test_rowsComeFromTheButtonsAndColumns() {
        const area = makeArea({ currentLayoutId: "l-1" })
        const m = area.buttonsModel
        compare([m.buttonColumnCount, m.buttonRowCount, m.buttonsCount], [4, 2, 10])
        compare(m.rowCount(), 3, "10 buttons in 4 columns, whatever the rows say")
        verify(cell(area, 2, 1).hasButton)
        verify(!cell(area, 2, 2).hasButton, "past the last button")
        verify(!cell(area, 2, 3).hasButton)
        compare(ids(area), ["KP408-7.01", "SIP-1.01", "-", "KP401-1.01", "KP408-7.02", "-", "-", "-", "-", "-"])
        // Automatic sizes share the view but never go below 78.
        const view = area.gridView
        compare(view.cellWidth, Math.floor(Math.max(view.width - view.barWidth, 0) / 4) - 2)
        m.buttonColumnCount = 40
        compare(view.cellWidth, 78)
        tryCompare(view, "verticalNeeded", false)
        verify(view.contentWidth > view.width, "a wide grid scrolls")
    }

    function test_editSpinBoxesGoIntoTheModel() {
        const area = makeArea({ currentLayoutId: "l-1", editLocked: false })
        const m = area.buttonsModel
        const columns = child(area, "columnsSpinBox")
        columns.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(m.buttonColumnCount, 5)
        verify(m.modified)
        compare(m.rowCount(), 2)
        const buttons = child(area, "buttonsSpinBox")
        compare(buttons.to, 1000)
        compare(child(area, "rowsSpinBox").to, 99)
        verify(child(area, "applyButton").enabled)
        click(child(area, "applyButton"))
        const calls = _operator.calls()
        compare(calls.length, 1)
        verify(calls[0].startsWith("ChangeMatrixLayout ") && calls[0].indexOf('"BtnFieldColumns":5') >= 0, calls[0])
        verify(m.modified, "the copy stays until the server's notice")
        _operator.layoutChanged('{"Info":{"Id":"l-1","Title":"Studio"},"BtnFieldColumns":5,"BtnFieldRows":2,"Buttons":[{"AbonentId":"SIP-1.01"}]}')
        verify(!m.modified)
        compare(ids(area), ["SIP-1.01"])
    }

    function test_lockingWithEditsAsks_data() {
        return [
            { tag: "OK sends the layout", ok: true, calls: 1, title: "Changed" },
            { tag: "Cancel restores the stored layout", ok: false, calls: 0, title: "Studio" },
        ]
    }

    function test_lockingWithEditsAsks(data) {
        const area = makeArea({ currentLayoutId: "l-1" })
        const edit = child(area, "editButton")
        click(edit)
        verify(!area.editLocked && area.isEditingLayout && edit.checked)
        typeTitle(area, "Changed")
        verify(area.buttonsModel.modified)
        click(edit)
        verify(area.editLocked && !edit.checked)
        answer(area, data.ok)
        compare(_operator.calls().length, data.calls)
        if (data.calls)
            verify(_operator.calls()[0].indexOf('"Title":"Changed"') >= 0)
        compare(area.buttonsModel.layoutTitle, data.title)
    }

    function test_lockingWithoutEditsAsksNothing() {
        const area = makeArea({ currentLayoutId: "l-1" })
        click(child(area, "editButton"))
        click(child(area, "editButton"))
        verify(area.editLocked)
        verify(!child(area, "unsavedDialog").visible)
    }

    function test_resolveBeforeSwitching_data() {
        return [
            { tag: "no edits: at once", edit: false, create: false, asks: false, ok: false, calls: [] },
            { tag: "edits, OK: applied, then switched", edit: true, create: false, asks: true, ok: true,
              calls: ["ChangeMatrixLayout"] },
            { tag: "edits, Cancel: dropped, then switched", edit: true, create: false, asks: true, ok: false, calls: [] },
            { tag: "a layout in creation: dropped without a question", edit: true, create: true, asks: false, ok: false,
              calls: [] },
        ]
    }

    function test_resolveBeforeSwitching(data) {
        const area = makeArea({ currentLayoutId: data.create ? "" : "l-1", editLocked: false })
        if (data.edit)
            typeTitle(area, "Edited")
        let switched = 0
        area.resolveUnsavedChangesAndThen(() => { ++switched; area.currentLayoutId = "l-2" })
        if (data.asks) {
            compare(switched, 0, "not before the answer")
            answer(area, data.ok)
        }
        compare(switched, 1)
        compare(_operator.calls().map(c => c.split(" ")[0]), data.calls)
        compare(area.buttonsModel.layoutTitle, "Hall")
        verify(!area.buttonsModel.modified)
        if (data.ok)
            verify(_operator.calls()[0].indexOf('"Id":"l-1"') >= 0, "the old layout applied, not the new one")
    }

    function openMenuOn(area, row, column) {
        const c = cell(area, row, column)
        mouseClick(c, c.width / 2, c.height / 2, Qt.RightButton)
        const menu = child(area, "editMenu")
        tryCompare(menu, "opened", true)
        return menu
    }
    function trigger(area, name) {
        const item = child(area, name)
        verify(item.visible && item.enabled, name)
        item.triggered()
    }

    function test_editMenu_data() {
        return [
            { tag: "Clear empties the button", row: 0, column: 1, item: "clearItem",
              ids: ["KP408-7.01", "-", "-", "KP401-1.01", "KP408-7.02", "-", "-", "-", "-", "-"] },
            { tag: "Add button inserts after it", row: 0, column: 0, item: "addButtonItem",
              ids: ["KP408-7.01", "-", "SIP-1.01", "-", "KP401-1.01", "KP408-7.02", "-", "-", "-", "-", "-"] },
            { tag: "Add button at the end of a row starts the next one", row: 0, column: 3, item: "addButtonItem",
              ids: ["KP408-7.01", "SIP-1.01", "-", "KP401-1.01", "-", "KP408-7.02", "-", "-", "-", "-", "-"] },
            { tag: "Remove after the confirmation", row: 0, column: 3, item: "removeItem", confirm: true,
              ids: ["KP408-7.01", "SIP-1.01", "-", "KP408-7.02", "-", "-", "-", "-", "-"] },
            { tag: "Remove refused", row: 0, column: 3, item: "removeItem", confirm: false,
              ids: ["KP408-7.01", "SIP-1.01", "-", "KP401-1.01", "KP408-7.02", "-", "-", "-", "-", "-"] },
        ]
    }

    function test_editMenu(data) {
        const area = makeArea({ currentLayoutId: "l-1", editLocked: false })
        const menu = openMenuOn(area, data.row, data.column)
        verify(!child(area, "assignItem").visible, "the button has an abonent")
        trigger(area, data.item)
        if (data.confirm !== undefined) {
            const dialog = child(area, "removeDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Remove button")
            compare(dialog.message, "Please confirm removing the selected button")
            if (data.confirm)
                dialog.accept()
            else
                dialog.reject()
            tryCompare(dialog, "visible", false)
        }
        menu.close()
        tryCompare(menu, "buttonIndex", null)
        compare(ids(area), data.ids)
        compare(area.buttonsModel.modified, data.confirm !== false)
    }

    function test_clearedButtonOffersAssignAndThePickerFillsIt() {
        const area = makeArea({ currentLayoutId: "l-1", editLocked: false })
        openMenuOn(area, 0, 1)
        trigger(area, "clearItem")
        child(area, "editMenu").close()
        const menu = openMenuOn(area, 0, 1)
        verify(!child(area, "clearItem").visible)
        trigger(area, "assignItem")
        const picker = child(area, "abonentPicker")
        tryCompare(picker, "opened", true)
        compare(picker.parent, appWindow.globalDragParentItem)
        compare(picker.layoutIdForCheckAlreadyAssignedToButton, "l-1")
        verify(picker.useSlots)
        menu.close()
        picker.sourceModelIdxSelected(_operator.abonentIndex("SIP-1.02"))
        compare(ids(area)[1], "SIP-1.02")
        picker.close()
        tryCompare(picker, "buttonIndex", null)
        picker.sourceModelIdxSelected(_operator.abonentIndex("KP408-7.02"))
        compare(ids(area)[1], "SIP-1.02", "a closed picker assigns nothing")
    }

    function test_rightTapOutsideEditingOpensNoEditMenu() {
        const area = makeArea({ currentLayoutId: "l-1" })
        const c = cell(area, 0, 0)
        mouseClick(c, c.width / 2, c.height / 2, Qt.RightButton)
        verify(!child(area, "editMenu").visible)
    }

    function test_sizeFields_data() {
        return [
            { tag: "5 becomes 76", typed: "5", shown: "76" },
            { tag: "empty becomes 76", typed: "", shown: "76" },
            { tag: "2000 becomes 1000", typed: "2000", shown: "1000" },
            { tag: "120 stays", typed: "120", shown: "120" },
        ]
    }

    function test_sizeFields(data) {
        const area = makeArea({ currentLayoutId: "l-1", editLocked: false })
        const check = child(area, "widthCheck"), field = child(area, "widthField")
        verify(!field.enabled)
        compare(field.text, String(area.gridView.automaticColumnWidth), "the automatic width while unchecked")
        click(check)
        verify(field.enabled)
        compare(field.text, "80")
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of data.typed)
            keyClick(c)
        keyClick(Qt.Key_Return)
        compare(field.text, data.shown)
    }

    function test_checkingTheWidthAloneEnablesApplyAndStoresOnlyTheKey() {
        const area = makeArea({ currentLayoutId: "l-1", editLocked: false })
        const apply = child(area, "applyButton")
        verify(!apply.enabled)
        click(child(area, "widthCheck"))
        verify(apply.enabled)
        click(apply)
        verify(settings.operatorLayoutButtonsUserWidthEnabled)
        compare(settings.operatorLayoutButtonsUserWidth, 80)
        verify(!apply.enabled)
        compare(area.gridView.cellWidth, 80)
        // A changed width is stored; Reset brings the stored state back into the controls.
        const field = child(area, "widthField")
        field.forceActiveFocus()
        field.selectAll()
        for (const c of "150")
            keyClick(c)
        keyClick(Qt.Key_Return)
        verify(apply.enabled)
        click(child(area, "resetButton"))
        compare(field.text, "80")
        verify(!apply.enabled)
        field.forceActiveFocus()
        field.selectAll()
        for (const c of "150")
            keyClick(c)
        keyClick(Qt.Key_Return)
        click(apply)
        compare(settings.operatorLayoutButtonsUserWidth, 150)
        compare(area.gridView.cellWidth, 150)
        compare(_operator.calls().length, 0, "sizes are console preferences, never sent")
    }

    function test_search_data() {
        return [
            { tag: "empty text: nothing, no counter", text: "", counter: "", dimmed: [] },
            { tag: "contains, any case", text: "i", counter: "Abonents found: 2", dimmed: [3, 4] },
            { tag: "whole word", text: "line 1", whole: true, counter: "Abonents found: 1", dimmed: [0, 3, 4] },
            { tag: "case sensitive", text: "line", caseSensitive: true, counter: "Abonents found: 0",
              dimmed: [0, 1, 3, 4] },
            { tag: "the title, not the alias", text: "DIR", caseSensitive: true, counter: "Abonents found: 0",
              dimmed: [0, 1, 3, 4] },
        ]
    }

    function test_search(data) {
        const area = makeArea({ currentLayoutId: "l-1" })
        const search = child(area, "searchControl")
        verify(!search.visible)
        click(child(area, "searchButton"))
        verify(search.visible)
        const field = child(search, "searchField")
        verify(field.activeFocus)
        for (const c of data.text)
            keyClick(c)
        if (data.whole)
            click(child(search, "wholeWordButton"))
        if (data.caseSensitive)
            click(child(search, "caseSensitiveButton"))
        compare(child(search, "foundCounter").text, data.counter)
        for (const i of [0, 1, 3, 4]) {
            const c = cell(area, Math.floor(i / 4), i % 4)
            compare(c.searchState === MatrixLayoutButtonsArea.SearchNotFound, data.dimmed.indexOf(i) >= 0, "button " + i)
        }
        click(child(area, "searchButton"))
        compare(search.searchText, "", "hiding ends the search")
        compare(cell(area, 0, 0).searchState, MatrixLayoutButtonsArea.NoSearch)
    }

    function test_modes_data() {
        return [
            { tag: "console", only: false, fullscreen: false, list: true, edit: true, props: true, full: false, logout: false },
            { tag: "forced full screen", only: false, fullscreen: true, list: true, edit: true, props: true, full: true,
              logout: true },
            { tag: "operator only", only: true, fullscreen: true, list: false, edit: false, props: false, full: false,
              logout: true },
        ]
    }

    function test_modes(data) {
        const area = makeArea({ currentLayoutId: "l-1", onlyOperatorMode: data.only,
                                forcedOperatorFullscreen: data.fullscreen })
        compare(child(area, "layoutsListButton").visible, data.list)
        compare(child(area, "editButton").visible, data.edit)
        compare(child(area, "propertiesButton").visible, data.props)
        compare(child(area, "fullscreenButton").visible, data.full)
        compare(child(area, "logoutButton").visible, data.logout)
        area.editLocked = false
        compare(area.isEditingLayout, !data.only, "operator-only never edits")
        area.currentLayoutId = ""
        compare(area.isEditingLayout, !data.only)
        compare(child(area, "editControls").visible, !data.only)
    }

    function test_fullscreenButtonSwitchesTheWindow() {
        const area = makeArea({ currentLayoutId: "l-1", forcedOperatorFullscreen: true })
        const button = child(area, "fullscreenButton")
        compare(button.toolTipText, "Fullscreen")
        click(button)
        compare(appWindow.visibility, Window.FullScreen)
        compare(button.toolTipText, "Fullscreen exit")
        verify(String(button.icon.source).endsWith("outline_fullscreen_exit_black_36_mdpi.png"))
        click(button)
        compare(appWindow.visibility, Window.Windowed)
    }

    function test_layoutsListAndPropertiesButtons() {
        const area = makeArea({ currentLayoutId: "l-1" })
        verify(!area.layoutsListExpanded)
        click(child(area, "layoutsListButton"))
        verify(area.layoutsListExpanded)
        click(child(area, "propertiesButton"))
        verify(area.propertiesExpanded)
        area.editLocked = false
        verify(!area.propertiesExpanded, "no side panel while editing")
    }

    function test_hoveredButtonDescriptionReachesTheToolBar() {
        const area = makeArea({ currentLayoutId: "l-1" })
        const c = cell(area, 0, 1)
        mouseMove(c, c.width / 2, c.height / 2)
        tryVerify(() => area.currentHoveredButtonDescription !== "")
        compare(appWindow.toolBarHelpTextOperator, area.currentHoveredButtonDescription)
        compare(area.currentHoveredButtonIndexNumber, 1)
        mouseMove(area, 5, area.height - 5)
        tryCompare(appWindow, "toolBarHelpTextOperator", "")
    }

    // The demo's first layout in use and in editing, light and dark.
    function test_screenshots() {
        _operator.loadDemo()
        // A dialogue on the first two buttons, the first camera selected (steady: one button).
        const end = id => ({ AbonentId: id, Type: "Abonent", IoMode: "Io", ConnectionState: "Off",
                             Slot: id === "KP412-01.01" ? { SlotType: "Slot", Slots: [4] } : { SlotType: "Permanent", Slots: [] } })
        _operator.connectionCreated(JSON.stringify({ Id: "shot", Name: "shot", CommutationType: "Voder",
                                                     ConnectionType: "PartnerConnection",
                                                     Abonents: [end("KP412-01.01"), end("KP408-02.01")] }))
        const area = makeArea({ currentLayoutId: "lay-1", forcedOperatorFullscreen: true })
        tryVerify(() => area.buttonsModel.buttonsCount === 5)
        area.tapButton(0, 2)
        compare(_screenshots.take(testCase.Window.window, "operator-layout"), "")
        area.clearSelection()
        click(child(area, "editButton"))
        typeTitle(area, "Evening show, late")
        compare(_screenshots.take(testCase.Window.window, "operator-edit"), "")
        _operator.load()
    }
}
