#include "uicommon/UiEnumConvert.h"

#include <QCoreApplication>
#include <cstdint>
#include <span>

#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolvaneCommon::Ui {

namespace {

constexpr const char* kContext = "TolvaneCommon::Ui::EnumConvert";

// One value's English text (the catalogue's key); a null text is an empty one, never looked up.
struct TextRow {
  int value;
  const char* text;
  const char* comment;
  bool translated;
};

// The texts of one enumeration in the language in force, indexed by value from the smallest.
class TextColumn {
 public:
  explicit TextColumn(std::span<const TextRow> rows) : m_rows(rows) {
    for (const TextRow& row : m_rows) {
      m_min = std::min<std::int64_t>(m_min, row.value);
      m_max = std::max<std::int64_t>(m_max, row.value);
    }
  }

  QString Text(int value) {
    const std::uint64_t generation = LanguageGeneration();
    if (generation != m_generation) Rebuild(generation);
    const std::int64_t at = static_cast<std::int64_t>(value) - m_min;
    if (at < 0 || at >= static_cast<std::int64_t>(m_texts.size())) return {};
    return m_texts[static_cast<std::size_t>(at)];
  }

 private:
  void Rebuild(std::uint64_t generation) {
    m_texts.assign(m_max >= m_min ? static_cast<std::size_t>(m_max - m_min + 1) : 0, QString());
    for (const TextRow& row : m_rows) {
      if (row.text == nullptr) continue;
      m_texts[static_cast<std::size_t>(row.value - m_min)] =
          row.translated ? QCoreApplication::translate(kContext, row.text, row.comment) : QString::fromUtf8(row.text);
    }
    m_generation = generation;
  }

