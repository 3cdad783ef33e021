/*
 * Records audio or raw bytes into files that change with the day, the configured period and the
 * WAV size limit. Init chooses WAV, MP3 or raw and sets the block size, Start queues the parent
 * folder's creation, and Log fills a block on the caller's thread. Each full block goes through
 * _HandOver, which queues a file change first if one is due and then the write. The jobs in
 * AsyncTaskChain own the open file and the encoder, so code outside them waits for the jobs before
 * changing that state. Expired day folders are deleted under a separate workflow.
 */
#include "media/files/AudioLogger.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/fspath.h"
#include "base/utfconv.h"
#include "core/BackgroundWorker.h"
#include "media/codecs/Mpeg.h"
#include "media/files/WaveFileWriter.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"

namespace media {

namespace {

// Atomic, so loggers made on different threads still get distinct workflow numbers; each logger
// draws one for its file jobs and one for expiry.
std::atomic<unsigned long> g_nextWorkflow{0x4C4F4700};

unsigned long NewWorkflow() { return g_nextWorkflow.fetch_add(1); }

// A bare ERR_INFO() is the success result throughout; a failure starts from one and adds its text.
ErrInfo Fail(const wchar_t* text) {
  ErrInfo e = ERR_INFO();
  e.StrError(text);
  return e;
}

std::wstring DateText(const DateTime::UnpackedValue& t) {
  wchar_t buf[16];
  t.FormatDate(buf, L'-');
  return buf;
}

// HH-MM-SS: the time text without its milliseconds.
std::wstring TimeText(const DateTime::UnpackedValue& t) {
  wchar_t buf[16];
  // The separator is a dash because Windows file names cannot contain a colon.
  t.FormatTime(buf, L'-');
  return std::wstring(buf, 8);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A name that begins with YYYY-MM-DD of a real date from 1970 on: its day number.
bool DayOfFolderName(const std::wstring& name, std::uint64_t& day) {
  // Characters after the tenth are ignored, so a folder named "2024-05-01 copy" counts as that day
  // and expires with it.
  if (name.size() < 10) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? name[i] != L'-' : (name[i] < L'0' || name[i] > L'9')) return false;
  }
  auto num = [&](std::size_t at, std::size_t n) {
    unsigned v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + static_cast<unsigned>(name[at + i] - L'0');
    return v;
  };
  const unsigned y = num(0, 4), m = num(5, 2), d = num(8, 2);
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1970 || m < 1 || m > 12 || d < 1) return false;
  if (d > kDays[m - 1] + (m == 2 && IsLeap(y) ? 1u : 0u)) return false;
  // Days from 1970-01-01 by the proleptic Gregorian calendar.
  const int yy = static_cast<int>(m <= 2 ? y - 1 : y);
  // Years are counted from March, which puts the leap day last, and grouped into eras of 400 years
  // or 146097 days. For 1970-01-01, yy is 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080; 4 *
  // 146097 + 135080 - 719468 gives day 0.
  const int era = yy / 400;
  const int yoe = yy - era * 400;
  const int mp = static_cast<int>(m > 2 ? m - 3 : m + 9);
  // (153 * mp + 2) / 5 is the number of days before the month, counted from March: 31 for April
  // (mp 1) and 61 for May (mp 2).
  const int doy = (153 * mp + 2) / 5 + static_cast<int>(d) - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  day = static_cast<std::uint64_t>(era * 146097 + doe - 719468);
  return true;
}

// Goes through the folder name's text so that today and the folders are numbered by the same rule.
// A date that does not parse gives 0, which makes DeleteExpiredLogs remove nothing.
std::uint64_t DayNumber(const DateTime::UnpackedValue& t) {
  std::uint64_t day = 0;
  DayOfFolderName(DateText(t), day);
  return day;
}

}  // namespace

// ---- raw file writer ------------------------------------------------------------------------

