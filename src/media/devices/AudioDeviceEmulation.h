// Devices without hardware, each on a clock of its own ("Device.AudioManager.Sync") ticking once
// per period: the capture device ("Sinus") hands out a sine tone period by period, the playback
// device ("Null") asks for a period per tick and discards it. Callbacks run on the clock's
// thread; Stop waits for a running tick.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "media/AudioSinGen.h"
#include "media/devices/AudioDeviceBase.h"
#include "net/ISyncManager.h"

namespace media {

class IAudioSystemInternal;

// The checks both emulated devices make of their settings before anything changes.
ErrInfo CheckEmulationSettings(const AudioDeviceInitSettings& settings);

// The clock and the lifecycle steps both emulated devices share, over the capture or playback
// device base. A device counts as started while its clock runs.
template <class DeviceBase>
class EmulatedDevice : public DeviceBase, public Network::ISyncTarget {
 public:
  bool Started() const override { return m_syncManager->IsStarted(); }
  std::uint64_t GetActualPeriodSizeSamples() const override { return m_periodSamples; }

 protected:
  explicit EmulatedDevice(std::shared_ptr<Network::ISyncManager> clock) : m_syncManager(std::move(clock)) {}
  ~EmulatedDevice() override = default;

  // Registers the device and sets one tick per period; the clock's answer is the result.
  ErrInfo _Attach(const AudioFormat& format, std::uint32_t periodSamples);
  // Starts the clock once the device is Initialized and has a callback; `prepare` runs before.
  ErrInfo _Start(const char* noCallback, const std::function<void()>& prepare);
  // Stops the clock (waiting for a running tick), then `drop` runs under the lock.
  void _Stop(const std::function<void()>& drop);
  void _Deinit(const std::function<void()>& stop);
  bool _Ticking() { return this->m_state.load() != AudioDeviceState::Created && m_syncManager->IsStarted(); }

  std::mutex m_lock;
  std::shared_ptr<Network::ISyncManager> m_syncManager;
  std::uint32_t m_periodSamples = 0;
  std::size_t m_periodBytes = 0;  // one period of the device's format
};

class AudioCaptureDeviceEmulation : public EmulatedDevice<AudioCaptureDeviceBase> {
 public:
  explicit AudioCaptureDeviceEmulation(IAudioSystemInternal& audioSystem);
  // Tests give a clock of their own (Manual mode).
  AudioCaptureDeviceEmulation(IAudioSystemInternal& audioSystem, std::shared_ptr<Network::ISyncManager> clock);
  ~AudioCaptureDeviceEmulation() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  std::uint32_t GetSampleFrequency() const override { return m_settings.Format.GetSampleFrequency(); }
  std::uint64_t GetRecordPosition() const override { return m_recordPosition.load(); }

  void OnSync(Network::ISyncSource* source, long position, int rate) override;

 private:
  IAudioSystemInternal& m_audioSystem;
  AUDIO_SIN_GEN m_sineGenerator;
  std::atomic<std::uint64_t> m_recordPosition{0};
  AudioDeviceInitSettingsEmulation m_settings;
  std::uint32_t m_bitsPerSample = 0;
  bool m_isFloat = false;
  std::vector<unsigned char> m_dataBlock;
};

class AudioPlaybackDeviceEmulation : public EmulatedDevice<AudioPlaybackDeviceBase> {
 public:
  AudioPlaybackDeviceEmulation();
  explicit AudioPlaybackDeviceEmulation(std::shared_ptr<Network::ISyncManager> clock);
  ~AudioPlaybackDeviceEmulation() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  std::uint32_t GetSampleFrequency() const override { return m_settings.Format.GetSampleFrequency(); }
  std::uint64_t GetPlaybackPosition() const override { return m_playbackPosition.load(); }

  void OnSync(Network::ISyncSource* source, long position, int rate) override;

 private:
  AudioBufferPtr m_currentBuffer;
  std::atomic<std::uint64_t> m_playbackPosition{0};
  AudioDeviceInitSettings m_settings;
  std::vector<unsigned char> m_dataBlock;
};

}  // namespace media
