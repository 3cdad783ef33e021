// Audio buffers: creation and its conditions, sizing with planes kept in place, accessors,
// attached memory and the live-buffer count.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "MediaTestEnv.h"
#include "media/AudioBuffer.h"

namespace {

using media::AudioBuffer;
using media::AudioCodecType;
using media::AudioFormat;
using media::SampleCounter;
using mediatest::Format;

// Interleaved, 4 bytes a frame. The planar format below has the same sample size but keeps all
// left samples before all right ones, which is what resizing has to respect.
const AudioFormat kStereo16 = Format(AudioCodecType::PCM16Fixed, 2);
const AudioFormat kPlanar16 = Format(AudioCodecType::PCM16FixedP, 2);

// Copies the data as one run of 16-bit values; for a planar buffer that is the left plane followed
// by the right. Empty data is skipped because memcpy may not be given a null pointer, even for 0
// bytes.
std::vector<short> Samples(const AudioBuffer& b) {
  std::vector<short> out(b.GetDataSize() / 2);
  if (!out.empty()) std::memcpy(out.data(), b.GetMemoryPtr(), b.GetDataSize());
  return out;
}

// The type of the size argument decides its meaning: std::size_t is a number of bytes,
// SampleCounter a number of frames.
TEST(AudioBuffer, AllocationConditions) {
  const auto b = AudioBuffer::Allocate(kStereo16, SampleCounter(480));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetDataSize(), 1920u);
  EXPECT_EQ(b->GetNumPcmSamples(), 480);
  EXPECT_EQ(b->GetAudioPosition(), media::AudioPosition(0, 48000));
  EXPECT_TRUE(b->IsValidAudioBuffer());
  EXPECT_EQ(b->GetEndingAudioPosition(), media::AudioPosition(480, 48000));
  EXPECT_EQ(b->GetBufferDuration(), media::AudioPosition(480, 48000));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b->GetMemoryPtr()) % 32, 0u);

  const AudioFormat opus = Format(AudioCodecType::OPUS, 1);
  // 1921 bytes are not a whole number of 4-byte frames, so there is no buffer; 1920 bytes are 480
  // frames.
  EXPECT_FALSE(AudioBuffer::Allocate(kStereo16, std::size_t{1921}));
  EXPECT_TRUE(AudioBuffer::Allocate(kStereo16, std::size_t{1920}));
  // Compressed data has no fixed frame size. Any byte count is accepted, the number of samples is
  // 0, and asking for a size in samples fails.
  const auto compressed = AudioBuffer::Allocate(opus, std::size_t{77});
  ASSERT_TRUE(compressed);
  EXPECT_EQ(compressed->GetDataSize(), 77u);
  EXPECT_EQ(compressed->GetNumPcmSamples(), 0);
  EXPECT_TRUE(compressed->IsCompressedAudioBuffer());
  EXPECT_FALSE(AudioBuffer::Allocate(opus, SampleCounter(10)));
  const auto empty = AudioBuffer::Allocate(opus);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetDataSize(), 0u);

  // Formats outside the valid set and impossible sizes give an empty handle.
  EXPECT_FALSE(AudioBuffer::Allocate(AudioFormat()));
  EXPECT_FALSE(AudioBuffer::Allocate(Format(AudioCodecType::PCM16Fixed, 0), SampleCounter(4)));
  EXPECT_FALSE(AudioBuffer::Allocate(Format(static_cast<AudioCodecType>(31), 2)));
  EXPECT_FALSE(AudioBuffer::Allocate(media::AudioFormatConstPtr()));
  EXPECT_FALSE(AudioBuffer::Allocate(kStereo16, SampleCounter(-1)));
  // At 4 bytes a frame this size does not fit in 64 bits. The multiplication must be caught and
  // not wrap round to a small block.
  EXPECT_FALSE(AudioBuffer::Allocate(kStereo16, SampleCounter(INT64_MAX)));
  const auto bare = AudioBuffer::Allocate();
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->GetMemoryPtr(), nullptr);
  EXPECT_EQ(bare->GetAudioCodecType(), AudioCodecType::Undefined);
  EXPECT_EQ(bare->GetNumPcmSamples(), 0);
  EXPECT_FALSE(bare->IsValidAudioBuffer());
}

