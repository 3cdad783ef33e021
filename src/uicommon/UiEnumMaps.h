// The two-way maps between the native enumerations and the interface's own (UiEnums.h), one per
// crossing, named after the interface enumeration: DeviceTypeConv.Forward(native) gives the
// interface value, Backward(interface value) the native one, and HasForward/HasBackward tell
// whether a value is paired. A lookup never fails: an unpaired value reads as the map's default,
// so a round trip through a default may not return the value it started from.
//
// Each map is built once, in UiEnumMaps*.cpp, on its first use (thread-safe). The names here are
// constant-initialised handles to them, valid before any dynamic initialisation, so a global
// object built in static initialisation (the display texts' and the translator's process-wide
// instances among them) finds every map filled, whatever order the files are initialised in
// (the order across files is unspecified, and GCC does not keep the partial order of inline
// variables within one either). The maps are never written afterwards and any thread may read
// them.
#pragma once

#include <QSGRendererInterface>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "base/Bimap.h"
#include "brain/RedundancyTypes.h"
#include "core/AudioResamplerType.h"
#include "core/SpectrumWindowType.h"
#include "intercom/AudioIoMode.h"
#include "intercom/AutomationCapabilities.h"
#include "intercom/AutomationIds.h"
#include "intercom/CallPageEnums.h"
#include "intercom/CommonRecords.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/ConnectionSubtype.h"
#include "intercom/DectRecords.h"
#include "intercom/GatewayBoards.h"
#include "intercom/IntercomEnums.h"
#include "intercom/IntercomSlot.h"
#include "intercom/OperationMode.h"
#include "intercom/PanelRecords.h"
#include "intercom/RtpState.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipRecords.h"
#include "intercom/TelephoneHybrid.h"
#include "intercom/TrunkTypes.h"
#include "intercom/UserPermissions.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/CoreStreamParams.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "mediatypes/AudioCodecType.h"
#include "mediatypes/NoiseReductionLevel.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "rest/AuditEventLog.h"
#include "rest/GPIO.h"
#include "uicommon/UiEnums.h"

namespace TolvaneCommon::Ui {

// Native on the left, interface on the right; with the presence query callers need to tell a
// miss from the default.
template <class Native, class UiEnum>
class Conv : public cmn::StrictBimap<Native, UiEnum> {
 public:
  using cmn::StrictBimap<Native, UiEnum>::StrictBimap;

  // The end iterator means the value has no pair, and nothing is inserted by asking. The answer
  // differs from comparing Forward's result with the default, because a paired value may
  // legitimately map to that default: in StretchBufferTypeConv native 0 and native 1 both read as
  // Default, but HasForward is true for 0 and false for 1. The members need "this->" because they
  // come from a base that depends on the template parameters.
  bool HasForward(const Native& native) const { return this->forward_.find(native) != this->forward_.end(); }
  // The same test on the reverse index, keyed by the interface value. Ask it before Backward
  // whenever the native result will be stored or sent on, since a miss comes back as an ordinary
  // native value, not as an error.
  bool HasBackward(const UiEnum& ui) const { return this->backward_.find(ui) != this->backward_.end(); }
  // What a value the map does not hold reads as, each way.
  const UiEnum& ForwardDefault() const { return this->defaultB_; }
  // Both default getters return a reference into the map itself, so it holds for as long as the
  // map does. For the maps reached through the handles below that is the life of the
  // function-local static.
  const Native& BackwardDefault() const { return this->defaultA_; }
};

// A map reached through the function that builds it on first use. Constant-initialised itself,
// so it may be read at any time, static initialisation included; it reads like the map.
template <class Map>
class LazyMap {
 public:
  // Only the function's address is stored and the function is not called, so creating a handle
  // builds nothing. It is explicit so that a bare function name does not turn into a handle
  // unnoticed.
  constexpr explicit LazyMap(const Map& (*instance)()) : instance_(instance) {}

