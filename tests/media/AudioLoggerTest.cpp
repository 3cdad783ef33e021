// Audio logger on a worker with a set clock: file names, day folders, periods and days, expiry,
// raw extensions, channel caps, MP3 files of the logged length, Stop and Start within a second,
// the WAV size roll-over and every error text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/fsapi.h"
#include "core/BackgroundWorker.h"
#include "media/codecs/Mpeg.h"
#include "media/files/AudioLogger.h"
#include "mediatypes/RiffAudioFileInfo.h"

namespace {

namespace stdfs = std::filesystem;
using media::AudioCodecType;
using media::AudioFormat;

// Only the six fields below are set, and nothing checks that they form a real date. Anything else
// in the struct stays as its default construction leaves it.
DateTime::UnpackedValue At(std::uint16_t y, std::uint16_t mo, std::uint16_t d, std::uint16_t h, std::uint16_t mi,
                           std::uint16_t s) {
  DateTime::UnpackedValue t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

// A missing or unreadable file gives an empty vector rather than an error, because the iterator of
// a stream that failed to open equals the end iterator at once. Callers therefore notice a missing
// file through a size that does not match.
std::vector<unsigned char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// When ok is false, either the file could not be opened or Setup refused it. In the first case
// info is still in its default state.
struct WaveRead {
  bool ok = false;
  RIFF::AudioFileInfo info;
};
WaveRead ReadWave(const std::string& path) {
  WaveRead r;
  fs::IFile* f = fs::fsys->OpenFile(path.c_str(), fs::OpenRead);
  if (f == nullptr) return r;
  r.ok = r.info.Setup(f);
  // The file object goes away here while info is returned, so callers can rely only on what Setup
  // has already read from the file.
  fs::Destroy(f);
  return r;
}

// The loggers are locals of the test bodies, so they are gone before TearDown stops the worker
// threads that they write through. A logger kept as a fixture member would outlive those threads.
class AudioLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_worker = std::make_shared<os::BackgroundWorker>(L"logger-test");
    m_worker->StartThreads(2);
    // The folder is only named here, not created. Tests that do not create it themselves depend on
    // the logger making the parent folder along with the day folder.
    m_parent = m_dir.path() + "/Capture";
  }
  void TearDown() override { m_worker->StopThreads(); }

  // Returns a logger that is not yet initialized and leaves its settings in m_info, so a test can
  // change fields before it calls Init(m_info). A further call replaces m_info as a whole, so a
  // prefix, extension or block length set for an earlier logger does not carry over.
  std::unique_ptr<media::AudioLogger> Make(const AudioFormat& format, std::uint64_t period = 5,
                                           std::uint64_t keepDays = 0) {
    auto logger = std::make_unique<media::AudioLogger>(m_worker);
    // The clock reads m_now at the time of the call and ignores its argument, so the choice of
    // local or universal time has no effect on the names. Tests move m_now straight after Log
    // returns, without waiting, so the time of a block has to be taken inside Log and not later on
    // a worker thread. The captured pointer also means that a logger must not outlive the fixture.
    logger->SetClock([this](bool) { return m_now; });
    media::AudioLoggerInfo info;
    info.format = format;
    // Widens byte by byte, which is right for ASCII paths only; the temporary folder's path is
    // taken to be one.
    info.parentFolder = std::wstring(m_parent.begin(), m_parent.end());
    info.filePeriodMinutes = period;
    info.keepDays = keepDays;
    info.localTime = true;
    m_info = info;
    return logger;
  }

  // Logs frames of a PCM16 buffer of the logger's format.
  static void LogFrames(media::AudioLogger& logger, const AudioFormat& format, std::size_t frames, short value = 100) {
    // The ASSERT macros need a function that returns void, and a failure leaves only this helper:
    // the calling test is marked as failed but runs on.
    auto buffer = media::AudioBuffer::Allocate(format, media::SampleCounter(static_cast<std::int64_t>(frames)));
    ASSERT_TRUE(buffer);
    short* s = reinterpret_cast<short*>(buffer->GetMemoryPtr());
    // Samples of all channels lie in one run, so the count is frames times channels: 4800 stereo
    // frames are 9600 shorts.
    for (std::size_t i = 0; i < frames * format.GetNumberOfChannels(); ++i) s[i] = value;
    ASSERT_TRUE(logger.Log(buffer).IsOk());
  }

