// The notification poll answer: a batch of 10,000 notifications of every type of the catalogue,
// decoded from its UTF-8 text into typed notification objects (parse, then the factory), beside
// nlohmann::json parsing the same text and reading every element's "Type" in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchMain.h"
#include "base/hrt.h"
#include "rest/Notify.h"
#include "rest/RestHelper.h"

namespace {

constexpr std::size_t kBatch = 10000;

// The catalogue's elements repeated in turn until the batch is full.
const std::string& Batch() {
  static const std::string text = [] {
    std::ifstream in(std::string(IC_REST_FIXTURES) + "/notifications.json", std::ios::binary);
    const std::string catalogue{std::istreambuf_iterator<char>(in), {}};
    nlohmann::json elements = nlohmann::json::parse(catalogue);
    nlohmann::json batch = nlohmann::json::array();
    for (std::size_t i = 0; i < kBatch; ++i) batch.push_back(elements[i % elements.size()]);
    return batch.dump();
  }();
  return text;
}

std::map<std::string, double> g_perBatch;  // best seconds per batch

void Keep(const std::string& name, double seconds) {
  auto [it, added] = g_perBatch.emplace(name, seconds);
  if (!added) it->second = std::min(it->second, seconds);
}

void Decode_Ours(benchmark::State& state) {
  const std::string& text = Batch();
  std::size_t made = 0;
  for (auto _ : state) {
    const std::uint64_t start = hrt::GetClock();
    JSON::Value answer;
    JSON::Value::Parse(text, answer);
    const auto list = RestApi::Notify::GetArrayFromJson(answer);
    made = list.size();
    benchmark::DoNotOptimize(list.data());
    Keep("ours", static_cast<double>(hrt::GetClock() - start) / 1e9);
  }
  if (made != kBatch) state.SkipWithError("notifications lost");
  state.counters["notifications_per_s"] =
      benchmark::Counter(static_cast<double>(kBatch * state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

void Decode_Nlohmann(benchmark::State& state) {
  const std::string& text = Batch();
  std::size_t typed = 0;
  for (auto _ : state) {
    const std::uint64_t start = hrt::GetClock();
    const nlohmann::json answer = nlohmann::json::parse(text);
    typed = 0;
    for (const auto& element : answer) {
      const auto type = element.find("Type");
      if (type != element.end() && type->is_string()) {
        benchmark::DoNotOptimize(type->get_ref<const std::string&>().data());
        ++typed;
      }
    }
    Keep("nlohmann", static_cast<double>(hrt::GetClock() - start) / 1e9);
  }
  if (typed != kBatch) state.SkipWithError("elements lost");
  state.counters["notifications_per_s"] =
      benchmark::Counter(static_cast<double>(kBatch * state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

BENCHMARK(Decode_Ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Decode_Nlohmann)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The debug log goes to a folder of its own, removed at the end.
int main(int argc, char** argv) {
  if (const int failed = bench::RunInScratchFolder(argc, argv, "notifications")) return failed;
  const auto ours = g_perBatch.find("ours");
  const auto theirs = g_perBatch.find("nlohmann");
  if (ours != g_perBatch.end() && theirs != g_perBatch.end()) {
    std::printf("best batch: ours %.1f ms, nlohmann %.1f ms\n", ours->second * 1e3, theirs->second * 1e3);
    std::printf("ratio notifications.decode_vs_nlohmann %.3f\n", ours->second / theirs->second);
  }
  return 0;
}
