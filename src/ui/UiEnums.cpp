#include "ui/UiEnums.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaEnum>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace TolvaneCommon::Ui {

namespace {
using Core = Tolvane::Core::DeviceType;

// Native and interface device types side by side; the DECT controllers have no interface type.
constexpr std::pair<Core, DeviceType> kDeviceTypes[] = {
    {Core::None, DeviceType::None},       {Core::KP404, DeviceType::KP404},       {Core::KP407, DeviceType::KP407},
    {Core::Desktop, DeviceType::Desktop}, {Core::KP401, DeviceType::KP401},       {Core::KP402, DeviceType::KP402},
    {Core::KP403, DeviceType::KP403},     {Core::KP403BP, DeviceType::KP403BP},   {Core::KP405, DeviceType::KP405},
    {Core::KP408, DeviceType::KP408},     {Core::KP410, DeviceType::KP410},       {Core::KP412, DeviceType::KP412},
    {Core::KP416, DeviceType::KP416},     {Core::KP416S, DeviceType::KP416S},     {Core::KP420, DeviceType::KP420},
    {Core::KP424, DeviceType::KP424},     {Core::KP440, DeviceType::KP440},       {Core::KP440T, DeviceType::KP440T},
    {Core::KP432, DeviceType::KP432},     {Core::SipProxy, DeviceType::SipProxy}, {Core::Trunk, DeviceType::Trunk},
    {Core::Ingest, DeviceType::Ingest},   {Core::Virtual, DeviceType::Virtual},   {Core::DECT, DeviceType::DECT},
    {Core::PANDOR, DeviceType::Pandor}};

template <class Out, class In>
Out InRange(In value, int last, Out def) {
  const int number = static_cast<int>(value);
  return number >= 0 && number <= last ? static_cast<Out>(number) : def;
}
}  // namespace

UserRole ToUi(TolvaneCommon::UserRole role) { return InRange(role, 3, UserRole::Operator); }
ServerRedundancyRole ToUi(Redundancy::RedundancyRole role) { return InRange(role, 1, ServerRedundancyRole::A); }
ServerRedundancyState ToUi(Redundancy::ServicesControl state) {
  return InRange(state, 2, ServerRedundancyState::Inactive);
}
RedundancyConnectionState ToUi(Redundancy::RedundancyConnectionState state) {
  return InRange(state, 3, RedundancyConnectionState::Disconnected);
}
UiLanguage ToUi(TolvaneCommon::Language language) { return InRange(language, 1, UiLanguage::English); }
TolvaneCommon::Language ToNative(UiLanguage language) { return InRange(language, 1, TolvaneCommon::Language::en); }
Redundancy::RedundancyRole ToNative(ServerRedundancyRole role) { return InRange(role, 1, Redundancy::RedundancyRoleA); }
DeviceType ToUi(Tolvane::Core::DeviceType type) {
  for (const auto& [native, ui] : kDeviceTypes)
    if (native == type) return ui;
  return DeviceType::None;
}

Tolvane::Core::DeviceType ToNative(DeviceType type) {
  for (const auto& [native, ui] : kDeviceTypes)
    if (ui == type) return native;
  return Core::None;
}

IntercomOperationMode ToUi(TolvaneCommon::IntercomOperationMode mode) {
  using Native = TolvaneCommon::IntercomOperationMode;
  switch (mode) {
    case Native::OffListenDialog: return IntercomOperationMode::OffListenDialog;
    case Native::OffTapDialog: return IntercomOperationMode::OffTapDialog;
    default: break;
  }
  const auto number = static_cast<unsigned>(mode);
  return number <= 17 ? static_cast<IntercomOperationMode>(number + 1) : IntercomOperationMode::Undefined;
}

TolvaneCommon::IntercomOperationMode ToNative(IntercomOperationMode mode) {
  using Native = TolvaneCommon::IntercomOperationMode;
  switch (mode) {
    case IntercomOperationMode::OffListenDialog: return Native::OffListenDialog;
    case IntercomOperationMode::OffTapDialog: return Native::OffTapDialog;
    default: break;
  }
  const auto number = static_cast<unsigned>(mode);
  return number >= 1 && number <= 18 ? static_cast<Native>(number - 1) : Native::Any;
}

EIncomingConnectionIndication ToUi(TolvaneCommon::EIncomingConnectionIndication indication) {
  return InRange(indication, 2, EIncomingConnectionIndication::FlashingScreen);
}

TolvaneCommon::EIncomingConnectionIndication ToNative(EIncomingConnectionIndication indication) {
  return InRange(indication, 2, TolvaneCommon::EIncomingConnectionIndication::FlashingScreen);
}

