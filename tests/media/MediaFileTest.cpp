// The media file's own work, on a small reader over memory with one audio stream (1000 Hz,
// blocks of 100 samples) and one video stream (10 frames a second), packets interleaved as in a
// container file: time order and equal-key order, positioning with preroll, the end mark, the
// set-up refusals, the log records and the timestamp checker's lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaFileTestSupport.h"
#include "MediaTestEnv.h"
#include "base/TempDir.h"
#include "base/fsapi.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "media/files/MediaFileChannels.h"

namespace {

using media::AudioCodecType;
using media::AudioFormat;
using media::AudioPosition;
using media::MediaBuffer;
using media::MediaType;
using media::VideoFormat;
using media::VideoPosition;
using namespace mediatest;

// At this rate one sample lasts one millisecond, so a sample position can be read directly as a
// time in milliseconds. The choice of the next packet relies on that.
constexpr std::uint32_t kRate = 1000;
// 100 samples last 0.1 s, exactly one frame period, so audio block k and frame k start at the same
// time and every pair is a tie.
constexpr std::int64_t kBlock = 100;
// Seconds per frame, not frames per second: frame 25 lies at 25 * 1/10 = 2.5 s.
const ratio::NaturalRatio32 kFramePeriod{1, 10};

// Used both as the stream's own format and as the format the tests ask for.
std::shared_ptr<VideoFormat> Yuv() {
  auto format = std::make_shared<VideoFormat>();
  format->Setup(media::VideoCodecType::YUV420P, kFramePeriod, 8, 8, media::ColorSpace::BT_601);
  return format;
}

// Packets come in file order: the earlier of the next audio block and the next video frame
// (video first on a tie); a packet of the other stream goes to that stream's channel queue.
class MemoryMediaFile final : public media::MediaFile {
 public:
  MemoryMediaFile(fs::IFile* file, const std::wstring& name, std::int64_t audioFrames, std::int64_t videoFrames,
                  double preroll, bool failStreams = false)
      : MediaFile(file, name, 0),
        m_audioFrames(audioFrames),
        m_videoFrames(videoFrames),
        m_preroll(preroll),
        m_failStreams(failStreams) {
    // Opening calls the virtual set-up methods below, so it has to happen here: during the base
    // constructor the overrides would not be reached yet. The members are already set at this
    // point, and the stream set-up reads them.
    _OpenMediaFile();
  }

  // The seconds last handed to the reader by the base class, after its preroll arithmetic; -1
  // until the first positioning.
  double requested = -1;
  using MediaFile::_GiveBackFile;

 protected:
  // Adds one audio and one video stream, each with index 0 of its kind. The last line also makes a
  // check part of opening: a stream without a format has to be refused with kNoStream, otherwise
  // the file does not open.
  bool _SetupStreams() override {
    if (m_failStreams) return false;
    const auto audio = _AddAudioStream(std::make_shared<AudioFormat>(AudioCodecType::PCM16Fixed, kRate, 1));
    _AudioChannel(audio)->originDuration = AudioPosition(m_audioFrames, kRate);
    const auto video = _AddVideoStream(Yuv());
    _VideoChannel(video)->originDuration = VideoPosition(m_videoFrames, kFramePeriod);
    return _AddAudioStream(nullptr) == kNoStream;
  }
  void _SetupMetadata() override {}
  void _FinalSetupAtOpenFile() override {}
  // Both streams share one reading place, so starting either of them takes both back to the
  // beginning. Set up all the streams before pulling buffers.
  bool _SetupAudioStreamingStart(std::uint64_t) override { return _Seek(0); }
  bool _SetupVideoStreamingStart(std::uint64_t) override { return _Seek(0); }
  // Reads at most one packet. If the next one in file order is a frame, it goes to the video
  // channel's queue so that it is not lost, and the empty result only means "nothing for audio
  // this time". The end is told by _IsAudioDataEnded, not by an empty result. Nothing is read
  // while buffers are still waiting in the media queue.
  media::AudioBufferPtr _TryReadFileAudioData(std::uint64_t index) override {
    if (!_IsMediaQueueEmpty() || index != 0) return {};
    if (_NextIsVideo()) {
      if (auto frame = _ReadVideo()) _VideoChannel(0)->EnqueueVideoBuffer(frame);
      return {};
    }
    return _ReadAudio();
  }
  // The mirror of the audio read: an audio block that comes first is put into the audio channel's
  // queue, and the caller gets nothing for this call.
  media::VideoBufferPtr _TryReadFileVideoData(std::uint64_t index) override {
    if (!_IsMediaQueueEmpty() || index != 0) return {};
    if (!_NextIsVideo()) {
      if (auto block = _ReadAudio()) _AudioChannel(0)->EnqueueAudioBuffer(block);
      return {};
    }
    return _ReadVideo();
  }
  // Judged by the reading place alone; packets already read may still wait in a channel's queue.
  bool _IsAudioDataEnded(std::uint64_t) const override { return m_audioPos >= m_audioFrames; }
  bool _IsVideoDataEnded(std::uint64_t) const override { return m_videoPos >= m_videoFrames; }
  bool _SetMediaPositionInternal(double seconds) override {
    requested = seconds;
    return _Seek(seconds);
  }
  // The same preroll for every position, so a test can choose one longer than the distance to the
  // start.
  double _GetPrerollValue(double) override { return m_preroll; }

