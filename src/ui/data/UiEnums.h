// The console's own enumerations for QML (module "voder.gui", type "Enums") and the item-model
// roles with their QML names; the intercom values' enumerations are the common library's.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace TolVoder::Ui {
Q_NAMESPACE
Q_CLASSINFO("QML.Element", "Enums")
// Scoped only, as the common library's: Enums.Role.EntryPtr.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class ErrorType : int { Notification = 0, Warning = 1, Error = 2 };
Q_ENUM_NS(ErrorType)

// The kinds of model entries; an entry's kind never changes.
enum class EntryType : std::int16_t {
  Device = 0,
  Abonent = 1,
  Slot = 2,
  SlotIoNode = 3,
  SlotInConnection = 4,
  SlotSelectorLayout = 5,
  IcomAbonent = 6,
  IcomConnection = 7,
  GPIOInfo = 8,
  MatrixGroup = 9,
  MatrixLayout = 10,
  MatrixButton = 11,
  AutomationStateMachine = 12,
  EchoCancellerItem = 13,
  UserInfo = 14,
  TrunkData = 15,
  TrunkState = 16,
  TrunkSideY = 17,
  TrunkSideX = 18,
};
Q_ENUM_NS(EntryType)

// A key slot of an abonent: one of its channel slots, or a free-channel slot.
enum class SlotType : int { Channel = 0, Free = 1 };
Q_ENUM_NS(SlotType)

// How a cell of the device and connection trees is drawn: the value of the role `visualType`.
enum class CellKind : int { Text = 0, ConnectionState = 1, Vu = 2, Status = 3, DiagnosticState = 10, RtpState = 11 };
Q_ENUM_NS(CellKind)
// How a cell of the selector table is drawn: the value of the role `selectorVisualType`.
enum class SelectorCellKind : int {
  Text = 0,
  Status = 3,
  OperationMode = 4,
  Role = 5,
  ConnectState = 6,
  InLevel = 7,
  InGain = 8,
  NoiseGate = 9
};
Q_ENUM_NS(SelectorCellKind)

// The pages of a connections half and of the devices tab, named here so that a page and the
// area holding it read the same values.
enum class ConnectionsAreaType : int {
  Abonents,
  Groups,
  Autogroups,
  Selector,
  SelectorDevices,
  ProxyGroups,
  DynamicPartners,
  Properties,
  Empty
};
Q_ENUM_NS(ConnectionsAreaType)
enum class DevicesAreaType : int { Devices, Services };
Q_ENUM_NS(DevicesAreaType)

// Which sides of a device's RTP stream report a state.
enum class RtpStreamInfo : int { All = 0, Client = 1, Server = 2, None = 3 };
Q_ENUM_NS(RtpStreamInfo)

// A metric's validation as the metrics tables show it.
enum class MetricsValidationType : int { Ok = 0, Warning = 1, Error = 2, None = 3 };
Q_ENUM_NS(MetricsValidationType)

// The metrics tables: which table, whose figures, the roles of their columns and how a cell is drawn.
enum class MetricsTableType : int {
  StatisticsPeriod = 0,
  StatisticsLifecycle = 1,
  CountersPeriod = 2,
  CountersLifecycle = 3
};
Q_ENUM_NS(MetricsTableType)
// Client and Server: the two ends of a device's stream; ServerA and ServerB: the redundant pair.
enum class MetricsSide : int { Client = 0, Server = 1, ServerA = 2, ServerB = 3 };
Q_ENUM_NS(MetricsSide)
enum class MetricsModelRole : int {
  EntryPtr = 257,
  ValidationField = 258,
  Name = 259,
  Avg = 260,
  Min = 261,
  Max = 262,
  Steps = 263,
  Value = 264,
  VisualType = 265,
};
Q_ENUM_NS(MetricsModelRole)
enum class MetricsVisualType : int { Text = 0, Validation = 1 };
Q_ENUM_NS(MetricsVisualType)

// The roles of the interchannel echo-canceller table.
enum class InterchannelEchoCancellerConfigRole : int {
  AbonentTitle = 256,
  AbonentId = 257,
  AbonentIn = 258,
  RefAbonentTitle = 259,
  RefAbonentId = 260,
  RefAbonentIn = 261,
  EchoDelayMs = 262,
  Enabled = 263,
};
Q_ENUM_NS(InterchannelEchoCancellerConfigRole)

