// SIP states and records of SIP proxy abonents: the abonent's, its account's and its last call's
// status with their change merging, the transports and numbers of a SIP proxy, and the number an
// abonent called last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/IntercomEnums.h"

namespace TolvaneCommon {

enum class SipStatus : std::int32_t {
  Disabled = 0,
  SipRegError = 1,
  Online = 2,
  Connecting = 3,
  Conversation = 4,
};

enum class SipCallState : std::int32_t {
  NONE = 0,
  CALLING = 1,
  INCOMING = 2,
  EARLY = 3,
  CONNECTING = 4,
  CONFIRMED = 5,
  DISCONNECTED = 6,
};

enum class CallActionOnBusyAbonent : std::int32_t {
  Join = 0,
  Reject = 1,
};

// Each IPv6 transport is its IPv4 one plus 128.
enum class SipTransportType : std::int32_t {
  UNSPECIFIED = 0,
  UDP = 1,
  TCP = 2,
  TLS = 3,
  UDP6 = 129,
  TCP6 = 130,
  TLS6 = 131,
};

const std::wstring& SipStatus2Str(SipStatus status);
SipStatus Str2SipStatus(const std::wstring& text);  // Disabled
std::optional<SipStatus> Str2SipStatusOpt(std::wstring_view text);
std::vector<SipStatus> AllSipStatuses();
// Dialog while connecting or in conversation, else Off.
IntercomConnectionState SipStatus2IntercomState(SipStatus status);
const std::wstring& SipCallState2Str(SipCallState state);
SipCallState Str2SipCallState(std::wstring_view text);  // NONE
const std::wstring& SipCallActionOnBusyAbonent2Str(CallActionOnBusyAbonent action);
CallActionOnBusyAbonent Str2CallActionOnBusyAbonent(std::wstring_view text);  // Join

// Readers take each member on its own: missing, mistyped or out-of-range members give the
// field's default (the "default when read" of each field below). Writers leave other members.
class SipNumberInfo {
 public:
  virtual ~SipNumberInfo() = default;
  virtual void GetToJson(JSON::Value& out) const;
  virtual bool SetFromJson(const JSON::Value& in);

  std::wstring Number;
  bool IsDefault = false;
};

class SipAbonentStatus {
 public:
  SipAbonentStatus() = default;
  explicit SipAbonentStatus(std::wstring abonentId) : AbonentId(std::move(abonentId)) {}
  virtual ~SipAbonentStatus() = default;
  virtual void GetToJson(JSON::Value& out) const;
  virtual bool SetFromJson(const JSON::Value& in);
  // Takes every differing field but the abonent id; true when something changed.
  bool CheckAndUpdate(const SipAbonentStatus& other);

  std::wstring AbonentId;
  bool Active = false;
  SipStatus Status = SipStatus::Disabled;
  std::wstring ErrorStr;
  std::wstring StartTime;
  std::wstring EndTime;
};

class SipAccountStatus {
 public:
  virtual ~SipAccountStatus() = default;
  virtual void GetToJson(JSON::Value& out) const;
  virtual bool SetFromJson(const JSON::Value& in);
  bool CheckAndUpdate(const SipAccountStatus& other);

  std::int32_t AccountId = -1;
  std::wstring AccountUri;
  std::wstring RegStatus;
  bool Configured = false;
  std::wstring LastReason;
};

class SipCallStatus {
 public:
  virtual ~SipCallStatus() = default;
  virtual void GetToJson(JSON::Value& out) const;
  virtual bool SetFromJson(const JSON::Value& in);
  bool CheckAndUpdate(const SipCallStatus& other);

  std::int32_t CallId = -1;
  std::int32_t AccountId = -1;
  std::wstring RemoteUri;
  std::wstring CallerId;
  std::wstring DisplayName;
  SipCallState CallState = SipCallState::NONE;
  std::wstring Direction;
};

class SipTransportInfo {
 public:
  static std::wstring SipTransportType2Str(SipTransportType type);
  static SipTransportType SipTransportStr2Type(std::wstring_view text);  // UNSPECIFIED

  void GetToJson(JSON::Value& out) const;  // always "PortRange"
  // "PortRangeStart", when present, alone sets the port range and must be a signed 32-bit
  // integer: otherwise, and for a value that is not an object, the JSON access error reaches
  // the caller.
  bool SetFromJson(const JSON::Value& in);
  // The internal key and information take no part.
  bool operator==(const SipTransportInfo& other) const;
  bool operator!=(const SipTransportInfo& other) const { return !(*this == other); }

  std::wstring InternalKey;
  std::int32_t InternalId = -1;
  std::wstring UserName;
  std::int32_t Port = 5060;
  std::int32_t PortRange = 4000;
  std::wstring BindAddress;
  std::wstring PublicAddress;
  SipTransportType Type = SipTransportType::UDP;
  std::wstring InternalInfo;
};

class SipLastCalledNumber {
 public:
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const SipLastCalledNumber& other) const = default;

  std::wstring Number;
  std::wstring SipDeviceId;
  std::wstring SipAbonentId;
};

}  // namespace TolvaneCommon
