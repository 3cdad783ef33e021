// The data manager on the GUI thread:
// - reset: `ResetDevices` of the simulator's large fixture (2,000 devices of 32 abonents) with the
//   device tree it owns, beside a QStandardItemModel refilled with the rows the tree shows
//   (devices with their abonent children, the same columns, the cell texts read once from the
//   tree). Our reset runs as several GUI-thread steps (the call, then each event it posts, timed
//   one by one as the application dispatches them); the longest is printed against the 100 ms a
//   frozen interface may take at most. The peer's refill is one step.
// - hand-over: 10,000 batches posted from another thread to the data manager's queue, the way
//   the GUI controller hands the brain's events over, and run on the GUI thread, beside a bare
//   loop of queued QMetaObject::invokeMethod calls doing the same work.
// - device notifications: 10,000 mixed device, state and abonent changes with the device tree
//   attached, beside setData of the same cells on a QStandardItemModel (each change looked up by
//   its id, the texts it carries written); the burst is one step, its longest printed against
//   the 100 ms budget.
// Ends with one ratio line per pair (ours over the peer's, the median of paired rounds by CPU
// time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "LargeDevices.h"
#include "rest/Abonent.h"
#include "rest/Device.h"
#include "rest/TolIntercomConnection.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QueuedCalls.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

// The bridge as the console's is for a fresh session: English, no diagnostic mode; error-list
// lines are counted (the large fixture should load without any).
class Bridge final : public BridgeSignals, public IDataManagerBridge {
  Q_OBJECT
 public:
  BridgeSignals& BridgeObject() override { return *this; }
  bool DevicesDiagnosticMode() const override { return false; }
  U::UiLanguage Language() const override { return U::UiLanguage::en_US; }
  ServerConfig ActiveServerConfig() const override { return {}; }
  bool TreeViewShowDeviceName() const override { return true; }
  bool TreeViewShowAbonentName() const override { return true; }
  void ShowError(const QString& text, ErrorType) override {
    ++errors;
    QString kind = text;
    kind.replace(QRegularExpression("[0-9]+"), "#");
    kinds.insert(kind);
  }

  int errors = 0;
  QSet<QString> kinds;  // the lines with their numbers left out

 signals:
  void devicesDiagnosticModeChanged();
  void uiLanguageChanged();
  void requestFailed(int id, QString title, QString text);
};

QStringList Sorted(const QSet<QString>& texts) {
  QStringList list(texts.begin(), texts.end());
  list.sort();
  return list;
}

// ---- reset

struct PeerRow {
  QStringList cells;
  std::vector<QStringList> children;
};

struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  test::FakeRestClient rest;
  Bridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::vector<PeerRow> rows;
  int columns = 0;
  int loadErrors = 0;  // error-list lines of one load
  std::unique_ptr<QStandardItemModel> peer;
};
Large* g_large = nullptr;

double g_longestStepMs = 0;
double g_longestPeerStepMs = 0;

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Runs `step` as one GUI-thread step, keeping the longest in `longest`.
template <class F>
void Step(double& longest, F&& step) {
  const auto t0 = std::chrono::steady_clock::now();
  step();
  longest = std::max(longest, Ms(t0));
}

// Times every event the GUI thread dispatches at the top level: each is one step.
class TimedApp final : public QCoreApplication {
 public:
  using QCoreApplication::QCoreApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (m_depth > 0 || longest == nullptr) return QCoreApplication::notify(receiver, event);
    ++m_depth;
    const auto t0 = std::chrono::steady_clock::now();
    const bool done = QCoreApplication::notify(receiver, event);
    *longest = std::max(*longest, Ms(t0));
    --m_depth;
    return done;
  }

  double* longest = nullptr;  // where the longest step goes; none: not timed

 private:
  int m_depth = 0;
};
TimedApp* g_app = nullptr;

// A reset called as one step, then the GUI thread's events until it and the dropping of the
// former devices are done, each a step of its own.
void TimedReset(IntercomDataManager& manager, const std::shared_ptr<std::vector<RestApi::Device>>& list,
                double& longest) {
  Step(longest, [&] { manager.ResetDevices(list); });
  g_app->longest = &longest;
  for (int guard = 0; guard < 1000000 && (manager.ResetInProgress() || manager.DroppingFormerDevices()); ++guard)
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  g_app->longest = nullptr;
}

