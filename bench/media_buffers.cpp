// Media buffers beside the plain ways of doing the same work: a 1,920-byte period through the
// aligned byte store as a FIFO beside boost::lockfree::spsc_queue; the PCM partitioner cutting
// 441-frame stereo pushes into 480-frame partitions beside an spsc queue of samples; the audio
// buffer's sample transfers beside the bare dsp calls they make; and buffer allocation beside
// std::make_shared of a byte vector. Ends with one ratio line per comparison (ours over the
// peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>

#include <boost/lockfree/spsc_queue.hpp>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "KeepingReporter.h"
#include "dsp/ChannelGather.h"
#include "dsp/FrameCopy.h"
#include "media/AlignedMemoryBuffer.h"
#include "media/AudioBuffer.h"
#include "media/AudioPartitionerPcm.h"

namespace {

using media::AudioBuffer;
using media::AudioCodecType;
using media::AudioFormat;
using media::SampleCounter;

// 480 frames of two 2-byte samples make 1,920 bytes, so this must stay in step with kFrames: the
// partitioner's output block and the byte vector of the allocation peer are both sized from it.
constexpr std::size_t kPeriodBytes = 1920;  // 10 ms of 48 kHz stereo 16-bit
constexpr std::int64_t kFrames = 480;
// Not a divisor of 480, so partitions straddle pushes. After two pushes 882 frames have arrived,
// enough for one partition with 402 frames carried over.
constexpr std::int64_t kPush = 441;  // 10 ms at 44.1 kHz

// Gives a sine of peak 8000, well inside the range of a short, advancing 0.01 radian per element.
// Callers use it as interleaved stereo, so the two channels of a frame are neighbouring points of
// one curve.
std::vector<short> Ramp(std::size_t n) {
  std::vector<short> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<short>(std::lround(8000 * std::sin(0.01 * double(i))));
  return v;
}

// ---- FIFO -----------------------------------------------------------------------------------

void FifoOurs(benchmark::State& state) {
  const std::vector<unsigned char> in(kPeriodBytes, 0x5A);
  std::vector<unsigned char> out(kPeriodBytes);
  media::AlignedMemoryBuffer fifo;
  // Sized before the loop to 7,680 bytes, the same capacity as the peer's queue.
  fifo.SetMemorySize(4 * kPeriodBytes, false);
  for (auto _ : state) {
    fifo.PushBack(in.data(), in.size());
    fifo.GetDataFromBuffer(0, out.data(), out.size());
    // Reading and removing are separate calls here, while the peer's pop does both. Without this
    // one each pass would add another period to the store.
    fifo.PopFront(out.size());
    benchmark::DoNotOptimize(out.data());
  }
}

void FifoSpsc(benchmark::State& state) {
  const std::vector<unsigned char> in(kPeriodBytes, 0x5A);
  std::vector<unsigned char> out(kPeriodBytes);
  // The capacity is a template argument, so the storage sits inside the queue object and push
  // never allocates. Each pass drains the 1,920 bytes it pushed, so the queue never fills and
  // neither call comes up short.
  boost::lockfree::spsc_queue<unsigned char, boost::lockfree::capacity<4 * kPeriodBytes>> fifo;
  for (auto _ : state) {
    fifo.push(in.data(), in.size());
    fifo.pop(out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
}

// ---- partitioner ----------------------------------------------------------------------------

void PartitionerOurs(benchmark::State& state) {
  const AudioFormat format(AudioCodecType::PCM16Fixed, 48000, 2);
  const auto push = AudioBuffer::Allocate(format, SampleCounter(kPush));
  const auto samples = Ramp(2 * kPush);
  // The ramp holds 882 shorts, 1,764 bytes, which is the size of 441 stereo frames of 16 bits. The
  // copy length comes from the buffer, so the ramp must be at least that long.
  std::memcpy(push->GetMemoryPtr(), samples.data(), push->GetDataSize());
  std::vector<unsigned char> out(kPeriodBytes);
  media::AudioPartitionerPcm partitioner(format, kFrames);
  // The callback copies each partition into a block of 1,920 bytes, so a partition may not be
  // longer than 480 frames. It holds the block by reference, which works because the block is
  // declared before the partitioner and outlives it.
  partitioner.PartitionCallback = [&out](const AudioBuffer& b, const SampleCounter&) {
    std::memcpy(out.data(), b.GetMemoryPtr(), b.GetDataSize());
  };
  for (auto _ : state) {
    partitioner.Push(*push);
    benchmark::DoNotOptimize(out.data());
  }
}

void PartitionerSpsc(benchmark::State& state) {
  const auto samples = Ramp(2 * kPush);
  std::vector<short> out(2 * kFrames);
  boost::lockfree::spsc_queue<short, boost::lockfree::capacity<8 * kFrames>> queue;
  for (auto _ : state) {
    queue.push(samples.data(), samples.size());
    // One pop per push keeps up because 960 samples leave for every 882 that enter. The level goes
    // 882, then 1,764 less 960 is 804, then 726, falling by 78 a pass until one pass finds too few
    // and skips the pop. It stays below 1,842, well under the capacity of 3,840.
    if (queue.read_available() >= out.size()) queue.pop(out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
}

// ---- transfers ------------------------------------------------------------------------------

struct TransferSetup {
  // The two formats must stay above the buffers: members are initialised in declaration order, and
  // the allocations below read them.
  AudioFormat s16{AudioCodecType::PCM16Fixed, 48000, 2};
  AudioFormat floatPlanar{AudioCodecType::PCM32FloatP, 48000, 2};
  std::vector<short> interleaved = Ramp(2 * kFrames);
  std::vector<float> left = std::vector<float>(kFrames, 0.25f), right = std::vector<float>(kFrames, -0.25f);
  media::AudioBufferPtr planar = AudioBuffer::Allocate(floatPlanar, SampleCounter(kFrames));
  media::AudioBufferPtr back = AudioBuffer::Allocate(s16, SampleCounter(kFrames));
};

void PutOurs(benchmark::State& state) {
  TransferSetup t;
  for (auto _ : state) {
    t.planar->PutAudioToBuffer<short>(t.interleaved.data(), kFrames, 2, false, 0, 0, 0);
    benchmark::DoNotOptimize(t.planar->GetMemoryPtr());
  }
}

void PutDsp(benchmark::State& state) {
  TransferSetup t;
  for (auto _ : state) {
    // The destination is described first, then the source, each with its own sample width, float
    // flag and channel placement; the last argument is the number of frames to convert.
    dsp::CopyConvertAudio(t.planar->GetMemoryPtr(), 32, true, 0, kFrames, 2, dsp::AudioChannelPlacement::Planar,
                          t.interleaved.data(), 16, false, 0, kFrames, 2, dsp::AudioChannelPlacement::Interleaved,
                          kFrames);
    benchmark::DoNotOptimize(t.planar->GetMemoryPtr());
  }
}

void CopyBackOurs(benchmark::State& state) {
  TransferSetup t;
  for (auto _ : state) {
    t.back->CopyAudio(*t.planar, 0, 0, 0);
    benchmark::DoNotOptimize(t.back->GetMemoryPtr());
  }
}

void CopyBackDsp(benchmark::State& state) {
  TransferSetup t;
  for (auto _ : state) {
    dsp::CopyConvertAudio(t.back->GetMemoryPtr(), 16, false, 0, kFrames, 2, dsp::AudioChannelPlacement::Interleaved,
                          t.planar->GetMemoryPtr(), 32, true, 0, kFrames, 2, dsp::AudioChannelPlacement::Planar,
                          kFrames);
    benchmark::DoNotOptimize(t.back->GetMemoryPtr());
  }
}

void GatherOurs(benchmark::State& state) {
  TransferSetup t;
  // One pointer per channel, borrowed from the vectors in the setup, which must not be resized
  // while the loop runs.
  const void* channels[] = {t.left.data(), t.right.data()};
  for (auto _ : state) {
    t.back->GatherAudioToBuffer(0, channels, 32, true, 0, kFrames);
    benchmark::DoNotOptimize(t.back->GetMemoryPtr());
  }
}

void GatherDsp(benchmark::State& state) {
  TransferSetup t;
  const void* channels[] = {t.left.data(), t.right.data()};
  for (auto _ : state) {
    dsp::ConvertGatherChannelsToInterleave(t.back->GetMemoryPtr(), 16, false, 0, channels, 32, true, 0, kFrames, 2);
    benchmark::DoNotOptimize(t.back->GetMemoryPtr());
  }
}

// ---- allocation -----------------------------------------------------------------------------

void AllocateOurs(benchmark::State& state) {
  // Built once and shared, so that the loop does not time the making of a format.
  const auto format = std::make_shared<const AudioFormat>(AudioCodecType::PCM16Fixed, 48000, 2);
  for (auto _ : state) {
    // The buffer is released at the end of each pass, so the figure covers freeing as well as
    // allocating.
    auto b = AudioBuffer::Allocate(format, SampleCounter(kFrames));
    benchmark::DoNotOptimize(b.get());
  }
}

void AllocateMakeShared(benchmark::State& state) {
  for (auto _ : state) {
    // This makes two allocations, one for the control block with the vector and one for its bytes,
    // and it also fills the 1,920 bytes with zeros.
    auto v = std::make_shared<std::vector<std::byte>>(kPeriodBytes);
    benchmark::DoNotOptimize(v.get());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  // The first name is the key under which the ratio is looked up below, so the two spellings must
  // match.
  Compare("fifo", FifoOurs, "spsc", FifoSpsc);
  Compare("partitioner", PartitionerOurs, "spsc", PartitionerSpsc);
  Compare("put_s16_to_float_planar", PutOurs, "dsp", PutDsp);
  Compare("copy_back_to_s16", CopyBackOurs, "dsp", CopyBackDsp);
  Compare("gather_float_to_s16", GatherOurs, "dsp", GatherDsp);
  Compare("allocate", AllocateOurs, "make_shared", AllocateMakeShared);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    const auto put = r.Paired("put_s16_to_float_planar"), back = r.Paired("copy_back_to_s16"),
               gather = r.Paired("gather_float_to_s16");
    PrintRatio("media.fifo_vs_spsc", r.Paired("fifo"));
    PrintRatio("media.partitioner_vs_spsc", r.Paired("partitioner"));
    // The cube root of the product is the geometric mean, which weighs a ratio and its inverse
    // evenly: 0.5, 1 and 2 give 1. It is printed only when all three ratios exist, since each is
    // dereferenced.
    if (put && back && gather) PrintRatio("media.transfer_vs_dsp", std::cbrt(*put * *back * *gather));
    PrintRatio("media.allocate_vs_make_shared", r.Paired("allocate"));
  });
}