// A format given as a shared pointer is kept as that same object, while one given by reference is
// copied, so the buffer does not depend on the caller's variable.
TEST(AudioBuffer, FormatsAreSharedOrCopiedAndBuffersShareMemory) {
  auto format = std::make_shared<const AudioFormat>(kStereo16);
  const auto shared = AudioBuffer::Allocate(format);
  EXPECT_EQ(shared->GetAudioFormatPtr(), format);
  const auto copied = AudioBuffer::Allocate(kStereo16);
  EXPECT_NE(copied->GetAudioFormatPtr().get(), &kStereo16);

  auto b = AudioBuffer::Allocate(kStereo16, SampleCounter(4));
  b->SetAudioPositionCounter(100);
  // The new buffer shares memory and format with the first but has its own position, copied at
  // this moment. The write below shows that the bytes really are shared.
  const auto twin = AudioBuffer::Allocate(*b);
  EXPECT_EQ(twin->GetBufferPtr(), b->GetBufferPtr());
  EXPECT_EQ(twin->GetAudioFormatPtr(), b->GetAudioFormatPtr());
  EXPECT_EQ(twin->GetAudioPositionCounter(), 100);
  b->GetMemoryPtr()[0] = 42;
  EXPECT_EQ(twin->GetMemoryPtr()[0], 42);
}

// Resizing a planar buffer has to move the right plane, because it starts where the left one ends:
// at index 4 for 4 samples, 6 for 6, 2 for 2. Samples gained by growing have no defined value, so
// they are not compared.
TEST(AudioBuffer, PlanesStayInPlaceWhenTheSizeChanges) {
  auto b = AudioBuffer::Allocate(kPlanar16, SampleCounter(4));
  const short start[] = {1, 2, 3, 4, 5, 6, 7, 8};  // left 1-4, right 5-8
  std::memcpy(b->GetMemoryPtr(), start, sizeof start);
  ASSERT_TRUE(b->SetPcmSampleSize(6, false));
  EXPECT_EQ(b->GetNumPcmSamples(), 6);
  std::vector<short> s = Samples(*b);
  EXPECT_EQ(std::vector<short>(s.begin(), s.begin() + 4), (std::vector<short>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<short>(s.begin() + 6, s.begin() + 10), (std::vector<short>{5, 6, 7, 8}));
  // The right plane comes forward from index 6 to 2 and must do so before the data is cut to 4
  // values, or 5 and 6 would be lost.
  ASSERT_TRUE(b->SetPcmSampleSize(2, false));
  EXPECT_EQ(Samples(*b), (std::vector<short>{1, 2, 5, 6}));
  ASSERT_TRUE(b->SetPcmSampleSize(8, true));
  s = Samples(*b);
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[8], 5);
  EXPECT_EQ(s[9], 6);

  // A shrink into a new block that cannot be allocated changes nothing.
  std::memcpy(b->GetMemoryPtr(), start, sizeof start);
  ASSERT_TRUE(b->SetPcmSampleSize(4, false));  // the planes move: left 1 2 ? ?, right 5 6 ? ?
  const std::vector<short> before = Samples(*b);
  // Makes each aligned allocation fail. The former function is put back right after the call, or
  // the resize that should succeed would fail too.
  const auto previous = media::SetAlignedMallocForTest([](unsigned long, unsigned long) -> void* { return nullptr; });
  EXPECT_FALSE(b->SetPcmSampleSize(2, true));
  media::SetAlignedMallocForTest(previous);
  EXPECT_EQ(Samples(*b), before);
  ASSERT_TRUE(b->SetPcmSampleSize(2, true));
  // `before` holds 4 samples a channel, so its right plane starts at index 4.
  EXPECT_EQ(Samples(*b), (std::vector<short>{before[0], before[1], before[4], before[5]}));
  // Two stereo samples need only 8 bytes, but the memory block is 32.
  EXPECT_EQ(b->GetMemorySize(), 32u);
}

