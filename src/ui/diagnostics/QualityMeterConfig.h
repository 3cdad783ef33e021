// The quality-meter settings of the tests configuration as the tests area edits them. The
// diagnostic manager owns the one object and refreshes it in place, so QML keeps holding it.
#pragma once

#include <QObject>

#include "ui/diagnostics/DeviceDiagnosticUiData.h"

namespace TolVoder::Ui::Diagnostic {

class QualityMeterConfig : public QObject {
  Q_OBJECT
  Q_PROPERTY(uint steps READ steps WRITE setSteps NOTIFY stepsChanged)
  Q_PROPERTY(uint windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)
  Q_PROPERTY(uint sampleFreqHz READ sampleFreqHz WRITE setSampleFreqHz NOTIFY sampleFreqHzChanged)
  Q_PROPERTY(TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowType windowType READ windowType WRITE setWindowType NOTIFY
                 windowTypeChanged)
  Q_PROPERTY(bool asyncMode READ asyncMode WRITE setAsyncMode NOTIFY asyncModeChanged)
  Q_PROPERTY(bool valid READ valid CONSTANT)

 public:
  explicit QualityMeterConfig(const AudioQualityMeterInfo& info);

  // Member by member, each changed one signalled before the next is looked at.
  void SetAudioQualityMeterInfo(const AudioQualityMeterInfo& info);
  const AudioQualityMeterInfo& GetAudioQualityMeterInfo() const { return m_info; }

  uint steps() const { return m_info.steps; }
  uint windowSize() const { return m_info.windowSize; }
  uint sampleFreqHz() const { return m_info.sampleFreqHz; }
  TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowType windowType() const { return m_info.windowType; }
  bool asyncMode() const { return m_info.asyncMode; }
  bool valid() const { return true; }

 public slots:
  void setSteps(uint steps);
  void setWindowSize(uint size);
  void setSampleFreqHz(uint sample_freq);
  void setWindowType(TolvaneCommon::Ui::AudioSpectrumAnalyzerWindowType type);
  void setAsyncMode(bool mode);

 signals:
  void stepsChanged();
  void windowSizeChanged();
  void sampleFreqHzChanged();
  void windowTypeChanged();
  void asyncModeChanged();

 private:
  AudioQualityMeterInfo m_info;
};

}  // namespace TolVoder::Ui::Diagnostic
