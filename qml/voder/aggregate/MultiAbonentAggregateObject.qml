import QtQuick

// Several abonents as one for the multiple-abonent editors.
AggregateObjectBase {
    property alias inGain: inGainProperty.userValue
    readonly property alias inGainDifferent: inGainProperty.differentValues
    property alias outGain: outGainProperty.userValue
    readonly property alias outGainDifferent: outGainProperty.differentValues
    property alias enabledState: enabledStateProperty.userValue
    property alias muteInState: muteInStateProperty.userValue
    property alias muteOutState: muteOutStateProperty.userValue
    property alias globalAutoMuteEnabledState: globalAutoMuteEnabledStateProperty.userValue
    property alias globalAutoMuteLevelDb: globalAutoMuteLevelDbProperty.userValue
    readonly property alias globalAutoMuteLevelDbDifferent: globalAutoMuteLevelDbProperty.differentValues
    property alias enableLoggingState: enableLoggingStateProperty.userValue
    property alias enableEchoCancellerState: enableEchoCancellerStateProperty.userValue
    property alias enableNoiseSuppressionState: enableNoiseSuppressionStateProperty.userValue
    property alias nsLevel: nsLevelProperty.userValue
    property alias enableGainControllerState: enableGainControllerStateProperty.userValue
    property alias enableTransientSuppressionState: enableTransientSuppressionStateProperty.userValue
    property alias audioProcessorResetIntervalSeconds: audioProcessorResetIntervalSecondsProperty.userValue
    readonly property alias audioProcessorResetIntervalSecondsDifferent: audioProcessorResetIntervalSecondsProperty.differentValues
    property alias noiseGateEnabled: noiseGateEnabledProperty.userValue
    property alias noiseGateThresholdDb: noiseGateThresholdDbProperty.userValue
    readonly property alias noiseGateThresholdDbDifferent: noiseGateThresholdDbProperty.differentValues
    property alias noiseGateDelayMs: noiseGateDelayMsProperty.userValue
    readonly property alias noiseGateDelayMsDifferent: noiseGateDelayMsProperty.differentValues
    property alias enableDBLogging: enableDBLoggingProperty.userValue
    readonly property alias customAttributesRepeater: customAttributes

    AggregateDoubleProperty { id: inGainProperty; propertyName: "inGain" }
    AggregateDoubleProperty { id: outGainProperty; propertyName: "outGain" }
    AggregateCheckStateProperty { id: enabledStateProperty; propertyName: "enabled" }
    AggregateCheckStateProperty { id: muteInStateProperty; propertyName: "muteIn" }
    AggregateCheckStateProperty { id: muteOutStateProperty; propertyName: "muteOut" }
    AggregateCheckStateProperty { id: globalAutoMuteEnabledStateProperty; propertyName: "globalAutoMuteEnabled" }
    AggregateStringProperty { id: globalAutoMuteLevelDbProperty; propertyName: "globalAutoMuteLevelDb" }
    AggregateCheckStateProperty { id: enableLoggingStateProperty; propertyName: "enableLogging" }
    AggregateCheckStateProperty { id: enableEchoCancellerStateProperty; propertyName: "enableEchoCanceller" }
    AggregateCheckStateProperty { id: enableNoiseSuppressionStateProperty; propertyName: "enableNoiseSuppression" }
    AggregateVarProperty { id: nsLevelProperty; propertyName: "nsLevel" }
    AggregateCheckStateProperty { id: enableGainControllerStateProperty; propertyName: "enableGainController" }
    AggregateCheckStateProperty { id: enableTransientSuppressionStateProperty; propertyName: "enableTransientSuppression" }
    AggregateStringProperty { id: audioProcessorResetIntervalSecondsProperty; propertyName: "audioProcessorResetIntervalSeconds" }
    AggregateCheckStateProperty { id: noiseGateEnabledProperty; propertyName: "noiseGateEnabled" }
    AggregateStringProperty { id: noiseGateThresholdDbProperty; propertyName: "noiseGateThresholdDb" }
    AggregateStringProperty { id: noiseGateDelayMsProperty; propertyName: "noiseGateDelayMs" }
    AggregateCheckStateProperty { id: enableDBLoggingProperty; propertyName: "enableDBLogging" }
    AggregateCustomAttributeSet { id: customAttributes; titlesPropertyName: "abonentCustomAttributesTitles" }
}
