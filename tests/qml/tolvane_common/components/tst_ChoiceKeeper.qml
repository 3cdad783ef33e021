import QtQuick
import QtQuick.Controls
import QtTest
import tolvane_common.gui

// A combo box handed its values again with new texts (a language switch; a sorted list in a new
// order) stays on its value and keeps typed text; a list of other values puts it on its first
// entry, as any combo box.
TestCase {
    id: testCase
    name: "ChoiceKeeper"
    width: 300
    height: 200
    visible: true
    when: windowShown

    readonly property var english: [{ string: "Apple", number: 1 }, { string: "Pear", number: 2 },
                                    { string: "Plum", number: 3 }]
    // Sorted by text, the Russian list comes in another order.
    readonly property var russian: [{ string: "Груша", number: 2 }, { string: "Слива", number: 3 },
                                    { string: "Яблоко", number: 1 }]
    readonly property var others: [{ string: "Oak", number: 7 }, { string: "Elm", number: 8 },
                                   { string: "Ash", number: 9 }]

    Component {
        id: box_component
        ComboBox {
            id: box
            property var items: testCase.english
            textRole: "string"
            valueRole: "number"
            model: items
            ChoiceKeeper { box: box }
        }
    }

    function test_new_list_data() {
        return [
            { tag: "same values, new texts and order", next: russian, editable: false, index: 1,
              wantValue: 2, wantText: "Груша" },
            { tag: "no entry chosen stays so", next: russian, editable: false, index: -1,
              wantValue: undefined, wantText: "" },
            { tag: "editable, an entry's text comes in the new language", next: russian, editable: true,
              index: 2, wantValue: 3, wantText: "Слива" },
            { tag: "editable, typed text stays", next: russian, editable: true, index: -1, typed: "Peach",
              wantValue: undefined, wantText: "Peach" },
            { tag: "other values: the first entry", next: others, editable: false, index: 2,
              wantValue: 7, wantText: "Oak" },
        ]
    }
    function test_new_list(data) {
        const box = createTemporaryObject(box_component, testCase, { editable: data.editable })
        verify(box)
        box.currentIndex = data.index
        if (data.typed !== undefined)
            box.editText = data.typed
        box.items = data.next
        compare(box.currentValue, data.wantValue)
        compare(data.editable ? box.editText : box.displayText, data.wantText)
        // And back, where a list of the same values came.
        if (data.next === russian) {
            box.items = english
            compare(box.currentValue, data.wantValue)
        }
    }
}
