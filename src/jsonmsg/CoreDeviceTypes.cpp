#include "jsonmsg/CoreDeviceTypes.h"

#include <cstddef>

#include "base/EnumConvert.h"

namespace Tolvane::Core {

namespace {

const cmn::EnumConvert<DeviceType>& DeviceTypeConv() {
  using D = DeviceType;
  static const cmn::EnumConvert<DeviceType> t({
      {D::None, L"None"},       {D::KP404, L"KP404"},     {D::KP407, L"KP407"},
      {D::Desktop, L"Desktop"}, {D::KP401, L"KP401"},     {D::KP402, L"KP402"},
      {D::KP403, L"KP403"},     {D::KP403BP, L"KP403BP"}, {D::KP405, L"KP405"},
      {D::KP406, L"KP406"},     {D::KP406M, L"KP406M"},   {D::KP406M2, L"KP406M2"},
      {D::KP408, L"KP408"},     {D::KP410, L"KP410"},     {D::KP412, L"KP412"},
      {D::KP416, L"KP416"},     {D::KP416S, L"KP416S"},   {D::KP420, L"KP420"},
      {D::KP424, L"KP424"},     {D::KP440, L"KP440"},     {D::KP440T, L"KP440T"},
      {D::KP432, L"KP432"},     {D::SipProxy, L"SipProxy"}, {D::Trunk, L"Trunk"},
      {D::Ingest, L"Ingest"},   {D::Virtual, L"Virtual"}, {D::DECT, L"DECT"},
      {D::PANDOR, L"PANDOR"},
  });
  return t;
}

const cmn::EnumConvert<ServiceType>& ServiceTypeConv() {
  using S = ServiceType;
  static const cmn::EnumConvert<ServiceType> t({
      {S::Undefined, L"Undefined"}, {S::Logging, L"Logging"},
      {S::Generator, L"Generator"}, {S::RtpProxy, L"RtpProxy"},
      {S::SharedMem, L"SharedMem"}, {S::Aes67, L"Aes67"},
      {S::SysAudio, L"SysAudio"},   {S::Tolvane, L"Tolvane"},
      {S::HttpStreamer, L"HttpStreamer"}, {S::VoiceRecognition, L"VoiceRecognition"},
      {S::Meter, L"Meter"},
  });
  return t;
}

const cmn::EnumConvert<ETestMode>& TestModeConv() {
  using M = ETestMode;
  static const cmn::EnumConvert<ETestMode> t({
      {M::Off, L"Off"},
      {M::Tone, L"Tone"},
      {M::Loop, L"Loop"},
      {M::LoopAndTone, L"LoopAndTone"},
      {M::LoopBack, L"LoopBack"},
      {M::Tone2, L"Tone2"},
      {M::LoopAndTone2, L"LoopAndTone2"},
      {M::ToneServer, L"ToneServer"},
      {M::Tone2Server, L"Tone2Server"},
      {M::ToneAll, L"ToneAll"},
      {M::Tone2All, L"Tone2All"},
      {M::PlayAudioFile, L"PlayAudioFile"},
      {M::NotSet, L"NotSet"},
  });
  return t;
}

const cmn::EnumConvert<SystemName>& SystemNameConv() {
  using N = SystemName;
  static const cmn::EnumConvert<SystemName> t({
      {N::Undefined, L"Undefined"},
      {N::Windows, L"Windows"},
      {N::Linux, L"Linux"},
      {N::FreeBSD, L"FreeBSD"},
      {N::macOS, L"macOS"},
      {N::iOS, L"iOS"},
      {N::Android, L"Android"},
  });
  return t;
}

// Function-local, so that readers in other static initialisers find them built.
const std::wstring& StateText(ClientConnectionState state) {
  static const std::wstring texts[] = {L"Disconnected", L"Connected", L"NotConfigured"};
  return texts[static_cast<std::size_t>(state)];
}

std::int32_t Num(DeviceType type) { return static_cast<std::int32_t>(type); }

}  // namespace

const std::wstring& DeviceTypeToStr(DeviceType value) {
  static const std::wstring none = L"None";
  const std::wstring& text = DeviceTypeConv().ToStr(value);
  return text.empty() ? none : text;
}

DeviceType StrToDeviceType(std::wstring_view text) { return DeviceTypeConv().ToType(text, DeviceType::None); }

std::optional<DeviceType> StrToDeviceTypeOpt(std::wstring_view text) { return DeviceTypeConv().Find(text); }

std::optional<DeviceType> StrOptToDeviceTypeOpt(const std::optional<std::wstring>& text) {
  return text ? StrToDeviceTypeOpt(*text) : std::nullopt;
}

DeviceType StrOptToDeviceType(const std::optional<std::wstring>& text) {
  return text ? StrToDeviceType(*text) : DeviceType::None;
}

std::wstring ServiceTypeToStr(ServiceType value) { return ServiceTypeConv().ToStr(value); }

ServiceType StrToServiceType(std::wstring_view text) { return ServiceTypeConv().ToType(text, ServiceType::Undefined); }

std::optional<ServiceType> StrOptToServiceTypeOpt(const std::optional<std::wstring>& text) {
  return text ? ServiceTypeConv().Find(*text) : std::nullopt;
}

const std::wstring& TestModeToStr(ETestMode value) { return TestModeConv().ToStr(value); }

ETestMode StrToTestMode(std::wstring_view text) { return TestModeConv().ToType(text, ETestMode::Off); }

std::optional<ETestMode> StrToTestModeOpt(std::wstring_view text) { return TestModeConv().Find(text); }

std::optional<ETestMode> StrOptToTestModeOpt(const std::optional<std::wstring>& text) {
  return text ? StrToTestModeOpt(*text) : std::nullopt;
}

const std::wstring& SystemNameToStr(SystemName value) { return SystemNameConv().ToStr(value); }

SystemName StrToSystemName(std::wstring_view text) { return SystemNameConv().ToType(text, SystemName::Undefined); }

const std::wstring& ClientConnectionStateToStr(ClientConnectionState value) {
  if (value == ClientConnectionState::Disconnected || value == ClientConnectionState::Connected) {
    return StateText(value);
  }
  return StateText(ClientConnectionState::NotConfigured);
}

ClientConnectionState StrToClientConnectionState(std::wstring_view text) {
  if (text == StateText(ClientConnectionState::Connected)) return ClientConnectionState::Connected;
  if (text == StateText(ClientConnectionState::Disconnected)) return ClientConnectionState::Disconnected;
  return ClientConnectionState::NotConfigured;
}

std::optional<ClientConnectionState> StrOptToClientConnectionStateOpt(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  const ClientConnectionState state = StrToClientConnectionState(*text);
  if (state == ClientConnectionState::NotConfigured) return std::nullopt;
  return state;
}

bool IsDeviceTypeKp4xx(DeviceType type) {
  const std::int32_t n = Num(type);
  return (n >= Num(DeviceType::KP401) && n <= Num(DeviceType::KP405)) ||
         (n >= Num(DeviceType::KP408) && n <= Num(DeviceType::KP432));
}

bool IsGatewayDevice(DeviceType type) { return type == DeviceType::KP404 || type == DeviceType::KP407; }

bool IsVirtualDevice(DeviceType type) { return type == DeviceType::Virtual || type == DeviceType::DECT; }

bool IsIntercomDevice(DeviceType type) {
  if (type == DeviceType::KP432) return false;
  return type == DeviceType::Desktop || type == DeviceType::SipProxy || type == DeviceType::Trunk ||
         IsDeviceTypeKp4xx(type);
}

bool CanSetPageNames(DeviceType type) {
  switch (type) {
    case DeviceType::KP408:
    case DeviceType::KP412:
    case DeviceType::KP416:
    case DeviceType::KP420:
    case DeviceType::KP424:
    case DeviceType::KP440:
    case DeviceType::KP440T:
      return true;
    default:
      return false;
  }
}

bool IsServiceDevice(DeviceType device, ServiceType service) {
  return device == DeviceType::PANDOR &&
         (service == ServiceType::Undefined || service == ServiceType::Logging || service == ServiceType::Generator);
}

bool IsAudioInputPresent(ServiceType service, bool flag) {
  if (service == ServiceType::Logging) return !flag;
  if (service == ServiceType::Generator) return flag;
  return true;
}

bool IsAudioOutputPresent(ServiceType service, bool flag) {
  if (service == ServiceType::Logging) return flag;
  if (service == ServiceType::Generator) return !flag;
  return true;
}

bool IsTestModeLoop(ETestMode mode) {
  return mode == ETestMode::Loop || mode == ETestMode::LoopAndTone || mode == ETestMode::LoopAndTone2;
}

SystemName GetSystemName() { return SystemName::Linux; }

bool IsQuarvelDefined() { return false; }

}  // namespace Tolvane::Core
