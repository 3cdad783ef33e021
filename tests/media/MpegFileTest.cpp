// The MPEG audio reader behind the media-file factory, on files the tests make with the project's
// encoder and wrap in hand-built tags: the stream found between the tags, every frame's samples
// through the chain to 16-bit stereo (at the file's rate and resampled), seeks with preroll
// giving the samples read from the start, and the files the reader refuses, closed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MediaFileTestSupport.h"
#include "MpegTestStreams.h"
#include "base/TempDir.h"
#include "media/files/MediaFileFactory.h"
#include "media/files/MpegV1AudioFile.h"

namespace {

using media::AudioCodecType;
using media::AudioFormat;
using media::MediaType;
using mediatest::OpenDescriptors;
using mediatest::PullAll;
using mediatest::Wide;
using mediatest::WriteBytes;
using namespace mpegtest;

std::shared_ptr<const AudioFormat> Pcm16(std::uint32_t rate, std::uint32_t channels) {
  return std::make_shared<AudioFormat>(AudioCodecType::PCM16Fixed, rate, channels);
}

// Interleaved 16-bit stereo of every buffer, checking that positions run on from `first`.
std::vector<std::int16_t> Samples(const std::vector<media::MediaBuffer>& buffers, std::int64_t first) {
  std::vector<std::int16_t> out;
  std::int64_t next = first;
  for (const auto& b : buffers) {
    EXPECT_TRUE(b.audio);
    if (!b.audio) break;
    EXPECT_EQ(b.audio->GetAudioPositionCounter().count, next);
    const std::int64_t n = b.audio->GetNumPcmSamples().count;
    const auto* s = reinterpret_cast<const std::int16_t*>(b.audio->GetMemoryPtr());
    out.insert(out.end(), s, s + n * 2);
    next += n;
  }
  return out;
}

class MpegFile : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return m_dir.path() + "/" + name; }
  test::TempDir m_dir;
};

