import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The objects of the rows a table or tree has selected, for the property editors: what kind of
// selection it is, the single object and what derives from it, and the four aggregates that show
// a multiple selection as one object. The owner feeds `selectedObjects`; the rest follows.
QtObject {
    id: selection

    enum State {
        None,
        SingleObject,
        MultipleDevices,
        MultipleInvalid,
        MultipleAbonents,
        MultipleSlots,
        MultipleIntercomAbonents,
        MultipleIntercomConnections,
        MultipleGroups
    }

    property var selectedObjects: []
    // Off where only the objects and the kind of selection are used (a list whose properties page
    // has a selection of its own): the aggregates then hold the objects without gathering or
    // watching their values, which with thousands of rows doubled the work and the garbage.
    property bool gathersValues: true
    // Off where no editor shows the channels of a selection (the devices tab's page): the
    // channels of thousands of devices are then not looked for.
    property bool gathersChannels: true
    readonly property int selectionState: classify(selectedObjects)

    readonly property var singleObject: selectionState === ObjectSelection.State.SingleObject ? selectedObjects[0] : null
    readonly property var device: _isType(singleObject, Enums.EntryType.Device) ? singleObject : null
    readonly property var abonent: {
        const object = singleObject
        if (_isType(object, Enums.EntryType.Abonent))
            return object
        if (_isType(object, Enums.EntryType.Device) && object.alwaysOneAbonent === true)
            return _abonentOf(object)
        return null
    }
    readonly property var slot: _isType(singleObject, Enums.EntryType.Slot) ? singleObject : null
    readonly property var icomAbonent: {
        const object = singleObject
        if (_isType(object, Enums.EntryType.IcomAbonent))
            return object
        if (_isSlotKind(object) && typeof object.getSelfIcomAbonentObject === "function") {
            const self = object.getSelfIcomAbonentObject()
            return self ? self : null
        }
        return null
    }
    readonly property var icomConnection: {
        const object = singleObject
        if (_isType(object, Enums.EntryType.IcomConnection))
            return object
        const end = icomAbonent
        if ((_isType(object, Enums.EntryType.IcomAbonent) || _isSlotKind(object)) && end
                && typeof end.getIcomConnectionObject === "function") {
            const connection = end.getIcomConnectionObject()
            return connection ? connection : null
        }
        return null
    }

    readonly property var multiDeviceObject: selectionState === ObjectSelection.State.MultipleDevices ? _deviceAggregate : null
    readonly property var multiAbonentObject: selectionState === ObjectSelection.State.MultipleAbonents
                                              || (selectionState === ObjectSelection.State.MultipleDevices
                                                  && _deviceAggregate.alwaysOneAbonent === true)
                                              ? _abonentAggregate : null
    readonly property var multiIntercomAbonentObject: selectionState !== ObjectSelection.State.None
                                                      && selectionState !== ObjectSelection.State.MultipleInvalid
                                                      ? _channelAggregate : null
    readonly property var multiIntercomConnectionObject: selectionState === ObjectSelection.State.MultipleIntercomConnections
                                                         || selectionState === ObjectSelection.State.MultipleGroups
                                                         ? _connectionAggregate : null

    property bool canDisconnect: false

    signal connectionsChanged()

    function updateCanDisconnect() {
        const list = selectedObjects ? Array.from(selectedObjects) : []
        const window = typeof appWindow === "undefined" ? null : appWindow
        let value = false
        if (window && typeof window.canDisconnectObject === "function")
            for (const object of list)
                if (window.canDisconnectObject(object) === true)
                    value = true
        if (canDisconnect !== value)
            canDisconnect = value
    }

    function classify(objects) {
        const list = objects ? Array.from(objects) : []
        // Read what the classification rests on from every entry, so that it follows their changes.
        for (const object of list)
            if (object)
                void [object.valid, object.type, object.deviceId, object.connectionId, object.subtype, object.alwaysOneAbonent]
        if (list.length === 0)
            return ObjectSelection.State.None
        if (list.length === 1)
            return ObjectSelection.State.SingleObject
        const kept = list.filter(object => !_ignored(object))
        const first = kept.length > 0 ? kept[0] : null
        const type = first ? first.type : undefined
        if (type !== undefined && kept.every(object => object.type === type)) {
            switch (type) {
            case Enums.EntryType.Device:
                return ObjectSelection.State.MultipleDevices
            case Enums.EntryType.Abonent:
                return ObjectSelection.State.MultipleAbonents
            case Enums.EntryType.Slot:
                if (kept.every(object => object.deviceId === first.deviceId))
                    return ObjectSelection.State.MultipleSlots
                break
            case Enums.EntryType.IcomAbonent:
                if (kept.every(object => object.connectionId === first.connectionId))
                    return ObjectSelection.State.MultipleIntercomAbonents
                break
            case Enums.EntryType.IcomConnection:
                // Here an ignored entry spoils the plain-groups case.
                return list.every(object => !_ignored(object)
                                  && object.subtype === TolCommonUi.Enums.IntercomConnectionSubtype.None)
                        ? ObjectSelection.State.MultipleGroups : ObjectSelection.State.MultipleIntercomConnections
            default:
                break
            }
        }
        if (kept.every(object => object.type === Enums.EntryType.Abonent || _isOneAbonentDevice(object)))
            return ObjectSelection.State.MultipleAbonents
        return ObjectSelection.State.MultipleInvalid
    }

    function _ignored(object) { return !object || object.valid !== true }
    function _isType(object, type) { return !!object && object.type === type }
    function _isSlotKind(object) {
        return !!object && (object.type === Enums.EntryType.Slot || object.type === Enums.EntryType.SlotIoNode
                            || object.type === Enums.EntryType.SlotInConnection
                            || object.type === Enums.EntryType.SlotSelectorLayout)
    }
    function _isOneAbonentDevice(object) {
        return _isType(object, Enums.EntryType.Device) && object.alwaysOneAbonent === true
    }
    // A device answers with its only abonent: its getAbonentObject() where it has one, else the
    // first of its abonents.
    function _abonentOf(object) {
        if (!object)
            return null
        if (typeof object.getAbonentObject === "function") {
            const abonent = object.getAbonentObject()
            return abonent ? abonent : null
        }
        if (_isType(object, Enums.EntryType.Device) && typeof object.getAbonentObjects === "function") {
            const abonents = object.getAbonentObjects()
            return abonents && abonents.length > 0 && abonents[0] ? abonents[0] : null
        }
        return null
    }
    function _icomAbonentsOf(object) {
        if (!object)
            return []
        if (typeof object.getAllIcomAbonentObjects === "function")
            return Array.from(object.getAllIcomAbonentObjects() || [])
        if (_isType(object, Enums.EntryType.Device)) {
            const abonent = _abonentOf(object)
            return abonent && typeof abonent.getAllIcomAbonentObjects === "function"
                    ? Array.from(abonent.getAllIcomAbonentObjects() || []) : []
        }
        return []
    }

    function _abonentObjects() {
        const list = selectedObjects ? Array.from(selectedObjects) : []
        if (selectionState === ObjectSelection.State.MultipleAbonents)
            return list.map(object => _isType(object, Enums.EntryType.Abonent) || _isOneAbonentDevice(object)
                            ? _abonentOf(object) : null)
        if (selectionState === ObjectSelection.State.MultipleDevices && _deviceAggregate.alwaysOneAbonent === true)
            return list.filter(object => _isOneAbonentDevice(object)).map(object => _abonentOf(object))
                       .filter(abonent => abonent !== null)
        return null
    }
    function _channelObjects() {
        const list = selectedObjects ? Array.from(selectedObjects) : []
        const State = ObjectSelection.State
        switch (selectionState) {
        case State.SingleObject: {
            const object = list[0]
            if (_isType(object, Enums.EntryType.Abonent) || _isType(object, Enums.EntryType.IcomConnection)
                    || _isOneAbonentDevice(object))
                return _icomAbonentsOf(object)
            return null
        }
        case State.MultipleIntercomAbonents:
            return list
        case State.MultipleSlots: {
            const ends = []
            for (const object of list) {
                if (_ignored(object) || object.type !== Enums.EntryType.Slot || object.occupied !== true
                        || typeof object.getSelfIcomAbonentObject !== "function")
                    continue
                const self = object.getSelfIcomAbonentObject()
                if (self && self.valid === true)
                    ends.push(self)
            }
            return ends
        }
        case State.MultipleDevices:
        case State.MultipleAbonents: {
            const ends = []
            for (const object of list)
                if (!_ignored(object) && (object.type === Enums.EntryType.Abonent || _isOneAbonentDevice(object)))
                    ends.push(..._icomAbonentsOf(object))
            return ends
        }
        case State.MultipleIntercomConnections:
        case State.MultipleGroups: {
            const ends = []
            for (const object of list)
                if (!_ignored(object) && object.type === Enums.EntryType.IcomConnection)
                    ends.push(..._icomAbonentsOf(object))
            return ends
        }
        default:
            return []
        }
    }

    readonly property MultiDeviceAggregateObject _deviceAggregate: MultiDeviceAggregateObject {
        gathers: selection.gathersValues
        objects: selection.selectionState === ObjectSelection.State.MultipleDevices ? selection.selectedObjects : []
    }
    readonly property MultiAbonentAggregateObject _abonentAggregate: MultiAbonentAggregateObject {
        gathers: selection.gathersValues
        objects: selection.gathersValues ? selection._abonentObjects() : []
    }
    readonly property MultiIntercomAbonentAggregateObject _channelAggregate: MultiIntercomAbonentAggregateObject {
        gathers: selection.gathersValues
        objects: selection.gathersValues && selection.gathersChannels ? selection._channelObjects() : []
    }
    readonly property MultiIntercomConnectionAggregateObject _connectionAggregate: MultiIntercomConnectionAggregateObject {
        gathers: selection.gathersValues
        objects: selection.selectionState === ObjectSelection.State.MultipleIntercomConnections
                 || selection.selectionState === ObjectSelection.State.MultipleGroups ? selection.selectedObjects : []
    }

    // The entries whose connection changes are forwarded; an entry that leaves the list is let go,
    // so nothing unselected is counted and each entry is forwarded once. Thousands of entries take
    // long to connect and let go, so beyond the first slice the moves run in later turns.
    property var _forwarded: []
    // The moves in progress: the connected entries are `stays`, the `leaving` from `position` on
    // and the `coming` before it.
    property var _forwardMoves: null
    readonly property int _forwardSlice: 250
    readonly property Timer _forwardTimer: Timer {
        interval: 0
        onTriggered: selection._forwardTurn()
    }
    function _forward(object, connect) {
        const signal = object ? object.connectionsChanged : null
        if (!signal || typeof signal.connect !== "function")
            return
        if (connect)
            signal.connect(selection.connectionsChanged)
        else
            signal.disconnect(selection.connectionsChanged)
    }
    function _connectedNow() {
        const moves = _forwardMoves
        if (!moves)
            return _forwarded
        const left = Math.min(moves.position, moves.leaving.length)
        const came = Math.max(0, moves.position - moves.leaving.length)
        return moves.stays.concat(moves.leaving.slice(left), moves.coming.slice(0, came))
    }
    function _forwardStep() {
        const moves = _forwardMoves
        if (!moves)
            return
        const total = moves.leaving.length + moves.coming.length
        const end = Math.min(moves.position + _forwardSlice, total)
        for (; moves.position < end; ++moves.position) {
            const leaves = moves.position < moves.leaving.length
            _forward(leaves ? moves.leaving[moves.position] : moves.coming[moves.position - moves.leaving.length], !leaves)
        }
        if (moves.position < total) {
            _forwardTimer.start()
            return
        }
        _forwarded = moves.next
        _forwardMoves = null
    }

    // A long list is planned in a later turn too, so the selection's own turn stays short.
    property bool _planPending: false
    function _forwardTurn() {
        if (_planPending) {
            _planPending = false
            _planForwarding()
        }
        _forwardStep()
    }
    function _planForwarding() {
        // Each object once, looked up in sets that stay quick with thousands of rows.
        const objects = selectedObjects ? Array.from(selectedObjects) : []
        const kept = ObjectIndex.make(null, objects.length)
        const next = []
        for (const object of objects)
            if (!_ignored(object) && ObjectIndex.add(kept, object))
                next.push(object)
        const connected = _connectedNow()
        const stays = []
        const leaving = []
        for (const object of connected)
            if (object)
                (ObjectIndex.has(kept, object) ? stays : leaving).push(object)
        let coming = next
        if (stays.length > 0) {
            const had = ObjectIndex.make(stays)
            coming = next.filter(object => !ObjectIndex.has(had, object))
        }
        _forwardMoves = { next: next, stays: stays, leaving: leaving, coming: coming, position: 0 }
    }
    onSelectedObjectsChanged: {
        // Short lists are forwarded at once.
        if (selectedObjects && selectedObjects.length > _forwardSlice) {
            _planPending = true
            _forwardTimer.start()
        } else {
            _planPending = false
            _planForwarding()
            _forwardStep()
        }
        Qt.callLater(selection.updateCanDisconnect) // qmllint disable type
    }
    onConnectionsChanged: Qt.callLater(selection.updateCanDisconnect) // qmllint disable type
    Component.onDestruction: {
        _forwardTimer.stop()
        for (const object of _connectedNow())
            if (object)
                _forward(object, false)
    }
}
