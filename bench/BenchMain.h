// The main of the benchmarks that run socket reactors or need files: the process environment
// (and so the debug log) lives in a fresh folder under /tmp, removed at the end.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "KeepingReporter.h"
#include "base/utfconv.h"
#include "core/Environment.h"

namespace bench {

// Runs the registered benchmarks; `prepare`, when given, fills the folder first (false: the
// program fails); `ratios`, when given, runs once the benchmarks have, while the folder and the
// environment still exist, and prints the compared figures. 1 when anything failed.
inline int RunInScratchFolder(int argc, char** argv, const std::string& name,
                              const std::function<bool(const std::string&)>& prepare = {},
                              const std::function<void(const KeepingReporter&)>& ratios = {}) {
  std::string folder = "/tmp/bench_" + name + ".XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    Fail("no scratch folder under /tmp");
    return ExitCode();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (prepare && !prepare(folder)) {
    std::filesystem::remove_all(folder);
    Fail("the set-up of " + name + " failed");
    return ExitCode();
  }
  const std::wstring working = text::UTF8_UTF16(folder);
  Environment::InitWithWorkingPath(working.c_str());
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  if (ratios) ratios(reporter);
  benchmark::Shutdown();
  Environment::Finalize();
  std::filesystem::remove_all(folder);
  return ExitCode();
}

}  // namespace bench