  std::span<const TextRow> m_rows;
  std::int64_t m_min = INT64_MAX;
  std::int64_t m_max = INT64_MIN;
  std::vector<QString> m_texts;
  std::uint64_t m_generation = 0;
};

template <class E>
constexpr int N(E value) {
  return static_cast<int>(value);
}

constexpr TextRow kDeviceConnectionStateToStr[] = {
    {N(DeviceConnectionState::NotConfigured), "Not configured", nullptr, true},
    {N(DeviceConnectionState::Disconnected), "Disconnected", nullptr, true},
    {N(DeviceConnectionState::Connected), "Connected", nullptr, true},
};
TextColumn& Column_deviceConnectionStateToStr() {
  static TextColumn column(kDeviceConnectionStateToStr);
  return column;
}

constexpr TextRow kDectRegistrationModeToStr[] = {
    {N(DectRegistrationMode::Roaming), "Roaming", nullptr, true},
    {N(DectRegistrationMode::Direct), "Direct", nullptr, true},
    {N(DectRegistrationMode::Undefined), nullptr, nullptr, true},
};
TextColumn& Column_dectRegistrationModeToStr() {
  static TextColumn column(kDectRegistrationModeToStr);
  return column;
}

constexpr TextRow kAbonentTypeToStr[] = {
    {N(AbonentType::Abonent), "Abonent", nullptr, true},
    {N(AbonentType::Group), "Group", nullptr, true},
};
TextColumn& Column_abonentTypeToStr() {
  static TextColumn column(kAbonentTypeToStr);
  return column;
}

constexpr TextRow kAbonentCellTypeToStr[] = {
    {N(AbonentCellType::Regular), "Regular", nullptr, true},
    {N(AbonentCellType::Enforced), "Enforced", nullptr, true},
    {N(AbonentCellType::PreAssigned), "PreAssigned", nullptr, true},
};
TextColumn& Column_abonentCellTypeToStr() {
  static TextColumn column(kAbonentCellTypeToStr);
  return column;
}

constexpr TextRow kIntercomConnectionStateToStr[] = {
    {N(IntercomConnectionState::Undefined), "Undefined", nullptr, true},
    {N(IntercomConnectionState::Off), "Off", nullptr, true},
    {N(IntercomConnectionState::Listen), "Listen", nullptr, true},
    {N(IntercomConnectionState::Speak), "Speak", nullptr, true},
    {N(IntercomConnectionState::Dialog), "Dialog", nullptr, true},
    {N(IntercomConnectionState::Tap), "Tap", nullptr, true},
};
TextColumn& Column_intercomConnectionStateToStr() {
  static TextColumn column(kIntercomConnectionStateToStr);
  return column;
}

constexpr TextRow kIntercomIoModeToStr[] = {
    {N(IntercomIoMode::Io), "Dialog", nullptr, true},
    {N(IntercomIoMode::In), "Talk", nullptr, true},
    {N(IntercomIoMode::Out), "Listen", nullptr, true},
};
TextColumn& Column_intercomIoModeToStr() {
  static TextColumn column(kIntercomIoModeToStr);
  return column;
}

constexpr TextRow kIntercomNetworkStatusToStr[] = {
    {N(IntercomNetworkStatus::NetDisconnected), "Disconnected", "Not connected", true},
    {N(IntercomNetworkStatus::NetConnected), "Connected", nullptr, true},
};
TextColumn& Column_intercomNetworkStatusToStr() {
  static TextColumn column(kIntercomNetworkStatusToStr);
  return column;
}

constexpr TextRow kIntercomPartnerCaptToStr[] = {
    {N(IntercomPartnerCaps::WithControl), "With control", nullptr, true},
    {N(IntercomPartnerCaps::WithoutControl), "Without control", nullptr, true},
};
TextColumn& Column_intercomPartnerCaptToStr() {
  static TextColumn column(kIntercomPartnerCaptToStr);
  return column;
}

constexpr TextRow kIntercomOperationModeCommentToStr[] = {
    {N(IntercomOperationModeComment::None), nullptr, nullptr, true},
    {N(IntercomOperationModeComment::WithTap), "with Tap", nullptr, true},
    {N(IntercomOperationModeComment::Mutable), "Mutable", nullptr, true},
    {N(IntercomOperationModeComment::MutableWithTap), "Mutable with Tap", nullptr, true},
    {N(IntercomOperationModeComment::Forced), "Forced", nullptr, true},
    {N(IntercomOperationModeComment::TelephoneHybrid), "Telephone Hybrid", nullptr, true},
};
TextColumn& Column_intercomOperationModeCommentToStr() {
  static TextColumn column(kIntercomOperationModeCommentToStr);
  return column;
}

constexpr TextRow kIntercomTapModeToStr[] = {
    {N(IntercomTapMode::TapIn), "Input", nullptr, true},
    {N(IntercomTapMode::TapOut), "Output", nullptr, true},
    {N(IntercomTapMode::TapAbonent), "Abonent", nullptr, true},
    {N(IntercomTapMode::TapDeviceIn), "Microphone", nullptr, true},
    {N(IntercomTapMode::TapDevice), "Device", nullptr, true},
};
TextColumn& Column_intercomTapModeToStr() {
  static TextColumn column(kIntercomTapModeToStr);
  return column;
}

constexpr TextRow kServiceTapModeToStr[] = {
    {N(ServiceTapMode::Disabled), "Disabled", nullptr, true},
};
TextColumn& Column_serviceTapModeToStr() {
  static TextColumn column(kServiceTapModeToStr);
  return column;
}

constexpr TextRow kIntercomVoxModeToStr[] = {
    {N(IntercomVoxMode::OffSpeak), "Off-Speak", nullptr, true},
    {N(IntercomVoxMode::OffDialog), "Off-Dialog", nullptr, true},
    {N(IntercomVoxMode::ListenSpeak), "Listen-Speak", nullptr, true},
    {N(IntercomVoxMode::ListenDialog), "Listen-Dialog", nullptr, true},
    {N(IntercomVoxMode::TapSpeak), "Tap-Speak", nullptr, true},
    {N(IntercomVoxMode::TapDialog), "Tap-Dialog", nullptr, true},
};
TextColumn& Column_intercomVoxModeToStr() {
  static TextColumn column(kIntercomVoxModeToStr);
  return column;
}

constexpr TextRow kEFreeChannelTypeToStr[] = {
    {N(EFreeChannelSlotType::Permanent), "Permanent", nullptr, true},
    {N(EFreeChannelSlotType::Temporary), "Temporary", nullptr, true},
    {N(EFreeChannelSlotType::Invisible), "Invisible", nullptr, true},
};
TextColumn& Column_eFreeChannelTypeToStr() {
  static TextColumn column(kEFreeChannelTypeToStr);
  return column;
}

constexpr TextRow kIntercomSpeakControlModeToStr[] = {
    {N(IntercomSpeakControlMode::Auto), "Auto", nullptr, true},
    {N(IntercomSpeakControlMode::Click), "Click", nullptr, true},
    {N(IntercomSpeakControlMode::Hold), "Hold", nullptr, true},
    {N(IntercomSpeakControlMode::Unavailable), nullptr, nullptr, true},
};
TextColumn& Column_intercomSpeakControlModeToStr() {
  static TextColumn column(kIntercomSpeakControlModeToStr);
  return column;
}

constexpr TextRow kIntercomStateControlModeToStr[] = {
    {N(IntercomStateControlMode::Classic), "Classic", nullptr, true},
    {N(IntercomStateControlMode::Cycle), "Cycle", nullptr, true},
};
TextColumn& Column_intercomStateControlModeToStr() {
  static TextColumn column(kIntercomStateControlModeToStr);
  return column;
}

constexpr TextRow kIntercomConnectionTypeToStr[] = {
    {N(IntercomConnectionType::PartnerConnection), "Partner Connection", nullptr, true},
    {N(IntercomConnectionType::GroupConnection), "Group", nullptr, true},
};
TextColumn& Column_intercomConnectionTypeToStr() {
  static TextColumn column(kIntercomConnectionTypeToStr);
  return column;
}

constexpr TextRow kIntercomCommutationTypeToStr[] = {
    {N(IntercomCommutationType::Voder), "Voder", nullptr, true},
    {N(IntercomCommutationType::Intercom), "Intercom", nullptr, true},
};
TextColumn& Column_intercomCommutationTypeToStr() {
  static TextColumn column(kIntercomCommutationTypeToStr);
  return column;
}

constexpr TextRow kSipStatusToStr[] = {
    {N(SipStatus::None), "None", nullptr, true},
    {N(SipStatus::Disabled), "Disabled", nullptr, true},
    {N(SipStatus::SipRegError), "Registration error", nullptr, true},
    {N(SipStatus::Online), "Online", nullptr, true},
    {N(SipStatus::Connecting), "Connecting", nullptr, true},
    {N(SipStatus::Conversation), "Conversation", nullptr, true},
};
TextColumn& Column_sipStatusToStr() {
  static TextColumn column(kSipStatusToStr);
  return column;
}

constexpr TextRow kServerRoleToStr[] = {
    {N(ServerRedundancyRole::A), "A", nullptr, false},
    {N(ServerRedundancyRole::B), "B", nullptr, false},
};
TextColumn& Column_serverRoleToStr() {
  static TextColumn column(kServerRoleToStr);
  return column;
}

constexpr TextRow kServerStateToStr[] = {
    {N(ServerRedundancyState::Inactive), "Inactive", nullptr, true},
    {N(ServerRedundancyState::Standby), "Standby", nullptr, true},
    {N(ServerRedundancyState::Active), "Active", nullptr, true},
};
TextColumn& Column_serverStateToStr() {
  static TextColumn column(kServerStateToStr);
  return column;
}

constexpr TextRow kRedundancyConnectionStateToStr[] = {
    {N(RedundancyConnectionState::Disconnected), "Disconnected", nullptr, true},
    {N(RedundancyConnectionState::ConnectSent), "ConnectSent", nullptr, true},
    {N(RedundancyConnectionState::WaitConnect), "WaitConnect", nullptr, true},
    {N(RedundancyConnectionState::Connected), "Connected", nullptr, true},
};
TextColumn& Column_redundancyConnectionStateToStr() {
  static TextColumn column(kRedundancyConnectionStateToStr);
  return column;
}

constexpr TextRow kStreamingProtocolToStr[] = {
    {N(StreamingProtocol::RtpOverUdp), "UDP", nullptr, false},
    {N(StreamingProtocol::RtpOverTcp), "TCP", nullptr, false},
};
TextColumn& Column_streamingProtocolToStr() {
  static TextColumn column(kStreamingProtocolToStr);
  return column;
}

constexpr TextRow kCallActionOnBusyAbonentToStr[] = {
    {N(CallActionOnBusyAbonent::Join), "Join", nullptr, true},
    {N(CallActionOnBusyAbonent::Reject), "Reject", nullptr, true},
};
TextColumn& Column_callActionOnBusyAbonentToStr() {
  static TextColumn column(kCallActionOnBusyAbonentToStr);
  return column;
}

constexpr TextRow kDectAbonentTypeToStr[] = {
    {N(DectAbonentType::Unit), "Unit", nullptr, true},
    {N(DectAbonentType::Router), "Router", nullptr, true},
};
TextColumn& Column_dectAbonentTypeToStr() {
  static TextColumn column(kDectAbonentTypeToStr);
  return column;
}

constexpr TextRow kDectCtrlTypeToStr[] = {
    {N(DectCtrlType::DECT_406), "KP406", nullptr, false},
    {N(DectCtrlType::DECT_406M), "KP406M", nullptr, false},
    {N(DectCtrlType::DECT_406M2), "KP406M2", nullptr, false},
};
TextColumn& Column_dectCtrlTypeToStr() {
  static TextColumn column(kDectCtrlTypeToStr);
  return column;
}

constexpr TextRow kAudioIoModeToStr[] = {
    {N(AudioIoMode::Default), "Default", nullptr, true},        {N(AudioIoMode::MonoIo), "Mono In/Out", nullptr, true},
    {N(AudioIoMode::MonoIn), "Mono In", nullptr, true},         {N(AudioIoMode::MonoOut), "Mono Out", nullptr, true},
    {N(AudioIoMode::StereoIo), "Stereo In/Out", nullptr, true}, {N(AudioIoMode::StereoIn), "Stereo In", nullptr, true},
    {N(AudioIoMode::StereoOut), "Stereo Out", nullptr, true},
};
TextColumn& Column_audioIoModeToStr() {
  static TextColumn column(kAudioIoModeToStr);
  return column;
}

constexpr TextRow kInterfaceLanguageToStr[] = {
    {N(UiLanguage::en_US), "English", nullptr, true},
    {N(UiLanguage::ru_RU), "Russian", nullptr, true},
};
TextColumn& Column_interfaceLanguageToStr() {
  static TextColumn column(kInterfaceLanguageToStr);
  return column;
}

constexpr TextRow kNoiseReductionLevelToStr[] = {
    {N(NoiseReductionLevel::Low), "Low", nullptr, true},
    {N(NoiseReductionLevel::Moderate), "Moderate", nullptr, true},
    {N(NoiseReductionLevel::High), "High", nullptr, true},
    {N(NoiseReductionLevel::VeryHigh), "VeryHigh", nullptr, true},
};
TextColumn& Column_noiseReductionLevelToStr() {
  static TextColumn column(kNoiseReductionLevelToStr);
  return column;
}

constexpr TextRow kServerRunningModeToStr[] = {
    {N(ServerRunningMode::Offline), "Offline", nullptr, true},
    {N(ServerRunningMode::Standalone), "Standalone", nullptr, true},
    {N(ServerRunningMode::Redundancy), "Redundancy", nullptr, true},
};
TextColumn& Column_serverRunningModeToStr() {
  static TextColumn column(kServerRunningModeToStr);
  return column;
}

constexpr TextRow kUserRoleToStr[] = {
    {N(UserRole::Abonent), "Abonent", nullptr, true},
    {N(UserRole::Operator), "Operator", nullptr, true},
    {N(UserRole::Coordinator), "Coordinator", nullptr, true},
    {N(UserRole::Voder), "Administrator", nullptr, true},
};
TextColumn& Column_userRoleToStr() {
  static TextColumn column(kUserRoleToStr);
  return column;
}

constexpr TextRow kPageSwitchingModeToStr[] = {
    {N(EPageSwitchingMode::Cycle), "Cycle", nullptr, true},
    {N(EPageSwitchingMode::Shift), "Shift", nullptr, true},
    {N(EPageSwitchingMode::Combined), "Combined", nullptr, true},
};
TextColumn& Column_pageSwitchingModeToStr() {
  static TextColumn column(kPageSwitchingModeToStr);
  return column;
}

constexpr TextRow kIsolatedPageModeToStr[] = {
    {N(EKp4xxIsolatedPageMode::None), "None", "IsolatedPageMode", true},
    {N(EKp4xxIsolatedPageMode::SwitchSelfConnectionStateToDefault), "Turn off conversations", nullptr, true},
    {N(EKp4xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections), "Profile mode", nullptr, true},
};
TextColumn& Column_isolatedPageModeToStr() {
  static TextColumn column(kIsolatedPageModeToStr);
  return column;
}

constexpr TextRow kStretchBufferTypeToStr[] = {
    {N(StretchBufferType::Default), "Default", nullptr, true},
    {N(StretchBufferType::DuplicateDelete), nullptr, nullptr, true},
    {N(StretchBufferType::Channels), "Channels", nullptr, true},
    {N(StretchBufferType::Soxr), "Soxr", nullptr, true},
    {N(StretchBufferType::Bypass), "Bypass", nullptr, true},
};
TextColumn& Column_stretchBufferTypeToStr() {
  static TextColumn column(kStretchBufferTypeToStr);
  return column;
}

constexpr TextRow kUserValueToStr[] = {
    {N(UserValue::Undefined), "Without fixation", nullptr, true},
    {N(UserValue::False), "Fixation OFF", nullptr, true},
    {N(UserValue::True), "Fixation ON", nullptr, true},
};
TextColumn& Column_userValueToStr() {
  static TextColumn column(kUserValueToStr);
  return column;
}

constexpr TextRow kAudioCodecTypeToStr[] = {
    {N(AudioCodecType::Undefined), nullptr, nullptr, true},
    {N(AudioCodecType::PCM16Fixed), "PCM Fixed 16-bit", nullptr, true},
    {N(AudioCodecType::PCM24Fixed), "PCM Fixed 24-bit", nullptr, true},
    {N(AudioCodecType::PCM32Fixed), "PCM Fixed 32-bit", nullptr, true},
    {N(AudioCodecType::PCM32Float), "PCM Float 32-bit", nullptr, true},
    {N(AudioCodecType::OPUS), "Compressed (Opus)", nullptr, true},
    {N(AudioCodecType::CompressedPCM), "Compressed (PCM)", nullptr, true},
};
TextColumn& Column_audioCodecTypeToStr() {
  static TextColumn column(kAudioCodecTypeToStr);
  return column;
}

constexpr TextRow kSourceTransmissionModeToStr[] = {
    {N(SourceTransmissionMode::Default), "Direct", nullptr, true},
    {N(SourceTransmissionMode::ToAll), "ToAll", nullptr, true},
};
TextColumn& Column_SourceTransmissionModeToStr() {
  static TextColumn column(kSourceTransmissionModeToStr);
  return column;
}

constexpr TextRow kTelHybridConferenceModeToStr[] = {
    {N(TelHybridConferenceMode::Off), "Off", nullptr, true},
    {N(TelHybridConferenceMode::On), "On", nullptr, true},
};
TextColumn& Column_telHybridConferenceModeToStr() {
  static TextColumn column(kTelHybridConferenceModeToStr);
  return column;
}

constexpr TextRow kTelHybridCallAutoHangupToStr[] = {
    {N(TelephoneHybridCallAutoHangup::Off), "Off", nullptr, true},
    {N(TelephoneHybridCallAutoHangup::On), "On", nullptr, true},
};
TextColumn& Column_telHybridCallAutoHangupToStr() {
  static TextColumn column(kTelHybridCallAutoHangupToStr);
  return column;
}

constexpr TextRow kTelephoneHybridAirSwitchModeToStr[] = {
    {N(TelephoneHybridAirSwitchMode::Manual), "Manual", nullptr, true},
    {N(TelephoneHybridAirSwitchMode::Auto), "Auto", nullptr, true},
};
TextColumn& Column_telephoneHybridAirSwitchModeToStr() {
  static TextColumn column(kTelephoneHybridAirSwitchModeToStr);
  return column;
}

constexpr TextRow kAutomatonTypeToStr[] = {
    {N(AutomatonType::Full), "Full", nullptr, true},
    {N(AutomatonType::ConditionOperated), "Condition operated", nullptr, true},
};
TextColumn& Column_automatonTypeToStr() {
  static TextColumn column(kAutomatonTypeToStr);
  return column;
}

constexpr TextRow kIntercomConnectionSubtypeToStr[] = {
    {N(IntercomConnectionSubtype::None), "None", nullptr, true},
    {N(IntercomConnectionSubtype::Multiabonent), "Multiabonent", nullptr, true},
    {N(IntercomConnectionSubtype::MultiabonentReferenced), "Autogroup", nullptr, true},
    {N(IntercomConnectionSubtype::Selector), "Selector", nullptr, true},
    {N(IntercomConnectionSubtype::Proxy), "Proxy", nullptr, true},
};
TextColumn& Column_intercomConnectionSubtypeToStr() {
  static TextColumn column(kIntercomConnectionSubtypeToStr);
  return column;
}

constexpr TextRow kOpusAppTypeToStr[] = {
    {N(OpusAppType::Voip), "VoIP", nullptr, true},
    {N(OpusAppType::Audio), "Audio", nullptr, true},
    {N(OpusAppType::RestrictedDelay), "Min Delay", nullptr, true},
};
TextColumn& Column_opusAppTypeToStr() {
  static TextColumn column(kOpusAppTypeToStr);
  return column;
}

constexpr TextRow kOpusFrameSizeToStr[] = {
    {N(OpusFrameSize::MS_2_5), "2.5", nullptr, true}, {N(OpusFrameSize::MS_5), "5", nullptr, true},
    {N(OpusFrameSize::MS_10), "10", nullptr, true},   {N(OpusFrameSize::MS_20), "20", nullptr, true},
    {N(OpusFrameSize::MS_40), "40", nullptr, true},   {N(OpusFrameSize::MS_60), "60", nullptr, true},
    {N(OpusFrameSize::MS_80), "80", nullptr, true},   {N(OpusFrameSize::MS_100), "100", nullptr, true},
    {N(OpusFrameSize::MS_120), "120", nullptr, true},
};
TextColumn& Column_opusFrameSizeToStr() {
  static TextColumn column(kOpusFrameSizeToStr);
  return column;
}

constexpr TextRow kOpusBandwidthToStr[] = {
    {N(OpusBandwidth::NB), "Narrow Band (4 kHz)", nullptr, true},
    {N(OpusBandwidth::MB), "Medium Band (6 kHz)", nullptr, true},
    {N(OpusBandwidth::WB), "Wide Band (8 kHz)", nullptr, true},
    {N(OpusBandwidth::SWB), "Super-wide Band (12kHz)", nullptr, true},
    {N(OpusBandwidth::FB), "Full Band (20kHz)", nullptr, true},
};
TextColumn& Column_opusBandwidthToStr() {
  static TextColumn column(kOpusBandwidthToStr);
  return column;
}

constexpr TextRow kIncomingConnectionIndicationToStr[] = {
    {N(EIncomingConnectionIndication::FlashingScreen), "Flashing screen", nullptr, true},
    {N(EIncomingConnectionIndication::FlashingIcon), "Flashing icon", nullptr, true},
    {N(EIncomingConnectionIndication::Off), "Off", nullptr, true},
};
TextColumn& Column_incomingConnectionIndicationToStr() {
  static TextColumn column(kIncomingConnectionIndicationToStr);
  return column;
}

constexpr TextRow kKp404BoardTypeToStr[] = {
    {N(Kp404BoardType::None), "None", nullptr, true},         {N(Kp404BoardType::AES), "AES", nullptr, true},
    {N(Kp404BoardType::Analog), "Analog", nullptr, true},     {N(Kp404BoardType::Dante), "Dante", nullptr, true},
    {N(Kp404BoardType::Dante_Ex), "Dante_Ex", nullptr, true}, {N(Kp404BoardType::DECT), "DECT", nullptr, true},
    {N(Kp404BoardType::MIC), "MIC", nullptr, true},
};
TextColumn& Column_kp404BoardTypeToStr() {
  static TextColumn column(kKp404BoardTypeToStr);
  return column;
}

constexpr TextRow kTrunkRoleToStr[] = {
    {N(TrunkRole::Master), "Master", nullptr, true},
    {N(TrunkRole::Partner), "Partner", nullptr, true},
    {N(TrunkRole::Unknown), "Unknown", nullptr, true},
};
TextColumn& Column_trunkRoleToStr() {
  static TextColumn column(kTrunkRoleToStr);
  return column;
}

constexpr TextRow kTrunkOperationModeToStr[] = {
    {N(TrunkOperationMode::Conference), "Conference", nullptr, true},
    {N(TrunkOperationMode::Proxy), "Proxy", nullptr, true},
};
TextColumn& Column_trunkOperationModeToStr() {
  static TextColumn column(kTrunkOperationModeToStr);
  return column;
}

constexpr TextRow kKp404MicBoardGainAdjustingModeToStr[] = {
    {N(Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate), "ImmediateGainUpdate", nullptr, true},
    {N(Kp404MicBoardGainAdjustingMode::ZeroCrossingGainUpdate), "ZeroCrossingGainUpdate", nullptr, true},
};
TextColumn& Column_kp404MicBoardGainAdjustingModeToStr() {
  static TextColumn column(kKp404MicBoardGainAdjustingModeToStr);
  return column;
}

constexpr TextRow kCommutatorTapControlModeToStr[] = {
    {N(CommutatorTapControlMode::Auto), "Auto", nullptr, true},
    {N(CommutatorTapControlMode::Click), "Click", nullptr, true},
    {N(CommutatorTapControlMode::Hold), "Hold", nullptr, true},
};
TextColumn& Column_commutatorTapControlModeToStr() {
  static TextColumn column(kCommutatorTapControlModeToStr);
  return column;
}

constexpr TextRow kQtQuickBackendToStr[] = {
    {N(QtQuickBackend::Default), "Default", nullptr, true},
    {N(QtQuickBackend::Software), "Software", nullptr, true},
    {N(QtQuickBackend::OpenGL), "OpenGL", nullptr, true},
};
TextColumn& Column_qtQuickBackendToStr() {
  static TextColumn column(kQtQuickBackendToStr);
  return column;
}

constexpr TextRow kWindowBehaviorToStr[] = {
    {N(WindowBehavior::Ordinary), "Ordinary", nullptr, true},
    {N(WindowBehavior::Modal), "Modal", nullptr, true},
    {N(WindowBehavior::StaysOnTop), "Always on top", nullptr, true},
};
TextColumn& Column_windowBehaviorToStr() {
  static TextColumn column(kWindowBehaviorToStr);
  return column;
}

constexpr TextRow kIntercomOperationModeToStr[] = {
    {N(IntercomOperationMode::Undefined), "Undefined", nullptr, true},
    {N(IntercomOperationMode::Any), "Any", nullptr, true},
    {N(IntercomOperationMode::Vox), "VOX", nullptr, false},
    {N(IntercomOperationMode::ListenTap), "Tap", nullptr, true},
    {N(IntercomOperationMode::ListenDialog), "Dialog", nullptr, true},
    {N(IntercomOperationMode::ListenTapDialog), "Dialog (T)", nullptr, true},
    {N(IntercomOperationMode::OffTapDialog), "Dialog (MT)", nullptr, true},
    {N(IntercomOperationMode::OffListenDialog), "Dialog (M)", nullptr, true},
    {N(IntercomOperationMode::OffListen), "Listen (M)", nullptr, true},
    {N(IntercomOperationMode::OffSpeak), "Speak (M)", nullptr, true},
    {N(IntercomOperationMode::OffDialog), "Dialog (TH)", nullptr, true},
    {N(IntercomOperationMode::OffTap), "Tap (M)", nullptr, true},
    {N(IntercomOperationMode::ForcedOff), "Off", nullptr, true},
    {N(IntercomOperationMode::ForcedListen), "Listen (F)", nullptr, true},
    {N(IntercomOperationMode::ForcedTap), "Tap (F)", nullptr, true},
    {N(IntercomOperationMode::ForcedSpeak), "Speak (F)", nullptr, true},
    {N(IntercomOperationMode::ForcedDialog), "Dialog (F)", nullptr, true},
    {N(IntercomOperationMode::IndependentDialog), "Dialog (I)", nullptr, true},
    {N(IntercomOperationMode::IndependentTapDialog), "Dialog (IT)", nullptr, true},
};
TextColumn& Column_intercomOperationModeToStr() {
  static TextColumn column(kIntercomOperationModeToStr);
  return column;
}

constexpr TextRow kIntercomRoleToStr[] = {
    {N(IntercomRole::Default), "Participant", nullptr, true},
    {N(IntercomRole::Master), "Master", nullptr, true},
    {N(IntercomRole::Program), "Program", nullptr, true},
    {N(IntercomRole::ReplicationMaster), "Replication Master", nullptr, true},
    {N(IntercomRole::TelephoneHybridAir), "Telephone Hybrid", nullptr, true},
    {N(IntercomRole::Assistant), "Assistant", nullptr, true},
    {N(IntercomRole::Reporter), "Reporter", nullptr, true},
    {N(IntercomRole::InGroupSource), "InGroupSource", nullptr, true},
    {N(IntercomRole::InGroupDestination), "InGroupDestination", nullptr, true},
    {N(IntercomRole::InGroupExternal), "InGroupExternal", nullptr, true},
    {N(IntercomRole::InGroupOut), "InGroupOut", nullptr, true},
    {N(IntercomRole::InGroupMaster), "InGroupMaster", nullptr, true},
};
TextColumn& Column_intercomRoleToStr() {
  static TextColumn column(kIntercomRoleToStr);
  return column;
}

constexpr TextRow kDeviceTypeToStr[] = {
    {N(DeviceType::None), "None", nullptr, true},
    {N(DeviceType::KP404), "KP-404", nullptr, true},
    {N(DeviceType::Desktop), "Abonent", nullptr, true},
    {N(DeviceType::KP401), "KP-401", nullptr, true},
    {N(DeviceType::KP402), "KP-402", nullptr, true},
    {N(DeviceType::KP403), "KP-403", nullptr, true},
    {N(DeviceType::KP403BP), "KP-403 Belt Pack", nullptr, true},
    {N(DeviceType::KP405), "KP-405", nullptr, true},
    {N(DeviceType::KP408), "KP-408", nullptr, true},
    {N(DeviceType::KP410), "KP-410", nullptr, true},
    {N(DeviceType::KP412), "KP-412", nullptr, true},
    {N(DeviceType::KP416), "KP-416", nullptr, true},
    {N(DeviceType::KP416S), "KP-416S", nullptr, true},
    {N(DeviceType::KP420), "KP-420", nullptr, true},
    {N(DeviceType::KP424), "KP-424", nullptr, true},
    {N(DeviceType::KP432), "KP-432", nullptr, true},
    {N(DeviceType::KP440), "KP-440", nullptr, true},
    {N(DeviceType::KP440T), "KP-440T", nullptr, true},
    {N(DeviceType::SipProxy), "SIP proxy", nullptr, true},
    {N(DeviceType::Trunk), "Trunk", nullptr, true},
    {N(DeviceType::Ingest), "Ingest", nullptr, true},
    {N(DeviceType::Virtual), "Virtual device", nullptr, true},
    {N(DeviceType::DECT), "DECT", nullptr, true},
    {N(DeviceType::KP407), "KP-407", nullptr, true},
    {N(DeviceType::Pandor), "Pandor", nullptr, true},
};
TextColumn& Column_deviceTypeToStr() {
  static TextColumn column(kDeviceTypeToStr);
  return column;
}

constexpr TextRow kConnectionSpecialAbilityToStr[] = {
    {N(EConnectionSpecialAbility::NoAbility), nullptr, nullptr, true},
    {N(EConnectionSpecialAbility::CallPreDefinedNumber), "Telephone book", nullptr, true},
    {N(EConnectionSpecialAbility::OnAir), "On air", nullptr, true},
    {N(EConnectionSpecialAbility::OffAir), "Off air", nullptr, true},
    {N(EConnectionSpecialAbility::HangUp), "Hang up", nullptr, true},
    {N(EConnectionSpecialAbility::CallAnyNumber), "Call any number", nullptr, true},
    {N(EConnectionSpecialAbility::AllowingOffPartner), "Allowing to off partner", nullptr, true},
    {N(EConnectionSpecialAbility::DialAdditionalNumber), "Dial additional number", nullptr, true},
    {N(EConnectionSpecialAbility::SetSpeakControlMode), "Speak control mode", nullptr, true},
};
TextColumn& Column_connectionSpecialAbilityToStr() {
  static TextColumn column(kConnectionSpecialAbilityToStr);
  return column;
}

constexpr TextRow kAudioResamplerTypeToStr[] = {
    {N(AudioResamplerType::ByPass), "ByPass", nullptr, true},
    {N(AudioResamplerType::Lin), "Lin", nullptr, true},
    {N(AudioResamplerType::Bez2), "Bez2", nullptr, true},
    {N(AudioResamplerType::Bez3), "Bez3", nullptr, true},
    {N(AudioResamplerType::Chb44), "Chb44", nullptr, true},
    {N(AudioResamplerType::Bez3f), "Bez3f", nullptr, true},
    {N(AudioResamplerType::Bez6), "Bez6 (Recommended)", nullptr, true},
    {N(AudioResamplerType::Lg6), "Lg6", nullptr, true},
    {N(AudioResamplerType::Soxr), "Soxr", nullptr, true},
};
TextColumn& Column_audioResamplerTypeToStr() {
  static TextColumn column(kAudioResamplerTypeToStr);
  return column;
}

constexpr TextRow kCombinedTypeToStr[] = {
    {N(CombinedVariableType::DeviceEnabled), "Device enabled", nullptr, true},
    {N(CombinedVariableType::DeviceTitle), "Device title", nullptr, true},
    {N(CombinedVariableType::DeviceConnectionState), "Device connection state", nullptr, true},
    {N(CombinedVariableType::DeviceType), "Device type", nullptr, true},
    {N(CombinedVariableType::DeviceMicGain), "Device mic gain", nullptr, true},
    {N(CombinedVariableType::DeviceSpeakerGain), "Device speaker gain", nullptr, true},
    {N(CombinedVariableType::DeviceHeadsetMicGain), "Device headset mic gain", nullptr, true},
    {N(CombinedVariableType::DeviceHeadsetSpeakerGain), "Device headset speaker gain", nullptr, true},
    {N(CombinedVariableType::DeviceGPI), "GPI", nullptr, true},
    {N(CombinedVariableType::DeviceGPO), "GPO", nullptr, true},
    {N(CombinedVariableType::DeviceLifetime), "Device lifetime", nullptr, true},
    {N(CombinedVariableType::AbonentEnabled), "Abonent enabled", nullptr, true},
    {N(CombinedVariableType::AbonentTitle), "Renaming", nullptr, true},
    {N(CombinedVariableType::AbonentLifetime), "Abonent lifetime", nullptr, true},
    {N(CombinedVariableType::ConnectionTitle), "Connection title", nullptr, true},
    {N(CombinedVariableType::ConnectionCommutationType), "Connection commutation type", nullptr, true},
    {N(CombinedVariableType::ConnectionBlockState), "Connection block state", nullptr, true},
    {N(CombinedVariableType::ConnectionAutoMuteEnabled), nullptr, nullptr, true},
    {N(CombinedVariableType::ConnectionActivityState), "Connection activity state", nullptr, true},
    {N(CombinedVariableType::ConnectionAuthor), "Connection author", nullptr, true},
    {N(CombinedVariableType::ConnectionLifetime), "Connection lifetime", nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentConnectState), "InConnection abonent connect state", nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentOperationMode), "InConnection abonent operation mode", nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentRole), "InConnection abonent role", nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentSlot), "InConnection abonent slot", nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentLifetime), "InConnection abonent lifetime", nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentPartnerName), "InConnection abonent partner name", nullptr, true},
    {N(CombinedVariableType::InConnectionChannelMicGain), "InConnection channel mic gain", nullptr, true},
    {N(CombinedVariableType::InConnectionChannelSpeakerGain), "InConnection channel speaker gain", nullptr, true},
    {N(CombinedVariableType::ServerOperationState), "Server operation state", nullptr, true},
    {N(CombinedVariableType::Unknown), nullptr, nullptr, true},
};
TextColumn& Column_combinedTypeToStr() {
  static TextColumn column(kCombinedTypeToStr);
  return column;
}

