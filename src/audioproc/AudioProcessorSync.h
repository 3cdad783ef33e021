// The synchronous processor: every full 10 ms frame is processed on the calling (audio) thread
// the moment it fills, so the audio comes back one frame late.
#pragma once

#include <memory>

#include "audioproc/AudioProcessorImpl.h"

namespace Media::AudioProcessing {

class AudioProcessorSync : public AudioProcessorImpl {
 public:
  // Creates the engine of the configuration's type (none for None and Bypass) and configures
  // itself with the configuration.
  explicit AudioProcessorSync(AudioProcessorPoolConfig& config);
  // With an engine of the caller's (none: pass-through).
  AudioProcessorSync(AudioProcessorPoolConfig& config, std::unique_ptr<IAudioProcessorEngine> engine);
  ~AudioProcessorSync() override;

  // Takes the settings, rebuilds the frame buffers when a format changed and configures the
  // engine; the engine's result is dropped (a refusal is logged), so this never fails.
  ErrInfo Configure(const AudioProcessorInfo& info) override;
  void Finalize() override {}
  void ProcessFullFrame() override;

 protected:
  AudioProcessorBufferSet* _FillingSet() override { return BufferSet.get(); }

  std::unique_ptr<AudioProcessorBufferSet> BufferSet;

 private:
  bool m_engineFits = false;
};

}  // namespace Media::AudioProcessing
