// The interface enumerations as the meta-object carries them, and the maps between them and the
// native enumerations.
#include <QMetaEnum>
#include <QMetaType>
#include <QVariant>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiEnumTranslator.h"

namespace Ui = TolvaneCommon::Ui;
namespace Native = TolvaneCommon;
using Core = Tolvane::Core::DeviceType;

namespace {

// Built in static initialisation of this file, after the maps' header: it must see them filled.
struct EarlyReader {
  // Each member is filled by a default initialiser, so building one object does two
  // native-to-interface lookups and one key-text lookup. Nothing can be asserted at this moment
  // because no test is running yet; the results are kept and compared in the last test.
  Ui::DeviceType pandor = Ui::DeviceTypeConv.Forward(Core::PANDOR);
  Ui::IntercomConnectionState off = Ui::IntercomConnectionStateConv.Forward(Native::IntercomConnectionState::Off);
  QString anyKey = Ui::EnumTranslator::toEnumVal(Ui::IntercomOperationMode::Any);
};
// Objects of one translation unit with ordered dynamic initialisation are built in order of
// definition. This one has to stay a namespace-scope object below the includes: as a local inside
// a test it would be built after main has started and would prove nothing about static
// initialisation.
const EarlyReader g_early;

const QMetaObject& Meta() { return Ui::staticMetaObject; }

}  // namespace

// The count of 82 is tied to the IC_UI_ENUMS list below, which is compared with the meta-object
// entry by entry. Adding an enumeration to the namespace means changing this number and the list
// together.
TEST(UiEnums, TheNamespaceCarriesEightyTwoScopedEnumerationsAndNoMembers) {
  EXPECT_EQ(Meta().enumeratorCount(), 82);
  EXPECT_EQ(Meta().methodCount(), 0);
  EXPECT_EQ(Meta().propertyCount(), 0);
  // If the class info is missing, indexOfClassInfo gives -1, classInfo then returns an empty entry
  // whose value is null, and EXPECT_STREQ reports a mismatch instead of crashing. The value is the
  // name under which QML code reaches the enumerations.
  EXPECT_STREQ(Meta().classInfo(Meta().indexOfClassInfo("QML.Element")).value(), "Enums");
  // With this set to false, QML reaches a key only through its enumeration, as in
  // Enums.DeviceType.KP412. Names such as Undefined occur in several of these enumerations, so
  // unscoped keys would collide.
  EXPECT_STREQ(Meta().classInfo(Meta().indexOfClassInfo("RegisterEnumClassesUnscoped")).value(), "false");
  for (int i = 0; i < Meta().enumeratorCount(); ++i) EXPECT_TRUE(Meta().enumerator(i).isScoped()) << i;
  // This type lives in the namespace but is not registered as one of its enumerators, so it is not
  // part of the 82. The next check shows that it still has a usable meta-type and can be carried
  // in a QVariant.
  EXPECT_EQ(Meta().indexOfEnumerator("IntercomOperationModeComment"), -1);
  EXPECT_TRUE(QMetaType::fromType<Ui::IntercomOperationModeComment>().isValid());
}

