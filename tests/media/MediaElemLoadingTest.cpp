// Media elements from their files and from database rows, their values map read back through a
// row, and playback within a marking: roll-in positioning, gains, the end of the playable part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FakeDbLoader.h"
#include "MediaFileTestSupport.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "media/elements/MediaElem.h"
#include "media/elements/MediaSourceWithMarking.h"

namespace {

using media::AudioCodecType;
using media::MediaElem;
using namespace mediatest;

// Each test gets its own temporary directory with one known wave file: 8000 Hz, mono, 16-bit,
// 80000 frames, so 80000 / 8000 = 10 s. The durations, sizes and sample values expected below
// derive from these numbers.
class MediaElemFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_wave = m_dir.path() + "/song.wav";
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the file
    // being there.
    ASSERT_TRUE(MakePcm16Wave(m_wave, 8000, 1, 80000));  // 10 s
  }
  test::TempDir m_dir;
  std::string m_wave;
};

TEST_F(MediaElemFiles, LoadFileInfoDescribesTheFile) {
  auto element = media::CreateMediaElemObject(Wide(m_wave));
  ASSERT_TRUE(element);
  EXPECT_DOUBLE_EQ(element->GetSourceDuration(), 10.0);
  // A 44-byte header plus 80000 mono frames of 2 bytes each.
  EXPECT_EQ(element->GetSourceByteSize(), 44u + 160000u);
  EXPECT_NE(element->GetSourceLastWrite(), 0u);
  ASSERT_EQ(element->GetSourceAudioFmtString().size(), 1u);
  EXPECT_NE(element->GetSourceAudioFmtString()[0].find(L"8000Hz"), std::wstring::npos);
  EXPECT_TRUE(element->GetSourceVideoFmtString().empty());
  ASSERT_TRUE(element->GetMetadata());
  EXPECT_EQ(element->GetMetadata()->GetName(), L"song.wav") << "a file without a name gives its own";
  ASSERT_TRUE(element->GetMarking());
  EXPECT_EQ(element->GetMarking()->GetFreq(), 8000u);
  EXPECT_DOUBLE_EQ(element->GetMarking()->GetDuration(), 10.0);
  EXPECT_EQ(element->GetMarking()->GetFadeInType(), media::FadeType::Linear);
  EXPECT_TRUE(element->GetPhonoRotator());
  EXPECT_TRUE(element->OpenOriginalMediaFile());

  // Three ways to fail: contents that are no wave file, a path with no file, and the good path
  // with an extra extension, which names no file either. Each must give a null element.
  WriteBytes(m_dir.path() + "/junk.wav", Bytes(100, 1));
  for (const std::string& path : {m_dir.path() + "/junk.wav", m_dir.path() + "/none.wav", m_wave + ".txt"})
    EXPECT_FALSE(media::CreateMediaElemObject(Wide(path))) << path;
  // An element can be constructed for a path that has no file. The failed load must then leave
  // metadata and marking unset.
  MediaElem unchanged(Wide(m_dir.path() + "/none.wav"));
  EXPECT_FALSE(unchanged.LoadFileInfo());
  EXPECT_FALSE(unchanged.GetMetadata());
  EXPECT_FALSE(unchanged.GetMarking());
}

// The playable part of the 10 s file with roll-in 2 s and roll-out 1 s, at a common gain.
media::MediaElemMarkingPtr Marking(double gain) {
  // The playable part is 10 - 2 - 1 = 7 s, from second 2 to second 9 of the file.
  auto marking = media::CreateMediaElemMarkingObject();
  marking->SetFreq(8000);
  marking->SetSourceDuration(10.0);
  marking->SetRollIn(2.0);
  marking->SetRollOut(1.0);
  marking->SetCommonGain(gain);
  return marking;
}

// Records the path it was asked for and answers with a fixed one, so a test can check both ends of
// the lookup. The play parameters hold its address, so it has to outlive their use.
class Resolver final : public media::IMediaElemPathResolver {
 public:
  explicit Resolver(std::wstring to) : m_to(std::move(to)) {}
  std::wstring ResolvePath(const std::wstring& from) override {
    asked = from;
    return m_to;
  }
  std::wstring asked;

