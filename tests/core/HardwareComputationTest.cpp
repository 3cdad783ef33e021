#include "core/stats/HardwareComputation.h"

#include "StatTestSupport.h"
#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <limits>

namespace {

// Hands out the given readings one by one; the last one repeats.
class ScriptedTimes {
 public:
  explicit ScriptedTimes(std::deque<ProcessTimes> readings)
      : readings_(std::make_shared<std::deque<ProcessTimes>>(readings)) {}
  std::function<ProcessTimes()> Source() const {
    return [r = readings_] {
      const ProcessTimes t = r->front();
      if (r->size() > 1) r->pop_front();
      return t;
    };
  }

 private:
  std::shared_ptr<std::deque<ProcessTimes>> readings_;
};

ProcessProbe Probe(std::deque<ProcessTimes> readings, const std::string& folder = "/nonexistent") {
  ProcessProbe probe;
  probe.readTimes = ScriptedTimes(std::move(readings)).Source();
  probe.procFolder = folder;
  probe.pageSize = 4096;
  return probe;
}

TEST(HardwareComputationTest, ProcessorSharesOverACountingPeriod) {
  HardwareComputation hw(Probe({{100, 10, 10}, {200, 60, 110}, {200, 70, 120}, {300, 50, 120}, {400, 50, 120}}));
  EXPECT_EQ(hw.GetCpuLogRecord(), L"STATISTICS: CPU: NOT READY");
  EXPECT_EQ(hw.MinCpu(), std::numeric_limits<double>::max());
  EXPECT_EQ(hw.MaxCpu(), 2.2250738585072014e-308);

  hw.CalculateCPU();  // 150 ticks of processor over 100 elapsed
  EXPECT_DOUBLE_EQ(hw.CurrentCpu(), 150.0);
  hw.CalculateCPU();  // no elapsed tick: the value repeats
  EXPECT_DOUBLE_EQ(hw.AverageCpu(), 150.0);
  hw.CalculateCPU();  // system time went backwards: the value repeats again
  EXPECT_DOUBLE_EQ(hw.CurrentCpu(), 150.0);
  hw.CalculateCPU();  // an idle interval
  EXPECT_DOUBLE_EQ(hw.CurrentCpu(), 0.0);
  EXPECT_EQ(hw.GetCpuLogRecord(), L"STATISTICS: CPU: avg = 112.5 %, min = 0.0 %, max = 150.0 %");

  hw.RestartCounting();
  EXPECT_EQ(hw.GetCpuLogRecord(), L"STATISTICS: CPU: NOT READY");
  EXPECT_DOUBLE_EQ(hw.AverageCpu(), 112.5);
  hw.CalculateCPU();
  EXPECT_EQ(hw.GetCpuLogRecord(), L"STATISTICS: CPU: avg = 0.0 %, min = 0.0 %, max = 0.0 %");
  EXPECT_EQ(hw.MaxCpu(), 2.2250738585072014e-308);
}

TEST(HardwareComputationTest, MemoryFromStatm) {
  stattest::ScopedMemoryLog log;
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  HardwareComputation hw(Probe({{1, 0, 0}}, dir.path()));
  test::WriteFile(dir / "statm", "1000 300 100 20 0 400 0\n");
  hw.CalculateMem();
  EXPECT_EQ(hw.CurrentTotalMemory(), 1200u);
  EXPECT_EQ(hw.CurrentSharedMemory(), 400u);
  EXPECT_EQ(hw.CurrentPrivateMemory(), 800u);
  EXPECT_EQ(hw.GetMemoryLogRecord(), L"STATISTICS: Memory: total = 1200 kB, shared = 400 kB, private = 800 kB");

  test::WriteFile(dir / "statm", "1000 500\n");
  hw.CalculateMem();
  EXPECT_EQ(hw.GetMemoryLogRecord(), L"STATISTICS: Memory: total = 2000 kB, shared = 400 kB, private = 800 kB");
  // Shared above resident cannot wrap the private figure.
  test::WriteFile(dir / "statm", "1000 10 20\n");
  hw.CalculateMem();
  EXPECT_EQ(hw.CurrentPrivateMemory(), 0u);
  EXPECT_TRUE(log->Texts().empty());
}

TEST(HardwareComputationTest, BadStatmKeepsTheFiguresAndReportsOnce) {
  const std::string kCases[] = {"", "1000\n", "1000 abc 100\n", "1000 300 -4\n", "1000 0x10 1\n"};
  for (const std::string& content : kCases) {
    SCOPED_TRACE(content);
    stattest::ScopedMemoryLog log;
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    HardwareComputation hw(Probe({{1, 0, 0}}, dir.path()));
    test::WriteFile(dir / "statm", "8 4 2\n");
    hw.CalculateMem();
    test::WriteFile(dir / "statm", content);
    hw.CalculateMem();
    EXPECT_EQ(hw.GetMemoryLogRecord(), L"STATISTICS: Memory: total = 16 kB, shared = 8 kB, private = 8 kB");
    const auto texts = log->Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find(L"Error parsing file: " + std::wstring(dir.path().begin(), dir.path().end()) + L"/statm"),
              std::wstring::npos)
        << texts[0];
    EXPECT_NE(texts[0].find(L"ErrState: Ok->Error, Info='HardwareComputation: ', ErrCount = 1"), std::wstring::npos);
  }

  stattest::ScopedMemoryLog log;
  HardwareComputation missing(Probe({{1, 0, 0}}, "/nonexistent/ic"));
  missing.CalculateMem();
  EXPECT_EQ(missing.GetMemoryLogRecord(), L"STATISTICS: Memory: total = 0 kB, shared = 0 kB, private = 0 kB");
  ASSERT_FALSE(log->Texts().empty());
  EXPECT_NE(log->Texts()[0].find(L"Error reading file: /nonexistent/ic/statm"), std::wstring::npos);
}

TEST(HardwareComputationTest, HandlesCountTheFdFolder) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::filesystem::create_directory(dir / "fd");
  for (const char* name : {"0", "1", "7"}) test::WriteFile(dir / "fd" + "/" + name, "");
  HardwareComputation hw(Probe({{1, 0, 0}}, dir.path()));
  hw.ReadHandles();
  const std::wstring pid = std::to_wstring(getpid());
  EXPECT_EQ(hw.GetHandlesLogRecord(), L"STATISTICS: PID " + pid + L" Handles: 3");
  std::filesystem::remove_all(dir / "fd");
  hw.ReadHandles();
  EXPECT_EQ(hw.GetHandlesLogRecord(), L"STATISTICS: PID " + pid + L" Handles: 0");
}

TEST(HardwareComputationTest, SamplesThisProcess) {
  stattest::ScopedMemoryLog log;
  const auto hw = CreateHardwareComputation();
  hw->Calculate();
  hw->ReadHandles();
  EXPECT_GT(hw->CurrentTotalMemory(), 0u);
  EXPECT_EQ(hw->CurrentTotalMemory(), hw->CurrentSharedMemory() + hw->CurrentPrivateMemory());
  EXPECT_GE(hw->CurrentCpu(), 0.0);
  EXPECT_NE(hw->GetCpuLogRecord(), L"STATISTICS: CPU: NOT READY");
  // Standard streams and the listing's own descriptor at least.
  const std::wstring handles = hw->GetHandlesLogRecord();
  EXPECT_GE(std::stoul(handles.substr(handles.rfind(L' ') + 1)), 4u) << handles;
  EXPECT_TRUE(log->Texts().empty());
}

}  // namespace
