// The process sampler: the share of processor time this process uses (minimum, average and
// maximum over a counting period), its resident, shared and private memory and its open file
// descriptors, with their "STATISTICS:" record texts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IHardwareComputation {
 public:
  virtual ~IHardwareComputation() = default;

  // CalculateCPU, then CalculateMem.
  virtual void Calculate() = 0;
  // Percent of one processor.
  virtual double CurrentCpu() const = 0;
  virtual double MinCpu() const = 0;
  virtual double AverageCpu() const = 0;
  virtual double MaxCpu() const = 0;
  // Kilobytes.
  virtual std::uint32_t CurrentTotalMemory() const = 0;
  virtual std::uint32_t CurrentSharedMemory() const = 0;
  virtual std::uint32_t CurrentPrivateMemory() const = 0;
  virtual std::wstring GetMemoryLogRecord() const = 0;
  // Takes one processor sample.
  virtual void CalculateCPU() = 0;
  virtual void CalculateMem() = 0;
  // Counts the open file descriptors.
  virtual void ReadHandles() = 0;
  virtual std::wstring GetCpuLogRecord() const = 0;
  // Starts a new counting period of the processor figures.
  virtual void RestartCounting() = 0;
  virtual std::wstring GetHandlesLogRecord() const = 0;
};

// One reading of the process-times call, in clock ticks: elapsed time and the process's own
// system and user processor time.
struct ProcessTimes {
  std::uint64_t elapsed = 0;
  std::uint64_t system = 0;
  std::uint64_t user = 0;
};

// Where a sampler reads its process; the defaults read this process from the system.
struct ProcessProbe {
  std::function<ProcessTimes()> readTimes;  // empty: the process-times call
  std::string procFolder;                   // empty: "/proc/" and the process id
  long pageSize = 0;                        // 0: the system's page size
};

std::shared_ptr<IHardwareComputation> CreateHardwareComputation();
std::shared_ptr<IHardwareComputation> CreateHardwareComputation(ProcessProbe probe);
