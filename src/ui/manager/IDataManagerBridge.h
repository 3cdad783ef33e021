// What the data manager needs of the QML bridge. The bridge lives above this library, so the GUI
// controller hands over an adapter; tests hand over a fake. GUI thread.
#pragma once

#include <QObject>
#include <QString>

#include "ui/data/BridgeSignals.h"
#include "ui/data/UiEnums.h"
#include "ui/data/UiServerConfig.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

class IDataManagerBridge {
 public:
  virtual ~IDataManagerBridge() = default;
  // The bridge's signals: the data manager hears the diagnostic mode, language and storage
  // resets, the editable objects the failed requests, the diagnostics the logout.
  virtual BridgeSignals& BridgeObject() = 0;
  virtual bool DevicesDiagnosticMode() const = 0;
  virtual TolvaneCommon::Ui::UiLanguage Language() const = 0;
  virtual ServerConfig ActiveServerConfig() const = 0;
  virtual bool TreeViewShowDeviceName() const = 0;
  virtual bool TreeViewShowAbonentName() const = 0;
  // The console's REST session, against which a device's diagnostics claim is told ours or not.
  virtual QString SessionId() const { return {}; }
  // One line of the interface's error list.
  virtual void ShowError(const QString& text, ErrorType type) = 0;
};

}  // namespace TolVoder::Ui
