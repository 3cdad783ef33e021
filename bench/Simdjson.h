// simdjson as the speed of light of the JSON benchmarks: its DOM parse of the same texts with one
// parser reused, over padded copies made before the timing. It checks UTF-8 too, but builds a
// read-only tape rather than a value that can be changed or records.
#pragma once

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

namespace bench {

template <class Texts>
void SimdjsonParse(benchmark::State& state, const Texts& texts) {
  std::vector<simdjson::padded_string> padded;
  std::size_t bytes = 0;
  for (const std::string& t : texts) {
    padded.emplace_back(t);
    bytes += t.size();
  }
  simdjson::dom::parser parser;
  for (auto _ : state)
    for (const auto& t : padded) {
      simdjson::dom::element e;
      if (parser.parse(t).get(e) != simdjson::SUCCESS) {
        state.SkipWithError("simdjson failed");
        return;
      }
      benchmark::DoNotOptimize(e);
    }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

}  // namespace bench
