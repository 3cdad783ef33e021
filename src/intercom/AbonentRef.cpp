/*
 * Converts abonent references and their SIP status records to and from JSON, and orders the
 * references. The two record types delegate their Self member to IntercomAbonentRef, so its format
 * is defined in one place.
 */
#include "intercom/AbonentRef.h"

namespace TolvaneCommon {

void IntercomAbonentRef::GetToJson(JSON::Value& out) const {
  out.Clear();
  out[L"Type"] = IntercomAbonentTypeToStr(Type);
  out[L"Id"] = Id;
}

bool IntercomAbonentRef::SetFromJson(const JSON::Value& in) {
  // A missing type falls back to the text "Abonent", which takes the same parsing path as a
  // received one.
  Type = StrToIntercomAbonentType(in.TryGet<std::wstring>(L"Type", L"Abonent"));
  Id = in.TryGet<std::wstring>(L"Id", {});
  return true;
}

void IntercomAbonentRef::Clear() {
  Type = IntercomAbonentTypes::Abonent;
  Id.clear();
}

// Comparing the same two fields as operator== keeps both consistent: neither reference is less
// exactly when they are equal.
bool IntercomAbonentRef::operator<(const IntercomAbonentRef& other) const {
  if (Type != other.Type) return Type < other.Type;
  return Id < other.Id;
}

void AbonentSipStatusInfo::GetToJson(JSON::Value& out) const {
  Self.GetToJson(out[L"Self"]);
  out[L"SipStatus"] = SipStatus2Str(Status);
  out[L"SelfIndex"] = SelfIndex;
}

bool AbonentSipStatusInfo::SetFromJson(const JSON::Value& in) {
  Self.Clear();
  if (const JSON::Value* self = in.Find(L"Self")) Self.SetFromJson(*self);
  Status = Str2SipStatus(in.TryGet<std::wstring>(L"SipStatus", L"Disabled"));
  SelfIndex = in.TryGet<std::int32_t>(L"SelfIndex", -1);
  return true;
}

void SipAbonentSessionInfo::GetToJson(JSON::Value& out) const {
  Self.GetToJson(out[L"Self"]);
  LastAbonentStatus.GetToJson(out[L"LastAbonentStatus"]);
  LastCallStatus.GetToJson(out[L"LastCallStatus"]);
  LastAccountStatus.GetToJson(out[L"LastAccountStatus"]);
}

bool SipAbonentSessionInfo::SetFromJson(const JSON::Value& in) {
  // Cleared first because the parse below is skipped when "Self" is missing, which would otherwise
  // leave the previous abonent's reference in place.
  Self.Clear();
  if (const JSON::Value* self = in.Find(L"Self")) Self.SetFromJson(*self);
  if (const JSON::Value* v = in.Find(L"LastAbonentStatus")) LastAbonentStatus.SetFromJson(*v);
  if (const JSON::Value* v = in.Find(L"LastCallStatus")) LastCallStatus.SetFromJson(*v);
  if (const JSON::Value* v = in.Find(L"LastAccountStatus")) LastAccountStatus.SetFromJson(*v);
  return true;
}

}  // namespace TolvaneCommon
