// More of the maps' single definitions (UiEnumMaps.cpp says why they are built there); the
// definitions are spread over files only so that they compile in parallel.
#include "uicommon/UiEnumMaps.h"

namespace TolvaneCommon::Ui::detail {

// Only this map is built by the first call; the others in the file wait for their own first use,
// so a process pays just for the maps it reads.
const Conv<TolvaneCommon::SipStatus, SipStatus>& SipStatusConvInstance() {
  // The pairs are written out by hand and None is left out of them. A native 7 therefore reads as
  // None, and Backward(None) falls to the native default, number 0. Sending that 0 through Forward
  // again gives Disabled, so None does not survive the round trip.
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
  // The seven numbers 0 to 6 are carried over unchanged; 7 reads as Undefined. The empty braces
  // after the list value-initialise the native enumeration, which gives the value of number 0.
  static const Conv<Tolvane::Core::SystemName, SystemName> conv =
      detail::MakeSameNumberConv<Tolvane::Core::SystemName, SystemName>(
          {0, 1, 2, 3, 4, 5, 6}, Tolvane::Core::SystemName{}, SystemName::Undefined);
  return conv;
}

const Conv<TolvaneCommon::SipCallState, SipCallState>& SipCallStateConvInstance() {
  // A state outside 0 to 6 reads as Null, so a caller that must tell an unknown state from a real
  // one has to ask HasForward first.
  static const Conv<TolvaneCommon::SipCallState, SipCallState> conv =
      detail::MakeSameNumberConv<TolvaneCommon::SipCallState, SipCallState>(
          {0, 1, 2, 3, 4, 5, 6}, TolvaneCommon::SipCallState{}, SipCallState::Null);
  return conv;
}

const Conv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>& CallActionOnBusyAbonentConvInstance() {
  // A native 2 is not listed and reads as Join, which is an ordinary action: the result alone does
  // not show that the value was unknown.
  static const Conv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent> conv =
      detail::MakeSameNumberConv<TolvaneCommon::CallActionOnBusyAbonent, CallActionOnBusyAbonent>(
          {0, 1}, TolvaneCommon::CallActionOnBusyAbonent{}, CallActionOnBusyAbonent::Join);
  return conv;
}

const cmn::Bimap<std::wstring, SipCallDirection>& SipCallDirectionConvInstance() {
  // Text keys do not fit the enumeration helpers, so the map is constructed directly and takes
  // both defaults as constructor arguments. std::wstring compares letter by letter, case included,
  // so L"incoming" is a different key from L"Incoming". Text that matches neither key reads as
  // Undefined.
  static const cmn::Bimap<std::wstring, SipCallDirection> conv(
      {{L"Incoming", SipCallDirection::Incoming}, {L"Outgoing", SipCallDirection::Outgoing}}, std::wstring(),
      SipCallDirection::Undefined);
  return conv;
}

const Conv<Redundancy::RedundancyRole, ServerRedundancyRole>& ServerRedundancyRoleConvInstance() {
  // Numbers 0 and 1 are paired; a 2 would read as role A, the same as a server that really has
  // that role.
  static const Conv<Redundancy::RedundancyRole, ServerRedundancyRole> conv =
      detail::MakeSameNumberConv<Redundancy::RedundancyRole, ServerRedundancyRole>({0, 1}, Redundancy::RedundancyRole{},
                                                                                   ServerRedundancyRole::A);
  return conv;
}

const Conv<Redundancy::ServicesControl, ServerRedundancyState>& ServerRedundancyStateConvInstance() {
  // The interface state is taken from the number of the ServicesControl value, so the order of the
  // two enumerations has to stay in step. A 3 reads as Inactive.
  static const Conv<Redundancy::ServicesControl, ServerRedundancyState> conv =
      detail::MakeSameNumberConv<Redundancy::ServicesControl, ServerRedundancyState>(
          {0, 1, 2}, Redundancy::ServicesControl{}, ServerRedundancyState::Inactive);
  return conv;
}

const Conv<Redundancy::RedundancyConnectionState, RedundancyConnectionState>& RedundancyConnectionStateConvInstance() {
  // Covers 0 to 3. A state added to the native side as 4 reads as Disconnected until 4 is put in
  // this list and the interface enumeration has a value of that number.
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
  // The codec numbers have gaps, and a number in a gap, such as 4, reads as Undefined. The native
  // default is number 0, which is not listed either: an interface value without a pair goes back
  // as 0, and 0 goes forward as Undefined.
  static const Conv<media::AudioCodecType, AudioCodecType> conv =
      detail::MakeSameNumberConv<media::AudioCodecType, AudioCodecType>({3, 7, 11, 15, 27, 28}, media::AudioCodecType{},
                                                                        AudioCodecType::Undefined);
  return conv;
}

const Conv<dsp::AudioResamplerType, AudioResamplerType>& AudioResamplerTypeConvInstance() {
  // The list starts at -1, which is a paired value here and not a marker for a miss. A miss, for
  // example 8, reads as Lin, and the native default is number 0 and not -1.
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
  // Just 0 and 1 are paired, and a 2 reads as Unit.
  static const Conv<TolvaneCommon::DectAbonentType, DectAbonentType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::DectAbonentType, DectAbonentType>(
          {0, 1}, TolvaneCommon::DectAbonentType{}, DectAbonentType::Unit);
  return conv;
}

const Conv<TolvaneCommon::DectCtrlType, DectCtrlType>& DectCtrlTypeConvInstance() {
  // A controller type of number 3 or higher reads as DECT_406 until its number is listed.
  static const Conv<TolvaneCommon::DectCtrlType, DectCtrlType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::DectCtrlType, DectCtrlType>({0, 1, 2}, TolvaneCommon::DectCtrlType{},
                                                                            DectCtrlType::DECT_406);
  return conv;
}

const Conv<TolvaneCommon::EAudioIoMode, AudioIoMode>& AudioIoModeConvInstance() {
  // The native numbers skip 1 to 4 and 8, so those read as Default, just as the paired 0 does;
  // HasForward(8) is false and HasForward(0) is true. Backward(StereoIn) gives 9. Naming the
  // interface values keeps the pairs right whatever numbers the interface enumeration uses.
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
  // A language numbered 2 or more falls back to en_US.
  static const Conv<TolvaneCommon::Language, UiLanguage> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Language, UiLanguage>({0, 1}, TolvaneCommon::Language{},
                                                                      UiLanguage::en_US);
  return conv;
}

const Conv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel>& NoiseReductionLevelConvInstance() {
  // A level outside 0 to 3 reads as Low, so an unknown level still looks like a chosen one.
  static const Conv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel> conv =
      detail::MakeSameNumberConv<Media::AudioProcessing::NoiseReductionLevel, NoiseReductionLevel>(
          {0, 1, 2, 3}, Media::AudioProcessing::NoiseReductionLevel{}, NoiseReductionLevel::Low);
  return conv;
}

const Conv<TolvaneCommon::UserRole, UserRole>& UserRoleConvInstance() {
  // Roles 0 to 3 keep their numbers; any other number reads as Abonent.
  static const Conv<TolvaneCommon::UserRole, UserRole> conv =
      detail::MakeSameNumberConv<TolvaneCommon::UserRole, UserRole>({0, 1, 2, 3}, TolvaneCommon::UserRole{},
                                                                    UserRole::Abonent);
  return conv;
}

const Conv<TolvaneCommon::EConnectionSpecialAbility, EConnectionSpecialAbility>&
EConnectionSpecialAbilityConvInstance() {
  // The two numberings are shifted against each other: 0 stays 0, and native 3 to 10 become 1 to
  // 8, that is the native number less 2. Native 7 gives 5 and Backward of 5 gives 7. Native 1 and
  // 2 have no pair and read as NoAbility. A same-number map would be wrong here, since it would
  // turn native 3 into interface 3, which belongs to native 5.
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
  // A mode outside 0 to 2 reads as Offline.
  static const Conv<Redundancy::ServerRunningMode, ServerRunningMode> conv =
      detail::MakeSameNumberConv<Redundancy::ServerRunningMode, ServerRunningMode>(
          {0, 1, 2}, Redundancy::ServerRunningMode{}, ServerRunningMode::Offline);
  return conv;
}

const Conv<TolvaneCommon::EPageSwitchingMode, EPageSwitchingMode>& PageSwitchingModeConvInstance() {
  // A native 3 reads as Cycle, which cannot be told from a real Cycle without HasForward.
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
  // Native 1 is left out, so it reads as Default although only 0 is paired with it. The interface
  // values are given by name because the native numbers have that gap: Backward(Soxr) gives 2 and
  // Backward(Channels) gives 4.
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
  // The two defaults do not correspond: a native 2 reads as Undefined, while an interface value
  // without a pair goes back as number 0, which is False. Undefined itself is paired with -1, so
  // it makes the round trip unchanged and does not end up as False.
  static const Conv<RestApi::GPIO::UserValue, UserValue> conv = detail::MakeConv<RestApi::GPIO::UserValue, UserValue>(
      {{static_cast<RestApi::GPIO::UserValue>(-1), UserValue::Undefined},
       {static_cast<RestApi::GPIO::UserValue>(0), UserValue::False},
       {static_cast<RestApi::GPIO::UserValue>(1), UserValue::True}},
      RestApi::GPIO::UserValue{}, UserValue::Undefined);
  return conv;
}

const Conv<TolvaneCommon::PflType, PflType>& PflTypeConvInstance() {
  // Ten consecutive numbers, 0 to 9, are carried over; 10 reads as Off. A type added to both
  // enumerations stays unknown to the interface until its number is added to this list.
  static const Conv<TolvaneCommon::PflType, PflType> conv = detail::MakeSameNumberConv<TolvaneCommon::PflType, PflType>(
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, TolvaneCommon::PflType{}, PflType::Off);
  return conv;
}

}  // namespace TolvaneCommon::Ui::detail
