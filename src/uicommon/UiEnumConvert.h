// Display texts of the interface enumerations in the interface language, and the selection
// lists (entries {"number", "string"}) that combo boxes, menus and filters take as their model.
// The texts come from a table built once per language (a language change rebuilds it on the next
// look-up); the cached lists of a QML engine's instance are rebuilt when the language changes.
// The process-wide instance ENUM_CONV keeps the untranslated lists it was built with at start-up.
// QML reads the texts through `translated` (EnumConvert.translated.deviceTypeToStr(...)): a binding
// that does depends on that property and is evaluated again when the language changes.
// GUI thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <array>
#include <vector>

#include "uicommon/LanguageWatch.h"
#include "uicommon/UiEnums.h"

namespace TolvaneCommon::Ui {

// Turns enumeration values into display texts and packs them into the number and text entries that
// selection controls read. A list starts in one of the templates, which gets the values from the
// meta-object system or from the caller, asks the toString overload of that type for each text and
// hands both to Entry. The finished lists lie in one array, and the getters without parameters
// pick theirs by a fixed position. The forms that take exclusions or chosen values build a new
// list on each call, so they use the language in force at that moment. On a language change the
// lists have to be replaced before languageChanged goes out, because bindings read them again at
// once.
class EnumConvert : public QObject, private ILanguageFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(TolvaneCommon::Ui::EnumConvert* translated READ translated NOTIFY languageChanged)

 public:
  // The QML engine's instance: its lists follow the interface language.
  explicit EnumConvert(QObject* parent = nullptr);
  // The process-wide instance: lists built once, never rebuilt.
  struct ProcessWide {};
  // The empty tag only selects this overload. Without it a declaration with no arguments would
  // pick the constructor above with a null parent, and the object would be of the kind that
  // follows the language. No parent is taken, so no other QObject deletes the instance.
  explicit EnumConvert(ProcessWide);
  ~EnumConvert() override;

  // Hands back the same pointer on every read, so it is the NOTIFY signal and not a changed value
  // that makes a binding run again. The detour is needed because a binding tracks the properties
  // it reads, not the invokable methods it calls.
  EnumConvert* translated() { return this; }

