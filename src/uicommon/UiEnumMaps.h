// The two-way maps between the native enumerations and the interface's own (UiEnums.h), one per
// crossing, named after the interface enumeration: DeviceTypeConv.Forward(native) gives the
// interface value, Backward(interface value) the native one, and HasForward/HasBackward tell
// whether a value is paired. A lookup never fails: an unpaired value reads as the map's default,
// so a round trip through a default may not return the value it started from.
//
// The maps are inline variables: in every file that includes this header they are built before
// anything defined after the include, so a global object built in static initialisation (the
// display texts' and the translator's process-wide instances among them) sees them filled. They
// are never written afterwards and any thread may read them.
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

  bool HasForward(const Native& native) const { return this->forward_.find(native) != this->forward_.end(); }
  bool HasBackward(const UiEnum& ui) const { return this->backward_.find(ui) != this->backward_.end(); }
};

namespace detail {

// Of a native value listed twice the first pair stays.
template <class Native, class UiEnum>
Conv<Native, UiEnum> MakeConv(std::initializer_list<std::pair<Native, UiEnum>> pairs, Native native, UiEnum ui) {
  std::map<Native, UiEnum> forward;
  for (const auto& [n, u] : pairs) forward.emplace(n, u);
  Conv<Native, UiEnum> conv(forward);
  conv.SetDefaultA(native);
  conv.SetDefaultB(ui);
  return conv;
}

// Each listed number pairs the native and the interface value of that number.
template <class Native, class UiEnum>
Conv<Native, UiEnum> MakeSameNumberConv(std::initializer_list<std::int64_t> numbers, Native native, UiEnum ui) {
  std::map<Native, UiEnum> forward;
  for (const std::int64_t n : numbers) forward.emplace(static_cast<Native>(n), static_cast<UiEnum>(n));
  Conv<Native, UiEnum> conv(forward);
  conv.SetDefaultA(native);
  conv.SetDefaultB(ui);
  return conv;
}

}  // namespace detail

inline const Conv<Tolvane::Core::ClientConnectionState, DeviceConnectionState> DeviceConnectionStateConv =
    detail::MakeConv<Tolvane::Core::ClientConnectionState, DeviceConnectionState>(
        {{static_cast<Tolvane::Core::ClientConnectionState>(0), DeviceConnectionState::Disconnected},
         {static_cast<Tolvane::Core::ClientConnectionState>(1), DeviceConnectionState::Connected},
         {static_cast<Tolvane::Core::ClientConnectionState>(2), DeviceConnectionState::NotConfigured}},
        Tolvane::Core::ClientConnectionState{}, DeviceConnectionState::NotConfigured);
inline const Conv<TolvaneCommon::IntercomAbonentTypes, AbonentType> AbonentTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomAbonentTypes, AbonentType>(
        {0, 1}, TolvaneCommon::IntercomAbonentTypes{}, AbonentType::Abonent);
inline const Conv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType> AbonentCellTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType>(
        {0, 1, 2}, TolvaneCommon::IntercomAbonentCellTypes{}, AbonentCellType::Regular);
inline const Conv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState> IntercomConnectionStateConv =
    detail::MakeConv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState>(
        {{static_cast<TolvaneCommon::IntercomConnectionState>(0), IntercomConnectionState::Off},
         {static_cast<TolvaneCommon::IntercomConnectionState>(1), IntercomConnectionState::Listen},
         {static_cast<TolvaneCommon::IntercomConnectionState>(2), IntercomConnectionState::Speak},
         {static_cast<TolvaneCommon::IntercomConnectionState>(3), IntercomConnectionState::Dialog},
         {static_cast<TolvaneCommon::IntercomConnectionState>(4), IntercomConnectionState::Tap}},
        static_cast<TolvaneCommon::IntercomConnectionState>(240), IntercomConnectionState::Undefined);
inline const Conv<TolvaneCommon::IntercomIoMode, IntercomIoMode> IntercomIoModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomIoMode, IntercomIoMode>(
        {0, 1, 2}, TolvaneCommon::IntercomIoMode{}, IntercomIoMode::Io);