 private:
  // Moves both streams, cutting down to a whole sample and a whole frame: 2.25 s gives sample 2250
  // but frame 22, which starts at 2.2 s. Places past the end are held at the stream's length,
  // which reads as ended. Only the upper end is limited, so the seconds must not be negative.
  bool _Seek(double seconds) {
    m_audioPos = std::min(m_audioFrames, static_cast<std::int64_t>(seconds * kRate));
    m_videoPos = std::min(m_videoFrames, static_cast<std::int64_t>(seconds * 10));
    return true;
  }
  // A stream that has ended gives way to the other. Otherwise the earlier start wins: with frame 3
  // and sample 300 next, both at 300 ms, the frame goes first; then frame 4 at 400 ms lies behind
  // sample 300, and audio follows.
  bool _NextIsVideo() const {
    if (m_videoPos >= m_videoFrames) return false;
    if (m_audioPos >= m_audioFrames) return true;
    return m_videoPos * 100 <= m_audioPos;  // frame time in ms against sample time in ms
  }
  media::AudioBufferPtr _ReadAudio() {
    // The last block may be shorter: 250 samples come as 100, 100 and 50. At the end the count is
    // 0 and no buffer is made.
    const std::int64_t count = std::min(kBlock, m_audioFrames - m_audioPos);
    if (count <= 0) return {};
    auto buffer = media::AudioBuffer::Allocate(_AudioChannel(0)->sourceFormat, media::SampleCounter(count));
    auto* samples = reinterpret_cast<std::int16_t*>(buffer->GetMemoryPtr());
    // Values depend on the place in the whole stream, not in the block, so they stay the same
    // after a seek.
    for (std::int64_t i = 0; i < count; ++i) samples[i] = SampleValue(m_audioPos + i, 0);
    // The position has to be set before the counter moves on, as it marks the first sample of the
    // block.
    buffer->SetAudioPosition(AudioPosition(m_audioPos, kRate));
    m_audioPos += count;
    return buffer;
  }
  // The picture itself is not filled in; the tests look only at the frame's position.
  media::VideoBufferPtr _ReadVideo() {
    if (m_videoPos >= m_videoFrames) return {};
    auto frame =
        media::VideoBuffer::Allocate(_VideoChannel(0)->sourceFormat, media::VideoBuffer::CreateType::RasterFrame);
    frame->SetVideoPosition(VideoPosition(m_videoPos, kFramePeriod));
    ++m_videoPos;
    return frame;
  }

  std::int64_t m_audioFrames;
  std::int64_t m_videoFrames;
  double m_preroll;
  bool m_failStreams;
  std::int64_t m_audioPos = 0;
  std::int64_t m_videoPos = 0;
};

class MediaFileBase : public ::testing::Test {
 protected:
  void SetUp() override {
    m_path = m_dir.path() + "/memory.bin";
    // Just something to open: the packets are made from counters, not from these bytes.
    WriteBytes(m_path, Bytes(64, 7));
    // The tests count log records, so the channel has to be on and the level high enough for the
    // record of each returned buffer. Clearing drops what earlier tests left; the old level is
    // kept for TearDown, since the log is shared by the whole program.
    Environment()->DebugLog()->SetLogEnabled(L"MediaFile", true);
    m_level = Environment()->DebugLog()->SetLogLevel(4);
    ClearLog();
  }
  void TearDown() override {
    Environment()->DebugLog()->SetLogEnabled(L"MediaFile", false);
    Environment()->DebugLog()->SetLogLevel(m_level);
  }

