// One mixer level batch of 500 devices with 32 channels each merged into the held levels by the
// level-meter store (records in arrival order, a device index and in-order channel hints),
// beside the same peak-and-decay rule over hash maps keyed by device id and channel number.
// Levels change from batch to batch, so both sides take, fall and decay. Ends with the ratio
// (ours over the hash maps, the median of paired rounds by CPU time) and the longest single
// merge of ours.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "KeepingReporter.h"
#include "ui/data/VuLevelStore.h"

namespace {

using TolvaneCommon::RtpMixerChanVolumeInfo;
using TolvaneCommon::VolumeIndicator;
using TolVoder::Ui::VuLevelStore;

constexpr int kDevices = 500;
constexpr int kChannels = 32;
constexpr int kBatches = 8;
constexpr std::uint64_t kElapsedMs = 20;
constexpr int kFadePerSecond = 12;

std::vector<VuLevelStore::Levels> MakeBatches() {
  std::vector<VuLevelStore::Levels> batches(kBatches);
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (auto& batch : batches) {
    batch.reserve(kDevices);
    for (int d = 0; d < kDevices; ++d) {
      RtpMixerChanVolumeInfo record{L"device-" + std::to_wstring(d), {}};
      record.Indicators.reserve(kChannels);
      for (int c = 0; c < kChannels; ++c)
        record.Indicators.push_back({-90.0f + 90.0f * next(), -90.0f + 90.0f * next(), static_cast<std::uint64_t>(c)});
      batch.push_back(std::move(record));
    }
  }
  return batches;
}
const std::vector<VuLevelStore::Levels>& Batches() {
  static const auto batches = MakeBatches();
  return batches;
}

// The console knows none of these devices: the merge alone is measured.
struct NoDevices final : TolVoder::Ui::IVuLevelSink {
  TolVoder::Ui::DeviceEntry* FindVuDevice(const std::wstring&) override { return nullptr; }
  void OnAbonentVuIndicatorChanged(TolVoder::Ui::AbonentEntry&) override {}
  void OnDeviceVuIndicatorChanged(TolVoder::Ui::DeviceEntry&) override {}
};

double g_longestMergeMs = 0;

void Merge_Own(benchmark::State& state) {
  NoDevices sink;
  std::uint64_t now = 1;
  VuLevelStore store(sink, [&now] { return now; });
  store.SetSignalLevelFadePerSecond(kFadePerSecond);
  std::size_t i = 0;
  for (auto _ : state) {
    now += kElapsedMs;
    const auto t0 = std::chrono::steady_clock::now();
    store.CalculateVuIndicatorsInternal(Batches()[i++ % kBatches], now, kElapsedMs);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    g_longestMergeMs = std::max(g_longestMergeMs, ms);
  }
  benchmark::DoNotOptimize(store.GetStoredDeviceCount());
}

// The same rule over hash maps; a channel or device not named by the batch is told by its stamp.
class HashLevels {
 public:
  void Merge(const VuLevelStore::Levels& batch, std::uint64_t elapsed) {
    const float step = static_cast<float>(kFadePerSecond) / (1000.0f / static_cast<float>(elapsed));
    ++m_generation;
    for (const RtpMixerChanVolumeInfo& record : batch) {
      Device& device = m_devices[record.ChanName];
      device.seen = m_generation;
      for (const VolumeIndicator& channel : record.Indicators) {
        auto [it, added] = device.channels.try_emplace(channel.Index, Channel{channel.Level1, channel.Level2, 0});
        it->second.seen = m_generation;
        if (added) continue;
        it->second.in = Merged(it->second.in, channel.Level1, step);
        it->second.out = Merged(it->second.out, channel.Level2, step);
      }
      std::erase_if(device.channels, [](const auto& c) { return AtFloor(c.second); });
      for (auto& [number, c] : device.channels)
        if (c.seen != m_generation) Decay(c, step);
    }
    std::erase_if(m_devices, [](const auto& d) { return d.second.channels.empty(); });
    for (auto& [id, device] : m_devices) {
      if (device.seen == m_generation) continue;
      std::erase_if(device.channels, [](const auto& c) { return AtFloor(c.second); });
      for (auto& [number, c] : device.channels) Decay(c, step);
    }
  }
  std::size_t Size() const { return m_devices.size(); }

 private:
  struct Channel {
    float in, out;
    std::uint64_t seen;
  };
  struct Device {
    std::unordered_map<std::uint64_t, Channel> channels;
    std::uint64_t seen = 0;
  };
  static bool AtFloor(const Channel& c) { return c.in == -100.0f && c.out == -100.0f; }
  static float Merged(float held, float received, float step) {
    return received > held ? received : std::max(held - step, received);
  }
  static float Decayed(float level, float step) {
    if (level < -100.0f) return -100.0f;
    const float next = level - step;
    return next > -100.0f ? next : -100.0f;
  }
  static void Decay(Channel& c, float step) {
    c.in = Decayed(c.in, step);
    c.out = Decayed(c.out, step);
  }

  std::unordered_map<std::wstring, Device> m_devices;
  std::uint64_t m_generation = 0;
};

void Merge_Peer(benchmark::State& state) {
  HashLevels levels;
  std::size_t i = 0;
  for (auto _ : state) levels.Merge(Batches()[i++ % kBatches], kElapsedMs);
  benchmark::DoNotOptimize(levels.Size());
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);  // the store's decay timer needs an event dispatcher
  Batches();
  bench::Compare("vu_merge", Merge_Own, "hash_map", Merge_Peer);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    std::printf("longest single merge of ours: %.3f ms (budget 5 ms)\n", g_longestMergeMs);
    PrintRatio("datamanager.vu_merge_vs_hash_map", r.Paired("vu_merge"));
  });
}
