/*
 * Alternates two buffer sets between the audio thread and a background worker. The audio thread
 * fills IoSet while the worker processes WorkerSet, and ProcessFullFrame swaps them once a frame
 * is full. Frame 1 fills, is processed while frame 2 fills, and is played while frame 3 fills.
 * Idle says whether the worker is done with its set; with Mutex and IdleCondition it guards the
 * hand-over.
 */
#include "audioproc/AudioProcessorAsync.h"

#include <algorithm>
#include <cstdint>

#include "audioproc/AudioProcessorBufferSet.h"
#include "audioproc/AudioProcessorFactory.h"
#include "audioproc/IAudioProcessorEngine.h"
#include "core/BackgroundWorker.h"

namespace Media::AudioProcessing {

AudioProcessorAsync::AudioProcessorAsync(AudioProcessorPoolConfig& config)
    : AudioProcessorAsync(config, AudioProcessorFactory::CreateAudioProcessorEngine(config.EngineType, config)) {}

AudioProcessorAsync::AudioProcessorAsync(AudioProcessorPoolConfig& config,
                                         std::unique_ptr<IAudioProcessorEngine> engine)
    : AudioProcessorImpl(config, std::move(engine)) {
  _BuildSets(config);
}

// Queued jobs use this object and a plain pointer to a set, so the wait has to precede the release
// of engine and sets.
AudioProcessorAsync::~AudioProcessorAsync() {
  _WaitForJobs();
  Idle = true;
  Engine.reset();
  WorkerSet.reset();
  IoSet.reset();
}

// The object's address tags its jobs on the worker, so _WaitForJobs waits under the same tag that
// AddJob used.
unsigned long AudioProcessorAsync::_WorkflowId() const {
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this));
}

os::BackgroundWorker* AudioProcessorAsync::_RunningWorker() const {
  os::BackgroundWorker* worker = Settings.Worker.get();
  return worker != nullptr && worker->Started() ? worker : nullptr;
}

void AudioProcessorAsync::_BuildSets(const AudioProcessorInfo& formats) {
  // Never shorter than the processing frame, which is what ProcessSamples fills.
  const std::uint32_t frameMs = std::max(Settings.FrameSizeMs, ProcessingFrameMs);
  // Both sets get the same length and formats because swapping makes them trade roles.
  WorkerSet = std::make_unique<AudioProcessorBufferSet>(Settings.FrameCount, frameMs, formats.NearEndFormat,
                                                        formats.OutputFormat, formats.FarEndFormat);
  IoSet = std::make_unique<AudioProcessorBufferSet>(Settings.FrameCount, frameMs, formats.NearEndFormat,
                                                    formats.OutputFormat, formats.FarEndFormat);
  m_staleWorkerSet = false;
  m_engineFits = _EngineFits(*WorkerSet);
}

void AudioProcessorAsync::_WaitForJobs() {
  if (os::BackgroundWorker* worker = Settings.Worker.get()) worker->Wait(_WorkflowId(), false);
}

ErrInfo AudioProcessorAsync::Configure(const AudioProcessorInfo& info) {
  ErrInfo err = ERR_INFO();
  std::unique_lock<std::mutex> lock(Mutex);
  // The wait gives up Mutex while it blocks, which lets the running job take it and finish.
  IdleCondition.wait(lock, [this] { return Idle.load(); });
  Idle = true;
  if (!WorkerSet->HasFormats(info.NearEndFormat, info.OutputFormat, info.FarEndFormat)) {
    _BuildSets(info);
  }
  if (!Engine) return err;
  ErrInfo result = Engine->Configure(info);
  // Computed again because the engine's configuration has changed since _BuildSets, which may not
  // even have run.
  m_engineFits = _EngineFits(*WorkerSet);
  return result;
}

void AudioProcessorAsync::Finalize() {
  _WaitForJobs();
  Idle = true;
}

void AudioProcessorAsync::ProcessFullFrame() {
  WorkerSet->ResetAudioPosition();
  IoSet->ResetAudioPosition();
  os::BackgroundWorker* worker = _RunningWorker();
  if (worker == nullptr || !Engine || !m_engineFits) {
    // Pass-through with the same two-frame delay.
    std::swap(WorkerSet, IoSet);
    // After the swap this set holds the previous frame's input, which is copied to its output and
    // played during the next frame.
    IoSet->BypassInternal();
    return;
  }

  std::unique_lock<std::mutex> lock(Mutex, std::defer_lock);
  if (Settings.EnableDropsInAsyncMode) {
    // Neither test waits. The second look at Idle is made with the mutex held, where a job cannot
    // be changing it.
    if (!Idle.load() || !lock.try_lock() || !Idle.load()) {
      // The worker still has the previous frame: this one goes out unprocessed, from the set
      // the audio thread owns, and the worker's set is left alone.
      worker->AddError(L"BufferProcessingTimeout");
      IoSet->BypassInternal();
      m_staleWorkerSet = true;
      return;
    }
  } else {
    lock.lock();
    IdleCondition.wait(lock, [this] { return Idle.load(); });
  }

  std::swap(WorkerSet, IoSet);
  // Suppose frame 5 was dropped while the worker had frame 4. Frame 5 was played unprocessed
  // during frame 6, so the set coming back now holds the older frame 4 and is silenced.
  if (m_staleWorkerSet) {
    IoSet->ClearOutput();
    m_staleWorkerSet = false;
  }
  // Cleared before the job is queued; the job itself blocks on Mutex until this method returns.
  Idle = false;
  AudioProcessorBufferSet* set = WorkerSet.get();
  worker->AddJob(_WorkflowId(), [this, set] {
    std::lock_guard<std::mutex> jobLock(Mutex);
    set->Process(Engine.get());
    // Set under the mutex, so a waiter cannot check Idle, miss this change and then sleep through
    // the notification.
    Idle = true;
    IdleCondition.notify_one();
  });
}

}  // namespace Media::AudioProcessing