FileWriter::FileWriter(const std::wstring& path)
    : m_file(fs::fsys->OpenFile(path.c_str(), fs::OpenWrite | fs::OpenTruncate)) {}

// The file takes 32-bit lengths, so a longer block is refused rather than cut. A short write
// counts as a failure and leaves m_written unchanged.
bool FileWriter::Append(const unsigned char* data, unsigned long length) {
  if (!m_file || data == nullptr || length > 0xFFFFFFFFul) return false;
  std::uint32_t written = 0;
  const bool ok = m_file->Write(data, static_cast<std::uint32_t>(length), written) && written == length;
  if (ok) m_written += length;
  return ok;
}

bool FileWriter::Flush() { return m_file && m_file->Flush(); }

// ---- the file side --------------------------------------------------------------------------

// Everything here runs as jobs of one workflow, one at a time; the logger only queues them.
class AudioLogger::AsyncTaskChain : public std::enable_shared_from_this<AudioLogger::AsyncTaskChain> {
 public:
  // The object must be owned by a shared_ptr, because _Queue calls shared_from_this.
  explicit AsyncTaskChain(std::shared_ptr<os::BackgroundWorker> worker)
      : m_worker(std::move(worker)), m_workflow(NewWorkflow()) {}

  // Prepares the destination factory (and the MP3 encoder) for the type; false when the writer
  // or the codec cannot be made. Runs on the caller's thread after the earlier jobs are done.
  bool Init(Type type, const AudioLoggerInfo& info, std::shared_ptr<AudioFormat> recordFormat) {
    // Queued jobs use the fields set below, so they have to finish before this thread changes
    // them.
    WaitAllJobsCompleted();
    m_info = info;
    m_type = type;
    m_encoder.reset();
    m_destination.reset();
    // Forgetting the day folder makes the next open look for it again under the new parent.
    m_dayFolder.clear();
    switch (type) {
      case Type::Wav: {
        const PcmFormatInfo& pcm = GetPcmFormatInfo(recordFormat->GetCodecType());
        const std::uint32_t rate = recordFormat->GetSampleFrequency(), channels = recordFormat->GetNumberOfChannels();
        m_extension = L".wav";
        // The factory runs later on the worker, so it captures rate, channels and the PCM
        // description by value.
        m_factory = [=](const std::wstring& path) -> std::unique_ptr<cmn::IFileDestination> {
          std::unique_ptr<RIFF::IWaveFileWriter2> writer(RIFF::CreateWaveFileWriter2(path.c_str()));
          writer->SetAudioFormat(rate, channels, pcm.bitsPerSample, pcm.isFloat);
          return writer;
        };
        return true;
      }
      case Type::Mp3: {
        MPEG::EncoderSettings s;
        s.SetDefaults(3);
        s.inSampleRate = recordFormat->GetSampleFrequency();
        const CodecParametersPtr pars = info.format.GetCodecSpecificParameters();
        // Without codec parameters the bitrate is 64; parameters of a kind other than MP3 leave
        // the one from SetDefaults.
        if (!pars) {
          s.bitrate = 64;
        } else if (const Mp3AudioCodecParameters* mp3 = *pars) {
          s.bitrate = mp3->bitRate;
        }
        // Mode 3 is single channel and 1 is joint stereo; _Write derives its frame size from this
        // choice.
        s.mode = recordFormat->GetNumberOfChannels() == 1 ? 3 : 1;
        s.quality = 5;
        if (!s.CheckSelectEncodingParameters()) return false;
        m_encoder.reset(MPEG::Encoder::Create(s));
        if (!m_encoder) return false;
        m_extension = L".mp3";
        m_factory = [](const std::wstring& path) { return std::make_unique<FileWriter>(path); };
        return true;
      }
      case Type::Raw:
        // The extension is appended to the path as it stands, so a custom one must bring its own
        // dot.
        m_extension = info.fileExtension.empty() ? L".raw" : info.fileExtension;
        m_factory = [](const std::wstring& path) { return std::make_unique<FileWriter>(path); };
        return true;
      default: return false;
    }
  }