constexpr TextRow kAudioSpectrumAnalyzerWindowTypeToStr[] = {
    {N(AudioSpectrumAnalyzerWindowType::NotUsed), "NotUsed", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Dirichlet), "Dirichlet", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Lanczos), "Lanczos", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Hanning), "Hanning", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Hamming), "Hamming", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Blackman), "Blackman", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Nuttall), "Nuttall", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::BlackmanNuttall), "BlackmanNuttall", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::BlackmanHarris), "BlackmanHarris", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::FlatTop), "FlatTop", nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::MaxType), nullptr, nullptr, true},
};
TextColumn& Column_audioSpectrumAnalyzerWindowTypeToStr() {
  static TextColumn column(kAudioSpectrumAnalyzerWindowTypeToStr);
  return column;
}

constexpr TextRow kAuditActionTypeToStr[] = {
    {N(EAuditActionType::Authorization), "Login", nullptr, true},
    {N(EAuditActionType::Logout), "Logout", nullptr, true},
    {N(EAuditActionType::CreateUser), "User creation", nullptr, true},
    {N(EAuditActionType::DeleteUser), "User deletion", nullptr, true},
    {N(EAuditActionType::ChangeUserRole), "User role change", nullptr, true},
    {N(EAuditActionType::ChangeUserName), "User name change", nullptr, true},
    {N(EAuditActionType::ChangeUserPassword), "User password change", nullptr, true},
    {N(EAuditActionType::ResetUserPassword), "User password reset", nullptr, true},
    {N(EAuditActionType::AbonentEnableDBLogging), "Abonent enabled DB logging", nullptr, true},
    {N(EAuditActionType::LoginDoppelgangerKp4xx), "Login doppelganger KP4xx", nullptr, true},
    {N(EAuditActionType::NotAuditEvent), "Not audit event", nullptr, true},
};
TextColumn& Column_auditActionTypeToStr() {
  static TextColumn column(kAuditActionTypeToStr);
  return column;
}

