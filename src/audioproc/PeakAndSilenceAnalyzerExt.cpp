/*
 * Splits each block into single channels through one reused scratch vector, feeds each channel's
 * absolute peak to its own analyser, and then passes the largest of them to the callback on the
 * thread that called Analyze.
 */
#include "audioproc/PeakAndSilenceAnalyzerExt.h"

#include <algorithm>

#include "core/WStringFormat.h"

namespace Media {

namespace {
// Analyze picks a channel by one bit of a 32-bit mask, and 1u << 32 would be undefined, so
// channels from index 32 on are left out.
constexpr std::uint32_t kMaskChannels = 32;
}

PeakAndSilenceAnalyzerExt::PeakAndSilenceAnalyzerExt(const std::wstring& name, std::uint32_t channels,
                                                     dsp::PeakAndSilenceAnalyzerThresholds thresholds)
    : m_thresholds(thresholds) {
  m_analyzers.reserve(channels);
  for (std::uint32_t c = 0; c < channels; ++c) {
    dsp::PeakAndSilenceAnalyzerInfo info;
    info.id = name + wstring_format(L".Channel_%u", c);
    info.thresholds = m_thresholds;
    m_analyzers.emplace_back(info);
  }
}

void PeakAndSilenceAnalyzerExt::SetLevelChangedCallback(const std::function<void(float)>& callback) {
  m_levelChanged = callback;
}

void PeakAndSilenceAnalyzerExt::Analyze(const media::AudioBuffer& block) {
  const std::int64_t frames = block.GetNumPcmSamples().Get();
  if (frames <= 0) return;
  if (m_channel.size() < static_cast<std::size_t>(frames)) m_channel.resize(static_cast<std::size_t>(frames), 0.0f);
  const std::uint32_t channels =
      std::min<std::uint32_t>({block.GetNumChannels(), static_cast<std::uint32_t>(m_analyzers.size()), kMaskChannels});
  if (channels == 0) return;

  float level = 0.0f;
  for (std::uint32_t c = 0; c < channels; ++c) {
    const media::SampleCounter copied =
        block.SelectAudioChannelsFromBuffer(m_channel.data(), 32, true, 1, 1u << c, false);
    // The scan is bounded by copied, since m_channel may be longer than this block and still hold
    // older samples behind it.
    const float peak =
        dsp::PeakAndSilenceAnalyzer::GetLocalAbsMax(m_channel.data(), static_cast<unsigned long>(copied.Get()), 1.0f);
    m_analyzers[c].Analyze(peak);
    level = c == 0 ? peak : std::max(level, peak);
  }
  if (m_levelChanged) m_levelChanged(level);
}

}  // namespace Media
