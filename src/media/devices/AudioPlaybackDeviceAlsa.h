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

#include "media/devices/AlsaPcmDevice.h"
#include "media/devices/AudioDeviceBase.h"

namespace media {

class AudioPlaybackDeviceAlsa : public AlsaDevice<AudioPlaybackDeviceBase> {
 public:
  AudioPlaybackDeviceAlsa();
  ~AudioPlaybackDeviceAlsa() override;

  ErrInfo Start() override;
  void Stop() override;
  bool Started() const override;
  std::uint64_t GetPlaybackPosition() const override { return m_position.load(); }

  void WriteErrors();

 private:
  void AudioProcThread() override;
  void ResetPeriodState(bool opened) override;
  bool Fill(unsigned char* destination, std::size_t bytes);
  bool RecvDirectly(unsigned char* destination, std::size_t bytes);
  bool RecvViaPartitioner(unsigned char* destination, std::size_t bytes);
  std::size_t InvokeUserCallBack(unsigned char* destination, std::size_t bytes);
  int Recover(int code);

  std::atomic<std::uint64_t> m_position{0};
  AudioBufferPtr m_callbackBuffer;
  bool m_pcmRunning = false;
  std::size_t m_unread = 0;
  std::size_t m_lastRefill = 0;
};

}  // namespace media
