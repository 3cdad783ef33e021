// The subtype of an intercom connection as a value: none, multi-abonent, multi-abonent referring
// to another connection, selector, or a trunk proxy listing per key the abonents it reaches;
// with its JSON form ("SubtypeData" of the connection record) and the proxy lists' operations.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/TrunkTypes.h"

namespace TolvaneCommon {

enum class EIntercomConnectionSubtype : std::int32_t {
  None = 0,
  Multiabonent = 1,
  MultiabonentReferenced = 2,
  Selector = 3,
  Proxy = 4,
};

const std::wstring& EIntercomConnectionSubtypeToStr(EIntercomConnectionSubtype subtype);
std::optional<EIntercomConnectionSubtype> EIntercomConnectionSubtypeFromstr(std::wstring_view text);

namespace IntercomConnectionSubtypeEnumValue {

struct None {
  bool operator==(const None&) const = default;
};
struct Multiabonent {
  bool operator==(const Multiabonent&) const = default;
};
struct MultiabonentReferenced {
  std::wstring ReferenceConnectionId;
  bool operator==(const MultiabonentReferenced&) const = default;
};
struct Selector {
  bool operator==(const Selector&) const = default;
};

// Per key the abonents reached through the proxy, at most one record per abonent reference.
class Proxy {
 public:
  using Abonents = std::map<std::wstring, std::vector<TrunkProxyAbonentInfo>>;

  // A new key takes the record; a known key takes it unless its abonent is there already.
  bool AddProxyAbonent(const std::wstring& key, TrunkProxyAbonentInfo record);
  // Replaces the record of the same abonent; false when the key or the abonent is not there.
  bool SetProxyAbonentInfo(const std::wstring& key, TrunkProxyAbonentInfo record);
  // A key whose list becomes empty stays.
  bool RemoveProxyAbonent(const std::wstring& key, const IntercomAbonentRef& ref);
  std::optional<TrunkProxyAbonentInfo> FindProxyAbonentByRef(const std::wstring& key,
                                                             const IntercomAbonentRef& ref) const;
  std::vector<TrunkProxyAbonentInfo> GetProxyAbonents(const std::wstring& key) const;

  bool operator==(const Proxy&) const = default;

  Abonents abonents;
};

}  // namespace IntercomConnectionSubtypeEnumValue

// The alternative's index is its EIntercomConnectionSubtype value.
using IntercomConnectionSubtypeData =
    std::variant<IntercomConnectionSubtypeEnumValue::None, IntercomConnectionSubtypeEnumValue::Multiabonent,
                 IntercomConnectionSubtypeEnumValue::MultiabonentReferenced,
                 IntercomConnectionSubtypeEnumValue::Selector, IntercomConnectionSubtypeEnumValue::Proxy>;

EIntercomConnectionSubtype GetIntercomConnectionSubtype(const IntercomConnectionSubtypeData& data);
bool DoesConnectionHaveSubtype(const IntercomConnectionSubtypeData& data);
bool IsMultiabonentRelatedType(const IntercomConnectionSubtypeData& data);
bool IsMultiabonentRelatedType(const std::optional<IntercomConnectionSubtypeData>& data);
bool IsTypeMultiabonent(const IntercomConnectionSubtypeData& data);
bool IsTypeMultiabonentReferenced(const IntercomConnectionSubtypeData& data);
bool IsTypeSelector(const IntercomConnectionSubtypeData& data);
bool IsTypeProxy(const IntercomConnectionSubtypeData& data);
std::optional<IntercomConnectionSubtypeEnumValue::Proxy::Abonents> GetConnectionSubtypeProxyData(
    const IntercomConnectionSubtypeData& data);

// "Type" and the alternative's members; other members of `out` stay.
void IntercomConnectionSubtypeToJson(const IntercomConnectionSubtypeData& data, JSON::Value& out);
// A missing or empty "Type" is None; an unknown "Type", or "MultiabonentReferenced" without
// "ReferenceConnectionId", is no subtype (empty).
std::optional<IntercomConnectionSubtypeData> IntercomConnectionSubtypeFromJson(const JSON::Value& in);

}  // namespace TolvaneCommon
