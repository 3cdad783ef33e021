// Refusals: buffers without a usable PCM format, most-significant-byte-first buffers, wrong
// channel counts, empty masks, null pointers, negative and past-end offsets, and attached
// memory too small; each answers 0, false or an empty handle and changes nothing. Also the raw
// forms that do work on every PCM buffer: dropping, clearing and writable space.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MediaTestEnv.h"
#include "media/AudioBuffer.h"

namespace {

using namespace mediatest;
using media::AudioBuffer;
using media::AudioBufferPtr;

// A buffer's bytes and sizes, to see that nothing changed.
struct Snapshot {
  // Only the bytes in use are copied, GetDataSize() of them, so a snapshot says nothing about
  // memory beyond the data.
  std::vector<unsigned char> bytes;
  // The capacity is kept as a number beside the bytes, so an operation that grows the memory
  // before refusing still counts as a change.
  std::size_t memorySize;
  explicit Snapshot(const AudioBuffer& b)
      : bytes(b.GetMemoryPtr(), b.GetMemoryPtr() + b.GetDataSize()), memorySize(b.GetMemorySize()) {}
  bool operator==(const Snapshot&) const = default;
};

// Byte i gets i * 7 + 1, cut to 8 bits: 1, 8, 15, 22 and so on. The first zero falls at index 73,
// so in a smaller buffer a byte that reads 0 later was cleared. A refused allocation comes back as
// an empty handle for the caller to check.
AudioBufferPtr Filled(AudioCodecType type, std::uint32_t channels, std::int64_t frames) {
  auto b = AudioBuffer::Allocate(Format(type, channels), SampleCounter(frames));
  if (b) {
    for (std::size_t i = 0; i < b->GetDataSize(); ++i) b->GetMemoryPtr()[i] = static_cast<unsigned char>(i * 7 + 1);
  }
  return b;
}

// Runs a table of operations against a table of unsuitable buffers. One buffer object goes through
// all its operations in turn, so each refusal must leave it intact for the next.
TEST(BadInput, EveryOperationRefusesAndChangesNothing) {
  std::vector<std::pair<std::string, AudioBufferPtr>> buffers = {
      {"compressed", AudioBuffer::Allocate(Format(AudioCodecType::OPUS, 2), std::size_t{64})},
      {"most significant byte first", Filled(AudioCodecType::PCM16FixedM, 2, 8)},
      {"no format", AudioBuffer::Allocate()},
  };
  // Masks cannot reach channels from 32 on.
  buffers.emplace_back("33 channels, mask forms", Filled(AudioCodecType::PCM32Float, 33, 2));

  auto block = dsptest::SentinelBlock<float>(64);
  const auto input = dsptest::Samples<float>(64, 1);
  float* pointers[] = {block.data(), block.data() + 16};
  const float* inputs[] = {input.data(), input.data() + 16};
  // The source is an ordinary stereo buffer of 8 frames, so a copy or mix from it into the first
  // three buffers has to be refused because of the destination.
  const auto source = FilledBuffer<float>(false, 2, 8, 2);
  // The crossfade gets this variable and not a constant; the loop then checks that a refused
  // crossfade leaves it at 1.0.
  double weight = 1.0;

  using Op = std::function<std::int64_t(AudioBuffer&)>;
  // Each lambda brings its operation down to one integer, a sample count or a byte size, so that 0
  // means refusal for the whole table. The lambdas capture by reference and work on the locals
  // above.
  const std::vector<std::pair<std::string, Op>> ops = {
      {"GetAudioFromBuffer",
       [&](AudioBuffer& b) { return b.GetAudioFromBuffer<float>(block.data(), 8, 2, false, 0, 0, 0).count; }},
      {"GetAudioSamplesFromBufferInterleaved",
       [&](AudioBuffer& b) { return b.GetAudioSamplesFromBufferInterleaved<float>(block.data(), 0, 0).count; }},
      {"CopyAudioFromBufferToMemory",
       [&](AudioBuffer& b) { return b.CopyAudioFromBufferToMemory<float>(block.data(), 2, false).count; }},
      {"CopyAudioFromBufferToMemory arrays",
       [&](AudioBuffer& b) { return b.CopyAudioFromBufferToMemory<float>(pointers, 2).count; }},
      {"ScatterAudioFromBuffer",
       [&](AudioBuffer& b) {
         // This form takes untyped channel pointers, with the sample type given as bits and a
         // float flag: 32 and true for float. A float** does not convert to void* const* by
         // itself, hence the cast.
         return b.ScatterAudioFromBuffer(reinterpret_cast<void* const*>(pointers), 32, true, 0, 4, 0).count;
       }},
      {"SelectAudioChannelsFromBuffer",
       [&](AudioBuffer& b) { return b.SelectAudioChannelsFromBuffer<float>(block.data(), 1, 1, false).count; }},
      {"InsertAudioChannelsFromBuffer",
       [&](AudioBuffer& b) { return b.InsertAudioChannelsFromBuffer<float>(block.data(), 3, 3, false).count; }},
      {"PutAudioToBuffer",
       [&](AudioBuffer& b) { return b.PutAudioToBuffer<float>(input.data(), 8, 2, false, 0, 0, 0).count; }},
      {"PutAudioSamplesToBufferInterleaved",
       [&](AudioBuffer& b) { return b.PutAudioSamplesToBufferInterleaved<float>(input.data(), 0, 4).count; }},
      {"CopyAudioFromMemoryToBuffer",
       [&](AudioBuffer& b) { return b.CopyAudioFromMemoryToBuffer<float>(input.data(), 4, 2, false).count; }},
      {"CopyAudioFromMemoryToBuffer arrays",
       [&](AudioBuffer& b) { return b.CopyAudioFromMemoryToBuffer<float>(inputs, 4, 2).count; }},
      {"GatherAudioToBuffer",
       [&](AudioBuffer& b) {
         return b.GatherAudioToBuffer(0, reinterpret_cast<const void* const*>(inputs), 32, true, 0, 4).count;
       }},
      {"SelectAudioChannelsToBuffer",
       [&](AudioBuffer& b) { return b.SelectAudioChannelsToBuffer<float>(input.data(), 4, 3, 3, false).count; }},
      {"InsertAudioChannelsToBuffer",
       [&](AudioBuffer& b) { return b.InsertAudioChannelsToBuffer<float>(input.data(), 4, 1, 1, false).count; }},
      {"CopyAudio", [&](AudioBuffer& b) { return b.CopyAudio(*source, 0, 0, 0).count; }},
      {"CopyAudioSamplesFrom", [&](AudioBuffer& b) { return b.CopyAudioSamplesFrom(*source).count; }},
      {"CopyAudioSamplesFromBufferPartInterleaved",
       [&](AudioBuffer& b) { return b.CopyAudioSamplesFromBufferPartInterleaved(*source, 0, 0, 4).count; }},
      {"SelectAudioChannelsFrom", [&](AudioBuffer& b) { return b.SelectAudioChannelsFrom(*source, 3).count; }},
      {"InsertAudioChannelsFrom", [&](AudioBuffer& b) { return b.InsertAudioChannelsFrom(*source, 3).count; }},
      {"MixAudioSamplesToBufferInterleaved",
       [&](AudioBuffer& b) { return b.MixAudioSamplesToBufferInterleaved<float>(input.data(), 0, 4, 1, 1).count; }},
      {"MixAudioSamplesFromBufferPartInterleaved",
       [&](AudioBuffer& b) { return b.MixAudioSamplesFromBufferPartInterleaved(*source, 0, 0, 4, 1, 1).count; }},
      {"MixAudioSamplesToBufferInterleavedByMask",
       [&](AudioBuffer& b) {
         return b.MixAudioSamplesToBufferInterleavedByMask<float>(input.data(), 3, 0, 4, 1, 1).count;
       }},
      {"MixAudioSamplesByMaskFromBufferPartInterleaved",
       [&](AudioBuffer& b) {
         return b.MixAudioSamplesByMaskFromBufferPartInterleaved(*source, 3, 0, 0, 4, 1, 1).count;
       }},
      {"MixChannelsAndPutToMonoBuffer",
       [&](AudioBuffer& b) { return b.MixChannelsAndPutToMonoBuffer<float>(input.data(), 2, 0, 4).count; }},
      {"XFadeAudioSamplesBufferPartInterleaved",
       [&](AudioBuffer& b) { return b.XFadeAudioSamplesBufferPartInterleaved(*source, weight, 0.1, 0, 0, 4).count; }},
      {"GetBufferSpaceForWriting",
       [&](AudioBuffer& b) { return static_cast<std::int64_t>(b.GetBufferSpaceForWriting(0, 4).second); }},
      {"DropFrontAudioSamples", [&](AudioBuffer& b) { return b.DropFrontAudioSamples(2).count; }},
  };
  for (auto& [what, buffer] : buffers) {
    // The operations dereference the handle, so an empty one must end the test here. The buffer
    // without a format has to yield a handle too.
    ASSERT_TRUE(buffer) << what;
    for (const auto& [name, op] : ops) {
      // Raw access and dropping work on most-significant-byte-first buffers.
      if (what == "most significant byte first" &&
          (name == "GetBufferSpaceForWriting" || name == "DropFrontAudioSamples")) {
        // Both would succeed here and fail the check for 0: dropping 2 of the 8 frames leaves 6,
        // and space for 4 frames of two 16-bit channels is 16 bytes.
        continue;
      }
      // The add-mix by mask prepares its range whatever the mask selects (Mix tests).
      if (what == "33 channels, mask forms" &&
          ((name.find("Select") == std::string::npos && name.find("Insert") == std::string::npos) ||
           name == "MixAudioSamplesToBufferInterleavedByMask")) {
        // What remains for the 33-channel buffer is the Select and Insert forms. Its format is
        // otherwise usable, so forms without a mask have no reason to refuse it.
        continue;
      }
      // Taken anew for each operation, so that a failed comparison points at the operation just
      // run and not at an earlier one.
      const Snapshot before(*buffer);
      block = dsptest::SentinelBlock<float>(64);
      EXPECT_EQ(op(*buffer), 0) << what << ": " << name;
      EXPECT_TRUE(Snapshot(*buffer) == before) << what << ": " << name;
      EXPECT_TRUE(SentinelsOutside(block, 0, 0)) << what << ": " << name;
      EXPECT_EQ(weight, 1.0);
    }
    // No result is checked for the gain calls; it is enough that they return. They come after the
    // comparisons because a gain may really change the 33-channel float samples.
    buffer->ApplyGain(2.0, 0, 0);
    buffer->ApplyGainFade(0.0, 1.0, 0, 0);
  }
}

// All cases share one valid stereo float buffer of 8 frames, so the argument named in each case is
// the reason for its refusal.
TEST(BadInput, ArgumentsOutsideTheStatedRange) {
  auto b = FilledBuffer<float>(false, 2, 8, 3);
  const Snapshot before(*b);
  auto block = dsptest::SentinelBlock<float>(16);
  const auto input = dsptest::Samples<float>(16, 4);
  float* pointers[] = {block.data(), block.data() + 8};
  // The array itself is valid and only its entries are null, unlike the "null array" case, where
  // there is no array to read.
  float* nullPointers[] = {nullptr, nullptr};
  const auto source = FilledBuffer<short>(false, 2, 8, 5);
  // Three channels against the two of b, for the forms that need equal channel counts.
  const auto three = FilledBuffer<short>(false, 3, 8, 6);
  struct Case {
    const char* what;
    std::int64_t result;
  };
  // The calls run here, in list order, while the array is initialised. Offsets 0 to 7 are valid,
  // so 8 is the first past the end. Mask 3 picks two channels where the block has one; mask 2
  // picks one, which leaves the null pointer as the reason. INT64_MAX / 8 frames of 8 bytes still
  // fit 64 bits but not 32.
  const Case cases[] = {
      {"null block", b->GetAudioFromBuffer(nullptr, 32, true, 8, 2, false, 0, 0, 0).count},
      {"zero block channels", b->GetAudioFromBuffer<float>(block.data(), 8, 0, false, 0, 0, 0).count},
      {"negative buffer offset", b->GetAudioFromBuffer<float>(block.data(), 8, 2, false, -1, 0, 0).count},
      {"negative memory offset", b->GetAudioFromBuffer<float>(block.data(), 8, 2, false, 0, -1, 0).count},
      {"negative count", b->GetAudioFromBuffer<float>(block.data(), 8, 2, false, 0, 0, -3).count},
      {"buffer offset past the end", b->GetAudioFromBuffer<float>(block.data(), 8, 2, false, 8, 0, 0).count},
      {"memory offset past the block", b->GetAudioFromBuffer<float>(block.data(), 8, 2, false, 0, 8, 0).count},
      {"12-bit memory format", b->GetAudioFromBuffer(block.data(), 12, false, 8, 2, false, 0, 0, 0).count},
      {"wrong channel count", b->CopyAudioFromBufferToMemory<float>(block.data(), 3, false).count},
      {"null array", b->CopyAudioFromBufferToMemory<float>(static_cast<float* const*>(nullptr), 2).count},
      {"scatter offset past the end",
       b->ScatterAudioFromBuffer(reinterpret_cast<void* const*>(pointers), 32, true, 0, 4, 8).count},
      {"scatter negative count",
       b->ScatterAudioFromBuffer(reinterpret_cast<void* const*>(pointers), 32, true, 0, -1, 0).count},
      {"mask 0", b->SelectAudioChannelsFromBuffer<float>(block.data(), 1, 0, false).count},
      {"mask of other count", b->SelectAudioChannelsFromBuffer<float>(block.data(), 1, 3, false).count},
      {"null pointers to select into", b->SelectAudioChannelsFromBuffer<float>(nullPointers, 1, 2).count},
      {"source offset past the end", b->CopyAudio(*source, 0, 8, 0).count},
      {"source offset negative", b->CopyAudio(*source, 0, -1, 0).count},
      {"buffer offset negative", b->CopyAudio(*source, -1, 0, 0).count},
      {"offset sum beyond 64 bits", b->CopyAudio(*source, INT64_MAX, 0, 0).count},
      {"part of another channel count", b->CopyAudioSamplesFromBufferPartInterleaved(*three, 0, 0, 2).count},
      {"mix into a different channel count", b->MixAudioSamplesFromBufferPartInterleaved(*three, 0, 0, 2, 1, 1).count},
      {"mix offset beyond 64 bits",
       b->MixAudioSamplesToBufferInterleaved<float>(input.data(), INT64_MAX, 2, 1, 1).count},
      {"put far beyond 64 bits", b->PutAudioToBuffer<float>(input.data(), 8, 2, false, INT64_MAX - 2, 0, 0).count},
      {"drop negative", b->DropFrontAudioSamples(-1).count},
      {"space beyond 32 bits", static_cast<std::int64_t>(b->GetBufferSpaceForWriting(0, INT64_MAX / 8).second)},
      {"space at negative offset", static_cast<std::int64_t>(b->GetBufferSpaceForWriting(-1, 1).second)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, 0) << c.what;
  // One comparison covers all the calls above, so a failure here does not tell which case wrote.
  EXPECT_TRUE(Snapshot(*b) == before);
  // The range 0, 0 is empty, so the whole block must still hold its sentinels.
  EXPECT_TRUE(SentinelsOutside(block, 0, 0));
  // These forms give no result to check, so the unchanged snapshot is the only evidence that
  // negative offsets and counts are ignored.
  b->ClearAudioSamples(-1, 4);
  b->ClearAudioSamples(2, -1);
  b->ApplyGain(0.5, 0, -1);
  EXPECT_TRUE(Snapshot(*b) == before);

  // Attached memory too small: no growth, no write.
  std::vector<short> memory(8, 3);
  // Eight shorts make 4 stereo frames, which is all the room there is. The vector is declared
  // first and so outlives the buffer attached to it.
  auto fixed = AudioBuffer::AllocateAndAttachMemory<short>(Format(AudioCodecType::PCM16Fixed, 2), memory.data(), 4, 0);
  ASSERT_TRUE(fixed);
  // Frames 3 and 4 are asked for and only 3 exists: this form refuses the whole block and does not
  // store a part.
  EXPECT_EQ(fixed->PutAudioToBuffer<float>(input.data(), 2, 2, false, 3, 0, 0), 0);
  EXPECT_EQ(fixed->CopyAudioFromMemoryToBuffer<float>(input.data(), 5, 2, false), 0);
  EXPECT_EQ(fixed->GetBufferSpaceForWriting(3, 2).first, nullptr);
  EXPECT_EQ(memory, std::vector<short>(8, 3));
  // Unlike the calls above, this form cuts the request to the room left: 4 - 3 = 1 frame. It
  // writes to the memory, so it has to follow the comparison.
  EXPECT_EQ(fixed->PutAudioSamplesToBufferInterleaved<float>(input.data(), 3, 4), 1);  // what fits
}

TEST(BadInput, RawFormsWorkOnEveryPcmBuffer) {
  // Dropping compacts planes; dropping everything empties.
  auto planar = AudioBuffer::Allocate(Format(AudioCodecType::PCM16FixedP, 2), SampleCounter(5));
  // Two planes of five samples: 1 to 5 for the first channel, 6 to 10 for the second.
  const short planes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::memcpy(planar->GetMemoryPtr(), planes, sizeof planes);
  // The result is the number of frames left, 5 - 3 = 2, not the number dropped.
  EXPECT_EQ(planar->DropFrontAudioSamples(3), 2);
  EXPECT_EQ(planar->GetDataSize(), 8u);
  const short* left = reinterpret_cast<const short*>(planar->GetMemoryPtr());
  // The second plane has to move up behind the shortened first one: 9 goes from index 8 to index
  // 2.
  EXPECT_EQ(std::vector<short>(left, left + 4), (std::vector<short>{4, 5, 9, 10}));
  // Asking for more than the 2 frames left is no error; it empties the buffer.
  EXPECT_EQ(planar->DropFrontAudioSamples(5), 0);
  EXPECT_EQ(planar->GetDataSize(), 0u);

  // Most-significant-byte-first samples are moved and cleared as bytes.
  auto msb = Filled(AudioCodecType::PCM16FixedM, 2, 3);
  EXPECT_EQ(msb->DropFrontAudioSamples(1), 2);
  EXPECT_EQ(msb->GetDataSize(), 8u);
  // Mask 1 is the first channel, bytes 0 and 1 of each 4-byte frame. After the drop byte 0 held 29
  // and byte 2 held 43, so the checks show one channel cleared and the other kept.
  msb->ClearAudioChannels(0x1);
  EXPECT_EQ(msb->GetMemoryPtr()[0], 0);
  EXPECT_NE(msb->GetMemoryPtr()[2], 0);

  auto stereo = AudioBuffer::Allocate(Format(AudioCodecType::PCM16Fixed, 2));
  const auto space = stereo->GetBufferSpaceForWriting(4, 2);
  // A frame is 4 bytes, so offset 4 begins at byte 16. The base pointer is read after the request,
  // which may have moved the memory.
  EXPECT_EQ(space.first, stereo->GetMemoryPtr() + 16);
  EXPECT_EQ(space.second, 8u);
  // The data size now reaches the end of the requested space, 16 + 8 bytes, including the four
  // frames before it that nobody has written.
  EXPECT_EQ(stereo->GetDataSize(), 24u);
  auto planarSpace = AudioBuffer::Allocate(Format(AudioCodecType::PCM16FixedP, 2));
  // A single contiguous span cannot hold frames whose channels lie in separate planes.
  EXPECT_EQ(planarSpace->GetBufferSpaceForWriting(0, 2).first, nullptr);
  EXPECT_EQ(AudioBuffer::Allocate(Format(AudioCodecType::PCM16FixedM, 1))->GetBufferSpaceForWriting(0, 2).second, 4u);
}

}  // namespace
