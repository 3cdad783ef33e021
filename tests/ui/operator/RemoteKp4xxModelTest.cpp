// The remote panel list and its per-place views over the real data manager's device tree and an
// in-memory panel storage, with what it tells the data manager and the bridge.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "MatrixTestSupport.h"
#include "ui/data/DeviceObject.h"
#include "ui/operator/RemoteKp4xxModel.h"

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace TolVoder::Ui;
using RM = RemoteKp4xxModel;

class MemoryPanelStorage final : public IKp4xxListStorage {
 public:
  void StorePanel(unsigned long index, const QString& deviceId, bool detached) override {
    const auto at = static_cast<qsizetype>(index);
    while (panels.size() <= at) panels.append("-");
    panels[at] = (deviceId.isEmpty() ? "-" : deviceId) + (detached ? "*" : "");
  }
  void DetachPanel(const QString&, bool) override {}
  void RemovePanel(unsigned long index) override {
    if (static_cast<qsizetype>(index) < panels.size()) panels.removeAt(static_cast<qsizetype>(index));
  }
  void RemoveAllPanels() override { panels.clear(); }
  std::vector<TolVoder::Kp4xxPanelState> ReadStoragePanels() override {
    std::vector<TolVoder::Kp4xxPanelState> out;
    for (QString id : panels) {
      const bool detached = id.endsWith('*');
      if (detached) id.chop(1);
      out.push_back({id == "-" ? std::wstring() : id.toStdWString(), detached});
    }
    return out;
  }

  QStringList panels;  // "-" for an empty record, "*" after a detached one
};

class RemotePanels : public ::testing::Test, public test::LoadedManager {
 public:
  RemotePanels() {
    panels = std::make_unique<RM>(manager->DevAboSlotTree(), *manager, storage);
    tester = test::Tester(panels.get());
    // As the GUI controller connects it.
    QObject::connect(manager.get(), &IntercomDataManager::deviceRemoved, panels.get(), &RM::onDeviceRemoved);
    const auto note = [this](const char* what) {
      return [this, what](const auto& id) { log << QString(what) + " " + QString(id); };
    };
    QObject::connect(panels.get(), &RM::deviceAssignedToRemote,
                     [this](const std::wstring& id) { log << "assigned " + QString::fromStdWString(id); });
    QObject::connect(panels.get(), &RM::deviceRemovedFromRemote,
                     [this](const std::wstring& id) { log << "removed " + QString::fromStdWString(id); });
    QObject::connect(panels.get(), &RM::deviceReset, note("reset"));
    QObject::connect(panels.get(), &RM::stoppingRemoteManagement, note("stop"));
    QObject::connect(panels.get(), &RM::startingRemoteManagement, note("start"));
    QObject::connect(panels.get(), &RM::remoteDevicesRestore, [this](const QVariantList& list) {
      QStringList ids;
      for (const QVariant& item : list)
        ids << item.toMap().value("id").toString() + (item.toMap().value("detached").toBool() ? "*" : "");
      log << "restore [" + ids.join(",") + "]";
    });
    // The data manager's marks after the log, so that the log reads in the order of the signals.
    QObject::connect(panels.get(), &RM::remoteControlledDevicesReset, manager.get(),
                     &IntercomDataManager::ResetRemoteKp4xxDevices);
    QObject::connect(panels.get(), &RM::deviceAssignedToRemote, manager.get(),
                     &IntercomDataManager::Kp4xxDeviceAssignedToRemote);
    QObject::connect(panels.get(), &RM::deviceRemovedFromRemote, manager.get(),
                     &IntercomDataManager::Kp4xxDeviceRemovedFromRemote);
  }

  QPersistentModelIndex Dev(const char* id) const {
    return manager->DevAboSlotTree().getDevicePersistentModelIndex(id);
  }
  QStringList Ids() const {
    QStringList out;
    for (int row = 0; row < panels->rowCount(); ++row) {
      const QString id = panels->index(row).data(RM::DeviceIdRole).toString();
      out << (id.isEmpty() ? "-" : id) + (panels->index(row).data(RM::ManagedRole).toBool() ? "+" : "");
    }
    return out;
  }
  void Fill(const QStringList& ids) {
    for (const QString& id : ids) {
      if (id == "-") panels->addPanels(1);
      else panels->assign(Dev(id.toUtf8().constData()));
    }
    log.clear();
  }

  // The devices the data manager marks as remotely controlled, sorted.
  QStringList Marked() const {
    QStringList out;
    for (const DeviceEntry& device : manager->GetDevicesList())
      if (device.device.kp4xxRemoteControlled) out << device.device.deviceId;
    out.sort();
    return out;
  }

  MemoryPanelStorage storage;
  std::unique_ptr<RM> panels;
  std::unique_ptr<QAbstractItemModelTester> tester;
  QStringList log;
};

