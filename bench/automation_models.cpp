// The automation objects over the simulator's large fixture (2,000 devices of 32 abonents, 5,000
// connections, each given an automation id) held by the real data manager, with 1,000 state
// machines whose variable, event and action ids name abonents of those connections:
// - reset: `AutomationStateMachineModel::Reset` of the 1,000 machines with the marking of every
//   connection end they use (and the unmarking of the previous list's), beside a
//   QStandardItemModel filled with the same rows and cell texts and the same ends marked through
//   a plain std::map from automation and abonent id to the end, the pairs handed over ready.
// - the field editor's device and abonent choice lists on the same data, timed and printed
//   against the 100 ms budget of one GUI-thread step;
// - the marks given again after the connection ends were rebuilt, timed and printed.
// Ends with the ratio line (ours over the peer's, the median of paired rounds by CPU time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "LargeDevices.h"
#include "QuietManagerBridge.h"
#include "rest/AutomationStateMachine.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/StateMachineEditObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/IDataManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

using Bridge = bench::QuietManagerBridge;

constexpr int kMachines = 1000;

struct Large {
  std::shared_ptr<std::vector<RestApi::Device>> devices = std::make_shared<std::vector<RestApi::Device>>();
  std::shared_ptr<std::vector<RestApi::TolIntercomConnection>> connections =
      std::make_shared<std::vector<RestApi::TolIntercomConnection>>();
  test::FakeRestClient rest;
  Bridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<AutomationStateMachineModel> model;
  std::shared_ptr<std::vector<RestApi::AutomationStateMachine>> machines =
      std::make_shared<std::vector<RestApi::AutomationStateMachine>>();
  // What the peer is handed: per machine its cell texts and its (automation id, abonent id) pairs.
  std::vector<QStringList> cells;
  std::vector<std::vector<std::pair<QString, QString>>> pairs;
  std::unique_ptr<QStandardItemModel> peer;
  std::size_t marked = 0;
};
Large* g_large = nullptr;

void Pump(IntercomDataManager& manager) {
  for (int guard = 0; guard < 1000000 && (manager.ResetInProgress() || manager.ConnectionsResetInProgress() ||
                                          manager.DroppingFormerDevices());
       ++guard)
    QCoreApplication::processEvents();
}

void Prepare(Large& large) {
  if (large.manager) return;
  for (std::size_t i = 0; i < large.connections->size(); ++i)
    (*large.connections)[i].AutomationId = L"auto-" + std::to_wstring(i);
  large.manager = std::make_unique<IntercomDataManager>(large.rest, large.bridge);
  large.manager->ResetDevices(large.devices);
  Pump(*large.manager);
  large.manager->ResetConnections(large.connections);
  Pump(*large.manager);
  large.model = std::make_unique<AutomationStateMachineModel>(large.rest, nullptr, *large.manager, *large.manager);
  // Machine m names the ends of four connections: by a variable, an event and two actions.
  const auto& list = large.manager->GetIcomConnsList();
  for (int m = 0; m < kMachines; ++m) {
    RestApi::AutomationStateMachine machine;
    machine.Id = L"sm-" + std::to_wstring(m);
    machine.UserName = L"Machine " + std::to_wstring(m);
    machine.Type = TolvaneCommon::Automation::AutomatonType::Full;
    machine.Enabled = true;
    machine.Comment = L"bench";
    std::vector<std::pair<QString, QString>> named;
    std::vector<std::wstring> events, actions;
    std::set<std::wstring> vars;
    for (int k = 0; k < 4; ++k) {
      const IcomConnectionEntry& connection =
          list[(static_cast<std::size_t>(m) * 5 + static_cast<std::size_t>(k)) % list.size()];
      if (connection.members.empty()) continue;
      const QString& abonent = connection.members.front().info.abonentId;
      const QString& automation = connection.record.config.automationId;
      named.emplace_back(automation, abonent);
      const std::wstring a = abonent.toStdWString(), id = automation.toStdWString();
      if (k == 0) vars.insert(L"AbonentState:Tap:" + a + L":" + id);
      else if (k == 1) events.push_back(L"AbonentState:Dialog:" + a + L":" + id + L":On");
      else actions.push_back(L"SetAbonentState:Listen:" + a + L":" + id);
    }
    machine.ConditionOn = L"x";
    machine.OnVarIds = vars;
    machine.EventsOnId = events;
    machine.ActionsOnId = actions;
    large.machines->push_back(machine);
    large.pairs.push_back(named);
    large.cells.push_back({"Active", QtCommon::stdWToQString(*machine.UserName), "Full", "bench", "", "", "0"});
  }
  large.peer = std::make_unique<QStandardItemModel>();
}

