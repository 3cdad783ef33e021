// The data manager over the REST device fixture with a recording REST client, and the REST
// groups and layouts the operator tests feed it.
#pragma once

#include <QAbstractItemModelTester>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rest/Group.h"
#include "rest/Layout.h"
#include "support/TestEnvironment.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"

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

template <class T>
std::shared_ptr<std::vector<T>> Shared(std::vector<T> list) {
  return std::make_shared<std::vector<T>>(std::move(list));
}

inline std::unique_ptr<QAbstractItemModelTester> Tester(QAbstractItemModel* model) {
  return std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

// The fixture's devices loaded; the error list emptied.
struct LoadedManager {
  LoadedManager() {
    App();
    EnvironmentLog().SetLogLevel(4);
    manager = std::make_unique<TolVoder::Ui::IntercomDataManager>(rest, bridge);
    manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(FixtureDevices()));
    bridge.errors.clear();
  }

  FakeRestClient rest;
  FakeManagerBridge bridge;
  std::unique_ptr<TolVoder::Ui::IntercomDataManager> manager;
};

}  // namespace test
