import QtQuick

// An editable object: the properties the kit's editors are bound to in the tests, `valid`, and a
// record of every property write that reaches it (a write of an equal value counts too). set()
// changes a value as the server would, without a record.
QtObject {
    id: fake
    property bool valid: true
    property var title: ""
    property var count: 0
    property var ratio: ""
    property var address: ""
    property var port: ""
    property var flag: false
    property var option: 0
    property var checkState: 0
    property var choice: 0
    property var low: 0
    property var high: 0
    property var notes: ""
    property var connection: 0
    property var writes: []
    // The values given at creation are not writes: recording starts once the object is complete.
    property bool _quiet: true
    Component.onCompleted: _quiet = false

    function set(name, value) {
        const quiet = _quiet
        _quiet = true
        fake[name] = value
        _quiet = quiet
    }
    function clearWrites() { writes = [] }
    // The values written to `name`, in order.
    function written(name) { return writes.filter(w => w.name === name).map(w => w.value) }
    function _record(name) {
        if (!_quiet)
            writes.push({ name: name, value: fake[name] })
    }

    onTitleChanged: _record("title")
    onCountChanged: _record("count")
    onRatioChanged: _record("ratio")
    onAddressChanged: _record("address")
    onPortChanged: _record("port")
    onFlagChanged: _record("flag")
    onOptionChanged: _record("option")
    onCheckStateChanged: _record("checkState")
    onChoiceChanged: _record("choice")
    onLowChanged: _record("low")
    onHighChanged: _record("high")
    onNotesChanged: _record("notes")
    onConnectionChanged: _record("connection")
}
