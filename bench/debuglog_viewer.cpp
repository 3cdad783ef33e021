// The log viewer taking in a live log: two threads log 5,000 records a second each for two
// seconds through a real debug log (its writer thread delivers) while a filter that lets one
// line in ten through is active, and the list already holds 10,000 rows. Measured on the GUI
// thread: its CPU time per record, the deepest queue of lines waiting for it, and the growth of
// the resident size once the row limit is reached. Peer: what a plain viewer does, a
// QStringListModel under a QSortFilterProxyModel with the same filter, each formatted line
// queued to the GUI thread and appended there. Both format on the log's thread.
// Ends with `ratio debuglog.viewer_ingest_vs_qstringlistmodel` (ours over the peer's GUI time).
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "KeepingReporter.h"
#include "base/utfconv.h"
#include "core/CDebugLog.h"
#include "core/DebugLogLine.h"
#include "core/LogSniffers.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiDebugLogSniffer.h"
#include "uicommon/UiDebugLogger.h"

namespace {

constexpr int kThreads = 2;
constexpr int kPerThreadPerSecond = 5000;
constexpr int kSeconds = 2;
constexpr int kPerThread = kPerThreadPerSecond * kSeconds;
constexpr int kPrefill = 10000;
constexpr int kRounds = 3;  // the least disturbed round counts
const QString kFilter = QStringLiteral("7 from");
constexpr const wchar_t* kLast = L"the last record";

std::string g_folder;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

std::shared_ptr<IDebugLog> MakeLog() {
  IDebugLog::CreateParameters p;
  p.LogFolderPath = text::UTF8_UTF16(g_folder);
  p.LogName = L"bench";
  p.WriteToDisk = false;
  p.EntriesPerMinute = 0;
  const std::wstring base = text::UTF8_UTF16(g_folder);
  return IDebugLog::Create(p, base.c_str());
}

std::wstring Line(int thread, int n) {
  return L"GuiController: processing notification " + std::to_wstring(n) + L" from producer " +
         std::to_wstring(thread) + L", device state of a key panel changed";
}

void Flush(IDebugLog& log) {
  if (auto* written = dynamic_cast<CDebugLog*>(&log)) written->Flush();
}

struct Figures {
  double guiSecondsPerRecord = 0;
  double maxQueue = 0;
  double rssGrowthKiB = 0;
};

// Two paced producers, then the last record; the GUI thread waits for events until `done`.
Figures Stream(IDebugLog& log, const std::function<bool()>& done, const std::function<std::size_t()>& queued) {
  Figures f;
  const double rssBefore = RssKiB();
  std::vector<std::thread> producers;
  std::atomic<int> running{kThreads};
  const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / kPerThreadPerSecond));
        log.LogRecord(Line(t, i));
      }
      if (running.fetch_sub(1) == 1) log.LogRecord(std::wstring_view(kLast));
    });
  }
  const double cpu0 = ThreadCpuSeconds();
  while (!done()) {
    f.maxQueue = std::max(f.maxQueue, static_cast<double>(queued()));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  const double cpu = ThreadCpuSeconds() - cpu0;
  for (auto& p : producers) p.join();
  f.guiSecondsPerRecord = cpu / (kThreads * kPerThread + 1);
  f.rssGrowthKiB = RssKiB() - rssBefore;
  return f;
}

bool LastRowIsTheLast(const QAbstractItemModel& model) {
  const int rows = model.rowCount();
  return rows > 0 && model.index(rows - 1, 0).data().toString().contains(QtCommon::stdWToQString(kLast));
}

Figures Ours() {
  auto log = MakeLog();
  auto sniffer = std::make_unique<QtCommon::UiDebugLogSniffer>(log);
  sniffer->keepRecords = true;
  for (int i = 0; i < kPrefill; ++i) log->LogRecord(Line(9, i));
  Flush(*log);
  QtCommon::UiDebugLogger viewer(log);
  viewer.init(std::move(sniffer));
  viewer.setDebugLogFilterString(kFilter);
  Figures f = Stream(
      *log, [&] { return LastRowIsTheLast(*viewer.debugLogRecordsModel()); },
      [&] { return viewer.QueuedRecordCount(); });
  if (viewer.debugLogRecordsModel()->rowCount() != QtCommon::UiDebugLogger::kMaxRows) f.guiSecondsPerRecord = 0;
  return f;
}

Figures Peer() {
  auto log = MakeLog();
  QStringListModel model;
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&model);
  proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
  QStringList prefill;
  for (int i = 0; i < kPrefill; ++i)
    prefill << QtCommon::stdWToQString(
        DbgLogFormatRecord({std::chrono::system_clock::now(), 1, Line(9, i), -1}, true, true));
  model.setStringList(prefill);
  proxy.setFilterFixedString(kFilter);
  std::atomic<std::size_t> depth{0};
  LogToCallbackSniffer sniffer([&](const IDebugLog::LogItem& record) {
    QString text = QtCommon::stdWToQString(DbgLogFormatRecord(record, true, true));
    depth.fetch_add(1);
    QMetaObject::invokeMethod(
        &model,
        [&, text] {
          depth.fetch_sub(1);
          const int row = model.rowCount();
          if (model.insertRows(row, 1)) model.setData(model.index(row), text);
        },
        Qt::QueuedConnection);
  });
  const auto id = log->AddCallbackSniffer(&sniffer);
  Figures f = Stream(
      *log, [&] { return LastRowIsTheLast(model); }, [&] { return depth.load(); });
  log->RemoveCallbackSniffer(static_cast<unsigned long>(id));
  return f;
}

void Report(benchmark::State& state, Figures (*run)()) {
  Figures best;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const Figures f = run();
      if (round == 0 || (f.guiSecondsPerRecord > 0 && f.guiSecondsPerRecord < best.guiSecondsPerRecord)) best = f;
    }
  }
  state.counters["gui_ns_per_record"] = best.guiSecondsPerRecord * 1e9;
  state.counters["max_queue"] = best.maxQueue;
  state.counters["rss_growth_kib"] = best.rssGrowthKiB;
}

void BM_ViewerIngest(benchmark::State& state) { Report(state, &Ours); }
void BM_QStringListModelIngest(benchmark::State& state) { Report(state, &Peer); }

}  // namespace

BENCHMARK(BM_ViewerIngest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStringListModelIngest)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  g_folder = "/tmp/bench_debuglog_viewer.XXXXXX";
  if (::mkdtemp(g_folder.data()) == nullptr) return 1;
  const int result = RunKeeping(argc, argv, [](const KeepingReporter& r) {
    const auto ours = r.Counter("BM_ViewerIngest", "gui_ns_per_record");
    const auto peer = r.Counter("BM_QStringListModelIngest", "gui_ns_per_record");
    PrintRatio("debuglog.viewer_ingest_vs_qstringlistmodel",
               ours && peer && *peer > 0 ? std::optional<double>(*ours / *peer) : std::nullopt);
  });
  std::filesystem::remove_all(g_folder);
  return result;
}
