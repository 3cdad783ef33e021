import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The SIP list editor over a list object: adding, removing, typing, the default mark, refused
// characters, and the highlighted row when the list object is replaced.
TestCase {
    id: testCase
    name: "SipNumbers"
    when: windowShown
    width: 400
    height: 400
    visible: true

    FakeAppWindow { id: appWindow }
    Component { id: listMaker; FakeSipNumbersObject {} }
    Component {
        id: areaMaker
        SipNumbersArea {
            width: 300
            itemTitle: "Number"
            textValidator: RegularExpressionValidator { regularExpression: /^[0-9*#+]+$/ }
        }
    }
    QtObject { id: owner; property bool modified: false }

    function listOf(values, props) {
        return createTemporaryObject(listMaker, testCase, Object.assign({ owner: owner, sipValues: values }, props || {}))
    }
    function numbers(texts, defaultIndex) {
        return texts.map((text, i) => ({ value: text, defaultNumber: i === defaultIndex }))
    }
    function areaOver(list, props) {
        const area = createTemporaryObject(areaMaker, testCase, Object.assign({ sipObject: list }, props || {}))
        verify(area)
        return area
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function row(area, index) {
        area.listView.forceLayout()
        const item = area.listView.itemAtIndex(index)
        verify(item, "row " + index)
        return item
    }
    function init() { owner.modified = false }

    function test_addAndRemove() {
        const list = listOf([])
        const area = areaOver(list)
        const remove = child(area, "removeButton")
        verify(!remove.enabled)
        mouseClick(child(area, "addButton"))
        compare(list.sipValues, [{ value: "", defaultNumber: true }])
        mouseClick(child(area, "addButton"))
        mouseClick(child(area, "addButton"))
        compare(list.sipValues.map(entry => entry.defaultNumber), [true, false, false])
        compare(area.selectedIndex, 2)
        compare(area.listView.currentIndex, 2)
        verify(owner.modified)

        // "-" removes the highlighted row, not the current one, then the last row is highlighted.
        list.setSipValue("100", 0)
        list.setSipValue("200", 1)
        list.setSipValue("300", 2)
        mouseClick(row(area, 0))
        compare(area.selectedIndex, 0)
        compare(area.listView.currentIndex, 2)
        mouseClick(remove)
        compare(list.texts(), ["200", "300"])
        compare(list.sipValues.map(entry => entry.defaultNumber), [false, false])
        compare(area.selectedIndex, 1)
        mouseClick(remove)
        mouseClick(remove)
        compare(list.sipValues, [])
        compare(area.selectedIndex, -1)
        verify(!remove.enabled)
        compare(list.calls.filter(call => call[0] === "delete"), [["delete", 0], ["delete", 1], ["delete", 0]])
    }

    function test_typingAndRefusedCharacters() {
        const list = listOf(numbers(["12"], 0))
        const area = areaOver(list)
        const field = child(row(area, 0), "valueField")
        compare(list.calls, [])
        field.forceActiveFocus()
        compare(area.selectedIndex, 0)
        field.cursorPosition = field.text.length
        for (const key of [Qt.Key_A, Qt.Key_Asterisk, Qt.Key_NumberSign, Qt.Key_Plus, Qt.Key_Minus, Qt.Key_3])
            keyClick(key)
        compare(list.texts(), ["12*#+3"])
        // Back to the stored text is an edit too.
        for (let i = 0; i < 4; ++i)
            keyClick(Qt.Key_Backspace)
        compare(list.texts(), ["12"])
        compare(list.calls[list.calls.length - 1], ["set", "12", 0])
        verify(field.activeFocus)
    }

    function test_lineBreaksWithoutValidator() {
        const list = listOf([{ value: "" }], { withDefault: false })
        const area = areaOver(list, { textValidator: null })
        verify(!child(area, "defaultLabel").visible)
        verify(!child(row(area, 0), "defaultButton").visible)
        child(row(area, 0), "valueField").text = "\n\nsip.example\r\n\nproxy"
        compare(list.texts(), ["sip.example proxy"])
    }

    function test_defaultMark() {
        const list = listOf(numbers(["1", "2"], 0))
        const area = areaOver(list)
        verify(child(area, "defaultLabel").visible)
        mouseClick(child(row(area, 1), "defaultButton"))
        compare(list.calls, [["check", true, 1]])
        tryVerify(() => child(row(area, 1), "defaultButton").checked && !child(row(area, 0), "defaultButton").checked)
    }

    function test_replacedListDropsTheHighlight() {
        const first = listOf(numbers(["1", "2", "3"], 0))
        const second = listOf(numbers(["7", "8", "9"], 0))
        const area = areaOver(first)
        mouseClick(row(area, 1))
        compare(area.selectedIndex, 1)
        area.sipObject = second
        compare(area.selectedIndex, -1)
        compare(area.listView.currentIndex, 0)
        // "-" then removes nothing of a list the user has not picked from.
        mouseClick(child(area, "removeButton"))
        compare(second.texts(), ["7", "8", "9"])

        area.sipObject = null
        compare(area.listView.count, 0)
        mouseClick(child(area, "addButton"))
        compare(first.calls.filter(call => call[0] === "add").length + second.calls.filter(call => call[0] === "add").length, 0)
    }
}
