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

#include "media/AudioDevice.h"
#include "media/AudioSinGen.h"
#include "net/ISyncManager.h"

namespace media {

class IAudioSystemInternal;

// The checks both emulated devices make of their settings before anything changes.
ErrInfo CheckEmulationSettings(const AudioDeviceInitSettings& settings);

// The clock and the lifecycle steps both emulated devices share.
class EmulatedDeviceClock : public Network::ISyncTarget {
 protected:
  explicit EmulatedDeviceClock(std::shared_ptr<Network::ISyncManager> clock) : m_syncManager(std::move(clock)) {}
  ~EmulatedDeviceClock() override = default;

  // Registers the device and sets one tick per period; the clock's answer is the result.
  ErrInfo _Attach(const AudioFormat& format, std::uint32_t periodSamples);
  // Starts the clock once the device is Initialized and has a callback; `prepare` runs before.
  ErrInfo _Start(bool hasCallback, const char* noCallback, const std::function<void()>& prepare);
  // Stops the clock (waiting for a running tick), then `drop` runs under the lock.
  void _Stop(const std::function<void()>& drop);
  void _Deinit(const std::function<void()>& stop);
  bool _Ticking() { return m_state.load() != AudioDeviceState::Created && m_syncManager->IsStarted(); }

  std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
  std::mutex m_lock;
  std::shared_ptr<Network::ISyncManager> m_syncManager;
};

class AudioCaptureDeviceEmulation : public IAudioCaptureDevice, public EmulatedDeviceClock {
 public:
  explicit AudioCaptureDeviceEmulation(IAudioSystemInternal& audioSystem);
  // Tests give a clock of their own (Manual mode).
  AudioCaptureDeviceEmulation(IAudioSystemInternal& audioSystem, std::shared_ptr<Network::ISyncManager> clock);
  AudioCaptureDeviceEmulation(const AudioCaptureDeviceEmulation&) = delete;
  AudioCaptureDeviceEmulation& operator=(const AudioCaptureDeviceEmulation&) = delete;
  ~AudioCaptureDeviceEmulation() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  bool Started() const override { return m_syncManager->IsStarted(); }
  AudioDeviceState GetState() const override { return m_state.load(); }
  std::uint64_t GetActualPeriodSizeSamples() const override { return m_periodSamples; }
  std::uint32_t GetSampleFrequency() const override { return m_settings.Format.GetSampleFrequency(); }
  void SetCapturedBufferCallback(const CapturedBufferCallback& callback) override { m_bufferCallback = callback; }
  void SetCapturedDataCallback(const CapturedDataCallback& callback) override { m_dataCallback = callback; }
  void SetCaptureStateCallback(const DeviceStateCallback&) override {}
  std::uint64_t GetRecordPosition() const override { return m_recordPosition.load(); }

  void OnSync(Network::ISyncSource* source, long position, int rate) override;

 private:
  IAudioSystemInternal& m_audioSystem;
  CapturedDataCallback m_dataCallback;
  CapturedBufferCallback m_bufferCallback;
  AUDIO_SIN_GEN m_sineGenerator;
  std::atomic<std::uint64_t> m_recordPosition{0};
  AudioDeviceInitSettingsEmulation m_settings;
  std::uint32_t m_periodSamples = 0;
  std::size_t m_periodBytes = 0;
  std::uint32_t m_bitsPerSample = 0;
  bool m_isFloat = false;
  std::vector<unsigned char> m_dataBlock;
};

class AudioPlaybackDeviceEmulation : public IAudioPlaybackDevice, public EmulatedDeviceClock {
 public:
  AudioPlaybackDeviceEmulation();
  explicit AudioPlaybackDeviceEmulation(std::shared_ptr<Network::ISyncManager> clock);
  AudioPlaybackDeviceEmulation(const AudioPlaybackDeviceEmulation&) = delete;
  AudioPlaybackDeviceEmulation& operator=(const AudioPlaybackDeviceEmulation&) = delete;
  ~AudioPlaybackDeviceEmulation() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  bool Started() const override { return m_syncManager->IsStarted(); }
  AudioDeviceState GetState() const override { return m_state.load(); }
  std::uint64_t GetActualPeriodSizeSamples() const override { return m_periodSamples; }
  std::uint32_t GetSampleFrequency() const override { return m_settings.Format.GetSampleFrequency(); }
  void SetPlaybackBufferCallback(const PlaybackBufferCallback& callback) override { m_bufferCallback = callback; }
  void SetPlaybackDataCallback(const PlaybackDataCallback& callback) override { m_dataCallback = callback; }
  void SetPlaybackCompleteCallback(const PlaybackCompleteCallback&) override {}
  void SetPlaybackStateCallback(const DeviceStateCallback&) override {}
  std::uint64_t GetPlaybackPosition() const override { return m_playbackPosition.load(); }

  void OnSync(Network::ISyncSource* source, long position, int rate) override;

 private:
  PlaybackDataCallback m_dataCallback;
  PlaybackBufferCallback m_bufferCallback;
  AudioBufferPtr m_currentBuffer;
  std::atomic<std::uint64_t> m_playbackPosition{0};
  AudioDeviceInitSettings m_settings;
  std::vector<unsigned char> m_dataBlock;
  std::uint32_t m_periodSamples = 0;
  std::size_t m_periodBytes = 0;
};

}  // namespace media