// Every enumeration of the namespace, in declared order.
// clang-format off
#define IC_UI_ENUMS(X) \
  X(DeviceConnectionState) \
  X(DectRegistrationMode) \
  X(AbonentType) \
  X(AbonentCellType) \
  X(AbonentVoiceState) \
  X(IntercomConnectionState) \
  X(IntercomIoMode) \
  X(IntercomOperationMode) \
  X(IntercomRole) \
  X(IntercomTapMode) \
  X(ServiceTapMode) \
  X(IntercomVoxMode) \
  X(EFreeChannelSlotType) \
  X(IntercomSpeakControlMode) \
  X(IntercomStateControlMode) \
  X(IntercomConnectionType) \
  X(IntercomCommutationType) \
  X(IntercomNetworkStatus) \
  X(IntercomPartnerCaps) \
  X(DeviceType) \
  X(SipStatus) \
  X(SystemName) \
  X(SipCallState) \
  X(CallActionOnBusyAbonent) \
  X(SipCallDirection) \
  X(ServerRedundancyRole) \
  X(ServerRedundancyState) \
  X(RedundancyConnectionState) \
  X(StreamingProtocol) \
  X(Kp401Mode) \
  X(DectAbonentType) \
  X(DectCtrlType) \
  X(AudioIoMode) \
  X(UiLanguage) \
  X(NoiseReductionLevel) \
  X(UserRole) \
  X(EConnectionSpecialAbility) \
  X(ServerRunningMode) \
  X(EPageSwitchingMode) \
  X(EKp4xxIsolatedPageMode) \
  X(StretchBufferType) \
  X(UserValue) \
  X(AudioCodecType) \
  X(AudioResamplerType) \
  X(VuIconValue) \
  X(PflType) \
  X(ETestMode) \
  X(SipTransportType) \
  X(SourceTransmissionMode) \
  X(SpecificIcon) \
  X(AutomatonType) \
  X(TelHybridConferenceMode) \
  X(TelephoneHybridCallAutoHangup) \
  X(TelephoneHybridAirSwitchMode) \
  X(StateMachineField) \
  X(AutomationParameterType) \
  X(IntercomConnectionSubtype) \
  X(CombinedVariableType) \
  X(OpusAppType) \
  X(OpusFrameSize) \
  X(OpusBandwidth) \
  X(RtpPayloadProtocolVersion) \
  X(EIncomingConnectionIndication) \
  X(Kp404BoardType) \
  X(Kp404MicBoardGainAdjustingMode) \
  X(InputSelect) \
  X(DeviceMode) \
  X(NominalLevel) \
  X(DectClientStateParamId) \
  X(DeviceMonitoredState) \
  X(AudioSpectrumAnalyzerWindowType) \
  X(TrunkRole) \
  X(TrunkOperationMode) \
  X(EAuditActionType) \
  X(RtpStreamState) \
  X(Kp4xxVolumeOffState) \
  X(PandorServiceType) \
  X(DbgLevel) \
  X(CommutatorTapControlMode) \
  X(Kp4xxDeviceClass) \
  X(QtQuickBackend) \
  X(WindowBehavior)
// clang-format on

