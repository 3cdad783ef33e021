/*
 * Builds processors from one stored configuration and recycles them through a first-in, first-out
 * idle list. Get and CreateAudioProcessor both end in _Create, which turns an unlisted mode or a
 * memory shortage into null. The raw pointers handed out carry ownership until Return wraps them
 * again.
 */
#include "audioproc/AudioProcessorPool.h"

#include <new>

#include "audioproc/AudioProcessorAsync.h"
#include "audioproc/AudioProcessorSync.h"
#include "core/BackgroundWorker.h"

namespace Media::AudioProcessing {

AudioProcessorPool::AudioProcessorPool(const AudioProcessorPoolConfig& config) : m_config(config) {
  // Has to come before the loop below, because _Create passes m_config, with its worker, to each
  // asynchronous processor.
  if (m_config.Mode == AudioProcessorMode::Async && !m_config.Worker && m_config.AsyncThreadsCnt != 0) {
    m_config.Worker = std::make_shared<os::BackgroundWorker>(L"SoundprocessorPool.BgWorker");
    m_config.Worker->StartRealtimeThreads(static_cast<unsigned long>(m_config.AsyncThreadsCnt), os::DispatchFifo, -10);
  }
  for (std::uint64_t i = 0; i < m_config.PreCreatedObjects; ++i) {
    std::unique_ptr<IAudioProcessor> processor = _Create();
    if (processor) m_idle.push_back(std::move(processor));
  }
}

AudioProcessorPool::~AudioProcessorPool() {
  // Idle processors go first, so the pool's reference still keeps the worker alive while they are
  // destroyed.
  m_idle.clear();
  m_config.Worker.reset();
}

std::unique_ptr<IAudioProcessor> AudioProcessorPool::_Create() {
  try {
    std::unique_ptr<IAudioProcessor> processor;
    if (m_config.Mode == AudioProcessorMode::Sync) {
      processor = std::make_unique<AudioProcessorSync>(m_config);
    } else if (m_config.Mode == AudioProcessorMode::Async) {
      processor = std::make_unique<AudioProcessorAsync>(m_config);
    } else {
      return nullptr;
    }
    processor->Configure(m_config);  // a refusal logs itself
    return processor;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

IAudioProcessor* AudioProcessorPool::CreateAudioProcessor() { return _Create().release(); }

IAudioProcessor* AudioProcessorPool::Get() {
  // Held while a new processor is built too, so other borrowers wait for that construction.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_idle.empty()) return _Create().release();
  IAudioProcessor* processor = m_idle.front().release();
  m_idle.pop_front();
  return processor;
}

void AudioProcessorPool::Return(IAudioProcessor* processor) {
  if (processor == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_idle.emplace_back(processor);
}

}  // namespace Media::AudioProcessing
