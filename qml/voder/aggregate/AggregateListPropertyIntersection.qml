import QtQuick

// The values that every object's list allows, in the order of the first list.
QtObject {
    id: intersectionProp
    readonly property bool _isAggregateProperty: true
    property AggregateObjectBase aggregate: null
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
    function updateLater() { Qt.callLater(intersectionProp.update) } // qmllint disable type
    function updateConnections() {
        if (!_live)
            return
        aggregate._queue(() => {
            if (!_live)
                return false
            update()
            aggregate._watch(intersectionProp, "_watched", aggregate._usableList(), [signalName], intersectionProp.updateLater)
            return false
        })
    }

    on_ObjectsChanged: Qt.callLater(intersectionProp.updateConnections) // qmllint disable type
    onAggregateChanged: if (aggregate) aggregate.objectValidityChanged.connect(intersectionProp.updateLater)
    Component.onDestruction: {
        if (_live)
            aggregate._unwatch(intersectionProp, "_watched", [signalName], intersectionProp.updateLater)
    }
}