TEST(UiEnums, WidthsAndSignednessAsDeclared) {
  // Lists the enumerations whose underlying type is unsigned; a name left out is expected to be
  // signed. The loop below tests both directions, so changing an underlying type in the header
  // fails here until this set follows.
  const std::set<std::string> kUnsigned = {"DectRegistrationMode",
                                           "IntercomOperationMode",
                                           "CallActionOnBusyAbonent",
                                           "ServerRedundancyRole",
                                           "ServerRedundancyState",
                                           "RedundancyConnectionState",
                                           "Kp401Mode",
                                           "DectAbonentType",
                                           "DectCtrlType",
                                           "UiLanguage",
                                           "NoiseReductionLevel",
                                           "UserRole",
                                           "EConnectionSpecialAbility",
                                           "ServerRunningMode",
                                           "EPageSwitchingMode",
                                           "EKp4xxIsolatedPageMode",
                                           "StretchBufferType",
                                           "UserValue",
                                           "AudioCodecType",
                                           "VuIconValue",
                                           "PflType",
                                           "ETestMode",
                                           "TelephoneHybridAirSwitchMode",
                                           "OpusAppType",
                                           "RtpPayloadProtocolVersion",
                                           "EIncomingConnectionIndication",
                                           "Kp404BoardType",
                                           "Kp404MicBoardGainAdjustingMode",
                                           "InputSelect",
                                           "DeviceMode",
                                           "NominalLevel",
                                           "DectClientStateParamId",
                                           "DeviceMonitoredState",
                                           "AudioSpectrumAnalyzerWindowType",
                                           "TrunkRole",
                                           "TrunkOperationMode",
                                           "EAuditActionType",
                                           "Kp4xxVolumeOffState",
                                           "PandorServiceType",
                                           "CommutatorTapControlMode",
                                           "Kp4xxDeviceClass",
                                           "QtQuickBackend",
                                           "WindowBehavior"};
  // Pairs the spelled name with the meta-type. QMetaType::fromType needs the type at compile time,
  // so the types cannot be fetched in a loop over the meta-object and have to come from the macro
  // list.
  struct Registered {
    std::string name;
    QMetaType type;
  };
// The trailing comma lets the expansions run together into one initialiser list; the comma left
// after the last entry is allowed there.
#define IC_REGISTERED(E) Registered{#E, QMetaType::fromType<Ui::E>()},
  const Registered all[] = {IC_UI_ENUMS(IC_REGISTERED)};
#undef IC_REGISTERED
  // This has to be an ASSERT: the loop uses the table position as enumerator index. With fewer
  // enumerators than entries, enumName would return null and comparing a std::string with it is
  // undefined.
  ASSERT_EQ(std::size(all), static_cast<std::size_t>(Meta().enumeratorCount()));
  int unsignedCount = 0;
  for (std::size_t i = 0; i < std::size(all); ++i) {
    const std::string& name = all[i].name;
    const QMetaType type = all[i].type;
    // Comparing position by position pins the order as well as the names. Swapping two entries in
    // IC_UI_ENUMS fails here even though the total still matches.
    EXPECT_EQ(name, Meta().enumerator(static_cast<int>(i)).enumName());
    const bool isUnsigned = type.flags().testFlag(QMetaType::IsUnsignedEnumeration);
    // A set holds a name once at most, so count is 0 or 1 and the comparison reads as "unsigned
    // exactly when listed".
    EXPECT_EQ(isUnsigned, kUnsigned.count(name) == 1) << name;
    unsignedCount += isUnsigned ? 1 : 0;
    // One enumeration is stored in a single byte; the others must take four. The width matters
    // wherever the value is copied as raw storage through its meta-type.
    EXPECT_EQ(type.sizeOf(), name == "DectClientStateParamId" ? 1 : 4) << name;
  }
  // The tally comes from the meta-types, not from the size of the set, so making one more
  // enumeration unsigned requires both a new name above and a new number here.
  EXPECT_EQ(unsignedCount, 43);
}

TEST(UiEnums, KeysFollowTheDeclaredOrder) {
  const QMetaEnum versions = QMetaEnum::fromType<Ui::RtpPayloadProtocolVersion>();
  // The last two keys are aliases: MinVersion repeats the 0 of Legacy and MaxVersion the 5 of
  // CompressedLavx. The meta-object keeps all eight keys, while only six distinct values exist,
  // which is why the map test below expects 6 pairs for this enumeration.
  const char* kVersionKeys[] = {"Legacy",        "LegacyCorrection", "MultiPcm",   "Compressed",
                                "CompressedPcm", "CompressedLavx",   "MinVersion", "MaxVersion"};
  const int kVersionValues[] = {0, 1, 2, 3, 4, 5, 0, 5};
  ASSERT_EQ(versions.keyCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_STREQ(versions.key(i), kVersionKeys[i]);
    EXPECT_EQ(versions.value(i), kVersionValues[i]);
  }
  const QMetaEnum icons = QMetaEnum::fromType<Ui::VuIconValue>();
  ASSERT_EQ(icons.keyCount(), 42);
  // Two neighbouring keys are pinned by index, so inserting or removing an icon before them shifts
  // the names and fails here. The loop below makes index and value the same number, so these lines
  // also fix the values 34 and 35.
  EXPECT_STREQ(icons.key(34), "FFListening");
  EXPECT_STREQ(icons.key(35), "FBTalkingIdle");
  for (int i = 0; i < 42; ++i) EXPECT_EQ(icons.value(i), i);
  // A negative value is declared first.
  EXPECT_EQ(QMetaEnum::fromType<Ui::AudioResamplerType>().value(0), -1);
  EXPECT_EQ(QMetaEnum::fromType<Ui::DbgLevel>().value(0), -1);
  // A first value of -1 needs a signed underlying type, and accordingly AudioResamplerType,
  // DbgLevel and RtpStreamState are all absent from kUnsigned above.
  EXPECT_EQ(QMetaEnum::fromType<Ui::RtpStreamState>().value(0), -1);
}

