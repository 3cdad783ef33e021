/*
 * Samples a process's processor time, memory and open descriptors, through the probe's overrides
 * or from the system. CalculateCPU turns the difference between two time readings into a
 * percentage and adds it to the counting period; last_ links one call to the next, and Init takes
 * the first reading. CalculateMem and ReadHandles read entries under procFolder_ and replace their
 * figures. The log record methods only format what earlier calls stored.
 */
#include "core/stats/HardwareComputation.h"

#include <sys/times.h>
#include <unistd.h>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr double kNoMinimum = std::numeric_limits<double>::max();
constexpr double kNoMaximum = std::numeric_limits<double>::min();

ProcessTimes SystemTimes() {
  tms t{};
  const clock_t elapsed = times(&t);
  ProcessTimes r;
  // times() returns -1 on failure; as 0 it cannot pass for a huge elapsed time, and CalculateCPU
  // computes no share from it.
  r.elapsed = elapsed < 0 ? 0 : static_cast<std::uint64_t>(elapsed);
  r.system = static_cast<std::uint64_t>(t.tms_stime);
  r.user = static_cast<std::uint64_t>(t.tms_utime);
  return r;
}

// A whole field of decimal digits.
bool ParsePages(const std::string& field, std::uint64_t& pages) {
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, pages);
  // from_chars stops at the first non-digit, so "12x" fails the end test; an empty field or an
  // overflow sets ec.
  return ec == std::errc() && ptr == end;
}

// Pages in kilobytes; beyond 32 bits saturates.
std::uint32_t Kilobytes(std::uint64_t pages, long pageSize) {
  // 128 bits keep the product from overflowing before the division. 2560 pages of 4096 bytes give
  // 10240 kB.
  const unsigned __int128 kb = static_cast<unsigned __int128>(pages) * static_cast<std::uint64_t>(pageSize) / 1024;
  return kb > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                        : static_cast<std::uint32_t>(kb);
}

}  // namespace

HardwareComputation::HardwareComputation(ProcessProbe probe)
    : probe_(std::move(probe)), minCpu_(kNoMinimum), maxCpu_(kNoMaximum) {
  Init();
}

ProcessTimes HardwareComputation::ReadTimes() const { return probe_.readTimes ? probe_.readTimes() : SystemTimes(); }

void HardwareComputation::Init() {
  pidText_ = std::to_string(getpid());
  procFolder_ = probe_.procFolder.empty() ? "/proc/" + pidText_ : probe_.procFolder;
  pageSize_ = probe_.pageSize > 0 ? probe_.pageSize : sysconf(_SC_PAGESIZE);
  // sysconf reports failure as -1, which Kilobytes would cast to a huge size; 0 makes the memory
  // figures 0.
  if (pageSize_ < 0) pageSize_ = 0;
  last_ = ReadTimes();
}

void HardwareComputation::Calculate() {
  CalculateCPU();
  CalculateMem();
}

void HardwareComputation::CalculateCPU() {
  const ProcessTimes now = ReadTimes();
  // Without elapsed ticks, or when a counter went back, currentCpu_ keeps its value and counts as
  // a sample again; the test also rules out a division by zero. 10 system and 15 user ticks in 100
  // elapsed give 25 %, and several busy threads can exceed 100 %.
  if (now.elapsed > last_.elapsed && now.system >= last_.system && now.user >= last_.user) {
    const double busy = static_cast<double>((now.system - last_.system) + (now.user - last_.user));
    currentCpu_ = busy / static_cast<double>(now.elapsed - last_.elapsed) * 100;
  }
  last_ = now;
  CalculateCpuMinMaxAverage(currentCpu_);
}

void HardwareComputation::CalculateCpuMinMaxAverage(double sample) {
  ++samples_;
  if (sample < minCpu_) minCpu_ = sample;
  if (sample > maxCpu_) maxCpu_ = sample;
  sumCpu_ += sample;
  averageCpu_ = sumCpu_ / static_cast<double>(samples_);
}

// currentCpu_, averageCpu_ and last_ stay, so the next sample still covers the time since the last
// reading.
void HardwareComputation::RestartCounting() {
  samples_ = 0;
  sumCpu_ = 0;
  minCpu_ = kNoMinimum;
  maxCpu_ = kNoMaximum;
}

void HardwareComputation::ReportMemError(ErrInfo err, std::string text) {
  err.StrError(text);
  errorState_.SetState(err);
}

void HardwareComputation::CalculateMem() {
  const std::string path = procFolder_ + "/statm";
  std::ifstream file(path);
  if (!file.is_open()) {
    ReportMemError(ERR_INFO(), "Error reading file: " + path);
    return;
  }
  std::string line;
  std::getline(file, line);
  std::istringstream fields(line);
  std::vector<std::string> parts;
  for (std::string field; parts.size() < 3 && fields >> field;) parts.push_back(std::move(field));
  std::uint64_t resident = 0;
  std::uint64_t shared = 0;
  // Both numbers are parsed before either is stored, so a bad line changes no figure. With
  // 4096-byte pages, "5000 2560 512" gives 10240 kB total, 2048 shared and 8192 private.
  if (parts.size() < 2 || !ParsePages(parts[1], resident) || (parts.size() > 2 && !ParsePages(parts[2], shared))) {
    ReportMemError(ERR_INFO(), "Error parsing file: " + path);
    return;
  }
  totalMemory_ = Kilobytes(resident, pageSize_);
  // With two fields only the total is new; shared and private keep their earlier values.
  if (parts.size() < 3) return;
  sharedMemory_ = Kilobytes(shared, pageSize_);
  privateMemory_ = totalMemory_ >= sharedMemory_ ? totalMemory_ - sharedMemory_ : 0;
}

void HardwareComputation::ReadHandles() {
  std::error_code ec;
  std::uint32_t count = 0;
  std::filesystem::directory_iterator it(procFolder_ + "/fd", ec);
  // A failed increment sets ec and ends the loop, and the partial count is then discarded for 0.
  for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) ++count;
  handles_ = ec ? 0 : count;
}

std::wstring HardwareComputation::GetCpuLogRecord() const {
  // Before the first sample of a period the minimum and maximum still hold their start values,
  // which must not reach the log.
  if (samples_ == 0) return L"STATISTICS: CPU: NOT READY";
  std::wostringstream os;
  os << std::fixed << std::setprecision(1) << L"STATISTICS: CPU: avg = " << averageCpu_ << L" %, min = " << minCpu_
     << L" %, max = " << maxCpu_ << L" %";
  return std::move(os).str();
}

std::wstring HardwareComputation::GetMemoryLogRecord() const {
  return L"STATISTICS: Memory: total = " + std::to_wstring(totalMemory_) + L" kB, shared = " +
         std::to_wstring(sharedMemory_) + L" kB, private = " + std::to_wstring(privateMemory_) + L" kB";
}

std::wstring HardwareComputation::GetHandlesLogRecord() const {
  return L"STATISTICS: PID " + std::wstring(pidText_.begin(), pidText_.end()) + L" Handles: " +
         std::to_wstring(handles_);
}

std::shared_ptr<IHardwareComputation> CreateHardwareComputation() { return std::make_shared<HardwareComputation>(); }

std::shared_ptr<IHardwareComputation> CreateHardwareComputation(ProcessProbe probe) {
  return std::make_shared<HardwareComputation>(std::move(probe));
}
