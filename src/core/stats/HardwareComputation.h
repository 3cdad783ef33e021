// The process sampler over the process-times call and the process's entries under /proc.
#pragma once

#include "core/stats/ErrorState.h"
#include "core/stats/IHardwareComputation.h"

#include <cstdint>
#include <string>

// Not locked: its owner calls it from one thread.
class HardwareComputation : public IHardwareComputation {
 public:
  explicit HardwareComputation(ProcessProbe probe = {});

  // Takes the process id, the page size and the first process-times reading.
  void Init();
  void Calculate() override;
  double CurrentCpu() const override { return currentCpu_; }
  double MinCpu() const override { return minCpu_; }
  double AverageCpu() const override { return averageCpu_; }
  double MaxCpu() const override { return maxCpu_; }
  std::uint32_t CurrentTotalMemory() const override { return totalMemory_; }
  std::uint32_t CurrentSharedMemory() const override { return sharedMemory_; }
  std::uint32_t CurrentPrivateMemory() const override { return privateMemory_; }
  std::wstring GetMemoryLogRecord() const override;
  void CalculateCPU() override;
  // A missing, unreadable or malformed statm goes to the error state; the figures keep their
  // last good values then.
  void CalculateMem() override;
  // 0 when the folder cannot be listed.
  void ReadHandles() override;
  std::wstring GetCpuLogRecord() const override;
  void RestartCounting() override;
  std::wstring GetHandlesLogRecord() const override;

  // Adds one sample to the counting period.
  void CalculateCpuMinMaxAverage(double sample);

 private:
  ProcessTimes ReadTimes() const;
  void ReportMemError(std::string text, int line);

  ProcessProbe probe_;
  long pageSize_ = 0;
  std::string pidText_;
  std::string procFolder_;
  ProcessTimes last_;
  double currentCpu_ = 0;
  std::uint32_t totalMemory_ = 0;
  std::uint32_t sharedMemory_ = 0;
  std::uint32_t privateMemory_ = 0;
  std::uint32_t handles_ = 0;
  double sumCpu_ = 0;
  double minCpu_;
  double averageCpu_ = 0;
  double maxCpu_;
  std::uint64_t samples_ = 0;
  ErrorState errorState_{L"HardwareComputation: "};
};
