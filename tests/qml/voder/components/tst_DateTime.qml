import QtQuick
import QtTest
import voder.gui as Common
import "../../fakes"

// A typed point in time is checked part by part and marked, never refused; the picker steps
// months and years on the picked date itself, hands back the picked day at midnight, and starts
// at today on every opening; a picker field opens on a double click and gives up the focus when
// the window resets the selection.
TestCase {
    id: testCase
    name: "DateTime"
    width: 600
    height: 500
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    QtObject { id: fakeBridge; property string locale: "en_DE" }

    Component { id: validateField; Common.DateTimeValidateField { width: 200 } }
    Component { id: filterField; Common.DateTimeFilterTextField { x: 20; y: 20; width: 200 } }
    Component { id: picker; Common.DateTimePicker {} }
    Component { id: spy; SignalSpy {} }

    function initTestCase() { _context.set("_qml_bridge", fakeBridge) }

    function test_validity_data() {
        return [
            { tag: "empty", text: "", valid: true },
            { tag: "leap day 2024", text: "2024-02-29 00:00:00", valid: true },
            { tag: "leap day 2000", text: "2000-02-29 12:00:00", valid: true },
            { tag: "no leap day 2023", text: "2023-02-29 00:00:00", valid: false },
            { tag: "no leap day 1900", text: "1900-02-29 00:00:00", valid: false },
            { tag: "leap day 1904", text: "1904/02/29/23:59:59", valid: true },
            { tag: "slashes", text: "2024/05/17 10:20:30", valid: true },
            { tag: "mixed separators", text: "2024-05/17 10:20:30", valid: true },
            { tag: "slash before the time", text: "2024-05-17/10:20:30", valid: true },
            { tag: "one-digit hour", text: "2024-05-17 7:05:09", valid: true },
            { tag: "31 December", text: "2099-12-31 23:59:59", valid: true },
            { tag: "no seconds", text: "2024-05-17 10:20", valid: false },
            { tag: "T before the time", text: "2024-05-17T10:20:30", valid: false },
            { tag: "hour 24", text: "2024-05-17 24:00:00", valid: false },
            { tag: "minute 60", text: "2024-05-17 10:60:00", valid: false },
            { tag: "leading space", text: " 2024-05-17 10:20:30", valid: false },
            { tag: "trailing space", text: "2024-05-17 10:20:30 ", valid: false },
            { tag: "year 1899", text: "1899-05-17 10:20:30", valid: false },
            { tag: "year 2100", text: "2100-05-17 10:20:30", valid: false },
            { tag: "month 13", text: "2024-13-01 10:20:30", valid: false },
            { tag: "day 00", text: "2024-05-00 10:20:30", valid: false },
            { tag: "31 April", text: "2024-04-31 10:20:30", valid: false },
            { tag: "30 April", text: "2024-04-30 10:20:30", valid: true },
        ]
    }

    function test_validity(data) {
        const field = createTemporaryObject(validateField, testCase)
        field.text = data.text
        compare(field.isValid(), data.valid)
        compare(field.validate(), data.valid)
        compare(field.validDateTime, data.valid)
        verify(Qt.colorEqual(field.bgColor, data.valid ? Common.Style.palette.base : Common.Style.errorTextBkgColor))
        compare(field.text, data.text, "a malformed text stays as typed")
    }

    function test_monthAndYearSteps_data() {
        return [
            { tag: "> in December", start: new Date(2024, 11, 17), step: p => p.nextMonth(), year: 2025, month: 0, day: 17 },
            { tag: "< in January", start: new Date(2000, 0, 5), step: p => p.prevMonth(), year: 1999, month: 11, day: 5 },
            { tag: "> from the 31st", start: new Date(2024, 0, 31), step: p => p.nextMonth(), year: 2024, month: 1, day: 29 },
            { tag: "year 1999 finishes as 2000", start: new Date(2024, 4, 1), step: p => p.setYear(1999), year: 2000, month: 4, day: 1 },
            { tag: "year 2500 finishes as 2200", start: new Date(2024, 4, 1), step: p => p.setYear(2500), year: 2200, month: 4, day: 1 },
            { tag: "leap day into a common year", start: new Date(2024, 1, 29), step: p => p.setYear(2025), year: 2025, month: 1, day: 28 },
        ]
    }

    function test_monthAndYearSteps(data) {
        const p = createTemporaryObject(picker, testCase, { pickedDate: data.start })
        data.step(p)
        compare(p.pickedDate.getFullYear(), data.year)
        compare(p.pickedDate.getMonth(), data.month)
        compare(p.pickedDate.getDate(), data.day)
        compare(findChild(p, "monthLabel").text, p.monthToStr(data.month))
        compare(findChild(p, "monthGrid").month, data.month)
    }

    function test_yearFieldAndButtons() {
        const p = createTemporaryObject(picker, testCase, { pickedDate: new Date(2024, 11, 3) })
        mouseClick(findChild(p, "nextMonthButton"))
        compare(p.pickedDateStr, "2025-01-03 00:00:00")
        const year = findChild(p, "yearField")
        year.forceActiveFocus()
        year.selectAll()
        for (const digit of "1999")
            keyClick(digit)
        keyClick(Qt.Key_Return)
        compare(p.pickedDate.getFullYear(), 2000)
        compare(year.text, "2000")
    }

    function test_pickedTextIsMidnight() {
        const p = createTemporaryObject(picker, testCase, { pickedDate: new Date(2024, 4, 17, 13, 45, 10), showSelectTimeBar: true })
        compare(p.pickedDateStr, "2024-05-17 00:00:00")
        compare(p.height, 240)
        compare(findChild(p, "hourBox").displayText, "13")
    }

    function test_clickOnNextMonthsDay() {
        const p = createTemporaryObject(picker, testCase, { pickedDate: new Date(2024, 4, 17, 9, 30, 0) })
        const grid = findChild(p, "monthGrid")
        waitForRendering(grid)
        const day = findChild(grid, "day_2024_6_1")
        verify(day, "the grid fills its last week with June")
        mouseClick(day)
        compare(p.pickedDate.getMonth(), 5)
        compare(p.pickedDate.getDate(), 1)
        compare(p.pickedDate.getHours(), 9, "the time of day stays")
        compare(grid.month, 5)
        tryVerify(() => findChild(grid, "day_2024_6_1") && findChild(grid, "day_2024_6_1").picked)
    }

    function test_popupApplyAndCancel() {
        const field = createTemporaryObject(filterField, testCase)
        const applied = createTemporaryObject(spy, testCase, { target: field, signalName: "dateApplied" })
        const popup = findChild(field, "pickerPopup")
        field.text = "2024-05-17 10:20:30"
        mouseClick(field, 2, field.height / 2)
        verify(!popup.visible, "a single click only places the cursor")
        verify(field.activeFocus)
        compare(field.cursorPosition, 0)
        mouseDoubleClickSequence(field)
        tryCompare(popup, "opened", true)
        const p = findChild(popup.contentItem, "picker")
        p.pickedDate = new Date(2150, 2, 4)
        mouseClick(findChild(popup.contentItem, "applyButton"))
        compare(field.text, "2150-03-04 00:00:00")
        compare(applied.count, 1)
        verify(!field.validDateTime, "the picker's later years fail the field's check")
        tryCompare(popup, "visible", false)

        popup.open()
        tryCompare(popup, "opened", true)
        const today = new Date()
        compare(p.pickedDate.getFullYear(), today.getFullYear())
        compare(p.pickedDate.getDate(), today.getDate())
        mouseClick(findChild(popup.contentItem, "cancelButton"))
        tryCompare(popup, "visible", false)
        compare(field.text, "2150-03-04 00:00:00")
        compare(applied.count, 1)
    }

    function test_resetSelectionTakesTheFocus() {
        const field = createTemporaryObject(filterField, testCase)
        field.forceActiveFocus()
        verify(field.activeFocus)
        appWindow.resetSelection()
        verify(!field.activeFocus)
    }
}
