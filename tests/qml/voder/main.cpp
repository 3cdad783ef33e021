// The Qt Quick Test program of the console's module "voder.gui": both modules registered, the
// context properties the controls read (`_debug` false, as in the delivered console), the
// screenshot taker and a hook that changes a context property or the locale for a test. The
// program's Fusion style; the C locale unless a test sets another.
#include <QtQuickTest/quicktest.h>
#include <QLocale>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QVariant>

#include "support/Screenshots.h"
#include "ui/UiQmlModule.h"

namespace {

class ContextHook : public QObject {
  Q_OBJECT

 public:
  explicit ContextHook(QQmlEngine* engine) : m_engine(engine) {}
  Q_INVOKABLE void set(const QString& name, const QVariant& value) {
    m_engine->rootContext()->setContextProperty(name, value);
  }
  // The application's locale, as the interface language sets it ("" returns to the C locale).
  Q_INVOKABLE void setLocale(const QString& name) {
    QLocale::setDefault(name.isEmpty() ? QLocale::c() : QLocale(name));
  }

 private:
  QQmlEngine* m_engine;
};

class Setup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() {
    QQuickStyle::setStyle("Fusion");  // the program's style
    QLocale::setDefault(QLocale::c());
  }
  void qmlEngineAvailable(QQmlEngine* engine) {
    TolVoder::Ui::PrepareQmlEngine(*engine);
    m_hook = std::make_unique<ContextHook>(engine);
    QQmlContext* root = engine->rootContext();
    root->setContextProperty("_debug", false);
    root->setContextProperty("_context", m_hook.get());
    root->setContextProperty("_screenshots", &m_shots);
  }

 private:
  std::unique_ptr<ContextHook> m_hook;
  test::ScreenshotTaker m_shots;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(voder, Setup)

#include "main.moc"
