// The interface's enumerations as QML sees them (module "voder.gui", type "Ui"), and the
// conversions from the native values; a value missing from a table gives the table's default.
#pragma once

#include <QObject>
#include <QString>

#include "brain/RedundancyTypes.h"
#include "intercom/CallPageEnums.h"
#include "intercom/CommonRecords.h"
#include "intercom/GatewayBoards.h"
#include "intercom/OperationMode.h"
#include "intercom/UserPermissions.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/CoreStreamParams.h"

namespace TolvaneCommon::Ui {
Q_NAMESPACE
// Scoped in QML only (Ui.ServerRedundancyState.Active): several enumerations share value names.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class UserRole : int { Abonent = 0, Operator = 1, Coordinator = 2, Voder = 3 };
Q_ENUM_NS(UserRole)
enum class ServerRedundancyRole : int { A = 0, B = 1 };
Q_ENUM_NS(ServerRedundancyRole)
enum class ServerRedundancyState : int { Inactive = 0, Standby = 1, Active = 2 };
Q_ENUM_NS(ServerRedundancyState)
enum class RedundancyConnectionState : int { Disconnected = 0, ConnectSent = 1, WaitConnect = 2, Connected = 3 };
Q_ENUM_NS(RedundancyConnectionState)
enum class UiLanguage : int { English = 0, Russian = 1 };
Q_ENUM_NS(UiLanguage)
// The interface's own device order: KP407 and Pandor come last; the DECT controllers are missing.
enum class DeviceType : int {
  None = 0,
  KP404 = 1,
  Desktop = 2,
  KP401 = 3,
  KP402 = 4,
  KP403 = 5,
  KP403BP = 6,
  KP405 = 7,
  KP408 = 8,
  KP410 = 9,
  KP412 = 10,
  KP416 = 11,
  KP416S = 12,
  KP420 = 13,
  KP424 = 14,
  KP432 = 15,
  KP440 = 16,
  KP440T = 17,
  SipProxy = 18,
  Trunk = 19,
  Ingest = 20,
  Virtual = 21,
  DECT = 22,
  KP407 = 23,
  Pandor = 24
};
Q_ENUM_NS(DeviceType)
enum class ServerRunningMode : int { Offline = 0, Standalone = 1, Redundancy = 2 };
Q_ENUM_NS(ServerRunningMode)
enum class StretchBufferType : int { Default = 0, DuplicateDelete = 1, Channels = 2, Soxr = 3, Bypass = 4 };
Q_ENUM_NS(StretchBufferType)
// The interface order differs from the native one: Undefined first, OffTapDialog before
// OffListenDialog (paired by name).
enum class IntercomOperationMode : unsigned {
  Undefined = 0,
  Any = 1,
  Vox = 2,
  ListenTap = 3,
  ListenDialog = 4,
  ListenTapDialog = 5,
  OffTapDialog = 6,
  OffListenDialog = 7,
  OffListen = 8,
  OffSpeak = 9,
  OffDialog = 10,
  OffTap = 11,
  ForcedOff = 12,
  ForcedListen = 13,
  ForcedTap = 14,
  ForcedSpeak = 15,
  ForcedDialog = 16,
  IndependentDialog = 17,
  IndependentTapDialog = 18
};
Q_ENUM_NS(IntercomOperationMode)
enum class EIncomingConnectionIndication : unsigned { FlashingScreen = 0, FlashingIcon = 1, Off = 2 };
Q_ENUM_NS(EIncomingConnectionIndication)
enum class DectRegistrationMode : unsigned { Roaming = 0, Direct = 1, Undefined = 2 };
Q_ENUM_NS(DectRegistrationMode)

UserRole ToUi(TolvaneCommon::UserRole role);
ServerRedundancyRole ToUi(Redundancy::RedundancyRole role);
ServerRedundancyState ToUi(Redundancy::ServicesControl state);
RedundancyConnectionState ToUi(Redundancy::RedundancyConnectionState state);
UiLanguage ToUi(TolvaneCommon::Language language);
TolvaneCommon::Language ToNative(UiLanguage language);
Redundancy::RedundancyRole ToNative(ServerRedundancyRole role);
DeviceType ToUi(Tolvane::Core::DeviceType type);
// A type the table lacks becomes the native None.
Tolvane::Core::DeviceType ToNative(DeviceType type);
// The native "DD" has no interface partner: it reads as Default.
StretchBufferType ToUi(Tolvane::Core::StretchBufferType type);
// A native mode outside the table gives Undefined; Undefined goes back as Any.
IntercomOperationMode ToUi(TolvaneCommon::IntercomOperationMode mode);
TolvaneCommon::IntercomOperationMode ToNative(IntercomOperationMode mode);
EIncomingConnectionIndication ToUi(TolvaneCommon::EIncomingConnectionIndication indication);
TolvaneCommon::EIncomingConnectionIndication ToNative(EIncomingConnectionIndication indication);
// Native Unknown (and anything else) gives Undefined.
DectRegistrationMode ToUi(TolvaneCommon::DectRegistrationModeType mode);
// Display texts; DuplicateDelete and values outside the enumeration give an empty text.
QString StretchBufferTypeText(StretchBufferType type);
// "Offline", "Standalone", "Redundancy" (translated); empty outside the enumeration.
QString ServerRunningModeText(ServerRunningMode mode);
// The translation catalogue's language name: "en_US", "ru_RU".
QString LanguageName(UiLanguage language);

}  // namespace TolvaneCommon::Ui

namespace TolVoder::Ui {
Q_NAMESPACE

enum class ErrorType : int { Notification = 0, Warning = 1, Error = 2 };
Q_ENUM_NS(ErrorType)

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

// The QML role name ("treeTitleOrId"; "custom" and N for FirstCustom + N); empty for a role
// without a name.
QString RoleToStr(int role);
// The reverse, also for the older "treeView..." names; -1 for a name it does not know.
int StrToRole(const QString& name);

}  // namespace TolVoder::Ui
