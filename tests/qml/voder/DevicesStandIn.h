// The real data manager over a small device set for the devices tab (`_devices`): the REST
// fixture's devices with a mix of enabled and disabled ones and of connected, disconnected and
// unconfigured links, a recording REST client, and the server's notices of a created, changed or
// removed device as the screens meet them.
#pragma once

#include <gtest/gtest.h>  // before cpprest, whose U() macro it would meet

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace test {

class DevicesStandIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(TolVoder::Ui::IntercomDataManager* manager READ manager CONSTANT)
  Q_PROPERTY(QObject* tree READ tree CONSTANT)

 public:
  DevicesStandIn() : m_manager(std::make_unique<TolVoder::Ui::IntercomDataManager>(m_rest, m_bridge)) { load(); }
  TolVoder::Ui::IntercomDataManager* manager() const { return m_manager.get(); }
  QObject* tree() const { return &m_manager->DevAboSlotTree(); }

  // The fixture's devices: the first enabled and connected (its links connected, disconnected,
  // unconfigured, connected), the second disabled and connected with the same links, the third
  // enabled and disconnected, the fourth disabled and disconnected; the rest as the fixture has them.
  Q_INVOKABLE void load() {
    using S = Tolvane::Core::ClientConnectionState;
    auto devices = FixtureDevices();
    const struct {
      bool enabled;
      S state;
    } looks[] = {{true, S::Connected}, {false, S::Connected}, {true, S::Disconnected}, {false, S::Disconnected}};
    for (std::size_t i = 0; i < std::size(looks) && i < devices.size(); ++i) {
      auto& device = devices[i];
      device.Enabled = looks[i].enabled;
      device.State = looks[i].state;
      device.ConnectionStateA1 = S::Connected;
      device.ConnectionStateA2 = S::Disconnected;
      device.ConnectionStateB1 = S::NotConfigured;
      device.ConnectionStateB2 = S::Connected;
    }
    m_manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(devices));
    m_rest.calls.clear();
  }
  // A new device like the fixture's first, as the server announces it.
  Q_INVOKABLE void create(const QString& id, const QString& title) {
    RestApi::Device device = FixtureDevices().front();
    const std::size_t oldLength = device.Id.size();
    device.Id = QtCommon::qToStdWString(id);
    device.Title = QtCommon::qToStdWString(title);
    for (auto& abonent : device.Abonents) abonent.Id = device.Id + abonent.Id.substr(oldLength);
    m_manager->OnDeviceCreated(device, false);
  }
  Q_INVOKABLE void retitle(const QString& id, const QString& title) {
    for (RestApi::Device device : FixtureDevices()) {
      if (device.Id != QtCommon::qToStdWString(id)) continue;
      device.Title = QtCommon::qToStdWString(title);
      m_manager->OnDeviceChanged(static_cast<const RestApi::DeviceInfo&>(device));
    }
  }
  Q_INVOKABLE void remove(const QString& id) { m_manager->OnDeviceDeleted(QtCommon::qToStdWString(id)); }
  // The requests sent since the last load or clear, each as its name and body.
  Q_INVOKABLE QStringList sent() const {
    QStringList out;
    for (const auto& call : m_rest.calls) out << QString::fromStdString(call.name + " " + call.json);
    return out;
  }
  Q_INVOKABLE void clearSent() { m_rest.calls.clear(); }

 private:
  RestApi::fakes::FakeRestClient m_rest;
  FakeManagerBridge m_bridge;
  std::unique_ptr<TolVoder::Ui::IntercomDataManager> m_manager;
};

}  // namespace test
