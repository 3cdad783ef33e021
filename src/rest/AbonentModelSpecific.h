// The model-specific part of an abonent: a SIP line, a gateway channel, a DECT handset, a
// virtual or trunk abonent, or only the key-panel model it belongs to; and the REST form of a SIP
// abonent's state with its last call and account. Every member of the parts is optional.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/AbonentRef.h"
#include "intercom/CommonRecords.h"
#include "intercom/DectRecords.h"
#include "intercom/GatewayBoards.h"
#include "intercom/SipRecords.h"
#include "jsonmsg/CoreDeviceTypes.h"

namespace RestApi {

// Readers that look keys up (SIP proxy, KP404, KP407, DECT, virtual, trunk) raise the JSON
// access error for a value that is no object; every reader otherwise returns true. Writers add
// the set members to the object they are given, so a part with nothing set is sent as {}.

class AbonentSipProxySpecific {
 public:
  static constexpr wchar_t Name[] = L"SipProxySpecific";

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<std::wstring> Domain;
  std::optional<std::wstring> Login;
  std::optional<std::wstring> UserName;
  std::optional<std::wstring> Password;  // as the server gives it; log texts show "***"
  std::optional<std::wstring> TransportKey;
  std::optional<TolvaneCommon::CallActionOnBusyAbonent> CallActionOnBusy;  // a text; unknown: Join
  // A present key gives a set list: its strings up to the first element that is not one.
  std::optional<std::vector<std::wstring>> AssistNumbers;
  std::optional<std::vector<std::wstring>> AssistAbonentIds;
  std::optional<std::vector<std::wstring>> ProxiesList;
  std::optional<TolvaneCommon::SipStatus> Status;  // a text; unknown: Disabled
};

class AbonentKp404Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp404Specific";
  using BoardSpecific = std::variant<std::monostate, TolvaneCommon::Kp404MicBoardSpecificConfig>;

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<TolvaneCommon::Kp404BoardType> BoardType;  // a text; unknown: None
  // Present: a microphone-board configuration read from its defaults. Written only when it holds
  // one.
  std::optional<BoardSpecific> Kp404MicBoardSpecific;
};

class AbonentKp407Specific : public AbonentKp404Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp407Specific";
};

// The key-panel models carry nothing: the part only says which model the abonent is on. The
// reader reads nothing from the value, whatever its kind.
class AbonentPanelSpecific {
 public:
  bool FromJson(const JSON::Value&) { return true; }
  void ToJson(JSON::Value&) const {}
};

class AbonentKp4xxSpecific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp4xxSpecific";
};
class AbonentKp412Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp412Specific";
};
class AbonentKp408Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp408Specific";
};
class AbonentKp403BPSpecific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp403BPSpecific";
};
class AbonentKp410Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp410Specific";
};
class AbonentKp416Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp416Specific";
};
class AbonentKp416SSpecific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp416SSpecific";
};
class AbonentKp420Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp420Specific";
};
class AbonentKp424Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp424Specific";
};
class AbonentKp401Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp401Specific";
};
class AbonentKp403Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp403Specific";
};
class AbonentKp405Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp405Specific";
};
class AbonentKp440Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp440Specific";
};
class AbonentKp440TSpecific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp440TSpecific";
};
class AbonentKp432Specific : public AbonentPanelSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp432Specific";
};

class AbonentDectSpecific {
 public:
  static constexpr wchar_t Name[] = L"DectSpecific";

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<std::wstring> DectUnitId;
  std::optional<TolvaneCommon::DectCtrlType> DectUnitType;
  std::optional<std::wstring> DeviceId;
  std::optional<std::wstring> DeviceChannelId;
  std::optional<TolvaneCommon::DectAbonentType> AbonentType;
  // A text: "Connected", "Disconnected", anything else NotConfigured.
  std::optional<Tolvane::Core::ClientConnectionState> ConnectionState;
  std::optional<bool> IsolatedChannelModeEnabled;
  // Present: read over the roaming defaults when unset; missing: left as it was.
  std::optional<TolvaneCommon::DectRoamingParamType> DectRoamingParam;
};

class AbonentVirtualSpecific {
 public:
  static constexpr wchar_t Name[] = L"AbonentVirtualSpecific";

  // A present "MappedAboId" must be a string (anything else raises the JSON access error).
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<std::wstring> MappedAboId;
};

class AbonentTrunkSpecific {
 public:
  static constexpr wchar_t Name[] = L"AbonentTrunkSpecific";

  bool FromJson(const JSON::Value& in);
  // Without a linked abonent nothing is written: the part is {}.
  void ToJson(JSON::Value& out) const;

  std::optional<TolvaneCommon::IntercomAbonentRef> LinkedAbonentRef;
};

// In index order, which is also the order in which a reader tries the keys.
using AbonentModelSpecific =
    std::variant<std::monostate, AbonentSipProxySpecific, AbonentKp404Specific, AbonentKp407Specific,
                 AbonentKp4xxSpecific, AbonentKp412Specific, AbonentKp408Specific, AbonentKp403BPSpecific,
                 AbonentKp410Specific, AbonentKp416Specific, AbonentKp416SSpecific, AbonentKp420Specific,
                 AbonentKp424Specific, AbonentKp401Specific, AbonentKp403Specific, AbonentKp405Specific,
                 AbonentKp440Specific, AbonentKp440TSpecific, AbonentKp432Specific, AbonentDectSpecific,
                 AbonentVirtualSpecific, AbonentTrunkSpecific>;

void ReadAbonentModelSpecific(const JSON::Value& in, AbonentModelSpecific& part);
void WriteAbonentModelSpecific(JSON::Value& out, const AbonentModelSpecific& part);

// The SIP state of an abonent, of its SIP account and of its last call: the intercom model's
// records with the same members, JSON forms and updates (every member always written).
class RestSipAbonentStatus : public TolvaneCommon::SipAbonentStatus {
 public:
  RestSipAbonentStatus() = default;
  explicit RestSipAbonentStatus(const std::wstring& abonentId) : SipAbonentStatus(abonentId) {}
  // All six members, the abonent id included.
  RestSipAbonentStatus& operator=(const TolvaneCommon::SipAbonentStatus& other) {
    TolvaneCommon::SipAbonentStatus::operator=(other);
    return *this;
  }
};

class RestSipAccountStatus : public TolvaneCommon::SipAccountStatus {};

class RestSipCallStatus : public TolvaneCommon::SipCallStatus {};

// The abonent's status keys at the top level, its last call under "LastCallStatus" and its
// account under "LastAccountStatus" (each read when present, left as it was otherwise).
class RestSipAbonentSession : public RestSipAbonentStatus {
 public:
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  RestSipCallStatus LastCallStatus;
  RestSipAccountStatus LastAccountStatus;
};

}  // namespace RestApi
