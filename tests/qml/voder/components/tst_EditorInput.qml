import QtQuick
import QtTest
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// Bad input never throws or loses anything: it is refused as typed, clamped when editing ends,
// or left unwritten with the field marked, and the object keeps its value. Without a usable
// object every editor is disabled, shows its neutral value and writes nothing.
TestCase {
    id: testCase
    name: "EditorInput"
    width: 600
    height: 300
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    Item { id: elsewhere; width: 10; height: 10; activeFocusOnTab: true }

    Component { id: fakeObject; FakeEditableObject {} }
    Component { id: textField; Common.ObjectTextField { width: 200; propertyName: "title" } }
    Component { id: intField; Common.ObjectIntTextField { width: 200; propertyName: "count"; from: 20; to: 20000 } }
    Component { id: doubleField; Common.ObjectDoubleTextField { width: 200; propertyName: "ratio"; from: -10; to: 100 } }
    Component { id: ipField; Common.ObjectIpTextField { width: 200; propertyName: "address" } }
    Component { id: indicatorField; Common.ObjectIpTextFieldWithConnectionIndicator { width: 200; propertyName: "address" } }
    Component { id: textArea; Common.ObjectTextArea { width: 200; height: 80; propertyName: "notes" } }
    Component { id: checkBox; Common.ObjectCheckBox { propertyName: "flag" } }
    Component { id: optional; Common.ObjectOptionalCheckBox { propertyName: "option" } }
    Component { id: tristate; Common.ObjectTristateCheckBox { propertyName: "checkState" } }
    Component {
        id: comboBox
        Common.ObjectComboBox {
            propertyName: "choice"
            model: [{ number: 1, string: "one" }, { number: 2, string: "two" }]
        }
    }
    Component { id: spinBox; Common.ObjectSpinBox { propertyName: "count"; from: 0; to: 100 } }
    Component { id: rangeSlider; Common.ObjectRangeSlider { width: 300; firstPropertyName: "low"; secondPropertyName: "high"; from: -20; to: 20 } }
    Component { id: connection; Common.ObjectConnectionIndicatorWithLabel { propertyName: "connection" } }
    Component { id: plainIntField; Common.IntTextField { width: 200; from: 20; to: 20000 } }
    Component { id: plainIpField; Common.IpTextField { width: 200 } }

    function typeText(control, text) {
        control.forceActiveFocus()
        control.selectAll()
        for (const c of text)
            keyClick(c)
    }
    function leave() { elsewhere.forceActiveFocus() }
    function cleanup() {
        appWindow.generalSettings.autoApplyChanges = false
        _context.setLocale("")
    }

    // Every editor over no object and over an object that is no longer valid.
    function test_noUsableObject_data() {
        const rows = []
        const editors = [
            { name: "text field", editor: textField, shown: c => c.text, neutral: "" },
            { name: "integer field", editor: intField, shown: c => c.text, neutral: "" },
            { name: "decimal field", editor: doubleField, shown: c => c.text, neutral: "" },
            { name: "address field", editor: ipField, shown: c => c.text, neutral: "" },
            { name: "text area", editor: textArea, shown: c => c.text, neutral: "" },
            { name: "check box", editor: checkBox, shown: c => c.checked, neutral: false },
            { name: "tristate check box", editor: tristate, shown: c => c.checkState, neutral: Qt.Unchecked },
            { name: "combo box", editor: comboBox, shown: c => c.currentIndex, neutral: -1 },
            { name: "spin box", editor: spinBox, shown: c => c.value, neutral: 0 },
        ]
        for (const e of editors) {
            rows.push({ tag: e.name + ", no object", editor: e.editor, shown: e.shown, neutral: e.neutral, invalid: false })
            rows.push({ tag: e.name + ", invalid object", editor: e.editor, shown: e.shown, neutral: e.neutral, invalid: true })
        }
        return rows
    }

    function test_noUsableObject(data) {
        const object = data.invalid ? createTemporaryObject(fakeObject, testCase, {
            valid: false, title: "t", count: 50, ratio: "1.5", address: "1.2.3.4", notes: "n", flag: true,
            checkState: Qt.Checked, choice: 2 }) : null
        const control = createTemporaryObject(data.editor, testCase, { object: object })
        verify(control)
        verify(!control.enabled, "disabled")
        compare(data.shown(control), data.neutral)
        mouseClick(control)
        keyClick("7")
        keyClick(Qt.Key_Return)
        if (object)
            compare(object.writes, [])
    }

    // An object that turns invalid while shown: the editor gives up its value and writes nothing.
    function test_anObjectTurningInvalidIsDropped() {
        const object = createTemporaryObject(fakeObject, testCase, { title: "kept" })
        const control = createTemporaryObject(textField, testCase, { object: object })
        compare(control.text, "kept")
        object.set("valid", false)
        verify(!control.enabled)
        compare(control.text, "")
        compare(object.writes, [])
        compare(object.title, "kept")
    }

    function test_integerRangeClampAndEmpty_data() {
        return [
            { tag: "empty becomes from", typed: "", shown: "20" },
            { tag: "above to becomes to", typed: "50000", shown: "20000" },
            { tag: "within the range stays", typed: "555", shown: "555" },
        ]
    }

    function test_integerRangeClampAndEmpty(data) {
        const plain = createTemporaryObject(plainIntField, testCase, { text: "100" })
        typeText(plain, data.typed)
        if (data.typed === "")
            keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Return)
        compare(plain.text, data.shown)

        const object = createTemporaryObject(fakeObject, testCase, { count: 100 })
        const bound = createTemporaryObject(intField, testCase, { object: object })
        typeText(bound, data.typed)
        if (data.typed === "")
            keyClick(Qt.Key_Delete)
        compare(object.writes, [], "nothing while typing")
        leave()
        compare(bound.text, data.shown)
        compare(object.written("count"), [data.shown])
    }

    function test_decimalInput_data() {
        return [
            { tag: "shown in the locale with two decimals", locale: "", value: "12.5", typed: null, shown: "12.50", writes: [] },
            { tag: "shown with a decimal comma under a Russian locale", locale: "ru_RU", value: "12.5", typed: null,
              shown: "12,50", writes: [] },
            { tag: "a comma read under a Russian locale, stored with a point", locale: "ru_RU", value: "12.5",
              typed: "12,51", shown: "12,51", writes: ["12.51"] },
            { tag: "unreadable text leaves object and text", locale: "", value: "12.5", typed: "-", shown: "-", writes: [] },
            { tag: "above to is clamped", locale: "", value: "12.5", typed: "500", shown: "100.00", writes: ["100.00"] },
            { tag: "below from is clamped", locale: "", value: "12.5", typed: "-30", shown: "-10.00", writes: ["-10.00"] },
            { tag: "empty is 0", locale: "", value: "12.5", typed: "", shown: "0.00", writes: ["0.00"] },
            { tag: "an empty value takes the number", locale: "", value: "", typed: "3", shown: "3.00", writes: ["3.00"] },
            { tag: "a clamp onto the stored value shows it", locale: "", value: "100", typed: "900", shown: "100.00", writes: [] },
        ]
    }

    function test_decimalInput(data) {
        _context.setLocale(data.locale)
        const object = createTemporaryObject(fakeObject, testCase, { ratio: data.value })
        const control = createTemporaryObject(doubleField, testCase, { object: object })
        if (data.typed !== null) {
            typeText(control, data.typed)
            if (data.typed === "")
                keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
        }
        compare(control.text, data.shown)
        compare(object.written("ratio"), data.writes)
    }

    // An aggregate of a mixed selection reports the empty text: the field is empty, writes nothing.
    function test_decimalFieldOfAMixedSelectionIsEmpty() {
        const object = createTemporaryObject(fakeObject, testCase, { ratio: "4" })
        const control = createTemporaryObject(doubleField, testCase, { object: object })
        object.set("ratio", "")
        compare(control.text, "")
        compare(object.writes, [])
    }

    // Characters outside the Basic Multilingual Plane: a user edit that brings one in is undone
    // whole; a text the object holds is shown as it is and only a user edit may write.
    function test_outsideTheBasicPlane_data() {
        return [
            { tag: "typed after letters", before: "ab", edit: c => c.insert(c.text.length, "\u{1F600}"), after: "ab", writes: [] },
            { tag: "pasted with letters, refused whole", before: "ab", edit: c => c.insert(2, "cd\u{1F600}"), after: "ab", writes: [] },
            { tag: "ordinary letters pass", before: "ab", edit: c => c.insert(2, "cd"), after: "abcd", writes: ["abcd"] },
            { tag: "the object's text is shown as it is", before: "x\u{1F600}", edit: c => {}, after: "x\u{1F600}", writes: [] },
            { tag: "a user edit beside the object's character is kept", before: "x\u{1F600}",
              edit: c => c.insert(c.text.length, "y"), after: "x\u{1F600}y", writes: ["x\u{1F600}y"] },
            { tag: "a second such character is refused", before: "x\u{1F600}",
              edit: c => c.insert(0, "\u{1F601}"), after: "x\u{1F600}", writes: [] },
        ]
    }

    function test_outsideTheBasicPlane(data) {
        const object = createTemporaryObject(fakeObject, testCase, { title: data.before })
        const control = createTemporaryObject(textField, testCase, { object: object })
        control.forceActiveFocus()
        data.edit(control)
        compare(control.text, data.after)
        compare(object.written("title"), data.writes)
        compare(object.title, data.writes.length ? data.writes[data.writes.length - 1] : data.before)
    }

    function test_addressValidity_data() {
        return [
            { tag: "1.2.3.4", text: "1.2.3.4", valid: true },
            { tag: "leading zeros", text: "010.000.001.255", valid: true },
            { tag: "empty", text: "", valid: true },
            { tag: "padded groups", text: " 10.  0.  0.  1", valid: true },
            { tag: "256 in a group", text: "256.1.1.1", valid: false },
            { tag: "three groups", text: "1.2.3", valid: false },
            { tag: "a group of spaces", text: "1.   .3.4", valid: false },
            { tag: "a space between digits", text: "2 5.1.1.1", valid: false },
        ]
    }

    function test_addressValidity(data) {
        const field = createTemporaryObject(plainIpField, testCase, { text: data.text })
        compare(field.isValid(), data.valid)
        compare(field.validIp, data.valid)
    }

    // What the user types reaches the object only as a complete address without its padding; an
    // incomplete one stays in the field and turns it pale red once the user leaves.
    function test_addressWrites_data() {
        return [
            { tag: "complete", typed: "192.168.0.1", writes: ["192.168.0.1"], marked: false },
            { tag: "padded", typed: " 10.  0.  0.  1", writes: [" 10.  0.  0.  1".replace(/ /g, "")], marked: false },
            { tag: "incomplete", typed: "1.2.3", writes: [], marked: true },
            { tag: "a group of spaces", typed: "1.   .3.4", writes: [], marked: true },
        ]
    }

    function test_addressWrites(data) {
        const object = createTemporaryObject(fakeObject, testCase, { address: "5.5.5.5" })
        const control = createTemporaryObject(ipField, testCase, { object: object })
        typeText(control, data.typed)
        compare(control.bgColor, Style.palette.base, "not marked while typing")
        compare(object.written("address").slice(-1), data.writes)
        leave()
        compare(control.bgColor, data.marked ? Style.errorTextBkgColor : Style.palette.base)
        compare(control.text, data.writes.length ? data.writes[0] : data.typed, "a written address is shown as written")
        compare(object.address, data.writes.length ? data.writes[0] : "5.5.5.5")
    }

    function test_connectionStates_data() {
        const states = TolCommonUi.Enums.DeviceConnectionState // qmllint disable type
        return [
            { tag: "disconnected, empty address", state: states.Disconnected, text: "", square: Style.notConfiguredColor },
            { tag: "disconnected, incomplete address", state: states.Disconnected, text: "1.2", square: Style.notConfiguredColor },
            { tag: "disconnected, address", state: states.Disconnected, text: "1.2.3.4", square: Style.disconnectedColor },
            { tag: "connected", state: states.Connected, text: "1.2.3.4", square: Style.connectedColor },
        ]
    }

    function test_connectionStates(data) {
        const object = createTemporaryObject(fakeObject, testCase, { address: data.text })
        const control = createTemporaryObject(indicatorField, testCase, { object: object, objConnectionState: data.state })
        compare(findChild(control, "connectionSquare").color, data.square)
        compare(control.maximumLength, 16)
    }

    function test_connectionLamp_data() {
        const states = TolCommonUi.Enums.DeviceConnectionState // qmllint disable type
        return [
            { tag: "not configured", value: states.NotConfigured, fill: Style.lampGrey, text: "Not configured" },
            { tag: "disconnected", value: states.Disconnected, fill: Style.highlightBaseRed, text: "Not connected" },
            { tag: "connected", value: states.Connected, fill: Style.lampGreen, text: "Connected" },
            { tag: "undefined", value: undefined, fill: Style.lampGrey, text: "Not configured" },
        ]
    }

    function test_connectionLamp(data) {
        const object = createTemporaryObject(fakeObject, testCase, { connection: data.value })
        const control = createTemporaryObject(connection, testCase, { object: object })
        compare(findChild(control, "connectionLamp").color, data.fill)
        compare(findChild(control, "connectionText").text, data.text)
    }

    // Values no entry, check state or range of the control has: shown as far as they can be,
    // never written back.
    function test_valuesTheControlCannotShow_data() {
        return [
            { tag: "combo value without an entry", editor: comboBox, values: { choice: 9 }, shown: c => c.currentIndex, expected: -1 },
            { tag: "spin box value above its range", editor: spinBox, values: { count: 500 }, shown: c => c.value, expected: 100 },
            { tag: "spin box value below its range", editor: spinBox, values: { count: -5 }, shown: c => c.value, expected: 0 },
            { tag: "optional check box not applying", editor: optional, values: { option: -1 }, shown: c => c.visible, expected: false },
            { tag: "range slider handle above firstMax", editor: rangeSlider, values: { low: 5, high: 10 },
              shown: c => c.first.value, expected: 0 },
        ]
    }

    function test_valuesTheControlCannotShow(data) {
        const object = createTemporaryObject(fakeObject, testCase, data.values)
        const control = createTemporaryObject(data.editor, testCase, { object: object })
        compare(data.shown(control), data.expected)
        compare(object.writes, [])
    }

    // A value the user changes in a spin box that shows a clamped value is written.
    function test_spinBoxWritesTheUsersValue() {
        const object = createTemporaryObject(fakeObject, testCase, { count: 500 })
        const control = createTemporaryObject(spinBox, testCase, { object: object })
        control.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(object.written("count"), [99])
    }

    // Replacing the model picks the entry of the object's value again.
    function test_comboFollowsItsModel() {
        const object = createTemporaryObject(fakeObject, testCase, { choice: 2 })
        const control = createTemporaryObject(comboBox, testCase, { object: object })
        compare(control.currentIndex, 1)
        control.model = [{ number: 2, string: "two" }, { number: 3, string: "three" }]
        compare(control.currentIndex, 0)
        compare(object.writes, [])
    }
}
