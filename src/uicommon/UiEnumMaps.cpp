// The maps' single definitions: each is built on its first use, so an inline reference bound in
// any file's static initialisation finds it filled, and the lists of pairs are compiled here
// alone rather than in every file that reads a map.
#include "uicommon/UiEnumMaps.h"

namespace TolvaneCommon::Ui::detail {

const Conv<Tolvane::Core::ClientConnectionState, DeviceConnectionState>& DeviceConnectionStateConvInstance() {
  static const Conv<Tolvane::Core::ClientConnectionState, DeviceConnectionState> conv =
      detail::MakeConv<Tolvane::Core::ClientConnectionState, DeviceConnectionState>(
          {{static_cast<Tolvane::Core::ClientConnectionState>(0), DeviceConnectionState::Disconnected},
           {static_cast<Tolvane::Core::ClientConnectionState>(1), DeviceConnectionState::Connected},
           {static_cast<Tolvane::Core::ClientConnectionState>(2), DeviceConnectionState::NotConfigured}},
          Tolvane::Core::ClientConnectionState{}, DeviceConnectionState::NotConfigured);
  return conv;
}

const Conv<TolvaneCommon::IntercomAbonentTypes, AbonentType>& AbonentTypeConvInstance() {
  static const Conv<TolvaneCommon::IntercomAbonentTypes, AbonentType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomAbonentTypes, AbonentType>(
          {0, 1}, TolvaneCommon::IntercomAbonentTypes{}, AbonentType::Abonent);
  return conv;
}

const Conv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType>& AbonentCellTypeConvInstance() {
  static const Conv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType>(
          {0, 1, 2}, TolvaneCommon::IntercomAbonentCellTypes{}, AbonentCellType::Regular);
  return conv;
}

const Conv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState>& IntercomConnectionStateConvInstance() {
  static const Conv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState> conv =
      detail::MakeConv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState>(
          {{static_cast<TolvaneCommon::IntercomConnectionState>(0), IntercomConnectionState::Off},
           {static_cast<TolvaneCommon::IntercomConnectionState>(1), IntercomConnectionState::Listen},
           {static_cast<TolvaneCommon::IntercomConnectionState>(2), IntercomConnectionState::Speak},
           {static_cast<TolvaneCommon::IntercomConnectionState>(3), IntercomConnectionState::Dialog},
           {static_cast<TolvaneCommon::IntercomConnectionState>(4), IntercomConnectionState::Tap}},
          static_cast<TolvaneCommon::IntercomConnectionState>(240), IntercomConnectionState::Undefined);
  return conv;
}

const Conv<TolvaneCommon::IntercomIoMode, IntercomIoMode>& IntercomIoModeConvInstance() {
  static const Conv<TolvaneCommon::IntercomIoMode, IntercomIoMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomIoMode, IntercomIoMode>(
          {0, 1, 2}, TolvaneCommon::IntercomIoMode{}, IntercomIoMode::Io);
  return conv;
}

const cmn::Bimap<QString, IntercomIoMode>& IntercomIoModeStrConvInstance() {
  static const cmn::Bimap<QString, IntercomIoMode> conv({{QStringLiteral("Io"), IntercomIoMode::Io},
                                                         {QStringLiteral("In"), IntercomIoMode::In},
                                                         {QStringLiteral("Out"), IntercomIoMode::Out}},
                                                        QString(), IntercomIoMode::Io);
  return conv;
}

const Conv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode>& IntercomOperationModeConvInstance() {
  static const Conv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode> conv =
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
  return conv;
}

const Conv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode>& DectRegistrationModeConvInstance() {
  static const Conv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode> conv =
      detail::MakeConv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode>(
          {{static_cast<TolvaneCommon::DectRegistrationModeType>(0), DectRegistrationMode::Roaming},
           {static_cast<TolvaneCommon::DectRegistrationModeType>(1), DectRegistrationMode::Direct}},
          TolvaneCommon::DectRegistrationModeType{}, DectRegistrationMode::Undefined);
  return conv;
}

const Conv<TolvaneCommon::IntercomRole, IntercomRole>& IntercomRoleConvInstance() {
  static const Conv<TolvaneCommon::IntercomRole, IntercomRole> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomRole, IntercomRole>(
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, TolvaneCommon::IntercomRole{}, IntercomRole::Default);
  return conv;
}

const Conv<TolvaneCommon::IntercomTapMode, IntercomTapMode>& IntercomTapModeConvInstance() {
  static const Conv<TolvaneCommon::IntercomTapMode, IntercomTapMode> conv =
      detail::MakeConv<TolvaneCommon::IntercomTapMode, IntercomTapMode>(
          {{static_cast<TolvaneCommon::IntercomTapMode>(1), IntercomTapMode::TapIn},
           {static_cast<TolvaneCommon::IntercomTapMode>(2), IntercomTapMode::TapOut},
           {static_cast<TolvaneCommon::IntercomTapMode>(3), IntercomTapMode::TapAbonent},
           {static_cast<TolvaneCommon::IntercomTapMode>(5), IntercomTapMode::TapDeviceIn},
           {static_cast<TolvaneCommon::IntercomTapMode>(7), IntercomTapMode::TapDevice}},
          TolvaneCommon::IntercomTapMode{}, IntercomTapMode::TapIn);
  return conv;
}

const Conv<TolvaneCommon::IntercomTapMode, ServiceTapMode>& ServiceTapModeConvInstance() {
  static const Conv<TolvaneCommon::IntercomTapMode, ServiceTapMode> conv =
      detail::MakeConv<TolvaneCommon::IntercomTapMode, ServiceTapMode>(
          {{static_cast<TolvaneCommon::IntercomTapMode>(1), ServiceTapMode::TapIn},
           {static_cast<TolvaneCommon::IntercomTapMode>(2), ServiceTapMode::TapOut},
           {static_cast<TolvaneCommon::IntercomTapMode>(3), ServiceTapMode::TapAbonent},
           {static_cast<TolvaneCommon::IntercomTapMode>(7), ServiceTapMode::TapDevice}},
          TolvaneCommon::IntercomTapMode{}, ServiceTapMode::Disabled);
  return conv;
}

const Conv<ServiceTapMode, IntercomTapMode>& ServiceTapModeToIntercomConvInstance() {
  static const Conv<ServiceTapMode, IntercomTapMode> conv =
      detail::MakeConv<ServiceTapMode, IntercomTapMode>({{ServiceTapMode::TapIn, IntercomTapMode::TapIn},
                                                         {ServiceTapMode::TapOut, IntercomTapMode::TapOut},
                                                         {ServiceTapMode::TapAbonent, IntercomTapMode::TapAbonent},
                                                         {ServiceTapMode::TapDevice, IntercomTapMode::TapDevice}},
                                                        ServiceTapMode::Disabled, IntercomTapMode::TapIn);
  return conv;
}

const Conv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode>& IntercomVoxModeConvInstance() {
  static const Conv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode> conv =
      detail::MakeConv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode>(
          {{static_cast<TolvaneCommon::IntercomVoxMode>(512), IntercomVoxMode::OffSpeak},
           {static_cast<TolvaneCommon::IntercomVoxMode>(513), IntercomVoxMode::ListenSpeak},
           {static_cast<TolvaneCommon::IntercomVoxMode>(516), IntercomVoxMode::TapSpeak},
           {static_cast<TolvaneCommon::IntercomVoxMode>(768), IntercomVoxMode::OffDialog},
           {static_cast<TolvaneCommon::IntercomVoxMode>(769), IntercomVoxMode::ListenDialog},
           {static_cast<TolvaneCommon::IntercomVoxMode>(772), IntercomVoxMode::TapDialog}},
          TolvaneCommon::IntercomVoxMode{}, IntercomVoxMode::OffSpeak);
  return conv;
}

const Conv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType>& EFreeChannelSlotTypeConvInstance() {
  static const Conv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType> conv =
      detail::MakeConv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType>(
          {{static_cast<TolvaneCommon::EFreeChannelSlotType>(0), EFreeChannelSlotType::Temporary},
           {static_cast<TolvaneCommon::EFreeChannelSlotType>(1), EFreeChannelSlotType::Permanent},
           {static_cast<TolvaneCommon::EFreeChannelSlotType>(2), EFreeChannelSlotType::Invisible}},
          TolvaneCommon::EFreeChannelSlotType{}, EFreeChannelSlotType::Permanent);
  return conv;
}

const Conv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>& IntercomSpeakControlModeConvInstance() {
  static const Conv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>(
          {0, 1, 2, 3}, static_cast<TolvaneCommon::IntercomSpeakControlMode>(3), IntercomSpeakControlMode::Unavailable);
  return conv;
}

const Conv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode>& IntercomStateControlModeConvInstance() {
  static const Conv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode>(
          {0, 1}, TolvaneCommon::IntercomStateControlMode{}, IntercomStateControlMode::Classic);
  return conv;
}

const Conv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType>& IntercomConnectionTypeConvInstance() {
  static const Conv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType>(
          {0, 1}, TolvaneCommon::IntercomConnectionType{}, IntercomConnectionType::PartnerConnection);
  return conv;
}

const Conv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType>& IntercomCommutationTypeConvInstance() {
  static const Conv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType>(
          {0, 1}, TolvaneCommon::IntercomCommutationType{}, IntercomCommutationType::Voder);
  return conv;
}

const Conv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus>& IntercomNetworkStatusConvInstance() {
  static const Conv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus>(
          {0, 1}, TolvaneCommon::IntercomNetworkStatus{}, IntercomNetworkStatus::NetDisconnected);
  return conv;
}

const Conv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps>& IntercomPartnerCapsConvInstance() {
  static const Conv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps>(
          {0, 1}, TolvaneCommon::IntercomPartnerCaps{}, IntercomPartnerCaps::WithControl);
  return conv;
}

const Conv<Tolvane::Core::DeviceType, DeviceType>& DeviceTypeConvInstance() {
  static const Conv<Tolvane::Core::DeviceType, DeviceType> conv =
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
  return conv;
}

const Conv<TolvaneCommon::SipStatus, SipStatus>& SipStatusConvInstance() {
  static const Conv<TolvaneCommon::SipStatus, SipStatus> conv = detail::MakeConv<TolvaneCommon::SipStatus, SipStatus>(
      {{static_cast<TolvaneCommon::SipStatus>(0), SipStatus::Disabled},
       {static_cast<TolvaneCommon::SipStatus>(1), SipStatus::SipRegError},
       {static_cast<TolvaneCommon::SipStatus>(2), SipStatus::Online},
       {static_cast<TolvaneCommon::SipStatus>(3), SipStatus::Connecting},
       {static_cast<TolvaneCommon::SipStatus>(4), SipStatus::Conversation}},
      TolvaneCommon::SipStatus{}, SipStatus::None);
  return conv;
}

const Conv<Tolvane::Core::SystemName, SystemName>& SystemNameConvInstance() {
  static const Conv<Tolvane::Core::SystemName, SystemName> conv =
      detail::MakeSameNumberConv<Tolvane::Core::SystemName, SystemName>(
          {0, 1, 2, 3, 4, 5, 6}, Tolvane::Core::SystemName{}, SystemName::Undefined);
  return conv;
}

const Conv<TolvaneCommon::SipCallState, SipCallState>& SipCallStateConvInstance() {
  static const Conv<TolvaneCommon::SipCallState, SipCallState> conv =
      detail::MakeSameNumberConv<TolvaneCommon::SipCallState, SipCallState>(
          {0, 1, 2, 3, 4, 5, 6}, TolvaneCommon::SipCallState{}, SipCallState::Null);
  return conv;
}

const Conv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>& CallActionOnBusyAbonentConvInstance() {
  static const Conv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent> conv =
      detail::MakeSameNumberConv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>(
          {0, 1}, TolvaneCommon::CallActionOnBusyAbonent{}, CallActionOnBusyAbonent::Join);
  return conv;
}

const cmn::Bimap<std::wstring, SipCallDirection>& SipCallDirectionConvInstance() {
  static const cmn::Bimap<std::wstring, SipCallDirection> conv(
      {{L"Incoming", SipCallDirection::Incoming}, {L"Outgoing", SipCallDirection::Outgoing}}, std::wstring(),
      SipCallDirection::Undefined);
  return conv;
}

const Conv<Redundancy::RedundancyRole, ServerRedundancyRole>& ServerRedundancyRoleConvInstance() {
  static const Conv<Redundancy::RedundancyRole, ServerRedundancyRole> conv =
      detail::MakeSameNumberConv<Redundancy::RedundancyRole, ServerRedundancyRole>({0, 1}, Redundancy::RedundancyRole{},
                                                                                   ServerRedundancyRole::A);
  return conv;
}

const Conv<Redundancy::ServicesControl, ServerRedundancyState>& ServerRedundancyStateConvInstance() {
  static const Conv<Redundancy::ServicesControl, ServerRedundancyState> conv =
      detail::MakeSameNumberConv<Redundancy::ServicesControl, ServerRedundancyState>(
          {0, 1, 2}, Redundancy::ServicesControl{}, ServerRedundancyState::Inactive);
  return conv;
}

const Conv<Redundancy::RedundancyConnectionState, RedundancyConnectionState>& RedundancyConnectionStateConvInstance() {
  static const Conv<Redundancy::RedundancyConnectionState, RedundancyConnectionState> conv =
      detail::MakeSameNumberConv<Redundancy::RedundancyConnectionState, RedundancyConnectionState>(
          {0, 1, 2, 3}, Redundancy::RedundancyConnectionState{}, RedundancyConnectionState::Disconnected);
  return conv;
}

const Conv<Tolvane::Core::StreamingProtocol, StreamingProtocol>& StreamingProtocolConvInstance() {
  static const Conv<Tolvane::Core::StreamingProtocol, StreamingProtocol> conv =
      detail::MakeSameNumberConv<Tolvane::Core::StreamingProtocol, StreamingProtocol>(
          {0, 1}, Tolvane::Core::StreamingProtocol{}, StreamingProtocol::RtpOverUdp);
  return conv;
}

const Conv<media::AudioCodecType, AudioCodecType>& AudioCodecTypeConvInstance() {
  static const Conv<media::AudioCodecType, AudioCodecType> conv =
      detail::MakeSameNumberConv<media::AudioCodecType, AudioCodecType>({3, 7, 11, 15, 27, 28}, media::AudioCodecType{},
                                                                        AudioCodecType::Undefined);
  return conv;
}

const Conv<dsp::AudioResamplerType, AudioResamplerType>& AudioResamplerTypeConvInstance() {
  static const Conv<dsp::AudioResamplerType, AudioResamplerType> conv =
      detail::MakeSameNumberConv<dsp::AudioResamplerType, AudioResamplerType>(
          {-1, 0, 1, 2, 3, 4, 5, 6, 7}, dsp::AudioResamplerType{}, AudioResamplerType::Lin);
  return conv;
}

const Conv<TolvaneCommon::Kp401Mode, Kp401Mode>& Kp401ModeConvInstance() {
  static const Conv<TolvaneCommon::Kp401Mode, Kp401Mode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp401Mode, Kp401Mode>({0, 1}, TolvaneCommon::Kp401Mode{},
                                                                      Kp401Mode::Default);
  return conv;
}

const Conv<TolvaneCommon::DectAbonentType, DectAbonentType>& DectAbonentTypeConvInstance() {
  static const Conv<TolvaneCommon::DectAbonentType, DectAbonentType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::DectAbonentType, DectAbonentType>(
          {0, 1}, TolvaneCommon::DectAbonentType{}, DectAbonentType::Unit);
  return conv;
}

const Conv<TolvaneCommon::DectCtrlType, DectCtrlType>& DectCtrlTypeConvInstance() {
  static const Conv<TolvaneCommon::DectCtrlType, DectCtrlType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::DectCtrlType, DectCtrlType>({0, 1, 2}, TolvaneCommon::DectCtrlType{},
                                                                            DectCtrlType::DECT_406);
  return conv;
}

const Conv<TolvaneCommon::EAudioIoMode, AudioIoMode>& AudioIoModeConvInstance() {
  static const Conv<TolvaneCommon::EAudioIoMode, AudioIoMode> conv =
      detail::MakeConv<TolvaneCommon::EAudioIoMode, AudioIoMode>(
          {{static_cast<TolvaneCommon::EAudioIoMode>(0), AudioIoMode::Default},
           {static_cast<TolvaneCommon::EAudioIoMode>(5), AudioIoMode::MonoIn},
           {static_cast<TolvaneCommon::EAudioIoMode>(6), AudioIoMode::MonoOut},
           {static_cast<TolvaneCommon::EAudioIoMode>(7), AudioIoMode::MonoIo},
           {static_cast<TolvaneCommon::EAudioIoMode>(9), AudioIoMode::StereoIn},
           {static_cast<TolvaneCommon::EAudioIoMode>(10), AudioIoMode::StereoOut},
           {static_cast<TolvaneCommon::EAudioIoMode>(11), AudioIoMode::StereoIo}},
          TolvaneCommon::EAudioIoMode{}, AudioIoMode::Default);
  return conv;
}

const Conv<TolvaneCommon::Language, UiLanguage>& UiLanguageConvInstance() {
  static const Conv<TolvaneCommon::Language, UiLanguage> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Language, UiLanguage>({0, 1}, TolvaneCommon::Language{},
                                                                      UiLanguage::en_US);
  return conv;
}

const Conv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel>& NoiseReductionLevelConvInstance() {
  static const Conv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel> conv =
      detail::MakeSameNumberConv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel>(
          {0, 1, 2, 3}, Media::AudioProcessing::NoiseReductionLevel{}, NoiseReductionLevel::Low);
  return conv;
}

const Conv<TolvaneCommon::UserRole, UserRole>& UserRoleConvInstance() {
  static const Conv<TolvaneCommon::UserRole, UserRole> conv =
      detail::MakeSameNumberConv<TolvaneCommon::UserRole, UserRole>({0, 1, 2, 3}, TolvaneCommon::UserRole{},
                                                                    UserRole::Abonent);
  return conv;
}

const Conv<TolvaneCommon::EConnectionSpecialAbility, EConnectionSpecialAbility>&
EConnectionSpecialAbilityConvInstance() {
  static const Conv<TolvaneCommon::EConnectionSpecialAbility, EConnectionSpecialAbility> conv =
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
  return conv;
}

const Conv<Redundancy::ServerRunningMode, ServerRunningMode>& ServerRunningModeConvInstance() {
  static const Conv<Redundancy::ServerRunningMode, ServerRunningMode> conv =
      detail::MakeSameNumberConv<Redundancy::ServerRunningMode, ServerRunningMode>(
          {0, 1, 2}, Redundancy::ServerRunningMode{}, ServerRunningMode::Offline);
  return conv;
}

const Conv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode>& PageSwitchingModeConvInstance() {
  static const Conv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode>(
          {0, 1, 2}, TolvaneCommon::EPageSwitchingMode{}, EPageSwitchingMode::Cycle);
  return conv;
}

const Conv<TolvaneCommon::Kp4xxIsolatedPageMode, EKp4xxIsolatedPageMode>& Kp4xxIsolatedPageModeConvInstance() {
  static const Conv<TolvaneCommon::Kp4xxIsolatedPageMode, EKp4xxIsolatedPageMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp4xxIsolatedPageMode, EKp4xxIsolatedPageMode>(
          {0, 1, 2}, TolvaneCommon::Kp4xxIsolatedPageMode{}, EKp4xxIsolatedPageMode::None);
  return conv;
}

const Conv<Tolvane::Core::StretchBufferType, StretchBufferType>& StretchBufferTypeConvInstance() {
  static const Conv<Tolvane::Core::StretchBufferType, StretchBufferType> conv =
      detail::MakeConv<Tolvane::Core::StretchBufferType, StretchBufferType>(
          {{static_cast<Tolvane::Core::StretchBufferType>(0), StretchBufferType::Default},
           {static_cast<Tolvane::Core::StretchBufferType>(2), StretchBufferType::Soxr},
           {static_cast<Tolvane::Core::StretchBufferType>(3), StretchBufferType::Bypass},
           {static_cast<Tolvane::Core::StretchBufferType>(4), StretchBufferType::Channels}},
          Tolvane::Core::StretchBufferType{}, StretchBufferType::Default);
  return conv;
}

const Conv<RestApi::GPIO::UserValue, UserValue>& UserValueConvInstance() {
  static const Conv<RestApi::GPIO::UserValue, UserValue> conv = detail::MakeConv<RestApi::GPIO::UserValue, UserValue>(
      {{static_cast<RestApi::GPIO::UserValue>(-1), UserValue::Undefined},
       {static_cast<RestApi::GPIO::UserValue>(0), UserValue::False},
       {static_cast<RestApi::GPIO::UserValue>(1), UserValue::True}},
      RestApi::GPIO::UserValue{}, UserValue::Undefined);
  return conv;
}

const Conv<TolvaneCommon::PflType, PflType>& PflTypeConvInstance() {
  static const Conv<TolvaneCommon::PflType, PflType> conv = detail::MakeSameNumberConv<TolvaneCommon::PflType, PflType>(
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, TolvaneCommon::PflType{}, PflType::Off);
  return conv;
}

const Conv<Tolvane::Core::ETestMode, ETestMode>& TestModeConvInstance() {
  static const Conv<Tolvane::Core::ETestMode, ETestMode> conv =
      detail::MakeSameNumberConv<Tolvane::Core::ETestMode, ETestMode>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                                      Tolvane::Core::ETestMode{}, ETestMode::Off);
  return conv;
}