inline const cmn::Bimap<QString, IntercomIoMode> IntercomIoModeStrConv({{QStringLiteral("Io"), IntercomIoMode::Io},
                                                                        {QStringLiteral("In"), IntercomIoMode::In},
                                                                        {QStringLiteral("Out"), IntercomIoMode::Out}},
                                                                       QString(), IntercomIoMode::Io);
inline const Conv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode> IntercomOperationModeConv =
    detail::MakeConv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode>(
        {{static_cast<TolvaneCommon::IntercomOperationMode>(0), static_cast<IntercomOperationMode>(1)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(1), static_cast<IntercomOperationMode>(2)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(2), static_cast<IntercomOperationMode>(3)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(3), static_cast<IntercomOperationMode>(4)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(4), static_cast<IntercomOperationMode>(5)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(5), static_cast<IntercomOperationMode>(7)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(6), static_cast<IntercomOperationMode>(6)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(7), static_cast<IntercomOperationMode>(8)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(8), static_cast<IntercomOperationMode>(9)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(9), static_cast<IntercomOperationMode>(10)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(10), static_cast<IntercomOperationMode>(11)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(11), static_cast<IntercomOperationMode>(12)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(12), static_cast<IntercomOperationMode>(13)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(13), static_cast<IntercomOperationMode>(14)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(14), static_cast<IntercomOperationMode>(15)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(15), static_cast<IntercomOperationMode>(16)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(16), static_cast<IntercomOperationMode>(17)},
         {static_cast<TolvaneCommon::IntercomOperationMode>(17), static_cast<IntercomOperationMode>(18)}},
        TolvaneCommon::IntercomOperationMode{}, IntercomOperationMode::Undefined);
inline const Conv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode> DectRegistrationModeConv =
    detail::MakeConv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode>(
        {{static_cast<TolvaneCommon::DectRegistrationModeType>(0), DectRegistrationMode::Roaming},
         {static_cast<TolvaneCommon::DectRegistrationModeType>(1), DectRegistrationMode::Direct}},
        TolvaneCommon::DectRegistrationModeType{}, DectRegistrationMode::Undefined);
inline const Conv<TolvaneCommon::IntercomRole, IntercomRole> IntercomRoleConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomRole, IntercomRole>(
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, TolvaneCommon::IntercomRole{}, IntercomRole::Default);
inline const Conv<TolvaneCommon::IntercomTapMode, IntercomTapMode> IntercomTapModeConv =
    detail::MakeConv<TolvaneCommon::IntercomTapMode, IntercomTapMode>(
        {{static_cast<TolvaneCommon::IntercomTapMode>(1), IntercomTapMode::TapIn},
         {static_cast<TolvaneCommon::IntercomTapMode>(2), IntercomTapMode::TapOut},
         {static_cast<TolvaneCommon::IntercomTapMode>(3), IntercomTapMode::TapAbonent},
         {static_cast<TolvaneCommon::IntercomTapMode>(5), IntercomTapMode::TapDeviceIn},
         {static_cast<TolvaneCommon::IntercomTapMode>(7), IntercomTapMode::TapDevice}},
        TolvaneCommon::IntercomTapMode{}, IntercomTapMode::TapIn);
inline const Conv<TolvaneCommon::IntercomTapMode, ServiceTapMode> ServiceTapModeConv =
    detail::MakeConv<TolvaneCommon::IntercomTapMode, ServiceTapMode>(
        {{static_cast<TolvaneCommon::IntercomTapMode>(1), ServiceTapMode::TapIn},
         {static_cast<TolvaneCommon::IntercomTapMode>(2), ServiceTapMode::TapOut},
         {static_cast<TolvaneCommon::IntercomTapMode>(3), ServiceTapMode::TapAbonent},
         {static_cast<TolvaneCommon::IntercomTapMode>(7), ServiceTapMode::TapDevice}},
        TolvaneCommon::IntercomTapMode{}, ServiceTapMode::Disabled);
