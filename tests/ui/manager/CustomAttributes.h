// A custom attribute definition as the server lists it, titled "<id> title" and "<id> заголовок".
#pragma once

#include <string>

#include "intercom/CommonRecords.h"

namespace test {

inline TolvaneCommon::CustomAttribute Attribute(const std::wstring& id, bool devices, bool abonents, bool groups,
                                                bool filter) {
  TolvaneCommon::CustomAttribute attribute;
  attribute.Id = id;
  attribute.EnableForDevices = devices;
  attribute.EnableForAbonents = abonents;
  attribute.EnableForGroups = groups;
  attribute.EnableFilter = filter;
  attribute.Titles[TolvaneCommon::Language::en] = id + L" title";
  attribute.Titles[TolvaneCommon::Language::ru] = id + L" заголовок";
  return attribute;
}

}  // namespace test
