// The exchangeable boards of the KP404 gateway, the DECT controller models and the DECT
// registration modes, with their texts and counts, and the record of one installed board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/JsonValue.h"
#include "jsonmsg/CoreDeviceTypes.h"

namespace TolvaneCommon {

enum class Kp404BoardType : std::int32_t {
  None = 0,
  AES = 1,
  Analog = 2,
  Dante = 3,
  Dante_Ex = 4,
  DECT = 5,
  MIC = 6,
};

enum class DectCtrlType : std::int32_t {
  KP406 = 0,
  KP406M = 1,
  KP406M2 = 2,
};

enum class DectRegistrationModeType : std::int32_t {
  Roaming = 0,
  Direct = 1,
  Unknown = 2,
};

const std::wstring& ToWstring(Kp404BoardType type);
Kp404BoardType StrToKp404BoardType(std::wstring_view text);  // None
std::optional<Kp404BoardType> StrToKp404BoardTypeOpt(std::wstring_view text);
std::optional<Kp404BoardType> StrOptToKp404BoardTypeOpt(const std::optional<std::wstring>& text);
// Gateway slots a board takes: the microphone board reports no channels but takes 8.
std::uint32_t GetGatewayDeviceOccupiedSlotsNum(Kp404BoardType type);

const std::wstring& DectCtrlTypeToStr(DectCtrlType type);
DectCtrlType StrToDectCtrlType(std::wstring_view text);  // KP406
std::optional<DectCtrlType> StrToDectCtrlTypeOpt(std::wstring_view text);
std::optional<DectCtrlType> StrOptToDectCtrlTypeOpt(const std::optional<std::wstring>& text);
DectCtrlType NumToDectCtrlType(std::uint32_t number);  // 1 and 2 themselves, else KP406
std::uint32_t DectCtrlTypeToNum(DectCtrlType type);
Tolvane::Core::DeviceType DectCtrlTypeToDeviceType(DectCtrlType type);       // None outside 0..2
Tolvane::Core::DeviceType GetDeviceTypeFromDectUnitType(DectCtrlType type);  // KP406 outside 1..2

std::wstring ToWstring(DectRegistrationModeType mode);
DectRegistrationModeType StrToDectRegistrationModeType(std::wstring_view text);  // Roaming
std::optional<DectRegistrationModeType> StrToDectRegistrationModeTypeOpt(std::wstring_view text);
std::optional<DectRegistrationModeType> StrOptToDectRegistrationModeTypeOpt(const std::optional<std::wstring>& text);

// One board fitted in a device.
struct DeviceBoardInfo {
  std::wstring Serial;
  Kp404BoardType Type = Kp404BoardType::None;
  bool Presence = false;
  std::wstring FirmwareVersion;
  std::wstring RFPI;  // the DECT radio fixed part identity
  DectRegistrationModeType DectRegMode = DectRegistrationModeType::Unknown;

  // Audio channels of the board: 8 for Dante boards, 0 for MIC and unknown boards, else 4.
  std::uint32_t GetBoardChannelsByType() const;
  void GetToJson(JSON::Value& out) const;
  // Missing members: empty, "None", false, "Unknown"; unknown texts: None, Roaming. Always true.
  bool SetFromJson(const JSON::Value& in);
};

}  // namespace TolvaneCommon