inline const Conv<ServiceTapMode, IntercomTapMode> ServiceTapModeToIntercomConv =
    detail::MakeConv<ServiceTapMode, IntercomTapMode>({{ServiceTapMode::TapIn, IntercomTapMode::TapIn},
                                                       {ServiceTapMode::TapOut, IntercomTapMode::TapOut},
                                                       {ServiceTapMode::TapAbonent, IntercomTapMode::TapAbonent},
                                                       {ServiceTapMode::TapDevice, IntercomTapMode::TapDevice}},
                                                      ServiceTapMode::Disabled, IntercomTapMode::TapIn);
inline const Conv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode> IntercomVoxModeConv =
    detail::MakeConv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode>(
        {{static_cast<TolvaneCommon::IntercomVoxMode>(512), IntercomVoxMode::OffSpeak},
         {static_cast<TolvaneCommon::IntercomVoxMode>(513), IntercomVoxMode::ListenSpeak},
         {static_cast<TolvaneCommon::IntercomVoxMode>(516), IntercomVoxMode::TapSpeak},
         {static_cast<TolvaneCommon::IntercomVoxMode>(768), IntercomVoxMode::OffDialog},
         {static_cast<TolvaneCommon::IntercomVoxMode>(769), IntercomVoxMode::ListenDialog},
         {static_cast<TolvaneCommon::IntercomVoxMode>(772), IntercomVoxMode::TapDialog}},
        TolvaneCommon::IntercomVoxMode{}, IntercomVoxMode::OffSpeak);
inline const Conv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType> EFreeChannelSlotTypeConv =
    detail::MakeConv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType>(
        {{static_cast<TolvaneCommon::EFreeChannelSlotType>(0), EFreeChannelSlotType::Temporary},
         {static_cast<TolvaneCommon::EFreeChannelSlotType>(1), EFreeChannelSlotType::Permanent},
         {static_cast<TolvaneCommon::EFreeChannelSlotType>(2), EFreeChannelSlotType::Invisible}},
        TolvaneCommon::EFreeChannelSlotType{}, EFreeChannelSlotType::Permanent);
inline const Conv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode> IntercomSpeakControlModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>(
        {0, 1, 2, 3}, static_cast<TolvaneCommon::IntercomSpeakControlMode>(3), IntercomSpeakControlMode::Unavailable);
inline const Conv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode> IntercomStateControlModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode>(
        {0, 1}, TolvaneCommon::IntercomStateControlMode{}, IntercomStateControlMode::Classic);
inline const Conv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType> IntercomConnectionTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType>(
        {0, 1}, TolvaneCommon::IntercomConnectionType{}, IntercomConnectionType::PartnerConnection);
inline const Conv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType> IntercomCommutationTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType>(
        {0, 1}, TolvaneCommon::IntercomCommutationType{}, IntercomCommutationType::Voder);
inline const Conv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus> IntercomNetworkStatusConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus>(
        {0, 1}, TolvaneCommon::IntercomNetworkStatus{}, IntercomNetworkStatus::NetDisconnected);
inline const Conv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps> IntercomPartnerCapsConv =
    detail::MakeSameNumberConv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps>(
        {0, 1}, TolvaneCommon::IntercomPartnerCaps{}, IntercomPartnerCaps::WithControl);
