// The Qt Quick Test program of the module "tolvane_common.gui": registers the module, publishes
// a native object whose values reach QML from C++ (and which sets the application's locale for
// a test) and the screenshot taker, and runs the program's Fusion style in the C locale.
#include <QtQuickTest/quicktest.h>
#include <QLocale>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QVariant>

#include "support/Screenshots.h"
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
  // The application's locale, as the interface language sets it ("" returns to the C locale).
  Q_INVOKABLE void setLocale(const QString& name) const {
    QLocale::setDefault(name.isEmpty() ? QLocale::c() : QLocale(name));
  }
};

class Setup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() {
    QQuickStyle::setStyle("Fusion");  // the program's style
    QLocale::setDefault(QLocale::c());
  }
  void qmlEngineAvailable(QQmlEngine* engine) {
    TolvaneCommon::Ui::PrepareQmlEngine(*engine);
    engine->rootContext()->setContextProperty("_native", &m_values);
    engine->rootContext()->setContextProperty("_screenshots", &m_shots);
  }

 private:
  NativeValues m_values;
  test::ScreenshotTaker m_shots;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(tolvane_common, Setup)

#include "main.moc"