  std::string Path(const std::string& rel) const { return m_parent + "/" + rel; }

  // Declared first and so destroyed last, after the other members that refer to the folder.
  test::TempDir m_dir;
  std::shared_ptr<os::BackgroundWorker> m_worker;
  std::string m_parent;
  // 09:41:07 lies inside a five-minute period and not on its edge, so a file called 09-41-07 shows
  // that names come from the time of the data and not from the start of the period.
  DateTime::UnpackedValue m_now = At(2025, 3, 4, 9, 41, 7);
  media::AudioLoggerInfo m_info;
};

TEST_F(AudioLoggerTest, WavFilesByPeriodInDayFolders) {
  const AudioFormat f(AudioCodecType::PCM16Fixed, 48000, 2);
  auto logger = Make(f);
  ASSERT_TRUE(logger->Init(m_info).IsOk());
  // 48000 frames of 2 channels and 2 bytes make 192000 bytes a second, so 19200 bytes are 100 ms
  // or 4800 frames. The calls below log whole blocks of that size, except for the last one.
  EXPECT_EQ(logger->GetBlockSize(), 19200u);
  EXPECT_EQ(logger->GetType(), media::AudioLogger::Type::Wav);
  ASSERT_TRUE(logger->Start().IsOk());
  LogFrames(*logger, f, 4800);  // one block at 09:41:07
  // Minutes 41 and 44 both fall into the period from 40 to 44 (41 / 5 = 44 / 5 = 8), so this block
  // joins the first file and makes it 9600 frames long.
  m_now = At(2025, 3, 4, 9, 44, 59);
  LogFrames(*logger, f, 4800);
  // 45 / 5 = 9 begins a new period, so the logger changes files on this block although less than
  // five minutes have passed since the first one.
  m_now = At(2025, 3, 4, 9, 45, 0);
  LogFrames(*logger, f, 4800);
  LogFrames(*logger, f, 100);  // a partial block: written by Stop
  // The files are opened right after this call, so Stop(true) must not return before the queued
  // blocks and the partial one are written and the WAV header is complete.
  ASSERT_TRUE(logger->Stop(true).IsOk());
  const WaveRead first = ReadWave(Path("2025-03-04/09-41-07.wav"));
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.info.GetAudioSizeInSamples(), 9600u);
  EXPECT_EQ(first.info.GetNumChannels(), 2u);
  const WaveRead second = ReadWave(Path("2025-03-04/09-45-00.wav"));
  ASSERT_TRUE(second.ok);
  // One whole block of 4800 frames plus the 100 frames left over at Stop.
  EXPECT_EQ(second.info.GetAudioSizeInSamples(), 4900u);

  // Period 1: every minute starts a file; period 0: one file per day.
  for (std::uint64_t period : {1u, 0u}) {
    auto l = Make(f, period);
    ASSERT_TRUE(l->Init(m_info).IsOk());
    // Start runs while the clock still shows an earlier time than the first block, yet the
    // expected names are those of the blocks. A file is thus named when data arrives, not when the
    // logger starts.
    ASSERT_TRUE(l->Start().IsOk());
    // The period doubles as the seconds value. Both runs write into the same day folder, and this
    // keeps their first names apart: 00-00-01 for period 1 and 00-00-00 for period 0.
    m_now = At(2025, 3, 5, 0, 0, static_cast<std::uint16_t>(period));
    LogFrames(*l, f, 4800);
    m_now = At(2025, 3, 5, 0, 1, static_cast<std::uint16_t>(period));
    LogFrames(*l, f, 4800);
    m_now = At(2025, 3, 5, 23, 59, 59);
    LogFrames(*l, f, 4800);
    ASSERT_TRUE(l->Stop(true).IsOk());
  }
  EXPECT_EQ(ReadWave(Path("2025-03-05/00-00-01.wav")).info.GetAudioSizeInSamples(), 4800u);
  EXPECT_EQ(ReadWave(Path("2025-03-05/00-01-01.wav")).info.GetAudioSizeInSamples(), 4800u);
  EXPECT_EQ(ReadWave(Path("2025-03-05/23-59-59.wav")).info.GetAudioSizeInSamples(), 4800u);
  // With period 0 the three blocks, logged from midnight to 23:59:59, all land in the file named
  // after the first of them.
  EXPECT_EQ(ReadWave(Path("2025-03-05/00-00-00.wav")).info.GetAudioSizeInSamples(), 3u * 4800u);
}