// The roles of the trunks table; Id and EntryPtr have no QML name.
enum class TrunksModelRole : int {
  Id = 256,
  EntryPtr = 257,
  UniqueId = 258,
  Title = 259,
  Comment = 260,
  NumOfChannels = 261,
  Enabled = 262,
  OperationMode = 263,
};
Q_ENUM_NS(TrunksModelRole)

// The roles of the automation state-machine table; EntryPtr and Id have no QML name.
enum class AutomationStateMachineRole : int {
  VisualType = 256,
  EntryPtr = 257,
  Id = 258,
  State = 259,
  Name = 260,
  Type = 261,
  Comment = 262,
  ErrorValidation = 263,
  ErrorRuntime = 264,
  TriggerCounter = 265,
};
Q_ENUM_NS(AutomationStateMachineRole)

// How the automation table's delegate draws a cell.
enum class AutomationStateMachineVisualType : int { Text = 0, ErrorText = 1 };
Q_ENUM_NS(AutomationStateMachineVisualType)

// The roles of the GPIO table.
enum class GpioRole : int {
  VisualType = 256,
  Type = 257,
  Name = 258,
  Id = 259,
  GPI = 260,
  GPO = 261,
};
Q_ENUM_NS(GpioRole)

// How the GPIO table's delegate draws a cell: a text or a pin list.
enum class GpioVisualType : int { Text = 0, GpioTable = 1 };
Q_ENUM_NS(GpioVisualType)

// The roles of the users table; UserPermissions has no QML name and no value.
enum class UsersModelRole : int {
  Id = 256,
  UserName = 257,
  UserRole = 258,
  UserPermissions = 259,
  UserVisibleTabs = 260,
  UserBloked = 261,
  UserBlockReason = 262,
  UserPasswordExpirationTime = 263,
};
Q_ENUM_NS(UsersModelRole)

// Which channel slots the device tree filter shows.
enum class ChannelSlotsFilterType : int { OccupiedSlotsOnly = 0, NoEmptyPage = 1, All = 2 };
Q_ENUM_NS(ChannelSlotsFilterType)

