// The WAVE reader behind the media-file factory: files made with the project's writer and by
// hand; every sample once, in order, with positions, for any block size; through a chain to
// other formats; exact seeks; the data chunk bounded by the file; refusals before allocation;
// and the factory's choice by extension with the descriptors it leaves open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MediaFileTestSupport.h"
#include "MpegTestStreams.h"
#include "base/TempDir.h"
#include "media/elements/MediaMetadata.h"
#include "media/files/MediaFileFactory.h"

namespace {

using media::AudioCodecType;
using media::AudioFormat;
using media::MediaType;
using namespace mediatest;

// Tests of this fixture write their files into a folder of their own and check 16-bit output with
// SamplesInOrder, which needs nothing from the fixture but the buffers and the expected range.
class WaveReader : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return m_dir.path() + "/" + name; }

  // Every frame of every buffer, checked against the writer's values, and the buffers' positions
  // contiguous from `first`.
  static ::testing::AssertionResult SamplesInOrder(const std::vector<media::MediaBuffer>& buffers,
                                                   std::uint32_t channels, std::int64_t first, std::int64_t total) {
    // `next` is the position where the coming buffer must start. It begins at `first`, and `total`
    // is the position at the end, not a count: after a seek to 4000 in 9000 frames the arguments
    // are 4000 and 9000.
    std::int64_t next = first;
    for (const auto& buffer : buffers) {
      if (!buffer.audio) return ::testing::AssertionFailure() << "a buffer without audio";
      if (buffer.audio->GetAudioPositionCounter().count != next)
        return ::testing::AssertionFailure()
               << "position " << buffer.audio->GetAudioPositionCounter().count << " where " << next << " was due";
      const std::int64_t frames = buffer.audio->GetNumPcmSamples().count;
      // The cast holds for interleaved 16-bit samples only, so callers must have set up PCM16 with
      // the same number of channels.
      const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.audio->GetMemoryPtr());
      for (std::int64_t f = 0; f < frames; ++f)
        for (std::uint32_t c = 0; c < channels; ++c)
          if (samples[f * channels + c] != SampleValue(next + f, c))
            return ::testing::AssertionFailure() << "frame " << next + f << " channel " << c;
      next += frames;
    }
    // Without this check a missing tail, or no buffers at all, would pass.
    if (next != total) return ::testing::AssertionFailure() << "ended at " << next << " of " << total;
    return ::testing::AssertionSuccess();
  }

  test::TempDir m_dir;
};

std::shared_ptr<const AudioFormat> Pcm16(std::uint32_t rate, std::uint32_t channels) {
  return std::make_shared<AudioFormat>(AudioCodecType::PCM16Fixed, rate, channels);
}

TEST_F(WaveReader, EverySampleComesOutOnceInOrderForAnyBlockSize) {
  const std::string path = Path("tone.wav");
  ASSERT_TRUE(MakePcm16Wave(path, 44100, 2, 10000));
  // 0 leaves the default size alone, 1 gives buffers of a single frame, 999 does not divide 10000,
  // and 50000 is more than the file holds.
  for (std::uint64_t block : {0ull, 1ull, 999ull, 4096ull, 10000ull, 50000ull}) {
    SCOPED_TRACE(block);
    auto file = media::OpenMediaFile(Wide(path));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->GetNumberOfStreams(MediaType::Audio), 1u);
    EXPECT_EQ(file->GetNumberOfStreams(MediaType::Video), 0u);
    EXPECT_EQ(file->GetOriginAudioFormat(0)->GetCodecType(), AudioCodecType::PCM16Fixed);
    EXPECT_EQ(file->GetOriginAudioDuration(0).GetPosition(), 10000);
    // The duration is in seconds, unlike the stream's duration above, which counts samples.
    EXPECT_NEAR(file->GetMediaDuration(), 10000.0 / 44100, 1e-9);
    ASSERT_TRUE(file->GetFileMetadata());
    if (block != 0) file->SetDefaultBufferSize(static_cast<unsigned long>(block));
    ASSERT_TRUE(file->SetupAudioStreaming(0, Pcm16(44100, 2), L"a"));
    bool ended = false;
    const auto buffers = PullAll(*file, &ended);
    EXPECT_TRUE(SamplesInOrder(buffers, 2, 0, 10000));
    EXPECT_TRUE(ended) << "the end-of-stream mark follows the last buffer";
    if (block == 0) {
      // The default is 4096 frames per buffer: 10000 - 2 * 4096 = 1808 remain for the last one.
      ASSERT_EQ(buffers.size(), 3u);  // 4096, 4096, 1808
      EXPECT_EQ(buffers[2].audio->GetNumPcmSamples().count, 1808);
    }
    EXPECT_TRUE(file->GetMediaData().IsNull()) << "the mark comes once";
    // Reading past the end does not move the position on.
    EXPECT_EQ(file->GetStreamAudioPosition(0).GetPosition(), 10000);
  }
}