// The manager is made once the environment (and its debug log) exists; the peer's texts are the
// tree's after the first reset.
void MakeManager(Large& large) {
  if (large.manager) return;
  large.manager = std::make_unique<IntercomDataManager>(large.rest, large.bridge);
  double ignored = 0;
  TimedReset(*large.manager, large.devices, ignored);
  large.loadErrors = large.bridge.errors;
  const DevAboSlotTreeModel& tree = large.manager->DevAboSlotTree();
  large.columns = tree.columnCount();
  auto texts = [&](const QModelIndex& index) {
    QStringList cells;
    for (int c = 0; c < large.columns; ++c) cells << tree.data(index.siblingAtColumn(c)).toString();
    return cells;
  };
  large.rows.reserve(static_cast<std::size_t>(tree.rowCount()));
  for (int d = 0; d < tree.rowCount(); ++d) {
    const QModelIndex device = tree.index(d, 0);
    PeerRow& row = large.rows.emplace_back(PeerRow{texts(device), {}});
    for (int a = 0; a < tree.rowCount(device); ++a) row.children.push_back(texts(tree.index(a, 0, device)));
  }
  large.peer = std::make_unique<QStandardItemModel>(0, large.columns);
}

void Reset_Own(benchmark::State& state) {
  MakeManager(*g_large);
  for (auto _ : state) TimedReset(*g_large->manager, g_large->devices, g_longestStepMs);
  benchmark::DoNotOptimize(g_large->manager->DevAboSlotTree().rowCount());
}

QList<QStandardItem*> Items(const QStringList& cells) {
  QList<QStandardItem*> items;
  items.reserve(cells.size());
  for (const QString& text : cells) items << new QStandardItem(text);
  return items;
}

// The device rows with their abonent children, the cell texts the tree showed.
void FillDevicesPeer(QStandardItemModel& peer) {
  peer.setRowCount(0);
  for (const PeerRow& row : g_large->rows) {
    QList<QStandardItem*> device = Items(row.cells);
    for (const QStringList& child : row.children) device.front()->appendRow(Items(child));
    peer.appendRow(device);
  }
}

void Reset_Peer(benchmark::State& state) {
  MakeManager(*g_large);
  QStandardItemModel& peer = *g_large->peer;
  for (auto _ : state) {
    Step(g_longestPeerStepMs, [&peer] { FillDevicesPeer(peer); });
    Step(g_longestPeerStepMs, [] { QCoreApplication::processEvents(); });
  }
  benchmark::DoNotOptimize(peer.rowCount());
}

// Where a reset's time goes: emptying the stores of a loaded manager, then loading into empty
// ones (the best of three each, all their steps), and the entries one load makes.
void PrintResetPhases(Large& large) {
  IntercomDataManager& manager = *large.manager;
  double clear = 1e9, load = 1e9, clearStep = 0, loadStep = 0;
  std::size_t entries = 0;
  for (int i = 0; i < 3; ++i) {
    double ignored = 0;
    TimedReset(manager, large.devices, ignored);
    auto t0 = std::chrono::steady_clock::now();
    TimedReset(manager, nullptr, clearStep);
    clear = std::min(clear, Ms(t0));
    const std::size_t before = EntryBase::LiveCount();
    t0 = std::chrono::steady_clock::now();
    TimedReset(manager, large.devices, loadStep);
    load = std::min(load, Ms(t0));
    entries = EntryBase::LiveCount() - before;
  }
  std::printf(
      "reset of ours in parts: emptying %.1f ms (longest step %.1f ms), loading %.1f ms (longest step %.1f ms), %zu "
      "entries per load\n",
      clear, clearStep, load, loadStep, entries);
}

// ---- hand-over

constexpr int kBatches = 10000;

// What a batch carries and what its handler does: a shared list, its size added up.
using Batch = std::shared_ptr<const std::vector<int>>;
struct Receiver {
  std::size_t sum = 0;
  int done = 0;
  QEventLoop* loop = nullptr;
  void Take(const Batch& batch) {
    sum += batch->size();
    if (++done == kBatches) loop->quit();
  }
};

