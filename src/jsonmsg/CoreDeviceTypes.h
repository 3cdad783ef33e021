// The device, media-service, test-mode, operating-system and connection-path vocabulary that
// every peer shares, with the fixed wire texts and the predicates that classify device kinds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tolvane::Core {

// Numbers are wire values and not in model order (KP432 came after KP440T).
enum class DeviceType : std::int32_t {
  None = 0,
  KP404 = 1,
  KP407 = 2,
  Desktop = 3,
  KP401 = 4,
  KP402 = 5,
  KP403 = 6,
  KP403BP = 7,  // the belt pack
  KP405 = 8,
  KP406 = 9,  // KP406, KP406M and KP406M2 are the DECT controllers
  KP406M = 10,
  KP406M2 = 11,
  KP408 = 12,
  KP410 = 13,
  KP412 = 14,
  KP416 = 15,
  KP416S = 16,
  KP420 = 17,
  KP424 = 18,
  KP440 = 19,
  KP440T = 20,
  KP432 = 21,
  SipProxy = 22,
  Trunk = 23,
  Ingest = 24,
  Virtual = 25,
  DECT = 26,
  PANDOR = 27,  // the media-service device; runs one ServiceType
};

enum class ServiceType : std::int32_t {
  Undefined = 0,
  Logging = 1,
  Generator = 2,
  RtpProxy = 3,
  SharedMem = 4,
  Aes67 = 5,
  SysAudio = 6,
  Tolvane = 7,
  HttpStreamer = 8,
  VoiceRecognition = 9,
  Meter = 10,
};

// There is no value 11.
enum class ETestMode : std::int32_t {
  Off = 0,
  Tone = 1,
  Loop = 2,
  LoopAndTone = 3,
  LoopBack = 4,
  Tone2 = 5,
  LoopAndTone2 = 6,
  ToneServer = 7,
  Tone2Server = 8,
  ToneAll = 9,
  Tone2All = 10,
  PlayAudioFile = 12,
  NotSet = 255,
};

enum class SystemName : std::int32_t {
  Undefined = 0,
  Windows = 1,
  Linux = 2,
  FreeBSD = 3,
  macOS = 4,
  iOS = 5,
  Android = 6,
};

// The state of one path from a client to one server on one network.
enum class ClientConnectionState : std::int32_t {
  Disconnected = 0,
  Connected = 1,
  NotConfigured = 2,
};

// The most audio channels any device type has (ingest and virtual devices take up to 32):
// peer-given counts that size per-channel lists are bounded by it.
inline constexpr std::int32_t MaxDeviceChannelCount = 32;

// Texts compare exactly (case and every character). Values outside a table give the fallback
// named beside each function.
const std::wstring& DeviceTypeToStr(DeviceType value);  // "None"
DeviceType StrToDeviceType(std::wstring_view text);     // None
std::optional<DeviceType> StrToDeviceTypeOpt(std::wstring_view text);
std::optional<DeviceType> StrOptToDeviceTypeOpt(const std::optional<std::wstring>& text);
DeviceType StrOptToDeviceType(const std::optional<std::wstring>& text);

std::wstring ServiceTypeToStr(ServiceType value);     // empty
ServiceType StrToServiceType(std::wstring_view text);  // Undefined
std::optional<ServiceType> StrOptToServiceTypeOpt(const std::optional<std::wstring>& text);

const std::wstring& TestModeToStr(ETestMode value);  // empty
ETestMode StrToTestMode(std::wstring_view text);     // Off
std::optional<ETestMode> StrToTestModeOpt(std::wstring_view text);
std::optional<ETestMode> StrOptToTestModeOpt(const std::optional<std::wstring>& text);

const std::wstring& SystemNameToStr(SystemName value);  // empty
SystemName StrToSystemName(std::wstring_view text);     // Undefined

// Only "Connected" and "Disconnected" name a live state: every other number writes as
// "NotConfigured" and every other text reads as NotConfigured; the Opt reader gives empty then.
const std::wstring& ClientConnectionStateToStr(ClientConnectionState value);
ClientConnectionState StrToClientConnectionState(std::wstring_view text);
std::optional<ClientConnectionState> StrOptToClientConnectionStateOpt(const std::optional<std::wstring>& text);

// How records read and write a connection-path state generically.
struct ClientConnectionStateString {
  static constexpr ClientConnectionState Default = ClientConnectionState::Disconnected;
  static const std::wstring& ToStr(ClientConnectionState value) { return ClientConnectionStateToStr(value); }
  static ClientConnectionState FromStr(std::wstring_view text) { return StrToClientConnectionState(text); }
};

bool IsDeviceTypeKp4xx(DeviceType type);  // the key-panel family, KP432 included
bool IsGatewayDevice(DeviceType type);    // KP404, KP407
bool IsVirtualDevice(DeviceType type);    // Virtual, DECT
bool IsIntercomDevice(DeviceType type);   // key panels up to KP440T, Desktop, SipProxy, Trunk
bool CanSetPageNames(DeviceType type);

// A PANDOR device running a logger or a generator (or no service yet).
bool IsServiceDevice(DeviceType device, ServiceType service);
// With the flag set (as the interface asks) a logger has only an output and a generator only an
// input; without it the other way round. Every other service has both.
bool IsAudioInputPresent(ServiceType service, bool flag);
bool IsAudioOutputPresent(ServiceType service, bool flag);
bool IsTestModeLoop(ETestMode mode);  // Loop, LoopAndTone, LoopAndTone2

SystemName GetSystemName();  // the system this program is built for
bool IsQuarvelDefined();     // whether the second brand is compiled in

}  // namespace Tolvane::Core