  // Display texts; a number outside the enumeration, or a value without a text, gives an empty text.
  Q_INVOKABLE QString deviceConnectionStateToStr(TolvaneCommon::Ui::DeviceConnectionState value) const;
  // The parameter types carry their full namespace because moc records them as written and QML
  // calls are matched through that record. The toString overloads are not seen by moc and can use
  // the short names.
  Q_INVOKABLE QString dectRegistrationModeToStr(TolvaneCommon::Ui::DectRegistrationMode value) const;
  Q_INVOKABLE QString abonentTypeToStr(TolvaneCommon::Ui::AbonentType value) const;
  Q_INVOKABLE QString abonentCellTypeToStr(TolvaneCommon::Ui::AbonentCellType value) const;
  Q_INVOKABLE QString intercomConnectionStateToStr(TolvaneCommon::Ui::IntercomConnectionState value) const;
  Q_INVOKABLE QString intercomIoModeToStr(TolvaneCommon::Ui::IntercomIoMode value) const;
  Q_INVOKABLE QString intercomNetworkStatusToStr(TolvaneCommon::Ui::IntercomNetworkStatus value) const;
  // QML looks this method up by its exact spelling at run time. A rename compiles here without
  // complaint and fails only when a QML expression calls the old name.
  Q_INVOKABLE QString intercomPartnerCaptToStr(TolvaneCommon::Ui::IntercomPartnerCaps value) const;
  Q_INVOKABLE QString intercomOperationModeCommentToStr(TolvaneCommon::Ui::IntercomOperationModeComment value) const;
  Q_INVOKABLE QString intercomTapModeToStr(TolvaneCommon::Ui::IntercomTapMode value) const;
  // Disabled, else the intercom tap text of the mapped mode (a number outside: that of TapIn).
  Q_INVOKABLE QString serviceTapModeToStr(TolvaneCommon::Ui::ServiceTapMode value) const;
  Q_INVOKABLE QString intercomVoxModeToStr(TolvaneCommon::Ui::IntercomVoxMode value) const;
  Q_INVOKABLE QString eFreeChannelTypeToStr(TolvaneCommon::Ui::EFreeChannelSlotType value) const;
  Q_INVOKABLE QString intercomSpeakControlModeToStr(TolvaneCommon::Ui::IntercomSpeakControlMode value) const;
  Q_INVOKABLE QString intercomStateControlModeToStr(TolvaneCommon::Ui::IntercomStateControlMode value) const;
  Q_INVOKABLE QString intercomConnectionTypeToStr(TolvaneCommon::Ui::IntercomConnectionType value) const;
  Q_INVOKABLE QString intercomCommutationTypeToStr(TolvaneCommon::Ui::IntercomCommutationType value) const;
  Q_INVOKABLE QString sipStatusToStr(TolvaneCommon::Ui::SipStatus value) const;
  Q_INVOKABLE QString serverRoleToStr(TolvaneCommon::Ui::ServerRedundancyRole value) const;
  Q_INVOKABLE QString serverStateToStr(TolvaneCommon::Ui::ServerRedundancyState value) const;
  Q_INVOKABLE QString redundancyConnectionStateToStr(TolvaneCommon::Ui::RedundancyConnectionState value) const;
  Q_INVOKABLE QString streamingProtocolToStr(TolvaneCommon::Ui::StreamingProtocol value) const;
  Q_INVOKABLE QString callActionOnBusyAbonentToStr(TolvaneCommon::Ui::CallActionOnBusyAbonent value) const;
  Q_INVOKABLE QString dectAbonentTypeToStr(TolvaneCommon::Ui::DectAbonentType value) const;
  Q_INVOKABLE QString dectCtrlTypeToStr(TolvaneCommon::Ui::DectCtrlType value) const;
  Q_INVOKABLE QString audioIoModeToStr(TolvaneCommon::Ui::AudioIoMode value) const;
  Q_INVOKABLE QString interfaceLanguageToStr(TolvaneCommon::Ui::UiLanguage value) const;
  Q_INVOKABLE QString noiseReductionLevelToStr(TolvaneCommon::Ui::NoiseReductionLevel value) const;
  Q_INVOKABLE QString serverRunningModeToStr(TolvaneCommon::Ui::ServerRunningMode value) const;
  Q_INVOKABLE QString userRoleToStr(TolvaneCommon::Ui::UserRole value) const;
  Q_INVOKABLE QString pageSwitchingModeToStr(TolvaneCommon::Ui::EPageSwitchingMode value) const;
  Q_INVOKABLE QString isolatedPageModeToStr(TolvaneCommon::Ui::EKp4xxIsolatedPageMode value) const;
  Q_INVOKABLE QString stretchBufferTypeToStr(TolvaneCommon::Ui::StretchBufferType value) const;
  Q_INVOKABLE QString userValueToStr(TolvaneCommon::Ui::UserValue value) const;
  Q_INVOKABLE QString audioCodecTypeToStr(TolvaneCommon::Ui::AudioCodecType value) const;
  // The capital first letter belongs to the name that QML has to use, since JavaScript look-up is
  // case-sensitive.
  Q_INVOKABLE QString SourceTransmissionModeToStr(TolvaneCommon::Ui::SourceTransmissionMode value) const;
  Q_INVOKABLE QString telHybridConferenceModeToStr(TolvaneCommon::Ui::TelHybridConferenceMode value) const;
  Q_INVOKABLE QString telHybridCallAutoHangupToStr(TolvaneCommon::Ui::TelephoneHybridCallAutoHangup value) const;
  Q_INVOKABLE QString telephoneHybridAirSwitchModeToStr(TolvaneCommon::Ui::TelephoneHybridAirSwitchMode value) const;
  Q_INVOKABLE QString automatonTypeToStr(TolvaneCommon::Ui::AutomatonType value) const;
  Q_INVOKABLE QString intercomConnectionSubtypeToStr(TolvaneCommon::Ui::IntercomConnectionSubtype value) const;
  Q_INVOKABLE QString opusAppTypeToStr(TolvaneCommon::Ui::OpusAppType value) const;
  Q_INVOKABLE QString opusFrameSizeToStr(TolvaneCommon::Ui::OpusFrameSize value) const;
  Q_INVOKABLE QString opusBandwidthToStr(TolvaneCommon::Ui::OpusBandwidth value) const;
  Q_INVOKABLE QString incomingConnectionIndicationToStr(TolvaneCommon::Ui::EIncomingConnectionIndication value) const;
  Q_INVOKABLE QString kp404BoardTypeToStr(TolvaneCommon::Ui::Kp404BoardType value) const;
  Q_INVOKABLE QString trunkRoleToStr(TolvaneCommon::Ui::TrunkRole value) const;
  Q_INVOKABLE QString trunkOperationModeToStr(TolvaneCommon::Ui::TrunkOperationMode value) const;
  Q_INVOKABLE QString
  kp404MicBoardGainAdjustingModeToStr(TolvaneCommon::Ui::Kp404MicBoardGainAdjustingMode value) const;
  Q_INVOKABLE QString commutatorTapControlModeToStr(TolvaneCommon::Ui::CommutatorTapControlMode value) const;
  Q_INVOKABLE QString qtQuickBackendToStr(TolvaneCommon::Ui::QtQuickBackend value) const;
  Q_INVOKABLE QString windowBehaviorToStr(TolvaneCommon::Ui::WindowBehavior value) const;
  Q_INVOKABLE QString intercomOperationModeToStr(TolvaneCommon::Ui::IntercomOperationMode value) const;
  Q_INVOKABLE QString intercomRoleToStr(TolvaneCommon::Ui::IntercomRole value) const;
  Q_INVOKABLE QString deviceTypeToStr(TolvaneCommon::Ui::DeviceType value) const;
  Q_INVOKABLE QString connectionSpecialAbilityToStr(TolvaneCommon::Ui::EConnectionSpecialAbility value) const;
  Q_INVOKABLE QString audioResamplerTypeToStr(TolvaneCommon::Ui::AudioResamplerType value) const;
  Q_INVOKABLE QString combinedTypeToStr(TolvaneCommon::Ui::CombinedVariableType value) const;
  Q_INVOKABLE QString
  audioSpectrumAnalyzerWindowTypeToStr(TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowType value) const;
  Q_INVOKABLE QString auditActionTypeToStr(TolvaneCommon::Ui::EAuditActionType value) const;
  Q_INVOKABLE QString pandorServiceTypeToStr(TolvaneCommon::Ui::PandorServiceType value) const;
  Q_INVOKABLE QString dbgLevelToStr(TolvaneCommon::Ui::DbgLevel value) const;
  // The value's name, untranslated.
  Q_INVOKABLE QString systemNameToStr(TolvaneCommon::Ui::SystemName value) const;
  // 0 and 1 "Legacy 16-bit", 2 "Custom PCM", every other number an empty text.
  Q_INVOKABLE QString protocolVersionToStr(quint32 version) const;