// Every batch posted from a thread of its own while the GUI thread runs its loop until the last
// has been handled.
void HandOver(Receiver& receiver, const std::function<void(const Batch&)>& post) {
  const Batch batch = std::make_shared<const std::vector<int>>(4, 0);
  QEventLoop loop;
  receiver.done = 0;
  receiver.loop = &loop;
  std::thread sender([&post, batch] {
    for (int i = 0; i < kBatches; ++i) post(batch);
  });
  loop.exec();
  sender.join();
}

void HandOver_Own(benchmark::State& state) {
  MakeManager(*g_large);
  IntercomDataManager* manager = g_large->manager.get();
  // As the GUI controller has it: the data manager's queue, and each call reaches the data
  // manager through the controller's closure.
  QtCommon::QueuedCalls& calls = manager->Calls();
  Receiver receiver;
  const auto toManager = [&calls, manager](std::function<void(IntercomDataManager&)> fn) {
    calls.Post([manager, fn = std::move(fn)] { fn(*manager); });
  };
  for (auto _ : state)
    HandOver(receiver, [&](const Batch& batch) {
      toManager([&receiver, batch](IntercomDataManager&) { receiver.Take(batch); });
    });
  benchmark::DoNotOptimize(receiver.sum);
}

void HandOver_Peer(benchmark::State& state) {
  MakeManager(*g_large);
  IntercomDataManager* manager = g_large->manager.get();
  Receiver receiver;
  for (auto _ : state)
    HandOver(receiver, [&](const Batch& batch) {
      QMetaObject::invokeMethod(
          manager, [&receiver, batch] { receiver.Take(batch); }, Qt::QueuedConnection);
    });
  benchmark::DoNotOptimize(receiver.sum);
}

// ---- connections: `ResetConnections` of the large fixture's connections with both trees
// attached, beside a QStandardItemModel refilled with the connection rows and their member rows;
// and a burst of member state and gain changes beside setData of the same cells.

struct LargeConnections {
  std::shared_ptr<std::vector<RestApi::TolIntercomConnection>> list =
      std::make_shared<std::vector<RestApi::TolIntercomConnection>>();
  std::vector<PeerRow> rows;
  std::vector<RestApi::TolIntercomConnection> changes[2];  // one burst each way
  std::unique_ptr<QStandardItemModel> peer;
  int columns = 0;
};
LargeConnections* g_connections = nullptr;
double g_longestConnectionsStepMs = 0;
double g_longestConnectionsPeerStepMs = 0;
std::size_t g_connectionsShown = 0;  // read after the resets: the device phases that follow empty them
constexpr int kMemberChanges = 10000;

// A connection reset called as one step, then its steps and the dropping of the former entries.
void TimedConnectionsReset(IntercomDataManager& manager, double& longest) {
  Step(longest, [&] { manager.ResetConnections(g_connections->list); });
  g_app->longest = &longest;
  for (int guard = 0; guard < 1000000 && (manager.ConnectionsResetInProgress() || manager.DroppingFormerDevices());
       ++guard)
    QCoreApplication::processEvents();
  g_app->longest = nullptr;
}

void MakeConnections(LargeConnections& large) {
  MakeManager(*g_large);
  if (large.peer) return;
  IntercomDataManager& manager = *g_large->manager;
  double ignored = 0;
  TimedConnectionsReset(manager, ignored);
  const IcomConnectionsTreeModel& tree = manager.IcomConnectionsTree();
  large.columns = tree.columnCount();
  auto texts = [&](const QModelIndex& index) {
    QStringList cells;
    for (int c = 0; c < large.columns; ++c) cells << tree.data(index.siblingAtColumn(c)).toString();
    return cells;
  };
  for (int r = 0; r < tree.rowCount(); ++r) {
    const QModelIndex connection = tree.index(r, 0);
    PeerRow& row = large.rows.emplace_back(PeerRow{texts(connection), {}});
    for (int m = 0; m < tree.rowCount(connection); ++m) row.children.push_back(texts(tree.index(m, 0, connection)));
  }
  large.peer = std::make_unique<QStandardItemModel>(0, large.columns);
  // Each change names one shown connection with all its members; the first member's state and
  // gains alternate between the two bursts.
  const IcomConnectionEntryList& shown = manager.GetIcomConnsList();
  for (int way = 0; way < 2; ++way)
    for (int i = 0; i < kMemberChanges; ++i) {
      const IcomConnectionEntry& entry = shown[static_cast<std::size_t>(i) % shown.size()].get();
      RestApi::TolIntercomConnection change;
      for (const RestApi::TolIntercomConnection& rest : *large.list)
        if (QString::fromStdWString(rest.Id) == entry.record.id) {
          change = rest;
          break;
        }
      if (change.Abonents.empty()) continue;
      auto& member = change.Abonents.front();
      member.ConnectionState =
          way ? TolvaneCommon::IntercomConnectionState::Dialog : TolvaneCommon::IntercomConnectionState::Off;
      member.InGain = way ? -3.0f : -6.0f;
      member.OutGain = way ? 1.0f : 2.0f;
      large.changes[way].push_back(std::move(change));
    }
}