TEST_F(AudioLoggerTest, PrefixNamesRawExtensionsAndChannelCaps) {
  const AudioFormat f(AudioCodecType::PCM16Fixed, 8000, 1);
  auto logger = Make(f);
  // With a prefix there is no day folder: the date moves into the file name, and the file lies
  // directly in the parent folder.
  m_info.useNamePrefix = true;
  m_info.namePrefix = L"ch1";
  ASSERT_TRUE(logger->Init(m_info).IsOk());
  ASSERT_TRUE(logger->Start().IsOk());
  LogFrames(*logger, f, 800);
  ASSERT_TRUE(logger->Stop(true).IsOk());
  EXPECT_TRUE(ReadWave(Path("ch1_2025-03-04_09-41-07.wav")).ok);

  // A given extension is used as it stands, while an empty one falls back to .raw.
  for (const wchar_t* ext : {L".pcm", L""}) {
    // A default-constructed format selects raw logging, where bytes are written without a header.
    // Make has also cleared the prefix set above, so these files go into day folders again.
    auto raw = Make(AudioFormat());
    m_info.fileExtension = ext;
    // 25 bytes are two blocks of 10 and a rest of 5. A file of exactly 25 bytes shows that Stop
    // writes the rest without padding it to a full block.
    m_info.blockLength = 10;
    ASSERT_TRUE(raw->Init(m_info).IsOk());
    EXPECT_EQ(raw->GetType(), media::AudioLogger::Type::Raw);
    ASSERT_TRUE(raw->Start().IsOk());
    const unsigned char bytes[25] = {1, 2, 3};
    ASSERT_TRUE(raw->Log(bytes, sizeof bytes).IsOk());
    ASSERT_TRUE(raw->Stop(true).IsOk());
    // Gives the next logger a name of its own: the two passes use seconds 07 and 08, and the
    // ten-channel logger after the loop gets 09.
    m_now.second = static_cast<std::uint16_t>(m_now.second + 1);
  }
  EXPECT_EQ(ReadAll(Path("2025-03-04/09-41-07.pcm")).size(), 25u);
  EXPECT_EQ(ReadAll(Path("2025-03-04/09-41-08.raw")).size(), 25u);

  // Ten channels are recorded as eight.
  const AudioFormat ten(AudioCodecType::PCM16Fixed, 8000, 10);
  auto wide = Make(ten);
  ASSERT_TRUE(wide->Init(m_info).IsOk());
  ASSERT_TRUE(wide->Start().IsOk());
  LogFrames(*wide, ten, 800);
  ASSERT_TRUE(wide->Stop(true).IsOk());
  const WaveRead eight = ReadWave(Path("2025-03-04/09-41-09.wav"));
  ASSERT_TRUE(eight.ok);
  EXPECT_EQ(eight.info.GetNumChannels(), 8u);
  // Dropping two channels must leave the length alone: 800 frames of ten samples go in, and 800
  // frames of eight come out.
  EXPECT_EQ(eight.info.GetAudioSizeInSamples(), 800u);
}

// Decodes a whole MP3 file to floats; the channel count comes back through `channels`.
std::vector<float> DecodeFile(const std::string& path, unsigned& channels) {
  const auto bytes = ReadAll(path);
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  std::vector<float> out, buf(1 << 16);
  const unsigned char* data = bytes.data();
  unsigned size = static_cast<unsigned>(bytes.size());
  // The whole file goes in with the first call. The following calls pass no input and only draw
  // out what the decoder still holds, until it answers with something other than kDone.
  for (;;) {
    unsigned w = 0;
    const unsigned r = d->Decode(data, size, buf.data(), static_cast<unsigned>(buf.size()), w);
    data = nullptr;
    size = 0;
    // w counts floats, not bytes or frames, and the samples of all channels follow one another.
    // The caller divides by the channel count to get frames.
    out.insert(out.end(), buf.begin(), buf.begin() + w);
    if (r != MPEG::kDone) break;
  }
  // Asked after the loop, when the decoder has seen the stream and knows its format.
  channels = d->GetInfo()->numChannels;
  return out;
}

