// The engine of type WebRTC3: each 10 ms frame of the near end runs through the audio
// processing module of the WebRTC library (echo canceller 3, noise suppression, high-pass
// filter, transient suppression, adaptive digital gain, residual echo detector) against the
// matching far-end frame. The module is rebuilt every ResetIntervalSeconds; an echo health
// check with its own reset rule is kept for owners that want it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "audioproc/AudioProcessorEngineImpl.h"

template <class T>
class ValStatistic;

namespace Media::AudioProcessing {

class AudioProcessorEngineWebRTC : public AudioProcessorEngineImpl {
 public:
  using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

  // Builds the module and configures it with the same settings (an error goes to the debug
  // log). `now` is the clock of the periodic reset and the health check; empty: the steady
  // clock.
  explicit AudioProcessorEngineWebRTC(const AudioProcessorInfo& info, SteadyNow now = {});
  ~AudioProcessorEngineWebRTC() override;

  // Initialises the module for the four streams of these settings (capture and its output at
  // the near end's rate and channels, the reference and its scratch output at the far end's),
  // then applies their stages and echo delay. A refusal returns the library's text and keeps
  // the previous streams and settings.
  ErrInfo Configure(const AudioProcessorInfo& info) override;
  // One frame: the near and far arrays hold the configured channels at their rates; the output
  // array gets outputChannels channels at the near-end rate (another count than the near
  // end's goes through the engine frame's channel rule).
  void Process(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd, unsigned farChannels,
               float* const* output, unsigned outputChannels) override;
  using AudioProcessorEngineImpl::Process;

  // The library's text of a result code; empty for 0 and unknown codes.
  static std::wstring ToErrorString(int code);

 protected:
  // Rebuilds the module from its current configuration with a new echo canceller (and a new
  // detector when the settings ask for one).
  void _resetApm();
  // Resets the module when the detector and the module's statistics agree on a bad echo state
  // for BadStateMs, at most every ResetCooldownMs. Does nothing without a detector.
  void _aecHealthCheck();

 private:
  struct Module;  // the library's objects

  std::chrono::steady_clock::time_point _Now() const;

  std::unique_ptr<Module> m_module;
  SteadyNow m_now;
  int StreamDelayMs = 0;
  int ResetCooldownMs = 10000;
  int BadStateMs = 3000;
  std::chrono::steady_clock::time_point LastResetTime{};
  std::chrono::steady_clock::time_point BadStateSince{};
  bool InBadState = false;
  std::unique_ptr<ValStatistic<double>> ErlStatistic;
  std::unique_ptr<ValStatistic<double>> PrimaryStatistic;
  std::unique_ptr<ValStatistic<double>> ResidualStatistic;
  std::unique_ptr<::MinuteDetector> m_healthMinute;
};

}  // namespace Media::AudioProcessing
