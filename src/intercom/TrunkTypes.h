// The vocabulary of trunks (links between two server pairs) and commutator taps: trunk role and
// operation mode, the automatic connection kind and the commutator's tap control mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/JsonValue.h"
#include "intercom/IntercomAbonentInfo.h"
#include "intercom/IntercomState.h"
#include "intercom/SipAbonentInfo.h"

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
std::optional<TrunkRole> ToTrunkRoleOpt(std::wstring_view text);
std::optional<TrunkRole> OptToTrunkRoleOpt(const std::optional<std::wstring>& text);
const std::wstring& ToWstring(TrunkOperationMode mode);
TrunkOperationMode ToTrunkOperationMode(std::wstring_view text);
std::optional<TrunkOperationMode> ToTrunkOperationModeOpt(std::wstring_view text);
std::optional<TrunkOperationMode> OptToTrunkOperationModeOpt(const std::optional<std::wstring>& text);
const std::wstring& IntercomConnectionAutoTypeToStr(IntercomConnectionAutoType type);
IntercomConnectionAutoType StrToIntercomConnectionAutoType(std::wstring_view text);
std::optional<IntercomConnectionAutoType> StrOptToIntercomConnectionAutoTypeOpt(
    const std::optional<std::wstring>& text);
const std::wstring& CommutatorTapControlModeToStr(CommutatorTapControlMode mode);
CommutatorTapControlMode StrToCommutatorTapControlMode(std::wstring_view text);

// A trunk's identifier ends in its side's suffix: "X" for the master side, "Y" for the partner.
std::wstring GetTrunkSideSuffix(TrunkRole role);
// Without the last two characters; a text shorter than two stays.
std::wstring GetTrunkIdWithoutSuffix(const std::wstring& id);
// Partner for Master, Master for every other role.
TrunkRole GetTrunkOppositeRole(TrunkRole role);

// One abonent reached through a trunk proxy.
class TrunkProxyAbonentInfo {
 public:
  void ToJson(JSON::Value& out) const;
  // Missing "Info" and "IcomState" keep their fields. A value that is no object, or an "Info"
  // that is none, raises the JSON access error. Always true.
  bool FromJson(const JSON::Value& in);
  bool operator==(const TrunkProxyAbonentInfo& other) const = default;

  IntercomAbonentInfo Info;
  IntercomState IcomState;
  IntercomNetworkStatus NetStatus = IntercomNetworkStatus::NetDisconnected;
  bool IsIgnoringConnection = false;
};

// The tap state of one commutator abonent.
class CommutatorTapState {
 public:
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);                              // missing or unfit members: Off, 0; always true
  bool operator==(const CommutatorTapState& other) const = default;  // a NaN gain never equals

  IntercomConnectionState IcomState = IntercomConnectionState::Off;
  float OutGain = 0.0f;
};

}  // namespace TolvaneCommon
