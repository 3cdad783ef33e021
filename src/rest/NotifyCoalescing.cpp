#include "rest/NotifyCoalescing.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "base/json/JsonValue.h"
#include "rest/DeviceNotifications.h"
#include "rest/RecordNotifications.h"

namespace RestApi {

namespace {

// The record a notification changes as a whole, tagged by its kind; nothing for any other.
std::optional<std::wstring> RecordKey(const Notify& n) {
  if (const auto* change = dynamic_cast<const DeviceChangeNotify*>(&n)) {
    // Added and removed abonents are steps, not a state.
    if (!change->AddedAbonents.empty() || !change->RemovedAbonents.empty()) return std::nullopt;
    return L"d:" + change->Info.Id;
  }
  if (const auto* state = dynamic_cast<const DeviceStateNotify*>(&n)) return L"s:" + state->Id;
  if (const auto* abonent = dynamic_cast<const AbonentNotify*>(&n))
    return L"a:" + abonent->Info.DeviceId + L"/" + abonent->Info.Id;
  if (const auto* connection = dynamic_cast<const TolIntercomConnectionChangeNotify*>(&n))
    return L"c:" + connection->Connection.Id;
  return std::nullopt;
}

bool MayDrop(const Notify& n) {
  const auto* state = dynamic_cast<const DeviceStateNotify*>(&n);
  return state == nullptr || !state->State.ErrorMsg || state->State.ErrorMsg->empty();
}

// Members missing from a notification leave the record's as they were: the later one replaces
// the earlier only when it carries each of its members (arrays element by element).
bool Covers(const JSON::Value& later, const JSON::Value& earlier) {
  if (earlier.Type() == JSON::Type_Object) {
    if (later.Type() != JSON::Type_Object) return false;
    bool covered = true;
    earlier.EnumSubObjects([&](const std::wstring& name, const JSON::Value& value) {
      if (!covered) return;
      const JSON::Value* other = later.Find(name);
      covered = other != nullptr && Covers(*other, value);
    });
    return covered;
  }
  if (earlier.Type() == JSON::Type_Array) {
    if (later.Type() != JSON::Type_Array || later.ArraySize() != earlier.ArraySize()) return false;
    for (std::size_t i = 0; i < earlier.ArraySize(); ++i)
      if (!Covers(later[static_cast<unsigned long>(i)], earlier[static_cast<unsigned long>(i)])) return false;
  }
  return true;
}

JSON::Value Written(const Notify& n) {
  JSON::Value out;
  n.ToJson(out);
  return out;
}

}  // namespace

std::size_t CoalesceNotifications(std::vector<std::unique_ptr<Notify>>& list) {
  struct Latest {
    std::size_t index = 0;
    std::optional<JSON::Value> written;  // made only once the record is named again
  };
  std::unordered_map<std::wstring, Latest> latest;
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    const std::optional<std::wstring> key = RecordKey(*list[i]);
    if (!key) {
      latest.clear();  // nothing is carried past another kind of notification
      continue;
    }
    auto [it, first] = latest.try_emplace(*key, Latest{i, std::nullopt});
    if (first) continue;
    Latest& before = it->second;
    JSON::Value now = Written(*list[i]);
    if (MayDrop(*list[before.index])) {
      if (!before.written) before.written = Written(*list[before.index]);
      if (Covers(now, *before.written)) {
        list[before.index].reset();
        ++dropped;
      }
    }
    before.index = i;
    before.written = std::move(now);
  }
  if (dropped != 0) std::erase_if(list, [](const std::unique_ptr<Notify>& n) { return n == nullptr; });
  return dropped;
}

}  // namespace RestApi
