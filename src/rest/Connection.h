// The plain connection record of the connection create and change notifications ("Info"), with
// its conversion into an intercom connection.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/UnpackedValue.h"
#include "base/json/JsonValue.h"
#include "intercom/AbonentRef.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "rest/TolIntercomConnection.h"

namespace RestApi {

class Connection {
 public:
  // "DateCreated" as YYYY/MM/DD hh:mm:ss.mmm.
  void ToJson(JSON::Value& out) const;
  // "DateCreated": a text of exactly that form sets the date; any other non-empty text keeps the
  // date as it was; an empty or absent one sets the current local time. Always true.
  bool FromJson(const JSON::Value& in);

  // A new intercom connection made by the console: the id, commutation type Voder, the blocked
  // flag and the given creator; one end per reference, speaking controlled by the default of the
  // abonent's device type, the end of the master abonent with role ReplicationMaster; a group
  // connection for more than two ends. The own "Abonents" and "DateCreated" are not used.
  TolIntercomConnection ToTolIntercomConnection(
      const std::vector<TolvaneCommon::IntercomAbonentRef>& abonents,
      const std::function<Tolvane::Core::DeviceType(const std::wstring&)>& deviceTypeOf,
      const std::wstring& userCreated) const;

  std::wstring Id;
  std::vector<std::wstring> Abonents;  // ids of the connected abonents
  std::wstring MasterAbonent;
  bool Blocked = false;
  std::wstring UserCreated;
  DateTime::UnpackedValue DateCreated;
};

}  // namespace RestApi
