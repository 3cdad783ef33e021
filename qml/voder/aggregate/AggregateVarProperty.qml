import QtQuick

// The general kind: one property of the objects, gathered with `comparisonOfEquality`.
QtObject {
    id: prop
    readonly property bool _isAggregateProperty: true
    property bool _countsAsEdit: true
    property AggregateObjectBase aggregate: null
    required property string propertyName
    property string signalName: propertyName + "Changed"
    property var differentValue: null
    property var aggrValue
    property var userValue
    property var convToObject: null
    property var convFromObject: null
    property var comparisonOfEquality: (first, second) => first === second
    readonly property bool modified: !!aggregate && aggregate.valid
                                     && !_equal(userValue, differentValue)
                                     && !_equal(userValue, aggrValue)
    property bool differentValues: false

    readonly property var _objects: aggregate ? aggregate.objects : null
    readonly property bool _live: !!aggregate && aggregate._live
    property var _watched: []

    // The converters and the equality are functions held in properties.
    function _equal(first, second) {
        return comparisonOfEquality(first, second) // qmllint disable type
    }
    function _convert(converter, value) {
        return converter(value) // qmllint disable type
    }
    function updateAggrValue() {
        if (!_live)
            return
        let found = false
        let reference
        let differ = false
        // Read once: this loop runs over thousands of objects.
        const equal = comparisonOfEquality
        const name = propertyName
        const objects = aggregate._list()
        for (let i = 0; i < objects.length; ++i) {
            const object = objects[i]
            if (!object || object.valid !== true)
                continue
            const value = object[name]
            if (value === null || value === undefined)
                continue
            if (!found) {
                reference = value
                found = true
            } else if (!differ && !equal(value, reference)) { // qmllint disable type
                differ = true
            }
        }
        differentValues = differ
        const next = differ || !found ? differentValue : (convFromObject ? _convert(convFromObject, reference) : reference)
        if (!_equal(next, aggrValue)) {
            const wasModified = modified
            aggrValue = next
            if (!wasModified)
                userValue = next
        }
    }
    // A watched object may still signal while this property is being torn down.
    function updateAggrValueLater() {
        if (prop)
            Qt.callLater(prop.updateAggrValue) // qmllint disable type
    }
    function updateConnections() {
        if (!_live)
            return
        // Gathered in the aggregate's turns: dozens of properties over thousands of objects
        // would stop the GUI at once.
        aggregate._queue(() => {
            if (!_live)
                return false
            updateAggrValue()
            // What was typed after the list changed is the user's for the new list.
            if (_equal(userValue, _userValueAtListChange))
                userValue = aggrValue
            aggregate._watch(prop, "_watched", aggregate._usableList(), [signalName], prop.updateAggrValueLater)
            return false
        })
    }
    function doApplyUserValue() {
        if (!_live)
            return
        const value = convToObject ? _convert(convToObject, userValue) : userValue
        if (value === null || value === undefined || _equal(value, differentValue))
            return
        for (const object of aggregate._list()) {
            if (!aggregate._usable(object) || object[propertyName] === undefined)
                continue
            if (!_equal(object[propertyName], value))
                object[propertyName] = value
        }
    }
    function applyUserValue() {
        if (aggregate && aggregate.valid && modified)
            doApplyUserValue()
    }
    function resetUserValue() { userValue = aggrValue }

    property var _userValueAtListChange
    on_ObjectsChanged: {
        _userValueAtListChange = userValue
        Qt.callLater(prop.updateConnections) // qmllint disable type
    }
    onUserValueChanged: {
        if (aggregate && aggregate.applyUserValueImmediately && aggregate.valid
                && !_equal(userValue, differentValue) && !_equal(userValue, aggrValue))
            doApplyUserValue()
    }
    function gatherInTurn() {
        if (prop && _live)
            aggregate._queue(() => { prop.updateAggrValue(); return false })
    }
    onAggregateChanged: {
        if (!aggregate)
            return
        aggregate.resetSignal.connect(prop.resetUserValue)
        aggregate.applySignal.connect(prop.applyUserValue)
        aggregate.objectValidityChanged.connect(prop.gatherInTurn)
    }
    Component.onDestruction: {
        if (_live)
            aggregate._unwatch(prop, "_watched", [signalName], prop.updateAggrValueLater)
    }
}