  void CreateFolder(std::shared_ptr<const std::wstring> path) {
    _Queue([path](AsyncTaskChain&) { fs::fsys->CreateDir(path->c_str()); });
  }

  void OpenFile(std::shared_ptr<const std::wstring> parent, DateTime::UnpackedValue time, bool usePrefix,
                std::wstring prefix) {
    _Queue([=](AsyncTaskChain& c) { c._Open(*parent, time, usePrefix, prefix); });
  }

  void WriteBlock(std::vector<unsigned char>&& block, std::size_t bytes) {
    // The job owns the block. Its size can exceed the recorded part, as after Stop, so the count
    // travels with it.
    _Queue([b = std::move(block), bytes](AsyncTaskChain& c) { c._Write(b.data(), bytes); });
  }

  void CloseFile() {
    _Queue([](AsyncTaskChain& c) { c._Close(); });
  }

  void SetWaveDataLimit(std::uint64_t bytes) {
    // _Write reads the limit inside jobs, so they must be done before it changes.
    WaitAllJobsCompleted();
    m_waveLimit = bytes;
  }

  void WaitAllJobsCompleted() {
    if (m_worker) m_worker->Wait(m_workflow);
  }

 private:
  void _Queue(std::function<void(AsyncTaskChain&)> job) {
    // Without a worker the job is dropped, so the calls succeed but no file is written.
    if (!m_worker) return;
    // Holding self keeps the chain alive until the job has run, even if the logger has been
    // destroyed meanwhile.
    m_worker->AddJob(m_workflow, [self = shared_from_this(), job = std::move(job)] { job(*self); });
  }

