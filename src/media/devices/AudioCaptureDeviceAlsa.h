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

#include "media/devices/AlsaPcmDevice.h"
#include "media/devices/AudioDeviceBase.h"

namespace media {

class AudioCaptureDeviceAlsa : public AlsaDevice<AudioCaptureDeviceBase> {
 public:
  AudioCaptureDeviceAlsa();
  ~AudioCaptureDeviceAlsa() override;

  ErrInfo Start() override;
  void Stop() override;
  std::uint64_t GetRecordPosition() const override { return m_recordPosition.load(); }

  // Writes the counts since the last report (every code seen since Init, new or not) as one
  // record; nothing when no error came. The poll thread calls it when the minute changes.
  void WriteErrors();

 private:
  void AudioProcThread() override;
  void ResetPeriodState(bool opened) override;
  void Send(const unsigned char* data, std::size_t length);
  void SendDirectly(const unsigned char* data, std::size_t length);
  void SendViaPartitioner(const unsigned char* data, std::size_t length);
  void LogError(int code) { m_errors.Count(code); }
  int Recover(int code);

  std::atomic<std::uint64_t> m_recordPosition{0};
  AudioBufferPtr m_currentBuffer;
  bool m_pollBeforeRead = true;
  std::size_t m_partitionFill = 0;
};

}  // namespace media
