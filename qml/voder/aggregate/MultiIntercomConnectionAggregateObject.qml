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

    AggregateObjectBase.StringProperty { id: nameProperty; propertyName: "name" }
    AggregateObjectBase.StringProperty { id: descriptionProperty; propertyName: "description" }
    AggregateObjectBase.CheckStateProperty { id: blockedProperty; propertyName: "blocked" }
    AggregateObjectBase.CheckStateProperty { id: autoMuteEnabledProperty; propertyName: "autoMuteEnabled" }
    AggregateObjectBase.VarProperty { id: sourceTransmissionModeProperty; propertyName: "sourceTransmissionMode" }
    AggregateObjectBase.VarProperty { id: telHybridConferenceModeProperty; propertyName: "telHybridConferenceMode" }
    AggregateObjectBase.VarProperty { id: telHybridCallAutoHangupProperty; propertyName: "telHybridCallAutoHangup" }
    AggregateObjectBase.VarProperty { id: telHybridAirSwitchModeProperty; propertyName: "telHybridAirSwitchMode" }
    AggregateObjectBase.CheckStateProperty { id: isIfbDestinationProperty; propertyName: "isIfbDestination" }
    AggregateObjectBase.CheckStateProperty { id: enableMasterRoleMuteProperty; propertyName: "enableMasterRoleMute" }
    AggregateObjectBase.VarProperty { id: masterRoleMuteValueDbProperty; propertyName: "masterRoleMuteValueDb" }
    AggregateObjectBase.CheckStateProperty { id: enableReplicationMasterRoleMuteProperty; propertyName: "enableReplicationMasterRoleMute" }
    AggregateObjectBase.VarProperty { id: replicationMasterRoleMuteValueDbProperty; propertyName: "replicationMasterRoleMuteValueDb" }
    AggregateObjectBase.CheckStateProperty { id: enableProgramRoleMuteProperty; propertyName: "enableProgramRoleMute" }
    AggregateObjectBase.VarProperty { id: programRoleMuteValueDbProperty; propertyName: "programRoleMuteValueDb" }
    AggregateObjectBase.CustomAttributeSet { id: customAttributes; titlesPropertyName: "groupCustomAttributesTitles" }
}
