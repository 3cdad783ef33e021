// The debug log against spdlog's asynchronous file logger: records accepted per second from 1
// and 8 threads (until the last caller returns), and lines per second reaching the file (until
// the logger has been shut down and every line is in the file). Same text, one file, no
// rotation, no cap; spdlog with a queue of 8192 that blocks its callers when full.
#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

void Report(benchmark::State& state, double acceptSeconds, double writtenSeconds) {
  const double records = static_cast<double>(kRecords) * static_cast<double>(state.iterations());
  state.counters["accepted_per_s"] = records / acceptSeconds;
  state.counters["lines_per_s"] = records / writtenSeconds;
}

void BM_DebugLog(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  double accept = 0;
  double written = 0;
  for (auto _ : state) {
    Folder folder;
    IDebugLog::CreateParameters p;
    p.LogFolderPath = text::UTF8_UTF16(folder.path);
    p.LogName = L"bench";
    p.LogSegmentSize = 0;
    p.EntriesPerMinute = 0;
    auto log = IDebugLog::Create(p, nullptr);
    const auto t0 = Clock::now();
    RunThreads(threads, kRecords / threads, [&] { log->LogRecord(std::wstring(kWideText)); });
    const auto t1 = Clock::now();
    log.reset();  // the writer drains the queue and closes the file
    const auto t2 = Clock::now();
    accept += std::chrono::duration<double>(t1 - t0).count();
    written += std::chrono::duration<double>(t2 - t0).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  Report(state, accept, written);
}

void BM_Spdlog(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  double accept = 0;
  double written = 0;
  for (auto _ : state) {
    Folder folder;
    spdlog::init_thread_pool(8192, 1);
    auto logger = spdlog::basic_logger_mt<spdlog::async_factory>("bench", folder.path + "/bench.log");
    logger->set_pattern("%Y/%m/%d %H:%M:%S.%e @ %t @ %v");
    const auto t0 = Clock::now();
    RunThreads(threads, kRecords / threads, [&] { logger->info(kText); });
    const auto t1 = Clock::now();
    logger.reset();
    spdlog::shutdown();  // drops the logger and joins the pool once its queue is empty
    const auto t2 = Clock::now();
    accept += std::chrono::duration<double>(t1 - t0).count();
    written += std::chrono::duration<double>(t2 - t0).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  Report(state, accept, written);
}

BENCHMARK(BM_DebugLog)->Arg(1)->Arg(8)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spdlog)->Arg(1)->Arg(8)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
