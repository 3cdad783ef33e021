// Captures from an ALSA PCM on a poll thread of its own and hands each period to the consumer:
// as one lent buffer pointed at the period's bytes, or as raw bytes. With UsePartitioner the
// stream is re-cut into blocks of the requested period when ALSA granted another. Errors on the
// thread are counted per ALSA code and reported once a minute.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/AlsaPcmDevice.h"
#include "media/AudioDevice.h"

namespace media {

class AudioCaptureDeviceAlsa : public IAudioCaptureDevice {
 public:
  AudioCaptureDeviceAlsa();
  AudioCaptureDeviceAlsa(const AudioCaptureDeviceAlsa&) = delete;
  AudioCaptureDeviceAlsa& operator=(const AudioCaptureDeviceAlsa&) = delete;
  ~AudioCaptureDeviceAlsa() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  bool Started() const override { return m_state.load() == AudioDeviceState::Started; }
  AudioDeviceState GetState() const override { return m_state.load(); }
  std::uint64_t GetActualPeriodSizeSamples() const override { return m_grantedPeriod.load(); }
  std::uint32_t GetSampleFrequency() const override { return m_rate.load(); }
  void SetCapturedBufferCallback(const CapturedBufferCallback& callback) override { m_bufferCallback = callback; }
  void SetCapturedDataCallback(const CapturedDataCallback& callback) override { m_dataCallback = callback; }
  void SetCaptureStateCallback(const DeviceStateCallback&) override {}
  std::uint64_t GetRecordPosition() const override { return m_recordPosition.load(); }

  // Writes the counts since the last report (every code seen since Init, new or not) as one
  // record; nothing when no error came. The poll thread calls it when the minute changes.
  void WriteErrors();

 private:
  void AudioProcThread();
  void Send(const unsigned char* data, std::size_t length);
  void SendDirectly(const unsigned char* data, std::size_t length);
  void SendViaPartitioner(const unsigned char* data, std::size_t length);
  void LogError(int code) { m_errors.Count(code); }
  int Recover(int code);
  std::wstring Name() const { return m_settings.DeviceName; }
  void ClosePcm();

  std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
  AudioDeviceInitSettings m_settings;
  AlsaPcmDevice m_pcm;
  std::thread m_thread;
  std::condition_variable m_wakeUp;
  std::mutex m_lock;
  std::atomic<std::uint64_t> m_grantedPeriod{0};
  std::atomic<std::uint32_t> m_rate{0};
  std::atomic<std::uint64_t> m_recordPosition{0};
  AudioBufferPtr m_currentBuffer;
  CapturedBufferCallback m_bufferCallback;
  CapturedDataCallback m_dataCallback;
  bool m_pollBeforeRead = true;
  AlsaErrorStatistics m_errors;
  std::vector<unsigned char> m_partition;
  std::size_t m_partitionFill = 0;
};

}  // namespace media