TEST_F(WaveReader, ChainsDeliverOtherFormatsAndRates) {
  const std::string path = Path("mono.wav");
  ASSERT_TRUE(MakePcm16Wave(path, 22050, 1, 22050));
  struct Case {
    AudioCodecType type;
    std::uint32_t rate, channels;
  };
  // The first case changes the sample type and turns mono into stereo at the same rate; the second
  // also needs the resampler.
  for (const Case& c : {Case{AudioCodecType::PCM32Float, 22050, 2}, Case{AudioCodecType::PCM16Fixed, 48000, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto file = media::OpenMediaFile(Wide(path));
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->SetupAudioStreaming(0, std::make_shared<AudioFormat>(c.type, c.rate, c.channels), L"s"));
    // The duration is counted at the output rate: the file holds 22050 frames, one second, which
    // is 48000 in the second case.
    EXPECT_EQ(file->GetStreamAudioDuration(0).GetPosition(), static_cast<std::int64_t>(c.rate));
    bool ended = false;
    const auto buffers = PullAll(*file, &ended);
    EXPECT_TRUE(ended);
    std::int64_t frames = 0;
    for (const auto& b : buffers) {
      ASSERT_TRUE(b.audio);
      EXPECT_EQ(b.audio->GetAudioCodecType(), c.type);
      EXPECT_EQ(b.audio->GetNumChannels(), c.channels);
      // Positions count output frames too, and each buffer starts where the one before it ended.
      EXPECT_EQ(b.audio->GetAudioPositionCounter().count, frames);
      EXPECT_EQ(b.stream.GetStreamId(), L"s");
      frames += b.audio->GetNumPcmSamples().count;
    }
    // The resampler's tail comes out on the end mark: one second in, one second out.
    EXPECT_NEAR(static_cast<double>(frames), c.rate, 2.0);
  }
}

TEST_F(WaveReader, SeeksAreExactAndTheEndIsRefused) {
  const std::string path = Path("seek.wav");
  ASSERT_TRUE(MakePcm16Wave(path, 8000, 2, 9000));
  auto file = media::OpenMediaFile(Wide(path));
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->SetupAudioStreaming(0, Pcm16(8000, 2), L"a"));
  file->SetDefaultBufferSize(1000);
  // Reads up to the end first, so the seek below also has to bring an ended stream back to life.
  PullAll(*file);

  ASSERT_TRUE(file->SetMediaPosition(0.5));
  // 0.5 seconds at 8000 Hz is frame 4000.
  EXPECT_TRUE(SamplesInOrder(PullAll(*file), 2, 4000, 9000));
  // Given at another rate, a position is converted to the file's: 16000 Hz sample 3000 = 1500.
  ASSERT_TRUE(file->SetMediaPosition(media::AudioPosition(3000, 16000)));
  EXPECT_TRUE(SamplesInOrder(PullAll(*file), 2, 1500, 9000));

  // 8999 is the last frame of 9000, so one buffer with a single frame is left.
  ASSERT_TRUE(file->SetMediaPosition(media::AudioPosition(8999, 8000)));
  const auto last = PullAll(*file);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].audio->GetNumPcmSamples().count, 1);

  // The position just behind the last frame is refused and not taken as an end position; so are a
  // time far beyond the file and a position with rate 0, which cannot be converted.
  EXPECT_FALSE(file->SetMediaPosition(media::AudioPosition(9000, 8000)));
  EXPECT_FALSE(file->SetMediaPosition(100.0));
  EXPECT_FALSE(file->SetMediaPosition(media::AudioPosition(5, 0)));
  // The refused seeks left the position where the last one put it.
  ASSERT_TRUE(file->SetMediaPosition(0.0));
  EXPECT_TRUE(SamplesInOrder(PullAll(*file), 2, 0, 9000));
}