void Reset_Own(benchmark::State& state) {
  Prepare(*g_large);
  for (auto _ : state) g_large->model->Reset(g_large->machines);
  std::size_t marked = 0;
  for (const IcomConnectionEntry& connection : g_large->manager->GetIcomConnsList())
    for (const IcomAbonentEntry& end : connection.members) marked += end.automationUses.size();
  g_large->marked = marked;
  benchmark::DoNotOptimize(g_large->model->rowCount());
}

void Reset_Peer(benchmark::State& state) {
  Prepare(*g_large);
  Large& large = *g_large;
  QStandardItemModel& peer = *large.peer;
  std::vector<std::map<QString, QString>*> previous;
  for (auto _ : state) {
    for (std::map<QString, QString>* uses : previous) uses->clear();
    previous.clear();
    peer.clear();
    peer.setColumnCount(7);
    std::map<std::pair<QString, QString>, std::map<QString, QString>*> ends;
    for (IcomConnectionEntry& connection : large.manager->GetIcomConnsList())
      for (IcomAbonentEntry& end : connection.members)
        ends.emplace(std::make_pair(connection.record.config.automationId, end.info.abonentId), &end.automationUses);
    for (std::size_t m = 0; m < large.cells.size(); ++m) {
      QList<QStandardItem*> row;
      for (const QString& text : large.cells[m]) row << new QStandardItem(text);
      peer.appendRow(row);
      const QString id = QString("sm-%1").arg(m);
      for (const auto& pair : large.pairs[m]) {
        const auto found = ends.find(pair);
        if (found == ends.end()) continue;
        (*found->second)[id] = large.cells[m][1];
        previous.push_back(found->second);
      }
    }
  }
  for (std::map<QString, QString>* uses : previous) uses->clear();
  benchmark::DoNotOptimize(peer.rowCount());
}

// The editor's device and abonent lists on the large data, the longest of a few rounds.
void PrintEditorLists(Large& large) {
  Prepare(large);
  AutomationStateMachine machine;
  StateMachineEditObject edit(U::StateMachineField::ActionTypes, "sm-0", "actionsOn", *large.manager, machine, {});
  double devices = 0, abonents = 0;
  int deviceCount = 0, abonentCount = 0;
  for (int round = 0; round < 3; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    deviceCount = static_cast<int>(edit.GetAllDeviceIds().size());
    devices =
        std::max(devices, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    t0 = std::chrono::steady_clock::now();
    abonentCount = static_cast<int>(edit.GetAllAbonentIdsByAutomationId({}).size());
    abonents =
        std::max(abonents, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::printf("editor choice lists: %d devices in %.1f ms, %d abonents in %.1f ms (budget 100 ms)\n", deviceCount,
              devices, abonentCount, abonents);
  std::printf("editor_lists_ms %.1f\n", devices + abonents);
}

// The marks given again after the data manager rebuilt every connection end, and after one
// connection changed, the longest of a few rounds (printed, not compared).
void PrintRemarks(Large& large) {
  Prepare(large);
  large.model->Reset(large.machines);
  const QString one = large.manager->GetIcomConnsList().front().get().record.id;
  double all = 0, single = 0;
  for (int round = 0; round < 3; ++round) {
    for (IcomConnectionEntry& connection : large.manager->GetIcomConnsList())
      for (IcomAbonentEntry& end : connection.members) end.automationUses.clear();
    auto t0 = std::chrono::steady_clock::now();
    large.model->OnConnectionEndsChanged({});
    all = std::max(all, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    t0 = std::chrono::steady_clock::now();
    large.model->OnConnectionEndsChanged(one);
    single = std::max(single, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::printf("marks again: after a connection list %.1f ms, after one connection %.2f ms\n", all, single);
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);
  Large large;
  g_large = &large;
  bench::Compare("reset", Reset_Own, "qstandarditemmodel", Reset_Peer);
  return bench::RunInScratchFolder(
      argc, argv, "automation_models",
      [&large](const std::string&) {
        return bench::LoadLargeDevices(*large.devices, "bench_automation_models") &&
               bench::LoadLargeConnections(*large.connections, "bench_automation_models");
      },
      [&large](const KeepingReporter& r) {
        std::printf("large fixture: %zu devices, %zu connections, %d state machines, %zu ends marked\n",
                    large.devices->size(), large.connections->size(), kMachines, large.marked);
        PrintEditorLists(large);
        PrintRemarks(large);
        PrintRatio("automation.reset_vs_qstandarditemmodel", r.Paired("reset"));
        // The entries go while the environment still exists.
        large.model.reset();
        large.peer.reset();
        large.manager.reset();
      });
}
