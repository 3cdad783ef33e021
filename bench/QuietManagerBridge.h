// The data manager's bridge for the model benchmarks: a fresh English session, no diagnostic
// mode, error lines dropped.
#pragma once

#include <QObject>

#include "ui/manager/IDataManagerBridge.h"

namespace bench {

class QuietManagerBridge final : public TolVoder::Ui::BridgeSignals, public TolVoder::Ui::IDataManagerBridge {
 public:
  TolVoder::Ui::BridgeSignals& BridgeObject() override { return *this; }
  bool DevicesDiagnosticMode() const override { return false; }
  TolvaneCommon::Ui::UiLanguage Language() const override { return TolvaneCommon::Ui::UiLanguage::en_US; }
  TolVoder::Ui::ServerConfig ActiveServerConfig() const override { return {}; }
  bool TreeViewShowDeviceName() const override { return true; }
  bool TreeViewShowAbonentName() const override { return true; }
  void ShowError(const QString&, TolVoder::Ui::ErrorType) override {}
};

}  // namespace bench