// The number 5 has no key of its own, so it can't be passed on as text. Storing it in a QVariant
// and reading it back, as int or as the enumeration, must keep the number without checking it
// against the declared keys.
TEST(UiEnums, AVoiceStateCombinationTravelsAsItsNumber) {
  const QVariant value = QVariant::fromValue(static_cast<Ui::AbonentVoiceState>(5));
  EXPECT_EQ(value.toInt(), 5);
  EXPECT_EQ(value.value<Ui::AbonentVoiceState>(), static_cast<Ui::AbonentVoiceState>(5));
  // A null key is the expected answer for a value that isn't declared, so code that turns voice
  // states into text has to handle null.
  EXPECT_EQ(QMetaEnum::fromType<Ui::AbonentVoiceState>().valueToKey(5), nullptr);
  // Interface value 10 is KP412, while the defaults table below expects native value 10 to read as
  // 0. The two numberings differ, so a plain cast between them can't replace DeviceTypeConv.
  EXPECT_EQ(QVariant::fromValue(Ui::DeviceType::KP412).toInt(), 10);
}

namespace {

// Every interface value the map pairs goes to native and back to itself, and every native value
// it pairs back and forth; the count of paired interface values is the table's.
template <class N, class U>
void ExpectOneToOne(const Ui::Conv<N, U>& conv, int pairedUi, const char* name) {
  // The walk goes over the declared keys of the interface enumeration, so U must be registered
  // with the meta-object. Casts of undeclared numbers are not visited.
  const QMetaEnum meta = QMetaEnum::fromType<U>();
  std::set<int> seen;
  for (int i = 0; i < meta.keyCount(); ++i) {
    const auto ui = static_cast<U>(meta.value(i));
    // An unpaired value is skipped, not failed, because some are unpaired on purpose, such as
    // IntercomOperationMode::Undefined. The count at the end keeps this skip from hiding a pair
    // that was lost.
    if (!conv.HasBackward(ui)) continue;
    // A set of values, not a counter, so that aliases count once: eight protocol version keys with
    // the values 0, 1, 2, 3, 4, 5, 0, 5 leave six entries.
    seen.insert(meta.value(i));
    const N native = conv.Backward(ui);
    // Presence is checked apart from the result because Forward answers a miss with a default. If
    // that default happened to equal ui, the next comparison alone would pass without a pair.
    EXPECT_TRUE(conv.HasForward(native)) << name << " " << meta.key(i);
    // This is also what rules out two interface values sharing one native partner: Forward can
    // return only one of them, so the other would fail.
    EXPECT_EQ(conv.Forward(native), ui) << name << " " << meta.key(i);
  }
  // Without this count an empty map would pass, since each key would be skipped. It also means
  // that adding a pair to a map requires raising its number in the test below.
  EXPECT_EQ(static_cast<int>(seen.size()), pairedUi) << name;
}

}  // namespace

