import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The groups page and the group combo box over the real group lists and data manager fed two
// groups ("g-blue" "Blue", "g-red" "Red"), the REST client recording the requests and the test
// playing the server's group notices: creation, the selection protocol, Apply and Reset, the
// colour dialog, the delete confirmation.
TestCase {
    id: testCase
    name: "MatrixGroupsTabArea"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }

    Component {
        id: pageComponent
        MatrixGroupsTabArea {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() { _operator.load() }

    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        waitForRendering(page)
        tryCompare(page, "currentGroupId", "g-blue")
        return page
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
    function row(page, index) {
        page.groupsList.forceLayout()
        const item = page.groupsList.itemAtIndex(index)
        verify(item, "row " + index)
        return item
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
    function buttons(page) {
        const apply = child(page, "applyGroupButton"), reset = child(page, "resetGroupButton")
        return [apply.text, apply.enabled, reset.text, reset.enabled]
    }

    function test_startsOnTheFirstGroupInNameOrder() {
        const page = makePage()
        compare([row(page, 0).groupId, row(page, 1).groupId], ["g-blue", "g-red"])
        compare(page.nameField.text, "Blue")
        compare(String(child(page, "groupColorSquare").color), "#0000ff")
        compare(buttons(page), ["Apply", false, "Reset", false])
    }

    function test_noGroupShown() {
        const page = makePage()
        page.groupsList.currentIndex = -1
        compare(page.currentGroupId, "")
        compare(page.currentGroupObject, null)
        verify(!page.nameField.enabled)
        compare(child(page, "groupColorSquare").color, Style.palette.base)
        compare(buttons(page), ["Apply", false, "Reset", false])
        verify(!child(page, "deleteGroupButton").enabled)
        click(child(page, "editColorButton"))
        tryCompare(page.colorDialog, "visible", true)
        page.colorDialog.selectedColor = "#123456"
        page.colorDialog.accept()
        tryCompare(page.colorDialog, "visible", false)
        compare(page.currentGroupObject, null)
        compare(_operator.calls(), [])
    }

    function test_createGroup_data() {
        return [
            { tag: "the server announces it: the list selects it", refused: false },
            { tag: "refused: no row, nothing kept", refused: true },
        ]
    }
    function test_createGroup(data) {
        const page = makePage()
        click(child(page, "createGroupButton"))
        verify(page.inGroupCreationMode)
        compare([page.groupsList.currentIndex, page.lastGroupIndex], [-1, 0])
        verify(!child(page, "createGroupButton").enabled)
        compare(buttons(page), ["Create", false, "Cancel", true], "no group without a name")
        page.nameField.forceActiveFocus()
        for (const c of "Green")
            keyClick(c)
        compare(buttons(page), ["Create", true, "Cancel", true])
        click(child(page, "applyGroupButton"))
        const calls = _operator.calls()
        compare(calls.length, 1)
        verify(calls[0].startsWith("CreateMatrixGroup ") && calls[0].indexOf('"Name":"Green"') >= 0
               && calls[0].indexOf('"Color":0') >= 0, calls[0])
        verify(!page.inGroupCreationMode)
        compare([page.groupsList.currentIndex, page.currentGroupId, page.currentGroupObject], [-1, "", null])
        if (data.refused) {
            _operator.failLastRequest()
            compare(page.groupsList.count, 2)
            compare(page.nameField.text, "")
            return
        }
        _operator.groupCreated("g-green", "Green", 0)
        tryCompare(page, "currentGroupId", "g-green")
        compare(page.groupsList.currentIndex, 1, "Blue, Green, Red")
        compare(page.nameField.text, "Green")
    }

    function test_cancelCreationGoesBack_data() {
        return [
            { tag: "to the row shown before", before: 1, id: "g-red" },
            { tag: "to no row", before: -1, id: "" },
        ]
    }
    function test_cancelCreationGoesBack(data) {
        const page = makePage()
        page.groupsList.currentIndex = data.before
        click(child(page, "createGroupButton"))
        page.nameField.text = "Typed"
        click(child(page, "resetGroupButton"))
        verify(!page.inGroupCreationMode)
        compare(page.groupsList.currentIndex, data.before)
        compare(page.currentGroupId, data.id)
        compare(_operator.calls(), [])
    }

    function test_creationNeitherAsksNorKeeps() {
        const page = makePage()
        const blue = page.currentGroupObject
        blue.name = "Navy"
        click(child(page, "createGroupButton"))
        verify(page.inGroupCreationMode, "no question before creation")
        verify(!page.unsavedDialog.visible)
        verify(blue.modified && blue.name === "Navy", "the edits are neither applied nor dropped")
        page.nameField.text = "Typed"
        click(row(page, 1))
        verify(!page.inGroupCreationMode)
        verify(!page.unsavedDialog.visible, "the new group's values go without a question")
        compare(page.currentGroupId, "g-red")
        compare(_operator.calls(), [])
    }

    function test_pageChangeDuringCreation_data() {
        return [
            { tag: "OK finds nothing to apply", how: "ok", modified: true },
            { tag: "Cancel clears the flag, keeps the values", how: "cancel", modified: false },
        ]
    }
    function test_pageChangeDuringCreation(data) {
        const page = makePage()
        click(child(page, "createGroupButton"))
        page.nameField.text = "Typed"
        verify(page.modified)
        let ran = false
        page.resolveUnsavedChangesAndThen(() => { ran = true })
        answer(page.unsavedDialog, data.how)
        verify(ran)
        verify(page.inGroupCreationMode)
        compare(page.modified, data.modified)
        compare(page.nameField.text, "Typed")
        compare(_operator.calls(), [])
    }

    function test_selectionWaitsForTheAnswer_data() {
        return [
            { tag: "OK applies the old group", how: "ok", id: "g-red", blue: "Navy", calls: 1 },
            { tag: "Cancel drops its edits", how: "cancel", id: "g-red", blue: "Blue", calls: 0 },
            { tag: "Escape stays on the old group", how: "escape", id: "g-blue", blue: "Navy", calls: 0 },
        ]
    }
    function test_selectionWaitsForTheAnswer(data) {
        const page = makePage()
        const blue = page.currentGroupObject
        blue.name = "Navy"
        click(row(page, 1))
        compare(page.groupsList.currentIndex, 1, "the list moves at once")
        compare(page.currentGroupId, "g-blue", "the panel waits")
        answer(page.unsavedDialog, data.how)
        compare(page.currentGroupId, data.id)
        compare(blue.name, data.blue)
        const calls = _operator.calls()
        compare(calls.length, data.calls)
        if (data.calls)
            verify(calls[0].startsWith("ChangeMatrixGroup ") && calls[0].indexOf('"Id":"g-blue"') >= 0
                   && calls[0].indexOf('"Name":"Navy"') >= 0 && calls[0].indexOf('"Color":255') >= 0, calls[0])
    }

    function test_applyAndReset_data() {
        return [
            { tag: "Apply, the server's notice", button: "applyGroupButton", outcome: "notice", name: "Navy", calls: 1 },
            { tag: "Apply refused: the edits go", button: "applyGroupButton", outcome: "refused", name: "Blue", calls: 1 },
            { tag: "Reset", button: "resetGroupButton", outcome: "", name: "Blue", calls: 0 },
        ]
    }
    function test_applyAndReset(data) {
        const page = makePage()
        const blue = page.currentGroupObject
        page.nameField.text = "Navy"
        verify(page.modified)
        compare(buttons(page), ["Apply", true, "Reset", true])
        click(child(page, data.button))
        compare(_operator.calls().length, data.calls)
        if (data.outcome === "notice") {
            verify(blue.modified, "edits stay until the server's notice")
            _operator.groupChanged("g-blue", "Navy", 0x0000ff)
        } else if (data.outcome === "refused") {
            _operator.failLastRequest()
        }
        verify(!page.modified)
        compare(page.nameField.text, data.name)
        compare(row(page, 0).model.name, data.outcome === "notice" ? "Navy" : "Blue")
    }

    function test_colourDialog_data() {
        return [
            { tag: "a new colour, lower-case", chosen: "#12AB34", color: "#12ab34", modified: true },
            { tag: "the same colour", chosen: "#0000ff", color: "#0000ff", modified: false },
        ]
    }
    function test_colourDialog(data) {
        const page = makePage()
        click(child(page, "editColorButton"))
        const dialog = page.colorDialog
        tryCompare(dialog, "visible", true)
        compare(String(dialog.selectedColor), "#0000ff", "the square's colour preselected")
        dialog.selectedColor = data.chosen
        dialog.accept()
        tryCompare(dialog, "visible", false)
        compare(page.currentGroupObject.color, data.color)
        compare(page.modified, data.modified)
        compare(String(child(page, "groupColorSquare").color), data.color)
    }

    function test_deleteConfirmation_data() {
        return [
            { tag: "OK sends; the notice moves the list", how: "ok", calls: ["RemoveMatrixGroup g-blue"] },
            { tag: "Cancel sends nothing", how: "cancel", calls: [] },
        ]
    }
    function test_deleteConfirmation(data) {
        const page = makePage()
        page.nameField.text = "Navy"
        click(child(page, "deleteGroupButton"))
        const dialog = page.deleteDialog
        compare(dialog.title, "Delete group")
        compare(dialog.message, "Please confirm deleting group Navy", "the name in the panel")
        answer(dialog, data.how)
        compare(_operator.calls(), data.calls)
        compare([dialog.groupId, dialog.groupName], ["", ""])
        compare(page.groupsList.count, 2)
        if (data.how !== "ok")
            return
        _operator.groupRemoved("g-blue")
        compare(page.groupsList.count, 1)
        tryCompare(page, "currentGroupId", "g-red")
        verify(!page.unsavedDialog.visible, "a gone group has nothing to ask about")
        _operator.groupRemoved("g-red")
        tryCompare(page, "currentGroupId", "")
    }

    function test_groupFromAnotherConsoleAsksFirst() {
        const page = makePage()
        page.nameField.text = "Navy"
        _operator.groupCreated("g-amber", "Amber", 0xffbf00)
        tryCompare(page.groupsList, "currentIndex", 0)
        compare(page.currentGroupId, "g-blue")
        answer(page.unsavedDialog, "cancel")
        compare(page.currentGroupId, "g-amber")
    }

    Component {
        id: comboComponent
        MatrixGroupComboBox {
            property QtObject abonent: QtObject {
                property bool valid: true
                property string matrixGroupId: "g-red"
            }
            width: 200
            object: abonent
            propertyName: "matrixGroupId"
            model: _matrix_group_sort_model
        }
    }

    function test_comboBox() {
        const box = createTemporaryObject(comboComponent, testCase)
        verify(box)
        compare([box.currentIndex, box.displayText, box.currentColor], [1, "Red", "#ff0000"])
        compare(box.currentModelData.id, "g-red")
        compare(box.currentGroupObject.id, "g-red")
        _operator.groupChanged("g-red", "Red", 0x00ff00)
        compare(box.currentColor, "#00ff00", "the square follows the server")
        box.abonent.matrixGroupId = ""
        compare([box.currentIndex, box.currentColor, box.currentModelData], [-1, "transparent", null])
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        tryVerify(() => findChild(box.popup.contentItem, "groupItem0") !== null)
        mouseClick(findChild(box.popup.contentItem, "groupItem0"))
        compare(box.abonent.matrixGroupId, "g-blue")
        compare(box.displayText, "Blue")
    }

    // The demo's groups, light and dark.
    function test_screenshots() {
        _operator.loadDemo()
        const page = createTemporaryObject(pageComponent, testCase)
        tryVerify(() => page.currentGroupObject !== null)
        compare(_screenshots.take(testCase.Window.window, "operator-groups"), "")
        _operator.load()
    }
}