  void _Open(const std::wstring& parent, const DateTime::UnpackedValue& time, bool usePrefix,
             const std::wstring& prefix) {
    // With a prefix the file lies directly in the parent, such as "rec_2024-05-01_13-30-00";
    // otherwise it is "13-30-00" inside the folder "2024-05-01". The expiry job looks into day
    // folders alone, so prefixed files are not touched by it.
    std::wstring base;
    if (usePrefix && !prefix.empty()) {
      base = fs::JoinPaths(parent, prefix + L"_" + DateText(time) + L"_" + TimeText(time));
    } else {
      const std::wstring day = fs::JoinPaths(parent, DateText(time));
      // The folder is checked or created when the day changes. If that fails, m_dayFolder keeps
      // its former value and recording goes on in the earlier folder.
      if (day != m_dayFolder) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(text::UTF16_UTF8(day), ec)) ||
            fs::fsys->CreateDir(day.c_str()))
          m_dayFolder = day;
      }
      if (m_dayFolder.empty()) {
        // No day folder has ever been available, so the file is closed and _Write discards blocks
        // until a later open succeeds.
        _Close();
        return;
      }
      base = fs::JoinPaths(m_dayFolder, TimeText(time));
    }
    // Kept for _Write, which continues under the same base name when a WAV file reaches its limit:
    // "13-30-00.wav" is followed by "13-30-00_1.wav".
    m_lastBase = base;
    _OpenUnique(base);
  }

  // A name already taken (a recording of the same second) gets "_1", "_2", ...: a recording is
  // never truncated.
  void _OpenUnique(const std::wstring& base) {
    // Closing first lets the encoder's remaining frames go into the old file before m_destination
    // changes.
    _Close();
    std::wstring path = base + m_extension;
    for (unsigned n = 1; n < 10000; ++n) {
      std::error_code ec;
      if (!std::filesystem::exists(std::filesystem::symlink_status(text::UTF16_UTF8(path), ec))) break;
      path = base + L"_" + std::to_wstring(n) + m_extension;
    }
    m_destination = m_factory(path);
    m_fileBytes = 0;
  }

  void _Write(const unsigned char* data, std::size_t bytes) {
    if (!m_destination) return;
    // An encoder exists for MP3 alone; WAV and raw blocks are appended as they are.
    if (!m_encoder) {
      // A WAV file ends before its data passes what the 32-bit sizes describe.
      if (m_type == Type::Wav && m_fileBytes + bytes > m_waveLimit) _OpenUnique(m_lastBase);
      // Counts what was really appended, so a failed write does not bring the WAV limit closer.
      if (m_destination->Append(data, bytes)) m_fileBytes += bytes;
      return;
    }
    // The encoder is fed 32-bit float samples, so a frame has 4 bytes in mono and 8 in stereo.
    const unsigned frameBytes = m_encoder->settings.mode == 3 ? 4 : 8;
    const unsigned frames = static_cast<unsigned>(bytes / frameBytes);
    m_out.resize(std::max<std::size_t>(16384, m_encoder->GetOutputBufferSize(frames)));
    unsigned written = 0;
    const float* samples = reinterpret_cast<const float*>(data);
    unsigned r = m_encoder->Encode(samples, frames, m_out.data(), static_cast<unsigned>(m_out.size()), written);
    // The first call hands over the samples; the calls with 0 frames fetch output still pending,
    // until nothing more is written.
    while (r == MPEG::kDone && written != 0) {
      m_destination->Append(m_out.data(), written);
      r = m_encoder->Encode(samples, 0, m_out.data(), static_cast<unsigned>(m_out.size()), written);
    }
  }

  // Finishes the current file; the MP3 encoder's remaining frames go into it and the encoder
  // starts a fresh stream for the next file.
  void _Close() {
    if (m_destination && m_encoder) {
      // The buffer may still be empty if no block was encoded yet, so it gets at least 16384
      // bytes, and a larger one is not shrunk.
      m_out.resize(std::max<std::size_t>(m_out.size(), 16384));
      unsigned written = 0;
      if (m_encoder->Flush(m_out.data(), static_cast<unsigned>(m_out.size()), written) == MPEG::kDone && written != 0)
        m_destination->Append(m_out.data(), written);
      m_encoder->InitStream();
    }
    // There is no separate close call: destroying the destination ends the file.
    m_destination.reset();
  }

  std::shared_ptr<os::BackgroundWorker> m_worker;
  unsigned long m_workflow;
  AudioLoggerInfo m_info;
  Type m_type = Type::None;
  std::wstring m_extension;
  // Makes the destination for a path; chosen by Init for the type and called by _OpenUnique for
  // each new file.
  std::function<std::unique_ptr<cmn::IFileDestination>(const std::wstring&)> m_factory;
  std::unique_ptr<cmn::IFileDestination> m_destination;
  // Data bytes in the current file, kept for WAV and raw and compared with m_waveLimit for WAV.
  std::uint64_t m_fileBytes = 0;
  std::uint64_t m_waveLimit = RIFF::kMaxWaveDataBytes;
  // The last day folder found or created; empty until there is one.
  std::wstring m_dayFolder;
  std::wstring m_lastBase;
  std::unique_ptr<MPEG::Encoder> m_encoder;
  std::vector<unsigned char> m_out;
};

// ---- the logger -----------------------------------------------------------------------------

AudioLogger::AudioLogger(std::shared_ptr<os::BackgroundWorker> worker)
    : m_worker(std::move(worker)),
      m_chain(std::make_shared<AsyncTaskChain>(m_worker)),
      m_expiryWorkflow(NewWorkflow()) {}

// Queues the close without waiting for it. A partly filled block reaches the file through Stop, so
// call that first to keep the end of a recording.
AudioLogger::~AudioLogger() {
  if (m_started) {
    m_started = false;
    m_chain->CloseFile();
  }
  m_type = Type::None;
}