// Item-model roles, consecutive from First; custom attribute column N has the role FirstCustom + N.
// First, FirstDevice, LastDevice and LastPredefined only mark ranges.
enum class Role : int {
  First = 256,
  EntryPtr,
  AbonentEntryPtr,
  Id,
  ChannelInGain,
  ChannelOutGain,
  VuIndicator,
  VuText,
  TestMode,
  PflType,
  SpecificIcon,
  SpecificIconDectConnectedDeviceId,
  VolumeOffStateIcon,
  WorkError,
  WorkErrorDesc,
  Comment,
  Controlled,
  Enabled,
  NoiseGateEnabled,
  NoiseGateThresholdDb,
  TreeId,
  TreeTitleOrId,
  TreeType,
  Type,
  Editable,
  VisualType,
  SelectorVisualType,
  Status,
  NoiseGate,
  RtpState,
  FirstDevice,
  DeviceId,
  DeviceAbonentsCount,
  DeviceTitle,
  DeviceEnabled,
  DeviceType,
  DeviceError,
  DeviceSoftVersion,
  DeviceVersion,
  DeviceFPVersion,
  DeviceUseOwnRtpQueueParams,
  DeviceAlwaysOneAbonent,
  DeviceIsGateway,
  DeviceIsKp4xx,
  DeviceIsKp412Like,
  DeviceSlotsPerPage,
  DeviceConnectionState,
  DeviceConnectionStateA1,
  DeviceConnectionStateA2,
  DeviceConnectionStateB1,
  DeviceConnectionStateB2,
  DeviceLAN1,
  DeviceLAN2,
  DeviceServerRtpPort,
  DeviceMacAddr,
  DeviceMacAddr2,
  DeviceClientRtpStreamState,
  DeviceServerRtpStreamState,
  DeviceHasRtpStreamInfo,
  DeviceKp4xxCurrentPage,
  DeviceKp4xxUseScreensaver,
  DeviceKp4xxForcedScreensaver,
  DeviceKp4xxRemoteControlled,
  DeviceKp412UseHeadset,
  DeviceKp412HideMissedCallTime,
  DeviceKp412AllowChangeIoDevice,
  DeviceKp412SpeakerVolume,
  DeviceKp412MicVolume,
  LastDevice,
  AbonentId,
  AbonentInGain,
  AbonentOutGain,
  AbonentEnabled,
  AbonentAvailable,
  AbonentTitle,
  AbonentTitleOrId,
  AbonentAlias,
  AbonentChannelScreensPerPage,
  AbonentGlobalAutoMuteEnabled,
  AbonentMatrixGroupName,
  AbonentMatrixGroupColor,
  AbonentInLevel,
  AbonentHasChannelSlots,
  SlotPrefix,
  SlotType,
  SlotName,
  FreeSlotType,
  SlotGroupDescription,
  SelectorLayoutSlotWithoutConnection,
  IcomConnectionType,
  IcomConnectionDescription,
  IcomConnectionSubtype,
  IcomConnectionReplicationMasterName,
  IcomConnectionBlocked,
  IcomConnectionAutoMuteEnabled,
  IcomConnectionIsDynamic,
  IcomPartnerEntryPtr,
  IcomPartnerAbonentEnabled,
  IcomPartnerAbonentAvailable,
  IcomPartnerDeviceConnectionState,
  IcomPartnerDeviceEnabled,
  IcomOppositeTitle,
  IcomSelfConnectState,
  IcomOppositeConnectState,
  IcomSelfRole,
  IcomSelfOperationMode,
  IcomSelfSpeakControlMode,
  IcomSelfStateControlMode,
  IcomSelfTapMode,
  IcomSelfVoxMode,
  IcomSelfInGain,
  IcomSelfOutGain,
  IcomSelfSpecialAbilities,
  IcomSelfMissiedCallIndicationEnabled,
  IcomSelfIncomingCallIndicationEnabled,
  IcomSelfActiveConnectionIndicationEnabled,
  IcomSelfPartnerSignalDependentStateIndication,
  IcomSelfUsedInAutomation,
  IcomSelfUsedInAutomationSmNames,
  DeviceDiagTestState,
  LastPredefined,
  FirstCustom = 1376,
};
Q_ENUM_NS(Role)

// The log tables' roles (Enums.AuditModelRole.Details) and how their delegates draw a cell.
enum class StatisticsVisualType : int { Text = 0, Array = 1, DateTime = 2, TimeStamp = 3 };
Q_ENUM_NS(StatisticsVisualType)
enum class AuditModelRole : int { Id = 256, EventTimestamp, UserName, EventDescription, Details, VisualType };
Q_ENUM_NS(AuditModelRole)
enum class LogsModelRole : int {
  Id = 256,
  EventTimestamp,
  EventAbonent,
  ConnectionInfo,
  ConnectButton,
  VariableType,
  VariableValue,
  EventAuthor,
  PartnerName,
  VisualType,
  EventId
};
Q_ENUM_NS(LogsModelRole)
enum class StatisticsModelRole : int {
  Id = 256,
  ConnectionId,
  CommutationType,
  ReplicationMasters,
  CreationTimestamp,
  CreationAuthor,
  DeletionTimestamp,
  DeletionAuthor,
  ExistenceTimeS,
  IntervalExistenceTimeS,
  ActiveTimeS,
  Abonents,
  IsBlocked,
  VisualType
};
Q_ENUM_NS(StatisticsModelRole)
enum class SystemLogModelRole : int {
  Id = 256,
  EventTimestamp,
  ThreadId,
  ServerRole,
  Message,
  LevelDisplay,
  Level,
  VisualType
};
Q_ENUM_NS(SystemLogModelRole)

// The QML role name ("treeTitleOrId"; "custom" and N for FirstCustom + N); empty for a role
// without a name.
QString RoleToStr(int role);
// The reverse, also for the older "treeView..." names; -1 for a name it does not know.
int StrToRole(const QString& name);

}  // namespace TolVoder::Ui