  // The same texts for native code.
  static QString toString(DeviceConnectionState value);
  // The overloads are told apart by enumeration type alone, which lets the list templates call
  // toString(value) for whatever E they are given. An enumeration without an overload makes such a
  // template fail to compile, as one enumeration does not convert to another. QML gets separately
  // named methods instead, because an enumeration value reaches it as a plain number.
  static QString toString(DectRegistrationMode value);
  static QString toString(AbonentType value);
  static QString toString(AbonentCellType value);
  static QString toString(IntercomConnectionState value);
  static QString toString(IntercomIoMode value);
  static QString toString(IntercomNetworkStatus value);
  static QString toString(IntercomPartnerCaps value);
  static QString toString(IntercomOperationModeComment value);
  static QString toString(IntercomTapMode value);
  // TapDevice, for instance, reads as the text of IntercomTapMode::TapDevice. Disabled has to be
  // dealt with before the mapping, because ServiceTapModeToIntercomConvInstance has no pair for it
  // and names TapIn as the value to fall back on.
  static QString toString(ServiceTapMode value);
  static QString toString(IntercomVoxMode value);
  static QString toString(EFreeChannelSlotType value);
  static QString toString(IntercomSpeakControlMode value);
  static QString toString(IntercomStateControlMode value);
  static QString toString(IntercomConnectionType value);
  static QString toString(IntercomCommutationType value);
  static QString toString(SipStatus value);
  static QString toString(ServerRedundancyRole value);
  static QString toString(ServerRedundancyState value);
  static QString toString(RedundancyConnectionState value);
  static QString toString(StreamingProtocol value);
  static QString toString(CallActionOnBusyAbonent value);
  static QString toString(DectAbonentType value);
  static QString toString(DectCtrlType value);
  static QString toString(AudioIoMode value);
  static QString toString(UiLanguage value);
  static QString toString(NoiseReductionLevel value);
  static QString toString(ServerRunningMode value);
  static QString toString(UserRole value);
  static QString toString(EPageSwitchingMode value);
  static QString toString(EKp4xxIsolatedPageMode value);
  static QString toString(StretchBufferType value);
  static QString toString(UserValue value);
  static QString toString(AudioCodecType value);
  static QString toString(SourceTransmissionMode value);
  static QString toString(TelHybridConferenceMode value);
  static QString toString(TelephoneHybridCallAutoHangup value);
  static QString toString(TelephoneHybridAirSwitchMode value);
  static QString toString(AutomatonType value);
  static QString toString(IntercomConnectionSubtype value);
  static QString toString(OpusAppType value);
  static QString toString(OpusFrameSize value);
  static QString toString(OpusBandwidth value);
  static QString toString(EIncomingConnectionIndication value);
  static QString toString(Kp404BoardType value);
  static QString toString(TrunkRole value);
  static QString toString(TrunkOperationMode value);
  static QString toString(Kp404MicBoardGainAdjustingMode value);
  static QString toString(CommutatorTapControlMode value);
  static QString toString(QtQuickBackend value);
  static QString toString(WindowBehavior value);
  static QString toString(IntercomOperationMode value);
  static QString toString(IntercomRole value);
  static QString toString(DeviceType value);
  static QString toString(EConnectionSpecialAbility value);
  static QString toString(AudioResamplerType value);
  static QString toString(CombinedVariableType value);
  static QString toString(AudioSpectrumAnalyzerWindowType value);
  static QString toString(EAuditActionType value);
  static QString toString(PandorServiceType value);
  static QString toString(DbgLevel value);
  static QString toString(SystemName value);

