import QtQuick

// One custom attribute of the objects: row `index` of each object's string list model.
Item {
    id: attribute
    visible: false
    property AggregateObjectBase aggregate: parent as AggregateObjectBase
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
        const usable = aggregate._usableList()
        const models = usable.map(object => _model(object)).filter(model => model !== null)
        aggregate._watch(attribute, "_watchedModels", models, _modelSignals, attribute.updateAggrValueLater)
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
        aggregate.objectValidityChanged.connect(attribute.updateAggrValueLater)
    }
    // Made while a list is already set (a title added meanwhile): gather now, so the new
    // editor shows the objects' values instead of an empty text.
    Component.onCompleted: if (_objects && aggregate) aggregate._later(attribute, "updateConnections")
    Component.onDestruction: {
        if (aggregate) {
            aggregate._forget(attribute)
            aggregate.objectValidityChanged.disconnect(attribute.updateAggrValueLater)
        }
        if (_live) {
            aggregate._unwatch(attribute, "_watchedModels", _modelSignals, attribute.updateAggrValueLater)
        }
    }
}
