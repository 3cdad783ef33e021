// Plays interleaved PCM through an ALSA PCM: a poll thread of its own asks the owner's callback
// for one period at a time and writes it as ALSA makes room. A short fill marks the end of the
// source: the device drains, calls the complete callback and returns to Initialized. With
// UsePartitioner the source is asked for blocks of the requested period when ALSA granted
// another. Errors on the thread are counted per ALSA code and reported once a minute.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/AlsaPcmDevice.h"
#include "media/AudioDevice.h"

namespace media {

class AudioPlaybackDeviceAlsa : public IAudioPlaybackDevice {
 public:
  AudioPlaybackDeviceAlsa();
  AudioPlaybackDeviceAlsa(const AudioPlaybackDeviceAlsa&) = delete;
  AudioPlaybackDeviceAlsa& operator=(const AudioPlaybackDeviceAlsa&) = delete;
  ~AudioPlaybackDeviceAlsa() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  bool Started() const override;
  AudioDeviceState GetState() const override { return m_state.load(); }
  std::uint64_t GetActualPeriodSizeSamples() const override { return m_periodFrames.load(); }
  std::uint32_t GetSampleFrequency() const override { return m_rate.load(); }
  void SetPlaybackBufferCallback(const PlaybackBufferCallback& callback) override { m_bufferCallback = callback; }
  void SetPlaybackDataCallback(const PlaybackDataCallback& callback) override { m_dataCallback = callback; }
  void SetPlaybackCompleteCallback(const PlaybackCompleteCallback& callback) override { m_completeCallback = callback; }
  void SetPlaybackStateCallback(const DeviceStateCallback&) override {}
  std::uint64_t GetPlaybackPosition() const override { return m_position.load(); }

  void WriteErrors();

 private:
  void AudioProcThread();
  bool Fill(unsigned char* destination, std::size_t bytes);
  bool RecvDirectly(unsigned char* destination, std::size_t bytes);
  bool RecvViaPartitioner(unsigned char* destination, std::size_t bytes);
  std::size_t InvokeUserCallBack(unsigned char* destination, std::size_t bytes);
  int Recover(int code);
  void ClosePcm();
  std::wstring Name() const { return m_settings.DeviceName; }

  std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
  AudioDeviceInitSettings m_settings;
  AlsaPcmDevice m_pcm;
  std::thread m_thread;
  std::condition_variable m_wakeUp;
  std::mutex m_lock;
  std::atomic<std::uint64_t> m_periodFrames{0};
  std::atomic<std::uint32_t> m_rate{0};
  std::atomic<std::uint64_t> m_position{0};
  AudioBufferPtr m_callbackBuffer;
  PlaybackBufferCallback m_bufferCallback;
  PlaybackDataCallback m_dataCallback;
  PlaybackCompleteCallback m_completeCallback;
  bool m_pcmRunning = false;
  std::vector<unsigned char> m_staging;
  std::size_t m_unread = 0;
  std::size_t m_lastRefill = 0;
  AlsaErrorStatistics m_errors;
};

}  // namespace media
