/*
 * Reads and writes the JSON bodies for creating, deleting and changing an abonent. Ids and the
 * title are plain strings: a missing key reads as empty, and they are written even when empty. The
 * optional settings are written only when set, so an absent key and an unset member stand for each
 * other.
 */
#include "rest/AbonentRequests.h"

#include "rest/RecordRules.h"

namespace RestApi {

using Rules::Get;
using Rules::PutOpt;

bool AbonentCreateDectSpecific::FromJson(const JSON::Value& in) {
  DectUnitType = TolvaneCommon::StrOptToDectCtrlTypeOpt(Get<std::wstring>(in, L"DectUnitType"));
  return true;
}

void AbonentCreateDectSpecific::ToJson(JSON::Value& out) const {
  Rules::PutOptText(out, L"DectUnitType", DectUnitType, TolvaneCommon::DectCtrlTypeToStr);
}

bool AbonentCreateRequest::FromJson(const JSON::Value& in) {
  Id = Get<std::wstring>(in, L"Id", {});
  Title = Get<std::wstring>(in, L"Title", {});
  DeviceId = Get<std::wstring>(in, L"DeviceId", {});
  // FindEx is used because FindDirect raises for a value that is no object, which these readers
  // must accept. A missing key leaves an earlier DECT part in place, while the three strings above
  // are reset.
  if (const JSON::Value* dect = in.FindEx(AbonentCreateDectSpecific::Name).second) {
    DectSpecific.emplace<AbonentCreateDectSpecific>().FromJson(*dect);
  }
  return true;
}

void AbonentCreateRequest::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"Title"] = Title;
  out[L"DeviceId"] = DeviceId;
  Rules::WriteVariant(out, DectSpecific);
}

bool AbonentDeleteRequest::FromJson(const JSON::Value& in) {
  Id = Get<std::wstring>(in, L"Id", {});
  DeviceId = Get<std::wstring>(in, L"DeviceId", {});
  return true;
}

void AbonentDeleteRequest::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"DeviceId"] = DeviceId;
}

bool OperatorAbonentChangeRequest::FromJson(const JSON::Value& in) {
  Id = Get<std::wstring>(in, L"Id", {});
  DeviceId = Get<std::wstring>(in, L"DeviceId", {});
  InGain = Get<float>(in, L"InGain");
  OutGain = Get<float>(in, L"OutGain");
  Alias = Get<std::wstring>(in, L"Alias");
  Comment = Get<std::wstring>(in, L"Comment");
  TestMode = Tolvane::Core::StrOptToTestModeOpt(Get<std::wstring>(in, L"TestMode"));
  return true;
}

void OperatorAbonentChangeRequest::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"DeviceId"] = DeviceId;
  PutOpt(out, L"InGain", InGain);
  PutOpt(out, L"OutGain", OutGain);
  PutOpt(out, L"Alias", Alias);
  PutOpt(out, L"Comment", Comment);
  Rules::PutOptText(out, L"TestMode", TestMode, Tolvane::Core::TestModeToStr);
}

// Plain assignment, so unset members count too: a request with only InGain at -3 leaves OutGain,
// Alias, Comment and TestMode of `abonent` unset. Members the request does not have keep their
// values.
void OperatorAbonentChangeRequest::CopyTo(Abonent& abonent) const {
  abonent.Id = Id;
  abonent.DeviceId = DeviceId;
  abonent.InGain = InGain;
  abonent.OutGain = OutGain;
  abonent.Alias = Alias;
  abonent.Comment = Comment;
  abonent.TestMode = TestMode;
}

}  // namespace RestApi
