import QtQuick
import QtTest
import voder.gui

// The error list: each kind's icon and flag, clear and reset, the newest in sight, the cap, long
// errors wrapped onto lines of their own.
TestCase {
    id: testCase
    name: "ErrorArea"
    when: windowShown
    width: 600
    height: 300

    FakeQmlBridge { id: bridge }
    Component { id: area_component; ErrorArea { anchors.fill: parent } }

    function initTestCase() { _context.set("_qml_bridge", bridge) }
    function makeArea() {
        const area = createTemporaryObject(area_component, testCase)
        verify(area)
        return area
    }
    function rowAt(area, index) {
        const list = findChild(area, "errorList")
        list.currentIndex = index
        return list.currentItem
    }

    function test_each_kind_data() {
        return [
            { tag: "notification", kind: Enums.ErrorType.Notification, icon: "", error: false, warning: false },
            { tag: "warning", kind: Enums.ErrorType.Warning, icon: Icons.warningYellow, error: false, warning: true },
            { tag: "error", kind: Enums.ErrorType.Error, icon: Icons.warningRed, error: true, warning: false },
            { tag: "unknown kind", kind: 7, icon: "", error: false, warning: false },
        ]
    }
    function test_each_kind(data) {
        const area = makeArea()
        bridge.newErrorAdded("16.12.2026 23:59:01", "<b>message</b>", data.kind)
        compare(area.count, 1)
        compare(area.errorOccured, data.error)
        compare(area.warningOccured, data.warning)
        const row = rowAt(area, 0)
        verify(row)
        const icon = findChild(row, "errorIcon")
        compare(String(icon.source), data.icon)
        compare(icon.width > 0, data.icon !== "")
        const text = findChild(row, "errorRowText")
        compare(text.text, "16.12.2026 23:59:01: <b>message</b>")
        compare(text.x, icon.width)  // without an icon the text starts at the left edge
    }

    function test_clear_and_reset() {
        const area = makeArea()
        bridge.newErrorAdded("t1", "w", Enums.ErrorType.Warning)
        bridge.newErrorAdded("t2", "e", Enums.ErrorType.Error)
        verify(area.errorOccured && area.warningOccured)
        area.reset()
        compare(area.count, 2)
        verify(!area.errorOccured && !area.warningOccured)
        bridge.newErrorAdded("t3", "e", Enums.ErrorType.Error)
        area.clear()
        compare(area.count, 0)
        verify(!area.errorOccured && !area.warningOccured)
        compare(findChild(area, "errorList").currentIndex, -1)
    }

    function test_newest_in_sight() {
        const area = makeArea()
        for (let i = 0; i < 60; ++i)
            bridge.newErrorAdded("t", "entry " + i, Enums.ErrorType.Notification)
        const list = findChild(area, "errorList")
        compare(list.currentIndex, 59)
        tryCompare(list, "atYEnd", true)
    }

    function test_oldest_rows_go_past_the_cap() {
        const area = makeArea()
        compare(area.maxRows, 10000)
        area.maxRows = 5
        for (let i = 0; i < 8; ++i)
            bridge.newErrorAdded("t", "entry " + i, Enums.ErrorType.Error)
        compare(area.count, 5)
        const model = findChild(area, "errorListModel")
        compare(model.get(0).errorText, "entry 3")
        compare(model.get(4).errorText, "entry 7")
    }

    function test_a_long_error_wraps_within_the_row() {
        const area = makeArea()
        bridge.newErrorAdded("t1", "short", Enums.ErrorType.Error)
        bridge.newErrorAdded("t2", "a long refusal ".repeat(30), Enums.ErrorType.Error)
        const first = findChild(rowAt(area, 0), "errorRowText")
        const row = rowAt(area, 1)
        const wrapped = findChild(row, "errorRowText")
        verify(wrapped.x + wrapped.width <= row.width)
        // Every word shown: the text's lines grow the row, nothing runs past its right edge.
        verify(wrapped.lineCount > 2)
        verify(row.height >= wrapped.implicitHeight)
        verify(row.height > 2 * rowAt(area, 0).height)
        compare(first.lineCount, 1)
    }
}
