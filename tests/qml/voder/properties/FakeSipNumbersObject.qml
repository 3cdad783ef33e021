import QtQuick

// A SIP list object as the editable objects make it: an edited list of entries that a call
// changes and then replaces `sipValues` (except for a typed text, which leaves the rows alone),
// the owner's modified flag through `owner`, and a log of the calls.
QtObject {
    id: list
    property bool withDefault: true
    property var sipValues: []
    property var owner: null
    property var calls: []

    function _changed(values) {
        sipValues = values
        if (owner)
            owner.modified = true
    }
    function _copy() { return sipValues.map(entry => Object.assign({}, entry)) }
    function addSipValue() {
        calls.push(["add"])
        const values = _copy()
        values.push(withDefault ? { value: "", defaultNumber: values.length === 0 } : { value: "" })
        _changed(values)
    }
    function deleteSipValue(index) {
        calls.push(["delete", index])
        if (index < 0 || index >= sipValues.length)
            return
        const values = _copy()
        values.splice(index, 1)
        _changed(values)
    }
    function setSipValue(text, index) {
        calls.push(["set", text, index])
        if (index < 0 || index >= sipValues.length)
            return
        // Runs of line breaks after some text become one blank; those at the start go.
        sipValues[index].value = text.replace(/^[\r\n]+/, "").replace(/[\r\n]+/g, " ")
        if (owner)
            owner.modified = true
    }
    function setCheckedNumber(checked, index) {
        calls.push(["check", checked, index])
        const values = _copy()
        for (const entry of values)
            entry.defaultNumber = false
        values[index].defaultNumber = checked
        _changed(values)
    }
    function texts() { return sipValues.map(entry => entry.value) }
}