TEST(AudioBuffer, SampleAddressesAndSetUp) {
  auto b = AudioBuffer::Allocate(kStereo16, SampleCounter(480));
  // Frame 479 starts at 479 * 4 = 1916 bytes. Offset 480 is one past the end and already gives
  // null.
  EXPECT_EQ(b->GetSampleMemoryPtrByOffset(479), b->GetMemoryPtr() + 1916);
  EXPECT_EQ(b->GetSampleMemoryPtrByOffset(480), nullptr);
  EXPECT_EQ(b->GetSampleMemoryPtrByOffset(-1), nullptr);
  // In a planar buffer the samples of one frame lie apart, so no single address can stand for the
  // frame.
  EXPECT_EQ(AudioBuffer::Allocate(kPlanar16, SampleCounter(4))->GetSampleMemoryPtrByOffset(0), nullptr);

  // A refused set-up keeps the old format but leaves no data, so the buffer is not valid until a
  // later set-up succeeds.
  EXPECT_FALSE(b->SetupAudioBuffer(std::make_shared<const AudioFormat>()));
  EXPECT_EQ(b->GetAudioCodecType(), AudioCodecType::PCM16Fixed);  // the old format stays
  EXPECT_FALSE(b->IsValidAudioBuffer());
  EXPECT_EQ(b->GetDataSize(), 0u);
  EXPECT_TRUE(b->SetupAudioBuffer(std::make_shared<const AudioFormat>(kStereo16), SampleCounter(10)));
  EXPECT_EQ(b->GetDataSize(), 40u);
  // Reset drops the format and the data size but keeps the memory for later use. The clean-up
  // after it gives up the memory and the position too.
  b->ResetAudioBuffer();
  EXPECT_EQ(b->GetAudioFormatPtr(), nullptr);
  EXPECT_EQ(b->GetDataSize(), 0u);
  EXPECT_NE(b->GetMemoryPtr(), nullptr);
  b->CleanupAudioBuffer();
  EXPECT_EQ(b->GetMemoryPtr(), nullptr);
  EXPECT_EQ(b->GetAudioPosition(), media::AudioPosition());
}

TEST(AudioBuffer, AttachedMemory) {
  std::vector<float> samples(64, 0.5f);
  const AudioFormat float32 = Format(AudioCodecType::PCM32Float, 2);
  // Capacity and sample count are in frames here: 32 stereo frames of 4-byte floats are 256 bytes.
  // A sample count of 0 means the whole capacity, which is why 32 samples are reported.
  const auto b = AudioBuffer::AllocateAndAttachMemory<float>(float32, samples.data(), 32, 0);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetMemoryPtr(), reinterpret_cast<unsigned char*>(samples.data()));
  EXPECT_EQ(b->GetNumPcmSamples(), 32);
  EXPECT_EQ(b->GetMemorySize(), 256u);
  // Attached memory stays attached through a release, so the pointer still leads to the vector.
  b->ReleaseDataBuffer();
  EXPECT_EQ(b->GetMemoryPtr(), reinterpret_cast<unsigned char*>(samples.data()));
  EXPECT_FALSE(b->SetPcmSampleSize(33, false));  // attached memory never grows
  EXPECT_EQ(b->GetNumPcmSamples(), 32);

  // 100 bytes do not divide into the 6-byte frames of 24-bit stereo: 16 frames take 96 and leave 4
  // over, which the partial frame case needs.
  std::vector<unsigned char> bytes(100);
  struct Case {
    const char* what;
    bool ok;
    media::AudioBufferPtr buffer;
  };
  const Case cases[] = {
      {"float into a 16-bit format", false,
       AudioBuffer::AllocateAndAttachMemory<float>(kStereo16, samples.data(), 8, 0)},
      {"capacity 0", false, AudioBuffer::AllocateAndAttachMemory<float>(float32, samples.data(), 0, 0)},
      {"samples above capacity", false, AudioBuffer::AllocateAndAttachMemory<float>(float32, samples.data(), 8, 9)},
      {"negative samples", false, AudioBuffer::AllocateAndAttachMemory<float>(float32, samples.data(), 8, -1)},
      {"null memory", false, AudioBuffer::AllocateAndAttachMemory<float>(float32, nullptr, 8, 0)},
      {"sizes 0", false, AudioBuffer::AllocateAndAttachMemory(float32, bytes.data(), 0, 0)},
      {"data above memory", false,
       AudioBuffer::AllocateAndAttachMemory(Format(AudioCodecType::OPUS, 1), bytes.data(), 50, 60)},
      {"partial frame", false,
       AudioBuffer::AllocateAndAttachMemory(Format(AudioCodecType::PCM24Fixed, 2), bytes.data(), 100, 0)},
      {"compressed", true, AudioBuffer::AllocateAndAttachMemory(Format(AudioCodecType::OPUS, 1), bytes.data(), 100, 0)},
      {"planar format, same sample type", true,
       AudioBuffer::AllocateAndAttachMemory<float>(Format(AudioCodecType::PCM32FloatP, 2), samples.data(), 8, 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(c.buffer), c.ok) << c.what;
  // Indexes 8 and 9 are the last two rows of the table, so a row added before them means changing
  // these numbers. The first shows that a data size of 0 stands for the full memory size, the
  // second that a count other than 0 is kept.
  EXPECT_EQ(cases[8].buffer->GetDataSize(), 100u);
  EXPECT_EQ(cases[9].buffer->GetNumPcmSamples(), 4);
}

// The counter is shared by all buffers in the program, so the test compares it with its own
// earlier reading and not with a fixed number.
TEST(AudioBuffer, LiveBuffersAreCounted) {
  const auto count = [] { return cmn::UsageCounter<AudioBuffer>::_CounterMemory; };
  auto b = AudioBuffer::Allocate(kStereo16);
  const std::int64_t withOne = count();
  EXPECT_GE(withOne, 1);
  auto copy = b;
  EXPECT_EQ(count(), withOne);  // a handle is not a buffer
  b.reset();
  // `copy` still holds the buffer. Only dropping the last handle destroys it and lowers the count.
  EXPECT_EQ(count(), withOne);
  copy.reset();
  EXPECT_EQ(count(), withOne - 1);
}

}  // namespace

