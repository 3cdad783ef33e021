// Wiring: the data manager owns one VuLevelStore, made on the GUI thread with itself as the
// IVuLevelSink, forwards the mixer level batches and the fade rate to it, and answers the sink
// from its device store (OnAbonentChanged(abonent, {VuIndicator}, false) for an abonent, the
// device tree's OnDeviceChanged(device, {VuIndicator}) for a device).
//
// The mixer's level meters held with a peak-and-decay rule: a louder level is taken at once, a
// quieter one lets the held level fall by the fade rate; a timer keeps levels falling while no
// batch comes. The held levels are written into the abonent entries, their objects told, and
// the level icons of rows that really changed are passed on. GUI thread only, but for the fade
// rate, which any thread may set.
#pragma once

#include <QTimer>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtp/MixerVuPackets.h"

namespace TolVoder::Ui {

class AbonentEntry;
class DeviceEntry;

// What the store needs of its owner.
class IVuLevelSink {
 public:
  // The device entry of that id, or null when the console does not know it.
  virtual DeviceEntry* FindVuDevice(const std::wstring& deviceId) = 0;
  // The abonent's level icon changed.
  virtual void OnAbonentVuIndicatorChanged(AbonentEntry& abonent) = 0;
  // The device's level icon changed.
  virtual void OnDeviceVuIndicatorChanged(DeviceEntry& device) = 0;

 protected:
  ~IVuLevelSink() = default;
};

class VuLevelStore {
 public:
  using Levels = std::vector<TolvaneCommon::RtpMixerChanVolumeInfo>;
  // Milliseconds of a clock that never goes back.
  using Clock = std::function<std::uint64_t()>;

  static constexpr int kCycleMs = 130;       // the timer's period
  static constexpr int kMinElapsedMs = 120;  // the timer computes only after this long

  static std::uint64_t SteadyMilliseconds();

  // The last computation is now; the timer cycle starts at once and runs until destruction.
  explicit VuLevelStore(IVuLevelSink& sink, Clock clock = SteadyMilliseconds);
  VuLevelStore(const VuLevelStore&) = delete;
  VuLevelStore& operator=(const VuLevelStore&) = delete;

  // Any thread; a computation uses the rate it reads at its start. A negative rate holds levels.
  void SetSignalLevelFadePerSecond(int dbPerSecond) { m_fadePerSecond.store(dbPerSecond, std::memory_order_relaxed); }
  int GetSignalLevelFadePerSecond() const { return m_fadePerSecond.load(std::memory_order_relaxed); }

  // A batch at the same millisecond as the last computation is dropped.
  void OnRtpMixerVolumeInfoChanged(const Levels& batch);
  // Re-arms the timer, then decays when at least kMinElapsedMs passed since the last computation.
  void UpdateVuIndicators();
  void CalculateVuIndicatorsInternal(const Levels& batch, std::uint64_t now, std::uint64_t elapsed);

  // A copy of that device's held channels; empty when none are held.
  std::vector<TolvaneCommon::VolumeIndicator> GetVuIndicatorsByDeviceId(const std::wstring& deviceId) const;
  std::size_t GetStoredDeviceCount() const { return m_store.size(); }
  std::uint64_t GetLastComputationMs() const { return m_lastMs; }
  const QTimer& GetTimer() const { return m_timer; }

 private:
  struct Stored {
    TolvaneCommon::RtpMixerChanVolumeInfo info;
    std::uint64_t seen = 0;   // the computation whose batch named it last
    bool duplicates = false;  // some channel number occurs more than once
  };

  // The record's position or npos; the hint (where the previous batch record's successor would
  // be) is tried before the index.
  std::size_t Find(const std::wstring& deviceId, std::size_t hint) const;
  void RebuildIndex();
  void MergeChannels(Stored& stored, const std::vector<TolvaneCommon::VolumeIndicator>& received, float step);
  void UpdateEntries(const Stored& stored);

  IVuLevelSink& m_sink;
  Clock m_clock;
  std::atomic<int> m_fadePerSecond;
  std::uint64_t m_lastMs = 0;
  std::uint64_t m_generation = 0;
  std::vector<Stored> m_store;  // in arrival order
  std::unordered_map<std::wstring, std::size_t> m_index;
  QTimer m_timer;
};

}  // namespace TolVoder::Ui