TEST_F(WaveReader, DataChunkCountsOnlyWhatTheFileHolds) {
  // 16-bit stereo: 1000 whole frames plus 3 bytes claim far more than the file holds.
  Bytes payload;
  for (int f = 0; f < 1000; ++f)
    for (std::uint32_t c = 0; c < 2; ++c) PutU16(payload, static_cast<std::uint16_t>(SampleValue(f, c)));
  // Three bytes are less than a 4-byte frame and must not become a sample.
  payload.insert(payload.end(), {1, 2, 3});
  const std::string path = Path("short.wav");
  // The header claims 4000000 bytes while 4003 are there. The reader has to go by the smaller
  // number: 4003 / 4 gives 1000 whole frames.
  WriteBytes(path, HandWave(1, 2, 8000, 16, 4000000, payload));
  auto file = media::OpenMediaFile(Wide(path));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetOriginAudioDuration(0).GetPosition(), 1000);
  ASSERT_TRUE(file->SetupAudioStreaming(0, Pcm16(8000, 2), L"a"));
  bool ended = false;
  EXPECT_TRUE(SamplesInOrder(PullAll(*file, &ended), 2, 0, 1000));
  EXPECT_TRUE(ended);
}

TEST_F(WaveReader, FilesNoReaderTakesAreClosedAndGiveNothing) {
  Bytes frames(400, 0);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The last three hold a proper WAVE file and fail by their names alone. Of the others, the five
  // made by HandWave have a well-formed layout, but a number of channels, a rate, a sample size or
  // a tag that the reader does not take.
  const std::vector<Case> cases = {
      {"empty.wav", {}},
      {"zero-channels.wav", HandWave(1, 0, 8000, 16, 400, frames)},
      {"33-channels.wav", HandWave(1, 33, 8000, 16, 400, frames)},
      {"zero-rate.wav", HandWave(1, 2, 0, 16, 400, frames)},
      {"20-bit.wav", HandWave(1, 2, 8000, 20, 400, frames)},
      {"adpcm.wav", HandWave(2, 2, 8000, 16, 400, frames)},
      {"junk.wav", Bytes(100, 'x')},
      {"riff.wave", HandWave(1, 2, 8000, 16, 400, frames)},
      {"riffwav", HandWave(1, 2, 8000, 16, 400, frames)},
      {"riff.txt", HandWave(1, 2, 8000, 16, 400, frames)},
  };
  // Counts the open files in the test's folder. The same count at the end shows that each refusal
  // closed what it had opened.
  const int before = OpenDescriptors(m_dir.path());
  for (const Case& c : cases) {
    WriteBytes(Path(c.name), c.bytes);
    EXPECT_FALSE(media::OpenMediaFile(Wide(Path(c.name)))) << c.name;
  }
  EXPECT_FALSE(media::OpenMediaFile(Wide(Path("missing.wav"))));
  EXPECT_EQ(OpenDescriptors(m_dir.path()), before);
}

TEST_F(WaveReader, ExtensionsInAnyCaseReachTheReader) {
  const std::string source = Path("x.wav");
  ASSERT_TRUE(MakePcm16Wave(source, 8000, 1, 100));
  const Bytes bytes = ReadBytes(source);
  const int before = OpenDescriptors(m_dir.path());
  // The last name has nothing before the dot and still counts as having the extension.
  for (const char* name : {"a.WAV", "b.Wav", ".wav"}) {
    WriteBytes(Path(name), bytes);
    auto file = media::OpenMediaFile(Wide(Path(name)));
    ASSERT_TRUE(file) << name;
    EXPECT_EQ(file->GetFilePath(), Wide(Path(name)));
    EXPECT_EQ(file->GetFileByteSize(), bytes.size());
    EXPECT_NE(file->GetFileLastWriteTimestamp(), 0);
    // The file of the previous round is already gone, so the count is one above the start in every
    // round and does not grow.
    EXPECT_EQ(OpenDescriptors(m_dir.path()), before + 1) << "the reader holds its file";
  }
  EXPECT_EQ(OpenDescriptors(m_dir.path()), before) << "and closes it when it goes";
}