inline const Conv<Tolvane::Core::DeviceType, DeviceType> DeviceTypeConv =
    detail::MakeConv<Tolvane::Core::DeviceType, DeviceType>(
        {{static_cast<Tolvane::Core::DeviceType>(0), DeviceType::None},
         {static_cast<Tolvane::Core::DeviceType>(1), DeviceType::KP404},
         {static_cast<Tolvane::Core::DeviceType>(2), DeviceType::KP407},
         {static_cast<Tolvane::Core::DeviceType>(3), DeviceType::Desktop},
         {static_cast<Tolvane::Core::DeviceType>(4), DeviceType::KP401},
         {static_cast<Tolvane::Core::DeviceType>(5), DeviceType::KP402},
         {static_cast<Tolvane::Core::DeviceType>(6), DeviceType::KP403},
         {static_cast<Tolvane::Core::DeviceType>(7), DeviceType::KP403BP},
         {static_cast<Tolvane::Core::DeviceType>(8), DeviceType::KP405},
         {static_cast<Tolvane::Core::DeviceType>(12), DeviceType::KP408},
         {static_cast<Tolvane::Core::DeviceType>(13), DeviceType::KP410},
         {static_cast<Tolvane::Core::DeviceType>(14), DeviceType::KP412},
         {static_cast<Tolvane::Core::DeviceType>(15), DeviceType::KP416},
         {static_cast<Tolvane::Core::DeviceType>(16), DeviceType::KP416S},
         {static_cast<Tolvane::Core::DeviceType>(17), DeviceType::KP420},
         {static_cast<Tolvane::Core::DeviceType>(18), DeviceType::KP424},
         {static_cast<Tolvane::Core::DeviceType>(19), DeviceType::KP440},
         {static_cast<Tolvane::Core::DeviceType>(20), DeviceType::KP440T},
         {static_cast<Tolvane::Core::DeviceType>(21), DeviceType::KP432},
         {static_cast<Tolvane::Core::DeviceType>(22), DeviceType::SipProxy},
         {static_cast<Tolvane::Core::DeviceType>(23), DeviceType::Trunk},
         {static_cast<Tolvane::Core::DeviceType>(24), DeviceType::Ingest},
         {static_cast<Tolvane::Core::DeviceType>(25), DeviceType::Virtual},
         {static_cast<Tolvane::Core::DeviceType>(26), DeviceType::DECT},
         {static_cast<Tolvane::Core::DeviceType>(27), DeviceType::Pandor}},
        Tolvane::Core::DeviceType{}, DeviceType::None);
inline const Conv<TolvaneCommon::SipStatus, SipStatus> SipStatusConv =
    detail::MakeConv<TolvaneCommon::SipStatus, SipStatus>(
        {{static_cast<TolvaneCommon::SipStatus>(0), SipStatus::Disabled},
         {static_cast<TolvaneCommon::SipStatus>(1), SipStatus::SipRegError},
         {static_cast<TolvaneCommon::SipStatus>(2), SipStatus::Online},
         {static_cast<TolvaneCommon::SipStatus>(3), SipStatus::Connecting},
         {static_cast<TolvaneCommon::SipStatus>(4), SipStatus::Conversation}},
        TolvaneCommon::SipStatus{}, SipStatus::None);
inline const Conv<Tolvane::Core::SystemName, SystemName> SystemNameConv =
    detail::MakeSameNumberConv<Tolvane::Core::SystemName, SystemName>(
        {0, 1, 2, 3, 4, 5, 6}, Tolvane::Core::SystemName{}, SystemName::Undefined);
inline const Conv<TolvaneCommon::SipCallState, SipCallState> SipCallStateConv =
    detail::MakeSameNumberConv<TolvaneCommon::SipCallState, SipCallState>(
        {0, 1, 2, 3, 4, 5, 6}, TolvaneCommon::SipCallState{}, SipCallState::Null);
inline const Conv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent> CallActionOnBusyAbonentConv =
    detail::MakeSameNumberConv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>(
        {0, 1}, TolvaneCommon::CallActionOnBusyAbonent{}, CallActionOnBusyAbonent::Join);
inline const cmn::Bimap<std::wstring, SipCallDirection> SipCallDirectionConv(
    {{L"Incoming", SipCallDirection::Incoming}, {L"Outgoing", SipCallDirection::Outgoing}}, std::wstring(),
    SipCallDirection::Undefined);
inline const Conv<Redundancy::RedundancyRole, ServerRedundancyRole> ServerRedundancyRoleConv =
    detail::MakeSameNumberConv<Redundancy::RedundancyRole, ServerRedundancyRole>({0, 1}, Redundancy::RedundancyRole{},
                                                                                 ServerRedundancyRole::A);
inline const Conv<Redundancy::ServicesControl, ServerRedundancyState> ServerRedundancyStateConv =
    detail::MakeSameNumberConv<Redundancy::ServicesControl, ServerRedundancyState>(
        {0, 1, 2}, Redundancy::ServicesControl{}, ServerRedundancyState::Inactive);