TEST_F(MpegFile, EveryFrameComesThroughTheChainBetweenTagsAndJunk) {
  struct Case {
    const char* name;
    StreamKind kind;
    unsigned seconds;
    Bytes head, tail;
    bool truncate;
    std::uint32_t outRate;
    AudioCodecType type;
  };
  const Case cases[] = {
      {"cbr.mp3", kL3Cbr44, 5, Cat({Id3v2(500), Id3v2(20)}), Id3v1(), false, 44100, AudioCodecType::MP3},
      {"LAYER2.MP2", kL2Cbr48, 4, {}, Cat({ApeV2(100), Lyrics3(60), Id3v1()}), false, 48000, AudioCodecType::MP2},
      {"mono.Mp3", kL3Cbr22, 3, Bytes(5000, 0x20), {}, false, 22050, AudioCodecType::MP3},
      {"vbr.mp3", kL3Vbr44, 4, Id3v2(64), ApeV2(10), true, 44100, AudioCodecType::MP3},
      {"resampled.mp3", kL3Cbr22, 2, {}, Id3v1(), false, 48000, AudioCodecType::MP3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes stream = Encode(c.kind, c.kind.rate * c.seconds);
    auto frames = FramesOf(stream);
    if (c.truncate) {
      stream.resize(frames.back().offset + frames.back().size - 50);
      frames.pop_back();
    }
    const std::int64_t spf = c.kind.layer == 3 && c.kind.rate < 32000 ? 576 : 1152;
    const std::int64_t total = static_cast<std::int64_t>(frames.size()) * spf;
    WriteBytes(Path(c.name), Cat({c.head, stream, c.tail}));

    auto file = media::OpenMediaFile(Wide(Path(c.name)));
    ASSERT_TRUE(file);
    auto* mpeg = dynamic_cast<media::MpegV1AudioFile*>(file.get());
    ASSERT_NE(mpeg, nullptr);
    // Junk in front is no tag: it stays in the stream range, and the parser passes over it.
    const std::uint64_t junk = c.head.size() > 4 && c.head[0] != 'I' ? c.head.size() : 0;
    EXPECT_EQ(mpeg->GetStreamStart(), c.head.size() - junk);
    EXPECT_EQ(mpeg->GetStreamSize(), stream.size() + junk);
    ASSERT_EQ(file->GetNumberOfStreams(MediaType::Audio), 1u);
    EXPECT_EQ(file->GetNumberOfStreams(MediaType::Video), 0u);
    const auto origin = file->GetOriginAudioFormat(0);
    EXPECT_EQ(origin->GetCodecType(), c.type);
    EXPECT_EQ(origin->GetSampleFrequency(), c.kind.rate);
    EXPECT_EQ(origin->GetNumberOfChannels(), c.kind.mode == 3 ? 1u : 2u);
    EXPECT_NE(origin->GetCodecSpecificParameters(), nullptr);
    EXPECT_EQ(file->GetOriginAudioDuration(0).GetPosition(), total);
    ASSERT_TRUE(file->GetFileMetadata());

    ASSERT_TRUE(file->SetupAudioStreaming(0, Pcm16(c.outRate, 2), L"m"));
    bool ended = false;
    const auto buffers = PullAll(*file, &ended);
    EXPECT_TRUE(ended) << "the end-of-stream mark follows the last buffer";
    const auto pcm = Samples(buffers, 0);
    const auto expected = static_cast<double>(total) * c.outRate / c.kind.rate;
    EXPECT_NEAR(static_cast<double>(pcm.size() / 2), expected, c.outRate == c.kind.rate ? 0.0 : 2.0);
    if (c.outRate == c.kind.rate) {
      EXPECT_EQ(file->GetStreamAudioPosition(0).GetPosition(), total);
    }
  }
}

TEST_F(MpegFile, SeeksWithPrerollGiveTheSamplesReadFromTheStart) {
  for (const StreamKind& kind : {kL3Cbr44, kL2Cbr48, kL3Vbr44}) {
    SCOPED_TRACE(kind.name);
    const std::string path = Path(std::string("seek") + (kind.layer == 2 ? ".mp2" : ".mp3"));
    WriteBytes(path, Cat({Id3v2(100), Encode(kind, kind.rate * 6), Id3v1()}));
    auto file = media::OpenMediaFile(Wide(path));
    ASSERT_TRUE(file);
    file->SetDefaultBufferSize(1000);
    ASSERT_TRUE(file->SetupAudioStreaming(0, Pcm16(kind.rate, 2), L"s"));
    const auto all = Samples(PullAll(*file), 0);
    const std::int64_t length = static_cast<std::int64_t>(all.size() / 2);
    ASSERT_EQ(length, file->GetOriginAudioDuration(0).GetPosition());

    for (std::int64_t at : {std::int64_t{kind.rate} * 3 + 77, std::int64_t{1000}, std::int64_t{0}, length - 3000}) {
      SCOPED_TRACE(at);
      ASSERT_TRUE(file->SetMediaPosition(media::AudioPosition(at, kind.rate)));
      const auto after = Samples(PullAll(*file), at);
      ASSERT_EQ(static_cast<std::int64_t>(after.size() / 2), length - at);
      // The preroll settles the decoder: the same samples as from the start, within rounding.
      int worst = 0;
      for (std::size_t i = 0; i < after.size(); ++i)
        worst = std::max(worst, std::abs(after[i] - all[static_cast<std::size_t>(at) * 2 + i]));
      EXPECT_LE(worst, 1);
    }
    // Given at another rate, a position is converted to the file's.
    ASSERT_TRUE(file->SetMediaPosition(media::AudioPosition(kind.rate * 2, kind.rate * 2)));
    const auto buffers = PullAll(*file);
    ASSERT_FALSE(buffers.empty());
    EXPECT_EQ(buffers.front().audio->GetAudioPositionCounter().count, kind.rate);
    // Past the end: clamped, nothing more comes.
    EXPECT_TRUE(file->SetMediaPosition(1000.0));
    EXPECT_TRUE(PullAll(*file).empty());
  }
}

// An all-zero MPEG-1 layer I frame (44.1 kHz, 128 kbit/s, mono): 136 bytes.
Bytes LayerOneFrames(int n) {
  Bytes frame(136, 0);
  frame[0] = 0xFF;
  frame[1] = 0xFF;
  frame[2] = 0x40;
  frame[3] = 0xC0;
  Bytes out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

TEST_F(MpegFile, FilesTheReaderRefusesAreClosedAndGiveNothing) {
  const Bytes stream = Encode(kL2Cbr48, 48000);
  Bytes wave;
  {
    ASSERT_TRUE(mediatest::MakePcm16Wave(Path("w.wav"), 8000, 2, 8000));
    wave = mediatest::ReadBytes(Path("w.wav"));
  }
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"empty.mp3", {}},
      {"layer1.mp2", LayerOneFrames(300)},
      {"junk.mp3", Bytes(60000, 0x42)},
      {"tags-only.mp3", Cat({Id3v2(200), Id3v1()})},
      {"id3v1-and-id3v2-fill.mp3", Cat({Id3v2(0), Id3v1()})},
      {"stream.mp4", stream},
      {"stream.mp", stream},
      {"mp3", stream},
  };
  const int before = OpenDescriptors(m_dir.path());
  for (const Case& c : cases) {
    WriteBytes(Path(c.name), c.bytes);
    EXPECT_FALSE(media::OpenMediaFile(Wide(Path(c.name)))) << c.name;
  }
  EXPECT_FALSE(media::OpenMediaFile(Wide(Path("missing.mp3"))));
  // WAVE data named .mp3 reaches only the MPEG reader, which reads what frames it finds or
  // refuses it.
  WriteBytes(Path("wave-data.mp3"), wave);
  if (auto file = media::OpenMediaFile(Wide(Path("wave-data.mp3")))) {
    EXPECT_NE(dynamic_cast<media::MpegV1AudioFile*>(file.get()), nullptr);
  }
  EXPECT_EQ(OpenDescriptors(m_dir.path()), before);
  for (const char* name : {".mp2", "a.MP3", "b.mP2"}) {
    WriteBytes(Path(name), stream);
    auto file = media::OpenMediaFile(Wide(Path(name)));
    EXPECT_TRUE(file) << name;
    EXPECT_EQ(OpenDescriptors(m_dir.path()), before + (file ? 1 : 0)) << name;
  }
  EXPECT_EQ(OpenDescriptors(m_dir.path()), before);
}

}  // namespace