DectRegistrationMode ToUi(TolvaneCommon::DectRegistrationModeType mode) {
  return InRange(mode, 1, DectRegistrationMode::Undefined);
}

StretchBufferType ToUi(Tolvane::Core::StretchBufferType type) {
  using Native = Tolvane::Core::StretchBufferType;
  switch (type) {
    case Native::Soxr: return StretchBufferType::Soxr;
    case Native::Bypass: return StretchBufferType::Bypass;
    case Native::Channels: return StretchBufferType::Channels;
    default: return StretchBufferType::Default;
  }
}

QString StretchBufferTypeText(StretchBufferType type) {
  switch (type) {
    case StretchBufferType::Default: return "Default";
    case StretchBufferType::Channels: return "Channels";
    case StretchBufferType::Soxr: return "Soxr";
    case StretchBufferType::Bypass: return "Bypass";
    default: return {};
  }
}

QString ServerRunningModeText(ServerRunningMode mode) {
  switch (mode) {
    case ServerRunningMode::Offline: return QCoreApplication::translate("Enums", "Offline");
    case ServerRunningMode::Standalone: return QCoreApplication::translate("Enums", "Standalone");
    case ServerRunningMode::Redundancy: return QCoreApplication::translate("Enums", "Redundancy");
    default: return {};
  }
}

QString LanguageName(UiLanguage language) { return language == UiLanguage::Russian ? "ru_RU" : "en_US"; }

}  // namespace TolvaneCommon::Ui

namespace TolVoder::Ui {

namespace {
constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);
constexpr QLatin1StringView kCustom("custom");

// Both directions, built once from the enumerator names with the first letter in lower case.
struct RoleNames {
  QHash<int, QString> names;
  QHash<QString, int> roles;

  RoleNames() {
    static const Role kUnnamed[] = {Role::First,
                                    Role::FirstDevice,
                                    Role::DeviceKp4xxForcedScreensaver,
                                    Role::LastDevice,
                                    Role::IcomSelfMissiedCallIndicationEnabled,
                                    Role::IcomSelfIncomingCallIndicationEnabled,
                                    Role::IcomSelfActiveConnectionIndicationEnabled,
                                    Role::IcomSelfPartnerSignalDependentStateIndication,
                                    Role::LastPredefined};
    const QMetaEnum meta = QMetaEnum::fromType<Role>();
    for (int i = 0; i < meta.keyCount(); ++i) {
      const int role = meta.value(i);
      if (role >= kFirstCustom || std::find(std::begin(kUnnamed), std::end(kUnnamed), Role(role)) != std::end(kUnnamed))
        continue;
      QString name = QString::fromLatin1(meta.key(i));
      name[0] = name[0].toLower();
      names.insert(role, name);
      roles.insert(name, role);
    }
    // Names that stored column settings may still carry.
    static const std::pair<const char*, Role> kOlder[] = {
        {"treeViewId", Role::TreeId},
        {"treeViewTitle", Role::TreeTitleOrId},
        {"treeViewType", Role::TreeType},
        {"treeViewVuIndicator", Role::VuIndicator},
        {"treeViewVuText", Role::VuText},
        {"treeViewAbonentTestMode", Role::Status},
        {"treeViewAbonentPflType", Role::PflType},
        {"treeViewSpecificIcon", Role::SpecificIcon},
        {"treeViewWorkError", Role::WorkError},
        {"treeViewWorkErrorDesc", Role::WorkErrorDesc},
        {"treeViewComment", Role::Comment},
        {"treeViewControlled", Role::Controlled},
        {"treeViewEnabled", Role::Enabled},
        {"matrixGroupName", Role::AbonentMatrixGroupName},
        {"icomConnectionMultiabonentType", Role::IcomConnectionSubtype}};
    for (const auto& [name, role] : kOlder) roles.insert(QString::fromLatin1(name), static_cast<int>(role));
  }
};

const RoleNames& Names() {
  static const RoleNames names;
  return names;
}
}  // namespace

QString RoleToStr(int role) {
  if (role >= kFirstCustom) return kCustom + QString::number(role - kFirstCustom);
  return Names().names.value(role);
}

int StrToRole(const QString& name) {
  if (name.startsWith(kCustom) && name.size() > kCustom.size()) {
    const QStringView digits = QStringView(name).mid(kCustom.size());
    // Decimal digits only: no sign, blank or base prefix, and no number past the int range.
    const bool allDigits = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const int number = allDigits ? digits.toInt(&ok) : 0;
    return ok && number <= std::numeric_limits<int>::max() - kFirstCustom ? kFirstCustom + number : -1;
  }
  return Names().roles.value(name, -1);
}

}  // namespace TolVoder::Ui