  // Each call goes through the builder function, which constructs its local static the first time
  // and afterwards returns the same object. A global object whose constructor reads the map
  // finishes construction after it, and is therefore destroyed before it, so its destructor can
  // still read the map.
  const Map& Get() const { return instance_(); }
  // Lets a handle be passed where a function takes a const Map&. Template argument deduction does
  // not consider this conversion, so a function template that deduces the map's type from its
  // argument has to be given Get().
  operator const Map&() const { return instance_(); }  // NOLINT(google-explicit-constructor)

  // The argument type is left open because the handle knows only Map, not the two types inside it;
  // the map's own Forward decides what it accepts. decltype(auto) passes on exactly what that call
  // returns, where plain auto would drop a reference and make a copy.
  template <class A>
  decltype(auto) Forward(const A& a) const {
    // The first lookup through a handle is also what builds the map, so it costs more than later
    // ones, which pay only for the indirect call and the search.
    return Get().Forward(a);
  }
  // The reverse of Forward, under the same rules. The parameter is the interface value, or for a
  // map such as ServiceTapModeToIntercomConv simply the type on the right.
  template <class B>
  decltype(auto) Backward(const B& b) const {
    return Get().Backward(b);
  }
  // Members of a class template are compiled only when they are used. That is why this handle also
  // serves the plain cmn::Bimap maps: such a map has to provide only the operations somebody calls
  // on it, not the ones Conv adds.
  template <class A>
  bool HasForward(const A& a) const {
    return Get().HasForward(a);
  }
  // Answers for the right-hand value. The two presence queries are independent: a value can be
  // paired in one direction while the default read in the other direction is not in the map at
  // all.
  template <class B>
  bool HasBackward(const B& b) const {
    return Get().HasBackward(b);
  }
  // Useful for telling a caller what an unpaired native value will look like, without having to
  // look up a value known to be missing.
  decltype(auto) ForwardDefault() const { return Get().ForwardDefault(); }
  // For the maps in UiEnumMaps2.cpp built from two enumerations this is the native value of number
  // zero, whether or not zero is among the paired numbers.
  decltype(auto) BackwardDefault() const { return Get().BackwardDefault(); }

