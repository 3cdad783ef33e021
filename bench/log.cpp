// The debug log against spdlog's asynchronous file logger, from 1 and 8 threads: lines per second
// reaching the file (counted in the file once the logger has been shut down and every line is
// in it), the compared figure; and, for ours only, records accepted per second (until the last
// caller returns), since the two queues differ. Same text, one file, no rotation, no cap;
// spdlog with a queue of 8192 that blocks its callers when full. Both run in alternating paired
// rounds. Ends with one ratio line per thread count: spdlog's lines per second over ours, the
// median of the rounds' ratios.
#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "KeepingReporter.h"
#include "base/utfconv.h"
#include "core/CDebugLog.h"

namespace {

constexpr std::int64_t kRecords = 2000000;
const char kText[] = "Intercom panel 42 connected to server A, group 7, key 5";
const wchar_t kWideText[] = L"Intercom panel 42 connected to server A, group 7, key 5";

using Clock = std::chrono::steady_clock;

struct Folder {
  Folder() {
    std::string templ = "/tmp/ic_bench_log_XXXXXX";
    path = mkdtemp(templ.data()) != nullptr ? templ : std::string("/tmp");
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// The lines in every file of the folder.
std::int64_t CountLines(const std::string& folder) {
  std::int64_t lines = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    lines += std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
  }
  return lines;
}

// Runs `perThread` calls of `record` on each of `threads` threads; returns when all returned.
template <class Fn>
void RunThreads(int threads, std::int64_t perThread, const Fn& record) {
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (std::int64_t i = 0; i < perThread; ++i) record();
    });
  for (auto& th : pool) th.join();
}

// One measurement per iteration. `open(folder)` makes a logger writing to a file in the folder
// and returns the call that logs one record and the call that shuts the logger down, returning
// once every line is in the file.
template <class Open>
void Measure(benchmark::State& state, const Open& open, bool showAccepted) {
  const int threads = static_cast<int>(state.range(0));
  double accept = 0;
  double written = 0;
  std::int64_t lines = 0;
  for (auto _ : state) {
    Folder folder;
    auto [record, close] = open(folder.path);
    const auto t0 = Clock::now();
    RunThreads(threads, kRecords / threads, record);
    const auto t1 = Clock::now();
    close();
    const auto t2 = Clock::now();
    lines += CountLines(folder.path);
    accept += std::chrono::duration<double>(t1 - t0).count();
    written += std::chrono::duration<double>(t2 - t0).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const double records = static_cast<double>(kRecords) * static_cast<double>(state.iterations());
  if (showAccepted) state.counters["accepted_per_s"] = records / accept;
  state.counters["lines_per_s"] = static_cast<double>(lines) / written;
}

using Calls = std::pair<std::function<void()>, std::function<void()>>;

void BM_DebugLog(benchmark::State& state) {
  Measure(
      state,
      [](const std::string& folder) {
        IDebugLog::CreateParameters p;
        p.LogFolderPath = text::UTF8_UTF16(folder);
        p.LogName = L"bench";
        p.LogSegmentSize = 0;
        p.EntriesPerMinute = 0;
        std::shared_ptr<IDebugLog> log = IDebugLog::Create(p, nullptr);
        return Calls([raw = log.get()] { raw->LogRecord(std::wstring(kWideText)); },
                     // The writer drains the queue and closes the file.
                     [log]() mutable { log.reset(); });
      },
      true);
}

void BM_Spdlog(benchmark::State& state) {
  Measure(
      state,
      [](const std::string& folder) {
        spdlog::init_thread_pool(8192, 1);
        auto logger = spdlog::basic_logger_mt<spdlog::async_factory>("bench", folder + "/bench.log");
        logger->set_pattern("%Y/%m/%d %H:%M:%S.%e @ %t @ %v");
        return Calls([raw = logger.get()] { raw->info(kText); },
                     // Drops the logger and joins the pool once its queue is empty.
                     [logger]() mutable {
                       logger.reset();
                       spdlog::shutdown();
                     });
      },
      false);
}

}  // namespace

int main(int argc, char** argv) {
  // One measurement a round: the logger made, the lines written, the file counted.
  bench::Compare("lines", BM_DebugLog, "spdlog", BM_Spdlog,
                 [](benchmark::internal::Benchmark* b) {
                   b->Arg(1)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
                 },
                 {bench::Measure::Wall, bench::kRounds, 0});
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    // spdlog's lines per second over ours, as the median of the rounds' ratios.
    for (const std::string threads : {"1", "8"})
      PrintRatio("log.lines_" + threads + "t_vs_spdlog",
                 r.PairedCounter("lines/" + threads, "lines_per_s", "lines_per_s", true));
  });
}