TEST_F(AudioLoggerTest, Mp3FilesDecodeToTheLoggedLength) {
  struct Case {
    std::uint32_t channels;
    unsigned recorded;
  } cases[] = {{1, 1}, {2, 2}, {6, 2}};
  for (const Case& c : cases) {
    const AudioFormat f(AudioCodecType::MP3, 48000, c.channels);
    // The logger is set up for MP3 but takes PCM16 buffers of the same rate and channel count, so
    // encoding happens inside it.
    const AudioFormat pcm(AudioCodecType::PCM16Fixed, 48000, c.channels);
    auto logger = Make(f);
    ASSERT_TRUE(logger->Init(m_info).IsOk());
    EXPECT_EQ(logger->GetType(), media::AudioLogger::Type::Mp3);
    ASSERT_TRUE(logger->Start().IsOk());
    // 49234 frames are no multiple of the 1152 samples in an MP3 frame (42 frames and 850
    // samples), so the end of the recording needs padding and would be lost if Stop did not flush
    // the encoder.
    const std::size_t logged = 48000 + 1234;
    auto buffer = media::AudioBuffer::Allocate(pcm, media::SampleCounter(static_cast<std::int64_t>(logged)));
    short* s = reinterpret_cast<short*>(buffer->GetMemoryPtr());
    // A 1 kHz tone, the same in each channel, with 48 samples to a cycle.
    for (std::size_t i = 0; i < logged; ++i)
      for (std::uint32_t ch = 0; ch < c.channels; ++ch)
        s[i * c.channels + ch] = static_cast<short>(8000 * std::sin(2 * std::numbers::pi * 1000.0 * double(i) / 48000));
    ASSERT_TRUE(logger->Log(buffer).IsOk());
    ASSERT_TRUE(logger->Stop(true).IsOk());
    unsigned channels = 0;
    const auto decoded = DecodeFile(Path("2025-03-04/09-41-07.mp3"), channels);
    EXPECT_EQ(channels, c.recorded) << c.channels;
    // The lower bound of 1 avoids a division by zero when nothing could be decoded; the length
    // check below then fails in the normal way.
    const std::size_t frames = decoded.size() / std::max(channels, 1u);
    // The encoder's delay (576 + 529) and padding to a whole frame come on top.
    EXPECT_GE(frames, logged) << c.channels;
    // The limit is 49234 + 1105 + 1152 = 51491 frames. Reaching it would mean at least one whole
    // frame more than delay and padding account for.
    EXPECT_LT(frames, logged + 1105 + 1152) << c.channels;
    // All cases run at the same clock time and so want the same file name. Without this clean-up
    // the next file would get a suffix, and the test would decode the recording of the case
    // before.
    stdfs::remove_all(m_parent);
  }
}

// Stop and Start within one second: the second file gets "_1" and the first stays whole.
TEST_F(AudioLoggerTest, StopAndStartInOneSecondKeepBothRecordings) {
  const AudioFormat f(AudioCodecType::PCM16Fixed, 8000, 1);
  auto logger = Make(f);
  ASSERT_TRUE(logger->Init(m_info).IsOk());
  // The clock stands still and Init is not repeated, so one logger has to pick a free name at each
  // new run. The three lengths differ to show which run ended up in which file.
  for (std::size_t frames : {800u, 1600u, 2400u}) {
    ASSERT_TRUE(logger->Start().IsOk());
    LogFrames(*logger, f, frames);
    ASSERT_TRUE(logger->Stop(true).IsOk());
  }
  EXPECT_EQ(ReadWave(Path("2025-03-04/09-41-07.wav")).info.GetAudioSizeInSamples(), 800u);
  EXPECT_EQ(ReadWave(Path("2025-03-04/09-41-07_1.wav")).info.GetAudioSizeInSamples(), 1600u);
  EXPECT_EQ(ReadWave(Path("2025-03-04/09-41-07_2.wav")).info.GetAudioSizeInSamples(), 2400u);
}