inline const Conv<Redundancy::RedundancyConnectionState, RedundancyConnectionState> RedundancyConnectionStateConv =
    detail::MakeSameNumberConv<Redundancy::RedundancyConnectionState, RedundancyConnectionState>(
        {0, 1, 2, 3}, Redundancy::RedundancyConnectionState{}, RedundancyConnectionState::Disconnected);
inline const Conv<Tolvane::Core::StreamingProtocol, StreamingProtocol> StreamingProtocolConv =
    detail::MakeSameNumberConv<Tolvane::Core::StreamingProtocol, StreamingProtocol>(
        {0, 1}, Tolvane::Core::StreamingProtocol{}, StreamingProtocol::RtpOverUdp);
inline const Conv<media::AudioCodecType, AudioCodecType> AudioCodecTypeConv =
    detail::MakeSameNumberConv<media::AudioCodecType, AudioCodecType>({3, 7, 11, 15, 27, 28}, media::AudioCodecType{},
                                                                      AudioCodecType::Undefined);
inline const Conv<dsp::AudioResamplerType, AudioResamplerType> AudioResamplerTypeConv =
    detail::MakeSameNumberConv<dsp::AudioResamplerType, AudioResamplerType>(
        {-1, 0, 1, 2, 3, 4, 5, 6, 7}, dsp::AudioResamplerType{}, AudioResamplerType::Lin);
inline const Conv<TolvaneCommon::Kp401Mode, Kp401Mode> Kp401ModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::Kp401Mode, Kp401Mode>({0, 1}, TolvaneCommon::Kp401Mode{},
                                                                    Kp401Mode::Default);
inline const Conv<TolvaneCommon::DectAbonentType, DectAbonentType> DectAbonentTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::DectAbonentType, DectAbonentType>(
        {0, 1}, TolvaneCommon::DectAbonentType{}, DectAbonentType::Unit);
inline const Conv<TolvaneCommon::DectCtrlType, DectCtrlType> DectCtrlTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::DectCtrlType, DectCtrlType>({0, 1, 2}, TolvaneCommon::DectCtrlType{},
                                                                          DectCtrlType::DECT_406);
inline const Conv<TolvaneCommon::EAudioIoMode, AudioIoMode> AudioIoModeConv =
    detail::MakeConv<TolvaneCommon::EAudioIoMode, AudioIoMode>(
        {{static_cast<TolvaneCommon::EAudioIoMode>(0), AudioIoMode::Default},
         {static_cast<TolvaneCommon::EAudioIoMode>(5), AudioIoMode::MonoIn},
         {static_cast<TolvaneCommon::EAudioIoMode>(6), AudioIoMode::MonoOut},
         {static_cast<TolvaneCommon::EAudioIoMode>(7), AudioIoMode::MonoIo},
         {static_cast<TolvaneCommon::EAudioIoMode>(9), AudioIoMode::StereoIn},
         {static_cast<TolvaneCommon::EAudioIoMode>(10), AudioIoMode::StereoOut},
         {static_cast<TolvaneCommon::EAudioIoMode>(11), AudioIoMode::StereoIo}},
        TolvaneCommon::EAudioIoMode{}, AudioIoMode::Default);
inline const Conv<TolvaneCommon::Language, UiLanguage> UiLanguageConv =
    detail::MakeSameNumberConv<TolvaneCommon::Language, UiLanguage>({0, 1}, TolvaneCommon::Language{},
                                                                    UiLanguage::en_US);
inline const Conv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel> NoiseReductionLevelConv =
    detail::MakeSameNumberConv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel>(
        {0, 1, 2, 3}, Media::AudioProcessing::NoiseReductionLevel{}, NoiseReductionLevel::Low);
inline const Conv<TolvaneCommon::UserRole, UserRole> UserRoleConv =
    detail::MakeSameNumberConv<TolvaneCommon::UserRole, UserRole>({0, 1, 2, 3}, TolvaneCommon::UserRole{},
                                                                  UserRole::Abonent);