DateTime::UnpackedValue AudioLogger::_Now() const {
  // A clock that has been set replaces the system time and is told whether local time is wanted.
  if (m_clock) return m_clock(m_info.localTime);
  DateTime::UnpackedValue now;
  if (m_info.localTime) now.SetCurrentLocalTime();
  else now.SetCurrentUtcTime();
  return now;
}

ErrInfo AudioLogger::Init(const AudioLoggerInfo& info) {
  if (m_started) return Fail(L"Cannot init: already started");
  if (info.parentFolder.empty()) return Fail(L"Cannot init: parent folder is empty");
  // Stays None until the last step below, so after a failure from here on Start refuses to run.
  m_type = Type::None;
  const AudioFormat& format = info.format;
  const AudioCodecType codec = format.GetCodecType();
  Type type = Type::Raw;
  std::shared_ptr<AudioFormat> record;
  std::uint64_t blockSize = info.blockLength;
  // The block length means bytes for raw data and milliseconds for audio. Zero becomes 100 ms for
  // audio but is an error for raw data.
  const std::uint64_t ms = info.blockLength == 0 ? 100 : info.blockLength;
  if (IsValidAudioType(codec)) {
    if (!format.IsValidAudioFormat()) return Fail(L"Cannot init: invalid file format");
    if (IsPcmAudioType(codec)) {
      const PcmFormatInfo& pcm = GetPcmFormatInfo(codec);
      // RIFF/WAVE stores samples little-endian and interleaved, so big-endian and planar layouts
      // are refused.
      if (pcm.isMsbFirst || pcm.isPlanar) return Fail(L"Cannot init: not possible PCM format for RIFF/WAVE");
      type = Type::Wav;
      record = std::make_shared<AudioFormat>(format);
      record->SetNumberOfChannels(std::min<std::uint32_t>(format.GetNumberOfChannels(), 8));
    } else if (codec == AudioCodecType::MP3) {
      type = Type::Mp3;
      record = std::make_shared<AudioFormat>(AudioCodecType::PCM32Float, format.GetSampleFrequency(),
                                             std::min<std::uint32_t>(format.GetNumberOfChannels(), 2));
    } else {
      return Fail(L"Cannot init: unimplemented file format");
    }
    blockSize = ByteSizeFromMilliseconds(*record, ms);
  }
  std::size_t frameBytes = 1;
  if (record) {
    frameBytes = record->GetPcmFrameSize();
    // A block must hold whole frames, or a file change could split one: 1003 bytes with 4-byte
    // frames become 1000.
    blockSize -= blockSize % frameBytes;
  }
  if (blockSize == 0) return Fail(L"Cannot init: zero length buffer-accumulator");

  m_info = info;
  m_parentFolder = std::make_shared<std::wstring>(info.parentFolder);
  // A blank date makes the first block handed over count as a new day, which opens the first file.
  m_fileDate = DateTime::UnpackedValue();
  m_periodStart = 0;
  m_blockSize = static_cast<std::size_t>(blockSize);
  m_frameBytes = frameBytes;
  m_block.assign(m_blockSize, 0);
  m_blockFill = 0;
  m_recordFormat = record;
  // The conversion buffer has the previous record format; Log allocates a new one when it needs
  // it.
  m_conversion.reset();
  if (!m_chain->Init(type, info, record)) return Fail(L"Cannot init: Writer/codec creation error");
  m_type = type;
  return ERR_INFO();
}

ErrInfo AudioLogger::Start() {
  if (m_started) return ERR_INFO();
  if (m_type == Type::None) return Fail(L"Cannot start: not initialized");
  // Queued before any OpenFile, so the parent exists by the time a day folder is made in it. The
  // first file is opened when a block is handed over, not here.
  m_chain->CreateFolder(m_parentFolder);
  m_started = true;
  return ERR_INFO();
}

