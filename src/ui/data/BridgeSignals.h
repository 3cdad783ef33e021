// The signals of the QML bridge that the data manager, the editable objects and the diagnostics
// hear. The bridge lives above this library: its adapter forwards them here, so every listener
// connects to typed members. GUI thread.
#pragma once

#include <QObject>
#include <QString>

namespace TolVoder::Ui {

class BridgeSignals : public QObject {
  Q_OBJECT

 signals:
  void devicesDiagnosticModeChanged();
  void uiLanguageChanged();
  void storageSettingsResetToDefault();
  void requestFailed(int requestId, const QString& title, const QString& detail);
  void loggedOut();
};

}  // namespace TolVoder::Ui