inline const Conv<TolvaneCommon::EConnectionSpecialAbility, EConnectionSpecialAbility> EConnectionSpecialAbilityConv =
    detail::MakeConv<TolvaneCommon::EConnectionSpecialAbility, EConnectionSpecialAbility>(
        {{static_cast<TolvaneCommon::EConnectionSpecialAbility>(0), static_cast<EConnectionSpecialAbility>(0)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(3), static_cast<EConnectionSpecialAbility>(1)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(4), static_cast<EConnectionSpecialAbility>(2)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(5), static_cast<EConnectionSpecialAbility>(3)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(6), static_cast<EConnectionSpecialAbility>(4)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(7), static_cast<EConnectionSpecialAbility>(5)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(8), static_cast<EConnectionSpecialAbility>(6)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(9), static_cast<EConnectionSpecialAbility>(7)},
         {static_cast<TolvaneCommon::EConnectionSpecialAbility>(10), static_cast<EConnectionSpecialAbility>(8)}},
        TolvaneCommon::EConnectionSpecialAbility{}, EConnectionSpecialAbility::NoAbility);
inline const Conv<Redundancy::ServerRunningMode, ServerRunningMode> ServerRunningModeConv =
    detail::MakeSameNumberConv<Redundancy::ServerRunningMode, ServerRunningMode>(
        {0, 1, 2}, Redundancy::ServerRunningMode{}, ServerRunningMode::Offline);
inline const Conv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode> PageSwitchingModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode>(
        {0, 1, 2}, TolvaneCommon::EPageSwitchingMode{}, EPageSwitchingMode::Cycle);
inline const Conv<TolvaneCommon::Kp4xxIsolatedPageMode, EKp4xxIsolatedPageMode> Kp4xxIsolatedPageModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::Kp4xxIsolatedPageMode, EKp4xxIsolatedPageMode>(
        {0, 1, 2}, TolvaneCommon::Kp4xxIsolatedPageMode{}, EKp4xxIsolatedPageMode::None);
inline const Conv<Tolvane::Core::StretchBufferType, StretchBufferType> StretchBufferTypeConv =
    detail::MakeConv<Tolvane::Core::StretchBufferType, StretchBufferType>(
        {{static_cast<Tolvane::Core::StretchBufferType>(0), StretchBufferType::Default},
         {static_cast<Tolvane::Core::StretchBufferType>(2), StretchBufferType::Soxr},
         {static_cast<Tolvane::Core::StretchBufferType>(3), StretchBufferType::Bypass},
         {static_cast<Tolvane::Core::StretchBufferType>(4), StretchBufferType::Channels}},
        Tolvane::Core::StretchBufferType{}, StretchBufferType::Default);
inline const Conv<RestApi::GPIO::UserValue, UserValue> UserValueConv =
    detail::MakeConv<RestApi::GPIO::UserValue, UserValue>(
        {{static_cast<RestApi::GPIO::UserValue>(-1), UserValue::Undefined},
         {static_cast<RestApi::GPIO::UserValue>(0), UserValue::False},
         {static_cast<RestApi::GPIO::UserValue>(1), UserValue::True}},
        RestApi::GPIO::UserValue{}, UserValue::Undefined);
inline const Conv<TolvaneCommon::PflType, PflType> PflTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::PflType, PflType>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                                TolvaneCommon::PflType{}, PflType::Off);
inline const Conv<Tolvane::Core::ETestMode, ETestMode> TestModeConv =
    detail::MakeSameNumberConv<Tolvane::Core::ETestMode, ETestMode>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                                    Tolvane::Core::ETestMode{}, ETestMode::Off);
inline const Conv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode> SourceTransmissionModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode>(
        {0, 1}, TolvaneCommon::SourceTransmissionMode{}, SourceTransmissionMode::Default);
inline const Conv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode> TelHybridConferenceModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode>(
        {0, 1}, TolvaneCommon::TelHybridConferenceMode{}, TelHybridConferenceMode::Off);
