// The operator objects over the simulator's large fixture held by the real data manager: a
// matrix layout of 1,000 buttons (20 columns by 50 rows) shown in the button grid, and 200
// control cells, the first abonents of the fixture on both.
// - grid_data: `data()` of every button cell and every role of the grid, beside a
//   QStandardItemModel holding the same values.
// - notify_burst: 10,000 abonent changes (title and matrix group name) told to the data manager,
//   which reach the tree, the grid and the cells, beside the same role updates applied to
//   QStandardItemModels standing for the grid and the cells. The longest single change and the
//   whole burst are printed against the 100 ms budget of one GUI-thread step.
// Ends with the ratio lines (ours over the peer's, the median of paired rounds by CPU time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "LargeDevices.h"
#include "LargeMatrixLayout.h"
#include "QuietManagerBridge.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IDataManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/MatrixButtonRoles.h"
#include "ui/operator/ControlListModel.h"
#include "ui/operator/MatrixButtonsTableModel.h"

namespace {

using namespace TolVoder::Ui;

using Bridge = bench::QuietManagerBridge;

class NoStorage final : public IControlListStorage {
 public:
  void StoreCell(unsigned long, const QString&) override {}
  void RemoveCell(unsigned long) override {}
  void RemoveAllCells() override {}
  void ClearAllCells() override {}
  std::vector<std::wstring> ReadStorageCells() override { return {}; }
};

constexpr int kButtons = 1000;
constexpr int kColumns = 20;
constexpr int kCells = 200;
constexpr int kChanges = 10000;

struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  test::FakeRestClient rest;
  Bridge bridge;
  NoStorage storage;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<MatrixButtonsTableModel> grid;
  std::unique_ptr<ControlListModel> cells;
  std::vector<const AbonentEntry*> abonents;  // of the buttons, in order
  QList<int> roles;                           // the grid's
  // The peers: the grid's values; one cell model; per abonent its peer items.
  std::unique_ptr<QStandardItemModel> peerGrid;
  std::unique_ptr<QStandardItemModel> peerCells;
  std::vector<std::vector<QStandardItem*>> peerItems;
  double longestChangeMs = 0;
  double burstMs = 0;
};
Large* g_large = nullptr;

void Pump(IntercomDataManager& manager) {
  for (int guard = 0; guard < 1000000 && (manager.ResetInProgress() || manager.DroppingFormerDevices()); ++guard)
    QCoreApplication::processEvents();
}

void Prepare(Large& large) {
  if (large.manager) return;
  large.manager = std::make_unique<IntercomDataManager>(large.rest, large.bridge);
  large.manager->ResetDevices(large.devices);
  Pump(*large.manager);
  auto layout = bench::LargeMatrixLayout(*large.devices, kButtons, kColumns);
  const RestApi::Layout& big = layout->front();
  large.manager->ResetMatrixLayouts(layout);
  large.grid = std::make_unique<MatrixButtonsTableModel>();
  large.grid->setLayoutId("bench");
  large.grid->setIntercomDataManager(large.manager.get());
  large.cells = std::make_unique<ControlListModel>(large.manager->DevAboSlotTree(), *large.manager, large.storage);
  for (const RestApi::LayoutButton& button : big.Buttons)
    large.abonents.push_back(large.manager->GetAbonentEntryById(QString::fromStdWString(button.AbonentId)));
  // Cells of the buttons' abonents that the tree shows as rows of their own.
  for (const AbonentEntry* abonent : large.abonents) {
    if (large.cells->rowCount() == kCells) break;
    if (abonent->device->alwaysOneAbonent) continue;
    large.cells->assign(large.manager->DevAboSlotTree().GetAbonentPersistentModelIndexById(abonent->abonent.id),
                        large.cells->rowCount());
  }
  large.roles = large.grid->roleNames().keys();
  std::sort(large.roles.begin(), large.roles.end());

  const int rows = large.grid->rowCount(), columns = large.grid->columnCount();
  large.peerGrid = std::make_unique<QStandardItemModel>(rows, columns);
  large.peerItems.resize(large.abonents.size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      auto* item = new QStandardItem;
      const QModelIndex cell = large.grid->index(r, c);
      for (int role : large.roles) item->setData(cell.data(role), role);
      large.peerGrid->setItem(r, c, item);
      const auto at = static_cast<std::size_t>(r * columns + c);
      if (at < large.peerItems.size()) large.peerItems[at].push_back(item);
    }
  large.peerCells = std::make_unique<QStandardItemModel>();
  for (int i = 0; i < large.cells->rowCount(); ++i) {
    auto* item = new QStandardItem;
    for (int role : ControlListModel::_rolesList) item->setData(large.cells->index(i).data(role), role);
    large.peerCells->appendRow(item);
    const QString id = large.cells->index(i).data(ControlListModel::AbonentIdRole).toString();
    for (std::size_t b = 0; b < large.abonents.size(); ++b)
      if (large.abonents[b]->abonent.id == id) large.peerItems[b].push_back(item);
  }
}

