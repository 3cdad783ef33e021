// The stream resampler beside bare libsoxr: 10 s of 44.1 kHz stereo PCM64Float in 441-frame
// buffers resampled to 48 kHz and pulled in blocks of 1024 frames, beside soxr_process with the
// same spec (SOXR_FLOAT64_I both sides, HQ recipe, one thread) on the same buffers. Then the chain
// from 10 s of MP2 at 48 kHz stereo to PCM32Float at 44.1 kHz mono beside libmpg123's feed and
// decode loop, a hand down-mix and bare soxr_process. One ratio line each, the median of paired
// rounds (ours over the peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>
#include <mpg123.h>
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
#include "media/ProcessingChain.h"
#include "media/codecs/AudioStreamCodecs.h"

namespace {

using media::AudioBuffer;
using media::AudioCodecType;
using media::AudioFormat;
using media::MediaBuffer;
using media::MediaStreamID;
using media::SampleCounter;

// Times two audio paths against the bare libraries doing the same work. A ReplaySource hands
// prepared buffers to the graph object under test, and the benchmark pulls from the far end until
// a buffer comes back without audio. Every pass builds its resampler, chain or decoder anew, so
// set-up is part of the time on both sides. The inputs are made once, on first use and ahead of
// the timed loops: 1000 chunks of 441 frames are 441000 frames, 10 s at 44100 Hz.
constexpr unsigned kIn = 44100, kOut = 48000, kChunk = 441, kBuffers = 1000;

// Hands out the same prepared buffers in turn.
class ReplaySource final : public media::IMediaSource {
 public:
  std::vector<MediaBuffer> buffers;
  // Read position shared by all passes; a benchmark puts it back to 0 before each one, or the next
  // pass would find the source already used up.
  std::size_t next = 0;
  // Past the last buffer each further call returns a default-constructed MediaBuffer, so a
  // consumer may go on asking after the end.
  MediaBuffer GetMediaData() override { return next < buffers.size() ? buffers[next++] : MediaBuffer(); }
  // Suggestions are accepted unchanged but convert nothing: the buffers keep the format they were
  // prepared in, so what a consumer settles on has to match it.
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID) override { return type; }
  media::VideoCodecType SuggestVideoFormat(media::VideoCodecType type, MediaStreamID) override { return type; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID) override { return frames; }
};

const std::vector<double>& Input() {
  static const std::vector<double> v = [] {
    // Interleaved stereo: 441 * 1000 * 2 = 882000 doubles. Here i counts frames, and both channels
    // get the same sample.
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
    // Offsets count doubles, not frames: chunk 2 starts at 2 * 441 * 2 = 1764 and takes 882
    // values.
    std::copy_n(Input().data() + std::size_t{b} * kChunk * 2, kChunk * 2,
                reinterpret_cast<double*>(m.audio->GetMemoryPtr()));
    // Positions run on in frames without gaps: chunk 3 starts at 1323.
    m.audio->SetAudioPositionCounter(SampleCounter(std::int64_t{b} * kChunk));
    src->buffers.push_back(m);
  }
  for (auto _ : state) {
    src->next = 0;
    // A new resampler per pass matches the soxr_create and soxr_delete inside the loop of Bare.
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
  // Room for 4096 stereo frames; a 441-frame chunk gives 441 * 48000 / 44100 = 480 frames on
  // average.
  std::vector<double> out(4096 * 2);
  for (auto _ : state) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
    const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t rt = soxr_runtime_spec(1);
    soxr_t s = soxr_create(kIn, kOut, 2, nullptr, &io, &q, &rt);
    std::size_t frames = 0;
    for (unsigned b = 0; b < kBuffers; ++b) {
      std::size_t used = 0, done = 0;
      // soxr counts lengths in frames per channel, hence kChunk and out.size() / 2 rather than the
      // number of doubles.
      soxr_process(s, in.data() + std::size_t{b} * kChunk * 2, kChunk, &used, out.data(), out.size() / 2, &done);
      frames += done;
    }
    soxr_delete(s);
    benchmark::DoNotOptimize(frames);
  }
}

constexpr unsigned kMp2Rate = 48000, kMp2Seconds = 10, kOutRate = 44100;

// 10 s of a stereo tone as MP2 buffers, made once by the graph encoder.
const std::vector<MediaBuffer>& Mp2Buffers() {
  static const std::vector<MediaBuffer> v = [] {
    const MediaStreamID id(L"m");
    auto src = std::make_shared<ReplaySource>();
    // 100 buffers of 4800 frames, 0.1 s each. The sine takes b * 4800 + i as its frame index, so
    // its phase runs on across buffer borders.
    for (unsigned b = 0; b < kMp2Seconds * 10; ++b) {
      MediaBuffer m;
      m.stream = id;
      m.audio = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM64Float, kMp2Rate, 2), SampleCounter(4800));
      double* d = reinterpret_cast<double*>(m.audio->GetMemoryPtr());
      for (unsigned i = 0; i < 4800; ++i)
        d[2 * i] = d[2 * i + 1] = 0.4 * std::sin(2 * std::numbers::pi * 997.0 * double(b * 4800 + i) / kMp2Rate);
      src->buffers.push_back(m);
    }
    src->buffers.push_back(MediaBuffer::EndOfStream(id));
    auto enc = media::CreateAudioStreamEncoder(AudioCodecType::MP2);
    enc->SuggestAudioFormat(AudioCodecType::PCM64Float, id);
    enc->SetupAudioEncoder(std::make_shared<AudioFormat>(AudioCodecType::MP2, kMp2Rate, 2));
    enc->ConnectMediaSource(src);
    std::vector<MediaBuffer> out;
    // The buffer without audio that ends the loop is not kept, so an end-of-stream marker is added
    // by hand after it.
    for (MediaBuffer b = enc->GetMediaData(); b.audio; b = enc->GetMediaData()) out.push_back(b);
    out.push_back(MediaBuffer::EndOfStream(id));
    return out;
  }();
  return v;
}

