// Connections as the server writes them, for the data manager tests: a member by its abonent and
// key slots, a connection by its id, kind and members.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/utfconv.h"
#include "rest/TolIntercomConnection.h"
#include "ui/data/DataTestSupport.h"

namespace test {

using Connection = RestApi::TolIntercomConnection;
using Connections = std::vector<Connection>;

// A member's JSON: key slot numbers, or a free slot when none are given.
inline std::wstring Member(const std::wstring& abonent, std::vector<std::uint64_t> keys = {},
                           const std::wstring& extra = L"") {
  std::wstring slot = L"{\"SlotType\":\"Temporary\",\"Slots\":[]}";
  if (!keys.empty()) {
    slot = L"{\"SlotType\":\"Slot\",\"Slots\":[";
    for (std::size_t i = 0; i < keys.size(); ++i) slot += (i ? L"," : L"") + std::to_wstring(keys[i]);
    slot += L"]}";
  }
  const std::wstring state =
      extra.find(L"ConnectionState") == std::wstring::npos ? L"\"ConnectionState\":\"Off\"," : L"";
  return L"{\"AbonentId\":\"" + abonent + L"\",\"Type\":\"Abonent\",\"IoMode\":\"Io\"," + state + L"\"Slot\":" + slot +
         extra + L"}";
}

inline Connection Make(const std::wstring& id, bool group, const std::vector<std::wstring>& members,
                       const std::wstring& extra = L",\"CommutationType\":\"Voder\"") {
  const std::wstring name = extra.find(L"\"Name\"") == std::wstring::npos ? L",\"Name\":\"" + id + L" name\"" : L"";
  std::wstring json = L"{\"Id\":\"" + id + L"\",\"ConnectionType\":\"" +
                      (group ? L"GroupConnection" : L"PartnerConnection") + L"\"" + name + extra + L",\"Abonents\":[";
  for (std::size_t i = 0; i < members.size(); ++i) json += (i ? L"," : L"") + members[i];
  json += L"]}";
  Connection connection;
  EXPECT_TRUE(connection.FromJson(test::Json(json))) << text::UTF16_UTF8(json);
  return connection;
}

inline std::shared_ptr<Connections> List(Connections connections) {
  return std::make_shared<Connections>(std::move(connections));
}

}  // namespace test