ErrInfo AudioLogger::Stop(bool wait) {
  if (!m_started) return ERR_INFO();
  // The whole frames of a partly filled block are recording too.
  const std::size_t whole = m_blockFill - m_blockFill % m_frameBytes;
  // Must come before CloseFile is queued, or the last block would find no open file.
  if (whole != 0) _HandOver(whole);
  m_started = false;
  m_chain->CloseFile();
  // Forgetting the date makes the next recording open a new file even within the same period.
  m_fileDate = DateTime::UnpackedValue();
  m_periodStart = 0;
  // Waits for the file jobs but not for expiry; WaitAllJobs covers both.
  if (wait) m_chain->WaitAllJobsCompleted();
  return ERR_INFO();
}

void AudioLogger::SetWaveDataLimitForTest(std::uint64_t bytes) { m_chain->SetWaveDataLimit(bytes); }

void AudioLogger::WaitAllJobs() {
  m_chain->WaitAllJobsCompleted();
  if (m_worker) m_worker->Wait(m_expiryWorkflow);
}

ErrInfo AudioLogger::Log(const AudioBufferPtr& buffer) {
  if (!buffer) return Fail(L"Cannot log: empty audiobuffer ptr");
  if (m_type != Type::Wav && m_type != Type::Mp3)
    return Fail(L"Cannot log: method with audiobuffer cannot be used for raw data or Init() wasn't invoked");
  if (!buffer->IsPcmAudioBuffer() || !buffer->IsValidAudioBuffer())
    return Fail(L"Cannot log: audiobuffer with invalid format");
  const AudioFormat& f = *buffer->GetAudioFormat();
  // A buffer already in the record format is taken straight from its memory, without the detour
  // through m_conversion.
  if (f.GetCodecType() == m_recordFormat->GetCodecType() &&
      f.GetNumberOfChannels() == m_recordFormat->GetNumberOfChannels() &&
      f.GetSampleFrequency() == m_recordFormat->GetSampleFrequency())
    return _Accumulate(buffer->GetMemoryPtr(), buffer->GetNumPcmSamples().count * m_frameBytes);
  if (!m_conversion) m_conversion = AudioBuffer::Allocate(*m_recordFormat);
  if (!m_conversion) return Fail(L"Cannot log: audiobuffer with invalid format");
  const SampleCounter frames = buffer->GetNumPcmSamples();
  if (!m_conversion->SetPcmSampleSize(frames, false)) return Fail(L"Cannot log: audiobuffer with invalid format");
  // The count that CopyAudio reports, not the one requested, decides how much is logged.
  const SampleCounter copied = m_conversion->CopyAudio(*buffer, 0, 0, frames);
  return _Accumulate(m_conversion->GetMemoryPtr(), static_cast<std::size_t>(copied.count) * m_frameBytes);
}

ErrInfo AudioLogger::Log(const void* data, std::size_t size) {
  if (m_type != Type::Raw) return Fail(L"Cannot log: method must be used for raw data");
  return _Accumulate(static_cast<const unsigned char*>(data), size);
}

ErrInfo AudioLogger::_Accumulate(const unsigned char* data, std::size_t size) {
  if (!m_started) return Fail(L"Cannot log: logger is not started");
  if (size == 0) return Fail(L"Cannot log: data size is 0");
  if (data == nullptr) return Fail(L"Cannot log: data pointer is null");
  while (size != 0) {
    // The subtraction below is unsigned and would wrap to a huge length if the fill ever exceeded
    // the block size.
    if (m_blockFill > m_blockSize) {
      Stop(false);
      Start();
      return Fail(L"Cannot log: something went wrong: free space in block is less than 0; Logger was restarted");
    }
    // With 1000-byte blocks and 900 bytes filled, 1200 new bytes go in as 100, 1000 and 100: two
    // blocks are handed over and 100 bytes stay.
    const std::size_t take = std::min(size, m_blockSize - m_blockFill);
    std::memcpy(m_block.data() + m_blockFill, data, take);
    m_blockFill += take;
    data += take;
    size -= take;
    if (m_blockFill == m_blockSize) _HandOver(m_blockSize);
  }
  return ERR_INFO();
}

