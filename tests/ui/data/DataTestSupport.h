// What the tests of the interface data share: one Qt application, and REST records read from the
// REST fixtures.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "rest/Device.h"
#include "rest/RestHelper.h"

namespace test {

inline QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test_ui_data";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);  // lives to the end of the program
  return *app;
}

// Runs posted events until `done` holds, at most a bounded number of passes.
template <class Done>
bool ProcessUntil(Done done) {
  for (int i = 0; i < 100 && !done(); ++i) {
    QCoreApplication::processEvents();
    // Deferred deletions run only when asked for outside an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

inline std::string RestFixture(const std::string& name) {
  std::ifstream in(std::string(IC_REST_FIXTURES) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<RestApi::Device> FixtureDevices() {
  return RestHelper::JsonStringToVector<RestApi::Device>(RestFixture("devices.json"));
}

inline const RestApi::Device& FixtureDevice(const std::vector<RestApi::Device>& devices, const std::wstring& id) {
  for (const auto& device : devices)
    if (device.Id == id) return device;
  ADD_FAILURE() << "no device " << text::UTF16_UTF8(id);
  return devices.front();
}

inline JSON::Value Json(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << text::UTF16_UTF8(text);
  return value;
}

inline RestApi::Device DeviceFromJson(const std::wstring& json) {
  RestApi::Device rest;
  rest.FromJson(Json(json));
  return rest;
}

}  // namespace test