  // Every value in declared order, less those the list leaves out; shared, not copied.
  Q_INVOKABLE QVariantList getAllStreamingProtocols() const { return m_lists[0]; }
  // The returned list shares its data with the member until one of them is changed. A caller that
  // edits its list detaches a copy of its own and leaves the stored one as it was.
  Q_INVOKABLE QVariantList getAllSipSecondLineActions() const { return m_lists[1]; }
  Q_INVOKABLE QVariantList getAllDectCtrlTypes() const { return m_lists[2]; }
  Q_INVOKABLE QVariantList getAllIntercomOperationModes() const { return m_lists[3]; }
  Q_INVOKABLE QVariantList getAllIntercomRoles() const { return m_lists[4]; }
  Q_INVOKABLE QVariantList getAllIntercomTapModes() const { return m_lists[5]; }
  Q_INVOKABLE QVariantList getAllServiceTapModes() const { return m_lists[6]; }
  Q_INVOKABLE QVariantList getAllIntercomVoxModes() const { return m_lists[7]; }
  Q_INVOKABLE QVariantList getAllFreeChannelSlotTypes() const { return m_lists[8]; }
  Q_INVOKABLE QVariantList getAllIntercomSpeakControlModes() const { return m_lists[9]; }
  Q_INVOKABLE QVariantList getAllIntercomStateControlModes() const { return m_lists[10]; }
  Q_INVOKABLE QVariantList getAllLanguages() const { return m_lists[11]; }
  Q_INVOKABLE QVariantList getAllNoiseReductionLevel() const { return m_lists[12]; }
  Q_INVOKABLE QVariantList getAllUserRoles() const { return m_lists[13]; }
  Q_INVOKABLE QVariantList getAllPageSwitchingModes() const { return m_lists[14]; }
  Q_INVOKABLE QVariantList getAllIsolatedPageModes() const { return m_lists[15]; }
  Q_INVOKABLE QVariantList getAllStretchBufferTypes() const { return m_lists[16]; }
  Q_INVOKABLE QVariantList getAllUserValues() const { return m_lists[17]; }
  // This is the stored list. getEncodingsExcept builds a new one for a caller that wants other
  // codecs left out, so prefer this getter where the standard choice will do.
  Q_INVOKABLE QVariantList getAllEncodings() const { return m_lists[18]; }
  Q_INVOKABLE QVariantList getAllSourceTransmissionModes() const { return m_lists[19]; }
  Q_INVOKABLE QVariantList getAllTelHybridConferenceModes() const { return m_lists[20]; }
  Q_INVOKABLE QVariantList getAllTelHybridCallAutoHangups() const { return m_lists[21]; }
  Q_INVOKABLE QVariantList getAllTelHybridAirSwitchModes() const { return m_lists[22]; }
  Q_INVOKABLE QVariantList getAllAutomationTypes() const { return m_lists[23]; }
  Q_INVOKABLE QVariantList getAllAudioResamplerTypes() const { return m_lists[24]; }
  Q_INVOKABLE QVariantList getAllOpusAppTypes() const { return m_lists[25]; }
  Q_INVOKABLE QVariantList getAllOpusFrameSizes() const { return m_lists[26]; }
  Q_INVOKABLE QVariantList getAllOpusBandwidths() const { return m_lists[27]; }
  Q_INVOKABLE QVariantList getAllIncomingConnectionIndication() const { return m_lists[28]; }
  Q_INVOKABLE QVariantList getAllKp404BoardTypes() const { return m_lists[29]; }
  Q_INVOKABLE QVariantList getAllTrunkRoles() const { return m_lists[30]; }
  Q_INVOKABLE QVariantList getAllAudioSpectrumAnalyzerWindowTypes() const { return m_lists[31]; }
  Q_INVOKABLE QVariantList getAllTrunkOperationModes() const { return m_lists[32]; }
  Q_INVOKABLE QVariantList getAllDbgLevels() const { return m_lists[33]; }
  Q_INVOKABLE QVariantList getAllKp404MicBoardGainAdjustingMode() const { return m_lists[34]; }
  Q_INVOKABLE QVariantList getAllCommutatorTapControlModes() const { return m_lists[35]; }
  Q_INVOKABLE QVariantList getAllQtQuickBackend() const { return m_lists[36]; }
  Q_INVOKABLE QVariantList getAllWindowBehavior() const { return m_lists[37]; }

