// Watches channels expected to carry a continuous test tone and reports when the tone becomes
// clean (Pure), dirty (missing, too weak or distorted) and clean again, counting the dirty
// episodes and measuring the last problem in samples. SinusListener watches one channel;
// MultiChannelSinusListener keeps one per channel of a stream, configured from one record.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/ErrInfo.h"
#include "media/AudioBuffer.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/SinusListenerState.h"

namespace dsp {
class SinusDetector;
}

namespace media {

using SinusListenerStateChangedCallback = std::function<void(const SinusListenerState&)>;

// Per-channel settings of a multi-channel listener: its callback, and the start time and
// dirty counter a started channel resumes with.
class SinusListenerInfo {
 public:
  SinusListenerInfo() = default;
  SinusListenerInfo(SinusListenerStateChangedCallback callback, std::uint64_t startTimeTotalMs,
                    std::uint32_t dirtySinusCounter)
      : Callback(std::move(callback)), StartTimeTotalMs(startTimeTotalMs), DirtySinusCounter(dirtySinusCounter) {}

  // The start time and the counter; never the callback.
  bool operator==(const SinusListenerInfo& other) const {
    return StartTimeTotalMs == other.StartTimeTotalMs && DirtySinusCounter == other.DirtySinusCounter;
  }
  bool operator!=(const SinusListenerInfo& other) const { return !(*this == other); }

  SinusListenerStateChangedCallback Callback;
  std::uint64_t StartTimeTotalMs = 0;
  std::uint32_t DirtySinusCounter = 0;
};

class MultiChannelSinusListenerInfo {
 public:
  // The format, the three analysis parameters and the sizes of the two vectors.
  bool operator==(const MultiChannelSinusListenerInfo& other) const;
  bool operator!=(const MultiChannelSinusListenerInfo& other) const { return !(*this == other); }
  // The format and the three analysis parameters.
  bool CompareInfo(const MultiChannelSinusListenerInfo& other) const;

  AudioFormat StreamFormat;            // rate, channels and sample type of the analysed channels
  std::uint32_t ResonanceFreq = 1000;  // Hz
  std::uint64_t WindowSize = 0;        // samples; 0 lets the detector choose
  double RmsThreshold = 0.999;         // 0 or less means 0.999
  std::vector<SinusListenerInfo> Channels;
  // Empty: no listener; true: started; false: present but stopped.
  std::vector<std::optional<bool>> ChannelSwitches;
};

class SinusListener {
 public:
  SinusListener();
  virtual ~SinusListener();
  SinusListener(const SinusListener&) = delete;
  SinusListener& operator=(const SinusListener&) = delete;

  void SetSinusListenerStateChangedCallback(SinusListenerStateChangedCallback callback);
  // One channel of the format's rate and sample type; refused while running.
  ErrInfo SetStreamAudioFormat(const AudioFormat& format);
  // Accepted in any state.
  ErrInfo SetAnalyzerParameters(std::uint32_t resonanceFreq, std::uint64_t windowSize, double rmsThreshold);
  // A new run at the current time with no dirty episodes; refused while running.
  ErrInfo Start();
  // A run that goes on with an earlier run's start time and dirty counter.
  ErrInfo Start(std::uint64_t startTimeTotalMs, std::uint32_t dirtySinusCounter);
  void Stop();
  // One block of raw mono samples in the stream format: false when the tone failed and the
  // failure counted (outside the half second after the tone was first found).
  bool ProcessAudioBuffer(const void* samples, std::uint64_t count);
  // Reports the current state with this problem length.
  void UpdateSinusListenerState(std::uint64_t lastProblemSamples);

  SinusListenerState::EState GetState() const { return m_state.load(); }

 private:
  void _Report(std::uint64_t lastProblemSamples);

  std::unique_ptr<dsp::SinusDetector> m_detector;
  SinusListenerStateChangedCallback m_callback;
  std::atomic<SinusListenerState::EState> m_state{SinusListenerState::EState::Inactive};
  std::uint64_t m_startTime = 0;
  std::uint64_t m_samples = 0;
  std::uint64_t m_problemMark = 0;
  std::uint32_t m_dirtyCounter = 0;
  std::uint32_t m_streamRate = 0;
  std::uint64_t m_holdOff = 0;
};

class IMultiChannelSinusListener {
 public:
  virtual ~IMultiChannelSinusListener() = default;
  // Stops and destroys every listener.
  virtual void DeInit() = 0;
  // One listener per channel whose switch is set, started when it is true.
  virtual ErrInfo Init(const MultiChannelSinusListenerInfo& info) = 0;
  virtual ErrInfo UpdateChannels(const std::vector<std::optional<bool>>& switches) = 0;
  // Analyses nothing; tells whether the listener is initialised.
  virtual ErrInfo Process(const AudioBuffer& buffer) = 0;
  // One float array per channel, count samples each.
  virtual ErrInfo Process(const float* const* channels, std::uint32_t numChannels, const SampleCounter& count) = 0;
  virtual const MultiChannelSinusListenerInfo& Info() const = 0;
};

class MultiChannelSinusListener : public IMultiChannelSinusListener {
 public:
  MultiChannelSinusListener() = default;
  // Destroys the listeners without stopping them: no Inactive reports.
  ~MultiChannelSinusListener() override = default;

  void DeInit() override;
  ErrInfo Init(const MultiChannelSinusListenerInfo& info) override;
  ErrInfo UpdateChannels(const std::vector<std::optional<bool>>& switches) override;
  ErrInfo Process(const AudioBuffer& buffer) override;
  ErrInfo Process(const float* const* channels, std::uint32_t numChannels, const SampleCounter& count) override;
  const MultiChannelSinusListenerInfo& Info() const override { return m_info; }

 private:
  // The lock is held.
  std::unique_ptr<SinusListener> _MakeListener(std::size_t channel, bool start);

  std::atomic<bool> m_initialised{false};
  std::mutex m_lock;
  MultiChannelSinusListenerInfo m_info;
  std::vector<std::unique_ptr<SinusListener>> m_listeners;
};

std::unique_ptr<IMultiChannelSinusListener> CreateMultiChannelSinusListener();

}  // namespace media