  // By default both streams last 1 s: 1000 samples and 10 frames. The opened file is handed over
  // to the reader, and tests that use this do not destroy it themselves.
  std::shared_ptr<MemoryMediaFile> Make(std::int64_t audio = 1000, std::int64_t video = 10, double preroll = 0) {
    fs::IFile* file = fs::fsys->OpenFile(m_path.c_str(), fs::OpenRead);
    return std::make_shared<MemoryMediaFile>(file, Wide(m_path), audio, video, preroll);
  }
  // An ASSERT here leaves only this helper, not the test that called it.
  static void SetupBoth(media::MediaFile& file) {
    ASSERT_TRUE(file.SetupVideoStreaming(0, Yuv(), L"v"));
    ASSERT_TRUE(file.SetupAudioStreaming(0, std::make_shared<AudioFormat>(AudioCodecType::PCM16Fixed, kRate, 1), L"a"));
  }

  test::TempDir m_dir;
  std::string m_path;
  int m_level = 0;
};

TEST_F(MediaFileBase, BuffersComeInTimeOrderVideoFirstOnEqualKeys) {
  auto file = Make();
  ASSERT_TRUE(file->IsOpened());
  SetupBoth(*file);
  bool ended = false;
  const auto buffers = PullAll(*file, &ended);
  EXPECT_TRUE(ended);
  // Ten audio blocks and ten frames.
  ASSERT_EQ(buffers.size(), 20u);
  for (std::size_t i = 0; i < buffers.size(); ++i) {
    SCOPED_TRACE(i);
    // Frame k at k/10 s and audio block k at k/10 s share their key: the frame was queued first.
    const bool video = i % 2 == 0;
    EXPECT_EQ(buffers[i].video != nullptr, video);
    EXPECT_EQ(buffers[i].stream.GetStreamId(), video ? L"v" : L"a");
    // Buffers go in pairs: 6 and 7 are both at 300000 microseconds.
    EXPECT_EQ(buffers[i].GetPosMicroseconds(), static_cast<std::int64_t>(i / 2) * 100000);
  }
  EXPECT_EQ(file->GetStreamAudioPosition(0).GetPosition(), 1000);
  EXPECT_EQ(file->GetStreamVideoPosition(0).GetPosition(), 10);
  // The last buffers start at 0.9 s, so a position of 1.0 shows that it stands at the end of what
  // was given out, not at its start.
  EXPECT_DOUBLE_EQ(file->GetStreamingPosition(), 1.0);
  EXPECT_DOUBLE_EQ(file->GetMediaDuration(), 1.0);
  EXPECT_TRUE(LogTextsWith(L"PTS checker").empty()) << "equal times of different rates are in order";
  EXPECT_EQ(LogTextsWith(L"MediaFile: GetMediaData returns video pos = ").size(), 10u);
  // Past the end the streaming position stays.
  EXPECT_TRUE(file->GetMediaData().IsNull());
  EXPECT_DOUBLE_EQ(file->GetStreamingPosition(), 1.0);
}

// The next `count` buffers; a fill that found nothing yet (an empty buffer without the end mark,
// as a long preroll can give) is asked again, a bounded number of times.
std::vector<MediaBuffer> Pull(media::MediaFile& file, std::size_t count) {
  std::vector<MediaBuffer> out;
  for (int guard = 0; out.size() < count && guard < 1000; ++guard) {
    MediaBuffer buffer = file.GetMediaData();
    // The end mark has to be looked for first: it is an empty buffer too, and without this check
    // the loop would keep asking until the guard runs out.
    if (buffer.IsEndOfStream()) break;
    if (!buffer.IsEmpty()) out.push_back(std::move(buffer));
  }
  return out;
}

TEST_F(MediaFileBase, PositioningPrerollsAndTheCheckerReportsGoingBack) {
  // Both streams last 3 s, and the preroll is as long as the file, so any seek would start reading
  // before the beginning: 2 - 3 = -1 is held at 0.
  auto file = Make(3000, 30, 3.0);
  SetupBoth(*file);
  ASSERT_EQ(Pull(*file, 6).size(), 6u);
  const double before = file->GetStreamingPosition();
  ClearLog();

  // 2 s with 3 s of preroll: the reader is asked for 0, the prerollers drop what lies before 2 s.
  ASSERT_TRUE(file->SetMediaPosition(2.0));
  EXPECT_DOUBLE_EQ(file->requested, 0.0);
  EXPECT_DOUBLE_EQ(file->GetStreamingPosition(), before) << "kept until a buffer goes out";
  EXPECT_EQ(LogTextsWith(L"MediaFile: Set position by time to 2.000000 seconds OK : \"" + Wide(m_path) + L"\"").size(),
            1u);
  const auto after = Pull(*file, 4);
  ASSERT_EQ(after.size(), 4u);
  // Frame 20 and sample 2000 both lie at 2 s. The four buffers are frame 20, sample 2000, frame 21
  // and sample 2100.
  EXPECT_EQ(after[0].video->GetVideoPositionCounter().count, 20);
  EXPECT_EQ(after[1].audio->GetAudioPositionCounter().count, 2000);
  EXPECT_EQ(after[3].audio->GetAudioPositionCounter().count, 2100);
  EXPECT_TRUE(LogTextsWith(L"PTS checker").empty()) << "forwards is in order";

  // Backwards: the first buffer after the seek is checked against the last one before it.
  ASSERT_TRUE(file->SetMediaPosition(AudioPosition(1, 1)));
  // Cleared after the seek, so that the single line expected below can only come from the pull.
  ClearLog();
  const auto back = Pull(*file, 1);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].video->GetVideoPositionCounter().count, 10);
  const auto lines = LogTextsWith(L"PTS checker: MediaFile: Non-monotonic successive PTS detected: ");
  ASSERT_EQ(lines.size(), 1u);
  // The first time is the start of the last buffer before the seek, sample 2100; the second is
  // frame 10. The checker compares across streams and across the seek.
  EXPECT_NE(lines[0].find(L"audio.PTS1=2.100000, video.PTS2=1.000000; " + Wide(m_path)), std::wstring::npos)
      << lines[0];

  // A rate of 0 makes the position invalid. The seek is refused, and the log shows -99999 in place
  // of a time.
  EXPECT_FALSE(file->SetMediaPosition(AudioPosition(5, 0)));
  EXPECT_EQ(LogTextsWith(L"Set position by audiopos to -99999.000000 seconds Failed").size(), 1u);
  ASSERT_TRUE(file->SetMediaPosition(VideoPosition(25, kFramePeriod)));
  EXPECT_EQ(Pull(*file, 1).front().video->GetVideoPositionCounter().count, 25);
}