constexpr TextRow kPandorServiceTypeToStr[] = {
    {N(PandorServiceType::Undefined), "Undefined", nullptr, true},
    {N(PandorServiceType::Logging), "Logging", nullptr, true},
    {N(PandorServiceType::Generator), nullptr, nullptr, true},
    {N(PandorServiceType::RtpProxy), "Transcoder", nullptr, true},
    {N(PandorServiceType::SharedMem), "ShMemGateway", nullptr, true},
    {N(PandorServiceType::AES67), nullptr, nullptr, true},
    {N(PandorServiceType::SysAudio), "SysAudioGateway", nullptr, true},
    {N(PandorServiceType::Tolvane), "TolvaneGateway", nullptr, true},
    {N(PandorServiceType::HttpStreamer), "HttpStreamer", nullptr, true},
    {N(PandorServiceType::VoiceRecognition), "VoiceRecognition", nullptr, true},
    {N(PandorServiceType::Meter), "Meter", nullptr, true},
};
TextColumn& Column_pandorServiceTypeToStr() {
  static TextColumn column(kPandorServiceTypeToStr);
  return column;
}

constexpr TextRow kDbgLevelToStr[] = {
    {N(DbgLevel::NoLevel), "No level", nullptr, true},
    {N(DbgLevel::ErrorsOnly), "0 Errors only", nullptr, true},
    {N(DbgLevel::ObjsThreads), "1 Objects threads", nullptr, true},
    {N(DbgLevel::ConnStatus), "2 Connection status", nullptr, true},
    {N(DbgLevel::Statistics), "3 Statistics", nullptr, true},
    {N(DbgLevel::ProcDetails), "4 Process details", nullptr, true},
    {N(DbgLevel::Everything), "5 Everything", nullptr, true},
};
TextColumn& Column_dbgLevelToStr() {
  static TextColumn column(kDbgLevelToStr);
  return column;
}