 private:
  // A plain function pointer, since its value must be a compile-time constant; a std::function
  // could not be constant-initialised. It is called without a null check, so a new handle must be
  // given a real builder, as those below are.
  const Map& (*instance_)();
};

namespace detail {

// Of a native value listed twice the first pair stays.
template <class Native, class UiEnum>
Conv<Native, UiEnum> MakeConv(std::initializer_list<std::pair<Native, UiEnum>> pairs, Native native, UiEnum ui) {
  // The pairs pass through an ordered map first, so their order in the list does not matter except
  // between duplicates.
  std::map<Native, UiEnum> forward;
  // emplace leaves an existing key alone, which is what keeps the first pair. Given {1, X} and {1,
  // Y}, native 1 stays with X and the pair with Y is dropped before the two-way map is made, so Y
  // is not paired through it either. Assigning with operator[] would make the last pair win.
  for (const auto& [n, u] : pairs) forward.emplace(n, u);
  // This uses the constructor inherited from StrictBimap, which takes the finished one-way map. It
  // says nothing about defaults, so they have to be set before the object is handed out.
  Conv<Native, UiEnum> conv(forward);
  // Side A is the native one: this is what Backward gives for an interface value without a pair.
  conv.SetDefaultA(native);
  // Side B is the interface one: this is what Forward gives for a native value without a pair.
  // Neither default is added as a pair, so HasForward and HasBackward are not affected by it.
  conv.SetDefaultB(ui);
  // Returned by value, so the caller's static becomes the map's lasting home. The setters are used
  // on the local object only; afterwards the map is reached through const references.
  return conv;
}

// Each listed number pairs the native and the interface value of that number.
template <class Native, class UiEnum>
Conv<Native, UiEnum> MakeSameNumberConv(std::initializer_list<std::int64_t> numbers, Native native, UiEnum ui) {
  // Listing the numbers, instead of casting whatever arrives, is what limits the conversion: a
  // number outside the list reads as the default and is not turned into an interface value that
  // has no name.
  std::map<Native, UiEnum> forward;
  // The casts do not check that either enumeration has an enumerator of that number, so the list
  // must hold only numbers that mean the same on both sides. Renumbering one enumeration still
  // compiles and silently changes the pairs. A number listed twice gives the same pair twice and
  // does no harm. The signed 64-bit type leaves room for negative numbers such as the -1 of the
  // resampler map.
  for (const std::int64_t n : numbers) forward.emplace(static_cast<Native>(n), static_cast<UiEnum>(n));
  Conv<Native, UiEnum> conv(forward);
  // The defaults are passed separately because they need not be in the number list: the codec map
  // uses native number 0 here although 0 is not one of its numbers.
  conv.SetDefaultA(native);
  conv.SetDefaultB(ui);
  return conv;
}

}  // namespace detail

namespace detail {
// These are functions and not variables because a function's address is a constant while the map
// behind it is not. Adding a map takes three matching parts: the declaration here, the handle
// further down and one definition in a source file. A forgotten definition compiles and shows up
// only at link time.
const Conv<Tolvane::Core::ClientConnectionState, DeviceConnectionState>& DeviceConnectionStateConvInstance();
// Inside this namespace an unqualified name finds the interface enumeration first and the
// TolvaneCommon prefix selects the native one. Where both share a name, as IntercomIoMode does,
// dropping the prefix would put the interface type on both sides.
const Conv<TolvaneCommon::IntercomAbonentTypes, AbonentType>& AbonentTypeConvInstance();
const Conv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType>& AbonentCellTypeConvInstance();
const Conv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState>& IntercomConnectionStateConvInstance();
const Conv<TolvaneCommon::IntercomIoMode, IntercomIoMode>& IntercomIoModeConvInstance();
// Keyed by text, not by a native enumeration, and declared as a plain cmn::Bimap, so the queries
// that Conv adds are not part of it. It shares its interface enumeration with
// IntercomIoModeConvInstance but is a separate map: a new mode has to be added to each.
const cmn::Bimap<QString, IntercomIoMode>& IntercomIoModeStrConvInstance();
const Conv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode>& IntercomOperationModeConvInstance();
const Conv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode>& DectRegistrationModeConvInstance();
const Conv<TolvaneCommon::IntercomRole, IntercomRole>& IntercomRoleConvInstance();
const Conv<TolvaneCommon::IntercomTapMode, IntercomTapMode>& IntercomTapModeConvInstance();
// The second map from the native IntercomTapMode, this time to ServiceTapMode. The handle a caller
// picks decides which interface enumeration it gets.
const Conv<TolvaneCommon::IntercomTapMode, ServiceTapMode>& ServiceTapModeConvInstance();
// Both sides are interface enumerations here. ServiceTapMode takes the native place, so Forward
// goes from ServiceTapMode to the interface's IntercomTapMode and Backward returns.
const Conv<ServiceTapMode, IntercomTapMode>& ServiceTapModeToIntercomConvInstance();
const Conv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode>& IntercomVoxModeConvInstance();
const Conv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType>& EFreeChannelSlotTypeConvInstance();
const Conv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>& IntercomSpeakControlModeConvInstance();
const Conv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode>& IntercomStateControlModeConvInstance();
const Conv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType>& IntercomConnectionTypeConvInstance();
const Conv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType>& IntercomCommutationTypeConvInstance();
const Conv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus>& IntercomNetworkStatusConvInstance();
const Conv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps>& IntercomPartnerCapsConvInstance();
const Conv<Tolvane::Core::DeviceType, DeviceType>& DeviceTypeConvInstance();
const Conv<TolvaneCommon::SipStatus, SipStatus>& SipStatusConvInstance();
const Conv<Tolvane::Core::SystemName, SystemName>& SystemNameConvInstance();
const Conv<TolvaneCommon::SipCallState, SipCallState>& SipCallStateConvInstance();
const Conv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>& CallActionOnBusyAbonentConvInstance();
// Keyed by std::wstring, whereas the other text map uses QString, so a caller holding a QString
// has to convert it first.
const cmn::Bimap<std::wstring, SipCallDirection>& SipCallDirectionConvInstance();
const Conv<Redundancy::RedundancyRole, ServerRedundancyRole>& ServerRedundancyRoleConvInstance();
// The two sides have unrelated names: a ServicesControl value on the native side is shown as a
// ServerRedundancyState.
const Conv<Redundancy::ServicesControl, ServerRedundancyState>& ServerRedundancyStateConvInstance();
const Conv<Redundancy::RedundancyConnectionState, RedundancyConnectionState>& RedundancyConnectionStateConvInstance();
const Conv<Tolvane::Core::StreamingProtocol, StreamingProtocol>& StreamingProtocolConvInstance();
// The lower-case media namespace is not the Media namespace that holds the native
// NoiseReductionLevel below; C++ names are case-sensitive and the two are distinct.
const Conv<media::AudioCodecType, AudioCodecType>& AudioCodecTypeConvInstance();
const Conv<dsp::AudioResamplerType, AudioResamplerType>& AudioResamplerTypeConvInstance();
const Conv<TolvaneCommon::Kp401Mode, Kp401Mode>& Kp401ModeConvInstance();
const Conv<TolvaneCommon::DectAbonentType, DectAbonentType>& DectAbonentTypeConvInstance();
const Conv<TolvaneCommon::DectCtrlType, DectCtrlType>& DectCtrlTypeConvInstance();
const Conv<TolvaneCommon::EAudioIoMode, AudioIoMode>& AudioIoModeConvInstance();
const Conv<TolvaneCommon::Language, UiLanguage>& UiLanguageConvInstance();
const Conv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel>& NoiseReductionLevelConvInstance();
const Conv<TolvaneCommon::UserRole, UserRole>& UserRoleConvInstance();
const Conv<TolvaneCommon::EConnectionSpecialAbility, EConnectionSpecialAbility>&
EConnectionSpecialAbilityConvInstance();
const Conv<Redundancy::ServerRunningMode, ServerRunningMode>& ServerRunningModeConvInstance();
const Conv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode>& PageSwitchingModeConvInstance();
const Conv<TolvaneCommon::Kp4xxIsolatedPageMode, EKp4xxIsolatedPageMode>& Kp4xxIsolatedPageModeConvInstance();
const Conv<Tolvane::Core::StretchBufferType, StretchBufferType>& StretchBufferTypeConvInstance();
const Conv<RestApi::GPIO::UserValue, UserValue>& UserValueConvInstance();
const Conv<TolvaneCommon::PflType, PflType>& PflTypeConvInstance();
const Conv<Tolvane::Core::ETestMode, ETestMode>& TestModeConvInstance();
const Conv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode>& SourceTransmissionModeConvInstance();
const Conv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode>& TelHybridConferenceModeConvInstance();
const Conv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>&
TelephoneHybridCallAutoHangupConvInstance();
// This has the same two types as TelephoneHybridAirSwitchModeConvInstance further down, but it is
// its own function with its own map. A pair changed in one is not changed in the other.
const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>&
TelHybridAirSwitchModeConvInstance();
const Conv<TolvaneCommon::Automation::AutomatonType, AutomatonType>& AutomatonTypeConvInstance();
const Conv<TolvaneCommon::Automation::ParameterType, AutomationParameterType>& AutomationParameterTypeConvInstance();
const Conv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype>&
IntercomConnectionSubtypeConvInstance();
const Conv<opus::AppType, OpusAppType>& OpusAppTypeConvInstance();
const Conv<opus::FrameSize, OpusFrameSize>& OpusFrameSizeConvInstance();
const Conv<opus::Bandwidth, OpusBandwidth>& OpusBandwidthConvInstance();
const Conv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>& RtpPayloadProtocolVersionConvInstance();
const Conv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>&
IncomingConnectionIndicationConvInstance();
const Conv<TolvaneCommon::Kp404BoardType, Kp404BoardType>& Kp404BoardTypeConvInstance();
const Conv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>&
Kp404MicBoardGainAdjustingModeConvInstance();
const Conv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType>& AudioSpectrumAnalyzerWindowTypeConvInstance();
// Since its signature equals that of TelHybridAirSwitchModeConvInstance, the compiler cannot
// notice if the two are exchanged in a handle; for maps with differing types such a mix-up does
// not compile.
const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>&
TelephoneHybridAirSwitchModeConvInstance();
const Conv<TolvaneCommon::TrunkRole, TrunkRole>& TrunkRoleConvInstance();
const Conv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode>& TrunkOperationModeConvInstance();
const Conv<AuditEventLog::EActionType, EAuditActionType>& AuditActionTypeConvInstance();
const Conv<TolvaneCommon::RtpStreamState, RtpStreamState>& RtpStreamStateConvInstance();
const Conv<Tolvane::Core::ServiceType, PandorServiceType>& PandorServiceTypeConvInstance();
const Conv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode>& CommutatorTapControlModeConvInstance();
const Conv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass>& Kp4xxDeviceClassConvInstance();
// The left side is Qt's own enumeration of graphics interfaces, so its values are set by the Qt
// headers the program is built with and not by this code base.
const Conv<QSGRendererInterface::GraphicsApi, QtQuickBackend>& QtQuickBackendConvInstance();
const Conv<TolvaneCommon::WindowBehavior, WindowBehavior>& WindowBehaviorConvInstance();
}  // namespace detail

// inline gives the whole program one handle although many files include this header, and constexpr
// makes the compiler reject an initialiser that would need to run at start-up. The map type is
// spelled out and must agree with the builder's return type, so a handle pointing at a builder of
// another type is a compile error.
inline constexpr LazyMap<Conv<Tolvane::Core::ClientConnectionState, DeviceConnectionState>> DeviceConnectionStateConv{
    &detail::DeviceConnectionStateConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomAbonentTypes, AbonentType>> AbonentTypeConv{
    &detail::AbonentTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType>> AbonentCellTypeConv{
    &detail::AbonentCellTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState>>
    IntercomConnectionStateConv{&detail::IntercomConnectionStateConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomIoMode, IntercomIoMode>> IntercomIoModeConv{
    &detail::IntercomIoModeConvInstance};
// The handle works over a plain Bimap just as over a Conv, because LazyMap asks nothing of its map
// type until a member is called.
inline constexpr LazyMap<cmn::Bimap<QString, IntercomIoMode>> IntercomIoModeStrConv{
    &detail::IntercomIoModeStrConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode>> IntercomOperationModeConv{
    &detail::IntercomOperationModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode>> DectRegistrationModeConv{
    &detail::DectRegistrationModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomRole, IntercomRole>> IntercomRoleConv{
    &detail::IntercomRoleConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomTapMode, IntercomTapMode>> IntercomTapModeConv{
    &detail::IntercomTapModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomTapMode, ServiceTapMode>> ServiceTapModeConv{
    &detail::ServiceTapModeConvInstance};
// Read the direction from the type arguments and not from habit: here Forward expects a
// ServiceTapMode, while in ServiceTapModeConv above ServiceTapMode is what Forward returns.
inline constexpr LazyMap<Conv<ServiceTapMode, IntercomTapMode>> ServiceTapModeToIntercomConv{
    &detail::ServiceTapModeToIntercomConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode>> IntercomVoxModeConv{
    &detail::IntercomVoxModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType>> EFreeChannelSlotTypeConv{
    &detail::EFreeChannelSlotTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>>
    IntercomSpeakControlModeConv{&detail::IntercomSpeakControlModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode>>
    IntercomStateControlModeConv{&detail::IntercomStateControlModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType>>
    IntercomConnectionTypeConv{&detail::IntercomConnectionTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType>>
    IntercomCommutationTypeConv{&detail::IntercomCommutationTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus>> IntercomNetworkStatusConv{
    &detail::IntercomNetworkStatusConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps>> IntercomPartnerCapsConv{
    &detail::IntercomPartnerCapsConvInstance};
inline constexpr LazyMap<Conv<Tolvane::Core::DeviceType, DeviceType>> DeviceTypeConv{&detail::DeviceTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::SipStatus, SipStatus>> SipStatusConv{&detail::SipStatusConvInstance};
inline constexpr LazyMap<Conv<Tolvane::Core::SystemName, SystemName>> SystemNameConv{&detail::SystemNameConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::SipCallState, SipCallState>> SipCallStateConv{
    &detail::SipCallStateConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>>
    CallActionOnBusyAbonentConv{&detail::CallActionOnBusyAbonentConvInstance};
// Forward takes the direction as a wide string and Backward gives that string back, so Backward's
// result is text and not a number.
inline constexpr LazyMap<cmn::Bimap<std::wstring, SipCallDirection>> SipCallDirectionConv{
    &detail::SipCallDirectionConvInstance};
inline constexpr LazyMap<Conv<Redundancy::RedundancyRole, ServerRedundancyRole>> ServerRedundancyRoleConv{
    &detail::ServerRedundancyRoleConvInstance};
inline constexpr LazyMap<Conv<Redundancy::ServicesControl, ServerRedundancyState>> ServerRedundancyStateConv{
    &detail::ServerRedundancyStateConvInstance};
inline constexpr LazyMap<Conv<Redundancy::RedundancyConnectionState, RedundancyConnectionState>>
    RedundancyConnectionStateConv{&detail::RedundancyConnectionStateConvInstance};
inline constexpr LazyMap<Conv<Tolvane::Core::StreamingProtocol, StreamingProtocol>> StreamingProtocolConv{
    &detail::StreamingProtocolConvInstance};
inline constexpr LazyMap<Conv<media::AudioCodecType, AudioCodecType>> AudioCodecTypeConv{
    &detail::AudioCodecTypeConvInstance};
inline constexpr LazyMap<Conv<dsp::AudioResamplerType, AudioResamplerType>> AudioResamplerTypeConv{
    &detail::AudioResamplerTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Kp401Mode, Kp401Mode>> Kp401ModeConv{&detail::Kp401ModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::DectAbonentType, DectAbonentType>> DectAbonentTypeConv{
    &detail::DectAbonentTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::DectCtrlType, DectCtrlType>> DectCtrlTypeConv{
    &detail::DectCtrlTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::EAudioIoMode, AudioIoMode>> AudioIoModeConv{
    &detail::AudioIoModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Language, UiLanguage>> UiLanguageConv{&detail::UiLanguageConvInstance};
inline constexpr LazyMap<Conv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel>>
    NoiseReductionLevelConv{&detail::NoiseReductionLevelConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::UserRole, UserRole>> UserRoleConv{&detail::UserRoleConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::EConnectionSpecialAbility, EConnectionSpecialAbility>>
    EConnectionSpecialAbilityConv{&detail::EConnectionSpecialAbilityConvInstance};
inline constexpr LazyMap<Conv<Redundancy::ServerRunningMode, ServerRunningMode>> ServerRunningModeConv{
    &detail::ServerRunningModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode>> PageSwitchingModeConv{
    &detail::PageSwitchingModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Kp4xxIsolatedPageMode, EKp4xxIsolatedPageMode>> Kp4xxIsolatedPageModeConv{
    &detail::Kp4xxIsolatedPageModeConvInstance};
inline constexpr LazyMap<Conv<Tolvane::Core::StretchBufferType, StretchBufferType>> StretchBufferTypeConv{
    &detail::StretchBufferTypeConvInstance};
inline constexpr LazyMap<Conv<RestApi::GPIO::UserValue, UserValue>> UserValueConv{&detail::UserValueConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::PflType, PflType>> PflTypeConv{&detail::PflTypeConvInstance};
inline constexpr LazyMap<Conv<Tolvane::Core::ETestMode, ETestMode>> TestModeConv{&detail::TestModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode>>
    SourceTransmissionModeConv{&detail::SourceTransmissionModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode>>
    TelHybridConferenceModeConv{&detail::TelHybridConferenceModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>>
    TelephoneHybridCallAutoHangupConv{&detail::TelephoneHybridCallAutoHangupConvInstance};
// The type alone does not tell this handle from TelephoneHybridAirSwitchModeConv; only the builder
// it names does.
inline constexpr LazyMap<Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>>
    TelHybridAirSwitchModeConv{&detail::TelHybridAirSwitchModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Automation::AutomatonType, AutomatonType>> AutomatonTypeConv{
    &detail::AutomatonTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Automation::ParameterType, AutomationParameterType>>
    AutomationParameterTypeConv{&detail::AutomationParameterTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype>>
    IntercomConnectionSubtypeConv{&detail::IntercomConnectionSubtypeConvInstance};
inline constexpr LazyMap<Conv<opus::AppType, OpusAppType>> OpusAppTypeConv{&detail::OpusAppTypeConvInstance};
inline constexpr LazyMap<Conv<opus::FrameSize, OpusFrameSize>> OpusFrameSizeConv{&detail::OpusFrameSizeConvInstance};
inline constexpr LazyMap<Conv<opus::Bandwidth, OpusBandwidth>> OpusBandwidthConv{&detail::OpusBandwidthConvInstance};
inline constexpr LazyMap<Conv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>>
    RtpPayloadProtocolVersionConv{&detail::RtpPayloadProtocolVersionConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>>
    IncomingConnectionIndicationConv{&detail::IncomingConnectionIndicationConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Kp404BoardType, Kp404BoardType>> Kp404BoardTypeConv{
    &detail::Kp404BoardTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>>
    Kp404MicBoardGainAdjustingModeConv{&detail::Kp404MicBoardGainAdjustingModeConvInstance};
inline constexpr LazyMap<Conv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType>>
    AudioSpectrumAnalyzerWindowTypeConv{&detail::AudioSpectrumAnalyzerWindowTypeConvInstance};
// Pairs the same enumerations as TelHybridAirSwitchModeConv but reads another map, built
// separately on its own first use.
inline constexpr LazyMap<Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>>
    TelephoneHybridAirSwitchModeConv{&detail::TelephoneHybridAirSwitchModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::TrunkRole, TrunkRole>> TrunkRoleConv{&detail::TrunkRoleConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode>> TrunkOperationModeConv{
    &detail::TrunkOperationModeConvInstance};
inline constexpr LazyMap<Conv<AuditEventLog::EActionType, EAuditActionType>> AuditActionTypeConv{
    &detail::AuditActionTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::RtpStreamState, RtpStreamState>> RtpStreamStateConv{
    &detail::RtpStreamStateConvInstance};
inline constexpr LazyMap<Conv<Tolvane::Core::ServiceType, PandorServiceType>> PandorServiceTypeConv{
    &detail::PandorServiceTypeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode>>
    CommutatorTapControlModeConv{&detail::CommutatorTapControlModeConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass>> Kp4xxDeviceClassConv{
    &detail::Kp4xxDeviceClassConvInstance};
// Being constant-initialised, this too can be read early in start-up, for instance while the
// rendering backend is still being chosen.
inline constexpr LazyMap<Conv<QSGRendererInterface::GraphicsApi, QtQuickBackend>> QtQuickBackendConv{
    &detail::QtQuickBackendConvInstance};
inline constexpr LazyMap<Conv<TolvaneCommon::WindowBehavior, WindowBehavior>> WindowBehaviorConv{
    &detail::WindowBehaviorConvInstance};

}  // namespace TolvaneCommon::Ui
