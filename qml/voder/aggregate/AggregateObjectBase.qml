import QtQuick

// Several editable objects shown as one, so that the ordinary bound editors can edit a multiple
// selection. Each property kind keeps the edited value apart from the gathered one, so an edit in
// progress survives changes of the objects. The objects are only held, never re-parented: taking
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
        Qt.callLater(base._runPending)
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

    // The general kind: one property of the objects, gathered with `comparisonOfEquality`.
    component VarProperty: QtObject {
        id: prop
        readonly property bool _isAggregateProperty: true
        property bool _countsAsEdit: true
        property Item aggregate: null
        required property string propertyName
        property string signalName: propertyName + "Changed"
        property var differentValue: null
        property var aggrValue
        property var userValue
        property var convToObject: null
        property var convFromObject: null
        property var comparisonOfEquality: (first, second) => first === second
        readonly property bool modified: !!aggregate && aggregate.valid
                                         && !comparisonOfEquality(userValue, differentValue)
                                         && !comparisonOfEquality(userValue, aggrValue)
        property bool differentValues: false

        readonly property var _objects: aggregate ? aggregate.objects : null
        readonly property bool _live: !!aggregate && aggregate._live
        property var _watched: []

        function updateAggrValue() {
            if (!_live)
                return
            let found = false
            let reference
            let differ = false
            for (const object of aggregate._list()) {
                if (!aggregate._usable(object))
                    continue
                const value = object[propertyName]
                if (value === null || value === undefined)
                    continue
                if (!found) {
                    reference = value
                    found = true
                } else if (!comparisonOfEquality(value, reference)) {
                    differ = true
                }
            }
            differentValues = differ
            const next = differ || !found ? differentValue : (convFromObject ? convFromObject(reference) : reference)
            if (!comparisonOfEquality(next, aggrValue)) {
                const wasModified = modified
                aggrValue = next
                if (!wasModified)
                    userValue = next
            }
        }
        function updateAggrValueLater() { Qt.callLater(prop.updateAggrValue) }
        function updateConnections() {
            if (!_live)
                return
            _watched = aggregate._watch(_watched, aggregate._list().filter(object => aggregate._usable(object)), [signalName, "validChanged"], prop.updateAggrValueLater)
            updateAggrValue()
            userValue = aggrValue
        }
        function doApplyUserValue() {
            if (!_live)
                return
            const value = convToObject ? convToObject(userValue) : userValue
            if (value === null || value === undefined || comparisonOfEquality(value, differentValue))
                return
            for (const object of aggregate._list()) {
                if (!aggregate._usable(object) || object[propertyName] === undefined)
                    continue
                if (!comparisonOfEquality(object[propertyName], value))
                    object[propertyName] = value
            }
        }
        function applyUserValue() {
            if (aggregate && aggregate.valid && modified)
                doApplyUserValue()
        }
        function resetUserValue() { userValue = aggrValue }

        on_ObjectsChanged: Qt.callLater(prop.updateConnections)
        onUserValueChanged: {
            if (aggregate && aggregate.applyUserValueImmediately && aggregate.valid
                    && !comparisonOfEquality(userValue, differentValue) && !comparisonOfEquality(userValue, aggrValue))
                doApplyUserValue()
        }
        onAggregateChanged: {
            if (!aggregate)
                return
            aggregate.resetSignal.connect(prop.resetUserValue)
            aggregate.applySignal.connect(prop.applyUserValue)
        }
        Component.onDestruction: {
            if (_live)
                aggregate._unwatch(_watched, [signalName, "validChanged"], prop.updateAggrValueLater)
        }
    }

    // A boolean shown in a tristate check box; a partial check writes nothing.
    component CheckStateProperty: VarProperty {
        differentValue: Qt.PartiallyChecked
        convFromObject: value => value === true ? Qt.Checked : Qt.Unchecked
        convToObject: value => value === Qt.Checked ? true : (value === Qt.Unchecked ? false : undefined)
    }

    // A value edited as text; the objects' setters convert the text back.
    component StringProperty: VarProperty {
        differentValue: ""
        convFromObject: value => String(value)
    }

    // A floating-point value edited as text, compared with a small tolerance.
    component DoubleProperty: VarProperty {
        differentValue: ""
        comparisonOfEquality: (first, second) => {
            if (first === undefined || second === undefined || first === null || second === null)
                return first === second
            if (first === "" || second === "")
                return first === second
            const a = Number(first)
            const b = Number(second)
            return !isNaN(a) && !isNaN(b) && Math.abs(a - b) < 0.0000001
        }
    }

    // The values that every object's list allows, in the order of the first list.
    component ListPropertyIntersection: QtObject {
        id: intersectionProp
        readonly property bool _isAggregateProperty: true
        property Item aggregate: null
        required property string propertyName
        property string signalName: propertyName + "Changed"
        property var intersection: []

        readonly property var _objects: aggregate ? aggregate.objects : null
        readonly property bool _live: !!aggregate && aggregate._live
        property var _watched: []

        function compute() {
            if (!_live)
                return []
            let result = null
            for (const object of aggregate._list()) {
                if (!aggregate._usable(object))
                    continue
                const values = object[propertyName]
                if (!values || !values.length)
                    continue
                const list = Array.from(values)
                result = result === null ? list : result.filter(value => list.indexOf(value) >= 0)
            }
            return result === null ? [] : result
        }
        function update() { intersection = compute() }
        function updateLater() { Qt.callLater(intersectionProp.update) }
        function updateConnections() {
            if (!_live)
                return
            _watched = aggregate._watch(_watched, aggregate._list().filter(object => aggregate._usable(object)), [signalName, "validChanged"], intersectionProp.updateLater)
            update()
        }

        on_ObjectsChanged: Qt.callLater(intersectionProp.updateConnections)
        Component.onDestruction: {
            if (_live)
                aggregate._unwatch(_watched, [signalName, "validChanged"], intersectionProp.updateLater)
        }
    }

    // One custom attribute of the objects: row `index` of each object's string list model.
    component CustomAttributeProperty: Item {
        id: attribute
        visible: false
        property Item aggregate: parent
        property string stringListModelPropertyName: "customAttributesModel"
        required property int index
        property var differentValue: null
        property var aggrValue: null
        property string userValue: ""
        readonly property bool modified: !!aggregate && aggregate.valid === true && userValue !== _aggrText
        property bool differentValues: false

        readonly property string _aggrText: aggrValue === null || aggrValue === undefined ? "" : String(aggrValue)
        readonly property var _objects: aggregate ? aggregate.objects : null
        readonly property bool _live: !!aggregate && aggregate._live
        // The model signals that can change row `index`: a title added after the item was made
        // reaches the objects' models as inserted rows.
        readonly property var _modelSignals: ["dataChanged", "modelReset", "rowsInserted", "rowsRemoved"]
        property var _watchedObjects: []
        property var _watchedModels: []

        function _model(object) {
            const model = object ? object[stringListModelPropertyName] : null
            return model ? model : null
        }
        function _rowValue(model) {
            const value = model.data(model.index(index, 0))
            return value === null || value === undefined ? null : value
        }
        function updateAggrValue() {
            if (!_live)
                return
            let found = false
            let reference = null
            let differ = false
            for (const object of aggregate._list()) {
                if (!aggregate._usable(object))
                    continue
                const model = _model(object)
                if (!model)
                    continue
                const value = _rowValue(model)
                if (value === null)
                    continue
                if (!found) {
                    reference = value
                    found = true
                } else if (value !== reference) {
                    differ = true
                }
            }
            differentValues = differ
            const next = differ || !found ? differentValue : reference
            if (next !== aggrValue) {
                const wasModified = modified
                aggrValue = next
                if (!wasModified)
                    userValue = _aggrText
            }
        }
        function updateAggrValueLater() { if (aggregate) aggregate._later(attribute, "updateAggrValue") }
        function updateConnections() {
            if (!_live)
                return
            const usable = aggregate._list().filter(object => aggregate._usable(object))
            const models = usable.map(object => _model(object)).filter(model => model !== null)
            _watchedObjects = aggregate._watch(_watchedObjects, usable, ["validChanged"], attribute.updateAggrValueLater)
            _watchedModels = aggregate._watch(_watchedModels, models, _modelSignals, attribute.updateAggrValueLater)
            updateAggrValue()
            userValue = _aggrText
        }
        function doApplyUserValue() {
            if (!_live || userValue === differentValue)
                return
            for (const object of aggregate._list()) {
                if (!aggregate._usable(object))
                    continue
                const model = _model(object)
                if (model && model.data(model.index(index, 0)) !== userValue)
                    model.setData(model.index(index, 0), userValue)
            }
        }
        function applyUserValue() {
            if (aggregate && aggregate.valid && modified)
                doApplyUserValue()
        }
        function resetUserValue() { userValue = _aggrText }

        on_ObjectsChanged: if (aggregate) aggregate._later(attribute, "updateConnections")
        onUserValueChanged: {
            if (aggregate && aggregate.applyUserValueImmediately && aggregate.valid && userValue !== _aggrText)
                doApplyUserValue()
        }
        onAggregateChanged: {
            if (!aggregate)
                return
            aggregate.resetSignal.connect(attribute.resetUserValue)
            aggregate.applySignal.connect(attribute.applyUserValue)
        }
        // Made while a list is already set (a title added meanwhile): gather now, so the new
        // editor shows the objects' values instead of an empty text.
        Component.onCompleted: if (_objects && aggregate) aggregate._later(attribute, "updateConnections")
        Component.onDestruction: {
            if (aggregate)
                aggregate._forget(attribute)
            if (_live) {
                aggregate._unwatch(_watchedObjects, ["validChanged"], attribute.updateAggrValueLater)
                aggregate._unwatch(_watchedModels, _modelSignals, attribute.updateAggrValueLater)
            }
        }
    }

    // The custom attributes of one kind, one item per title of the data manager's list;
    // `modified` when any item holds an edit.
    component CustomAttributeSet: Repeater {
        id: attributes
        readonly property bool _countsAsEdit: true
        property bool modified: false
        required property string titlesPropertyName
        readonly property var _dataManager: typeof _icom_data_manager === "undefined" ? null : _icom_data_manager

        function updateModified() {
            let any = false
            for (let i = 0; i < count; ++i) {
                const item = itemAt(i)
                if (item && item.modified)
                    any = true
            }
            if (any !== modified)
                modified = any
        }

        model: _dataManager && _dataManager[titlesPropertyName] ? _dataManager[titlesPropertyName] : []
        onItemRemoved: Qt.callLater(attributes.updateModified)
        delegate: Component {
            CustomAttributeProperty {
                onModifiedChanged: attributes.updateModified()
            }
        }
    }
}
