// The bodies of the requests that create one abonent, remove one, and change the settings an
// operator may change; a full change of one abonent sends the abonent record itself.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "base/json/JsonValue.h"
#include "intercom/GatewayBoards.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "rest/Abonent.h"

namespace RestApi {

// Readers of this file never raise and always return true.

class AbonentCreateDectSpecific {
 public:
  static constexpr wchar_t Name[] = L"DectSpecific";

  AbonentCreateDectSpecific() = default;
  explicit AbonentCreateDectSpecific(TolvaneCommon::DectCtrlType type) : DectUnitType(type) {}

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<TolvaneCommon::DectCtrlType> DectUnitType;
};

// POST "/api/abonent".
class AbonentCreateRequest {
 public:
  using DectPart = std::variant<std::monostate, AbonentCreateDectSpecific>;

  AbonentCreateRequest() = default;
  AbonentCreateRequest(const std::wstring& id, const std::wstring& title, const std::wstring& deviceId)
      : Id(id), Title(title), DeviceId(deviceId) {}

  bool FromJson(const JSON::Value& in);
  // A DECT part goes under "DectSpecific", {} when it has no unit type.
  void ToJson(JSON::Value& out) const;

  std::wstring Id;
  std::wstring Title;
  std::wstring DeviceId;
  DectPart DectSpecific;
};

// DELETE "/api/abonent".
class AbonentDeleteRequest {
 public:
  AbonentDeleteRequest() = default;
  AbonentDeleteRequest(const std::wstring& id, const std::wstring& deviceId) : Id(id), DeviceId(deviceId) {}

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::wstring Id;
  std::wstring DeviceId;
};

// PUT "/api/abonent/operator_data": the ids and only the members being changed.
class OperatorAbonentChangeRequest {
 public:
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;
  // The ids and the five members into `abonent`; an unset member unsets the abonent's.
  void CopyTo(Abonent& abonent) const;

  std::wstring Id;
  std::wstring DeviceId;
  std::optional<float> InGain;   // dB
  std::optional<float> OutGain;  // dB
  std::optional<std::wstring> Alias;
  std::optional<std::wstring> Comment;
  std::optional<Tolvane::Core::ETestMode> TestMode;
};

}  // namespace RestApi