inline const Conv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>
    TelephoneHybridCallAutoHangupConv =
        detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>(
            {0, 1}, TolvaneCommon::TelephoneHybridCallAutoHangup{}, TelephoneHybridCallAutoHangup::Off);
inline const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>
    TelHybridAirSwitchModeConv =
        detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>(
            {0, 1}, TolvaneCommon::TelephoneHybridAirSwitchMode{}, TelephoneHybridAirSwitchMode::Manual);
inline const Conv<TolvaneCommon::Automation::AutomatonType, AutomatonType> AutomatonTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::Automation::AutomatonType, AutomatonType>(
        {0, 1}, TolvaneCommon::Automation::AutomatonType{}, AutomatonType::Full);
inline const Conv<TolvaneCommon::Automation::ParameterType, AutomationParameterType> AutomationParameterTypeConv =
    detail::MakeConv<TolvaneCommon::Automation::ParameterType, AutomationParameterType>(
        {{static_cast<TolvaneCommon::Automation::ParameterType>(0), static_cast<AutomationParameterType>(0)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(1), static_cast<AutomationParameterType>(1)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(2), static_cast<AutomationParameterType>(2)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(3), static_cast<AutomationParameterType>(3)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(4), static_cast<AutomationParameterType>(4)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(5), static_cast<AutomationParameterType>(5)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(6), static_cast<AutomationParameterType>(6)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(7), static_cast<AutomationParameterType>(7)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(8), static_cast<AutomationParameterType>(8)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(9), static_cast<AutomationParameterType>(9)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(10), static_cast<AutomationParameterType>(10)},
         {static_cast<TolvaneCommon::Automation::ParameterType>(11), static_cast<AutomationParameterType>(12)}},
        TolvaneCommon::Automation::ParameterType{}, AutomationParameterType::Undefined);
inline const Conv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype> IntercomConnectionSubtypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype>(
        {0, 1, 2, 3, 4}, TolvaneCommon::EIntercomConnectionSubtype{}, IntercomConnectionSubtype::None);
inline const Conv<opus::AppType, OpusAppType> OpusAppTypeConv =
    detail::MakeSameNumberConv<opus::AppType, OpusAppType>({2048, 2049, 2051}, opus::AppType{}, OpusAppType{});
inline const Conv<opus::FrameSize, OpusFrameSize> OpusFrameSizeConv = detail::MakeConv<opus::FrameSize, OpusFrameSize>(
    {{static_cast<opus::FrameSize>(5001), static_cast<OpusFrameSize>(0)},
     {static_cast<opus::FrameSize>(5002), static_cast<OpusFrameSize>(1)},
     {static_cast<opus::FrameSize>(5003), static_cast<OpusFrameSize>(2)},
     {static_cast<opus::FrameSize>(5004), static_cast<OpusFrameSize>(3)},
     {static_cast<opus::FrameSize>(5005), static_cast<OpusFrameSize>(4)},
     {static_cast<opus::FrameSize>(5006), static_cast<OpusFrameSize>(5)},
     {static_cast<opus::FrameSize>(5007), static_cast<OpusFrameSize>(6)},
     {static_cast<opus::FrameSize>(5008), static_cast<OpusFrameSize>(7)},
     {static_cast<opus::FrameSize>(5009), static_cast<OpusFrameSize>(8)}},
    opus::FrameSize{}, OpusFrameSize::MS_2_5);
inline const Conv<opus::Bandwidth, OpusBandwidth> OpusBandwidthConv =
    detail::MakeSameNumberConv<opus::Bandwidth, OpusBandwidth>({1101, 1102, 1103, 1104, 1105}, opus::Bandwidth{},
                                                               OpusBandwidth{});
inline const Conv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion> RtpPayloadProtocolVersionConv =
    detail::MakeSameNumberConv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>(
        {0, 1, 2, 3, 4, 5}, Network::RtpPayloadProtocolVersion{}, RtpPayloadProtocolVersion::Legacy);
inline const Conv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>
    IncomingConnectionIndicationConv =
        detail::MakeSameNumberConv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>(
            {0, 1, 2}, TolvaneCommon::EIncomingConnectionIndication{}, EIncomingConnectionIndication::FlashingScreen);
