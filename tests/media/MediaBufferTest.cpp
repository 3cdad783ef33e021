// Media buffers and stream identities: which buffer gives the positions, the end-of-stream mark,
// shared and own descriptors seen from copies, clones, comparison and sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "media/MediaBuffer.h"

namespace {

using media::AudioBuffer;
using media::AudioBufferPtr;
using media::MediaBuffer;
using media::MediaStreamID;
using media::VideoBuffer;
using media::VideoBufferPtr;

// 480 frames of stereo float at the rate, positioned at `position` (rate 0: an invalid position).
AudioBufferPtr Audio(std::uint32_t rate, std::int64_t position) {
  // The buffer needs a real rate to be allocated, so rate 0 borrows 48000 and loses its format
  // again below.
  const std::uint32_t formatRate = rate == 0 ? 48000 : rate;
  AudioBufferPtr buffer = AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, formatRate, 2),
                                                media::SampleCounter(480));
  if (rate == 0) {
    buffer->ResetAudioBuffer();  // no format: no position, ending position or duration
  } else {
    buffer->SetAudioPositionCounter(position);
  }
  return buffer;
}

// A frame of 1/25 s at `position`; period 0/0 gives an invalid position.
VideoBufferPtr Video(ratio::NaturalRatio32 period, std::int64_t position) {
  VideoBufferPtr buffer = VideoBuffer::Allocate();
  // Only the numerator decides: with 0/0 the buffer is never set up and so has no format or
  // position.
  if (period.numerator != 0) {
    auto format = std::make_shared<media::VideoFormat>();
    format->Setup(media::VideoCodecType::RGB24, period, 4, 4, media::ColorSpace::RGB);
    buffer->SetupVideoBuffer(format, VideoBuffer::CreateType::RasterFrame);
    // The position counts frame periods: 50 at 1/25 s stands for 2 seconds.
    buffer->SetVideoPositionCounter(position);
  }
  return buffer;
}