TEST_F(WaveReader, RawReadsAndFilePointer) {
  const std::string path = Path("raw.wav");
  // 44 header bytes and 10 mono frames of 2 bytes make a file of 64 bytes, on which the offsets
  // below rest.
  ASSERT_TRUE(MakePcm16Wave(path, 8000, 1, 10));
  auto file = media::OpenMediaFile(Wide(path));
  ASSERT_TRUE(file);
  // Raw access is not part of the interface that the factory returns; the reader offers it through
  // a second one.
  auto* reader = dynamic_cast<media::IAbstractFileReader*>(file.get());
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->IsFileOpened());
  EXPECT_EQ(reader->GetFilePointer(), 44u) << "the open leaves the pointer at the data";
  char bytes[8] = {};
  // Starts at a value that no read here can give, so the 0 below must have been written by the
  // call.
  std::uint32_t read = 99;
  EXPECT_TRUE(reader->ReadRawFileBytes(bytes, 0, read));
  EXPECT_EQ(read, 0u);
  std::uint64_t at = 0;
  // The second argument is the origin: 0 for the start, 1 for the current position, 2 for the end.
  // The new position comes back in `at`.
  ASSERT_TRUE(reader->SetFilePointer(0, 0, at));
  EXPECT_TRUE(reader->ReadRawFileBytes(bytes, 4, read));
  EXPECT_EQ(std::string(bytes, 4), "RIFF");
  // 60 of 64 leaves 4 bytes. A short read is a success, so callers must look at the count.
  ASSERT_TRUE(reader->SetFilePointer(60, 0, at));
  EXPECT_TRUE(reader->ReadRawFileBytes(bytes, 8, read));
  EXPECT_EQ(read, 4u) << "a read at the end is short";
  EXPECT_FALSE(reader->ReadRawFileBytes(nullptr, 4, read));

  // Reads in a row go on where the last one ended, and moves from the current position or the
  // end start where the reads left it.
  ASSERT_TRUE(reader->SetFilePointer(8, 0, at));
  ASSERT_TRUE(reader->ReadRawFileBytes(bytes, 4, read));
  EXPECT_EQ(std::string(bytes, 4), "WAVE");
  ASSERT_TRUE(reader->ReadRawFileBytes(bytes, 4, read));
  EXPECT_EQ(std::string(bytes, 4), "fmt ");
  EXPECT_EQ(reader->GetFilePointer(), 16u);
  // A move by 0 from the current position just asks where the pointer is.
  ASSERT_TRUE(reader->SetFilePointer(0, 1, at));
  EXPECT_EQ(at, 16u);
  // Backward moves pass a negative number through the unsigned parameter, where it wraps: 16 - 8 =
  // 8.
  ASSERT_TRUE(reader->SetFilePointer(static_cast<std::uint64_t>(-8), 1, at));
  EXPECT_EQ(at, 8u);
  ASSERT_TRUE(reader->ReadRawFileBytes(bytes, 4, read));
  EXPECT_EQ(std::string(bytes, 4), "WAVE");
  // Counted from the end, 64 - 4 = 60, wherever the last read stopped.
  ASSERT_TRUE(reader->SetFilePointer(static_cast<std::uint64_t>(-4), 2, at));
  EXPECT_EQ(at, 60u);
  EXPECT_EQ(reader->GetFilePointer(), 60u);
}

}  // namespace

namespace {

using namespace mediatest;

class MpegWaveReader : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return m_dir.path() + "/" + name; }
  test::TempDir m_dir;
};

