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

    AggregateObjectBase.DoubleProperty { id: inGainProperty; propertyName: "inGain" }
    AggregateObjectBase.DoubleProperty { id: outGainProperty; propertyName: "outGain" }
    AggregateObjectBase.CheckStateProperty { id: enabledStateProperty; propertyName: "enabled" }
    AggregateObjectBase.CheckStateProperty { id: muteInStateProperty; propertyName: "muteIn" }
    AggregateObjectBase.CheckStateProperty { id: muteOutStateProperty; propertyName: "muteOut" }
    AggregateObjectBase.CheckStateProperty { id: globalAutoMuteEnabledStateProperty; propertyName: "globalAutoMuteEnabled" }
    AggregateObjectBase.StringProperty { id: globalAutoMuteLevelDbProperty; propertyName: "globalAutoMuteLevelDb" }
    AggregateObjectBase.CheckStateProperty { id: enableLoggingStateProperty; propertyName: "enableLogging" }
    AggregateObjectBase.CheckStateProperty { id: enableEchoCancellerStateProperty; propertyName: "enableEchoCanceller" }
    AggregateObjectBase.CheckStateProperty { id: enableNoiseSuppressionStateProperty; propertyName: "enableNoiseSuppression" }
    AggregateObjectBase.StringProperty { id: nsLevelProperty; propertyName: "nsLevel" }
    AggregateObjectBase.CheckStateProperty { id: enableGainControllerStateProperty; propertyName: "enableGainController" }
    AggregateObjectBase.CheckStateProperty { id: enableTransientSuppressionStateProperty; propertyName: "enableTransientSuppression" }
    AggregateObjectBase.StringProperty { id: audioProcessorResetIntervalSecondsProperty; propertyName: "audioProcessorResetIntervalSeconds" }
    AggregateObjectBase.CheckStateProperty { id: noiseGateEnabledProperty; propertyName: "noiseGateEnabled" }
    AggregateObjectBase.StringProperty { id: noiseGateThresholdDbProperty; propertyName: "noiseGateThresholdDb" }
    AggregateObjectBase.StringProperty { id: noiseGateDelayMsProperty; propertyName: "noiseGateDelayMs" }
    AggregateObjectBase.CheckStateProperty { id: enableDBLoggingProperty; propertyName: "enableDBLogging" }
    AggregateObjectBase.CustomAttributeSet { id: customAttributes; titlesPropertyName: "abonentCustomAttributesTitles" }
}
