// The REST matrix groups and layouts the matrix tests feed the data manager.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rest/Group.h"
#include "rest/Layout.h"
#include "ui/data/DataTestSupport.h"

namespace test {

inline RestApi::Group Group(const std::wstring& id, const std::wstring& name, std::int32_t color = 0) {
  RestApi::Group group;
  group.Id = id;
  group.Name = name;
  group.Color = color;
  return group;
}

// Buttons as (abonent, slot JSON) pairs; an empty slot text leaves the slot out.
inline RestApi::Layout Layout(const std::wstring& id, const std::vector<std::pair<std::wstring, std::wstring>>& buttons,
                              const std::wstring& title = L"Layout", int columns = 4, int rows = 2) {
  std::wstring json = L"{\"Info\":{\"Id\":\"" + id + L"\",\"Title\":\"" + title + L"\"},\"BtnFieldColumns\":" +
                      std::to_wstring(columns) + L",\"BtnFieldRows\":" + std::to_wstring(rows) + L",\"Buttons\":[";
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    json += (i ? L"," : L"") + (L"{\"AbonentId\":\"" + buttons[i].first + L"\"");
    if (!buttons[i].second.empty()) json += L",\"Slot\":" + buttons[i].second;
    json += L"}";
  }
  json += L"]}";
  RestApi::Layout layout;
  layout.FromJson(Json(json));
  return layout;
}

}  // namespace test