struct PanelCase {
  const char* name;
  QStringList before;
  std::function<void(RemotePanels&)> step;
  QStringList after;  // "+" after a managed panel
  QStringList stored;
  QStringList marks;
  QStringList marked;  // by the data manager afterwards
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class RemotePanelSteps : public RemotePanels, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(RemotePanelSteps, ChangeTheRowsTheStoredListAndTheNotices) {
  const PanelCase& c = GetParam();
  Fill(c.before);
  c.step(*this);
  EXPECT_EQ(Ids(), c.after);
  EXPECT_EQ(storage.panels, c.stored);
  EXPECT_EQ(log, c.marks);
  EXPECT_EQ(Marked(), c.marked);
}

const PanelCase kPanelSteps[] = {
    {"AddAppendsTheDeviceAsANewLastRow",
     {"-"},
     [](RemotePanels& t) { t.panels->assign(t.Dev("KP401-1")); },
     {"-", "KP401-1"},
     {"-", "KP401-1"},
     {"assigned KP401-1", "start KP401-1"},
     {"KP401-1"}},
    {"DuplicateAndNonDevicesAreRefused",
     {"KP401-1"},
     [](RemotePanels& t) {
       t.panels->assign(t.Dev("KP401-1"));
       t.panels->assign(t.manager->DevAboSlotTree().GetAbonentPersistentModelIndexById("SIP-1.01"));
       t.panels->assign(QPersistentModelIndex());
       t.panels->deletePanel(-1);
       t.panels->deletePanel(4);
       t.panels->setManaged("NOPE", false);
     },
     {"KP401-1"},
     {"KP401-1"},
     {},
     {"KP401-1"}},
    {"AddPanelsStoresTheNewLength",
     {"KP401-1", "-", "-"},
     [](RemotePanels& t) {
       t.panels->addPanels(0);
       t.panels->addPanels(2);
     },
     {"KP401-1", "-", "-", "-", "-"},
     {"KP401-1", "-", "-", "-", "-"},
     {},
     {"KP401-1"}},
    {"RemoveByIndexStopsThatPanelOnly",
     {"KP401-1", "KP432-1"},
     [](RemotePanels& t) {
       t.panels->setManaged("KP401-1", true);
       t.panels->setManaged("KP432-1", true);
       t.panels->deletePanel(t.Dev("KP401-1"));
     },
     {"KP432-1+"},
     {"KP432-1"},
     {"stop KP401-1", "removed KP401-1", "reset KP401-1"},
     {"KP432-1"}},
    {"RemoveByRowReportsTheDevice",
     {"-", "KP401-1"},
     [](RemotePanels& t) {
       t.panels->deletePanel(1);
       t.panels->deletePanel(0);
     },
     {},
     {},
     {"removed KP401-1", "reset KP401-1"},
     {}},
    {"DetachAndRestoreSetTheManagedFlag",
     {"KP401-1", "KP432-1"},
     [](RemotePanels& t) {
       t.panels->setManaged("KP401-1", true);
       t.panels->setManaged("KP432-1", true);
       t.panels->setManaged("KP432-1", false);
     },
     {"KP401-1+", "KP432-1"},
     {"KP401-1", "KP432-1"},
     {"stop KP432-1"},
     {"KP401-1", "KP432-1"}},
    {"DeleteAllWithoutStorageKeepsTheStoredList",
     {"KP401-1", "-"},
     [](RemotePanels& t) { t.panels->deleteAllPanels(false); },
     {},
     {"KP401-1", "-"},
     {"restore []"},
     {}},
    {"ClearAllKeepsTheRowsAndEmptiesTheStoredList",
     {"KP401-1", "-", "KP432-1"},
     [](RemotePanels& t) { t.panels->clearAllDevices(); },
     {"-", "-", "-"},
     {},
     {"restore []"},
     {}},
    {"ADeviceDeletedGoesWithItsRecord",
     {"KP432-1", "KP401-1"},
     [](RemotePanels& t) { t.manager->OnDeviceDeleted(L"KP432-1"); },
     {"KP401-1"},
     {"KP401-1"},
     {"removed KP432-1", "reset KP432-1"},
     {"KP401-1"}},
};

INSTANTIATE_TEST_SUITE_P(Panels, RemotePanelSteps, ::testing::ValuesIn(kPanelSteps),
                         [](const ::testing::TestParamInfo<PanelCase>& step) { return std::string(step.param.name); });

TEST_F(RemotePanels, LookUpsAndTheAlreadyAssignedText) {
  Fill({"-", "KP401-1"});
  EXPECT_EQ(panels->checkAlreadyAssigned(Dev("KP401-1")), "Device Program panel is already assigned to control 2");
  EXPECT_EQ(panels->checkAlreadyAssigned(Dev("KP432-1")), "");
  EXPECT_EQ(panels->getDeviceRow("KP401-1"), 1);
  EXPECT_EQ(panels->getDeviceRow("KP432-1"), -1);
  ASSERT_NE(panels->getDeviceObject(1), nullptr);
  EXPECT_EQ(panels->getDeviceObject(1)->id(), "KP401-1");
  EXPECT_EQ(panels->getDeviceObject(0), nullptr);
  EXPECT_FALSE(panels->index(0).data(RM::DeviceObjectRole).value<DeviceObject*>());
  EXPECT_FALSE(panels->index(0).data(RM::DeviceTypeRole).isValid());
  EXPECT_TRUE(panels->index(1).data(RM::DeviceTypeRole).isValid());
}

TEST_F(RemotePanels, ReadFromStorageRestoresAndRewritesTheStoredList) {
  storage.panels = {"-", "KP432-1*", "GONE-1", "KP401-1", "KP432-1"};
  panels->readFromStorage();
  EXPECT_EQ(Ids(), QStringList({"KP432-1", "KP401-1"}));
  // Left-over records would bring removed panels back at the next login.
  EXPECT_EQ(storage.panels, QStringList({"KP432-1", "KP401-1"}));
  // Both panels' devices are connected: each starts as it is listed.
  EXPECT_EQ(log, QStringList({"assigned KP432-1", "start KP432-1", "assigned KP401-1", "start KP401-1",
                              "restore [KP432-1*,KP401-1,KP432-1]"}));
}

TEST_F(RemotePanels, ConnectionStatesStartAndStopTheManagement) {
  Fill({"KP408-7"});
  const auto state = [this](Tolvane::Core::ClientConnectionState value) {
    RestApi::DeviceState s;
    s.DeviceId = L"KP408-7";
    s.State = value;
    manager->OnDeviceChanged(L"KP408-7", s);
  };
  using C = Tolvane::Core::ClientConnectionState;
  state(C::Disconnected);
  state(C::Disconnected);
  state(C::Connected);
  state(C::Connected);
  EXPECT_EQ(log, QStringList({"stop KP408-7", "start KP408-7"}));

  // The stop follows the data manager's remote-controlled mark, which the removal takes away.
  panels->deletePanel(0);
  EXPECT_TRUE(Marked().isEmpty());
  log.clear();
  state(C::Disconnected);
  state(C::Connected);
  EXPECT_TRUE(log.isEmpty());

  // A panel listed while its device is connected starts at once: the mark's change tells the tree.
  state(C::Connected);
  panels->assign(Dev("KP408-7"));
  EXPECT_EQ(log, QStringList({"assigned KP408-7", "start KP408-7"}));
}

TEST_F(RemotePanels, TreeRemovalsEmptyRowsInAQueuedCheck) {
  Fill({"KP401-1", "KP432-1"});
  // Devices that leave the tree without the deletion notice.
  QObject::disconnect(manager.get(), &IntercomDataManager::deviceRemoved, panels.get(), nullptr);
  test::QueuedCalls checks(*panels);
  manager->OnDeviceDeleted(L"KP401-1");
  manager->OnDeviceDeleted(L"KP432-1");
  EXPECT_EQ(Ids(), QStringList({"KP401-1", "KP432-1"}));
  QCoreApplication::processEvents();
  EXPECT_EQ(checks.delivered, 1);  // one for the burst
  EXPECT_EQ(Ids(), QStringList({"-", "-"}));
  EXPECT_EQ(storage.panels, QStringList({"KP401-1", "KP432-1"}));
  EXPECT_TRUE(log.isEmpty());
}

TEST(RemotePanelViews, ShowTheirDevicesAndEveryEmptyRow) {
  test::LoadedManager loaded;
  MemoryPanelStorage storage;
  RM panels(loaded.manager->DevAboSlotTree(), *loaded.manager, storage);
  const auto dev = [&](const char* id) { return loaded.manager->DevAboSlotTree().getDevicePersistentModelIndex(id); };
  panels.assign(dev("KP401-1"));
  panels.addPanels(1);
  panels.assign(dev("KP432-1"));
  panels.assign(dev("KP408-7"));

  RemoteKp4xxProxyModel view;
  auto tester = test::Tester(&view);
  EXPECT_EQ(view.deviceId(), "");
  view.set("KP401-1");
  view.set("KP432-1");
  view.setSourceRemoteKp4xxModel(&panels);
  const auto shown = [&] {
    QStringList out;
    for (int row = 0; row < view.rowCount(); ++row) out << view.index(row, 0).data(RM::DeviceIdRole).toString();
    return out;
  };
  EXPECT_EQ(shown(), QStringList({"KP401-1", "", "KP432-1"}));
  view.reset("KP401-1");
  EXPECT_EQ(shown(), QStringList({"", "KP432-1"}));
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(view.deviceId(), "KP432-1");
  panels.addPanels(2);
  EXPECT_EQ(view.count(), 4);
}

}  // namespace
