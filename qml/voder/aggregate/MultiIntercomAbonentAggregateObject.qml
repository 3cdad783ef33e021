import QtQuick

// Several connection ends (channels) as one. The set-and-apply operations act on every channel at
// once, as on a single end, so that context menus treat one end and a selection alike.
AggregateObjectBase {
    property alias connectionState: connectionStateProperty.userValue
    readonly property alias allowedConnectionStates: allowedConnectionStatesProperty.intersection
    property alias inGain: inGainProperty.userValue
    readonly property alias inGainDifferent: inGainProperty.differentValues
    property alias outGain: outGainProperty.userValue
    readonly property alias outGainDifferent: outGainProperty.differentValues
    property alias operationMode: operationModeProperty.userValue
    readonly property alias allowedOperationModes: allowedOperationModesProperty.intersection
    property alias role: roleProperty.userValue
    property alias tapMode: tapModeProperty.userValue
    property alias voxMode: voxModeProperty.userValue
    property alias speakControlMode: speakControlModeProperty.userValue
    property alias stateControlMode: stateControlModeProperty.userValue
    property alias freeChannelSlotType: freeChannelSlotTypeProperty.userValue
    readonly property alias connectionType: connectionTypeProperty.userValue
    readonly property alias deviceType: deviceTypeProperty.userValue
    readonly property alias canChangeSpeakControlMode: canChangeSpeakControlModeProperty.userValue
    readonly property alias canChangeStateControlMode: canChangeStateControlModeProperty.userValue

    function _applyToEach(operation, value) {
        for (const object of _list())
            if (_usable(object) && typeof object[operation] === "function")
                object[operation](value)
    }
    function setApplyOperationMode(value) { _applyToEach("setApplyOperationMode", value) }
    function setApplyConnectionState(value) { _applyToEach("setApplyConnectionState", value) }
    function setApplyTapMode(value) { _applyToEach("setApplyTapMode", value) }
    function setApplyRole(value) { _applyToEach("setApplyRole", value) }
    function setApplyVoxMode(value) { _applyToEach("setApplyVoxMode", value) }
    function setApplySpeakControlMode(value) { _applyToEach("setApplySpeakControlMode", value) }
    function setApplyFreeChannelSlotType(value) { _applyToEach("setApplyFreeChannelSlotType", value) }

    AggregateVarProperty { id: connectionStateProperty; propertyName: "connectionState" }
    AggregateListPropertyIntersection { id: allowedConnectionStatesProperty; propertyName: "allowedConnectionStates" }
    AggregateDoubleProperty { id: inGainProperty; propertyName: "inGain" }
    AggregateDoubleProperty { id: outGainProperty; propertyName: "outGain" }
    AggregateVarProperty { id: operationModeProperty; propertyName: "operationMode" }
    AggregateListPropertyIntersection { id: allowedOperationModesProperty; propertyName: "allowedOperationModes" }
    AggregateVarProperty { id: roleProperty; propertyName: "role" }
    AggregateVarProperty { id: tapModeProperty; propertyName: "tapMode" }
    AggregateVarProperty { id: voxModeProperty; propertyName: "voxMode" }
    AggregateVarProperty { id: speakControlModeProperty; propertyName: "speakControlMode" }
    AggregateVarProperty { id: stateControlModeProperty; propertyName: "stateControlMode" }
    AggregateVarProperty { id: freeChannelSlotTypeProperty; propertyName: "freeChannelSlotType" }
    AggregateVarProperty { id: connectionTypeProperty; propertyName: "connectionType"; _countsAsEdit: false }
    AggregateVarProperty { id: deviceTypeProperty; propertyName: "deviceType"; _countsAsEdit: false }
    AggregateVarProperty { id: canChangeSpeakControlModeProperty; propertyName: "canChangeSpeakControlMode"; _countsAsEdit: false }
    AggregateVarProperty { id: canChangeStateControlModeProperty; propertyName: "canChangeStateControlMode"; _countsAsEdit: false }
}
