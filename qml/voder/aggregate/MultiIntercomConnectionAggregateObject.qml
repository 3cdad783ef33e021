import QtQuick

// Several intercom connections (groups, multi-abonent and automatic groups) as one.
AggregateObjectBase {
    property alias name: nameProperty.userValue
    property alias description: descriptionProperty.userValue
    property alias blocked: blockedProperty.userValue
    property alias autoMuteEnabled: autoMuteEnabledProperty.userValue
    property alias sourceTransmissionMode: sourceTransmissionModeProperty.userValue
    property alias telHybridConferenceMode: telHybridConferenceModeProperty.userValue
    property alias telHybridCallAutoHangup: telHybridCallAutoHangupProperty.userValue
    property alias telHybridAirSwitchMode: telHybridAirSwitchModeProperty.userValue
    property alias isIfbDestination: isIfbDestinationProperty.userValue
    property alias enableMasterRoleMute: enableMasterRoleMuteProperty.userValue
    property alias masterRoleMuteValueDb: masterRoleMuteValueDbProperty.userValue
    readonly property alias masterRoleMuteValueDbDifferent: masterRoleMuteValueDbProperty.differentValues
    property alias enableReplicationMasterRoleMute: enableReplicationMasterRoleMuteProperty.userValue
    property alias replicationMasterRoleMuteValueDb: replicationMasterRoleMuteValueDbProperty.userValue
    readonly property alias replicationMasterRoleMuteValueDbDifferent: replicationMasterRoleMuteValueDbProperty.differentValues
    property alias enableProgramRoleMute: enableProgramRoleMuteProperty.userValue
    property alias programRoleMuteValueDb: programRoleMuteValueDbProperty.userValue
    readonly property alias programRoleMuteValueDbDifferent: programRoleMuteValueDbProperty.differentValues
    readonly property alias customAttributesRepeater: customAttributes

    AggregateStringProperty { id: nameProperty; propertyName: "name" }
    AggregateStringProperty { id: descriptionProperty; propertyName: "description" }
    AggregateCheckStateProperty { id: blockedProperty; propertyName: "blocked" }
    AggregateCheckStateProperty { id: autoMuteEnabledProperty; propertyName: "autoMuteEnabled" }
    AggregateVarProperty { id: sourceTransmissionModeProperty; propertyName: "sourceTransmissionMode" }
    AggregateVarProperty { id: telHybridConferenceModeProperty; propertyName: "telHybridConferenceMode" }
    AggregateVarProperty { id: telHybridCallAutoHangupProperty; propertyName: "telHybridCallAutoHangup" }
    AggregateVarProperty { id: telHybridAirSwitchModeProperty; propertyName: "telHybridAirSwitchMode" }
    AggregateCheckStateProperty { id: isIfbDestinationProperty; propertyName: "isIfbDestination" }
    AggregateCheckStateProperty { id: enableMasterRoleMuteProperty; propertyName: "enableMasterRoleMute" }
    AggregateVarProperty { id: masterRoleMuteValueDbProperty; propertyName: "masterRoleMuteValueDb" }
    AggregateCheckStateProperty { id: enableReplicationMasterRoleMuteProperty; propertyName: "enableReplicationMasterRoleMute" }
    AggregateVarProperty { id: replicationMasterRoleMuteValueDbProperty; propertyName: "replicationMasterRoleMuteValueDb" }
    AggregateCheckStateProperty { id: enableProgramRoleMuteProperty; propertyName: "enableProgramRoleMute" }
    AggregateVarProperty { id: programRoleMuteValueDbProperty; propertyName: "programRoleMuteValueDb" }
    AggregateCustomAttributeSet { id: customAttributes; titlesPropertyName: "groupCustomAttributesTitles" }
}
