#include "rest/DeviceNotifications.h"

#include "rest/NotifyPayload.h"
#include "rest/RecordRules.h"

namespace RestApi {

namespace {

// Indexes in order up to the first element that is not an unsigned 32-bit integer.
void ReadIndexes(const JSON::Value& in, std::wstring_view key, std::vector<std::uint32_t>& out) {
  out.clear();
  const JSON::Value* array = in.FindEx(key).second;
  if (array == nullptr || array->Type() != JSON::Type_Array) return;
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    const std::optional<std::uint32_t> index = Rules::As<std::uint32_t>((*array)[static_cast<unsigned long>(i)]);
    if (!index) return;
    out.push_back(*index);
  }
}

void WriteIndexes(JSON::Value& out, std::wstring_view key, const std::vector<std::uint32_t>& indexes) {
  JSON::Value& array = out[key];
  array = JSON::Value();
  array.SetArraySize(indexes.size(), JSON::Type_Undefined);
  for (std::size_t i = 0; i < indexes.size(); ++i) array[static_cast<unsigned long>(i)] = indexes[i];
}

}  // namespace

void DeviceCreateNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
}

bool DeviceCreateNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Info", Info);
  return true;
}

void DeviceChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
  Rules::WriteList(out, L"AddedAbonents", AddedAbonents);
  Rules::WriteTexts(out, L"RemovedAbonents", RemovedAbonents);
}

bool DeviceChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Info", Info);
  Rules::ReadList(in, L"AddedAbonents", AddedAbonents);
  return Rules::ReadTexts(in.FindEx(L"RemovedAbonents").second, RemovedAbonents);
}

void DeviceDeletedNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"DeviceId"] = DeviceId;
}

bool DeviceDeletedNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  DeviceId = NotifyPayload::ReadId(in, L"DeviceId");
  return true;
}

void DeviceStateNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"Id"] = Id;
  NotifyPayload::Write(out, L"State", State);
}

bool DeviceStateNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  Id = NotifyPayload::ReadId(in, L"Id");
  NotifyPayload::Read(in, L"State", State);
  return true;
}

void AbonentNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Info", Info);
}

bool AbonentNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Info", Info);
  return true;
}

void GPICreateNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"DeviceId"] = DeviceId;
  Rules::WriteList(out, L"GPI", GPI);
}

bool GPICreateNotify::FromJson(const JSON::Value& in) {
  DeviceId = NotifyPayload::ReadId(in, L"DeviceId");
  Rules::ReadList(in, L"GPI", GPI);
  return true;
}

void GPIChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"DeviceId"] = DeviceId;
  Rules::WriteList(out, L"GPI", GPI);
}

bool GPIChangeNotify::FromJson(const JSON::Value& in) {
  DeviceId = NotifyPayload::ReadId(in, L"DeviceId");
  Rules::ReadList(in, L"GPI", GPI);
  return true;
}

void GPIDeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"DeviceId"] = DeviceId;
  WriteIndexes(out, L"GPI", GPI);
}

bool GPIDeleteNotify::FromJson(const JSON::Value& in) {
  DeviceId = NotifyPayload::ReadId(in, L"DeviceId");
  ReadIndexes(in, L"GPI", GPI);
  return true;
}

void GPOCreateNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"DeviceId"] = DeviceId;
  Rules::WriteList(out, L"GPO", GPO);
}

bool GPOCreateNotify::FromJson(const JSON::Value& in) {
  DeviceId = NotifyPayload::ReadId(in, L"DeviceId");
  Rules::ReadList(in, L"GPO", GPO);
  return true;
}

void GPOChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"DeviceId"] = DeviceId;
  Rules::WriteList(out, L"GPO", GPO);
}

bool GPOChangeNotify::FromJson(const JSON::Value& in) {
  DeviceId = NotifyPayload::ReadId(in, L"DeviceId");
  Rules::ReadList(in, L"GPO", GPO);
  return true;
}

void GPODeleteNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"DeviceId"] = DeviceId;
  WriteIndexes(out, L"GPO", GPO);
}

bool GPODeleteNotify::FromJson(const JSON::Value& in) {
  DeviceId = NotifyPayload::ReadId(in, L"DeviceId");
  ReadIndexes(in, L"GPO", GPO);
  return true;
}

}  // namespace RestApi
