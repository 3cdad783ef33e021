// Stretch buffers on 480-frame stereo periods at 48 kHz, one push and one pull per iteration:
// the bypass buffer beside a plain ring of floats under a mutex, and the push-clocked
// resampling buffer (libsoxr) beside bare soxr_process with the same specs into that ring.
// Ends with one ratio line per comparison (ours over the peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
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
  if (!buffer) throw std::runtime_error("no buffer");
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

}  // namespace

int main(int argc, char** argv) {
  bench::Compare("bypass", BypassOurs, "mutex_ring", BypassRing);
  bench::Compare("soxr_push_clocked", SoxrOurs, "bare_soxr", SoxrBare);
  return bench::RunInScratchFolder(argc, argv, "stretch", {}, [](const KeepingReporter& r) {
    PrintRatio("stretch.bypass_vs_ring", r.Paired("bypass"));
    PrintRatio("stretch.soxr_vs_bare_soxr", r.Paired("soxr_push_clocked"));
  });
}
