// Kinds of intercom connections and the control modes of their ends: partner or group
// connection, commutation type, how a panel key controls speaking (with its default per device
// type), classic or key-cycle control; the data of a dynamic connection and a partner's
// aggregated state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/JsonValue.h"
#include "intercom/AbonentRef.h"
#include "intercom/IntercomEnums.h"
#include "intercom/SipAbonentInfo.h"
#include "jsonmsg/CoreDeviceTypes.h"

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

// Exact texts; an unknown text reads as the value 0 of its enumeration, Opt forms give empty.
const std::wstring& IntercomConnectionTypeToStr(IntercomConnectionType type);
IntercomConnectionType StrToIntercomConnectionType(std::wstring_view text);
std::optional<IntercomConnectionType> StrOptToIntercomConnectionTypeOpt(const std::optional<std::wstring>& text);
const std::wstring& IntercomCommutationTypeToStr(IntercomCommutationType type);
IntercomCommutationType StrToIntercomCommutationType(std::wstring_view text);
std::optional<IntercomCommutationType> StrOptToIntercomCommutationTypeOpt(const std::optional<std::wstring>& text);
const std::wstring& IntercomSpeakControlModeToStr(IntercomSpeakControlMode mode);
IntercomSpeakControlMode StrToIntercomSpeakControlMode(std::wstring_view text);  // Auto
// The Russian display text; modes without one show their ordinary text.
std::wstring IntercomSpeakControlModeToRussianStr(IntercomSpeakControlMode mode);
const std::wstring& IntercomStateControlModeToStr(IntercomStateControlMode mode);
const std::wstring& ToStr(IntercomStateControlMode mode);
IntercomStateControlMode ToIntercomStateControlMode(std::wstring_view text);  // Classic
IntercomStateControlMode StrToIntercomStateControlMode(std::wstring_view text);

// Auto, and changeable, for the panels from KP403 to KP432 and the DECT units; Unavailable for
// every other device type.
IntercomSpeakControlMode GetDefaultSpeakControlMode(Tolvane::Core::DeviceType type);
bool CanSpeakControlModeBeChanged(Tolvane::Core::DeviceType type);

// Who made a dynamic connection and when it is removed (seconds since 1970-01-01 UTC; 0: never).
class DynamicConnectionSpecificData {
 public:
  static const std::wstring Name;  // "DynamicConnectionSpecificData"

  virtual ~DynamicConnectionSpecificData() = default;
  virtual void ToJson(JSON::Value& out) const;
  // The time as the full unsigned 64-bit number written; a missing, mistyped or negative one is 0.
  virtual bool FromJson(const JSON::Value& in);

  // Now plus the minutes, in 64 bits.
  void UpdateTimeToRemove(std::uint32_t minutes);
  void ClearTimeToRemove() { TimeToRemove = 0; }
  bool operator==(const DynamicConnectionSpecificData& other) const {
    return CreatorId == other.CreatorId && TimeToRemove == other.TimeToRemove;
  }

  std::wstring CreatorId;
  std::uint64_t TimeToRemove = 0;
};

// A partner's aggregated state.
class AggrPartnerInfo {
 public:
  // Replaces `out` by "Self", "PartnerAggrState" and "PartnerAggrNetStatus".
  void GetToJson(JSON::Value& out) const;
  // False for a value that is no object; a state member that is not a text raises the JSON
  // access error.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const AggrPartnerInfo& other) const = default;

  IntercomAbonentRef Self;
  IntercomConnectionState PartnerAggrState = IntercomConnectionState::Off;
  IntercomNetworkStatus PartnerAggrNetStatus = IntercomNetworkStatus::NetDisconnected;
};

}  // namespace TolvaneCommon