TEST(MediaBuffer, PositionsComeFromTheFirstBufferWithAValidPosition) {
  // The expected start, end and duration are in seconds, and all three must come from the same
  // buffer.
  struct Case {
    const char* name;
    AudioBufferPtr audio;
    VideoBufferPtr video;
    double pos, end, duration;
  };
  // In the first row audio is at 48000 / 48000 = 1 s and video at 50 / 25 = 2 s, so 1.0 shows that
  // audio wins. Its 480 frames last 0.01 s. Without any valid position all values are 0.
  const std::vector<Case> cases = {
      {"audio beside video", Audio(48000, 48000), Video({1, 25}, 50), 1.0, 1.01, 0.01},
      {"audio alone", Audio(48000, 24000), {}, 0.5, 0.51, 0.01},
      {"audio without a rate beside video", Audio(0, 0), Video({1, 25}, 50), 2.0, 2.04, 0.04},
      {"video alone", {}, Video({1, 25}, 25), 1.0, 1.04, 0.04},
      {"video without a period", {}, Video({0, 0}, 0), 0, 0, 0},
      {"nothing", {}, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaBuffer buffer;
    buffer.audio = c.audio;
    buffer.video = c.video;
    EXPECT_DOUBLE_EQ(buffer.GetPosSeconds(), c.pos);
    EXPECT_DOUBLE_EQ(buffer.GetEndingPosSeconds(), c.end);
    // 0.01 and 0.04 have no exact binary form, so the duration is compared with a tolerance.
    EXPECT_NEAR(buffer.GetDurationSeconds(), c.duration, 1e-12);
    // Adding 0.5 rounds to the nearest microsecond; a bare cast would cut a product just below
    // 1010000 down to 1009999.
    EXPECT_EQ(buffer.GetPosMicroseconds(), static_cast<std::int64_t>(c.pos * 1e6 + 0.5));
    EXPECT_EQ(buffer.GetEndingPosMicroseconds(), static_cast<std::int64_t>(c.end * 1e6 + 0.5));
    EXPECT_EQ(buffer.GetDurationMicrosecs(), static_cast<std::int64_t>(c.duration * 1e6 + 0.5));
  }
}

// Empty means no usable data, null means no stream identity either. A named stream without data is
// thus empty but not null.
TEST(MediaBuffer, EmptyNullAndTheEndOfStreamMark) {
  MediaBuffer buffer;
  EXPECT_TRUE(buffer.IsEmpty());
  EXPECT_TRUE(buffer.IsNull());
  EXPECT_FALSE(buffer.IsEndOfStream());
  buffer.stream.SetStreamId(L"one");
  EXPECT_TRUE(buffer.IsEmpty());
  EXPECT_FALSE(buffer.IsNull());
  buffer.audio = Audio(48000, 480);
  EXPECT_FALSE(buffer.IsEmpty());

  // Marking drops the data; copies of every kind keep the mark.
  buffer.SetEndOfStream(true);
  EXPECT_TRUE(buffer.IsEndOfStream());
  EXPECT_TRUE(buffer.IsEmpty());
  EXPECT_FALSE(buffer.audio);
  const MediaBuffer copy(buffer);
  MediaBuffer assigned;
  assigned = buffer;
  // The move is made from a spare copy, since `buffer` is still needed for the comparison.
  MediaBuffer temporary(buffer);
  const MediaBuffer moved(std::move(temporary));
  // The cast gives the list one element type; `assigned` is not const, so its address alone would
  // have another.
  for (const MediaBuffer* b : {&copy, static_cast<const MediaBuffer*>(&assigned), &moved}) {
    EXPECT_TRUE(b->IsEndOfStream());
    EXPECT_EQ(b->stream, buffer.stream);
  }
  // Data put into a marked buffer does not count.
  MediaBuffer late = buffer;
  late.audio = Audio(48000, 480);
  EXPECT_TRUE(late.IsEmpty());
  // The audio stands at 480 / 48000 = 0.01 s, yet the mark hides it and the position is 0.
  EXPECT_EQ(late.GetPosSeconds(), 0.0);

  const MediaBuffer end = MediaBuffer::EndOfStream(MediaStreamID(L"two"));
  EXPECT_TRUE(end.IsEndOfStream());
  EXPECT_TRUE(end.IsEmpty());
  EXPECT_EQ(end.stream.GetStreamId(), L"two");
  // A mark without a stream is null too, so a reader has to test IsEndOfStream before IsNull.
  EXPECT_TRUE(MediaBuffer::EndOfStream({}).IsNull());
  buffer.SetEndOfStream(false);
  EXPECT_FALSE(buffer.IsEndOfStream());
}

TEST(MediaStreamID, SharedAndOwnDescriptorsSeenFromCopies) {
  MediaStreamID a(L"first");
  // Copies share one descriptor. The Unsafe setters write into it and show in every copy, while
  // the plain setters give the object a descriptor of its own.
  MediaStreamID b = a;
  a.SetStreamIdUnsafe(L"second");
  EXPECT_EQ(b.GetStreamId(), L"second");
  EXPECT_EQ(a, b);
  a.SetStreamId(L"third");
  // `b` keeps the old descriptor with "second"; only `a` has moved to a new one.
  EXPECT_EQ(b.GetStreamId(), L"second");
  EXPECT_NE(a, b);

  MediaStreamID c = a;
  const std::wstring random = c.SetRandomStreamIdUnsafe();
  EXPECT_EQ(a.GetStreamId(), random);
  c.SetRandomStreamId();
  EXPECT_EQ(a.GetStreamId(), random);
  EXPECT_NE(c.GetStreamId(), random);

  MediaStreamID d = a;
  d.ClearStreamIdUnsafe();
  // Clearing this way wipes the shared text but leaves both objects on the same descriptor, so the
  // text set through `d` next shows up in `a` again.
  EXPECT_TRUE(a.IsCleared());
  EXPECT_TRUE(a.GetStreamId().empty());
  d.SetStreamIdUnsafe(L"back");
  EXPECT_EQ(a.GetStreamId(), L"back");
  d.ClearStreamId();
  // The plain clear lets go of the descriptor in `d` alone, so `a` keeps its text.
  EXPECT_EQ(a.GetStreamId(), L"back");
  EXPECT_TRUE(d.IsCleared());
  EXPECT_EQ(d.GetHash(), 0u);
  EXPECT_TRUE(d.GetStreamId().empty());
  // Without a descriptor the Unsafe setters make one.
  EXPECT_EQ(d.SetStreamIdUnsafe(L"own"), L"own");
  // The new descriptor belongs to `d` only; the link to `a` ended with ClearStreamId.
  EXPECT_EQ(a.GetStreamId(), L"back");

  // An empty text gives a cleared descriptor, not equal to having none.
  MediaStreamID emptyText;
  emptyText.SetStreamId(L"");
  EXPECT_TRUE(emptyText.IsCleared());
  EXPECT_NE(emptyText, MediaStreamID());
  EXPECT_EQ(MediaStreamID(), MediaStreamID());
}

// A clone has the same text and hash in a separate descriptor, so even an Unsafe change of the
// original does not reach it. Equality goes by content, not by shared descriptor.
TEST(MediaStreamID, ClonesAreIndependentAndEqual) {
  MediaStreamID a(L"stream");
  MediaStreamID clone = a.Clone();
  EXPECT_EQ(clone, a);
  EXPECT_EQ(clone.GetHash(), a.GetHash());
  a.SetStreamIdUnsafe(L"changed");
  EXPECT_EQ(clone.GetStreamId(), L"stream");
  EXPECT_TRUE(MediaStreamID().Clone().IsCleared());
  EXPECT_EQ(MediaStreamID(L"x"), MediaStreamID(L"x"));
}

TEST(MediaStreamID, RandomIdentifiersAndSorting) {
  // An empty text given to the constructor makes a random identifier, unlike SetStreamId, which
  // gives a cleared descriptor.
  const MediaStreamID random(L"");
  const std::wstring& id = random.GetStreamId();
  // 32 upper-case hexadecimal digits in groups of 8, 4, 4 and 16 with three hyphens between them
  // make 35 characters.
  ASSERT_EQ(id.size(), 35u);
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18;
    EXPECT_EQ(id[i] == L'-', hyphen) << i;
    EXPECT_TRUE(hyphen || (std::iswxdigit(id[i]) && !std::iswlower(id[i]))) << i;
  }
  EXPECT_NE(MediaStreamID(L"").GetStreamId(), id);

  std::vector<MediaStreamID> ids = {MediaStreamID(L"b"), MediaStreamID(), MediaStreamID(L"a"), MediaStreamID(L"c"),
                                    MediaStreamID()};
  std::sort(ids.begin(), ids.end());
  // Identities without a descriptor sort before all others and are equal to each other.
  EXPECT_TRUE(ids[0] == MediaStreamID() && ids[1] == MediaStreamID());
  for (std::size_t i = 2; i + 1 < ids.size(); ++i) {
    EXPECT_TRUE(ids[i] < ids[i + 1]);
    EXPECT_FALSE(ids[i + 1] < ids[i]);
    // The order goes by hash first, so the three texts need not come out alphabetically; the test
    // asks only for rising hashes and a consistent comparison.
    EXPECT_LE(ids[i].GetHash(), ids[i + 1].GetHash());
  }
  // An element must not be less than itself, which std::sort requires of its comparison.
  EXPECT_FALSE(ids[2] < ids[2]);
  EXPECT_FALSE(MediaStreamID(L"a") < MediaStreamID());
}

}  // namespace