constexpr TextRow kSystemNameToStr[] = {
    {N(SystemName::Undefined), "Undefined", nullptr, false}, {N(SystemName::Windows), "Windows", nullptr, false},
    {N(SystemName::Linux), "Linux", nullptr, false},         {N(SystemName::FreeBSD), "FreeBSD", nullptr, false},
    {N(SystemName::macOS), "macOS", nullptr, false},         {N(SystemName::iOS), "iOS", nullptr, false},
    {N(SystemName::Android), "Android", nullptr, false},
};
TextColumn& Column_systemNameToStr() {
  static TextColumn column(kSystemNameToStr);
  return column;
}

constexpr TextRow kProtocolVersionToStr[] = {
    {N(RtpPayloadProtocolVersion::Legacy), "Legacy 16-bit", nullptr, true},
    {N(RtpPayloadProtocolVersion::LegacyCorrection), "Legacy 16-bit", nullptr, true},
    {N(RtpPayloadProtocolVersion::MultiPcm), "Custom PCM", nullptr, true},
};
TextColumn& Column_protocolVersionToStr() {
  static TextColumn column(kProtocolVersionToStr);
  return column;
}

QVariant Separator() {
  return QVariantMap{{QStringLiteral("number"), -1},
                     {QStringLiteral("string"), QString()},
                     {QStringLiteral("delegateRole"), QStringLiteral("separator")}};
}

}  // namespace

EnumConvert ENUM_CONV{EnumConvert::ProcessWide{}};

EnumConvert::EnumConvert(QObject* parent) : QObject(parent), m_followsLanguage(true) {
  BuildLists();
  FollowLanguage(this);
}

EnumConvert::EnumConvert(ProcessWide) : QObject(nullptr), m_followsLanguage(false) { BuildLists(); }

EnumConvert::~EnumConvert() {
  if (m_followsLanguage) UnfollowLanguage(this);
}

void EnumConvert::OnLanguageChanged() { BuildLists(); }

QVariant EnumConvert::Entry(int number, const QString& text) {
  return QVariantMap{{QStringLiteral("number"), number}, {QStringLiteral("string"), text}};
}

void EnumConvert::SortByText(QVariantList& list) {
  std::vector<std::pair<QString, QVariant>> keyed;
  keyed.reserve(static_cast<std::size_t>(list.size()));
  for (QVariant& entry : list)
    keyed.emplace_back(entry.toMap().value(QStringLiteral("string")).toString().toLower(), std::move(entry));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (qsizetype i = 0; i < list.size(); ++i) list[i] = std::move(keyed[static_cast<std::size_t>(i)].second);
}

