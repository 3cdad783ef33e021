/*
 * Converts the plain connection record to and from JSON and builds an intercom connection from it.
 * The build takes its ends from the caller's references and uses the record for the id, the
 * blocked flag and the choice of master.
 */
#include "rest/Connection.h"

#include "rest/RecordRules.h"

namespace RestApi {

void Connection::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  Rules::WriteTexts(out, L"Abonents", Abonents);
  out[L"MasterAbonent"] = MasterAbonent;
  out[L"Blocked"] = Blocked;
  out[L"UserCreated"] = UserCreated;
  wchar_t date[32];
  // The text takes 23 characters and a terminator, which fits the 32 of the buffer.
  DateCreated.FormatDateTime(date, L'/', L':', L' ');
  out[L"DateCreated"] = static_cast<const wchar_t*>(date);
}

bool Connection::FromJson(const JSON::Value& in) {
  Id = in.TryGet<std::wstring>(L"Id", L"");
  Rules::ReadTexts(in.FindEx(L"Abonents").second, Abonents);
  MasterAbonent = in.TryGet<std::wstring>(L"MasterAbonent", L"");
  Blocked = in.TryGet<bool>(L"Blocked", false);
  UserCreated = in.TryGet<std::wstring>(L"UserCreated", L"");
  // The empty default makes a missing date and an empty one the same case.
  const std::wstring date = in.TryGet<std::wstring>(L"DateCreated", L"");
  if (date.empty()) {
    DateCreated.SetCurrentLocalTime();
  } else {
    DateCreated.SetDateTimeFromString(date.c_str(), L'/', L':');
  }
  return true;
}

TolIntercomConnection Connection::ToTolIntercomConnection(
    const std::vector<TolvaneCommon::IntercomAbonentRef>& abonents,
    const std::function<Tolvane::Core::DeviceType(const std::wstring&)>& deviceTypeOf,
    const std::wstring& userCreated) const {
  TolIntercomConnection connection;
  connection.Id = Id;
  connection.CommutationType = TolvaneCommon::IntercomCommutationType::Voder;
  connection.Blocked = Blocked;
  connection.UserCreated = userCreated;
  for (const TolvaneCommon::IntercomAbonentRef& ref : abonents) {
    TolIntercomConnection::AbonentInfo& end = connection.Abonents.emplace_back(ref.Type, ref.Id);
    end.SpeakControlMode = TolvaneCommon::GetDefaultSpeakControlMode(deviceTypeOf(ref.Id));
    // When no reference has the master's id, no end is given this role here.
    if (ref.Id == MasterAbonent) end.Role = TolvaneCommon::IntercomRole::ReplicationMaster;
  }
  // Chosen after the loop because it counts the finished ends: three make a group, two or fewer a
  // partner connection.
  connection.ConnectionType = connection.Abonents.size() > 2 ? TolvaneCommon::IntercomConnectionType::GroupConnection
                                                             : TolvaneCommon::IntercomConnectionType::PartnerConnection;
  return connection;
}

}  // namespace RestApi
