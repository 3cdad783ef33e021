/*
 * Turns interface enumeration values into text keys and display texts, and keys back into values.
 * Combined types and audit actions look their keys up in fixed tables, while for the other
 * enumerations Derived maps the value to its native counterpart and takes that one's text. The way
 * back goes through KeyIndex, a hash per enumeration built from Qt's meta-object data, and
 * EnumConvert then supplies the display text. Each translator copies the tables first and builds
 * its two cached lists from them, so the tables must be filled before BuildLists runs.
 */
#include "uicommon/UiEnumTranslator.h"

#include <QHash>
#include <QMetaEnum>
#include <QVariantMap>

#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolvaneCommon::Ui {

namespace {

using C = CombinedVariableType;
using A = EAuditActionType;

// Kept in a function so that the table exists as soon as it is asked for. The global
// ENUM_TRANSLATOR copies it during static initialisation, when a plain global table in another
// source file might not be built yet.
const std::map<C, QString>& CombinedKeys() {
  // A key can't be worked out from the enumerator name: DeviceGPI has the key "GPI" and DeviceGPO
  // has "GPO". The strings are matched exactly against incoming keys, so changing one breaks the
  // match with the services that send it.
  static const std::map<C, QString> keys = {
      {C::DeviceEnabled, "DeviceEnabled"},
      {C::DeviceTitle, "DeviceTitle"},
      {C::DeviceConnectionState, "DeviceConnectionState"},
      {C::DeviceType, "DeviceType"},
      {C::DeviceMicGain, "DeviceMicGain"},
      {C::DeviceSpeakerGain, "DeviceSpeakerGain"},
      {C::DeviceHeadsetMicGain, "DeviceHeadsetMicGain"},
      {C::DeviceHeadsetSpeakerGain, "DeviceHeadsetSpeakerGain"},
      {C::DeviceGPI, "GPI"},
      {C::DeviceGPO, "GPO"},
      {C::DeviceLifetime, "DeviceLifetime"},
      {C::AbonentEnabled, "AbonentEnabled"},
      {C::AbonentTitle, "AbonentTitle"},
      {C::AbonentLifetime, "AbonentLifetime"},
      {C::InConnectionAbonentConnectState, "InConnectionAbonentConnectState"},
      {C::InConnectionAbonentOperationMode, "InConnectionAbonentOperationMode"},
      {C::InConnectionAbonentRole, "InConnectionAbonentRole"},
      {C::InConnectionAbonentSlot, "InConnectionAbonentSlot"},
      {C::InConnectionAbonentLifetime, "InConnectionAbonentLifetime"},
      {C::InConnectionAbonentPartnerName, "InConnectionAbonentPartnerName"},
      {C::InConnectionChannelMicGain, "InConnectionChannelMicGain"},
      {C::InConnectionChannelSpeakerGain, "InConnectionChannelSpeakerGain"},
  };
  return keys;
}

const std::map<A, QString>& AuditKeys() {
  // NotAuditEvent has a key so that a value-to-key lookup finds it, although BuildLists keeps it
  // out of the offered list.
  static const std::map<A, QString> keys = {
      {A::Authorization, "login"},
      {A::Logout, "logout"},
      {A::CreateUser, "user_creation"},
      {A::DeleteUser, "user_deletion"},
      {A::ChangeUserRole, "user_role_change"},
      {A::ChangeUserName, "user_name_change"},
      {A::ChangeUserPassword, "user_password_change"},
      {A::ResetUserPassword, "user_password_reset"},
      {A::AbonentEnableDBLogging, "abonent_enable_db_logging"},
      {A::LoginDoppelgangerKp4xx, "login_doppelganger_kp4xx"},
      {A::NotAuditEvent, "NotAuditEvent"},
  };
  return keys;
}

template <class K>
QString KeyIn(const std::map<K, QString>& keys, K value) {
  // The search leaves the table untouched, and a value without an entry gives a null QString,
  // which isEmpty() reports as empty.
  const auto it = keys.find(value);
  return it == keys.end() ? QString() : it->second;
}

// The native text form of the native value a value maps to.
QString Derived(IntercomCommutationType v) {
  // A value without a native counterpart goes through the map's default and so gets the default's
  // text. Several interface values can therefore share one key, which is why KeyIndex needs a rule
  // for duplicates.
  return QtCommon::stdWToQString(TolvaneCommon::IntercomCommutationTypeToStr(IntercomCommutationTypeConv.Backward(v)));
}
QString Derived(DeviceConnectionState v) {
  return QtCommon::stdWToQString(Tolvane::Core::ClientConnectionStateToStr(DeviceConnectionStateConv.Backward(v)));
}
QString Derived(IntercomConnectionState v) {
  return QtCommon::stdWToQString(TolvaneCommon::IntercomConnectionStateToStr(IntercomConnectionStateConv.Backward(v)));
}
QString Derived(IntercomOperationMode v) {
  return QtCommon::stdWToQString(TolvaneCommon::IntercomOperationModeToStr(IntercomOperationModeConv.Backward(v)));
}
QString Derived(IntercomRole v) {
  return QtCommon::stdWToQString(TolvaneCommon::IntercomRoleToStr(IntercomRoleConv.Backward(v)));
}
// This enumeration has no IsOwnKey overload because it is only turned into keys here. Looking its
// values up by key through TextOfKey would need one.
QString Derived(EFreeChannelSlotType v) {
  return QtCommon::stdWToQString(TolvaneCommon::EFreeChannelSlotTypeToStr(EFreeChannelSlotTypeConv.Backward(v)));
}
QString Derived(DeviceType v) {
  return QtCommon::stdWToQString(Tolvane::Core::DeviceTypeToStr(DeviceTypeConv.Backward(v)));
}

// Whether the value survives the trip to native and back (it is not another value's default).
template <class N, class U>
bool MapsBack(const LazyMap<Conv<N, U>>& conv, U value) {
  // Say two interface values A and B both go back to native 0, and native 0 goes forward to A.
  // Then A passes and B does not, so A is the one that owns the key.
  return conv.Forward(conv.Backward(value)) == value;
}
bool IsOwnKey(IntercomCommutationType v) { return MapsBack(IntercomCommutationTypeConv, v); }
bool IsOwnKey(DeviceConnectionState v) { return MapsBack(DeviceConnectionStateConv, v); }
bool IsOwnKey(IntercomConnectionState v) { return MapsBack(IntercomConnectionStateConv, v); }
bool IsOwnKey(IntercomOperationMode v) { return MapsBack(IntercomOperationModeConv, v); }
bool IsOwnKey(IntercomRole v) { return MapsBack(IntercomRoleConv, v); }
bool IsOwnKey(DeviceType v) { return MapsBack(DeviceTypeConv, v); }

// Key to value of one enumeration, built once: of several values with one key, the first in
// declared order that maps back to itself, else the first.
template <class E>
const QHash<QString, E>& KeyIndex() {
  // Each enumeration gets its own static index, filled at the first lookup. It stores values and
  // not display texts, so a language change doesn't make it stale.
  static const QHash<QString, E> index = [] {
    QHash<QString, E> built;
    // This works only for enumerations registered with Qt's meta-object system (Q_ENUM or
    // Q_ENUM_NS). Without that it doesn't compile.
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
      const auto value = static_cast<E>(meta.value(i));
      const QString key = Derived(value);
      const auto it = built.constFind(key);
      // A free key is taken at once. A taken key changes hands only if its holder doesn't map back
      // to itself and the newcomer does. With one key shared in the order B (no), A (yes), C
      // (yes), B is stored, A replaces it, and C is ignored because A already owns the key.
      if (it == built.cend() || (!IsOwnKey(it.value()) && IsOwnKey(value))) built.insert(key, value);
    }
    return built;
  }();
  return index;
}

