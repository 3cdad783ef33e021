// The MPEG stream parser on streams of the project's encoder: the analysis (parameters, frame
// count, positioning mode, index) against the frames the decoder finds, every frame handed out
// once with its bytes and position, seeks in every positioning mode, junk before the stream, a
// truncated last frame, and the tag locator on hand-built tags.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "MpegTestStreams.h"
#include "media/files/MemoryFileReader.h"
#include "media/files/Mpeg1AudioStreamParser.h"
#include "media/files/MpegTags.h"

namespace {

using media::Mpeg1AudioStreamParser;
using media::Mpeg1StreamIndexUsage;
using media::SampleCounter;
using namespace mpegtest;

struct Parsed {
  Bytes bytes;
  std::unique_ptr<media::MemoryFileReader> reader;
  std::shared_ptr<Mpeg1AudioStreamParser> parser;
};

Parsed Parse(Bytes bytes, std::uint64_t start = 0, std::uint64_t size = UINT64_MAX,
             Mpeg1StreamIndexUsage usage = Mpeg1StreamIndexUsage::IndexWhenNeeded, bool* ok = nullptr) {
  Parsed p;
  p.bytes = std::move(bytes);
  p.reader = std::make_unique<media::MemoryFileReader>(p.bytes.data(), p.bytes.size());
  if (size == UINT64_MAX) size = p.bytes.size() - start;
  p.parser = std::make_shared<Mpeg1AudioStreamParser>(p.reader.get(), start, size);
  const bool set = p.parser->Setup(usage);
  if (ok != nullptr) *ok = set;
  else EXPECT_TRUE(set);
  return p;
}

// Every frame to the end: bytes and positions against the reference frames of the stream that
// begins at `base` in the parsed bytes.
void ExpectAllFrames(Parsed& p, const std::vector<Frame>& frames, std::uint64_t base, std::size_t from = 0) {
  const std::uint32_t spf = p.parser->GetFrameSamples();
  std::size_t k = from;
  for (media::AudioBufferPtr b = p.parser->GetMpegAudioFrame(); b; b = p.parser->GetMpegAudioFrame(), ++k) {
    ASSERT_LT(k, frames.size());
    EXPECT_EQ(b->GetAudioPositionCounter(), SampleCounter(static_cast<std::int64_t>(k * spf)));
    ASSERT_EQ(b->GetDataSize(), frames[k].size) << k;
    EXPECT_EQ(std::memcmp(b->GetMemoryPtr(), p.bytes.data() + base + frames[k].offset, frames[k].size), 0) << k;
  }
  EXPECT_EQ(k, frames.size());
  EXPECT_EQ(p.reader->GetLockDepth(), 0);
}

TEST(MpegStreamParser, AnalysisChoosesModeAndDeliversEveryFrame) {
  struct Case {
    StreamKind kind;
    unsigned seconds;
    std::uint32_t mode, frameSize, bitRate, spf, preroll, channels;
    media::AudioCodecType type;
  } cases[] = {
      // Frames of 417 and 418 bytes: positioned by the nominal bit rate.
      {kL3Cbr44, 8, Mpeg1AudioStreamParser::kByNominalBitRate, 417, 128, 1152, 3456, 2, media::AudioCodecType::MP3},
      // Every frame 576 bytes, never padded.
      {kL2Cbr48, 8, Mpeg1AudioStreamParser::kFixedSize, 576, 192, 1152, 2304, 2, media::AudioCodecType::MP2},
      {kL3Cbr22, 8, Mpeg1AudioStreamParser::kByNominalBitRate, 208, 64, 576, 1728, 1, media::AudioCodecType::MP3},
      // The bit rate changes: a full index, bit rate 1.
      {kL3Vbr44, 8, Mpeg1AudioStreamParser::kByFrameIndex, 1, 1, 1152, 3456, 2, media::AudioCodecType::MP3},
      // Short streams (at most 100 frames) are counted from their size alone.
      {kL2Cbr48, 1, Mpeg1AudioStreamParser::kFixedSize, 576, 192, 1152, 2304, 2, media::AudioCodecType::MP2},
      // One second at 22.05 kHz: every frame padded to 209 bytes.
      {kL3Cbr22, 1, Mpeg1AudioStreamParser::kFixedSizePadded, 209, 64, 576, 1728, 1, media::AudioCodecType::MP3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + " " + std::to_string(c.seconds) + " s");
    const Bytes stream = Encode(c.kind, c.kind.rate * c.seconds);
    ASSERT_FALSE(stream.empty());
    const auto frames = FramesOf(stream);
    Parsed p = Parse(stream);
    Mpeg1AudioStreamParser& parser = *p.parser;
    EXPECT_EQ(parser.GetPositioningMode(), c.mode);
    EXPECT_EQ(parser.GetFrameSize(), c.frameSize);
    EXPECT_EQ(parser.GetBitRate(), c.bitRate);
    EXPECT_EQ(parser.GetFrameSamples(), c.spf);
    EXPECT_EQ(parser.GetPrerollSamples(), c.preroll);
    EXPECT_EQ(parser.GetNumChannels(), c.channels);
    EXPECT_EQ(parser.GetSampleRate(), c.kind.rate);
    EXPECT_EQ(parser.GetCodecType(), c.type);
    ASSERT_NE(parser.GetCodecParameters(), nullptr);
    EXPECT_EQ(parser.GetFirstFrameOffset(), frames.front().offset);
    EXPECT_EQ(parser.GetFrameCount(), frames.size());
    EXPECT_EQ(parser.GetNumSamples(), frames.size() * c.spf);
    if (c.mode == Mpeg1AudioStreamParser::kByFrameIndex) {
      const auto& index = parser.GetFrameIndex();
      ASSERT_EQ(index.size(), frames.size() + 1);
      for (std::size_t k = 0; k < frames.size(); ++k) EXPECT_EQ(index[k], frames[k].offset - frames[0].offset);
    }
    ExpectAllFrames(p, frames, 0);
    EXPECT_FALSE(parser.HasError());
  }
}

TEST(MpegStreamParser, SeeksGiveTheFramesReadFromTheStart) {
  for (const StreamKind& kind : {kL3Cbr44, kL2Cbr48, kL3Cbr22, kL3Vbr44}) {
    SCOPED_TRACE(kind.name);
    const Bytes stream = Encode(kind, kind.rate * 6);
    const auto frames = FramesOf(stream);
    Parsed p = Parse(stream);
    Mpeg1AudioStreamParser& parser = *p.parser;
    const std::uint32_t spf = parser.GetFrameSamples();
    for (std::size_t k : {frames.size() / 2, std::size_t{7}, frames.size() - 5, std::size_t{0}}) {
      ASSERT_TRUE(parser.SetSamplePos(SampleCounter(static_cast<std::int64_t>(k * spf + spf / 3))));
      EXPECT_EQ(parser.GetCurrentSamplePos(), SampleCounter(static_cast<std::int64_t>(k * spf)));
      const media::AudioBufferPtr b = parser.GetMpegAudioFrame();
      ASSERT_TRUE(b) << k;
      EXPECT_EQ(b->GetAudioPositionCounter(), SampleCounter(static_cast<std::int64_t>(k * spf)));
      ASSERT_EQ(b->GetDataSize(), frames[k].size) << k;
      EXPECT_EQ(std::memcmp(b->GetMemoryPtr(), stream.data() + frames[k].offset, frames[k].size), 0) << k;
    }
    // A sample inside the current frame changes nothing; the read goes on from there.
    ASSERT_TRUE(parser.SetSamplePos(SampleCounter(spf + 5)));
    EXPECT_EQ(parser.GetCurrentBytePos(), frames[1].offset);
    ExpectAllFrames(p, frames, 0, 1);
    // Past the end: clamped, nothing more to read.
    ASSERT_TRUE(parser.SetSamplePos(SampleCounter(0)));
    ASSERT_TRUE(parser.SetSamplePos(SampleCounter(static_cast<std::int64_t>(frames.size() * spf * 4))));
    EXPECT_EQ(parser.GetCurrentSamplePos(), SampleCounter(static_cast<std::int64_t>(frames.size() * spf)));
    EXPECT_FALSE(parser.GetMpegAudioFrame());
    EXPECT_FALSE(parser.HasError());
  }
}

TEST(MpegStreamParser, JunkBeforeTheStreamTruncatedEndAndIndexUsage) {
  const Bytes stream = Encode(kL2Cbr48, 48000 * 4);
  const auto frames = FramesOf(stream);
  // Junk with a false sync word in it: the first two frames found are not contiguous, so the
  // scan starts again past the false one.
  Bytes junk(3000, 0x55);
  const Bytes header(stream.begin(), stream.begin() + 4);
  std::copy(header.begin(), header.end(), junk.begin() + 100);
  {
    Parsed p = Parse(Cat({junk, stream}));
    EXPECT_EQ(p.parser->GetFirstFrameOffset(), junk.size());
    EXPECT_EQ(p.parser->GetFrameCount(), frames.size());
    ExpectAllFrames(p, frames, junk.size());
  }
  {
    // The last frame cut short: the complete ones come out, then the end.
    Bytes cut = stream;
    cut.resize(frames.back().offset + frames.back().size / 2);
    Parsed p = Parse(cut);
    EXPECT_EQ(p.parser->GetFrameCount(), frames.size() - 1);
    std::vector<Frame> complete(frames.begin(), frames.end() - 1);
    ExpectAllFrames(p, complete, 0);
    ASSERT_TRUE(p.parser->SetSamplePos(SampleCounter(1152 * 3)));
    EXPECT_TRUE(p.parser->GetMpegAudioFrame());
  }
  {
    // An index on request, and a CBR stream keeps its fixed-size mode with it.
    Parsed p = Parse(stream, 0, UINT64_MAX, Mpeg1StreamIndexUsage::AlwaysIndex);
    EXPECT_EQ(p.parser->GetFrameIndex().size(), frames.size() + 1);
    EXPECT_EQ(p.parser->GetPositioningMode(), Mpeg1AudioStreamParser::kFixedSize);
    ExpectAllFrames(p, frames, 0);
  }
  {
    // A changing bit rate cannot be positioned without an index.
    bool ok = true;
    Parse(Encode(kL3Vbr44, 44100 * 4), 0, UINT64_MAX, Mpeg1StreamIndexUsage::NoIndex, &ok);
    EXPECT_FALSE(ok);
  }
}

TEST(MpegStreamParser, RefusesWhatHoldsNoStream) {
  const Bytes stream = Encode(kL2Cbr48, 48000);
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"junk only", Bytes(40000, 0x33)},
      // Fifty blocks without a frame end the search before the stream is reached.
      {"50 blocks of junk first", Cat({Bytes(50 * 16384 + 100, 0), stream})},
  };
  for (Case& c : cases) {
    bool ok = true;
    Parsed p = Parse(std::move(c.bytes), 0, UINT64_MAX, Mpeg1StreamIndexUsage::IndexWhenNeeded, &ok);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(p.parser->GetSampleRate(), 0u) << c.name;
    EXPECT_FALSE(p.parser->GetMpegAudioFrame()) << c.name;
    EXPECT_FALSE(p.parser->SetSamplePos(SampleCounter(0))) << c.name;
  }
  // 49 blocks of junk are still passed over.
  Parsed p = Parse(Cat({Bytes(48 * 16384, 0), stream}));
  EXPECT_EQ(p.parser->GetFirstFrameOffset(), 48u * 16384);
}

