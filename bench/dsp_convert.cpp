// Sample conversion and channel routing: same-type copies beside memcpy, converting runs beside
// memcpy of their output bytes, interleave and deinterleave with a format change and format
// conversion beside libswresample (speed only: it rounds and clips differently), and selecting
// 2 of 8 channels. Blocks of 480 frames of 2 and 8 channels stay in cache; 64 MiB blocks (on
// the float side) stream through memory. Every figure is the median of paired rounds of ours
// and the peer; the summary lines are geometric means over the cases.
#include <benchmark/benchmark.h>

#include "KeepingReporter.h"
#include "dsp/ChannelMaskCopy.h"
#include "dsp/FrameCopy.h"
#include "dsp/LayoutCopy.h"
#include "dsp/SampleConvert.h"
#include "dsp/SampleRule.h"
#include "dsp/SimdLevel.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// One block shape to measure: frames counts per channel, so a block holds frames * channels
// samples. The name becomes the last part of a benchmark's name.
struct Size {
  const char* name;
  u64 frames;
  u32 channels;
};
// 64 MiB of four-byte floats is 16,777,216 samples, hence 8,388,608 frames at two channels. Other
// types keep this sample count, so their blocks differ in bytes: 32 MiB for short, 128 MiB for
// double.
constexpr u64 kStreamSamples = (u64(64) << 20) / sizeof(float);
const Size kSizes[] = {{"480x2", 480, 2}, {"480x8", 480, 8}, {"64MiBx2", kStreamSamples / 2, 2}};

// T must be one of the six types tested here, since no return follows the last test. A new sample
// type needs its own line before it can be registered.
template <class T>
const char* Name() {
  if constexpr (std::is_same_v<T, double>) return "f64";
  if constexpr (std::is_same_v<T, float>) return "f32";
  if constexpr (std::is_same_v<T, int>) return "s32";
  if constexpr (std::is_same_v<T, Sample24>) return "s24";
  if constexpr (std::is_same_v<T, short>) return "s16";
  if constexpr (std::is_same_v<T, unsigned char>) return "u8";
}

// libswresample has separate format constants for interleaved and planar data, so the layout is
// chosen here together with the type.
template <class T>
AVSampleFormat SwrFormat(bool planar) {
  if constexpr (std::is_same_v<T, double>) return planar ? AV_SAMPLE_FMT_DBLP : AV_SAMPLE_FMT_DBL;
  if constexpr (std::is_same_v<T, float>) return planar ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT;
  if constexpr (std::is_same_v<T, int>) return planar ? AV_SAMPLE_FMT_S32P : AV_SAMPLE_FMT_S32;
  if constexpr (std::is_same_v<T, short>) return planar ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S16;
  if constexpr (std::is_same_v<T, unsigned char>) return planar ? AV_SAMPLE_FMT_U8P : AV_SAMPLE_FMT_U8;
  return AV_SAMPLE_FMT_NONE;  // Sample24: libswresample has no packed 24-bit format
}

// Samples around full scale, written through the conversion so every type gets valid data;
// made once per type and size (the rounds would otherwise spend most of their time here).
template <class T>
std::vector<T> MakeBlock(u64 n);
// Each T has its own map, keyed by sample count alone, so shapes with equal totals share one
// block. The returned reference stays valid as the map grows, because std::map does not move its
// elements.
template <class T>
const std::vector<T>& Block(u64 n) {
  static std::map<u64, std::vector<T>> blocks;
  auto it = blocks.find(n);
  if (it == blocks.end()) it = blocks.emplace(n, MakeBlock<T>(n)).first;
  return it->second;
}
template <class T>
std::vector<T> MakeBlock(u64 n) {
  std::vector<T> v(n);
  // A fixed seed gives the same samples on every run. It must not be zero: the xor-and-shift steps
  // below would then yield zero forever.
  u32 x = 2463534242u;
  for (u64 i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // x runs from 1 to 2^32 - 1, so the value lies strictly between -1 and 1. For example, x =
    // 3221225472 gives 1.5 - 1 = 0.5.
    v[i] = dsp::ConvertSample<T>(double(x) / 2147483648.0 - 1.0);
  }
  return v;
}

// ---- the cases ------------------------------------------------------------------------------