void ResetConnections_Own(benchmark::State& state) {
  MakeConnections(*g_connections);
  IntercomDataManager& manager = *g_large->manager;
  for (auto _ : state) TimedConnectionsReset(manager, g_longestConnectionsStepMs);
  g_connectionsShown = manager.GetIcomConnsList().size();
  benchmark::DoNotOptimize(manager.IcomConnectionsTree().rowCount());
}

void FillConnectionsPeer(QStandardItemModel& peer) {
  peer.setRowCount(0);
  for (const PeerRow& row : g_connections->rows) {
    QList<QStandardItem*> connection = Items(row.cells);
    for (const QStringList& child : row.children) connection.front()->appendRow(Items(child));
    peer.appendRow(connection);
  }
}

void ResetConnections_Peer(benchmark::State& state) {
  MakeConnections(*g_connections);
  QStandardItemModel& peer = *g_connections->peer;
  for (auto _ : state) Step(g_longestConnectionsPeerStepMs, [&peer] { FillConnectionsPeer(peer); });
  benchmark::DoNotOptimize(peer.rowCount());
}

void NotifyBurst_Own(benchmark::State& state) {
  MakeConnections(*g_connections);
  IntercomDataManager& manager = *g_large->manager;
  double ignored = 0;
  TimedConnectionsReset(manager, ignored);
  int way = 0;
  for (auto _ : state) {
    for (const RestApi::TolIntercomConnection& change : g_connections->changes[way])
      manager.OnConnectionChanged(change);
    way = 1 - way;
  }
}

// The peer looks each change's connection up by its id, as ours must, and writes the texts the
// change carries.
void NotifyBurst_Peer(benchmark::State& state) {
  MakeConnections(*g_connections);
  QStandardItemModel& peer = *g_connections->peer;
  if (peer.rowCount() == 0) FillConnectionsPeer(peer);
  const int rows = peer.rowCount();
  QHash<QString, int> rowOf;
  const IcomConnectionEntryList& shown = g_large->manager->GetIcomConnsList();
  for (std::size_t k = 0; k < shown.size(); ++k)
    rowOf.insert(shown[k].get().record.id, static_cast<int>(k % static_cast<std::size_t>(rows)));
  int way = 0;
  for (auto _ : state) {
    for (const RestApi::TolIntercomConnection& change : g_connections->changes[way]) {
      const auto found = rowOf.constFind(QString::fromStdWString(change.Id));
      if (found == rowOf.constEnd() || change.Abonents.empty()) continue;
      QStandardItem* connection = peer.item(*found, 0);
      if (connection == nullptr || connection->rowCount() == 0) continue;
      const auto& member = change.Abonents.front();
      const QString texts[] = {
          QString::number(static_cast<int>(member.ConnectionState.value_or(TolvaneCommon::IntercomConnectionState{}))),
          QString::number(member.InGain.value_or(0.0f)), QString::number(member.OutGain.value_or(0.0f))};
      const int columns[] = {5, 10, 11};  // the member's state and both gains
      for (int c = 0; c < 3; ++c)
        if (QStandardItem* cell = connection->child(0, columns[c])) cell->setData(texts[c], Qt::DisplayRole);
    }
    way = 1 - way;
  }
}

// ---- device notifications: a burst of mixed device changes (titles), state changes (the
// connection state) and abonent changes (gains, test modes) through the data manager with its
// tree attached, beside setData of the same cells on the QStandardItemModel of the device rows.

constexpr int kDeviceNotifications = 10000;

