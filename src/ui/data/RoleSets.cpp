/*
 * Defines the shared role collections, expands a numeric range of roles into a list for QML, and
 * maps metric validations to their UI enumeration. The sets serve membership tests, such as the
 * one with which SlotEntry::Data refuses a role, while the lists also carry an order. The objects
 * are initialised from top to bottom when the program starts, so one that copies another has to
 * stand below it.
 */
#include "ui/data/RoleSets.h"

#include <QVariantMap>

namespace TolVoder::Ui {

// Seven of these twelve roles are also in SLOT_IGNORED_ROLES, among them WorkError and
// SpecificIcon. The gains, the noise gate roles and IcomSelfUsedInAutomation are the ones slots do
// not refuse. A QSet keeps no order, so the sequence written here has no meaning.
const QSet<Role> ABONENT_ROLES_FOR_ICOM_MODEL = {Role::AbonentInGain,
                                                 Role::AbonentOutGain,
                                                 Role::NoiseGateEnabled,
                                                 Role::NoiseGateThresholdDb,
                                                 Role::WorkError,
                                                 Role::WorkErrorDesc,
                                                 Role::SpecificIcon,
                                                 Role::SpecificIconDectConnectedDeviceId,
                                                 Role::DeviceKp4xxRemoteControlled,
                                                 Role::VolumeOffStateIcon,
                                                 Role::DeviceKp412UseHeadset,
                                                 Role::IcomSelfUsedInAutomation};

// SlotEntry::Data tests this set before anything else and answers a listed role with an empty
// variant. Without an entry here the role would go up to the abonent, and the slot row would show
// the abonent's value as its own. The set also stops requests that a connection cell or an I/O
// node hands up: Comment asked of a cell passes the node and ends empty at the slot.
const QSet<Role> SLOT_IGNORED_ROLES = {Role::VuIndicator,
                                       Role::VuText,
                                       Role::TestMode,
                                       Role::PflType,
                                       Role::SpecificIcon,
                                       Role::SpecificIconDectConnectedDeviceId,
                                       Role::VolumeOffStateIcon,
                                       Role::WorkError,
                                       Role::WorkErrorDesc,
                                       Role::Comment,
                                       Role::Controlled,
                                       Role::DeviceKp4xxRemoteControlled,
                                       Role::DeviceKp412UseHeadset,
                                       Role::DeviceKp412SpeakerVolume,
                                       Role::DeviceKp412MicVolume,
                                       Role::DeviceKp4xxCurrentPage,
                                       Role::DeviceConnectionStateA1,
                                       Role::DeviceConnectionStateA2,
                                       Role::DeviceConnectionStateB1,
                                       Role::DeviceConnectionStateB2,
                                       Role::DeviceServerRtpStreamState};

// A role added in the middle shifts the columns after it, so the position of a new entry matters
// as much as its presence.
const QList<Role> DEVICE_ROLES_FOR_XLSX_EXPORT = {Role::DeviceId,
                                                  Role::DeviceAbonentsCount,
                                                  Role::DeviceTitle,
                                                  Role::DeviceEnabled,
                                                  Role::DeviceType,
                                                  Role::DeviceConnectionState,
                                                  Role::DeviceConnectionStateA1,
                                                  Role::DeviceConnectionStateA2,
                                                  Role::DeviceConnectionStateB1,
                                                  Role::DeviceConnectionStateB2,
                                                  Role::DeviceError,
                                                  Role::DeviceLAN1,
                                                  Role::DeviceLAN2,
                                                  Role::DeviceSoftVersion,
                                                  Role::DeviceVersion,
                                                  Role::DeviceFPVersion,
                                                  Role::DeviceUseOwnRtpQueueParams,
                                                  Role::DeviceAlwaysOneAbonent,
                                                  Role::DeviceMacAddr,
                                                  Role::DeviceMacAddr2,
                                                  Role::DeviceKp4xxCurrentPage,
                                                  Role::DeviceKp4xxUseScreensaver,
                                                  Role::DeviceKp4xxForcedScreensaver,
                                                  Role::DeviceKp412UseHeadset,
                                                  Role::DeviceKp412HideMissedCallTime,
                                                  Role::DeviceKp412AllowChangeIoDevice};

// Begins with DeviceType, a role of the device, ahead of the abonent's own roles. WorkError,
// WorkErrorDesc, Comment and Controlled are refused by slot rows, so their values have to be read
// from the abonent and not from a slot.
const QList<Role> ABONENT_ROLES_FOR_XLSX_EXPORT = {Role::DeviceType,
                                                   Role::AbonentId,
                                                   Role::AbonentTitle,
                                                   Role::AbonentInGain,
                                                   Role::AbonentOutGain,
                                                   Role::AbonentChannelScreensPerPage,
                                                   Role::AbonentMatrixGroupName,
                                                   Role::AbonentGlobalAutoMuteEnabled,
                                                   Role::WorkError,
                                                   Role::WorkErrorDesc,
                                                   Role::Comment,
                                                   Role::Controlled,
                                                   Role::AbonentEnabled,
                                                   Role::NoiseGateEnabled,
                                                   Role::NoiseGateThresholdDb};

// Copies the list above, which works because objects within one source file are initialised in the
// order they are defined; moved above its source, it would copy a list not yet built. A column
// added to the abonent list appears here too.
const QList<Role> ABONENT_SLOT_ROLES_FOR_XLSX_EXPORT = ABONENT_ROLES_FOR_XLSX_EXPORT;

// The values come from several levels of the tree: SlotEntry answers Id and SlotType itself,
// SlotIoNodeEntry the slot name, gains and modes, and SlotInConnectionEntry the opposite title and
// the self role. None of these roles is in SLOT_IGNORED_ROLES; one that were would get an empty
// variant from SlotEntry::Data.
const QList<Role> SLOT_ROLES_FOR_XLSX_EXPORT = {Role::Id,
                                                Role::SlotType,
                                                Role::SlotName,
                                                Role::FreeSlotType,
                                                Role::SlotGroupDescription,
                                                Role::IcomConnectionType,
                                                Role::IcomConnectionDescription,
                                                Role::IcomConnectionSubtype,
                                                Role::IcomConnectionReplicationMasterName,
                                                Role::IcomOppositeTitle,
                                                Role::IcomSelfConnectState,
                                                Role::IcomOppositeConnectState,
                                                Role::IcomSelfRole,
                                                Role::IcomSelfOperationMode,
                                                Role::IcomSelfSpeakControlMode,
                                                Role::IcomSelfStateControlMode,
                                                Role::IcomSelfTapMode,
                                                Role::IcomSelfVoxMode,
                                                Role::IcomSelfInGain,
                                                Role::IcomSelfOutGain};

// Works on the numeric values of the roles, so the result depends on the order in which the
// enumeration numbers them. Borders 300 and 303 give entries for 301 and 302; neighbours such as
// 300 and 301 give an empty list.
QVariantList GetRolesInRangeWithExcludedBorders(Role from, Role to) {
  QVariantList list;
  const int first = static_cast<int>(from);
  const int last = static_cast<int>(to);
  // The whole condition is negated, so a single failed part is enough to return the empty list: a
  // border outside the predefined range, equal borders or borders in reverse order.
  if (!(first > static_cast<int>(Role::First) && first < last && last < static_cast<int>(Role::LastPredefined)))
    return list;
  // Starting one above the lower border and stopping before the upper one leaves both out. Each
  // number in between is added without a check that the enumeration names it.
  for (int role = first + 1; role < last; ++role)
    list.append(QVariantMap{{QStringLiteral("role"), role}, {QStringLiteral("name"), RoleToStr(role)}});
  return list;
}

const std::wstring IFB_MATRIX_ID = L"IFB";

// The pairs serve both directions, and the two values after them are the fallbacks, one for each
// side. A validation value added to the enumeration without a pair here would therefore read as Ok
// and hide a warning or an error.
const TolvaneCommon::Ui::Conv<metrics::Validation, MetricsValidationType> MetricsValidationTypeConv =
    TolvaneCommon::Ui::detail::MakeConv<metrics::Validation, MetricsValidationType>(
        {{metrics::Validation::Ok, MetricsValidationType::Ok},
         {metrics::Validation::Warning, MetricsValidationType::Warning},
         {metrics::Validation::Error, MetricsValidationType::Error}},
        metrics::Validation::Ok, MetricsValidationType::Ok);

}  // namespace TolVoder::Ui