TEST_F(MpegWaveReader, FramesInsideAWaveFileAreAnnouncedDecodedAndSeeked) {
  // One encoded stream together with the header fields that announce it and the codec type the
  // reader must report.
  struct Case {
    const char* name;
    mpegtest::StreamKind kind;
    std::uint16_t tag, headLayer;
    media::AudioCodecType type;
  };
  // Tag 0x55 means layer 3 by itself. Tag 0x50 covers several layers, so headLayer 2 has to name
  // the layer.
  const Case cases[] = {
      {"l3.wav", {"l3", 3, 44100, 1, 128, false}, 0x55, 0, media::AudioCodecType::MP3},
      {"l2.wav", {"l2", 2, 48000, 1, 192, false}, 0x50, 2, media::AudioCodecType::MP2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = mpegtest::Encode(c.kind, c.kind.rate);
    ASSERT_FALSE(stream.empty());
    WriteBytes(Path(c.name), MpegWave(c.tag, c.headLayer, c.kind.rate, 2, stream));
    auto file = media::OpenMediaFile(Wide(Path(c.name)));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetOriginAudioFormat(0)->GetCodecType(), c.type);
    const std::int64_t duration = file->GetOriginAudioDuration(0).GetPosition();
    // The stream is made of whole MPEG frames of 1152 samples, and one second is no multiple of
    // that at either rate, so the duration may be longer than a second.
    EXPECT_GE(duration, c.kind.rate);
    ASSERT_TRUE(file->SetupAudioStreaming(
        0, std::make_shared<media::AudioFormat>(media::AudioCodecType::PCM16Fixed, c.kind.rate, 2), L"m"));
    bool ended = false;
    const auto all = PullAll(*file, &ended);
    EXPECT_TRUE(ended);
    std::int64_t frames = 0;
    for (const auto& b : all) {
      // Decoded buffers must join up without gaps, and their sum must be the duration announced
      // before anything was decoded.
      EXPECT_EQ(b.audio->GetAudioPositionCounter().count, frames);
      frames += b.audio->GetNumPcmSamples().count;
    }
    EXPECT_EQ(frames, duration) << "every frame's samples";

    // A seek with preroll gives the samples that reading from the start gave there.
    const std::int64_t at = duration / 2 + 17;
    ASSERT_TRUE(file->SetMediaPosition(media::AudioPosition(at, c.kind.rate)));
    const auto after = PullAll(*file);
    ASSERT_FALSE(after.empty());
    // The first buffer starts at the very sample asked for, which need not be the start of an MPEG
    // frame. Samples decoded ahead of it must not come out.
    EXPECT_EQ(after[0].audio->GetAudioPositionCounter().count, at);
    std::vector<std::int16_t> fromStart, fromSeek;
    for (const auto& b : all) {
      const auto* s = reinterpret_cast<const std::int16_t*>(b.audio->GetMemoryPtr());
      // Two channels, so each frame adds two values; the same factor turns `at` into an index
      // below.
      fromStart.insert(fromStart.end(), s, s + b.audio->GetNumPcmSamples().count * 2);
    }
    for (const auto& b : after) {
      const auto* s = reinterpret_cast<const std::int16_t*>(b.audio->GetMemoryPtr());
      fromSeek.insert(fromSeek.end(), s, s + b.audio->GetNumPcmSamples().count * 2);
    }
    // ASSERT, because the loop below indexes fromStart by the length of fromSeek.
    ASSERT_EQ(fromSeek.size(), fromStart.size() - static_cast<std::size_t>(at) * 2);
    // Counts the values that are more than 2 steps apart, so a long mismatch gives one failure
    // with a number and not one per sample.
    int differ = 0;
    for (std::size_t i = 0; i < fromSeek.size(); ++i)
      differ += std::abs(fromSeek[i] - fromStart[static_cast<std::size_t>(at) * 2 + i]) > 2;
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(MpegWaveReader, AHeaderThatContradictsTheFramesIsRefused) {
  const Bytes stream = mpegtest::Encode({"l3", 3, 48000, 1, 128, false}, 48000);
  const int before = OpenDescriptors(m_dir.path());
  // The frames say 48000 Hz and the header 44100. The reader looks into the stream and refuses the
  // file instead of believing either.
  WriteBytes(Path("rate.wav"), MpegWave(0x55, 0, 44100, 2, stream));
  EXPECT_FALSE(media::OpenMediaFile(Wide(Path("rate.wav"))));
  // A run of 0x11 bytes cannot hold the run of set bits that starts an MPEG frame, so there is
  // nothing to decode although the header is in order.
  WriteBytes(Path("noframes.wav"), MpegWave(0x55, 0, 48000, 2, Bytes(3000, 0x11)));
  EXPECT_FALSE(media::OpenMediaFile(Wide(Path("noframes.wav"))));
  EXPECT_EQ(OpenDescriptors(m_dir.path()), before);
}

}  // namespace