namespace {

TEST(AudioBuffer, FrameCountsOfEveryDataSize) {
  // Frame counts come from a reciprocal of the frame size: check it against the division for
  // every frame size up to 32 channels of 8 bytes, small sizes, random ones and the limits.
  dsptest::Rng rng(5);
  for (std::uint32_t channels = 1; channels <= 40; ++channels) {
    for (AudioCodecType type : {AudioCodecType::PCM8FixedU, AudioCodecType::PCM24Fixed, AudioCodecType::PCM64FloatP}) {
      auto b = AudioBuffer::Allocate(Format(type, channels));
      ASSERT_TRUE(b);
      const std::size_t frame = media::GetPcmFormatInfo(type).bytesPerSample * channels;
      // The sizes next to one frame are where a rounding error would show: one byte less must give
      // 0 frames, one more still 1 when a frame is longer than a byte.
      std::vector<std::size_t> sizes = {0, 1, frame - 1, frame, frame + 1, 4095, 65536, 1u << 20};
      for (int i = 0; i < 20; ++i) sizes.push_back(rng.Next() % (1u << 22));
      for (std::size_t size : sizes) {
        // Sets the size in bytes directly, so it need not be a whole number of frames, and the
        // frame count has to round down.
        ASSERT_TRUE(b->SetDataBufferSize(size, false));
        ASSERT_EQ(b->GetNumPcmSamples(), static_cast<std::int64_t>(size / frame)) << size << " / " << frame;
      }
    }
  }
  // Sizes near 2^32 with an awkward frame size, through attached memory that is never touched.
  static unsigned char byte;
  for (const std::size_t size : {std::size_t{UINT32_MAX}, std::size_t{UINT32_MAX} - 7, std::size_t{1} << 32}) {
    // A compressed format takes any byte size, so it shows that sizes of 2^32 and just below are
    // accepted when memory is attached.
    auto b = AudioBuffer::AllocateAndAttachMemory(Format(AudioCodecType::OPUS, 1), &byte, size, size);
    ASSERT_TRUE(b);
    auto pcm = AudioBuffer::Allocate(Format(AudioCodecType::PCM24Fixed, 7));
    // Attaches to the data buffer underneath, because AllocateAndAttachMemory refuses partial
    // frames. A frame is 3 * 7 = 21 bytes, and 2^32 bytes make 204522252 frames with 4 bytes left
    // over.
    pcm->GetBufferPtr()->AttachMemoryToBuffer(&byte, size, size);
    EXPECT_EQ(pcm->GetNumPcmSamples(), static_cast<std::int64_t>(size / 21)) << size;
  }
}

}  // namespace
