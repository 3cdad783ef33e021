// The stream resampler beside bare libsoxr: 10 s of 44.1 kHz stereo PCM64Float in 441-frame
// buffers resampled to 48 kHz and pulled in blocks of 1024 frames, beside soxr_process with the
// same spec (SOXR_FLOAT64_I both sides, HQ recipe, one thread) on the same buffers. One ratio
// line (ours over the peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>
#include <soxr.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <numbers>
#include <vector>

#include "KeepingReporter.h"
#include "media/AudioBuffer.h"
#include "media/MediaGraph.h"

namespace {

using media::AudioBuffer;
using media::AudioCodecType;
using media::AudioFormat;
using media::MediaBuffer;
using media::MediaStreamID;
using media::SampleCounter;

constexpr unsigned kIn = 44100, kOut = 48000, kChunk = 441, kBuffers = 1000;

// Hands out the same prepared buffers in turn.
class ReplaySource final : public media::IMediaSource {
 public:
  std::vector<MediaBuffer> buffers;
  std::size_t next = 0;
  MediaBuffer GetMediaData() override { return next < buffers.size() ? buffers[next++] : MediaBuffer(); }
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID) override { return type; }
  media::VideoCodecType SuggestVideoFormat(media::VideoCodecType type, MediaStreamID) override { return type; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID) override { return frames; }
};

const std::vector<double>& Input() {
  static const std::vector<double> v = [] {
    std::vector<double> d(std::size_t{kChunk} * kBuffers * 2);
    for (std::size_t i = 0; i < d.size() / 2; ++i)
      d[2 * i] = d[2 * i + 1] = 0.4 * std::sin(2 * std::numbers::pi * 997.0 * double(i) / kIn);
    return d;
  }();
  return v;
}

void Ours(benchmark::State& state) {
  const MediaStreamID id(L"s");
  auto src = std::make_shared<ReplaySource>();
  const AudioFormat f(AudioCodecType::PCM64Float, kIn, 2);
  for (unsigned b = 0; b < kBuffers; ++b) {
    MediaBuffer m;
    m.stream = id;
    m.audio = AudioBuffer::Allocate(f, SampleCounter(kChunk));
    std::copy_n(Input().data() + std::size_t{b} * kChunk * 2, kChunk * 2,
                reinterpret_cast<double*>(m.audio->GetMemoryPtr()));
    m.audio->SetAudioPositionCounter(SampleCounter(std::int64_t{b} * kChunk));
    src->buffers.push_back(m);
  }
  for (auto _ : state) {
    src->next = 0;
    auto r = media::CreateAudioStreamResampler();
    r->SelectStreamToProcess(id, media::MediaType::Audio);
    r->SuggestAudioFormat(AudioCodecType::PCM64Float, id);
    r->SetupResampling(2, kIn, kOut);
    r->ConnectMediaSource(src);
    std::int64_t frames = 0;
    for (;;) {
      const MediaBuffer out = r->GetMediaData();
      if (!out.audio) break;
      frames += out.audio->GetNumPcmSamples().count;
    }
    benchmark::DoNotOptimize(frames);
  }
}

void Bare(benchmark::State& state) {
  const auto& in = Input();
  std::vector<double> out(4096 * 2);
  for (auto _ : state) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
    const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t rt = soxr_runtime_spec(1);
    soxr_t s = soxr_create(kIn, kOut, 2, nullptr, &io, &q, &rt);
    std::size_t frames = 0;
    for (unsigned b = 0; b < kBuffers; ++b) {
      std::size_t used = 0, done = 0;
      soxr_process(s, in.data() + std::size_t{b} * kChunk * 2, kChunk, &used, out.data(), out.size() / 2, &done);
      frames += done;
    }
    soxr_delete(s);
    benchmark::DoNotOptimize(frames);
  }
}

}  // namespace

int main(int argc, char** argv) {
  AddKeepingMinimum("resample_44k1_48k_stereo/ours", Ours, 5);
  AddKeepingMinimum("resample_44k1_48k_stereo/soxr", Bare, 5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nratio graph.resample_vs_soxr %.3f\n",
              reporter.Ratio("resample_44k1_48k_stereo/ours", "resample_44k1_48k_stereo/soxr"));
  benchmark::Shutdown();
  return 0;
}