// Hands the first `bytes` of the accumulator to the file side; what follows them moves to the
// front of a fresh accumulator.
void AudioLogger::_HandOver(std::size_t bytes) {
  // The time is taken when the block is handed over, so a file is named after the end of its first
  // block.
  const DateTime::UnpackedValue now = _Now();
  const std::uint64_t minutes = std::uint64_t{now.hour} * 60 + now.minute;
  const std::uint64_t period = m_info.filePeriodMinutes;
  // Rounds the time down to the start of its period: 13:47 is minute 827, and with 30-minute
  // periods the slot is 810, or 13:30. A period of 0 gives one file per day.
  const std::uint64_t slot = period == 0 ? 0 : period * (minutes / period);
  const auto day = [](const DateTime::UnpackedValue& t) { return std::tuple(t.year, t.month, t.day); };
  const bool newDay = day(now) > day(m_fileDate);
  // Both tests ask for a later value, so a clock that is set back does not start a new file.
  if (newDay || slot > m_periodStart) {
    m_fileDate = now;
    m_periodStart = slot;
    // Queued before the block below, so the block that triggers the change is the first in the new
    // file.
    m_chain->OpenFile(m_parentFolder, now, m_info.useNamePrefix, m_info.namePrefix);
  }
  std::vector<unsigned char> next(m_blockSize, 0);
  const std::size_t rest = m_blockFill - bytes;
  if (rest != 0) std::memcpy(next.data(), m_block.data() + bytes, rest);
  m_block.swap(next);
  m_blockFill = rest;
  // After the swap, next is the old block with the recorded data, while m_block already holds the
  // rest.
  m_chain->WriteBlock(std::move(next), bytes);
  // Expiry is thus checked with the first block of each new day and of each recording.
  if (newDay) DeleteExpiredLogs();
}

ErrInfo AudioLogger::DeleteExpiredLogs() {
  if (m_info.keepDays == 0) return ERR_INFO();
  const std::uint64_t today = DayNumber(_Now());
  // The test keeps the unsigned subtraction from wrapping. With 7 days kept on day 19800, folders
  // before day 19793 go and 19793 itself stays.
  if (today >= m_info.keepDays) DeleteLogsBefore(today - m_info.keepDays);
  return ERR_INFO();
}

// Only real day folders (never through a link) and only regular files in them are removed.
void AudioLogger::DeleteLogsBefore(std::uint64_t day) {
  if (!m_worker || !m_parentFolder) return;
  // Captures the path handle and the day but not the logger, so the job can outlive it. Its own
  // workflow keeps deletions out of the order of the file jobs.
  m_worker->AddJob(m_expiryWorkflow, [parent = m_parentFolder, day] {
    namespace stdfs = std::filesystem;
    std::error_code ec;
    // The error_code forms report failures without throwing; an error here ends the scan.
    for (stdfs::directory_iterator it(text::UTF16_UTF8(*parent), ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code sec;
      if (!stdfs::is_directory(it->symlink_status(sec))) continue;
      std::uint64_t folderDay = 0;
      if (!DayOfFolderName(it->path().filename().wstring(), folderDay) || folderDay >= day) continue;
      std::error_code fec;
      // Subfolders and links inside a day folder are left alone, and then the folder itself stays
      // as well.
      for (stdfs::directory_iterator f(it->path(), fec), fend; !fec && f != fend; f.increment(fec)) {
        std::error_code rec;
        if (stdfs::is_regular_file(f->symlink_status(rec))) stdfs::remove(f->path(), rec);
      }
      stdfs::remove(it->path(), sec);  // only when empty
    }
  });
}

std::unique_ptr<IAudioLogger> CreateAudioLogger(std::shared_ptr<os::BackgroundWorker> worker) {
  return std::make_unique<AudioLogger>(std::move(worker));
}

}  // namespace media