void GridData_Own(benchmark::State& state) {
  Prepare(*g_large);
  const MatrixButtonsTableModel& grid = *g_large->grid;
  const int rows = grid.rowCount(), columns = grid.columnCount();
  for (auto _ : state)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const QModelIndex cell = grid.index(r, c);
        for (int role : g_large->roles) benchmark::DoNotOptimize(grid.data(cell, role));
      }
}

void GridData_Peer(benchmark::State& state) {
  Prepare(*g_large);
  const QStandardItemModel& peer = *g_large->peerGrid;
  const int rows = peer.rowCount(), columns = peer.columnCount();
  for (auto _ : state)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const QModelIndex cell = peer.index(r, c);
        for (int role : g_large->roles) benchmark::DoNotOptimize(peer.data(cell, role));
      }
}

const QList<int> kChangeRoles{static_cast<int>(Role::AbonentTitle), static_cast<int>(Role::AbonentMatrixGroupName)};

void Burst_Own(benchmark::State& state) {
  Prepare(*g_large);
  Large& large = *g_large;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kChanges; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      large.manager->OnAbonentChanged(*large.abonents[static_cast<std::size_t>(i % kButtons)], kChangeRoles, false);
      large.longestChangeMs =
          std::max(large.longestChangeMs,
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    large.burstMs = std::max(
        large.burstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
}

void Burst_Peer(benchmark::State& state) {
  Prepare(*g_large);
  Large& large = *g_large;
  namespace B = MatrixButtonRoles;
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kChanges; ++i) {
      const QString title = QString("Title %1").arg(round * kChanges + i);
      for (QStandardItem* item : large.peerItems[static_cast<std::size_t>(i % kButtons)]) {
        if (item->model() == large.peerCells.get()) {
          item->setData(title, ControlListModel::MatrixGroupTitleRole);
        } else {
          item->setData(title, B::AbonentTitleOrId);
          item->setData(title, B::AbonentAliasOrTitleOrId);
          item->setData(title, B::MatrixGroupTitle);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);
  Large large;
  g_large = &large;
  bench::Compare("grid_data", GridData_Own, "qstandarditemmodel", GridData_Peer);
  bench::Compare("notify_burst", Burst_Own, "qstandarditemmodel", Burst_Peer);
  return bench::RunInScratchFolder(
      argc, argv, "operator_models",
      [&large](const std::string&) { return bench::LoadLargeDevices(*large.devices, "bench_operator_models"); },
      [&large](const KeepingReporter& r) {
        std::printf("large fixture: %zu devices, %d buttons in %d columns, %d cells\n", large.devices->size(),
                    static_cast<int>(large.abonents.size()), kColumns, large.cells ? large.cells->rowCount() : 0);
        std::printf(
            "longest GUI-thread step: one abonent change %.3f ms, a burst of %d changes %.1f ms (budget 100 ms)\n",
            large.longestChangeMs, kChanges, large.burstMs);
        PrintRatio("operator.grid_data_vs_qstandarditemmodel", r.Paired("grid_data"));
        PrintRatio("operator.notify_burst_vs_qstandarditemmodel", r.Paired("notify_burst"));
        // The entries go while the environment still exists.
        large.cells.reset();
        large.grid.reset();
        large.peerGrid.reset();
        large.peerCells.reset();
        large.manager.reset();
      });
}
