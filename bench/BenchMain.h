// The main of the benchmarks that run socket reactors: the process environment (and so the
// debug log) lives in a fresh folder under /tmp, removed at the end.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "base/utfconv.h"
#include "core/Environment.h"

namespace bench {

// Runs the registered benchmarks; `prepare`, when given, fills the folder first (false: stop);
// `reporter`, when given, receives the results instead of the console; `after`, when given, runs
// once the benchmarks have, while the folder and the environment still exist.
inline int RunInScratchFolder(int argc, char** argv, const std::string& name,
                              const std::function<bool(const std::string&)>& prepare = {},
                              benchmark::BenchmarkReporter* reporter = nullptr,
                              const std::function<void()>& after = {}) {
  std::string folder = "/tmp/bench_" + name + ".XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  if (prepare && !prepare(folder)) {
    std::filesystem::remove_all(folder);
    return 1;
  }
  const std::wstring working = text::UTF8_UTF16(folder);
  Environment::InitWithWorkingPath(working.c_str());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (reporter != nullptr) {
    benchmark::RunSpecifiedBenchmarks(reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  if (after) after();
  benchmark::Shutdown();
  Environment::Finalize();
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace bench