 private:
  std::wstring m_to;
};

TEST_F(MediaElemFiles, PlaybackStartsAtTheRollInWithTheGainAndEndsAtThePlayableEnd) {
  // This path names no file, so opening can succeed only through the resolver's answer.
  MediaElem element(L"library:song");
  element.SetMarking(Marking(0.5));
  Resolver resolver(Wide(m_wave));
  media::MediaElemPlayParams params;
  params.bufferSize = 1000;
  params.sampleFrequency = 8000;
  // The marking's gains work on float audio.
  params.audioCodec = AudioCodecType::PCM32Float;
  params.audioStreamId = L"elem";
  params.pathResolver = &resolver;
  auto source = element.OpenMediaElemForPlayback(params);
  ASSERT_TRUE(source);
  EXPECT_EQ(resolver.asked, L"library:song");
  EXPECT_DOUBLE_EQ(source->GetMediaDuration(), 7.0);

  std::int64_t frames = 0;
  // The bound keeps a source that never delivers an empty buffer from hanging the test.
  for (int guard = 0; guard < 1000; ++guard) {
    const media::MediaBuffer b = source->GetMediaData();
    if (b.IsEmpty()) break;
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetAudioPositionCounter().count, frames) << "positions count from the roll-in";
    const auto* s = reinterpret_cast<const float*>(b.audio->GetMemoryPtr());
    // The roll-in of 2 s is 2 * 8000 = 16000 frames into the file, so playback frame 0 must be
    // file frame 16000. The 16-bit value is halved by the common gain and divided by 32768 for the
    // float range. Every 97th sample is enough to catch a shift.
    for (std::int64_t i = 0; i < b.audio->GetNumPcmSamples().count; i += 97)
      EXPECT_NEAR(s[i], SampleValue(16000 + frames + i, 0) * 0.5 / 32768, 1e-4);
    frames += b.audio->GetNumPcmSamples().count;
  }
  // The buffer that crosses 7 s is handed out whole; nothing after it.
  EXPECT_EQ(frames, 56000);
  // Positions count from the roll-in, so 6.5 leaves half a second of the 7 s, while 7.0 is still
  // an accepted position with nothing behind it.
  ASSERT_TRUE(source->SetMediaPosition(6.5));
  EXPECT_FALSE(source->GetMediaData().IsEmpty());
  ASSERT_TRUE(source->SetMediaPosition(7.0));
  EXPECT_TRUE(source->GetMediaData().IsEmpty()) << "positioned at the end";

  params.pathResolver = nullptr;
  EXPECT_FALSE(element.OpenMediaElemForPlayback(params)) << "without a resolver the element's own path";
  params.audioCodec = AudioCodecType::MP3;
  // The resolver is put back so that the codec is the only reason left for the failure.
  params.pathResolver = &resolver;
  EXPECT_FALSE(element.OpenMediaElemForPlayback(params)) << "a type that is not PCM";
}

TEST_F(MediaElemFiles, WithoutAMarkingTheFilePassesToItsEndMark) {
  auto source =
      media::CreateAudioSourceWithMarking(Wide(m_wave), nullptr, 4096, 8000, AudioCodecType::PCM16Fixed, L"a");
  ASSERT_TRUE(source);
  // With a null marking nothing is cut off: the duration is the whole file and all 80000 frames
  // arrive.
  EXPECT_DOUBLE_EQ(source->GetMediaDuration(), 10.0);
  std::int64_t frames = 0;
  bool ended = false;
  for (const auto& b : PullAll(*source, &ended)) frames += b.audio->GetNumPcmSamples().count;
  EXPECT_EQ(frames, 80000);
  EXPECT_TRUE(ended) << "the file's end mark is passed on";
  EXPECT_TRUE(source->GetMediaData().IsNull());
  // A marking that leaves nothing to play delivers nothing once connected.
  auto nothing = Marking(1.0);
  // Roll-in 2 s and roll-out 8 s use up the 10 s. Creating the source still succeeds; the empty
  // range shows only when data is pulled.
  nothing->SetRollOut(8.0);
  ASSERT_DOUBLE_EQ(nothing->GetDuration(), 0.0);
  auto silent =
      media::CreateAudioSourceWithMarking(Wide(m_wave), nothing, 4096, 8000, AudioCodecType::PCM16Fixed, L"a");
  ASSERT_TRUE(silent);
  EXPECT_TRUE(silent->GetMediaData().IsEmpty());
}

