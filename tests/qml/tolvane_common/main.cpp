// The Qt Quick Test program of the module "tolvane_common.gui": registers the module and
// publishes a native object whose values reach QML from C++.
#include <QtQuickTest/quicktest.h>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariant>

#include "uicommon/UiEnums.h"
#include "uicommon/UiQmlModule.h"

namespace {

// Interface values as native code hands them over: a property and a variant.
class NativeValues : public QObject {
  Q_OBJECT
  Q_PROPERTY(TolvaneCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
  Q_PROPERTY(QVariant stateVariant READ stateVariant CONSTANT)

 public:
  TolvaneCommon::Ui::DeviceType deviceType() const { return TolvaneCommon::Ui::DeviceType::KP412; }
  QVariant stateVariant() const { return QVariant::fromValue(TolvaneCommon::Ui::ServerRedundancyState::Active); }
  Q_INVOKABLE QVariant resamplerVariant() const {
    return QVariant::fromValue(TolvaneCommon::Ui::AudioResamplerType::ByPass);
  }
};

class Setup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    TolvaneCommon::Ui::RegisterQmlModule();
    engine->rootContext()->setContextProperty("_native", &m_values);
  }

 private:
  NativeValues m_values;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(tolvane_common, Setup)

#include "main.moc"
