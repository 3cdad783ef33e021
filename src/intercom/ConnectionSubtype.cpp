#include "intercom/ConnectionSubtype.h"

#include <algorithm>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

namespace V = IntercomConnectionSubtypeEnumValue;

const cmn::EnumConvert<EIntercomConnectionSubtype>& SubtypeConv() {
  using S = EIntercomConnectionSubtype;
  static const cmn::EnumConvert<EIntercomConnectionSubtype> t({{S::None, L"None"},
                                                               {S::Multiabonent, L"Multiabonent"},
                                                               {S::MultiabonentReferenced, L"MultiabonentReferenced"},
                                                               {S::Selector, L"Selector"},
                                                               {S::Proxy, L"Proxy"}});
  return t;
}

auto SameAbonent(const IntercomAbonentRef& ref) {
  return [&ref](const TrunkProxyAbonentInfo& record) { return record.Info.Ref == ref; };
}

}  // namespace

const std::wstring& EIntercomConnectionSubtypeToStr(EIntercomConnectionSubtype subtype) {
  return SubtypeConv().ToStr(subtype);
}

std::optional<EIntercomConnectionSubtype> EIntercomConnectionSubtypeFromstr(std::wstring_view text) {
  return SubtypeConv().Find(text);
}

bool V::Proxy::AddProxyAbonent(const std::wstring& key, TrunkProxyAbonentInfo record) {
  auto& list = abonents[key];
  if (std::any_of(list.begin(), list.end(), SameAbonent(record.Info.Ref))) return false;
  list.push_back(std::move(record));
  return true;
}

bool V::Proxy::SetProxyAbonentInfo(const std::wstring& key, TrunkProxyAbonentInfo record) {
  const auto it = abonents.find(key);
  if (it == abonents.end()) return false;
  const auto found = std::find_if(it->second.begin(), it->second.end(), SameAbonent(record.Info.Ref));
  if (found == it->second.end()) return false;
  *found = std::move(record);
  return true;
}

bool V::Proxy::RemoveProxyAbonent(const std::wstring& key, const IntercomAbonentRef& ref) {
  const auto it = abonents.find(key);
  if (it == abonents.end()) return false;
  const auto found = std::find_if(it->second.begin(), it->second.end(), SameAbonent(ref));
  if (found == it->second.end()) return false;
  it->second.erase(found);
  return true;
}

std::optional<TrunkProxyAbonentInfo> V::Proxy::FindProxyAbonentByRef(const std::wstring& key,
                                                                     const IntercomAbonentRef& ref) const {
  const auto it = abonents.find(key);
  if (it == abonents.end()) return std::nullopt;
  const auto found = std::find_if(it->second.begin(), it->second.end(), SameAbonent(ref));
  if (found == it->second.end()) return std::nullopt;
  return *found;
}

std::vector<TrunkProxyAbonentInfo> V::Proxy::GetProxyAbonents(const std::wstring& key) const {
  const auto it = abonents.find(key);
  return it == abonents.end() ? std::vector<TrunkProxyAbonentInfo>{} : it->second;
}

EIntercomConnectionSubtype GetIntercomConnectionSubtype(const IntercomConnectionSubtypeData& data) {
  return static_cast<EIntercomConnectionSubtype>(data.index());
}

bool DoesConnectionHaveSubtype(const IntercomConnectionSubtypeData& data) {
  return !std::holds_alternative<V::None>(data);
}

bool IsMultiabonentRelatedType(const IntercomConnectionSubtypeData& data) {
  return IsTypeMultiabonent(data) || IsTypeMultiabonentReferenced(data);
}

bool IsMultiabonentRelatedType(const std::optional<IntercomConnectionSubtypeData>& data) {
  return data && IsMultiabonentRelatedType(*data);
}

bool IsTypeMultiabonent(const IntercomConnectionSubtypeData& data) {
  return std::holds_alternative<V::Multiabonent>(data);
}
bool IsTypeMultiabonentReferenced(const IntercomConnectionSubtypeData& data) {
  return std::holds_alternative<V::MultiabonentReferenced>(data);
}
bool IsTypeSelector(const IntercomConnectionSubtypeData& data) { return std::holds_alternative<V::Selector>(data); }
bool IsTypeProxy(const IntercomConnectionSubtypeData& data) { return std::holds_alternative<V::Proxy>(data); }

std::optional<V::Proxy::Abonents> GetConnectionSubtypeProxyData(const IntercomConnectionSubtypeData& data) {
  if (const auto* proxy = std::get_if<V::Proxy>(&data)) return proxy->abonents;
  return std::nullopt;
}

void IntercomConnectionSubtypeToJson(const IntercomConnectionSubtypeData& data, JSON::Value& out) {
  out.SetTypeObject();
  out[L"Type"] = EIntercomConnectionSubtypeToStr(GetIntercomConnectionSubtype(data));
  if (const auto* referenced = std::get_if<V::MultiabonentReferenced>(&data)) {
    out[L"ReferenceConnectionId"] = referenced->ReferenceConnectionId;
  } else if (const auto* proxy = std::get_if<V::Proxy>(&data)) {
    JSON::Value& abonents = out[L"Abonents"];
    abonents.SetTypeObject();
    for (const auto& [key, list] : proxy->abonents) {
      JSON::Value& array = abonents[key];
      array.SetTypeArray();
      for (std::size_t i = 0; i < list.size(); ++i) list[i].ToJson(array[static_cast<unsigned long>(i)]);
    }
  }
}

std::optional<IntercomConnectionSubtypeData> IntercomConnectionSubtypeFromJson(const JSON::Value& in) {
  const std::wstring type = in.TryGet<std::wstring>(L"Type", {});
  if (type.empty()) return V::None{};
  const std::optional<EIntercomConnectionSubtype> subtype = EIntercomConnectionSubtypeFromstr(type);
  if (!subtype) return std::nullopt;
  switch (*subtype) {
    case EIntercomConnectionSubtype::None: return V::None{};
    case EIntercomConnectionSubtype::Multiabonent: return V::Multiabonent{};
    case EIntercomConnectionSubtype::Selector: return V::Selector{};
    case EIntercomConnectionSubtype::MultiabonentReferenced: {
      const JSON::Value* id = in.Find(L"ReferenceConnectionId");
      if (id == nullptr) return std::nullopt;
      return V::MultiabonentReferenced{static_cast<const std::wstring&>(*id)};
    }
    case EIntercomConnectionSubtype::Proxy: {
      V::Proxy proxy;
      const JSON::Value* abonents = in.Find(L"Abonents");
      if (abonents == nullptr) return proxy;
      abonents->EnumSubObjects([&proxy](const std::wstring& key, const JSON::Value& value) {
        if (key.empty() || value.Type() != JSON::Type_Array) return;
        std::vector<TrunkProxyAbonentInfo> list;
        for (std::size_t i = 0; i < value.ArraySize(); ++i) {
          TrunkProxyAbonentInfo record;
          try {
            record.FromJson(value[static_cast<unsigned long>(i)]);
          } catch (const std::exception&) {
            break;
          }
          list.push_back(std::move(record));
        }
        proxy.abonents[key] = std::move(list);
      });
      return proxy;
    }
  }
  return std::nullopt;
}

}  // namespace TolvaneCommon
