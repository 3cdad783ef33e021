import QtQuick
import QtQuick.Controls

// Keeps a combo box on its value (and an editable box on its typed text) when the box is handed
// the same values again with new texts, in any order, as after a language switch (sorted lists
// sort anew). A combo box moves to its first entry on every new list; a list of other values
// still does.
QtObject {
    id: keeper
    required property ComboBox box

    property var _values: []
    property var _texts: []
    property int _indexBefore: -1
    property string _editTextBefore: ""

    function _valuesNow() {
        const list = []
        for (let i = 0; i < box.count; ++i)
            list.push(box.valueAt(i))
        return list
    }
    function _textsNow() {
        const list = []
        for (let i = 0; i < box.count; ++i)
            list.push(box.textAt(i))
        return list
    }
    function _sameValues(a, b) {
        if (a.length !== b.length)
            return false
        const rest = b.slice()
        for (const value of a) {
            const at = rest.indexOf(value)
            if (at < 0)
                return false
            rest.splice(at, 1)
        }
        return true
    }

    // The box's first list came before this watch.
    Component.onCompleted: {
        _values = _valuesNow()
        _texts = _textsNow()
    }

    readonly property Connections _watch: Connections {
        target: keeper.box
        // A new list is counted before the box moves to its first entry.
        function onCountChanged() {
            keeper._indexBefore = keeper.box.currentIndex
            keeper._editTextBefore = keeper.box.editText
        }
        function onModelChanged() {
            const values = keeper._valuesNow()
            const same = keeper._sameValues(values, keeper._values)
            const index = keeper._indexBefore
            const chosen = index >= 0 && index < keeper._values.length
            // Typed text is kept; the text of the entry itself comes in the new language.
            const typed = keeper._editTextBefore !== (chosen ? keeper._texts[index] : "")
            const value = chosen ? keeper._values[index] : undefined
            keeper._values = values
            keeper._texts = keeper._textsNow()
            if (!same)
                return
            keeper.box.currentIndex = chosen ? values.indexOf(value) : -1
            if (keeper.box.editable && typed)
                keeper.box.editText = keeper._editTextBefore
        }
    }
}
