import QtQuick
import QtTest
import voder.gui as Common
import "../../fakes"

// When each editor writes into its object, with "Auto apply changes" off and on: what arrives
// while the user types, clicks or drags, and what when editing finishes (Return) or the handle
// is released. Showing a value writes nothing, and neither does finishing without a change.
TestCase {
    id: testCase
    name: "EditorWrites"
    width: 600
    height: 200
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }

    Component { id: fakeObject; FakeEditableObject {} }
    Component { id: textField; Common.ObjectTextField { width: 200; propertyName: "title" } }
    Component { id: portField; Common.ObjectPortField { width: 200; propertyName: "port" } }
    Component { id: intField; Common.ObjectIntTextField { width: 200; propertyName: "count" } }
    Component { id: doubleField; Common.ObjectDoubleTextField { width: 200; propertyName: "ratio" } }
    Component { id: ipField; Common.ObjectIpTextField { width: 200; propertyName: "address" } }
    Component { id: textArea; Common.ObjectTextArea { width: 200; height: 80; propertyName: "notes" } }
    Component { id: checkBox; Common.ObjectCheckBox { propertyName: "flag"; text: "flag" } }
    Component { id: tristate; Common.ObjectTristateCheckBox { propertyName: "checkState"; text: "state" } }
    Component { id: optional; Common.ObjectOptionalCheckBox { propertyName: "option"; text: "option" } }
    Component {
        id: comboBox
        Common.ObjectComboBox {
            propertyName: "choice"
            model: [{ number: 1, string: "one" }, { number: 2, string: "two" }, { number: 3, string: "three" }]
        }
    }
    Component { id: spinBox; Common.ObjectSpinBox { propertyName: "count"; from: 0; to: 100 } }
    Component {
        id: rangeSlider
        Common.ObjectRangeSlider {
            width: 400
            firstPropertyName: "low"
            secondPropertyName: "high"
            from: -20
            to: 20
        }
    }

    function typeText(control, text) {
        control.forceActiveFocus()
        control.selectAll()
        for (const c of text)
            keyClick(c)
    }
    function handleCentre(slider, node) {
        return { x: node.handle.x + node.handle.width / 2, y: node.handle.y + node.handle.height / 2 }
    }

    function cleanup() {
        appWindow.generalSettings.autoApplyChanges = false
    }

    // Each row: the editor, the object's first values, what the user does (act), what ends the
    // edit (finish), and the values written to `name` after each, with the general setting off
    // and on.
    function test_writeTiming_data() {
        const rows = []
        const editors = [
            { tag: "text field", editor: textField, name: "title", values: { title: "" },
              act: c => typeText(c, "abc"), finish: () => keyClick(Qt.Key_Return),
              off: [["a", "ab", "abc"], ["a", "ab", "abc"]], on: [[], ["abc"]] },
            { tag: "port field", editor: portField, name: "port", values: { port: "5060" },
              act: c => typeText(c, "80"), finish: () => keyClick(Qt.Key_Return),
              off: [["8", "80"], ["8", "80"]], on: [[], ["80"]] },
            { tag: "integer field", editor: intField, name: "count", values: { count: 42 },
              act: c => typeText(c, "75"), finish: () => keyClick(Qt.Key_Return),
              off: [[], ["75"]], on: [[], ["75"]] },
            { tag: "integer field, focus lost", editor: intField, name: "count", values: { count: 42 },
              act: c => typeText(c, "75"), finish: c => c.focus = false,
              off: [[], ["75"]], on: [[], ["75"]] },
            { tag: "decimal field", editor: doubleField, name: "ratio", values: { ratio: "12.5" },
              act: c => typeText(c, "12.51"), finish: () => keyClick(Qt.Key_Enter),
              off: [[], ["12.51"]], on: [[], ["12.51"]] },
            { tag: "decimal field, focus passing a value with more decimals than shown", editor: doubleField, name: "ratio",
              values: { ratio: "12.3456" }, act: c => c.forceActiveFocus(), finish: c => c.focus = false,
              off: [[], []], on: [[], []] },
            { tag: "address field", editor: ipField, name: "address", values: { address: "" },
              act: c => typeText(c, "1.2.3.4"), finish: () => keyClick(Qt.Key_Return),
              off: [["1.2.3.4"], ["1.2.3.4"]], on: [["1.2.3.4"], ["1.2.3.4"]] },
            { tag: "text area", editor: textArea, name: "notes", values: { notes: "" },
              act: c => { findChild(c, "textArea").forceActiveFocus(); keyClick("o"); keyClick("k") }, finish: () => {},
              off: [["o", "ok"], ["o", "ok"]], on: [["o", "ok"], ["o", "ok"]] },
            { tag: "check box", editor: checkBox, name: "flag", values: { flag: false },
              act: c => mouseClick(c), finish: () => {},
              off: [[true], [true]], on: [[true], [true]] },
            { tag: "tristate check box", editor: tristate, name: "checkState", values: { checkState: Qt.PartiallyChecked },
              act: c => { mouseClick(c); mouseClick(c) }, finish: () => {},
              off: [[Qt.Checked, Qt.Unchecked], [Qt.Checked, Qt.Unchecked]],
              on: [[Qt.Checked, Qt.Unchecked], [Qt.Checked, Qt.Unchecked]] },
            { tag: "optional check box", editor: optional, name: "option", values: { option: 1 },
              act: c => mouseClick(c), finish: () => {},
              off: [[0], [0]], on: [[0], [0]] },
            { tag: "combo box", editor: comboBox, name: "choice", values: { choice: 1 },
              act: c => { c.forceActiveFocus(); keyClick(Qt.Key_Down) }, finish: () => {},
              off: [[2], [2]], on: [[2], [2]] },
            { tag: "spin box", editor: spinBox, name: "count", values: { count: 5 },
              act: c => { c.forceActiveFocus(); keyClick(Qt.Key_Up); keyClick(Qt.Key_Up) }, finish: () => {},
              off: [[6, 7], [6, 7]], on: [[6, 7], [6, 7]] },
        ]
        for (const row of editors) {
            for (const autoApply of [false, true]) {
                const expected = autoApply ? row.on : row.off
                rows.push({ tag: row.tag + (autoApply ? ", auto apply on" : ", auto apply off"), editor: row.editor,
                            name: row.name, values: row.values, act: row.act, finish: row.finish,
                            autoApply: autoApply, acting: expected[0], finished: expected[1] })
            }
        }
        return rows
    }

    function test_writeTiming(data) {
        appWindow.generalSettings.autoApplyChanges = data.autoApply
        const object = createTemporaryObject(fakeObject, testCase, data.values)
        const control = createTemporaryObject(data.editor, testCase, { object: object })
        verify(control)
        compare(object.writes.length, 0, "showing the value wrote nothing")
        data.act(control)
        compare(object.written(data.name), data.acting, "while acting")
        data.finish(control)
        compare(object.written(data.name), data.finished, "once finished")
        compare(object.writes.length, data.finished.length, "no other property written")
    }

    // A handle writes each step it is dragged through, or, with auto apply on, once on release.
    function test_rangeSliderWritesStepsOrOnRelease_data() {
        return [{ tag: "auto apply off", autoApply: false }, { tag: "auto apply on", autoApply: true }]
    }

    function test_rangeSliderWritesStepsOrOnRelease(data) {
        appWindow.generalSettings.autoApplyChanges = data.autoApply
        const object = createTemporaryObject(fakeObject, testCase, { low: -10, high: 10 })
        const slider = createTemporaryObject(rangeSlider, testCase, { object: object })
        const at = handleCentre(slider, slider.first)
        const steps = []
        mousePress(slider, at.x, at.y)
        for (const dx of [20, 40]) {
            mouseMove(slider, at.x + dx, at.y)
            steps.push(slider.first.value)
        }
        verify(steps[0] > -10 && steps[1] > steps[0], "the handle moved in two steps: " + steps)
        compare(object.written("low"), data.autoApply ? [] : steps)
        mouseRelease(slider, at.x + 40, at.y)
        compare(object.written("low"), data.autoApply ? [steps[1]] : steps)
        compare(object.written("high"), [])
    }

    // Editing that ends on the value the object holds writes nothing.
    function test_nothingWrittenForAnEqualValue_data() {
        return [
            { tag: "text field, Return", editor: textField, values: { title: "abc" }, autoApply: true,
              act: c => { c.forceActiveFocus(); keyClick(Qt.Key_Return) } },
            { tag: "integer field, same number", editor: intField, values: { count: 42 }, autoApply: false,
              act: c => { typeText(c, "42"); keyClick(Qt.Key_Return) } },
            { tag: "decimal field, same number in another form", editor: doubleField, values: { ratio: "12.5" },
              autoApply: false, act: c => { typeText(c, "12.500"); keyClick(Qt.Key_Return) } },
            { tag: "decimal field, within a tenth of the last decimal", editor: doubleField, values: { ratio: "12.5" },
              autoApply: false, act: c => { typeText(c, "12.5004"); keyClick(Qt.Key_Return) } },
            { tag: "address field, focus in and out", editor: ipField, values: { address: "10.0.0.1" }, autoApply: false,
              act: c => { c.forceActiveFocus(); c.focus = false } },
            { tag: "combo box, the shown entry again", editor: comboBox, values: { choice: 2 }, autoApply: false,
              act: c => c.activated(c.currentIndex) },
            { tag: "range slider, press and release", editor: rangeSlider, values: { low: -10, high: 10 }, autoApply: true,
              act: c => {
                  const at = handleCentre(c, c.first)
                  mousePress(c, at.x, at.y)
                  mouseRelease(c, at.x, at.y)
              } },
        ]
    }

    function test_nothingWrittenForAnEqualValue(data) {
        appWindow.generalSettings.autoApplyChanges = data.autoApply
        const object = createTemporaryObject(fakeObject, testCase, data.values)
        const control = createTemporaryObject(data.editor, testCase, { object: object })
        data.act(control)
        compare(object.writes, [])
    }

    // An object's change reaches the editor, and the refresh writes nothing back.
    function test_objectChangesAreShownWithoutWritingBack() {
        const object = createTemporaryObject(fakeObject, testCase, { title: "one", count: 3 })
        const text = createTemporaryObject(textField, testCase, { object: object })
        const number = createTemporaryObject(intField, testCase, { object: object })
        object.set("title", "two")
        object.set("count", 4)
        compare(text.text, "two")
        compare(number.text, "4")
        compare(object.writes, [])
    }

    // A new object while an edit is unfinished (auto apply on): the typed text goes nowhere.
    function test_replacingTheObjectDropsAnUnfinishedEdit() {
        appWindow.generalSettings.autoApplyChanges = true
        const first = createTemporaryObject(fakeObject, testCase, { title: "first" })
        const second = createTemporaryObject(fakeObject, testCase, { title: "second" })
        const control = createTemporaryObject(textField, testCase, { object: first })
        typeText(control, "typed")
        control.object = second
        compare(control.text, "second")
        keyClick(Qt.Key_Return)
        compare(first.writes, [])
        compare(second.writes, [])
    }
}
