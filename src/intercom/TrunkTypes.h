// The vocabulary of trunks (links between two server pairs) and commutator taps: trunk role and
// operation mode, the automatic connection kind and the commutator's tap control mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class TrunkRole : std::int32_t {
  Master = 0,
  Partner = 1,
  Unknown = 2,
};

enum class TrunkOperationMode : std::int32_t {
  Conference = 0,
  Proxy = 1,
};

enum class IntercomConnectionAutoType : std::int32_t {
  Partner = 0,
  Matrix = 1,
  Conference = 2,
  Hybrid = 3,
  IFB = 4,
  Replication = 5,
  Master = 6,  // sent by newer servers
};

enum class CommutatorTapControlMode : std::int32_t {
  Auto = 0,
  Click = 1,
  Hold = 2,
};

// Exact texts. Unknown texts: Master, Conference, Partner, Click; Opt forms give empty.
const std::wstring& ToWstring(TrunkRole role);
TrunkRole ToTrunkRole(std::wstring_view text);
std::optional<TrunkRole> OptToTrunkRoleOpt(const std::optional<std::wstring>& text);
const std::wstring& ToWstring(TrunkOperationMode mode);
TrunkOperationMode ToTrunkOperationMode(std::wstring_view text);
std::optional<TrunkOperationMode> OptToTrunkOperationModeOpt(const std::optional<std::wstring>& text);
const std::wstring& IntercomConnectionAutoTypeToStr(IntercomConnectionAutoType type);
IntercomConnectionAutoType StrToIntercomConnectionAutoType(std::wstring_view text);
std::optional<IntercomConnectionAutoType> StrOptToIntercomConnectionAutoTypeOpt(const std::optional<std::wstring>& text);
const std::wstring& CommutatorTapControlModeToStr(CommutatorTapControlMode mode);
CommutatorTapControlMode StrToCommutatorTapControlMode(std::wstring_view text);

}  // namespace TolvaneCommon