TEST(MediaElemDb, RowFillsTheElementAndTheValuesMapReadsBack) {
  auto row = std::make_shared<test::FakeDbLoader>(std::map<std::string, test::FakeDbLoader::Field>{
      {"ID", 42},
      {"Duration", 1500},
      {"FileName", std::string("/m/a\xff\xfe.wav")},
      {"Version", 0},
      {"Publisher", std::string("P\xc3\xa9")},
      {"Freq", 8000},
      {"nc_root", std::string(R"({"root":{"ValStorage":{"a":1},"AudioFormat":{"b":"x"},"VideoFormat":7,)"
                              R"("GainList":{"GainType":0}}})")},
  });
  MediaElem element;
  // The row holds invalid UTF-8 in the file name and a number where "VideoFormat" expects an
  // object. Neither may throw or stop the other fields from being filled.
  ASSERT_NO_THROW(element.SetFromDb(row));
  EXPECT_EQ(element.GetDbId(), 42u);
  EXPECT_EQ(element.GetFilePath(), L"/m/a\uFFFD\uFFFD.wav") << "bad bytes read as U+FFFD";
  EXPECT_EQ(element.Fields().publisher, L"P\u00e9");
  ASSERT_TRUE(element.GetValStorage());
  ASSERT_TRUE(element.GetAudioFormat());
  EXPECT_FALSE(element.GetVideoFormat()) << "a member of another kind is left out";
  ASSERT_TRUE(element.GetMarking());
  EXPECT_TRUE(element.GetPhonoRotator());
  // Once a marking exists the duration comes from it, not from the row's planned 1500.
  EXPECT_DOUBLE_EQ(element.GetRealOrPlannedDuration(), element.GetMarking()->GetDuration());

  const auto values = element.GetValuesMap();
  EXPECT_EQ(values.at("DbId"), L"42");
  // A version of 0 is shown as NULL, not as "0".
  EXPECT_EQ(values.at("Version"), L"NULL");
  EXPECT_EQ(values.at("Duration"), L"1500");
  const std::wstring ncRoot = values.at("nc_root");
  EXPECT_EQ(values.at("nc_root_md5").size(), 32u);

  // Read back through a row: the same JSON-only fields.
  auto again = std::make_shared<test::FakeDbLoader>(
      std::map<std::string, test::FakeDbLoader::Field>{{"Freq", 8000}, {"nc_root", text::UTF16_UTF8(ncRoot)}});
  MediaElem copy;
  copy.SetFromDb(again);
  // Comparing the text written by the second element shows that nothing in "nc_root" is lost or
  // reordered on the way through a row.
  EXPECT_EQ(copy.GetValuesMap().at("nc_root"), ncRoot);

  // A text that is no JSON changes none of them.
  auto broken = std::make_shared<test::FakeDbLoader>(
      std::map<std::string, test::FakeDbLoader::Field>{{"nc_root", std::string("{root")}});
  element.SetFromDb(broken);
  EXPECT_TRUE(element.GetValStorage());
}

TEST(MediaElemDb, PlannedDurationAndAPlainElementsMap) {
  MediaElem element;
  element.SetSize(1500);
  // The size is taken as milliseconds when there is no marking: 1500 gives 1.5 s.
  EXPECT_DOUBLE_EQ(element.GetRealOrPlannedDuration(), 1.5);
  // No metadata, marking or rotation rules: their entries are left out, the rest is there.
  const auto values = element.GetValuesMap();
  EXPECT_EQ(values.at("nc_root"), L"{\"root\":{}}");
  EXPECT_EQ(values.at("Version"), L"NULL");
}

}  // namespace