QString EnumConvert::deviceConnectionStateToStr(DeviceConnectionState value) const {
  return Column_deviceConnectionStateToStr().Text(N(value));
}
QString EnumConvert::dectRegistrationModeToStr(DectRegistrationMode value) const {
  return Column_dectRegistrationModeToStr().Text(N(value));
}
QString EnumConvert::abonentTypeToStr(AbonentType value) const { return Column_abonentTypeToStr().Text(N(value)); }
QString EnumConvert::abonentCellTypeToStr(AbonentCellType value) const {
  return Column_abonentCellTypeToStr().Text(N(value));
}
QString EnumConvert::intercomConnectionStateToStr(IntercomConnectionState value) const {
  return Column_intercomConnectionStateToStr().Text(N(value));
}
QString EnumConvert::intercomIoModeToStr(IntercomIoMode value) const {
  return Column_intercomIoModeToStr().Text(N(value));
}
QString EnumConvert::intercomNetworkStatusToStr(IntercomNetworkStatus value) const {
  return Column_intercomNetworkStatusToStr().Text(N(value));
}
QString EnumConvert::intercomPartnerCaptToStr(IntercomPartnerCaps value) const {
  return Column_intercomPartnerCaptToStr().Text(N(value));
}
QString EnumConvert::intercomOperationModeCommentToStr(IntercomOperationModeComment value) const {
  return Column_intercomOperationModeCommentToStr().Text(N(value));
}
QString EnumConvert::intercomTapModeToStr(IntercomTapMode value) const {
  return Column_intercomTapModeToStr().Text(N(value));
}
QString EnumConvert::serviceTapModeToStr(ServiceTapMode value) const {
  if (value == ServiceTapMode::Disabled) return Column_serviceTapModeToStr().Text(N(value));
  return intercomTapModeToStr(ServiceTapModeToIntercomConv.Forward(value));
}
QString EnumConvert::intercomVoxModeToStr(IntercomVoxMode value) const {
  return Column_intercomVoxModeToStr().Text(N(value));
}
QString EnumConvert::eFreeChannelTypeToStr(EFreeChannelSlotType value) const {
  return Column_eFreeChannelTypeToStr().Text(N(value));
}
QString EnumConvert::intercomSpeakControlModeToStr(IntercomSpeakControlMode value) const {
  return Column_intercomSpeakControlModeToStr().Text(N(value));
}
QString EnumConvert::intercomStateControlModeToStr(IntercomStateControlMode value) const {
  return Column_intercomStateControlModeToStr().Text(N(value));
}
QString EnumConvert::intercomConnectionTypeToStr(IntercomConnectionType value) const {
  return Column_intercomConnectionTypeToStr().Text(N(value));
}
QString EnumConvert::intercomCommutationTypeToStr(IntercomCommutationType value) const {
  return Column_intercomCommutationTypeToStr().Text(N(value));
}
QString EnumConvert::sipStatusToStr(SipStatus value) const { return Column_sipStatusToStr().Text(N(value)); }
QString EnumConvert::serverRoleToStr(ServerRedundancyRole value) const {
  return Column_serverRoleToStr().Text(N(value));
}
QString EnumConvert::serverStateToStr(ServerRedundancyState value) const {
  return Column_serverStateToStr().Text(N(value));
}
QString EnumConvert::redundancyConnectionStateToStr(RedundancyConnectionState value) const {
  return Column_redundancyConnectionStateToStr().Text(N(value));
}
QString EnumConvert::streamingProtocolToStr(StreamingProtocol value) const {
  return Column_streamingProtocolToStr().Text(N(value));
}
QString EnumConvert::callActionOnBusyAbonentToStr(CallActionOnBusyAbonent value) const {
  return Column_callActionOnBusyAbonentToStr().Text(N(value));
}
QString EnumConvert::dectAbonentTypeToStr(DectAbonentType value) const {
  return Column_dectAbonentTypeToStr().Text(N(value));
}
QString EnumConvert::dectCtrlTypeToStr(DectCtrlType value) const { return Column_dectCtrlTypeToStr().Text(N(value)); }
QString EnumConvert::audioIoModeToStr(AudioIoMode value) const { return Column_audioIoModeToStr().Text(N(value)); }
QString EnumConvert::interfaceLanguageToStr(UiLanguage value) const {
  return Column_interfaceLanguageToStr().Text(N(value));
}
QString EnumConvert::noiseReductionLevelToStr(NoiseReductionLevel value) const {
  return Column_noiseReductionLevelToStr().Text(N(value));
}
QString EnumConvert::serverRunningModeToStr(ServerRunningMode value) const {
  return Column_serverRunningModeToStr().Text(N(value));
}
QString EnumConvert::userRoleToStr(UserRole value) const { return Column_userRoleToStr().Text(N(value)); }
QString EnumConvert::pageSwitchingModeToStr(EPageSwitchingMode value) const {
  return Column_pageSwitchingModeToStr().Text(N(value));
}
QString EnumConvert::isolatedPageModeToStr(EKp4xxIsolatedPageMode value) const {
  return Column_isolatedPageModeToStr().Text(N(value));
}
QString EnumConvert::stretchBufferTypeToStr(StretchBufferType value) const {
  return Column_stretchBufferTypeToStr().Text(N(value));
}
QString EnumConvert::userValueToStr(UserValue value) const { return Column_userValueToStr().Text(N(value)); }
QString EnumConvert::audioCodecTypeToStr(AudioCodecType value) const {
  return Column_audioCodecTypeToStr().Text(N(value));
}
QString EnumConvert::SourceTransmissionModeToStr(SourceTransmissionMode value) const {
  return Column_SourceTransmissionModeToStr().Text(N(value));
}
QString EnumConvert::telHybridConferenceModeToStr(TelHybridConferenceMode value) const {
  return Column_telHybridConferenceModeToStr().Text(N(value));
}
QString EnumConvert::telHybridCallAutoHangupToStr(TelephoneHybridCallAutoHangup value) const {
  return Column_telHybridCallAutoHangupToStr().Text(N(value));
}
QString EnumConvert::telephoneHybridAirSwitchModeToStr(TelephoneHybridAirSwitchMode value) const {
  return Column_telephoneHybridAirSwitchModeToStr().Text(N(value));
}
QString EnumConvert::automatonTypeToStr(AutomatonType value) const {
  return Column_automatonTypeToStr().Text(N(value));
}
QString EnumConvert::intercomConnectionSubtypeToStr(IntercomConnectionSubtype value) const {
  return Column_intercomConnectionSubtypeToStr().Text(N(value));
}
QString EnumConvert::opusAppTypeToStr(OpusAppType value) const { return Column_opusAppTypeToStr().Text(N(value)); }
QString EnumConvert::opusFrameSizeToStr(OpusFrameSize value) const {
  return Column_opusFrameSizeToStr().Text(N(value));
}
QString EnumConvert::opusBandwidthToStr(OpusBandwidth value) const {
  return Column_opusBandwidthToStr().Text(N(value));
}
QString EnumConvert::incomingConnectionIndicationToStr(EIncomingConnectionIndication value) const {
  return Column_incomingConnectionIndicationToStr().Text(N(value));
}
QString EnumConvert::kp404BoardTypeToStr(Kp404BoardType value) const {
  return Column_kp404BoardTypeToStr().Text(N(value));
}
QString EnumConvert::trunkRoleToStr(TrunkRole value) const { return Column_trunkRoleToStr().Text(N(value)); }
QString EnumConvert::trunkOperationModeToStr(TrunkOperationMode value) const {
  return Column_trunkOperationModeToStr().Text(N(value));
}
QString EnumConvert::kp404MicBoardGainAdjustingModeToStr(Kp404MicBoardGainAdjustingMode value) const {
  return Column_kp404MicBoardGainAdjustingModeToStr().Text(N(value));
}
QString EnumConvert::commutatorTapControlModeToStr(CommutatorTapControlMode value) const {
  return Column_commutatorTapControlModeToStr().Text(N(value));
}
QString EnumConvert::qtQuickBackendToStr(QtQuickBackend value) const {
  return Column_qtQuickBackendToStr().Text(N(value));
}
QString EnumConvert::windowBehaviorToStr(WindowBehavior value) const {
  return Column_windowBehaviorToStr().Text(N(value));
}
QString EnumConvert::intercomOperationModeToStr(IntercomOperationMode value) const {
  return Column_intercomOperationModeToStr().Text(N(value));
}
QString EnumConvert::intercomRoleToStr(IntercomRole value) const { return Column_intercomRoleToStr().Text(N(value)); }
QString EnumConvert::deviceTypeToStr(DeviceType value) const { return Column_deviceTypeToStr().Text(N(value)); }
QString EnumConvert::connectionSpecialAbilityToStr(EConnectionSpecialAbility value) const {
  return Column_connectionSpecialAbilityToStr().Text(N(value));
}
QString EnumConvert::audioResamplerTypeToStr(AudioResamplerType value) const {
  return Column_audioResamplerTypeToStr().Text(N(value));
}
QString EnumConvert::combinedTypeToStr(CombinedVariableType value) const {
  return Column_combinedTypeToStr().Text(N(value));
}
QString EnumConvert::audioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType value) const {
  return Column_audioSpectrumAnalyzerWindowTypeToStr().Text(N(value));
}
QString EnumConvert::auditActionTypeToStr(EAuditActionType value) const {
  return Column_auditActionTypeToStr().Text(N(value));
}
QString EnumConvert::pandorServiceTypeToStr(PandorServiceType value) const {
  return Column_pandorServiceTypeToStr().Text(N(value));
}
QString EnumConvert::dbgLevelToStr(DbgLevel value) const { return Column_dbgLevelToStr().Text(N(value)); }
QString EnumConvert::systemNameToStr(SystemName value) const { return Column_systemNameToStr().Text(N(value)); }
QString EnumConvert::protocolVersionToStr(quint32 version) const {
  return version > 2 ? QString() : Column_protocolVersionToStr().Text(static_cast<int>(version));
}