// A WAV file ends before its data passes the size limit; the next file holds the rest.
TEST_F(AudioLoggerTest, WavFileRollsOverBeforeTheSizeLimit) {
  const AudioFormat f(AudioCodecType::PCM16Fixed, 8000, 1);
  auto logger = Make(f);
  ASSERT_TRUE(logger->Init(m_info).IsOk());
  // Set after Init and before Start, so that the limit is in place before any data arrives.
  logger->SetWaveDataLimitForTest(4000);  // two and a half blocks of 1600 bytes
  ASSERT_TRUE(logger->Start().IsOk());
  // 3200 frames are four blocks of 1600 bytes. Two blocks make 3200 bytes, and a third would bring
  // the file to 4800, above 4000, so the change comes between blocks and each file holds 1600
  // frames. The clock has not moved, hence the _1 in the second name.
  LogFrames(*logger, f, 800 * 4);
  ASSERT_TRUE(logger->Stop(true).IsOk());
  EXPECT_EQ(ReadWave(Path("2025-03-04/09-41-07.wav")).info.GetAudioSizeInSamples(), 1600u);
  EXPECT_EQ(ReadWave(Path("2025-03-04/09-41-07_1.wav")).info.GetAudioSizeInSamples(), 1600u);
}

TEST_F(AudioLoggerTest, NewDayExpiresOnlyOldDayFolders) {
  stdfs::create_directories(m_parent);
  const std::string outside = m_dir.path() + "/outside";
  stdfs::create_directories(outside);
  std::ofstream(outside + "/keep.wav") << "x";
  // Today is 2025-03-04 and one day is kept, so 2025-03-03 is the oldest folder that stays. A date
  // followed by other text still counts as a day. Impossible dates, days before 1970, other names
  // and plain files are left alone.
  struct Entry {
    const char* name;
    bool folder;
    bool stays;
  } entries[] = {
      {"2025-03-01", true, false}, {"2025-03-02 extra", true, false}, {"2025-03-03", true, true},
      {"2025-13-45", true, true},  {"2025-02-30", true, true},        {"notes", true, true},
      {"1969-12-31", true, true},  {"2025-01-01.wav", false, true},   {"2024-12-31", true, false},
  };
  for (const Entry& e : entries) {
    if (e.folder) {
      stdfs::create_directories(Path(e.name));
      std::ofstream(Path(std::string(e.name) + "/09-00-00.wav")) << "old";
    } else {
      std::ofstream(Path(e.name)) << "file in the parent";
    }
  }
  // A link named as an old day, to a folder elsewhere: neither it nor its target's files go.
  stdfs::create_directory_symlink(outside, Path("2025-01-02"));
  // An old day folder holding a link to a file elsewhere and a subfolder: the link goes, the
  // target stays, and the folder stays because it is not empty.
  stdfs::create_directories(Path("2025-01-03/sub"));
  stdfs::create_symlink(outside + "/keep.wav", Path("2025-01-03/link.wav"));

  const AudioFormat f(AudioCodecType::PCM16Fixed, 8000, 1);
  auto logger = Make(f, 5, 1);
  ASSERT_TRUE(logger->Init(m_info).IsOk());
  ASSERT_TRUE(logger->Start().IsOk());
  // The date is the same as at Start, only earlier in the day. Expiry must therefore also run for
  // the first day that a fresh logger records, and not just when midnight passes during a
  // recording.
  m_now = At(2025, 3, 4, 0, 0, 1);
  LogFrames(*logger, f, 800);
  ASSERT_TRUE(logger->Stop(true).IsOk());
  // Removal of old folders can still be running on the worker after Stop, so the folder may be
  // examined only once all jobs are done.
  logger->WaitAllJobs();
  for (const Entry& e : entries) EXPECT_EQ(stdfs::exists(Path(e.name)), e.stays) << e.name;
  EXPECT_TRUE(stdfs::exists(Path("2025-03-04/00-00-01.wav")));
  // exists follows links, so this holds only if both the link and the folder it points to are
  // still there.
  EXPECT_TRUE(stdfs::exists(Path("2025-01-02")));
  EXPECT_TRUE(stdfs::exists(outside + "/keep.wav"));
  EXPECT_TRUE(stdfs::exists(Path("2025-01-03/sub")));
  EXPECT_TRUE(stdfs::exists(Path("2025-01-03/link.wav")) || stdfs::is_symlink(Path("2025-01-03/link.wav")));
}

