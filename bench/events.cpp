// Events through a brain beside Boost.Asio's io_context::post to one thread, in paired rounds:
// events per second posted as fast as 1 or 4 threads can (all handled before the clock stops),
// the post-to-handler latency (p50, p99) of events posted by 1 or 4 threads every 20 microseconds
// (inside the queue's spin window: the receiver is usually still spinning) and every 200
// microseconds (beyond it: the receiver sleeps, so its wake-up is measured), and the round trip
// of a synchronous call from another thread. Ends with one ratio line per compared figure, ours
// over Asio's: time per batch, the latency percentiles, the round trip.
#include <benchmark/benchmark.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "KeepingReporter.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "brain/BaseBrain.h"
#include "core/Environment.h"

namespace {

constexpr unsigned kEventId = 600;
constexpr int kBatch = 200000;          // events per iteration of a throughput run
constexpr int kPacedPerThread = 20000;  // events per thread of a latency run paced at 20 us
constexpr std::uint64_t kTicksPerUs = 1000;

class StampEvent : public Sync::EventBase<kEventId> {
 public:
  explicit StampEvent(std::uint64_t t) : posted(t) {}
  std::uint64_t posted;
};

// What the receiving thread records: the count and, when asked, each event's latency.
struct Sink {
  std::atomic<long> handled{0};
  std::vector<std::uint64_t> latencies;  // written by the receiving thread only
  bool recordLatency = false;

  void Reset(bool latency, std::size_t expected) {
    handled = 0;
    recordLatency = latency;
    latencies.clear();
    latencies.reserve(expected);
  }
  void OnEvent(std::uint64_t posted) {
    if (recordLatency) latencies.push_back(hrt::GetClock() - posted);
    handled.fetch_add(1, std::memory_order_release);
  }
  void WaitFor(long count) const {
    while (handled.load(std::memory_order_acquire) < count) std::this_thread::yield();
  }
};

// The brain of the run, started once.
struct BrainUnderTest {
  Sink sink;
  std::unique_ptr<Core::BaseBrain> brain;

  explicit BrainUnderTest(const std::wstring& root) {
    Core::BaseBrainInfo info;
    info.storageRootPath = root;
    info.noTimeEvents = true;
    brain = std::make_unique<Core::BaseBrain>(info);
    brain->Init();
    brain->AddEventHandler(kEventId,
                           [this](const Sync::Event& ev) { sink.OnEvent(static_cast<const StampEvent&>(ev).posted); });
    brain->Start();
  }
  ~BrainUnderTest() {
    brain->Stop();
    brain->Deinit();
  }
  void Post() { brain->FireAsyncEvent(Sync::MakeEvent<StampEvent>(hrt::GetClock())); }
};

// One io_context run by one thread, kept alive by a work guard.
struct AsioUnderTest {
  Sink sink;
  boost::asio::io_context io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{io.get_executor()};
  std::thread runner{[this] { io.run(); }};

