import QtQuick

// Several editable objects shown as one, so that the ordinary bound editors can edit a multiple
// selection. The property kinds (AggregateVarProperty and the kinds built on it, the list
// intersection, the custom attributes) are declared inside it; each keeps the edited value apart
// from the gathered one, so an edit in progress survives changes of the objects. The objects are only held, never re-parented: taking
// them would hand them to native ownership and invalidate them for every other editor.
Item {
    id: base
    visible: false

    required property var objects
    readonly property bool valid: !!objects && objects.length > 0
    readonly property string differentPlaceholderText: qsTr("<different values...>")
    property bool applyUserValueImmediately: false
    // Set for good at logout: the objects are being torn down, nothing may touch them any more.
    property bool isAboutToUnload: false
    // Read-write properties (and the custom attribute set) that hold an edit.
    readonly property bool modified: {
        let any = false
        for (const editable of _editables)
            if (editable && editable.modified === true)
                any = true
        return any
    }

    signal resetSignal()
    signal applySignal()

    readonly property bool _live: valid && !isAboutToUnload
    readonly property var _bridge: typeof _qml_bridge === "undefined" ? null : _qml_bridge

    function reset() { resetSignal() }

    // Edits made in the objects elsewhere are dropped first, so only what was edited here goes out.
    function apply() {
        if (!_live)
            return
        const list = _list()
        for (const object of list)
            if (_usable(object) && object.modified === true)
                object.resetChanges()
        applySignal()
        for (const object of list)
            if (_usable(object) && object.modified === true)
                object.applyChanges(true)
    }

    // Deferred calls of the custom attribute items, which the titles recreate: a call queued on a
    // dying item would run in its dead context, so the aggregate queues them and drops a
    // destroyed item's calls.
    property var _pending: []
    function _later(item, method) {
        for (const call of _pending)
            if (call.item === item && call.method === method)
                return
        _pending.push({ item: item, method: method })
        Qt.callLater(base._runPending) // qmllint disable type
    }
    function _forget(item) { _pending = _pending.filter(call => call.item !== item) }
    function _runPending() {
        const calls = _pending
        _pending = []
        for (const call of calls)
            call.item[call.method]()
    }

    function _list() { return objects ? Array.from(objects) : [] }
    function _usable(object) { return !!object && object.valid === true }

    // Moves the connections of `handler` from the senders of `watched` that are not in `next` to
    // the new ones; each sender is connected once, whatever the number of list changes.
    function _watch(watched, next, signalNames, handler) {
        for (const object of watched)
            if (object && next.indexOf(object) < 0)
                _connect(object, signalNames, handler, false)
        for (const object of next)
            if (watched.indexOf(object) < 0)
                _connect(object, signalNames, handler, true)
        return next
    }
    function _unwatch(watched, signalNames, handler) {
        for (const object of watched)
            if (object)
                _connect(object, signalNames, handler, false)
    }
    function _connect(object, signalNames, handler, connect) {
        for (const name of signalNames) {
            const signal = object[name]
            if (!signal || typeof signal.connect !== "function")
                continue
            if (connect)
                signal.connect(handler)
            else
                signal.disconnect(handler)
        }
    }

    // The properties learn their aggregate here: inline components cannot see this file's ids.
    property var _editables: []
    Component.onCompleted: {
        const editables = []
        for (let i = 0; i < resources.length; ++i) {
            const child = resources[i]
            if (child && child._isAggregateProperty === true)
                child.aggregate = base
            if (child && child._countsAsEdit === true)
                editables.push(child)
        }
        for (let j = 0; j < children.length; ++j)
            if (children[j] && children[j]._countsAsEdit === true)
                editables.push(children[j])
        _editables = editables
    }

    Connections {
        target: base._bridge
        ignoreUnknownSignals: true
        function onDataLoadedChanged() {
            if (base._bridge && !base._bridge.dataLoaded)
                base.isAboutToUnload = true
        }
    }
}