const Conv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode>& SourceTransmissionModeConvInstance() {
  static const Conv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode>(
          {0, 1}, TolvaneCommon::SourceTransmissionMode{}, SourceTransmissionMode::Default);
  return conv;
}

const Conv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode>& TelHybridConferenceModeConvInstance() {
  static const Conv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode>(
          {0, 1}, TolvaneCommon::TelHybridConferenceMode{}, TelHybridConferenceMode::Off);
  return conv;
}

const Conv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>&
TelephoneHybridCallAutoHangupConvInstance() {
  static const Conv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>(
          {0, 1}, TolvaneCommon::TelephoneHybridCallAutoHangup{}, TelephoneHybridCallAutoHangup::Off);
  return conv;
}

const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>&
TelHybridAirSwitchModeConvInstance() {
  static const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>(
          {0, 1}, TolvaneCommon::TelephoneHybridAirSwitchMode{}, TelephoneHybridAirSwitchMode::Manual);
  return conv;
}

const Conv<TolvaneCommon::Automation::AutomatonType, AutomatonType>& AutomatonTypeConvInstance() {
  static const Conv<TolvaneCommon::Automation::AutomatonType, AutomatonType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Automation::AutomatonType, AutomatonType>(
          {0, 1}, TolvaneCommon::Automation::AutomatonType{}, AutomatonType::Full);
  return conv;
}