TEST_F(MediaFileBase, SetupRefusalsAndQueries) {
  auto file = Make();
  const auto pcm = std::make_shared<AudioFormat>(AudioCodecType::PCM16Fixed, kRate, 1);
  // The set-up is refused for a codec, rate and channel count that the stream does not have, for a
  // stream index that does not exist, and for a missing format. None of these may leave a chain
  // behind, which the format query and the empty pull below confirm.
  EXPECT_FALSE(file->SetupAudioStreaming(0, std::make_shared<AudioFormat>(AudioCodecType::MP3, 44100, 2), L"a"));
  EXPECT_FALSE(file->SetupAudioStreaming(1, pcm, L"a"));
  EXPECT_FALSE(file->SetupAudioStreaming(0, nullptr, L"a"));
  EXPECT_FALSE(file->SetupAudioStreaming(0, pcm, L"")) << "a cleared stream id builds no chain";
  EXPECT_FALSE(file->GetStreamAudioFormat(0));
  EXPECT_EQ(LogTextsWith(L"MediaFile: setup audio#1 streaming Failure; id=\"a\"").size(), 1u);
  EXPECT_TRUE(file->GetMediaData().IsNull()) << "nothing set up";

  ASSERT_TRUE(file->SetupAudioStreaming(0, pcm, L"a"));
  // With no codec asked for, the stream's own is suggested. An unknown stream id gives Undefined
  // here and a size of 0 below, not an error.
  EXPECT_EQ(file->SuggestAudioFormat(AudioCodecType::Undefined, media::MediaStreamID(L"a")),
            AudioCodecType::PCM16Fixed);
  EXPECT_EQ(file->SuggestAudioFormat(AudioCodecType::Undefined, media::MediaStreamID(L"b")), AudioCodecType::Undefined);
  EXPECT_EQ(file->SuggestAudioBufferSampleSize(250, media::MediaStreamID(L"a")).count, 250);
  EXPECT_EQ(file->SuggestAudioBufferSampleSize(250, media::MediaStreamID(L"b")).count, 0);
  // Video is not set up, but the reader still meets its frames on the way. Only the audio comes
  // out: 1000 samples in ten blocks.
  EXPECT_EQ(PullAll(*file).size(), 10u) << "audio alone: blocks of 100 (the reader's own size)";

  EXPECT_FALSE(file->GetOriginAudioFormat(1));
  EXPECT_FALSE(file->GetOriginAudioDuration(5).IsValid());
  EXPECT_EQ(file->GetNumberOfStreams(MediaType::Undefined), 0u);
  // The conversions are asked through the base interface and answer with a pointer, or with null
  // for an interface the object does not offer: a media file is not a processor.
  auto* query = static_cast<media::IMediaIfaceBase*>(file.get());
  EXPECT_NE(static_cast<media::IMediaFile*>(*query), nullptr);
  EXPECT_EQ(static_cast<media::IMediaProcessor*>(*query), nullptr);
}