struct DeviceNotification {
  int kind = 0;  // 0 device, 1 state, 2 abonent gains, 3 abonent test mode
  int row = 0;   // the device's row; the abonent is its first
  RestApi::DeviceInfo info;
  RestApi::DeviceState state;
  RestApi::Abonent abonent;
};
std::vector<DeviceNotification> g_deviceNotifications[2];  // one burst each way
double g_longestDeviceBurstStepMs = 0;

void MakeDeviceNotifications() {
  MakeManager(*g_large);
  if (!g_deviceNotifications[0].empty()) return;
  const std::vector<RestApi::Device>& devices = *g_large->devices;
  std::vector<int> rows;  // the devices with abonents, by row
  for (std::size_t i = 0; i < devices.size(); ++i)
    if (!devices[i].Abonents.empty()) rows.push_back(static_cast<int>(i));
  for (int way = 0; way < 2; ++way)
    for (int i = 0; i < kDeviceNotifications; ++i) {
      DeviceNotification n;
      n.kind = i % 4;
      n.row = rows[static_cast<std::size_t>(i / 4) % rows.size()];
      const RestApi::Device& device = devices[static_cast<std::size_t>(n.row)];
      const RestApi::Abonent& first = device.Abonents.front();
      switch (n.kind) {
        case 0:
          n.info = device;
          n.info.Title = device.Title.value_or(L"") + (way ? L" (b)" : L" (a)");
          break;
        case 1:
          n.state = device;
          n.state.DeviceId = device.Id;
          n.state.State = way ? Tolvane::Core::ClientConnectionState::Connected
                              : Tolvane::Core::ClientConnectionState::Disconnected;
          break;
        case 2:
          n.abonent.Id = first.Id;
          n.abonent.DeviceId = device.Id;
          n.abonent.InGain = way ? -3.0f : -6.0f;
          n.abonent.OutGain = way ? 1.0f : 2.0f;
          break;
        default:
          n.abonent.Id = first.Id;
          n.abonent.DeviceId = device.Id;
          n.abonent.TestMode = way ? Tolvane::Core::ETestMode::Tone : Tolvane::Core::ETestMode::Off;
          break;
      }
      g_deviceNotifications[way].push_back(std::move(n));
    }
}

void DeviceNotifyBurst_Own(benchmark::State& state) {
  MakeDeviceNotifications();
  IntercomDataManager& manager = *g_large->manager;
  int way = 0;
  for (auto _ : state) {
    // The whole burst is one GUI-thread step, the way one batch of notifications is dispatched.
    Step(g_longestDeviceBurstStepMs, [&] {
      for (const DeviceNotification& n : g_deviceNotifications[way]) {
        switch (n.kind) {
          case 0: manager.OnDeviceChanged(n.info); break;
          case 1: manager.OnDeviceChanged(n.state.DeviceId, n.state); break;
          default: manager.OnAbonentChanged(n.abonent); break;
        }
      }
    });
    way = 1 - way;
  }
}

