// The debug-log area over a stand-in viewer object that records every call: tabs, search toggle
// and filter field, copying, clearing, the stream-switch editor's rules, the level combo box and
// the list following its end.
import QtQuick
import QtTest
import QtQml.Models
import qt_common_gui 1.0

Item {
    id: top
    width: 800
    height: 600

    Component {
        id: fakeComponent
        QtObject {
            property var calls: []
            property string debugLogFilterString: ""
            property ListModel debugLogFilterModel: ListModel {}
            property var states: []
            property int level: 2
            property var streamIds: []

            function record(name, args) {
                calls = calls.concat([{ name: name, args: args }])
            }
            function callsOf(name) {
                return calls.filter(c => c.name === name)
            }
            function clearDebugLogRecords() {
                record("clear", [])
                debugLogFilterModel.clear()
            }
            function copyDebugAllLogRecordsToClipboard() {
                record("copyAll", [])
            }
            function copyDebugLogRecordsToClipboard(from, to) {
                record("copy", [from, to])
            }
            function getDebugLogStates() {
                return states
            }
            function setDebugLogStates(list) {
                record("setStates", [list])
                states = list
            }
            function getDebugLogLevel() {
                return level
            }
            function setDebugLogLevel(value) {
                record("setLevel", [value])
                level = value
            }
            function getAllDebugLogStreamIds() {
                return streamIds
            }
            function addRows(n) {
                const first = debugLogFilterModel.count
                for (let i = 0; i < n; ++i)
                    debugLogFilterModel.append({ display: "2026/01/01 10:00:00 @ 0000abcd @ line " + (first + i) + "\r\n" })
            }
        }
    }

    Component {
        id: areaComponent
        DebugLogArea {
            width: 800
            height: 600
        }
    }

    TestCase {
        name: "DebugLogArea"
        when: windowShown

        function make(props) {
            const fake = createTemporaryObject(fakeComponent, top, props || {})
            const area = createTemporaryObject(areaComponent, top, { debugLogger: fake })
            verify(area)
            return { fake: fake, area: area }
        }
        function child(area, name) {
            const found = findChild(area, name)
            verify(found, name)
            return found
        }
        function settingsModel(area) {
            return child(area, "logSettingsModel")
        }
        function ids(model) {
            const out = []
            for (let i = 0; i < model.count; ++i)
                out.push(model.get(i).id + (model.get(i).enabled ? "+" : "-"))
            return out.join(",")
        }

        function test_tabsShowTheirOwnButtons() {
            const t = make()
            const records = ["searchToggle", "copyButton", "clearButton"]
            const settings = ["applyButton", "resetButton"]
            for (const name of records)
                verify(child(t.area, name).visible, name)
            for (const name of settings)
                verify(!child(t.area, name).visible, name)
            verify(child(t.area, "closeButton").visible)
            mouseClick(child(t.area, "settingsTab"))
            compare(child(t.area, "debugLogTabs").currentIndex, 1)
            for (const name of records)
                verify(!child(t.area, name).visible, name)
            for (const name of settings)
                verify(child(t.area, name).visible, name)
            t.area.closeButtonVisible = false
            verify(!child(t.area, "closeButton").visible)
        }

        function test_searchToggleAndFilterField() {
            const t = make()
            const toggle = child(t.area, "searchToggle")
            const field = child(t.area, "filterField")
            verify(!field.visible)
            verify(toggle.enabled)
            mouseClick(toggle)
            verify(toggle.checked)
            verify(field.visible)
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(t.fake.debugLogFilterString, "ab")
            // With text present the toggle is off limits and the field stays.
            verify(!toggle.enabled)
            toggle.checked = false
            verify(field.visible)
            // The viewer's string shows in the field.
            t.fake.debugLogFilterString = "xyz"
            compare(field.text, "xyz")
            field.text = ""
            compare(t.fake.debugLogFilterString, "")
            verify(toggle.enabled)
            verify(!field.visible)
        }

        function test_copyAndClear() {
            const t = make()
            t.fake.addRows(200)
            const list = child(t.area, "recordsList")
            tryCompare(list, "count", 200)
            child(t.area, "copyAllItem").triggered()
            compare(t.fake.callsOf("copyAll").length, 1)
            compare(t.fake.callsOf("copy").length, 0)
            // The view shows the end: the visible rows, top to bottom edge.
            tryVerify(() => list.atYEnd)
            list.positionViewAtBeginning()
            const first = list.indexAt(1, list.contentY)
            const last = list.indexAt(1, list.contentY + list.height)
            verify(first >= 0 && last > first)
            child(t.area, "copyVisibleItem").triggered()
            compare(t.fake.callsOf("copy").length, 1)
            compare(t.fake.callsOf("copy")[0].args, [first, last])

            mouseClick(child(t.area, "clearButton"))
            compare(t.fake.callsOf("clear").length, 1)
            compare(list.count, 0)
            // A list shorter than the view has no row at the bottom edge: nothing to copy.
            t.fake.addRows(3)
            tryVerify(() => list.count === 3 && list.contentHeight < list.height)
            child(t.area, "copyVisibleItem").triggered()
            compare(t.fake.callsOf("copy").length, 1)
        }

        function test_listFollowsTheEndUntilScrolledUp() {
            const t = make()
            const list = child(t.area, "recordsList")
            t.fake.addRows(300)
            tryVerify(() => list.atYEnd && list.count === 300)
            t.fake.addRows(5)
            tryVerify(() => list.atYEnd && list.indexAt(list.width / 2, list.contentY + list.height - 1) === 304)
            verify(list.autoScrollToEnd)

            list.positionViewAtIndex(10, ListView.Beginning)
            tryCompare(list, "autoScrollToEnd", false)
            const y = list.contentY
            t.fake.addRows(5)
            tryCompare(list, "count", 310)
            compare(list.contentY, y)

            list.positionViewAtEnd()
            tryCompare(list, "autoScrollToEnd", true)
            t.fake.addRows(5)
            tryVerify(() => list.atYEnd && list.indexAt(list.width / 2, list.contentY + list.height - 1) === 314)
        }

        function test_settingsModelRules() {
            const t = make({ states: [{ id: "Alpha", enabled: true }, { id: "Beta", enabled: false }, { id: "Gamma", enabled: true }] })
            mouseClick(child(t.area, "settingsTab"))
            const model = settingsModel(t.area)
            compare(ids(model), "Alpha+,Beta-,Gamma+,-")
            verify(!model.modified)
            verify(!child(t.area, "applyButton").enabled)

            const list = child(t.area, "settingsList")
            tryVerify(() => list.itemAtIndex(3) !== null)
            // The always-last empty entry cannot be deleted; the others can.
            verify(!findChild(list.itemAtIndex(3), "entryDelete").enabled)
            verify(findChild(list.itemAtIndex(0), "entryDelete").enabled)

            // Typing into the empty entry adds a new empty one.
            model.editId(3, "Delta")
            compare(ids(model), "Alpha+,Beta-,Gamma+,Delta-,-")
            verify(model.modified)
            verify(child(t.area, "applyButton").enabled)
            mouseClick(child(t.area, "resetButton"))
            compare(ids(model), "Alpha+,Beta-,Gamma+,-")
            verify(!model.modified)

            // A switch set back to its saved state clears the flag.
            model.switchStream(1, true)
            verify(model.modified)
            model.switchStream(1, false)
            verify(!model.modified)
            // The same id again is no edit.
            model.editId(0, "Alpha")
            verify(!model.modified)

            // An id cleared in the middle stays as an entry but is not applied.
            model.editId(1, "")
            compare(ids(model), "Alpha+,-,Gamma+,-")
            verify(model.modified)
            model.removeEntry(2)
            compare(ids(model), "Alpha+,-,-")
            mouseClick(child(t.area, "applyButton"))
            compare(t.fake.callsOf("setStates").length, 1)
            compare(JSON.stringify(t.fake.callsOf("setStates")[0].args[0]), JSON.stringify([{ id: "Alpha", enabled: true }]))
            compare(ids(model), "Alpha+,-")
            verify(!model.modified)
        }

        function test_addKnownStreams() {
            const t = make({ states: [{ id: "Alpha", enabled: false }], streamIds: ["Alpha", "Beta", "Gamma"] })
            mouseClick(child(t.area, "settingsTab"))
            const model = settingsModel(t.area)
            const menu = child(t.area, "addMenu")
            mouseClick(child(t.area, "addButton"))
            tryCompare(menu, "opened", true)
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, "Beta")
            menu.itemAt(1).triggered()
            menu.close()
            compare(ids(model), "Alpha-,Gamma+,-")
            verify(model.modified)
            tryCompare(menu, "visible", false)

            // Every known id listed: no menu.
            model.editId(2, "Beta")
            mouseClick(child(t.area, "addButton"))
            verify(!menu.visible)
        }

        function test_levelCombo_data() {
            return [
                { tag: "saved level shown", level: 4, index: 4 },
                { tag: "lowest", level: 0, index: 0 },
                { tag: "out of range: no selection", level: 9, index: -1 }
            ]
        }
        function test_levelCombo(data) {
            const t = make({ level: data.level })
            const combo = child(t.area, "levelCombo")
            compare(combo.currentIndex, data.index)
            compare(t.fake.callsOf("setLevel").length, 0)
            compare(combo.textAt(5), "Everything")
            combo.currentIndex = 1
            compare(t.fake.callsOf("setLevel").length, 1)
            compare(t.fake.callsOf("setLevel")[0].args, [1])
            compare(t.fake.level, 1)
        }
    }
}
