// A Qt plugin that the program-start tests load into the real program (QT_QPA_GENERIC_PLUGINS):
// it waits for the main window, for server A to turn Active, logs in with the login and password
// given in IC_DRIVER_LOGIN and IC_DRIVER_PASSWORD, waits for the data to be loaded and closes the
// window (with IC_DRIVER_STAY set it leaves the console logged in, for an idle measurement). Each
// step is written to standard error ("login driver: ..."); a step that does not come within a
// minute ends the program with 3, and so does a name (property, method, signal) that the program
// does not have: the driver reaches the window by names, and a miss is told, not waited out.
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

class LoginDriver : public QObject {
  Q_OBJECT

 public:
  LoginDriver() {
    connect(&m_timer, &QTimer::timeout, this, &LoginDriver::Tick);
    m_timer.start(50);
    m_since = std::chrono::steady_clock::now();
  }

 private slots:
  void OnError(const QString& time, const QString& text, int) { Say("error list: " + time + ": " + text); }

 private:
  static void Say(const QString& text) {
    std::fprintf(stderr, "login driver: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
  }

  void Fail(const QString& why) {
    Say(why);
    m_timer.stop();
    QCoreApplication::exit(3);
  }

  // A property the object must have: a missing one fails the run.
  QVariant Read(QObject* object, const char* name) {
    const QVariant value = object->property(name);
    if (!value.isValid()) Fail(QString("no property %1 on %2").arg(name, object->metaObject()->className()));
    return value;
  }

  void Next(const QString& done) {
    Say(done);
    ++m_step;
    m_since = std::chrono::steady_clock::now();
  }

  void Tick() {
    if (std::chrono::steady_clock::now() - m_since > std::chrono::minutes(1)) {
      Fail(QString("stuck at step %1").arg(m_step));
      return;
    }
    switch (m_step) {
      case 0: FindWindow(); break;
      case 1:
        if (Read(m_bridge, "serverStateA").toInt() == 2) Next("server A Active");
        break;
      case 2: {
        QObject* login = m_window->findChild<QObject*>("loginField");
        QObject* password = m_window->findChild<QObject*>("passwordField");
        QObject* form = m_window->findChild<QObject*>("loginForm");
        if (!login || !password || !form) break;
        if (!login->setProperty("text", qEnvironmentVariable("IC_DRIVER_LOGIN")) ||
            !password->setProperty("text", qEnvironmentVariable("IC_DRIVER_PASSWORD"))) {
          Fail("the login fields take no text");
          break;
        }
        if (!QMetaObject::invokeMethod(form, "logIn")) {
          Fail("the login form has no logIn()");
          break;
        }
        Next("login sent");
        break;
      }
      case 3:
        if (Read(m_bridge, "dataLoaded").toBool()) {
          Next("data loaded");
          m_timer.stop();
          if (!qEnvironmentVariableIsSet("IC_DRIVER_STAY")) m_window->close();
        }
        break;
      default: break;
    }
  }

  void FindWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      auto* quick = qobject_cast<QQuickWindow*>(window);
      if (!quick || quick->objectName() != "mainWindow") continue;
      QQmlContext* context = QQmlEngine::contextForObject(quick);
      QObject* bridge = context ? context->contextProperty("_qml_bridge").value<QObject*>() : nullptr;
      if (!bridge) continue;
      m_window = quick;
      m_bridge = bridge;
      if (!connect(bridge, SIGNAL(newErrorAdded(QString, QString, int)), this, SLOT(OnError(QString, QString, int)))) {
        Fail("the bridge has no newErrorAdded(QString, QString, int)");
        return;
      }
      Next("main window up");
      return;
    }
  }

  QTimer m_timer;
  int m_step = 0;
  std::chrono::steady_clock::time_point m_since;
  QQuickWindow* m_window = nullptr;
  QObject* m_bridge = nullptr;
};

class LoginDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "LoginDriver.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    return key.compare("iclogindriver", Qt::CaseInsensitive) == 0 ? new LoginDriver : nullptr;
  }
};

}  // namespace

#include "LoginDriver.moc"