// The peer looks each notification's device up by its id, as ours must, and writes the texts
// the notification carries.
void DeviceNotifyBurst_Peer(benchmark::State& state) {
  MakeDeviceNotifications();
  QStandardItemModel& peer = *g_large->peer;
  if (peer.rowCount() == 0) FillDevicesPeer(peer);
  const int columns = g_large->columns;
  const std::vector<RestApi::Device>& devices = *g_large->devices;
  QHash<QString, int> rowOf;
  for (std::size_t i = 0; i < devices.size(); ++i)
    rowOf.insert(QString::fromStdWString(devices[i].Id), static_cast<int>(i));
  int way = 0;
  for (auto _ : state) {
    for (const DeviceNotification& n : g_deviceNotifications[way]) {
      const std::wstring& id = n.kind == 0 ? n.info.Id : n.kind == 1 ? n.state.DeviceId : n.abonent.DeviceId;
      const auto found = rowOf.constFind(QString::fromStdWString(id));
      if (found == rowOf.constEnd()) continue;
      QStandardItem* device = peer.item(*found, 0);
      if (device == nullptr) continue;
      switch (n.kind) {
        case 0:  // the title column of the device row
          device->setData(QString::fromStdWString(n.info.Title.value_or(L"")), Qt::DisplayRole);
          break;
        case 1:  // the connection state of the device row
          if (QStandardItem* cell = peer.item(*found, 1 % columns))
            cell->setData(QString::number(static_cast<int>(n.state.State)), Qt::DisplayRole);
          break;
        case 2: {  // both gains of the abonent row
          const float gains[] = {n.abonent.InGain.value_or(0.0f), n.abonent.OutGain.value_or(0.0f)};
          for (int g = 0; g < 2; ++g)
            if (QStandardItem* cell = device->child(0, (2 + g) % columns))
              cell->setData(QString::number(gains[g]), Qt::DisplayRole);
          break;
        }
        default:
          if (QStandardItem* cell = device->child(0, 4 % columns))
            cell->setData(QString::number(static_cast<int>(n.abonent.TestMode.value_or(Tolvane::Core::ETestMode{}))),
                          Qt::DisplayRole);
          break;
      }
    }
    way = 1 - way;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  TimedApp app(qtArgc, argv);
  g_app = &app;
  Large large;
  g_large = &large;
  bench::Compare("reset_devices", Reset_Own, "qstandarditemmodel", Reset_Peer);
  bench::Compare("handover", HandOver_Own, "invokemethod", HandOver_Peer);
  LargeConnections connections;
  g_connections = &connections;
  bench::Compare("reset_connections", ResetConnections_Own, "qstandarditemmodel", ResetConnections_Peer);
  bench::Compare("connection_notify_burst", NotifyBurst_Own, "qstandarditemmodel", NotifyBurst_Peer);
  bench::Compare("device_notify_burst", DeviceNotifyBurst_Own, "qstandarditemmodel", DeviceNotifyBurst_Peer);
  return bench::RunInScratchFolder(
      argc, argv, "data_manager",
      [&large, &connections](const std::string&) {
        if (!bench::LoadLargeDevices(*large.devices, "bench_data_manager")) return false;
        if (!bench::LoadLargeConnections(*connections.list, "bench_data_manager")) return false;
        std::printf("large fixture: %zu connections\n", connections.list->size());
        std::size_t abonents = 0;
        for (const RestApi::Device& device : *large.devices) abonents += device.Abonents.size();
        std::printf("large fixture: %zu devices, %zu abonents\n", large.devices->size(), abonents);
        return true;
      },
      [&large, &connections](const KeepingReporter& r) {
        if (large.manager)
          std::printf("tree rows: %d devices, %d columns; error-list lines per load: %d\n",
                      large.manager->DevAboSlotTree().rowCount(), large.columns, large.loadErrors);
        for (const QString& kind : Sorted(large.bridge.kinds)) std::printf("  %s\n", qPrintable(kind));
        if (g_longestStepMs > 0) {  // the resets ran
          std::printf("longest GUI-thread step of a reset: ours %.1f ms, qstandarditemmodel %.1f ms (budget 100 ms)\n",
                      g_longestStepMs, g_longestPeerStepMs);
          std::printf("longest_step_ms %.1f\n", g_longestStepMs);
          PrintResetPhases(large);
        }
        PrintRatio("datamanager.reset_devices_vs_qstandarditemmodel", r.Paired("reset_devices"));
        PrintRatio("guicontroller.handover_vs_invokemethod", r.Paired("handover"));
        if (g_longestConnectionsStepMs > 0)
          std::printf(
              "connections reset: %zu shown; longest GUI-thread step ours %.1f ms, qstandarditemmodel %.1f ms "
              "(budget 100 ms)\n",
              g_connectionsShown, g_longestConnectionsStepMs, g_longestConnectionsPeerStepMs);
        PrintRatio("datamanager.reset_connections_vs_qstandarditemmodel", r.Paired("reset_connections"));
        PrintRatio("datamanager.connection_notify_burst_vs_qstandarditemmodel", r.Paired("connection_notify_burst"));
        if (g_longestDeviceBurstStepMs > 0)
          std::printf(
              "device notification burst: %d notifications; longest GUI-thread step ours %.1f ms (budget 100 ms)\n",
              kDeviceNotifications, g_longestDeviceBurstStepMs);
        PrintRatio("datamanager.device_notify_burst_vs_qstandarditemmodel", r.Paired("device_notify_burst"));
        connections.peer.reset();
        // The manager and its entries go while the environment still exists.
        large.peer.reset();
        large.manager.reset();
      });
}

#include "ResetBench.moc"