inline const Conv<TolvaneCommon::Kp404BoardType, Kp404BoardType> Kp404BoardTypeConv =
    detail::MakeSameNumberConv<TolvaneCommon::Kp404BoardType, Kp404BoardType>(
        {0, 1, 2, 3, 4, 5, 6}, TolvaneCommon::Kp404BoardType{}, Kp404BoardType::None);
inline const Conv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>
    Kp404MicBoardGainAdjustingModeConv =
        detail::MakeSameNumberConv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>(
            {0, 1}, TolvaneCommon::Kp404MicBoardGainAdjustingMode{},
            Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate);
inline const Conv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType> AudioSpectrumAnalyzerWindowTypeConv =
    detail::MakeSameNumberConv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType>(
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, dsp::spectrum::WindowType{}, AudioSpectrumAnalyzerWindowType::NotUsed);
inline const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>
    TelephoneHybridAirSwitchModeConv =
        detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>(
            {0, 1}, TolvaneCommon::TelephoneHybridAirSwitchMode{}, TelephoneHybridAirSwitchMode::Manual);
inline const Conv<TolvaneCommon::TrunkRole, TrunkRole> TrunkRoleConv =
    detail::MakeSameNumberConv<TolvaneCommon::TrunkRole, TrunkRole>({0, 1, 2}, static_cast<TolvaneCommon::TrunkRole>(2),
                                                                    TrunkRole::Unknown);
inline const Conv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode> TrunkOperationModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode>(
        {0, 1}, TolvaneCommon::TrunkOperationMode{}, TrunkOperationMode::Conference);
inline const Conv<AuditEventLog::EActionType, EAuditActionType> AuditActionTypeConv =
    detail::MakeSameNumberConv<AuditEventLog::EActionType, EAuditActionType>(
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, AuditEventLog::EActionType{}, EAuditActionType::Authorization);
inline const Conv<TolvaneCommon::RtpStreamState, RtpStreamState> RtpStreamStateConv =
    detail::MakeSameNumberConv<TolvaneCommon::RtpStreamState, RtpStreamState>(
        {-1, 0, 1, 2}, TolvaneCommon::RtpStreamState{}, RtpStreamState::None);
inline const Conv<Tolvane::Core::ServiceType, PandorServiceType> PandorServiceTypeConv =
    detail::MakeSameNumberConv<Tolvane::Core::ServiceType, PandorServiceType>(
        {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}, Tolvane::Core::ServiceType{}, PandorServiceType::Undefined);
inline const Conv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode> CommutatorTapControlModeConv =
    detail::MakeSameNumberConv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode>(
        {0, 1, 2}, TolvaneCommon::CommutatorTapControlMode{}, CommutatorTapControlMode::Auto);
inline const Conv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass> Kp4xxDeviceClassConv =
    detail::MakeSameNumberConv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass>(
        {0, 1}, TolvaneCommon::Kp4xxDeviceClass{}, Kp4xxDeviceClass::Hardware);
inline const Conv<QSGRendererInterface::GraphicsApi, QtQuickBackend> QtQuickBackendConv =
    detail::MakeConv<QSGRendererInterface::GraphicsApi, QtQuickBackend>(
        {{static_cast<QSGRendererInterface::GraphicsApi>(0), QtQuickBackend::Default},
         {static_cast<QSGRendererInterface::GraphicsApi>(1), QtQuickBackend::Software},
         {static_cast<QSGRendererInterface::GraphicsApi>(3), QtQuickBackend::OpenGL}},
        QSGRendererInterface::GraphicsApi{}, QtQuickBackend::Default);
inline const Conv<TolvaneCommon::WindowBehavior, WindowBehavior> WindowBehaviorConv =
    detail::MakeSameNumberConv<TolvaneCommon::WindowBehavior, WindowBehavior>(
        {0, 1, 2}, TolvaneCommon::WindowBehavior{}, WindowBehavior::Ordinary);

}  // namespace TolvaneCommon::Ui
