/*
 * Applies new quality-meter settings to the object QML is bound to. A refresh of the whole record
 * runs through the same setters as a single edit from QML, so equal values stay silent and only
 * the properties that differ notify. A slot connected directly to stepsChanged still reads the old
 * sampleFreqHz during a refresh.
 */
#include "ui/diagnostics/QualityMeterConfig.h"

namespace TolVoder::Ui::Diagnostic {

QualityMeterConfig::QualityMeterConfig(const AudioQualityMeterInfo& info) : m_info(info) {}

void QualityMeterConfig::SetAudioQualityMeterInfo(const AudioQualityMeterInfo& info) {
  setSteps(info.steps);
  setWindowSize(info.windowSize);
  setSampleFreqHz(info.sampleFreqHz);
  setWindowType(info.windowType);
  setAsyncMode(info.asyncMode);
}

void QualityMeterConfig::setSteps(uint steps) {
  if (TakeChanged(m_info.steps, std::uint32_t{steps})) emit stepsChanged();
}

void QualityMeterConfig::setWindowSize(uint size) {
  if (TakeChanged(m_info.windowSize, std::uint32_t{size})) emit windowSizeChanged();
}

void QualityMeterConfig::setSampleFreqHz(uint sample_freq) {
  if (TakeChanged(m_info.sampleFreqHz, std::uint32_t{sample_freq})) emit sampleFreqHzChanged();
}

void QualityMeterConfig::setWindowType(TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowType type) {
  if (TakeChanged(m_info.windowType, type)) emit windowTypeChanged();
}

void QualityMeterConfig::setAsyncMode(bool mode) {
  if (TakeChanged(m_info.asyncMode, mode)) emit asyncModeChanged();
}

}  // namespace TolVoder::Ui::Diagnostic
