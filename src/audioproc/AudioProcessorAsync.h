// The asynchronous processor: the audio thread fills one buffer set while a background worker
// processes the previous frame in the other, so the audio comes back two frames late. With
// drops allowed the audio thread never waits: a frame that fills while the worker is still
// busy goes out unprocessed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "audioproc/AudioProcessorImpl.h"

namespace os {
class BackgroundWorker;
}

namespace Media::AudioProcessing {

class AudioProcessorAsync : public AudioProcessorImpl {
 public:
  // Builds both buffer sets and the engine of the configuration's type; runs its frames on
  // the configuration's worker.
  explicit AudioProcessorAsync(AudioProcessorPoolConfig& config);
  // With an engine of the caller's (none: pass-through).
  AudioProcessorAsync(AudioProcessorPoolConfig& config, std::unique_ptr<IAudioProcessorEngine> engine);
  // Waits for its jobs first.
  ~AudioProcessorAsync() override;

  // Waits for the outstanding frame, rebuilds both sets when a format changed and returns the
  // engine's result (OK without an engine). Not while ProcessSamples runs.
  ErrInfo Configure(const AudioProcessorInfo& info) override;
  // Returns when no job of this processor is queued or running.
  void Finalize() override;
  void ProcessFullFrame() override;

 protected:
  AudioProcessorBufferSet* _FillingSet() override { return IoSet.get(); }

  std::atomic<bool> Idle{true};
  std::condition_variable IdleCondition;
  std::mutex Mutex;
  std::unique_ptr<AudioProcessorBufferSet> WorkerSet;
  std::unique_ptr<AudioProcessorBufferSet> IoSet;

 private:
  unsigned long _WorkflowId() const;
  // A worker whose threads run: jobs queued on a stopped worker would never end.
  os::BackgroundWorker* _RunningWorker() const;
  void _BuildSets(const AudioProcessorInfo& formats);
  void _WaitForJobs();
  // The set the worker hands back after a dropped frame holds an older frame: it plays
  // silence once instead.
  bool m_staleWorkerSet = false;
  bool m_engineFits = false;
};

}  // namespace Media::AudioProcessing