  // Every value less the given ones, built on each call; the Sorted forms order by lower-cased text.
  Q_INVOKABLE QVariantList getEncodingsExcept(const QList<TolvaneCommon::Ui::AudioCodecType>& exclude_codec) const;
  // The exclusions come as a QList because that is what a QML array converts to. The builders take
  // a QSet, so the order of the exclusions and repeats among them make no difference to the
  // result.
  Q_INVOKABLE QVariantList getOpusAppTypesExcept(const QList<TolvaneCommon::Ui::OpusAppType>& exclude_types) const;
  Q_INVOKABLE QVariantList getOpusFrameSizesExcept(const QList<TolvaneCommon::Ui::OpusFrameSize>& exclude_sizes) const;
  Q_INVOKABLE QVariantList
  getOpusBandwidthsExcept(const QList<TolvaneCommon::Ui::OpusBandwidth>& exclude_bandwidths) const;
  // The default argument makes moc register a second form without parameters, so QML may call this
  // with nothing and exclude nothing. The three methods above have no default and need an
  // argument, even if it is an empty array.
  Q_INVOKABLE QVariantList
  getStreamingProtocolsExcept(const QList<TolvaneCommon::Ui::StreamingProtocol>& exclude_protocols = {}) const;
  Q_INVOKABLE QVariantList getDeviceTypesExcept(const QList<TolvaneCommon::Ui::DeviceType>& exclude_devices = {}) const;
  // The order comes from the translated texts, so it can differ from one language to the next.
  // Rows must be identified by their "number", never by position.
  Q_INVOKABLE QVariantList
  getDeviceTypesSortedExcept(const QList<TolvaneCommon::Ui::DeviceType>& exclude_devices = {}) const;
  Q_INVOKABLE QVariantList
  getServerRedundancyStatesExcept(const QList<TolvaneCommon::Ui::ServerRedundancyState>& exclude_states = {}) const;
  Q_INVOKABLE QVariantList
  getDeviceConnectionStatesExcept(const QList<TolvaneCommon::Ui::DeviceConnectionState>& exclude_states = {}) const;
  // Nothing is stored here, so a list fetched earlier keeps its old texts and old order after a
  // language change. A QML binding has to make the call through `translated` to get a fresh one.
  Q_INVOKABLE QVariantList getDeviceConnectionStatesSortedExcept(
      const QList<TolvaneCommon::Ui::DeviceConnectionState>& exclude_states = {}) const;
  Q_INVOKABLE QVariantList
  getAudioResamplerTypesExcept(const QList<TolvaneCommon::Ui::AudioResamplerType>& exclude_types = {}) const;
  Q_INVOKABLE QVariantList
  getFreeChannelSlotTypesExcept(const QList<TolvaneCommon::Ui::EFreeChannelSlotType>& exclude_types = {}) const;

  // The given modes in their order with "delegateRole" "item"; the first mode of each comment kind
  // carries its comment, and with separators a "separator" entry precedes Vox, ForcedOff and the
  // first mode of each kind but the first, wherever it is not the first entry.
  Q_INVOKABLE QVariantList getIntercomOperationModesWithComments(
      const std::vector<TolvaneCommon::Ui::IntercomOperationMode>& modes, bool add_separators = false) const;
  // One entry per given value, in the given order, repeats included.
  Q_INVOKABLE QVariantList
  getIntercomConnectionStates(const std::vector<TolvaneCommon::Ui::IntercomConnectionState>& states) const;
  // An empty argument gives an empty list here, whereas an empty argument to the Except forms
  // gives every value.
  Q_INVOKABLE QVariantList getIntercomVoxModes(const std::vector<TolvaneCommon::Ui::IntercomVoxMode>& modes) const;

