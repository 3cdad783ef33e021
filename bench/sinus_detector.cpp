// The sine-detector table with 1,000 running rows seen through the common proxy, and its text
// log. Three comparisons, ours over the peer's time:
// - the one-second refresh of the "Time" cells against one ranged dataChanged on a
//   QSortFilterProxyModel over a QStandardItemModel of the same rows
//   ("ratio sinus.tick_vs_ranged_datachanged VALUE");
// - 10,000 change notifications over the rows against a peer that finds the row by hash and sets
//   the cells of the same model pair ("ratio sinus.notify_vs_hash_index VALUE");
// - a log line written by the logger (handed over, formatted and written by its worker) against a
//   bare write(2) of the same line ("ratio sinus.logger_line_vs_write VALUE"), with the GUI
//   thread's cost of handing a record over printed beside it.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "QuietManagerBridge.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "console/VoderBrain.h"
#include "core/Environment.h"
#include "rest/Device.h"
#include "rest/ServerConfig.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/SinusDetectorLogger.h"
#include "ui/diagnostics/SinusDetectorModel.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/models/BaseSortFilterProxyModel.h"

namespace {

// Runs the sine-detector model and its logger against a started VoderBrain with a fake REST
// client, and sets them beside plain Qt and POSIX peers. main loads the devices, switches
// diagnostic mode on, hands the model one state per abonent and checks the row counts before it
// measures. PairUp receives our work and the peer's as two closures; each repeats its operation
// many times, and the printed times are divided by that count. The measured objects live in an
// inner block, so on a full run they are destroyed before the brain stops.
constexpr int kRows = 1000;
constexpr int kNotifications = 10000;
constexpr int kTicks = 50;
constexpr int kLines = 2000;
constexpr int kRounds = 9;
using EState = media::SinusListenerState::EState;

// The part before the dot must match the device id built in Devices. Numbers are not padded, so as
// text KP401-10.01 sorts before KP401-2.01, and a sorted proxy orders rows differently from their
// source.
std::wstring AbonentId(int i) { return L"KP401-" + std::to_wstring(i) + L".01"; }

// One abonent per device, so 1,000 devices should give the 1,000 rows main checks for.
std::shared_ptr<std::vector<RestApi::Device>> Devices() {
  auto list = std::make_shared<std::vector<RestApi::Device>>();
  for (int i = 0; i < kRows; ++i) {
    RestApi::Device device;
    device.Id = L"KP401-" + std::to_wstring(i);
    device.Type = Tolvane::Core::DeviceType::KP401;
    RestApi::Abonent abonent;
    abonent.Id = AbonentId(i);
    abonent.DeviceId = device.Id;
    device.Abonents.push_back(abonent);
    list->push_back(std::move(device));
  }
  return list;
}

// Parity picks the state, so raising the counter by one changes both the counter and the state.
// State(7, 3) is KP401-7.01, Dirty, changed 3 ms after its start time.
RestApi::SinusDetectorAbonentState State(int i, std::uint32_t counter) {
  RestApi::SinusDetectorAbonentState state;
  state.AbonentId = AbonentId(i);
  state.State.StartTimeTotalMs = 1'700'000'000'000 + static_cast<std::uint64_t>(i);
  state.State.StateChangedTimeTotalMs = state.State.StartTimeTotalMs + counter;
  state.State.State = counter % 2 == 0 ? EState::Pure : EState::Dirty;
  state.State.DirtySinusCounter = counter;
  return state;
}

// The peer's table: the same rows and columns as plain items, with an id index beside it.
struct PeerTable {
  PeerTable() : items(kRows, 8) {
    for (int r = 0; r < kRows; ++r) {
      const QString id = QString::fromStdWString(AbonentId(r));
      // The model takes ownership of the items. Column 3 holds the id, which the proxy sorts by;
      // the benchmarks change only columns 0, 1 and 5, so the order stays put.
      for (int c = 0; c < 8; ++c) items.setItem(r, c, new QStandardItem(c == 3 ? id : QStringLiteral("0")));
      rowOf.insert(id, r);
    }
    proxy.setSourceModel(&items);
    proxy.sort(3);
  }
  QStandardItemModel items;
  QSortFilterProxyModel proxy;
  QHash<QString, int> rowOf;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  test::TempDir dir;
  // The environment gets its working path before the brain is constructed, and the temporary
  // directory keeps the run's files out of the user's folders.
  Environment::InitWithWorkingPath(text::UTF8_UTF16(dir.path()).c_str());
  Core::BaseBrainInfo info;
  info.storageRootPath = text::UTF8_UTF16(dir.path() + "/storage");
  info.noTimeEvents = true;
  TolVoder::VoderBrain brain(info);
  if (!brain.Init().IsOk() || !brain.Start().IsOk()) {
    std::fprintf(stderr, "bench: the brain did not start\n");
    return 1;
  }
  {
    test::FakeRestClient rest;
    bench::QuietManagerBridge bridge;
    TolVoder::Ui::IntercomDataManager data(rest, bridge);
    data.ResetDevices(Devices());
    // The reset needs this thread's event loop to finish, so events are pumped by hand. The bound
    // keeps a reset that never ends from hanging the run.
    for (int i = 0; i < 100000 && data.ResetInProgress(); ++i) QCoreApplication::processEvents();
    TolVoder::Ui::Diagnostic::DeviceDiagnosticManager manager(brain, rest, data, bridge);
    TolVoder::Ui::SinusDetectorModel model(rest, data, manager);
    TolVoder::Ui::BaseSortFilterProxyModel proxy;
    proxy.setSourceBaseItemModel(&model);
    proxy.setSortParams(static_cast<int>(TolVoder::Ui::Diagnostic::SinusDetectorModelRole::AbonentId),
                        Qt::AscendingOrder);
    auto on = std::make_shared<RestApi::ServerConfig>();
    on->DevicesDiagnosticMode = true;
    manager.OnServerConfigurationReceived(on);
    // The empty synchronous call waits for the brain, and processEvents then delivers what was
    // posted to this thread, so the mode switch is handled before the states arrive.
    brain.DoVoidFuncSync([] {});
    QCoreApplication::processEvents();
    auto states = std::make_shared<std::vector<RestApi::SinusDetectorAbonentState>>();
    for (int i = 0; i < kRows; ++i) states->push_back(State(i, 0));
    model.OnSinusDetectorAbonentStatesReceived(states);
    // Both counts are checked because a missing row in either model would make our side look
    // faster than it is.
    if (model.rowCount() != kRows || proxy.rowCount() != kRows) {
      bench::Fail("the table did not load its rows");
      return bench::ExitCode();
    }
    PeerTable peer;

    // The one-second refresh.
    const bench::PairRounds tick = bench::PairUp(
        kRounds,
        [&] {
          return bench::Time([&] {
            // Calls the refresh directly, 50 times a round, instead of waiting for a timer.
            for (int t = 0; t < kTicks; ++t) model.updateInWorkTime();
          });
        },
        [&] {
          return bench::Time([&] {
            // No cell is written here: the peer pays only for the signal over rows 0 to 999 of
            // column 0 and for the proxy's handling of it.
            for (int t = 0; t < kTicks; ++t)
              emit peer.items.dataChanged(peer.items.index(0, 0), peer.items.index(kRows - 1, 0));
          });
        },
        bench::Measure::Cpu);

    // Change notifications: counter and state change, two cells each.
    std::uint32_t counter = 0;
    // The counter is shared by both closures and raised outside the timed part. Within a round it
    // also grows by one per pass over the rows, so consecutive notifications for a row differ: n =
    // 2007 is row 7 with counter + 2.
    const bench::PairRounds notify = bench::PairUp(
        kRounds,
        [&] {
          ++counter;
          return bench::Time([&] {
            for (int n = 0; n < kNotifications; ++n)
              model.OnSinusDetectorAbonentStateChanged(
                  State(n % kRows, counter + static_cast<std::uint32_t>(n / kRows)));
          });
        },
        [&] {
          ++counter;
          return bench::Time([&] {
            for (int n = 0; n < kNotifications; ++n) {
              // Built inside the timed loop, as on our side, so the cost of making the record
              // falls on both.
              const RestApi::SinusDetectorAbonentState s =
                  State(n % kRows, counter + static_cast<std::uint32_t>(n / kRows));
              const int row = peer.rowOf.value(QString::fromStdWString(s.AbonentId), -1);
              if (row < 0) continue;
              // Each setData that changes a value emits its own dataChanged through the proxy, so
              // a notification costs the peer up to two signals.
              peer.items.item(row, 1)->setData(static_cast<int>(s.State.State), Qt::DisplayRole);
              peer.items.item(row, 5)->setData(s.State.DirtySinusCounter, Qt::DisplayRole);
            }
          });
        },
        bench::Measure::Cpu);

    // Log lines: one abonent's file, the same line each time.
    TolVoder::SinusDetectorLogger logger;
    logger.Init();
    const RestApi::SinusDetectorAbonentState record = State(7, 3);
    logger.LogRecord(record);  // opens the file
    // Waits until the worker is done, so that opening the file is not counted in the first round.
    logger.WaitForJobs();
    // Must stay in step with the record above and the logger's line format: Dirty and 3 come from
    // State(7, 3), and the time text comes from the logger's own function.
    const std::string line =
        text::UTF16_UTF8(TolVoder::SinusDetectorLogger::GetStrFromIntegerTime(record.State.StateChangedTimeTotalMs)) +
        " | Dirty  |      3 | State changed\n";
    const std::string barePath = dir.path() + "/bare.txt";
    const int fd = ::open(barePath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<double> handOver;
    const bench::PairRounds lines = bench::PairUp(
        kRounds,
        [&] {
          return bench::Time([&] {
            // The inner timing covers only queueing the records, in wall time per record; the
            // outer one also covers the wait for the worker.
            const bench::Sample queued = bench::Time([&] {
              for (int n = 0; n < kLines; ++n) logger.LogRecord(record);
            });
            handOver.push_back(queued.wall / kLines);
            // Without this wait the worker's remaining writes would run on into the peer's turn.
            logger.WaitForJobs();
          });
        },
        [&] {
          return bench::Time([&] {
            // One system call per line with no buffering; a short write counts as a failure.
            for (int n = 0; n < kLines; ++n)
              if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) bench::Fail("write");
          });
        },
        bench::Measure::Cpu);
    ::close(fd);
    logger.DeInit();

    std::printf("refresh of %d rows: %s per tick; ranged dataChanged: %s\n", kRows,
                bench::ShowTime(tick.Time(true, bench::Measure::Cpu) / kTicks).c_str(),
                bench::ShowTime(tick.Time(false, bench::Measure::Cpu) / kTicks).c_str());
    std::printf("change notification: %s each; hash and set: %s\n",
                bench::ShowTime(notify.Time(true, bench::Measure::Cpu) / kNotifications).c_str(),
                bench::ShowTime(notify.Time(false, bench::Measure::Cpu) / kNotifications).c_str());
    std::printf("log line: %s each (handing a record over on the GUI thread: %s); write(2): %s\n",
                bench::ShowTime(lines.Time(true, bench::Measure::Cpu) / kLines).c_str(),
                bench::ShowTime(bench::Median(handOver)).c_str(),
                bench::ShowTime(lines.Time(false, bench::Measure::Cpu) / kLines).c_str());
    bench::PrintRatio("sinus.tick_vs_ranged_datachanged", tick.Ratio(bench::Measure::Cpu));
    bench::PrintRatio("sinus.notify_vs_hash_index", notify.Ratio(bench::Measure::Cpu));
    bench::PrintRatio("sinus.logger_line_vs_write", lines.Ratio(bench::Measure::Cpu));
  }
  // Reached after the model, manager and logger are gone, since they were built on a running
  // brain.
  brain.Stop();
  brain.Deinit();
  // bench::Fail does not end the run by itself, so failures noted on the way show up in this exit
  // code.
  return bench::ExitCode();
}
