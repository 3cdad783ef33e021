// Stretch buffers on 480-frame stereo periods at 48 kHz, one push and one pull per iteration:
// the bypass buffer beside a plain ring of floats under a mutex, and the push-clocked
// resampling buffer (libsoxr) beside bare soxr_process with the same specs into that ring.
// Then the delay and underruns of the push-clocked buffer under a scripted schedule of jitter,
// loss and clock drift, beside a fixed playout buffer of the same target. Ends with one ratio
// line per comparison (ours over the peer's, the times the median of paired rounds; below 1
// ours is ahead).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BareSoxr.h"
#include "BenchMain.h"
#include "KeepingReporter.h"
#include "audioproc/StretchBufferFactory.h"
#include "core/metrics/Registry.h"

namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kChannels = 2;
constexpr std::size_t kFrames = 480;
constexpr std::size_t kFloats = kFrames * kChannels;

// The peer: interleaved floats in a fixed ring under a mutex, copied in and out in one or two
// pieces; it starts holding its target of silence, as our buffers do.
class MutexRing {
 public:
  MutexRing(std::size_t floats, std::size_t target) : m_data(floats), m_stored(target) {}

  void Push(const float* source, std::size_t k) {
    std::lock_guard lock(m_mutex);
    if (k > m_data.size() - m_stored) return;
    std::size_t at = m_read + m_stored;
    if (at >= m_data.size()) at -= m_data.size();
    const std::size_t first = std::min(k, m_data.size() - at);
    std::memcpy(m_data.data() + at, source, first * sizeof(float));
    std::memcpy(m_data.data(), source + first, (k - first) * sizeof(float));
    m_stored += k;
  }
  bool Pull(float* destination, std::size_t k) {
    std::lock_guard lock(m_mutex);
    if (k > m_stored) return false;
    const std::size_t first = std::min(k, m_data.size() - m_read);
    std::memcpy(destination, m_data.data() + m_read, first * sizeof(float));
    std::memcpy(destination + first, m_data.data(), (k - first) * sizeof(float));
    m_read = (m_read + k) % m_data.size();
    m_stored -= k;
    return true;
  }

 private:
  std::mutex m_mutex;
  std::vector<float> m_data;
  std::size_t m_read = 0;
  std::size_t m_stored = 0;
};

std::vector<float> Tone() {
  std::vector<float> v(kFloats);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>((i * 37) % 200) * 0.001f;
  return v;
}

Network::StretchBufferContext Context(Network::StretchBufferType type) {
  Network::StretchBufferContext c;
  c.StretchBufferType = type;
  c.StretchOption = false;  // resample on the pushing side
  c.Format = media::AudioFormat(media::AudioCodecType::PCM32Float, kRate, kChannels);
  c.Transport.RecvDelay = 40;
  c.Transport.RecvDelayMax = 80;
  c.Name = L"bench";
  c.SyncScheme.ResamplerType = dsp::AudioResamplerType::Soxr;
  return c;
}