TEST(EnumMaps, EveryMapIsOneToOneOnWhatItPairs) {
// Get hands over the Conv itself, which the compiler needs to deduce N and U; the lazy wrapper
// would not match the parameter. The stringised map name labels the failures.
#define IC_ONE_TO_ONE(map, paired) ExpectOneToOne(Ui::map.Get(), paired, #map)
  IC_ONE_TO_ONE(DeviceConnectionStateConv, 3);
  IC_ONE_TO_ONE(AbonentTypeConv, 2);
  IC_ONE_TO_ONE(AbonentCellTypeConv, 3);
  IC_ONE_TO_ONE(IntercomConnectionStateConv, 5);
  IC_ONE_TO_ONE(IntercomIoModeConv, 3);
  IC_ONE_TO_ONE(IntercomOperationModeConv, 18);
  IC_ONE_TO_ONE(DectRegistrationModeConv, 2);
  IC_ONE_TO_ONE(IntercomRoleConv, 12);
  IC_ONE_TO_ONE(IntercomTapModeConv, 5);
  IC_ONE_TO_ONE(ServiceTapModeConv, 4);
  // Both sides are interface types here: Forward takes a Ui::ServiceTapMode, which fills the place
  // the native type has in the other maps.
  IC_ONE_TO_ONE(ServiceTapModeToIntercomConv, 4);
  IC_ONE_TO_ONE(IntercomVoxModeConv, 6);
  IC_ONE_TO_ONE(EFreeChannelSlotTypeConv, 3);
  IC_ONE_TO_ONE(IntercomSpeakControlModeConv, 4);
  IC_ONE_TO_ONE(IntercomStateControlModeConv, 2);
  IC_ONE_TO_ONE(IntercomConnectionTypeConv, 2);
  IC_ONE_TO_ONE(IntercomCommutationTypeConv, 2);
  IC_ONE_TO_ONE(IntercomNetworkStatusConv, 2);
  IC_ONE_TO_ONE(IntercomPartnerCapsConv, 2);
  IC_ONE_TO_ONE(DeviceTypeConv, 25);
  IC_ONE_TO_ONE(SipStatusConv, 5);
  IC_ONE_TO_ONE(SystemNameConv, 7);
  IC_ONE_TO_ONE(SipCallStateConv, 7);
  IC_ONE_TO_ONE(CallActionOnBusyAbonentConv, 2);
  IC_ONE_TO_ONE(ServerRedundancyRoleConv, 2);
  IC_ONE_TO_ONE(ServerRedundancyStateConv, 3);
  IC_ONE_TO_ONE(RedundancyConnectionStateConv, 4);
  IC_ONE_TO_ONE(StreamingProtocolConv, 2);
  IC_ONE_TO_ONE(AudioCodecTypeConv, 6);
  IC_ONE_TO_ONE(AudioResamplerTypeConv, 9);
  IC_ONE_TO_ONE(Kp401ModeConv, 2);
  IC_ONE_TO_ONE(DectAbonentTypeConv, 2);
  IC_ONE_TO_ONE(DectCtrlTypeConv, 3);
  IC_ONE_TO_ONE(AudioIoModeConv, 7);
  IC_ONE_TO_ONE(UiLanguageConv, 2);
  IC_ONE_TO_ONE(NoiseReductionLevelConv, 4);
  IC_ONE_TO_ONE(UserRoleConv, 4);
  IC_ONE_TO_ONE(EConnectionSpecialAbilityConv, 9);
  IC_ONE_TO_ONE(ServerRunningModeConv, 3);
  IC_ONE_TO_ONE(PageSwitchingModeConv, 3);
  IC_ONE_TO_ONE(Kp4xxIsolatedPageModeConv, 3);
  IC_ONE_TO_ONE(StretchBufferTypeConv, 4);
  IC_ONE_TO_ONE(UserValueConv, 3);
  IC_ONE_TO_ONE(PflTypeConv, 10);
  IC_ONE_TO_ONE(TestModeConv, 13);
  IC_ONE_TO_ONE(SourceTransmissionModeConv, 2);
  IC_ONE_TO_ONE(TelHybridConferenceModeConv, 2);
  IC_ONE_TO_ONE(TelephoneHybridCallAutoHangupConv, 2);
  IC_ONE_TO_ONE(TelHybridAirSwitchModeConv, 2);
  IC_ONE_TO_ONE(AutomatonTypeConv, 2);
  IC_ONE_TO_ONE(AutomationParameterTypeConv, 12);
  IC_ONE_TO_ONE(IntercomConnectionSubtypeConv, 5);
  IC_ONE_TO_ONE(OpusAppTypeConv, 3);
  IC_ONE_TO_ONE(OpusFrameSizeConv, 9);
  IC_ONE_TO_ONE(OpusBandwidthConv, 5);
  IC_ONE_TO_ONE(RtpPayloadProtocolVersionConv, 6);
  IC_ONE_TO_ONE(IncomingConnectionIndicationConv, 3);
  IC_ONE_TO_ONE(Kp404BoardTypeConv, 7);
  IC_ONE_TO_ONE(Kp404MicBoardGainAdjustingModeConv, 2);
  IC_ONE_TO_ONE(AudioSpectrumAnalyzerWindowTypeConv, 11);
  IC_ONE_TO_ONE(TelephoneHybridAirSwitchModeConv, 2);
  IC_ONE_TO_ONE(TrunkRoleConv, 3);
  IC_ONE_TO_ONE(TrunkOperationModeConv, 2);
  IC_ONE_TO_ONE(AuditActionTypeConv, 11);
  IC_ONE_TO_ONE(RtpStreamStateConv, 4);
  IC_ONE_TO_ONE(PandorServiceTypeConv, 10);
  IC_ONE_TO_ONE(CommutatorTapControlModeConv, 3);
  IC_ONE_TO_ONE(Kp4xxDeviceClassConv, 2);
  IC_ONE_TO_ONE(QtQuickBackendConv, 3);
  IC_ONE_TO_ONE(WindowBehaviorConv, 3);
#undef IC_ONE_TO_ONE
}

