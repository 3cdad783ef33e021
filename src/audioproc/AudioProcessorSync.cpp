/*
 * Runs the engine over each full frame on the thread that delivered the samples, using a single
 * buffer set. Configure prepares that set and records whether the engine fits it; ProcessFullFrame
 * then picks processing or bypass from that record.
 */
#include "audioproc/AudioProcessorSync.h"

#include "audioproc/AudioProcessorBufferSet.h"
#include "audioproc/AudioProcessorFactory.h"
#include "audioproc/IAudioProcessorEngine.h"

namespace Media::AudioProcessing {

AudioProcessorSync::AudioProcessorSync(AudioProcessorPoolConfig& config)
    : AudioProcessorSync(config, AudioProcessorFactory::CreateAudioProcessorEngine(config.EngineType, config)) {}

AudioProcessorSync::AudioProcessorSync(AudioProcessorPoolConfig& config, std::unique_ptr<IAudioProcessorEngine> engine)
    : AudioProcessorImpl(config, std::move(engine)) {
  Configure(config);
}

AudioProcessorSync::~AudioProcessorSync() {
  // Released by hand because BufferSet, a member of this class, would otherwise be destroyed
  // before the base's Engine.
  Engine.reset();
  BufferSet.reset();
}

ErrInfo AudioProcessorSync::Configure(const AudioProcessorInfo& info) {
  ErrInfo err = ERR_INFO();
  Settings = info;
  // With unchanged formats the set is kept, so reconfiguring only switches or levels does not
  // replace the buffers.
  if (!BufferSet || !BufferSet->HasFormats(info.NearEndFormat, info.OutputFormat, info.FarEndFormat)) {
    BufferSet = std::make_unique<AudioProcessorBufferSet>(info.FrameCount, ProcessingFrameMs, info.NearEndFormat,
                                                          info.OutputFormat, info.FarEndFormat);
  }
  if (Engine) {
    Engine->Configure(info);  // a refusal logs itself
    // Checked again on every Configure, since either the set or the engine's formats may have
    // changed.
    m_engineFits = _EngineFits(*BufferSet);
  }
  return err;
}

void AudioProcessorSync::ProcessFullFrame() {
  BufferSet->ResetAudioPosition();
  if (Engine && m_engineFits) {
    BufferSet->Process(Engine.get());
  } else {
    BufferSet->BypassInternal();
  }
}

}  // namespace Media::AudioProcessing