TEST(MpegTags, LocatesTheStreamBetweenTags) {
  const Bytes audio(4000, 0xAB);
  struct Case {
    const char* name;
    Bytes file;
    bool ok;
    std::uint64_t start, size;
    media::MpegTagSizes tags;
  } cases[] = {
      {"no tags", audio, true, 0, 4000, {}},
      {"two ID3v2 in a row", Cat({Id3v2(100), Id3v2(50), audio}), true, 170, 4000, {0, 170, 0, 0}},
      {"ID3v2 reaching the end", Id3v2(4000), true, 0, 4010, {}},
      {"APEv2, Lyrics3, ID3v1", Cat({audio, ApeV2(60), Lyrics3(40), Id3v1()}), true, 0, 4000, {128, 0, 55, 124}},
      {"everything", Cat({Id3v2(10), audio, ApeV2(0), Lyrics3(20), Id3v1()}), true, 20, 4000, {128, 20, 35, 64}},
      {"Lyrics3 without ID3v1", Cat({audio, Lyrics3(40)}), true, 0, 4055, {}},
      {"Lyrics3 size not digits", Cat({audio, Lyrics3(40, "00 055"), Id3v1()}), true, 0, 4055, {128, 0, 0, 0}},
      {"Lyrics3 size past the region", Cat({audio, Lyrics3(40, "999999"), Id3v1()}), false, 0, 0, {}},
      {"APEv2 size past the region", Cat({audio, ApeV2(10, 0xFFFFFFF0)}), false, 0, 0, {}},
      {"ID3v1 only", Id3v1(), true, 0, 128, {}},  // 128 bytes: never searched
      {"ID3v1 and ID3v2 fill the file", Cat({Id3v2(0), Id3v1()}), false, 0, 0, {}},
      {"ID3v2 size byte with bit 7",
       [] {
         Bytes t = Id3v2(20);
         t[9] = 0x80;
         return Cat({t, Bytes(100, 0)});
       }(),
       true,
       0,
       130,
       {}},
  };
  for (const Case& c : cases) {
    media::MemoryFileReader reader(c.file.data(), c.file.size());
    std::uint64_t start = 99, size = 99;
    media::MpegTagSizes tags;
    EXPECT_EQ(media::LocateMpegStreamData(reader, c.file.size(), start, size, tags), c.ok) << c.name;
    EXPECT_EQ(reader.GetLockDepth(), 0) << c.name;
    if (!c.ok) continue;
    EXPECT_EQ(start, c.start) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
    EXPECT_EQ(tags.id3v1, c.tags.id3v1) << c.name;
    EXPECT_EQ(tags.id3v2, c.tags.id3v2) << c.name;
    EXPECT_EQ(tags.lyrics3, c.tags.lyrics3) << c.name;
    EXPECT_EQ(tags.apev2, c.tags.apev2) << c.name;
  }
}

TEST(MpegTags, TaggedStreamsParseToTheirFrames) {
  for (const StreamKind& kind : {kL3Cbr44, kL2Cbr48, kL3Cbr22, kL3Vbr44}) {
    SCOPED_TRACE(kind.name);
    const Bytes stream = Encode(kind, kind.rate * 3);
    const auto frames = FramesOf(stream);
    const Bytes head = Cat({Id3v2(700), Id3v2(33)});
    const Bytes file = Cat({head, stream, ApeV2(90), Lyrics3(77), Id3v1()});
    media::MemoryFileReader reader(file.data(), file.size());
    std::uint64_t start = 0, size = 0;
    media::MpegTagSizes tags;
    ASSERT_TRUE(media::LocateMpegStreamData(reader, file.size(), start, size, tags));
    EXPECT_EQ(start, head.size());
    EXPECT_EQ(size, stream.size());
    Parsed p = Parse(file, start, size);
    EXPECT_EQ(p.parser->GetFrameCount(), frames.size());
    ExpectAllFrames(p, frames, start);
  }
}

}  // namespace