QString EnumConvert::toString(DeviceConnectionState value) { return ENUM_CONV.deviceConnectionStateToStr(value); }
QString EnumConvert::toString(DectRegistrationMode value) { return ENUM_CONV.dectRegistrationModeToStr(value); }
QString EnumConvert::toString(AbonentType value) { return ENUM_CONV.abonentTypeToStr(value); }
QString EnumConvert::toString(AbonentCellType value) { return ENUM_CONV.abonentCellTypeToStr(value); }
QString EnumConvert::toString(IntercomConnectionState value) { return ENUM_CONV.intercomConnectionStateToStr(value); }
QString EnumConvert::toString(IntercomIoMode value) { return ENUM_CONV.intercomIoModeToStr(value); }
QString EnumConvert::toString(IntercomNetworkStatus value) { return ENUM_CONV.intercomNetworkStatusToStr(value); }
QString EnumConvert::toString(IntercomPartnerCaps value) { return ENUM_CONV.intercomPartnerCaptToStr(value); }
QString EnumConvert::toString(IntercomOperationModeComment value) {
  return ENUM_CONV.intercomOperationModeCommentToStr(value);
}
QString EnumConvert::toString(IntercomTapMode value) { return ENUM_CONV.intercomTapModeToStr(value); }
QString EnumConvert::toString(ServiceTapMode value) { return ENUM_CONV.serviceTapModeToStr(value); }
QString EnumConvert::toString(IntercomVoxMode value) { return ENUM_CONV.intercomVoxModeToStr(value); }
QString EnumConvert::toString(EFreeChannelSlotType value) { return ENUM_CONV.eFreeChannelTypeToStr(value); }
QString EnumConvert::toString(IntercomSpeakControlMode value) { return ENUM_CONV.intercomSpeakControlModeToStr(value); }
QString EnumConvert::toString(IntercomStateControlMode value) { return ENUM_CONV.intercomStateControlModeToStr(value); }
QString EnumConvert::toString(IntercomConnectionType value) { return ENUM_CONV.intercomConnectionTypeToStr(value); }
QString EnumConvert::toString(IntercomCommutationType value) { return ENUM_CONV.intercomCommutationTypeToStr(value); }
QString EnumConvert::toString(SipStatus value) { return ENUM_CONV.sipStatusToStr(value); }
QString EnumConvert::toString(ServerRedundancyRole value) { return ENUM_CONV.serverRoleToStr(value); }
QString EnumConvert::toString(ServerRedundancyState value) { return ENUM_CONV.serverStateToStr(value); }
QString EnumConvert::toString(RedundancyConnectionState value) {
  return ENUM_CONV.redundancyConnectionStateToStr(value);
}
QString EnumConvert::toString(StreamingProtocol value) { return ENUM_CONV.streamingProtocolToStr(value); }
QString EnumConvert::toString(CallActionOnBusyAbonent value) { return ENUM_CONV.callActionOnBusyAbonentToStr(value); }
QString EnumConvert::toString(DectAbonentType value) { return ENUM_CONV.dectAbonentTypeToStr(value); }
QString EnumConvert::toString(DectCtrlType value) { return ENUM_CONV.dectCtrlTypeToStr(value); }
QString EnumConvert::toString(AudioIoMode value) { return ENUM_CONV.audioIoModeToStr(value); }
QString EnumConvert::toString(UiLanguage value) { return ENUM_CONV.interfaceLanguageToStr(value); }
QString EnumConvert::toString(NoiseReductionLevel value) { return ENUM_CONV.noiseReductionLevelToStr(value); }
QString EnumConvert::toString(ServerRunningMode value) { return ENUM_CONV.serverRunningModeToStr(value); }
QString EnumConvert::toString(UserRole value) { return ENUM_CONV.userRoleToStr(value); }
QString EnumConvert::toString(EPageSwitchingMode value) { return ENUM_CONV.pageSwitchingModeToStr(value); }
QString EnumConvert::toString(EKp4xxIsolatedPageMode value) { return ENUM_CONV.isolatedPageModeToStr(value); }
QString EnumConvert::toString(StretchBufferType value) { return ENUM_CONV.stretchBufferTypeToStr(value); }
QString EnumConvert::toString(UserValue value) { return ENUM_CONV.userValueToStr(value); }
QString EnumConvert::toString(AudioCodecType value) { return ENUM_CONV.audioCodecTypeToStr(value); }
QString EnumConvert::toString(SourceTransmissionMode value) { return ENUM_CONV.SourceTransmissionModeToStr(value); }
QString EnumConvert::toString(TelHybridConferenceMode value) { return ENUM_CONV.telHybridConferenceModeToStr(value); }
QString EnumConvert::toString(TelephoneHybridCallAutoHangup value) {
  return ENUM_CONV.telHybridCallAutoHangupToStr(value);
}
QString EnumConvert::toString(TelephoneHybridAirSwitchMode value) {
  return ENUM_CONV.telephoneHybridAirSwitchModeToStr(value);
}
QString EnumConvert::toString(AutomatonType value) { return ENUM_CONV.automatonTypeToStr(value); }
QString EnumConvert::toString(IntercomConnectionSubtype value) {
  return ENUM_CONV.intercomConnectionSubtypeToStr(value);
}
QString EnumConvert::toString(OpusAppType value) { return ENUM_CONV.opusAppTypeToStr(value); }
QString EnumConvert::toString(OpusFrameSize value) { return ENUM_CONV.opusFrameSizeToStr(value); }
QString EnumConvert::toString(OpusBandwidth value) { return ENUM_CONV.opusBandwidthToStr(value); }
QString EnumConvert::toString(EIncomingConnectionIndication value) {
  return ENUM_CONV.incomingConnectionIndicationToStr(value);
}
QString EnumConvert::toString(Kp404BoardType value) { return ENUM_CONV.kp404BoardTypeToStr(value); }
QString EnumConvert::toString(TrunkRole value) { return ENUM_CONV.trunkRoleToStr(value); }
QString EnumConvert::toString(TrunkOperationMode value) { return ENUM_CONV.trunkOperationModeToStr(value); }
QString EnumConvert::toString(Kp404MicBoardGainAdjustingMode value) {
  return ENUM_CONV.kp404MicBoardGainAdjustingModeToStr(value);
}
QString EnumConvert::toString(CommutatorTapControlMode value) { return ENUM_CONV.commutatorTapControlModeToStr(value); }
QString EnumConvert::toString(QtQuickBackend value) { return ENUM_CONV.qtQuickBackendToStr(value); }
QString EnumConvert::toString(WindowBehavior value) { return ENUM_CONV.windowBehaviorToStr(value); }
QString EnumConvert::toString(IntercomOperationMode value) { return ENUM_CONV.intercomOperationModeToStr(value); }
QString EnumConvert::toString(IntercomRole value) { return ENUM_CONV.intercomRoleToStr(value); }
QString EnumConvert::toString(DeviceType value) { return ENUM_CONV.deviceTypeToStr(value); }
QString EnumConvert::toString(EConnectionSpecialAbility value) {
  return ENUM_CONV.connectionSpecialAbilityToStr(value);
}
QString EnumConvert::toString(AudioResamplerType value) { return ENUM_CONV.audioResamplerTypeToStr(value); }
QString EnumConvert::toString(CombinedVariableType value) { return ENUM_CONV.combinedTypeToStr(value); }
QString EnumConvert::toString(AudioSpectrumAnalyzerWindowType value) {
  return ENUM_CONV.audioSpectrumAnalyzerWindowTypeToStr(value);
}
QString EnumConvert::toString(EAuditActionType value) { return ENUM_CONV.auditActionTypeToStr(value); }
QString EnumConvert::toString(PandorServiceType value) { return ENUM_CONV.pandorServiceTypeToStr(value); }
QString EnumConvert::toString(DbgLevel value) { return ENUM_CONV.dbgLevelToStr(value); }
QString EnumConvert::toString(SystemName value) { return ENUM_CONV.systemNameToStr(value); }