TEST_F(MediaFileBase, AFailedOpenLeavesNothingAndGivesTheFileBack) {
  fs::IFile* file = fs::fsys->OpenFile(m_path.c_str(), fs::OpenRead);
  ASSERT_NE(file, nullptr);
  // Counted with the file open but before the reader exists, so the same number afterwards means
  // the reader closed nothing it gave back and left nothing of its own open.
  const int before = OpenDescriptors(m_dir.path());
  {
    // The last argument makes the stream set-up fail. The object still exists and has to answer
    // queries as one without streams: no metadata, and -9999 as the duration.
    MemoryMediaFile failed(file, L"x", 10, 1, 0, true);
    EXPECT_FALSE(failed.IsOpened());
    EXPECT_EQ(failed.GetNumberOfStreams(MediaType::Audio), 0u);
    EXPECT_FALSE(failed.GetFileMetadata());
    EXPECT_DOUBLE_EQ(failed.GetMediaDuration(), -9999.0);
    // Taking the file back hands its ownership to the test. From then on the reader has no file,
    // and its file pointer reads as all ones.
    EXPECT_EQ(failed._GiveBackFile(), file);
    EXPECT_EQ(failed.GetFilePointer(), ~std::uint64_t{0});
  }
  EXPECT_EQ(OpenDescriptors(m_dir.path()), before) << "the file is still open, with its probe";
  // The test owns the file again and has to destroy it itself.
  fs::Destroy(file);
}

TEST(MediaFileExtension, Table) {
  struct Case {
    const wchar_t* ext;
    const wchar_t* path;
    bool equal;
  };
  // The wanted extension has to be given in upper case; only the path's case is ignored, so "WAV"
  // fits "a.wav" while "wav" does not. The dot must stand directly before it, which rules out
  // "wav" and "a.xwav". An empty or null extension fits nothing, not even a path ending in a dot.
  for (const Case& c : {Case{L"WAV", L"a.wav", true}, Case{L"WAV", L"A.WAV", true}, Case{L"WAV", L".wav", true},
                        Case{L"WAV", L"wav", false}, Case{L"WAV", L"a.xwav", false}, Case{L"wav", L"a.wav", false},
                        Case{L"", L"a.", false}, Case{nullptr, L"a.wav", false}, Case{L"MP3", L"/x/y.Mp3", true}}) {
    EXPECT_EQ(media::MediaFile::IsFileExtEqual(c.ext, c.path), c.equal) << (c.ext ? c.ext : L"null") << " " << c.path;
  }
}

}  // namespace