const Conv<TolvaneCommon::Automation::ParameterType, AutomationParameterType>& AutomationParameterTypeConvInstance() {
  static const Conv<TolvaneCommon::Automation::ParameterType, AutomationParameterType> conv =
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
  return conv;
}

const Conv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype>&
IntercomConnectionSubtypeConvInstance() {
  static const Conv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype> conv =
      detail::MakeSameNumberConv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype>(
          {0, 1, 2, 3, 4}, TolvaneCommon::EIntercomConnectionSubtype{}, IntercomConnectionSubtype::None);
  return conv;
}

const Conv<opus::AppType, OpusAppType>& OpusAppTypeConvInstance() {
  static const Conv<opus::AppType, OpusAppType> conv =
      detail::MakeSameNumberConv<opus::AppType, OpusAppType>({2048, 2049, 2051}, opus::AppType{}, OpusAppType{});
  return conv;
}

const Conv<opus::FrameSize, OpusFrameSize>& OpusFrameSizeConvInstance() {
  static const Conv<opus::FrameSize, OpusFrameSize> conv = detail::MakeConv<opus::FrameSize, OpusFrameSize>(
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
  return conv;
}

const Conv<opus::Bandwidth, OpusBandwidth>& OpusBandwidthConvInstance() {
  static const Conv<opus::Bandwidth, OpusBandwidth> conv = detail::MakeSameNumberConv<opus::Bandwidth, OpusBandwidth>(
      {1101, 1102, 1103, 1104, 1105}, opus::Bandwidth{}, OpusBandwidth{});
  return conv;
}

const Conv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>& RtpPayloadProtocolVersionConvInstance() {
  static const Conv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion> conv =
      detail::MakeSameNumberConv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>(
          {0, 1, 2, 3, 4, 5}, Network::RtpPayloadProtocolVersion{}, RtpPayloadProtocolVersion::Legacy);
  return conv;
}

const Conv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>&
IncomingConnectionIndicationConvInstance() {
  static const Conv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication> conv =
      detail::MakeSameNumberConv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>(
          {0, 1, 2}, TolvaneCommon::EIncomingConnectionIndication{}, EIncomingConnectionIndication::FlashingScreen);
  return conv;
}

const Conv<TolvaneCommon::Kp404BoardType, Kp404BoardType>& Kp404BoardTypeConvInstance() {
  static const Conv<TolvaneCommon::Kp404BoardType, Kp404BoardType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp404BoardType, Kp404BoardType>(
          {0, 1, 2, 3, 4, 5, 6}, TolvaneCommon::Kp404BoardType{}, Kp404BoardType::None);
  return conv;
}

const Conv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>&
Kp404MicBoardGainAdjustingModeConvInstance() {
  static const Conv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>(
          {0, 1}, TolvaneCommon::Kp404MicBoardGainAdjustingMode{}, Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate);
  return conv;
}

const Conv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType>& AudioSpectrumAnalyzerWindowTypeConvInstance() {
  static const Conv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType> conv =
      detail::MakeSameNumberConv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType>(
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, dsp::spectrum::WindowType{}, AudioSpectrumAnalyzerWindowType::NotUsed);
  return conv;
}

const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>&
TelephoneHybridAirSwitchModeConvInstance() {
  static const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>(
          {0, 1}, TolvaneCommon::TelephoneHybridAirSwitchMode{}, TelephoneHybridAirSwitchMode::Manual);
  return conv;
}

const Conv<TolvaneCommon::TrunkRole, TrunkRole>& TrunkRoleConvInstance() {
  static const Conv<TolvaneCommon::TrunkRole, TrunkRole> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TrunkRole, TrunkRole>(
          {0, 1, 2}, static_cast<TolvaneCommon::TrunkRole>(2), TrunkRole::Unknown);
  return conv;
}

const Conv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode>& TrunkOperationModeConvInstance() {
  static const Conv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode>(
          {0, 1}, TolvaneCommon::TrunkOperationMode{}, TrunkOperationMode::Conference);
  return conv;
}

const Conv<AuditEventLog::EActionType, EAuditActionType>& AuditActionTypeConvInstance() {
  static const Conv<AuditEventLog::EActionType, EAuditActionType> conv =
      detail::MakeSameNumberConv<AuditEventLog::EActionType, EAuditActionType>(
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, AuditEventLog::EActionType{}, EAuditActionType::Authorization);
  return conv;
}

const Conv<TolvaneCommon::RtpStreamState, RtpStreamState>& RtpStreamStateConvInstance() {
  static const Conv<TolvaneCommon::RtpStreamState, RtpStreamState> conv =
      detail::MakeSameNumberConv<TolvaneCommon::RtpStreamState, RtpStreamState>(
          {-1, 0, 1, 2}, TolvaneCommon::RtpStreamState{}, RtpStreamState::None);
  return conv;
}

const Conv<Tolvane::Core::ServiceType, PandorServiceType>& PandorServiceTypeConvInstance() {
  static const Conv<Tolvane::Core::ServiceType, PandorServiceType> conv =
      detail::MakeSameNumberConv<Tolvane::Core::ServiceType, PandorServiceType>(
          {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}, Tolvane::Core::ServiceType{}, PandorServiceType::Undefined);
  return conv;
}

const Conv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode>& CommutatorTapControlModeConvInstance() {
  static const Conv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode>(
          {0, 1, 2}, TolvaneCommon::CommutatorTapControlMode{}, CommutatorTapControlMode::Auto);
  return conv;
}

const Conv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass>& Kp4xxDeviceClassConvInstance() {
  static const Conv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass>(
          {0, 1}, TolvaneCommon::Kp4xxDeviceClass{}, Kp4xxDeviceClass::Hardware);
  return conv;
}

const Conv<QSGRendererInterface::GraphicsApi, QtQuickBackend>& QtQuickBackendConvInstance() {
  static const Conv<QSGRendererInterface::GraphicsApi, QtQuickBackend> conv =
      detail::MakeConv<QSGRendererInterface::GraphicsApi, QtQuickBackend>(
          {{static_cast<QSGRendererInterface::GraphicsApi>(0), QtQuickBackend::Default},
           {static_cast<QSGRendererInterface::GraphicsApi>(1), QtQuickBackend::Software},
           {static_cast<QSGRendererInterface::GraphicsApi>(3), QtQuickBackend::OpenGL}},
          QSGRendererInterface::GraphicsApi{}, QtQuickBackend::Default);
  return conv;
}

const Conv<TolvaneCommon::WindowBehavior, WindowBehavior>& WindowBehaviorConvInstance() {
  static const Conv<TolvaneCommon::WindowBehavior, WindowBehavior> conv =
      detail::MakeSameNumberConv<TolvaneCommon::WindowBehavior, WindowBehavior>(
          {0, 1, 2}, TolvaneCommon::WindowBehavior{}, WindowBehavior::Ordinary);
  return conv;
}

}  // namespace TolvaneCommon::Ui::detail
