// The data manager over the REST device fixture with a recording REST client, and what the
// operator tests feed it.
#pragma once

#include <QAbstractItemModelTester>
#include <QEvent>
#include <QObject>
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
#include "ui/manager/MatrixJson.h"

namespace test {

template <class T>
std::shared_ptr<std::vector<T>> Shared(std::vector<T> list) {
  return std::make_shared<std::vector<T>>(std::move(list));
}

inline std::unique_ptr<QAbstractItemModelTester> Tester(QAbstractItemModel* model) {
  return std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

// Counts the queued calls delivered to an object, such as a model's queued reference check.
class QueuedCalls final : public QObject {
 public:
  explicit QueuedCalls(QObject& target) { target.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MetaCall) ++delivered;
    return false;
  }
  int delivered = 0;
};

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
