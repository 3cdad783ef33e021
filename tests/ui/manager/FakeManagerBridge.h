// A QML bridge as the data manager sees it: fixed settings and a recorded error list.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <utility>

#include "ui/data/UiServerConfig.h"
#include "ui/manager/IDataManagerBridge.h"

namespace test {

// Answers the manager's questions from public members that a test may set at will, and stores what
// arrives through ShowError in errors, oldest first. Texts then picks the messages of one type out
// of that list. The object serves as its own signal source, since BridgeObject returns it, and
// ActiveServerConfig hands out a default-constructed config on each call.
class FakeManagerBridge : public TolVoder::Ui::BridgeSignals, public TolVoder::Ui::IDataManagerBridge {
  Q_OBJECT
 public:
  TolVoder::Ui::BridgeSignals& BridgeObject() override { return *this; }
  bool DevicesDiagnosticMode() const override { return diagnosticMode; }
  TolvaneCommon::Ui::UiLanguage Language() const override { return language; }
  TolVoder::Ui::ServerConfig ActiveServerConfig() const override { return {}; }
  bool TreeViewShowDeviceName() const override { return showDeviceName; }
  bool TreeViewShowAbonentName() const override { return showAbonentName; }
  QString SessionId() const override { return sessionId; }
  void ShowError(const QString& text, TolVoder::Ui::ErrorType type) override { errors.append({text, type}); }

  // Matches the type exactly and keeps the order of arrival; the result is empty when nothing
  // matches.
  QStringList Texts(TolVoder::Ui::ErrorType type) const {
    QStringList out;
    for (const auto& [text, kind] : errors)
      if (kind == type) out.append(text);
    return out;
  }

  bool diagnosticMode = false;
  QString sessionId;
  bool showDeviceName = true;
  bool showAbonentName = true;
  TolvaneCommon::Ui::UiLanguage language = TolvaneCommon::Ui::UiLanguage::en_US;
  QList<std::pair<QString, TolVoder::Ui::ErrorType>> errors;
};

}  // namespace test