template <class E>
QString TextOfKey(const QString& key) {
  // The display text is asked for at each call, so it follows the current language even though the
  // index is built only once.
  const QHash<QString, E>& index = KeyIndex<E>();
  const auto it = index.constFind(key);
  return it == index.cend() ? key : EnumConvert::toString(it.value());
}

QVariant KeyedEntry(int number, const QString& text, const QString& key) {
  return QVariantMap{
      {QStringLiteral("number"), number}, {QStringLiteral("string"), text}, {QStringLiteral("role"), key}};
}

// Every value of E but those the key table lacks, with its key from the table.
template <class E>
QVariantList KeyedList(const std::map<E, QString>& keys) {
  const QMetaEnum meta = QMetaEnum::fromType<E>();
  QVariantList list;
  // The walk follows the declaration order of the enumeration, not the order of the key table, so
  // reordering enumerators reorders the list.
  for (int i = 0; i < meta.keyCount(); ++i) {
    const auto value = static_cast<E>(meta.value(i));
    const auto it = keys.find(value);
    // A value without a key is skipped; CombinedVariableType::Unknown, for example, has no table
    // entry and gets no row.
    if (it != keys.end()) list.append(KeyedEntry(meta.value(i), EnumConvert::toString(value), it->second));
  }
  return list;
}

}  // namespace