TEST_F(AudioLoggerTest, EveryErrorText) {
  const AudioFormat pcm(AudioCodecType::PCM16Fixed, 8000, 1);
  // The full text is compared in this test, so a change to one word of a message makes it fail.
  auto text = [](ErrInfo e) {
    e.Silent();
    return e.GetErrorStr();
  };
  // All rows pass block length 0, yet only the raw format in the last row is refused for it. It
  // has no sample rate or channel count from which a block size could be worked out.
  struct InitCase {
    AudioFormat format;
    std::wstring parent;
    std::uint64_t blockLength;
    const wchar_t* error;
  } inits[] = {
      {pcm, L"", 0, L"Cannot init: parent folder is empty"},
      {AudioFormat(AudioCodecType::PCM16Fixed, 0, 1), L"/p", 0, L"Cannot init: invalid file format"},
      {AudioFormat(AudioCodecType::PCM16FixedP, 8000, 2), L"/p", 0,
       L"Cannot init: not possible PCM format for RIFF/WAVE"},
      {AudioFormat(AudioCodecType::PCM16FixedM, 8000, 2), L"/p", 0,
       L"Cannot init: not possible PCM format for RIFF/WAVE"},
      {AudioFormat(AudioCodecType::OPUS, 48000, 2), L"/p", 0, L"Cannot init: unimplemented file format"},
      {AudioFormat(), L"/p", 0, L"Cannot init: zero length buffer-accumulator"},
  };
  for (const InitCase& c : inits) {
    // A new logger for each row keeps one refused Init from influencing the next.
    media::AudioLogger logger(m_worker);
    media::AudioLoggerInfo info;
    info.format = c.format;
    info.parentFolder = c.parent;
    info.blockLength = c.blockLength;
    EXPECT_EQ(text(logger.Init(info)), c.error);
  }

  media::AudioLogger wav(m_worker);
  // The calls down to Stop follow the states of one logger: not initialized, initialized, started.
  // The same Log call gives a different error in each of the first two states, so their order
  // matters.
  EXPECT_EQ(text(wav.Start()), L"Cannot start: not initialized");
  auto buffer = media::AudioBuffer::Allocate(pcm, media::SampleCounter(10));
  EXPECT_EQ(text(wav.Log(buffer)),
            L"Cannot log: method with audiobuffer cannot be used for raw data or Init() wasn't invoked");
  media::AudioLoggerInfo info;
  info.format = pcm;
  info.parentFolder = std::wstring(m_parent.begin(), m_parent.end());
  ASSERT_TRUE(wav.Init(info).IsOk());
  EXPECT_EQ(text(wav.Log(buffer)), L"Cannot log: logger is not started");
  ASSERT_TRUE(wav.Start().IsOk());
  EXPECT_EQ(text(wav.Init(info)), L"Cannot init: already started");
  EXPECT_EQ(text(wav.Log(media::AudioBufferPtr())), L"Cannot log: empty audiobuffer ptr");
  // Compressed data has no fixed size per sample, so this buffer is allocated by bytes and not by
  // a sample counter.
  auto opus = media::AudioBuffer::Allocate(AudioFormat(AudioCodecType::OPUS, 48000, 1), std::size_t{10});
  EXPECT_EQ(text(wav.Log(opus)), L"Cannot log: audiobuffer with invalid format");
  const unsigned char bytes[4] = {};
  EXPECT_EQ(text(wav.Log(bytes, 4)), L"Cannot log: method must be used for raw data");
  auto empty = media::AudioBuffer::Allocate(pcm, media::SampleCounter(0));
  // Allocate may hand back no buffer for zero samples, and in that case there is nothing to log
  // and the check is skipped.
  if (empty) {
    EXPECT_EQ(text(wav.Log(empty)), L"Cannot log: data size is 0");
  }
  ASSERT_TRUE(wav.Stop(true).IsOk());

  media::AudioLogger raw(m_worker);
  info.format = AudioFormat();
  // A raw logger needs an explicit block length; with 0 here Init would fail as in the table
  // above.
  info.blockLength = 16;
  ASSERT_TRUE(raw.Init(info).IsOk());
  ASSERT_TRUE(raw.Start().IsOk());
  // The buffer is valid and the logger is running, so the refusal is due to the raw mode alone.
  EXPECT_EQ(text(raw.Log(buffer)),
            L"Cannot log: method with audiobuffer cannot be used for raw data or Init() wasn't invoked");
  EXPECT_EQ(text(raw.Log(bytes, 0)), L"Cannot log: data size is 0");
  EXPECT_EQ(text(raw.Log(nullptr, 4)), L"Cannot log: data pointer is null");
  ASSERT_TRUE(raw.Stop(true).IsOk());
}

}  // namespace