namespace {

// A paired interface value's name is the native text form of its partner.
template <class N, class U, class ToText>
void ExpectPairsByName(const Ui::LazyMap<Ui::Conv<N, U>>& conv, ToText toText, const char* name) {
  // Round trips can't notice two pairs with their partners swapped, since the map stays
  // one-to-one. Comparing the key with the native text catches that.
  const QMetaEnum meta = QMetaEnum::fromType<U>();
  for (int i = 0; i < meta.keyCount(); ++i) {
    const auto ui = static_cast<U>(meta.value(i));
    if (!conv.HasBackward(ui)) continue;
    // Both texts are lowered because spelling may differ in case, as with the enumerators PANDOR
    // and Pandor. An alias key with another name would fail here, as its value yields the one text
    // of its partner.
    EXPECT_EQ(QtCommon::stdWToQString(toText(conv.Backward(ui))).toLower(), QString(meta.key(i)).toLower())
        << name << " " << meta.key(i);
  }
}

}  // namespace

// To add a map here, its native side needs a function giving wide text that matches the interface
// keys apart from case.
TEST(EnumMaps, RenumberedMapsPairTheValuesOfOneName) {
  ExpectPairsByName(Ui::DeviceTypeConv, Tolvane::Core::DeviceTypeToStr, "DeviceTypeConv");
  ExpectPairsByName(Ui::DeviceConnectionStateConv, Tolvane::Core::ClientConnectionStateToStr, "DeviceConnectionState");
  ExpectPairsByName(Ui::IntercomConnectionStateConv, Native::IntercomConnectionStateToStr, "IntercomConnectionState");
  ExpectPairsByName(Ui::IntercomOperationModeConv, Native::IntercomOperationModeToStr, "IntercomOperationModeConv");
  ExpectPairsByName(Ui::EFreeChannelSlotTypeConv, Native::EFreeChannelSlotTypeToStr, "EFreeChannelSlotTypeConv");
  ExpectPairsByName(Ui::IntercomRoleConv, Native::IntercomRoleToStr, "IntercomRoleConv");
  ExpectPairsByName(Ui::IntercomCommutationTypeConv, Native::IntercomCommutationTypeToStr, "IntercomCommutationType");
}