void Memcpy(benchmark::State& state, u64 bytes) {
  // Both vectors write all their bytes when built, so first-touch page costs fall before the timed
  // loop.
  std::vector<unsigned char> src(bytes, 1), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    // Exposing the pointer and then clobbering memory makes the compiler treat the output as read.
    // Without the pair it could drop the copy, as nothing else uses dst.
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The media buffer's copy between two interleaved blocks of one type: one memory copy.
template <class T>
void SameType(benchmark::State& state, Size size) {
  // The block is fetched before the loop, so generating it on first use is not timed.
  const std::vector<T>& src = Block<T>(size.frames * size.channels);
  std::vector<T> dst(src.size());
  for (auto _ : state) {
    dsp::CopyConvertAudio(dst.data(), 0, size.frames, size.channels, dsp::AudioChannelPlacement::Interleaved,
                          src.data(), 0, size.frames, size.channels, dsp::AudioChannelPlacement::Interleaved,
                          size.frames);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dst.size() * sizeof(T)));
}

template <class D, class S>
void Convert(benchmark::State& state, Size size) {
  const std::vector<S>& src = Block<S>(size.frames * size.channels);
  std::vector<D> dst(src.size());
  for (auto _ : state) {
    // The count is in samples, not frames, since a format change alone ignores channel borders:
    // 480x8 is one run of 3840 samples.
    dsp::CopyConvertSamples(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  // Throughput counts output bytes only, once per iteration, which matches the byte count
  // AddConvert gives the memcpy peer.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dst.size() * sizeof(D)));
}

// The order matters: AddPeer uses the numeric value as an index into its table of names.
enum class Shape { Packed, Deinterleave, Interleave };

// One flat block serves all three shapes. Only the call decides whether it is read as interleaved
// frames or as channel planes laid end to end, so input data and size stay the same as in Swr.
template <class D, class S>
void Ours(benchmark::State& state, Shape shape, Size size) {
  const std::vector<S>& src = Block<S>(size.frames * size.channels);
  std::vector<D> dst(src.size());
  for (auto _ : state) {
    switch (shape) {
      case Shape::Packed: dsp::CopyConvertSamples(dst.data(), src.data(), src.size()); break;
      case Shape::Deinterleave:
        dsp::CopyConvertInterleavedToPlanar(dst.data(), src.data(), size.frames, size.channels);
        break;
      case Shape::Interleave:
        dsp::CopyConvertPlanarToInterleaved(dst.data(), src.data(), size.frames, size.channels);
        break;
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dst.size() * sizeof(D)));
}

template <class D, class S>
void Swr(benchmark::State& state, Shape shape, Size size) {
  const std::vector<S>& src = Block<S>(size.frames * size.channels);
  std::vector<D> dst(src.size());
  AVChannelLayout layout;
  av_channel_layout_default(&layout, static_cast<int>(size.channels));
  SwrContext* swr = nullptr;
  // At most one side is planar: the input when interleaving, the output when deinterleaving,
  // neither when packed.
  const AVSampleFormat in = SwrFormat<S>(shape == Shape::Interleave);
  const AVSampleFormat out = SwrFormat<D>(shape == Shape::Deinterleave);
  // Output settings come before input settings in this call. Equal rates and one shared layout
  // leave only the sample format and planarity to change, with no resampling or remixing.
  if (swr_alloc_set_opts2(&swr, &layout, out, 48000, &layout, in, 48000, 0, nullptr) < 0 || swr_init(swr) < 0)
    return state.SkipWithError("swr_init failed");
  std::vector<const std::uint8_t*> inPlanes;
  std::vector<std::uint8_t*> outPlanes;
  const bool inPlanar = shape == Shape::Interleave;
  const bool outPlanar = shape == Shape::Deinterleave;
  // Packed data needs one pointer, planar data one per channel, each frames samples after the
  // last. With 480x8, plane 3 starts at sample 1440.
  for (u32 c = 0; c < (inPlanar ? size.channels : 1); ++c)
    inPlanes.push_back(reinterpret_cast<const std::uint8_t*>(src.data() + c * size.frames));
  for (u32 c = 0; c < (outPlanar ? size.channels : 1); ++c)
    outPlanes.push_back(reinterpret_cast<std::uint8_t*>(dst.data() + c * size.frames));
  const int frames = static_cast<int>(size.frames);
  for (auto _ : state) {
    // Without a rate change a full block must come out of each call, so a short count or a
    // negative error code ends the case. It breaks rather than returns, so the context and layout
    // are still released below.
    if (swr_convert(swr, outPlanes.data(), frames, inPlanes.data(), frames) != frames) {
      state.SkipWithError("swr_convert did not convert the whole block");
      break;
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  swr_free(&swr);
  av_channel_layout_uninit(&layout);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dst.size() * sizeof(D)));
}

template <class D, class S>
void SelectTwoOfEight(benchmark::State& state, u64 frames) {
  const std::vector<S>& src = Block<S>(frames * 8);
  std::vector<D> dst(frames * 2);
  for (auto _ : state) {
    // 0x81 has bits 0 and 7 set, so two channels are written per frame. dst is sized for exactly
    // two; a mask with more bits needs a larger dst.
    dsp::CopyConvertInterleavedChannelsSelByMask(dst.data(), src.data(), frames, 8, 0x81);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dst.size() * sizeof(D)));
}

// ---- registration and summary ---------------------------------------------------------------

void Configure(benchmark::internal::Benchmark* b, const Size& size) { b->MinTime(size.frames > 100000 ? 0.1 : 0.02); }

// Size is captured by value, so the configuring callback does not depend on the caller's
// reference. It sets a minimum time of 0.1 s for the streaming block and 0.02 s for the 480-frame
// ones.
template <class F, class G>
void Add(const std::string& name, const Size& size, F&& ours, const std::string& peerName, G&& peer) {
  bench::Compare(name, std::forward<F>(ours), peerName, std::forward<G>(peer),
                 [size](benchmark::internal::Benchmark* b) { Configure(b, size); });
}

// Filled during registration and read by the summary in main. Entries must equal the names given
// to Add, because GeoMean looks results up by them.
std::vector<std::string> g_sameType, g_convert, g_swrConvert, g_swrDeinterleave, g_swrInterleave;
std::vector<std::string> g_convertPairs;

// The count is captured by value because the returned lambda outlives the parameter.
auto MemcpyOf(u64 bytes) {
  return [bytes](benchmark::State& s) { Memcpy(s, bytes); };
}

template <class T>
void AddSameType() {
  for (const Size& size : kSizes) {
    const std::string name = std::string("copy/") + Name<T>() + "/" + size.name;
    const u64 bytes = size.frames * size.channels * sizeof(T);
    Add(
        name, size, [size](benchmark::State& s) { SameType<T>(s, size); }, "memcpy", MemcpyOf(bytes));
    g_sameType.push_back(name);
  }
}

template <class D, class S>
void AddConvert() {
  // Template arguments put the destination first, but the name puts the source first:
  // AddConvert<float, short> registers "s16->f32".
  const std::string pair = std::string(Name<S>()) + "->" + Name<D>();
  g_convertPairs.push_back(pair);
  for (const Size& size : kSizes) {
    const std::string name = "convert/" + pair + "/" + size.name;
    // The peer copies as many bytes as the conversion writes: s16->f32 at 480x2 is 960 * 4 = 3840
    // bytes, while f32->s16 is 1920.
    const u64 bytes = size.frames * size.channels * sizeof(D);
    Add(
        name, size, [size](benchmark::State& s) { Convert<D, S>(s, size); }, "memcpy", MemcpyOf(bytes));
    g_convert.push_back(name);
  }
}

template <class D, class S>
void AddPeer(Shape shape) {
  static const char* const kShape[] = {"packed", "deinterleave", "interleave"};
  // Each shape collects into its own list and so gets its own summary ratio.
  auto& list = shape == Shape::Packed         ? g_swrConvert
               : shape == Shape::Deinterleave ? g_swrDeinterleave
                                              : g_swrInterleave;
  const std::string pair = std::string(Name<S>()) + "->" + Name<D>();
  for (const Size& size : kSizes) {
    const std::string name = std::string(kShape[int(shape)]) + "/" + pair + "/" + size.name;
    Add(
        name, size, [shape, size](benchmark::State& s) { Ours<D, S>(s, shape, size); }, "swresample",
        [shape, size](benchmark::State& s) { Swr<D, S>(s, shape, size); });
    list.push_back(name);
  }
}

// The geometric mean of the comparisons' median ratios; nothing when none ran.
std::optional<double> GeoMean(const std::vector<std::string>& list, const KeepingReporter& r) {
  double logSum = 0;
  int count = 0;
  for (const std::string& c : list) {
    if (const auto ratio = r.Paired(c)) {
      // Averaging logarithms lets opposite ratios cancel: 0.5 and 2 give 1, where a plain mean
      // would give 1.25.
      logSum += std::log(*ratio);
      ++count;
    }
  }
  // The test on count also prevents a division by zero when no listed case has a result.
  return count ? std::optional<double>(std::exp(logSum / count)) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  AddSameType<float>();
  AddSameType<short>();
  AddConvert<float, short>();
  AddConvert<short, float>();
  AddConvert<float, int>();
  AddConvert<int, float>();
  AddConvert<float, Sample24>();
  AddConvert<Sample24, float>();
  AddConvert<float, unsigned char>();
  AddConvert<unsigned char, float>();
  AddConvert<float, double>();
  AddConvert<double, float>();
  AddPeer<float, short>(Shape::Packed);
  AddPeer<short, float>(Shape::Packed);
  AddPeer<float, int>(Shape::Packed);
  AddPeer<int, float>(Shape::Packed);
  AddPeer<float, unsigned char>(Shape::Packed);
  AddPeer<unsigned char, float>(Shape::Packed);
  AddPeer<float, double>(Shape::Packed);
  AddPeer<double, float>(Shape::Packed);
  AddPeer<float, short>(Shape::Deinterleave);
  AddPeer<short, float>(Shape::Deinterleave);
  AddPeer<float, int>(Shape::Deinterleave);
  AddPeer<double, float>(Shape::Deinterleave);
  AddPeer<float, short>(Shape::Interleave);
  AddPeer<short, float>(Shape::Interleave);
  AddPeer<float, int>(Shape::Interleave);
  AddPeer<double, float>(Shape::Interleave);
  // These cases bypass Compare, so they have no peer and do not enter the summary ratios.
  const auto one = [](const char* name, auto f) { benchmark::RegisterBenchmark(name, f)->MinTime(0.05); };
  one("select2of8/s16->f32/480", [](benchmark::State& s) { SelectTwoOfEight<float, short>(s, 480); });
  one("select2of8/s16->s16/480", [](benchmark::State& s) { SelectTwoOfEight<short, short>(s, 480); });
  // 2,097,152 frames of eight floats read 64 MiB and write 8 MiB of shorts. The sample count
  // equals that of 64MiBx2, so both use the same cached float block.
  one("select2of8/f32->s16/8M", [](benchmark::State& s) { SelectTwoOfEight<short, float>(s, kStreamSamples / 8); });

  std::printf("vector level: %s\n", dsp::GetSimdLevel() == dsp::SimdLevel::Avx2 ? "AVX2" : "baseline");
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    // The slowest converting pair: each pair's geometric mean over the three sizes.
    std::optional<double> worst;
    std::string worstPair;
    for (const std::string& pair : g_convertPairs) {
      std::vector<std::string> sizes;
      // Searching backwards from position 0 can match only at the start, making this a prefix
      // test. The closing slash ensures the whole pair name is compared.
      for (const std::string& c : g_convert)
        if (c.rfind("convert/" + pair + "/", 0) == 0) sizes.push_back(c);
      const auto g = GeoMean(sizes, r);
      // The largest mean wins, and a tie keeps the earlier pair. Pairs without results are
      // skipped, so worst stays empty if none ran.
      if (g && (!worst || *g > *worst)) {
        worst = g;
        worstPair = pair;
      }
    }
    if (worst) std::printf("slowest converting pair beside memcpy of its output bytes: %s\n\n", worstPair.c_str());
    PrintRatio("dsp.copy_same_type_vs_memcpy", GeoMean(g_sameType, r));
    PrintRatio("dsp.convert_worst_vs_memcpy", worst);
    PrintRatio("dsp.convert_vs_swresample", GeoMean(g_swrConvert, r));
    PrintRatio("dsp.deinterleave_vs_swresample", GeoMean(g_swrDeinterleave, r));
    PrintRatio("dsp.interleave_vs_swresample", GeoMean(g_swrInterleave, r));
  });
}