  // The builders behind the lists.
  template <class E>
  static QVariantList getAllEnumStrings(const QSet<E>& exclude);
  template <class E>
  static QVariantList getAllEnumStringsSorted(const QSet<E>& exclude);
  // Not a template, since only IntercomOperationMode has comment kinds. Separators are entries of
  // their own, so with add_separators the result can be longer than modes, and a row number is
  // then no index into modes.
  static QVariantList getEnumStringsWithComments(const std::vector<IntercomOperationMode>& modes, bool add_separators);
  template <class E>
  static QVariantList getEnumStrings(const std::vector<E>& values);

  // One selection entry.
  static QVariant Entry(int number, const QString& text);
  // Sorts entries by lower-cased "string", code unit by code unit (no locale collation).
  static void SortByText(QVariantList& list);

 signals:
  // After the lists were rebuilt in the new language.
  void languageChanged();

 private:
  // The lists must be rebuilt before languageChanged is emitted. Bindings are evaluated again
  // while the signal is being delivered, so in the reverse order they would pick up the old lists
  // and keep them until the next change.
  void OnLanguageChanged() override;
  // Each list has to land at the index its getter reads. All elements have the same type, so two
  // lists put in each other's place would compile and show the wrong choices.
  void BuildLists();

  // Separates the two kinds of instance after construction, when the tag is gone. It has no
  // initial value here, so both constructors have to set it.
  bool m_followsLanguage;
  // The getters use indices 0 to 37, which is exactly the size of 38. A further list needs a
  // larger size as well as a new index, because operator[] does no range check.
  std::array<QVariantList, 38> m_lists;
};

// Built in static initialisation, before any translator exists: its lists are untranslated and
// read only for numbers.
extern EnumConvert ENUM_CONV;

// Stands in the header so that any file can instantiate it for its own E. That type needs a
// toString overload and a hash for the QSet.
template <class E>
QVariantList EnumConvert::getAllEnumStrings(const QSet<E>& exclude) {
  // Works only for enumerations registered with Q_ENUM or Q_ENUM_NS. Any other type is refused at
  // compile time.
  const QMetaEnum meta = QMetaEnum::fromType<E>();
  QVariantList list;
  // An upper bound that saves reallocation. Each excluded value leaves one place unused.
  list.reserve(meta.keyCount());
  // Runs over the declared names, not over the numbers. Moving an enumerator in its declaration
  // therefore moves its row in the interface, and two names for one number would give two entries.
  for (int i = 0; i < meta.keyCount(); ++i) {
    // The index i is a position and meta.value(i) the number declared there. With enumerators
    // numbered 1 and 5, the positions 0 and 1 yield 1 and 5, so gaps in the numbering do no harm.
    const E value = static_cast<E>(meta.value(i));
    // A value without a text still gets an entry, with an empty "string". To keep it out of a list
    // it has to be in exclude.
    if (!exclude.contains(value)) list.append(Entry(meta.value(i), toString(value)));
  }
  return list;
}

// Takes the same exclusions as the unsorted form and differs from it only in the order of the
// entries.
template <class E>
QVariantList EnumConvert::getAllEnumStringsSorted(const QSet<E>& exclude) {
  QVariantList list = getAllEnumStrings<E>(exclude);
  // Sorting has to wait until the texts are in place. The texts "b", "C", "A" come out as "A",
  // "b", "C", where a case-sensitive order would put "b" last. Digits are compared one at a time,
  // so "KP10" comes before "KP9".
  SortByText(list);
  return list;
}

// Does not consult the meta-object, so E need not be registered, and a number outside the
// enumeration still gets its entry, with whatever toString gives for it.
template <class E>
QVariantList EnumConvert::getEnumStrings(const std::vector<E>& values) {
  QVariantList list;
  // size() is unsigned and reserve takes the signed qsizetype, hence the cast.
  list.reserve(static_cast<qsizetype>(values.size()));
  // The number needs an explicit cast because a scoped enumeration does not convert to int by
  // itself. In getAllEnumStrings the meta-object already supplies an int.
  for (const E value : values) list.append(Entry(static_cast<int>(value), toString(value)));
  return list;
}

}  // namespace TolvaneCommon::Ui