// Built during static initialisation, so initialisers of globals in other source files must not
// count on it being ready.
EnumTranslator ENUM_TRANSLATOR{EnumTranslator::ProcessWide{}};

EnumTranslator::EnumTranslator(QObject* parent)
    : QObject(parent), m_combinedKeys(CombinedKeys()), m_auditKeys(AuditKeys()), m_followsLanguage(true) {
  // The lists are complete before the object registers for language changes, so a notification
  // can't find it half built.
  BuildLists();
  FollowLanguage(this);
}

// The tag type selects a constructor that doesn't register, and m_followsLanguage remembers this
// for the destructor.
EnumTranslator::EnumTranslator(ProcessWide)
    : QObject(nullptr), m_combinedKeys(CombinedKeys()), m_auditKeys(AuditKeys()), m_followsLanguage(false) {
  BuildLists();
}

EnumTranslator::~EnumTranslator() {
  // Only an instance that registered may unregister. Skipping this for a registered one would
  // leave a pointer to a destroyed object among the followers.
  if (m_followsLanguage) UnfollowLanguage(this);
}

void EnumTranslator::OnLanguageChanged() {
  // Rebuild before emitting: bindings that read `translated` are evaluated again during the signal
  // and must see the new lists.
  BuildLists();
  emit languageChanged();
}

void EnumTranslator::BuildLists() {
  // The erase works on a copy, so m_auditKeys keeps its 11 entries and still gives the key of
  // NotAuditEvent, while the list gets 10.
  std::map<A, QString> audit = m_auditKeys;
  audit.erase(A::NotAuditEvent);  // keyed, but no filter offers it
  m_combinedList = KeyedList(m_combinedKeys);
  m_auditList = KeyedList(audit);
}

template <class T>
QVariantList EnumTranslator::collectStrEnumValues(const QSet<T>& exclude) {
  const QMetaEnum meta = QMetaEnum::fromType<T>();
  QVariantList list;
  for (int i = 0; i < meta.keyCount(); ++i) {
    const auto value = static_cast<T>(meta.value(i));
    // Unlike KeyedList, this drops only the excluded values; a value is not skipped for having an
    // empty key.
    if (!exclude.contains(value))
      list.append(KeyedEntry(meta.value(i), EnumConvert::toString(value), toEnumVal(value)));
  }
  return list;
}

template <class T>
QVariantList EnumTranslator::getAllEnumStringsSorted(const QSet<T>& exclude) {
  // Sorting comes after the texts are fetched, so the order depends on the current language.
  QVariantList list = collectStrEnumValues<T>(exclude);
  EnumConvert::SortByText(list);
  return list;
}

// The template bodies are in this source file, so other files can link only against the
// instantiations named here. Using another enumeration elsewhere needs a line of its own.
template QVariantList EnumTranslator::collectStrEnumValues(const QSet<EFreeChannelSlotType>&);
template QVariantList EnumTranslator::collectStrEnumValues(const QSet<DeviceType>&);
template QVariantList EnumTranslator::collectStrEnumValues(const QSet<IntercomCommutationType>&);
template QVariantList EnumTranslator::getAllEnumStringsSorted(const QSet<DeviceType>&);

QVariantList EnumTranslator::getAllIntercomCommutationType() const {
  // The type is spelled out because it can't be deduced from empty braces, which here mean that
  // nothing is excluded.
  return collectStrEnumValues<IntercomCommutationType>({});
}