void ChainOurs(benchmark::State& state) {
  const auto& mp2 = Mp2Buffers();
  // front() is valid because the list holds at least the end-of-stream marker.
  const MediaStreamID id = mp2.front().stream;
  auto src = std::make_shared<ReplaySource>();
  src->buffers = mp2;
  for (auto _ : state) {
    src->next = 0;
    auto chain = media::CreateAudioProcessingChain(
        std::make_shared<AudioFormat>(AudioCodecType::MP2, kMp2Rate, 2),
        std::make_shared<AudioFormat>(AudioCodecType::PCM32Float, kOutRate, 1), id, src);
    if (!chain) {
      // SkipWithError does not leave the loop by itself; the break keeps the empty result from
      // being dereferenced.
      state.SkipWithError("no chain");
      break;
    }
    std::int64_t frames = 0;
    for (;;) {
      const MediaBuffer out = (*chain)->GetMediaData();
      if (!out.audio) break;
      frames += out.audio->GetNumPcmSamples().count;
    }
    benchmark::DoNotOptimize(frames);
  }
}

void ChainBare(benchmark::State& state) {
  const auto& mp2 = Mp2Buffers();
  std::vector<float> decoded(1152 * 2 * 8);
  // Sized for a full decode buffer: 18432 floats are 73728 bytes, or 9216 stereo frames, which is
  // 1152 * 8.
  std::vector<double> mono(1152 * 8), resampled(1152 * 8);
  std::vector<float> out(1152 * 8);
  for (auto _ : state) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param2(h, MPG123_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats first, so that the next call leaves 32-bit float as the
    // only encoding; its rate 0 stands for all rates.
    mpg123_format_none(h);
    mpg123_format2(h, 0, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(h);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
    const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t rt = soxr_runtime_spec(1);
    soxr_t s = soxr_create(kMp2Rate, kOutRate, 1, nullptr, &io, &q, &rt);
    std::size_t frames = 0;
    // Turns decoded bytes into stereo frames, averages the channels, resamples and narrows to
    // float. 9216 bytes are 1152 frames, about 1058 after resampling. With 0 bytes soxr gets a
    // length of zero but a non-null pointer, which does not end its input.
    auto onDecoded = [&](std::size_t bytes) {
      const std::size_t n = bytes / (2 * sizeof(float));
      for (std::size_t i = 0; i < n; ++i) mono[i] = 0.5 * (double(decoded[2 * i]) + double(decoded[2 * i + 1]));
      std::size_t used = 0, done = 0;
      soxr_process(s, mono.data(), n, &used, resampled.data(), resampled.size(), &done);
      for (std::size_t i = 0; i < done; ++i) out[i] = static_cast<float>(resampled[i]);
      frames += done;
    };
    for (const MediaBuffer& b : mp2) {
      if (!b.audio) continue;
      std::size_t done = 0;
      int r = mpg123_decode(h, b.audio->GetMemoryPtr(), b.audio->GetDataSize(), decoded.data(),
                            decoded.size() * sizeof(float), &done);
      onDecoded(done);
      // One fed buffer can take several calls to drain. A format change, reported before the first
      // samples, also stays in the loop; an OK without output leaves it, so it cannot spin.
      while (r != MPG123_NEED_MORE && r != MPG123_ERR && r != MPG123_DONE) {
        r = mpg123_decode(h, nullptr, 0, decoded.data(), decoded.size() * sizeof(float), &done);
        onDecoded(done);
        if (done == 0 && r == MPG123_OK) break;
      }
    }
    std::size_t done = 0;
    // A null input tells soxr that the stream is over and makes it give out the frames its filter
    // still holds.
    soxr_process(s, nullptr, 0, nullptr, resampled.data(), resampled.size(), &done);
    frames += done;
    soxr_delete(s);
    mpg123_delete(h);
    benchmark::DoNotOptimize(frames);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::Compare("resample_44k1_48k_stereo", Ours, "soxr", Bare);
  bench::Compare("chain_mp2_to_f32_44k1_mono", ChainOurs, "bare", ChainBare);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("graph.resample_vs_soxr", r.Paired("resample_44k1_48k_stereo"));
    PrintRatio("graph.chain_vs_bare", r.Paired("chain_mp2_to_f32_44k1_mono"));
  });
}
