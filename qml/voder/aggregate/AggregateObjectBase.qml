import QtQuick
import voder.gui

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
    // Off for an aggregate that only hands its objects on (a list's own selection, whose values
    // the properties page gathers itself): nothing is read, watched or applied. Set once.
    property bool gathers: true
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

    readonly property bool _live: valid && !isAboutToUnload && gathers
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

    // The objects as a list, and the valid ones, made once per list (and per change of validity)
    // rather than by every property, which with thousands of objects made most of the garbage.
    // Nobody changes them; the cache is a plain object, so filling it notifies nobody.
    readonly property var _lists: ({ source: null, all: null, usable: null, indexes: [] })
    function _list() {
        const lists = _lists
        if (lists.source !== objects || !lists.all) {
            lists.source = objects
            lists.all = objects ? Array.from(objects) : []
            lists.usable = null
            lists.indexes = []
        }
        return lists.all
    }
    function _usableList() {
        const all = _list()
        const lists = _lists
        if (!lists.usable)
            lists.usable = all.filter(object => _usable(object))
        return lists.usable
    }
    function _usable(object) { return !!object && object.valid === true }

    // Moves the connections of `handler` from the senders in `owner[name]` that are not in `next`
    // to the new ones; each sender is connected once, whatever the number of list changes.
    // Thousands of senders take long to connect, so the moves run in slices between event-loop
    // turns; `owner[name]` takes the connected senders once the moves are done (a list rebuilt
    // after every slice made most of the garbage), and `handler` runs then, for the changes made
    // meanwhile.
    function _watch(owner, name, next, signalNames, handler) {
        const key = _watchKey(owner, name)
        const interrupted = _movesOf(owner, name) !== null
        const previous = _watchedNow(owner, name)
        const generation = _nextWatchGeneration(owner, name)
        let stays = []
        let leaving = []
        let coming = []
        // The usual cases, a first list and the same list again, need no search at all.
        if (previous.length === 0) {
            coming = next
        } else if (previous.length !== next.length || previous.some((object, i) => object !== next[i])) {
            const nextIndex = _indexOf(next)
            const previousIndex = _indexOf(previous)
            stays = previous.filter(object => _has(nextIndex, object))
            leaving = previous.filter(object => !_has(nextIndex, object))
            coming = next.filter(object => !_has(previousIndex, object))
        }
        const total = leaving.length + coming.length
        if (total === 0) {
            if (interrupted) {
                _watchMoves[key] = null
                owner[name] = previous
            }
            return
        }
        const moves = { owner: owner, stays: stays, leaving: leaving, coming: coming, position: 0 }
        _watchMoves[key] = moves
        const step = () => {
            // A newer list moves the connections on from wherever these stopped.
            if (_watchGenerations[key] !== generation || !base._live)
                return false
            const end = Math.min(moves.position + _watchSlice, total)
            for (; moves.position < end; ++moves.position) {
                const leaves = moves.position < leaving.length
                const object = leaves ? leaving[moves.position] : coming[moves.position - leaving.length]
                if (object)
                    _connect(object, signalNames, handler, !leaves)
            }
            if (moves.position < total)
                return true
            _watchMoves[key] = null
            owner[name] = next
            if (coming.length > 0)
                handler()
            return false
        }
        _queue(step)
    }
    // The senders connected now: `owner[name]`, or where the moves in progress have got to. The
    // moves are kept by the owner's text, so an owner made later at a dead one's address is told
    // apart by the object. Finished moves are set to null, never deleted: Qt 6.4's engine
    // crashed now and then adding keys to an object that keys had been deleted from.
    property var _watchMoves: ({})
    function _movesOf(owner, name) {
        const moves = _watchMoves[_watchKey(owner, name)]
        return moves && moves.owner === owner ? moves : null
    }
    function _watchedNow(owner, name) {
        const moves = _movesOf(owner, name)
        if (!moves)
            return owner[name] || []
        const left = Math.min(moves.position, moves.leaving.length)
        const came = Math.max(0, moves.position - moves.leaving.length)
        return moves.stays.concat(moves.leaving.slice(left), moves.coming.slice(0, came))
    }
    // Sets that stay quick with thousands of objects (see ObjectIndex).
    function _index(list) { return ObjectIndex.make(list) }
    // The properties pass the same lists: each is indexed once while the aggregate has work.
    function _indexOf(list) {
        const indexes = _lists.indexes
        for (const entry of indexes)
            if (entry.list === list)
                return entry.index
        const index = _index(list)
        indexes.push({ list: list, index: index })
        return index
    }
    function _has(index, object) { return ObjectIndex.has(index, object) }
    function _unwatch(owner, name, signalNames, handler) {
        const connected = _watchedNow(owner, name)
        _nextWatchGeneration(owner, name)
        _watchMoves[_watchKey(owner, name)] = null
        for (const object of connected)
            if (object)
                _connect(object, signalNames, handler, false)
    }
    // By the owner's text and the list's name, never dropped: an owner made later at the same
    // address goes on counting, so an old owner's slices never pass for its. Not a Map: Qt 6.4's
    // Map.delete reads past its table (AddressSanitizer).
    property var _watchGenerations: ({})
    function _watchKey(owner, name) { return String(owner) + "|" + name }
    function _nextWatchGeneration(owner, name) {
        const key = _watchKey(owner, name)
        _watchGenerations[key] = (_watchGenerations[key] || 0) + 1
        return _watchGenerations[key]
    }
    readonly property int _watchSlice: 250

    // Work on the objects, run in turns of at most `_taskBudgetMs` so that the GUI stays responsive
    // with thousands of objects; a task returns true while it has more to do.
    readonly property int _taskBudgetMs: 20
    property var _tasks: []
    function _queue(task) {
        _tasks.push(task)
        if (!taskTimer.running)
            taskTimer.start()
    }
    function _runTasks() {
        const start = Date.now()
        while (_tasks.length > 0 && Date.now() - start < _taskBudgetMs) {
            const task = _tasks.shift()
            if (task())
                _tasks.push(task)
        }
        if (_tasks.length > 0)
            taskTimer.start()
        else
            _lists.indexes = []
    }
    Timer {
        id: taskTimer
        interval: 0
        onTriggered: base._runTasks()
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

    // Whether the objects stay valid is watched once here rather than by every property: with
    // thousands of objects the properties' own connections made the most of the garbage
    // collector's roots. A change gathers every property again, each in the aggregate's turns.
    signal objectValidityChanged()
    property var _validWatched: []
    function _validityChanged() {
        if (!base)
            return
        base._lists.usable = null
        base.objectValidityChanged()
    }
    function _watchValidity() {
        if (_live)
            _watch(base, "_validWatched", _usableList(), ["validChanged"], base._validityChanged)
    }
    function _watchValidityLater() {
        if (base)
            Qt.callLater(base._watchValidity) // qmllint disable type
    }
    Component.onDestruction: {
        if (_live)
            _unwatch(base, "_validWatched", ["validChanged"], base._validityChanged)
    }

    // The properties learn their aggregate here: inline components cannot see this file's ids.
    property var _editables: []
    Component.onCompleted: {
        base.objectsChanged.connect(base._watchValidityLater)
        _watchValidityLater()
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