TEST(EnumMaps, UnpairedValuesReadAsTheDefaults) {
  struct Row {
    const char* what;
    // Results are widened to one integer type so that values of unrelated enumerations, including
    // a negative one, fit in a single table.
    long long got;
    long long want;
  };
  using TolvaneCommon::IntercomConnectionState;
  // The fallback is chosen per map and per direction and need not be 0: interface state Undefined
  // goes to native 240, native DECT Unknown to 2, and interface user value Undefined to -1. A few
  // rows show ordinary results for contrast, such as native Off reading as 1. Since the expected
  // values are plain numbers, renumbering an enumeration also shows up here.
  const Row rows[] = {
      {"native KP406M", static_cast<int>(Ui::DeviceTypeConv.Forward(static_cast<Core>(10))), 0},
      {"interface device 99", static_cast<int>(Ui::DeviceTypeConv.Backward(static_cast<Ui::DeviceType>(99))), 0},
      {"native state 240", static_cast<int>(Ui::IntercomConnectionStateConv.Forward(IntercomConnectionState::Disabled)),
       0},
      {"interface state Undefined",
       static_cast<int>(Ui::IntercomConnectionStateConv.Backward(Ui::IntercomConnectionState::Undefined)), 240},
      {"native state Off", static_cast<int>(Ui::IntercomConnectionStateConv.Forward(IntercomConnectionState::Off)), 1},
      {"interface mode Undefined",
       static_cast<int>(Ui::IntercomOperationModeConv.Backward(Ui::IntercomOperationMode::Undefined)), 0},
      {"native mode 18",
       static_cast<int>(Ui::IntercomOperationModeConv.Forward(static_cast<Native::IntercomOperationMode>(18))), 0},
      {"native DECT Unknown",
       static_cast<int>(Ui::DectRegistrationModeConv.Forward(Native::DectRegistrationModeType::Unknown)), 2},
      {"interface DECT Undefined",
       static_cast<int>(Ui::DectRegistrationModeConv.Backward(Ui::DectRegistrationMode::Undefined)), 0},
      {"native stretch DD", static_cast<int>(Ui::StretchBufferTypeConv.Forward(Tolvane::Core::StretchBufferType::DD)),
       0},
      {"interface DuplicateDelete",
       static_cast<int>(Ui::StretchBufferTypeConv.Backward(Ui::StretchBufferType::DuplicateDelete)), 0},
      {"native service Tolvane",
       static_cast<int>(Ui::PandorServiceTypeConv.Forward(Tolvane::Core::ServiceType::Tolvane)), 0},
      {"interface service Tolvane",
       static_cast<int>(Ui::PandorServiceTypeConv.Backward(Ui::PandorServiceType::Tolvane)), 0},
      {"native TapDeviceIn as service",
       static_cast<int>(Ui::ServiceTapModeConv.Forward(Native::IntercomTapMode::TapDeviceIn)), 0},
      {"native TapDeviceIn as intercom",
       static_cast<int>(Ui::IntercomTapModeConv.Forward(Native::IntercomTapMode::TapDeviceIn)), 3},
      {"service Disabled as intercom",
       static_cast<int>(Ui::ServiceTapModeToIntercomConv.Forward(Ui::ServiceTapMode::Disabled)), 0},
      {"native frame size Default", static_cast<int>(Ui::OpusFrameSizeConv.Forward(opus::FrameSize::Default)), 0},
      {"native EditInGain",
       static_cast<int>(Ui::EConnectionSpecialAbilityConv.Forward(Native::EConnectionSpecialAbility::EditInGain)), 0},
      {"interface UiDeviceId",
       static_cast<int>(Ui::AutomationParameterTypeConv.Backward(Ui::AutomationParameterType::UiDeviceId)), 0},
      {"native Message",
       static_cast<int>(Ui::AutomationParameterTypeConv.Forward(Native::Automation::ParameterType::Message)), 12},
      {"native resampler 5", static_cast<int>(Ui::AudioResamplerTypeConv.Forward(dsp::AudioResamplerType::Bez6)), 5},
      {"native user value -1", static_cast<int>(Ui::UserValueConv.Forward(RestApi::GPIO::UserValue::Undefined)), 0},
      {"interface user value Undefined", static_cast<int>(Ui::UserValueConv.Backward(Ui::UserValue::Undefined)), -1},
      {"native speak control 9",
       static_cast<int>(Ui::IntercomSpeakControlModeConv.Forward(static_cast<Native::IntercomSpeakControlMode>(9))), 3},
      {"native trunk role 7", static_cast<int>(Ui::TrunkRoleConv.Forward(static_cast<Native::TrunkRole>(7))), 2},
      {"native codec MP3 (not a console codec)",
       static_cast<int>(Ui::AudioCodecTypeConv.Forward(static_cast<media::AudioCodecType>(20))), 0},
      {"native test mode NotSet", static_cast<int>(Ui::TestModeConv.Forward(Tolvane::Core::ETestMode::NotSet)), 0},
      {"native graphics OpenVG", static_cast<int>(Ui::QtQuickBackendConv.Forward(QSGRendererInterface::OpenVG)), 0},
      {"native free slot Temporary",
       static_cast<int>(Ui::EFreeChannelSlotTypeConv.Forward(Native::EFreeChannelSlotType::Temporary)), 1},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.what;
}

TEST(EnumMaps, ThePresenceQueryTellsAMissFromTheDefault) {
  EXPECT_TRUE(Ui::AudioIoModeConv.HasForward(Native::EAudioIoMode::Default));
  // The value 8 has no partner, yet Forward returns Default for it just as it may for the paired
  // native Default. A caller that must tell the two apart has to ask HasForward first.
  EXPECT_FALSE(Ui::AudioIoModeConv.HasForward(static_cast<Native::EAudioIoMode>(8)));
  EXPECT_EQ(Ui::AudioIoModeConv.Forward(static_cast<Native::EAudioIoMode>(8)), Ui::AudioIoMode::Default);
  // The table above expects Backward to give 0 for this same value, so a returned number is no
  // proof that a pair exists.
  EXPECT_FALSE(Ui::IntercomOperationModeConv.HasBackward(Ui::IntercomOperationMode::Undefined));
  EXPECT_TRUE(Ui::IntercomOperationModeConv.HasBackward(Ui::IntercomOperationMode::Any));
  EXPECT_FALSE(Ui::DeviceTypeConv.HasForward(Core::KP406));
}

TEST(EnumMaps, TextMaps) {
  EXPECT_EQ(Ui::IntercomIoModeStrConv.Backward(Ui::IntercomIoMode::Out), QStringLiteral("Out"));
  EXPECT_EQ(Ui::IntercomIoModeStrConv.Forward(QStringLiteral("In")), Ui::IntercomIoMode::In);
  // Matching is case-sensitive: "Out" belongs to Out, but "out" finds no entry and falls back to
  // Io. Text from outside has to be spelled exactly, or a wrong direction results without an
  // error.
  EXPECT_EQ(Ui::IntercomIoModeStrConv.Forward(QStringLiteral("out")), Ui::IntercomIoMode::Io);
  EXPECT_EQ(Ui::IntercomIoModeStrConv.Forward(QString()), Ui::IntercomIoMode::Io);
  EXPECT_EQ(Ui::SipCallDirectionConv.Backward(Ui::SipCallDirection::Undefined), std::wstring());
  // This map is keyed by std::wstring where the one above uses QString, hence the wide literals.
  EXPECT_EQ(Ui::SipCallDirectionConv.Forward(L"Incoming"), Ui::SipCallDirection::Incoming);
  EXPECT_EQ(Ui::SipCallDirectionConv.Backward(Ui::SipCallDirection::Outgoing), L"Outgoing");
}

// Only values stored before the tests began are compared. Calling the maps again here would pass
// even if they had been filled too late for g_early.
TEST(EnumMaps, AGlobalObjectBuiltInStaticInitialisationSawThemFilled) {
  EXPECT_EQ(g_early.pandor, Ui::DeviceType::Pandor);
  // Off is 1 by the table above, so a zero left by a lookup in an unfilled map would not pass for
  // it.
  EXPECT_EQ(g_early.off, Ui::IntercomConnectionState::Off);
  EXPECT_EQ(g_early.anyKey, QStringLiteral("Any"));
}