void EnumConvert::BuildLists() {
  m_lists[0] = getAllEnumStrings<StreamingProtocol>({});
  m_lists[1] = getAllEnumStrings<CallActionOnBusyAbonent>({});
  m_lists[2] = getAllEnumStrings<DectCtrlType>({});
  m_lists[3] = getAllEnumStrings<IntercomOperationMode>({IntercomOperationMode::Undefined, IntercomOperationMode::Any});
  m_lists[4] = getAllEnumStrings<IntercomRole>({});
  m_lists[5] = getAllEnumStrings<IntercomTapMode>({});
  m_lists[6] = getAllEnumStrings<ServiceTapMode>({});
  m_lists[7] = getAllEnumStrings<IntercomVoxMode>({});
  m_lists[8] = getAllEnumStrings<EFreeChannelSlotType>({});
  m_lists[9] = getAllEnumStrings<IntercomSpeakControlMode>({IntercomSpeakControlMode::Unavailable});
  m_lists[10] = getAllEnumStrings<IntercomStateControlMode>({});
  m_lists[11] = getAllEnumStrings<UiLanguage>({});
  m_lists[12] = getAllEnumStrings<NoiseReductionLevel>({});
  m_lists[13] = getAllEnumStrings<UserRole>({});
  m_lists[14] = getAllEnumStrings<EPageSwitchingMode>({});
  m_lists[15] = getAllEnumStrings<EKp4xxIsolatedPageMode>({});
  m_lists[16] = getAllEnumStrings<StretchBufferType>({});
  m_lists[17] = getAllEnumStrings<UserValue>({});
  m_lists[18] = getAllEnumStrings<AudioCodecType>({AudioCodecType::Undefined});
  m_lists[19] = getAllEnumStrings<SourceTransmissionMode>({});
  m_lists[20] = getAllEnumStrings<TelHybridConferenceMode>({});
  m_lists[21] = getAllEnumStrings<TelephoneHybridCallAutoHangup>({});
  m_lists[22] = getAllEnumStrings<TelephoneHybridAirSwitchMode>({});
  m_lists[23] = getAllEnumStrings<AutomatonType>({});
  m_lists[24] = getAllEnumStrings<AudioResamplerType>({});
  m_lists[25] = getAllEnumStrings<OpusAppType>({});
  m_lists[26] = getAllEnumStrings<OpusFrameSize>({});
  m_lists[27] = getAllEnumStrings<OpusBandwidth>({});
  m_lists[28] = getAllEnumStrings<EIncomingConnectionIndication>({});
  m_lists[29] = getAllEnumStrings<Kp404BoardType>({});
  m_lists[30] = getAllEnumStrings<TrunkRole>({TrunkRole::Unknown});
  m_lists[31] = getAllEnumStrings<AudioSpectrumAnalyzerWindowType>({AudioSpectrumAnalyzerWindowType::MaxType});
  m_lists[32] = getAllEnumStrings<TrunkOperationMode>({});
  m_lists[33] = getAllEnumStrings<DbgLevel>({DbgLevel::NoLevel});
  m_lists[34] = getAllEnumStrings<Kp404MicBoardGainAdjustingMode>({});
  m_lists[35] = getAllEnumStrings<CommutatorTapControlMode>({});
  m_lists[36] = getAllEnumStrings<QtQuickBackend>({});
  m_lists[37] = getAllEnumStrings<WindowBehavior>({});
}

QVariantList EnumConvert::getEncodingsExcept(const QList<AudioCodecType>& exclude_codec) const {
  return getAllEnumStrings<AudioCodecType>(QSet<AudioCodecType>(exclude_codec.begin(), exclude_codec.end()));
}
QVariantList EnumConvert::getOpusAppTypesExcept(const QList<OpusAppType>& exclude_types) const {
  return getAllEnumStrings<OpusAppType>(QSet<OpusAppType>(exclude_types.begin(), exclude_types.end()));
}
QVariantList EnumConvert::getOpusFrameSizesExcept(const QList<OpusFrameSize>& exclude_sizes) const {
  return getAllEnumStrings<OpusFrameSize>(QSet<OpusFrameSize>(exclude_sizes.begin(), exclude_sizes.end()));
}
QVariantList EnumConvert::getOpusBandwidthsExcept(const QList<OpusBandwidth>& exclude_bandwidths) const {
  return getAllEnumStrings<OpusBandwidth>(QSet<OpusBandwidth>(exclude_bandwidths.begin(), exclude_bandwidths.end()));
}
QVariantList EnumConvert::getStreamingProtocolsExcept(const QList<StreamingProtocol>& exclude_protocols) const {
  return getAllEnumStrings<StreamingProtocol>(
      QSet<StreamingProtocol>(exclude_protocols.begin(), exclude_protocols.end()));
}
QVariantList EnumConvert::getDeviceTypesExcept(const QList<DeviceType>& exclude_devices) const {
  return getAllEnumStrings<DeviceType>(QSet<DeviceType>(exclude_devices.begin(), exclude_devices.end()));
}
QVariantList EnumConvert::getDeviceTypesSortedExcept(const QList<DeviceType>& exclude_devices) const {
  return getAllEnumStringsSorted<DeviceType>(QSet<DeviceType>(exclude_devices.begin(), exclude_devices.end()));
}
QVariantList EnumConvert::getServerRedundancyStatesExcept(const QList<ServerRedundancyState>& exclude_states) const {
  return getAllEnumStrings<ServerRedundancyState>(
      QSet<ServerRedundancyState>(exclude_states.begin(), exclude_states.end()));
}
QVariantList EnumConvert::getDeviceConnectionStatesExcept(const QList<DeviceConnectionState>& exclude_states) const {
  return getAllEnumStrings<DeviceConnectionState>(
      QSet<DeviceConnectionState>(exclude_states.begin(), exclude_states.end()));
}
QVariantList EnumConvert::getDeviceConnectionStatesSortedExcept(
    const QList<DeviceConnectionState>& exclude_states) const {
  return getAllEnumStringsSorted<DeviceConnectionState>(
      QSet<DeviceConnectionState>(exclude_states.begin(), exclude_states.end()));
}
QVariantList EnumConvert::getAudioResamplerTypesExcept(const QList<AudioResamplerType>& exclude_types) const {
  return getAllEnumStrings<AudioResamplerType>(QSet<AudioResamplerType>(exclude_types.begin(), exclude_types.end()));
}
QVariantList EnumConvert::getFreeChannelSlotTypesExcept(const QList<EFreeChannelSlotType>& exclude_types) const {
  return getAllEnumStrings<EFreeChannelSlotType>(
      QSet<EFreeChannelSlotType>(exclude_types.begin(), exclude_types.end()));
}

QVariantList EnumConvert::getIntercomOperationModesWithComments(const std::vector<IntercomOperationMode>& modes,
                                                                bool add_separators) const {
  return getEnumStringsWithComments(modes, add_separators);
}

QVariantList EnumConvert::getIntercomConnectionStates(const std::vector<IntercomConnectionState>& states) const {
  return getEnumStrings(states);
}

QVariantList EnumConvert::getIntercomVoxModes(const std::vector<IntercomVoxMode>& modes) const {
  return getEnumStrings(modes);
}

QVariantList EnumConvert::getEnumStringsWithComments(const std::vector<IntercomOperationMode>& modes,
                                                     bool add_separators) {
  QVariantList list;
  const auto separate = [&] {
    if (add_separators && !list.isEmpty()) list.append(Separator());
  };
  std::array<bool, 6> met{};
  for (const IntercomOperationMode mode : modes) {
    QString text = toString(mode);
    const IntercomOperationModeComment comment = GetIntercomOperationModeComment(mode);
    const int kind = static_cast<int>(comment);
    if (kind >= 1 && kind <= 5 && !met[static_cast<std::size_t>(kind)]) {
      if (kind != 1) separate();
      met[static_cast<std::size_t>(kind)] = true;
      text += QStringLiteral(" \u2013 ") + toString(comment);
    }
    if (mode == IntercomOperationMode::Vox || mode == IntercomOperationMode::ForcedOff) separate();
    list.append(QVariantMap{{QStringLiteral("number"), static_cast<int>(mode)},
                            {QStringLiteral("string"), text},
                            {QStringLiteral("delegateRole"), QStringLiteral("item")}});
  }
  return list;
}

}  // namespace TolvaneCommon::Ui
