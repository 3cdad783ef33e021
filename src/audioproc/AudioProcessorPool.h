// A stock of ready, configured processors of one kind, lent out and given back; it makes a
// background worker for asynchronous processors when none is supplied.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "audioproc/AudioProcessorSettings.h"

namespace Media::AudioProcessing {

class IAudioProcessor;

class AudioProcessorPool {
 public:
  // Copies the configuration; for mode Async without a worker and with AsyncThreadsCnt above
  // 0 makes the worker "SoundprocessorPool.BgWorker" with that many real-time threads, shared
  // by every processor; then creates PreCreatedObjects configured processors.
  explicit AudioProcessorPool(const AudioProcessorPoolConfig& config);
  // Destroys the idle processors; lent ones belong to their borrowers.
  ~AudioProcessorPool();
  AudioProcessorPool(const AudioProcessorPool&) = delete;
  AudioProcessorPool& operator=(const AudioProcessorPool&) = delete;

  // The oldest idle processor, or a new one; none for a mode outside the table or when memory
  // runs out. The caller owns it until it gives it back.
  IAudioProcessor* Get();
  // Back to the end of the idle list, as it is.
  void Return(IAudioProcessor* processor);
  // A new processor of the pool's mode configured with the pool's configuration; the caller
  // owns it.
  IAudioProcessor* CreateAudioProcessor();

  const AudioProcessorPoolConfig& Config() const { return m_config; }

 private:
  std::unique_ptr<IAudioProcessor> _Create();

  AudioProcessorPoolConfig m_config;
  std::deque<std::unique_ptr<IAudioProcessor>> m_idle;
  std::mutex m_mutex;
};

}  // namespace Media::AudioProcessing
