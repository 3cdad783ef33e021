// What the automation tab reads, for its tests: the real state-machine list model and GPIO table
// over fake sources, a recording REST client and data editor, with the machine objects as the
// data manager hands them out (published as `_icom_data_manager` by the test that needs them).
// Lists and notifications are fed as the server's JSON; requests are read back by name.
#pragma once

#include <gtest/gtest.h>  // before cpprest, whose U() macro it would meet
#include <QJSEngine>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ServerScreensStandIns.h"
#include "base/utfconv.h"
#include "rest/AutomationStateMachine.h"
#include "rest/Device.h"
#include "rest/RestHelper.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/AutomationTestSupport.h"
#include "ui/automation/GPIOModel.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/data/fakes/FakeUiData.h"

namespace test {

class AutomationStandIn : public QObject {
  Q_OBJECT

 public:
  AutomationStandIn()
      : machines(
            rest, [](const QString&, TolVoder::Ui::ErrorType) {}, source, views),
        gpio(gpioSource) {}

  // A JSON list of machines, as the server's list answer.
  Q_INVOKABLE void load(const QString& list) {
    machines.Reset(std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(
        RestHelper::JsonStringToVector<RestApi::AutomationStateMachine>(list.toStdString())));
  }
  Q_INVOKABLE void loadDemo() { load(QString::fromStdString(DemoFile("state_machines.json"))); }
  Q_INVOKABLE void created(const QString& machine) {
    machines.OnAutomationStateMachineCreated(Machine(machine.toStdString()), true);
  }
  Q_INVOKABLE void changed(const QString& machine) {
    machines.OnAutomationStateMachineChanged(Machine(machine.toStdString()));
  }
  Q_INVOKABLE void deleted(const QString& id) { machines.OnAutomationStateMachineDeleted(id.toStdWString()); }
  // The server refuses the last request sent, as the bridge reports it.
  Q_INVOKABLE void refuseLastRequest() { machines.OnRequestFailed(rest.nextRequestId - 1); }

  // As the data manager answers QML.
  Q_INVOKABLE QObject* getObject(qulonglong handle) {
    TolVoder::Ui::AutomationStateMachineEntry* entry = machines.EntryFromHandle(handle);
    if (entry == nullptr) return nullptr;
    return entry->GetObject([&]() -> TolVoder::Ui::TolBaseObject* {
      return new TolVoder::Ui::AutomationStateMachineObject(editor, source, entry);
    });
  }
  Q_INVOKABLE QObject* getEmptyAutomationStateMachineObject() {
    auto* object = new TolVoder::Ui::AutomationStateMachineObject(editor, source, nullptr);
    QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
    return object;
  }

  // The requests so far, REST calls and editor changes, by name in order of each kind.
  Q_INVOKABLE QStringList calls() const {
    QStringList names;
    for (const auto& call : rest.calls) names << QString::fromStdString(call.name);
    names << editor.calls;
    return names;
  }
  // What the last request of that name handed over (its JSON or identifier).
  Q_INVOKABLE QString body(const QString& name) const {
    if (const auto* call = rest.Last(name.toStdString())) return QString::fromStdString(call->json);
    if (const auto* change = editor.Last(name)) return QString::fromStdString(change->json);
    return {};
  }

  // GPIO rows: devices as the server lists them, one at a time as the data manager adds them.
  Q_INVOKABLE void addGpioDevice(const QString& device) {
    gpio.OnBeginInsertGPIOInfo(gpioSource.gpio.size());
    gpioSource.AddDevice(DeviceFromJson(device.toStdWString()));
    gpio.GpioValueCreated();
    gpio.OnEndInsertRows();
  }
  Q_INVOKABLE void clearGpio() {
    gpio.OnBeginResetModel();
    gpioSource.gpio.clear();
    gpio.OnEndResetModel();
  }
  // The demo's devices that have inputs or outputs.
  Q_INVOKABLE void loadDemoGpio() {
    clearGpio();
    for (const auto& device : RestHelper::JsonStringToVector<RestApi::Device>(DemoFile("devices.json")))
      if ((device.GPI && !device.GPI->empty()) || !device.GPO.empty()) {
        gpio.OnBeginInsertGPIOInfo(gpioSource.gpio.size());
        gpioSource.AddDevice(device);
        gpio.GpioValueCreated();
        gpio.OnEndInsertRows();
      }
  }
  // The server's change of one pin's user value, as its notification reaches the table.
  Q_INVOKABLE void setPinUserValue(const QString& deviceId, bool input, int index, int userValue) {
    for (TolVoder::Ui::GPIOInfoEntry& entry : gpioSource.gpio) {
      if (entry.record.deviceId != deviceId) continue;
      const auto value = static_cast<TolvaneCommon::Ui::UserValue>(userValue);
      const std::vector<std::uint64_t> changed{static_cast<std::uint64_t>(index)};
      if (input) {
        for (auto& pin : entry.record.gpis)
          if (pin.index == changed.front()) pin.userValue = value;
        gpio.OnGPIChanged(entry, changed);
      } else {
        for (auto& pin : entry.record.gpos)
          if (pin.index == changed.front()) pin.userValue = value;
        gpio.OnGPOChanged(entry, changed);
      }
    }
  }
  // The user's stored automation devices filter, as the user filters bring it.
  Q_INVOKABLE void receiveFilter(const QStringList& ids) {
    std::vector<std::wstring> wide;
    for (const QString& id : ids) wide.push_back(id.toStdWString());
    gpio.OnAutomationDevicesFilterReceived(wide);
  }
  // Sent pin changes as "GPI|GPO device index name user-value", in order.
  Q_INVOKABLE QStringList pinChanges() const {
    QStringList out;
    for (const auto& [device, pin] : gpioSource.inputChanges)
      out << QStringLiteral("GPI %1 %2 %3 %4")
                 .arg(device)
                 .arg(pin.index)
                 .arg(pin.dbName)
                 .arg(static_cast<int>(pin.userValue));
    for (const auto& [device, pins] : gpioSource.outputChanges)
      for (const auto& pin : pins)
        out << QStringLiteral("GPO %1 %2 %3 %4")
                   .arg(device)
                   .arg(pin.index)
                   .arg(pin.dbName)
                   .arg(static_cast<int>(pin.userValue));
    return out;
  }
  // Stored filters sent, each as its sorted ids joined by commas ("" for all devices).
  Q_INVOKABLE QStringList sentFilters() const {
    QStringList out;
    for (const QSet<QString>& ids : gpioSource.deviceFilters) {
      QStringList sorted(ids.begin(), ids.end());
      sorted.sort();
      out << sorted.join(',');
    }
    return out;
  }
  Q_INVOKABLE void clearCalls() {
    rest.calls.clear();
    editor.calls.clear();
    editor.changes.clear();
    gpioSource.inputChanges.clear();
    gpioSource.outputChanges.clear();
    gpioSource.deviceFilters.clear();
  }

  RestApi::fakes::FakeRestClient rest;
  FakeUiDataEditor editor;
  // No devices or connections of their own: the list's marks are the native tests' concern.
  FakeDeviceSource devices;
  FakeIcomConnSource connections;
  FakeStateMachineEditSource source{devices, connections};
  RecordingViews views;
  TolVoder::Ui::AutomationStateMachineModel machines;
  FakeGPIOInfoSource gpioSource;
  TolVoder::Ui::GPIOModel gpio;
};

}  // namespace test
