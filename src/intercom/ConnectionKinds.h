// Kinds of intercom connections and the control modes of their ends: partner or group
// connection, commutation type, how a panel key controls speaking, classic or key-cycle control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class IntercomConnectionType : std::int32_t {
  PartnerConnection = 0,
  GroupConnection = 1,
};

enum class IntercomCommutationType : std::int32_t {
  Voder = 0,
  Intercom = 1,
};

enum class IntercomSpeakControlMode : std::int32_t {
  Auto = 0,
  Click = 1,
  Hold = 2,
  Unavailable = 3,
};

enum class IntercomStateControlMode : std::int32_t {
  Classic = 0,
  Cycle = 1,
};

// Exact texts; an unknown text reads as the value 0 of its enumeration.
const std::wstring& IntercomConnectionTypeToStr(IntercomConnectionType type);
IntercomConnectionType StrToIntercomConnectionType(std::wstring_view text);
const std::wstring& IntercomCommutationTypeToStr(IntercomCommutationType type);
IntercomCommutationType StrToIntercomCommutationType(std::wstring_view text);
const std::wstring& IntercomSpeakControlModeToStr(IntercomSpeakControlMode mode);
IntercomSpeakControlMode StrToIntercomSpeakControlMode(std::wstring_view text);  // Auto
const std::wstring& IntercomStateControlModeToStr(IntercomStateControlMode mode);
const std::wstring& ToStr(IntercomStateControlMode mode);
IntercomStateControlMode ToIntercomStateControlMode(std::wstring_view text);  // Classic

}  // namespace TolvaneCommon
