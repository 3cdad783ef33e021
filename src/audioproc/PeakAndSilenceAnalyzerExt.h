// The peak level of a multi-channel stream, block by block: one level per block (the largest
// magnitude of any analysed channel, full scale 1.0) to an optional callback, and each
// channel's block peak to that channel's peak-and-silence analyser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dsp/PeakSilenceAnalyzer.h"
#include "media/AudioBuffer.h"

namespace Media {

class PeakAndSilenceAnalyzerExt {
 public:
  // One analyser per channel, named name + ".Channel_" + index, with these thresholds.
  PeakAndSilenceAnalyzerExt(const std::wstring& name, std::uint32_t channels,
                            dsp::PeakAndSilenceAnalyzerThresholds thresholds);

  // An empty function switches the reports off. Not while Analyze may run.
  void SetLevelChangedCallback(const std::function<void(float)>& callback);
  // One block: each of the first channels (as many as both the block and this object have,
  // at most 32) feeds its analyser, and the callback gets the largest channel peak. A block
  // without PCM samples changes nothing and reports nothing.
  void Analyze(const media::AudioBuffer& block);
  // The channel analysers, for their active or silent state.
  const std::vector<dsp::PeakAndSilenceAnalyzer>& Analyzers() const { return m_analyzers; }

 private:
  dsp::PeakAndSilenceAnalyzerThresholds m_thresholds;
  std::vector<dsp::PeakAndSilenceAnalyzer> m_analyzers;
  std::vector<float> m_channel;  // one channel of the current block; only grows
  std::function<void(float)> m_levelChanged;
};

}  // namespace Media