// Push and pull of one period of planar frames through our buffer of that kind.
void Ours(benchmark::State& state, Network::StretchBufferType type) {
  metrics::Registry registry;
  auto buffer = Media::StretchBufferFactory::CreateAndInitSyncStretchBuffer(registry, Context(type));
  if (!buffer) return state.SkipWithError("no buffer");
  const std::vector<float> in = Tone();
  std::vector<float> out(kFloats);
  for (int i = 0; i < 1000; ++i) {  // warm and running
    buffer->PushData(in.data(), kFrames);
    buffer->PullData(out.data(), kFrames);
  }
  for (auto _ : state) {
    buffer->PushData(in.data(), kFrames);
    buffer->PullData(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
}

void BypassOurs(benchmark::State& state) { Ours(state, Network::StretchBufferType::Bypass); }
void SoxrOurs(benchmark::State& state) { Ours(state, Network::StretchBufferType::Soxr); }

void BypassRing(benchmark::State& state) {
  MutexRing ring(kFloats * 8, kFloats * 4);
  const std::vector<float> in = Tone();
  std::vector<float> out(kFloats);
  for (auto _ : state) {
    ring.Push(in.data(), kFloats);
    ring.Pull(out.data(), kFloats);
    benchmark::DoNotOptimize(out.data());
  }
}

// libsoxr as the resampling buffer sets it up; its output goes into the ring.
void SoxrBare(benchmark::State& state) {
  soxr_t s = bench::CreateBareVariableSoxr(kChannels);
  MutexRing ring(kFloats * 8, kFloats * 4);
  const std::vector<float> in = Tone();
  std::vector<float> resampled(2 * kFloats);
  std::vector<float> out(kFloats);
  for (auto _ : state) {
    std::size_t used = 0, made = 0;
    soxr_process(s, in.data(), kFrames, &used, resampled.data(), 2 * kFrames, &made);
    ring.Push(resampled.data(), made * kChannels);
    ring.Pull(out.data(), kFloats);
    benchmark::DoNotOptimize(out.data());
  }
  soxr_delete(s);
}

// ---- delay and underruns under scripted jitter and loss --------------------------------------

// Three minutes of 10 ms packets from a sender whose clock runs 100 ppm fast, each delayed on
// the way by up to 30 ms (one in a hundred by 70 ms) and one in fifty lost, in sample time (no
// real clock: the figures are the same on any machine). A lost packet becomes 10 ms of silence
// when the next one arrives, as the reorder window passes a null packet. The receiver pulls
// 10 ms every 10 ms of its own clock.
struct JitterFigures {
  double meanDelayMs = 0;  // fill after each pull, after the warm-up
  double p95DelayMs = 0;
  int underruns = 0;  // pulls that found too little, after the warm-up
  int overflows = 0;  // pushes that found no room
};

constexpr std::uint32_t kTargetMs = 60, kSizeMs = 120;
constexpr int kJitterSeconds = 180, kWarmUpSeconds = 10;

template <class Push, class Pull, class Fill>
JitterFigures RunJitter(Push&& push, Pull&& pull, Fill&& fill) {
  std::mt19937 random(85);
  std::uniform_real_distribution<double> delay(0.0, 30.0);
  std::bernoulli_distribution spike(0.01), lose(0.02);
  const int packets = kJitterSeconds * 100 + 200;
  std::vector<double> arrival(static_cast<std::size_t>(packets));  // receiver ms
  std::vector<bool> lost(static_cast<std::size_t>(packets));
  for (int k = 0; k < packets; ++k) {
    const double sent = 10.0 * (k + 1) / (1.0 + 100e-6);
    arrival[static_cast<std::size_t>(k)] = sent + (spike(random) ? 70.0 : delay(random));
    lost[static_cast<std::size_t>(k)] = k > 50 && lose(random);
  }
  // In order of arrival; a packet overtaken by a later one waits for it, as the window holds it.
  for (int k = packets - 2; k >= 0; --k)
    arrival[static_cast<std::size_t>(k)] =
        std::min(arrival[static_cast<std::size_t>(k)], arrival[static_cast<std::size_t>(k) + 1]);
  for (int k = 1; k < packets; ++k)
    arrival[static_cast<std::size_t>(k)] =
        std::max(arrival[static_cast<std::size_t>(k)], arrival[static_cast<std::size_t>(k) - 1]);
  const std::vector<float> tone = Tone(), silence(kFloats, 0.0f);
  std::vector<float> out(kFloats);
  std::vector<double> fills;
  JitterFigures f;
  int next = 0;
  for (int tick = 1; tick <= kJitterSeconds * 100; ++tick) {
    const double now = 10.0 * tick;
    for (; next < packets && arrival[static_cast<std::size_t>(next)] <= now; ++next)
      if (!push(lost[static_cast<std::size_t>(next)] ? silence : tone)) ++f.overflows;
    const bool ok = pull(out);
    if (tick > kWarmUpSeconds * 100) {
      if (!ok) ++f.underruns;
      fills.push_back(static_cast<double>(fill()) * 1000.0 / kRate);
    }
  }
  std::sort(fills.begin(), fills.end());
  double sum = 0;
  for (const double v : fills) sum += v;
  f.meanDelayMs = fills.empty() ? 0 : sum / static_cast<double>(fills.size());
  f.p95DelayMs = fills.empty() ? 0 : fills[fills.size() * 95 / 100];
  return f;
}

// The peer: the fixed playout buffer a simple receiver has, the same target and size: it starts
// at the target, takes what comes while there is room and plays what it holds.
struct FixedBuffer {
  std::size_t stored = kTargetMs * kRate / 1000;
  bool Push() {
    if (stored + kFrames > kSizeMs * kRate / 1000) return false;
    stored += kFrames;
    return true;
  }
  bool Pull() {
    if (stored < kFrames) return false;
    stored -= kFrames;
    return true;
  }
};

void PrintJitter(const char* name, const JitterFigures& f) {
  std::printf("%-34s delay mean %6.2f ms, p95 %6.2f ms; underruns %d, overflows %d (after %d s)\n", name, f.meanDelayMs,
              f.p95DelayMs, f.underruns, f.overflows, kWarmUpSeconds);
}

std::optional<std::pair<JitterFigures, JitterFigures>> Jitter() {
  metrics::Registry registry;
  Network::StretchBufferContext context = Context(Network::StretchBufferType::Soxr);
  context.Transport.RecvDelay = kTargetMs;
  context.Transport.RecvDelayMax = kSizeMs;
  auto buffer = Media::StretchBufferFactory::CreateAndInitSyncStretchBuffer(registry, context);
  if (!buffer) return std::nullopt;
  // Planar in and out: the tone's interleaved layout does not matter for the fill.
  const JitterFigures ours = RunJitter([&](const std::vector<float>& p) { return buffer->PushData(p.data(), kFrames); },
                                       [&](std::vector<float>& o) { return buffer->PullData(o.data(), kFrames); },
                                       [&] { return buffer->GetNumElems(); });
  FixedBuffer fixed;
  const JitterFigures peer = RunJitter([&](const std::vector<float>&) { return fixed.Push(); },
                                       [&](std::vector<float>&) { return fixed.Pull(); }, [&] { return fixed.stored; });
  return std::make_pair(ours, peer);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Compare("bypass", BypassOurs, "mutex_ring", BypassRing);
  bench::Compare("soxr_push_clocked", SoxrOurs, "bare_soxr", SoxrBare);
  return bench::RunInScratchFolder(argc, argv, "stretch", {}, [](const KeepingReporter& r) {
    const auto jitter = Jitter();
    if (!jitter) bench::Fail("no stretch buffer for the jitter schedule");
    std::printf("Scripted jitter (0-30 ms, 1 %% at 70 ms), 2 %% loss, sender +100 ppm, target %u ms in %u ms:\n",
                kTargetMs, kSizeMs);
    if (jitter) {
      PrintJitter("push-clocked soxr stretch buffer", jitter->first);
      PrintJitter("fixed playout buffer", jitter->second);
    }
    std::printf("\n");
    PrintRatio("stretch.bypass_vs_ring", r.Paired("bypass"));
    PrintRatio("stretch.soxr_vs_bare_soxr", r.Paired("soxr_push_clocked"));
    if (jitter) {
      PrintRatio("stretch.jitter_delay_vs_fixed_buffer", jitter->first.meanDelayMs / jitter->second.meanDelayMs);
      // Underruns a minute after the warm-up, against a budget of one a minute.
      PrintRatio("stretch.jitter_underruns_per_min_vs_budget",
                 jitter->first.underruns * 60.0 / (kJitterSeconds - kWarmUpSeconds));
      PrintRatio("stretch.jitter_underruns_vs_fixed_buffer",
                 jitter->second.underruns == 0
                     ? std::nullopt
                     : std::optional<double>(static_cast<double>(jitter->first.underruns) / jitter->second.underruns));
    }
  });
}