  ~AsioUnderTest() {
    guard.reset();
    runner.join();
  }
  void Post() {
    boost::asio::post(io, [this, t = hrt::GetClock()] { sink.OnEvent(t); });
  }
};

std::wstring g_root;
std::unique_ptr<BrainUnderTest> g_brain;
std::unique_ptr<AsioUnderTest> g_asio;

// Posts `perThread` events from each of `threads` threads, every `pace` ticks (0: at once).
template <class Target>
void PostFrom(Target& target, int threads, int perThread, std::uint64_t pace) {
  std::vector<std::thread> posters;
  for (int t = 0; t < threads; ++t) {
    posters.emplace_back([&target, perThread, pace] {
      std::uint64_t next = hrt::GetClock();
      for (int i = 0; i < perThread; ++i) {
        if (pace != 0) {
          while (hrt::GetClock() < next) {
          }
          next += pace;
        }
        target.Post();
      }
    });
  }
  for (std::thread& p : posters) p.join();
}

template <class Target>
void Throughput(benchmark::State& state, Target& target) {
  const int threads = static_cast<int>(state.range(0));
  const int perThread = kBatch / threads;
  for (auto _ : state) {
    target.sink.Reset(false, 0);
    PostFrom(target, threads, perThread, 0);
    target.sink.WaitFor(static_cast<long>(perThread) * threads);
  }
  state.SetItemsProcessed(state.iterations() * perThread * threads);
}

// Arguments: posting threads, microseconds between the posts of one thread. A slower pace posts
// fewer events, so that every row takes about the same time.
template <class Target>
void Latency(benchmark::State& state, Target& target) {
  const int threads = static_cast<int>(state.range(0));
  const auto paceUs = static_cast<std::uint64_t>(state.range(1));
  const int perThread = static_cast<int>(static_cast<std::uint64_t>(kPacedPerThread) * 20 / paceUs);
  std::vector<std::uint64_t> all;
  for (auto _ : state) {
    target.sink.Reset(true, static_cast<std::size_t>(perThread) * static_cast<std::size_t>(threads));
    PostFrom(target, threads, perThread, paceUs * kTicksPerUs);
    target.sink.WaitFor(static_cast<long>(perThread) * threads);
    all.insert(all.end(), target.sink.latencies.begin(), target.sink.latencies.end());
  }
  std::sort(all.begin(), all.end());
  const auto at = [&](double q) {
    return all.empty()
               ? 0.0
               : static_cast<double>(all[static_cast<std::size_t>(q * static_cast<double>(all.size() - 1))]) / 1000.0;
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.SetItemsProcessed(state.iterations() * perThread * threads);
}

void BrainThroughput(benchmark::State& state) { Throughput(state, *g_brain); }
void AsioThroughput(benchmark::State& state) { Throughput(state, *g_asio); }
void BrainLatency(benchmark::State& state) { Latency(state, *g_brain); }
void AsioLatency(benchmark::State& state) { Latency(state, *g_asio); }

void BrainSyncCall(benchmark::State& state) {
  int value = 0;
  for (auto _ : state) g_brain->brain->DoVoidFuncSync([&value] { ++value; });
  benchmark::DoNotOptimize(value);
}

// The same round trip over Asio: post, then wait for the handler's promise.
void AsioSyncCall(benchmark::State& state) {
  int value = 0;
  for (auto _ : state) {
    std::promise<void> done;
    boost::asio::post(g_asio->io, [&] {
      ++value;
      done.set_value();
    });
    done.get_future().wait();
  }
  benchmark::DoNotOptimize(value);
}

}  // namespace

// The brain's storage and the process log go to a temporary folder, removed at the end.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string folder = (std::filesystem::temp_directory_path() / "ic_bench_events_XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    bench::Fail("no scratch folder");
    return bench::ExitCode();
  }
  g_root = text::UTF8_UTF16(folder);
  Environment::InitWithWorkingPath(g_root.c_str());
  g_brain = std::make_unique<BrainUnderTest>(g_root);
  g_asio = std::make_unique<AsioUnderTest>();
  using bench::Compare;
  Compare("throughput", BrainThroughput, "asio", AsioThroughput,
          [](benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond); },
          {bench::Measure::Wall});
  Compare("latency", BrainLatency, "asio", AsioLatency,
          [](benchmark::internal::Benchmark* b) {
            b->ArgNames({"threads", "pace_us"})
                ->ArgsProduct({{1, 4}, {20, 200}})
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
          },
          {bench::Measure::Wall, bench::kRounds, 0});
  Compare("sync_call", BrainSyncCall, "asio", AsioSyncCall,
          [](benchmark::internal::Benchmark* b) { b->UseRealTime()->Unit(benchmark::kMicrosecond); },
          {bench::Measure::Wall});
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_asio.reset();
  g_brain.reset();
  benchmark::Shutdown();
  Environment::Finalize();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::printf("\n");
  for (const char* threads : {"1", "4"})
    PrintRatio(std::string("events.throughput_") + threads + "t_vs_asio",
               reporter.Paired(std::string("throughput/") + threads));
  for (const char* threads : {"1", "4"}) {
    for (const char* pace : {"20", "200"}) {
      const std::string args = std::string("/threads:") + threads + "/pace_us:" + pace;
      for (const char* p : {"p50", "p99"})
        PrintRatio(std::string("events.latency_") + p + "_" + threads + "t_" + pace + "us_vs_asio",
                   reporter.PairedCounter("latency" + args, std::string(p) + "_us", std::string(p) + "_us"));
    }
  }
  PrintRatio("events.sync_call_vs_asio", reporter.Paired("sync_call"));
  return bench::ExitCode();
}