QVariantList EnumTranslator::getFreeChannelSlotTypesExcept(const QList<EFreeChannelSlotType>& exclude_types) const {
  // Converting to a set makes repeated entries in the argument harmless.
  return collectStrEnumValues(QSet<EFreeChannelSlotType>(exclude_types.begin(), exclude_types.end()));
}

QVariantList EnumTranslator::getDeviceTypesSortedExcept(const QList<DeviceType>& exclude_devices) const {
  return getAllEnumStringsSorted(QSet<DeviceType>(exclude_devices.begin(), exclude_devices.end()));
}

// A static function has no instance, so it reads the global one. The tables aren't changed after
// construction, so each instance would give the same key.
QString EnumTranslator::toEnumVal(CombinedVariableType value) { return ENUM_TRANSLATOR.combinedTypeToStrVal(value); }
QString EnumTranslator::toEnumVal(EAuditActionType value) { return ENUM_TRANSLATOR.auditActionsTypeToStrVal(value); }
QString EnumTranslator::toEnumVal(DeviceConnectionState value) { return Derived(value); }
QString EnumTranslator::toEnumVal(IntercomOperationMode value) { return Derived(value); }
// The detour through the global instance ends in Derived, so the result is the same as for the
// overloads that call it directly.
QString EnumTranslator::toEnumVal(IntercomRole value) { return ENUM_TRANSLATOR.intercomRoleToStrVal(value); }
QString EnumTranslator::toEnumVal(DeviceType value) { return Derived(value); }
QString EnumTranslator::toEnumVal(IntercomConnectionState value) { return Derived(value); }
QString EnumTranslator::toEnumVal(EFreeChannelSlotType value) { return Derived(value); }
QString EnumTranslator::toEnumVal(IntercomCommutationType value) { return Derived(value); }
QString EnumTranslator::toString(CombinedVariableType value) { return EnumConvert::toString(value); }

QString EnumTranslator::combinedTypeToStrVal(CombinedVariableType value) const { return KeyIn(m_combinedKeys, value); }
QString EnumTranslator::auditActionsTypeToStrVal(EAuditActionType value) const { return KeyIn(m_auditKeys, value); }
QString EnumTranslator::intercomRoleToStrVal(IntercomRole value) const { return Derived(value); }
QString EnumTranslator::intercomCommutationTypeToStrVal(IntercomCommutationType value) const { return Derived(value); }
QString EnumTranslator::deviceTypeToStrVal(DeviceType value) const { return Derived(value); }
QString EnumTranslator::freeChannelSlotTypeToStrVal(EFreeChannelSlotType value) const { return Derived(value); }
QString EnumTranslator::intercomOperationModeToStrVal(IntercomOperationMode value) const { return Derived(value); }
QString EnumTranslator::intercomConnectionStateToStrVal(IntercomConnectionState value) const { return Derived(value); }

QString EnumTranslator::GetIntercomCommutationTypeStr(const QString& key) {
  return TextOfKey<IntercomCommutationType>(key);
}
QString EnumTranslator::GetClientConnectionStateStr(const QString& key) {
  return TextOfKey<DeviceConnectionState>(key);
}
QString EnumTranslator::GetIntercomConnectionStateStr(const QString& key) {
  return TextOfKey<IntercomConnectionState>(key);
}
QString EnumTranslator::GetIntercomOperationModeStr(const QString& key) {
  return TextOfKey<IntercomOperationMode>(key);
}
QString EnumTranslator::GetIntercomRoleStr(const QString& key) { return TextOfKey<IntercomRole>(key); }
QString EnumTranslator::GetDeviceTypeStr(const QString& key) { return TextOfKey<DeviceType>(key); }

CombinedVariableType EnumTranslator::GetCombinedVariableTypeByStrKey(const QString& key) {
  // A linear scan is enough for 22 entries. The keys in the table are distinct, so the first match
  // is the only one.
  for (const auto& [value, own] : ENUM_TRANSLATOR.m_combinedKeys)
    if (own == key) return value;
  return CombinedVariableType::Unknown;
}

}  // namespace TolvaneCommon::Ui
