// The audio logger: audio (or raw bytes) handed in on the caller's thread is gathered into
// fixed-size blocks; the blocks go, as jobs of one workflow on a background worker, into dated
// WAV, MP3 or raw files, one per period, in one folder per day; old day folders expire.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "base/FileDestination.h"
#include "base/UnpackedValue.h"
#include "base/fsapi.h"
#include "media/AudioBuffer.h"
#include "mediatypes/AudioFormat.h"

namespace os {
class BackgroundWorker;
}
namespace MPEG {
class Encoder;
}

namespace media {

struct AudioLoggerInfo {
  AudioFormat format;
  std::wstring fileExtension;  // raw files, with its dot; empty: ".raw"
  std::wstring parentFolder;
  std::uint64_t filePeriodMinutes = 5;  // 0: one file per day
  std::uint64_t blockLength = 0;        // ms for WAV and MP3 (0: 100), bytes for raw files
  std::uint64_t keepDays = 0;           // 0 keeps everything
  bool localTime = false;
  bool useNamePrefix = false;
  std::wstring namePrefix;
};

class IAudioLogger {
 public:
  virtual ~IAudioLogger() = default;
  virtual ErrInfo Init(const AudioLoggerInfo& info) = 0;
  virtual const AudioLoggerInfo& GetInfo() const = 0;
  virtual ErrInfo Start() = 0;
  virtual ErrInfo Stop(bool wait) = 0;
  virtual bool IsStarted() const = 0;
  virtual ErrInfo Log(const AudioBufferPtr& buffer) = 0;
  virtual ErrInfo Log(const void* data, std::size_t size) = 0;
  virtual ErrInfo DeleteExpiredLogs() = 0;
};

// A raw byte file: created or truncated on construction, closed on destruction.
class FileWriter final : public cmn::IFileDestination {
 public:
  explicit FileWriter(const std::wstring& path);
  bool Append(const unsigned char* data, unsigned long length) override;
  bool Flush() override;
  std::uint64_t GetBytesWritten() const { return m_written; }

 private:
  fs::Owned<fs::IFile> m_file;
  std::uint64_t m_written = 0;
};

class AudioLogger final : public IAudioLogger {
 public:
  enum class Type { None = 0, Raw = 1, Wav = 2, Mp3 = 3 };
  // The time a block completes, in local time or UTC.
  using Clock = std::function<DateTime::UnpackedValue(bool localTime)>;

  explicit AudioLogger(std::shared_ptr<os::BackgroundWorker> worker);
  ~AudioLogger() override;
  AudioLogger(const AudioLogger&) = delete;
  AudioLogger& operator=(const AudioLogger&) = delete;

  ErrInfo Init(const AudioLoggerInfo& info) override;
  const AudioLoggerInfo& GetInfo() const override { return m_info; }
  ErrInfo Start() override;
  // Writes the whole frames of a partly filled block, closes the file (the MP3 encoder flushed
  // into it) and, with wait, returns after the file work is done.
  ErrInfo Stop(bool wait) override;
  bool IsStarted() const override { return m_started; }
  ErrInfo Log(const AudioBufferPtr& buffer) override;
  ErrInfo Log(const void* data, std::size_t size) override;
  ErrInfo DeleteExpiredLogs() override;
  // Queues the removal of the day folders before that day (days since 1970-01-01).
  void DeleteLogsBefore(std::uint64_t day);

  Type GetType() const { return m_type; }
  std::size_t GetBlockSize() const { return m_blockSize; }
  void SetClock(Clock clock) { m_clock = std::move(clock); }
  // Waits until every queued job of this logger (files and expiry) is done.
  void WaitAllJobs();
  // Lowers the data a WAV file may take before the next one opens (the 32-bit sizes' limit).
  void SetWaveDataLimitForTest(std::uint64_t bytes);

  class AsyncTaskChain;

 private:
  ErrInfo _Accumulate(const unsigned char* data, std::size_t size);
  void _HandOver(std::size_t bytes);
  DateTime::UnpackedValue _Now() const;

  Type m_type = Type::None;
  std::shared_ptr<os::BackgroundWorker> m_worker;
  AudioLoggerInfo m_info;
  std::size_t m_blockSize = 0;
  std::size_t m_frameBytes = 1;
  std::shared_ptr<AudioFormat> m_recordFormat;
  AudioBufferPtr m_conversion;
  std::shared_ptr<std::wstring> m_parentFolder;
  DateTime::UnpackedValue m_fileDate;
  std::uint64_t m_periodStart = 0;
  std::vector<unsigned char> m_block;
  std::size_t m_blockFill = 0;
  std::shared_ptr<AsyncTaskChain> m_chain;
  bool m_started = false;
  unsigned long m_expiryWorkflow;
  Clock m_clock;
};

std::unique_ptr<IAudioLogger> CreateAudioLogger(std::shared_ptr<os::BackgroundWorker> worker);

}  // namespace media
