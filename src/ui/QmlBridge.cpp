// The bridge's core: construction, the hand-over between the GUI and brain threads, the space
// key, build and environment texts, the name tables and the error list.
#include "ui/QmlBridge.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include "console/Version.h"
#include "console/VoderBrain.h"
#include "core/Environment.h"
#include "uicommon/FilteredEventType.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// Carries text, events and closures between the QML screens and the console's brain. Work for the
// screens is run at once or queued to the bridge's own thread, while work for the brain is posted
// to its queue, so neither side waits for the other. The remaining methods turn native strings and
// enum values into Qt forms and back, or publish an event as a signal. The constructor links the
// panel faces' action signals to the bridge's own handlers, so emitting such a signal from QML is
// itself the call that reaches the brain.
QmlBridge::QmlBridge(TolVoder::VoderBrain& brain)
    : m_brain(brain),
      m_rest(brain.GetRestClient()),
      m_serversState(brain),
      m_buildRelease(stdWToQString(build::wrelease_string)),
      m_buildDate(stdWToQString(build::wbuild_timestamp)),
      m_buildFullInfo(stdWToQString(build::wversion_string)) {
  QFile licence(":/qt/qml/qt_common_gui/qml/resources/third-party-licenses/LGPL-3.0.txt");
  if (licence.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&licence);
    while (!in.atEnd()) m_lgplText += in.readLine() + '\n';
  }
  // Direct connections run the handler inside the emit, on the emitting thread, so actions are
  // handled in the order they are emitted.
  connect(this, &QmlBridge::screenJoystickAction, this, &QmlBridge::doScreenJoystickAction, Qt::DirectConnection);
  connect(this, &QmlBridge::menuJoystickAction, this, &QmlBridge::doMenuJoystickAction, Qt::DirectConnection);
  connect(this, &QmlBridge::gainJoystickAction, this, &QmlBridge::doGainJoystickAction, Qt::DirectConnection);
  connect(this, &QmlBridge::dialerButtonAction, this, &QmlBridge::doDialerButtonAction, Qt::DirectConnection);
  m_debugLogger.SetWriteFailureHandler(
      [this](const QString& text) { logError(text, static_cast<int>(ErrorType::Warning)); });
  QtCommon::QueuedCalls::InstallForApplication();
}

// The flag is held by a shared pointer, so a closure that keeps a copy can still read it after the
// bridge's members are destroyed.
QmlBridge::~QmlBridge() { *m_alive = false; }

void QmlBridge::doInUiThread(std::function<void()> fn) {
  if (!fn) return;
  // A call from the bridge's own thread finishes before this returns, and so runs ahead of
  // closures that other threads have already queued.
  if (QThread::currentThread() == thread()) {
    fn();
    return;
  }
  // Queued to the bridge's thread; a closure that arrives after the bridge is gone is dropped.
  m_calls.Post(std::move(fn));
}

// The closure runs later, so it must own what it uses: a captured reference to a caller's local
// would dangle.
void QmlBridge::doInBrainThread(std::function<void()> fn) { m_brain.DoVoidFuncAsync(fn); }

void QmlBridge::setInterceptSpace(bool on) {
  if (on == m_interceptSpace) return;
  m_interceptSpace = on;
  emit interceptSpaceChanged();
}

bool QmlBridge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nullptr || event == nullptr) return false;
  const QEvent::Type type = QtCommon::FilteredEventType(event);
  const bool press = type == QEvent::KeyPress;
  // The type is tested before the key, because the cast to QKeyEvent is valid only for key events.
  if (m_interceptSpace && (press || type == QEvent::KeyRelease) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    // Holding the key down gives one spacePressed and, on letting go, one spaceReleased; the
    // repeats between them are swallowed without a signal.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      if (press) emit spacePressed();
      else emit spaceReleased();
    }
    return true;
  }
  return QObject::eventFilter(watched, event);
}

QString QmlBridge::qtVersionDetails() const {
  return QCoreApplication::translate("TolVoder::Ui::QmlBridge", "compiled against: %1, run-time: %2")
      .arg(QT_VERSION_STR, qVersion());
}

QUrl QmlBridge::getApplicationWorkingPath() const {
  return QUrl::fromLocalFile(stdWToQString(Environment()->GetWorkingPath()));
}

void QmlBridge::singleShot(int msec, const QJSValue& callback) {
  // With the bridge as context object, Qt runs the lambda in the bridge's thread and drops it if
  // the bridge is destroyed first.
  QTimer::singleShot(msec, this, [callback]() mutable {
    if (callback.isCallable()) callback.call();
  });
}

QString QmlBridge::deviceTypeToStr(int dev_type) {
  // The number is the interface enum's; Backward maps it to the core enum, which has the text
  // form.
  return stdWToQString(Tolvane::Core::DeviceTypeToStr(DeviceTypeConv.Backward(static_cast<DeviceType>(dev_type))));
}

int QmlBridge::strToDeviceType(const QString& str) {
  return static_cast<int>(DeviceTypeConv.Forward(Tolvane::Core::StrToDeviceType(qToStdWString(str))));
}

QString QmlBridge::roleToStr(int role) { return RoleToStr(role); }

int QmlBridge::strToRole(const QString& str) { return StrToRole(str); }

QString QmlBridge::boolToString(bool value) {
  return value ? QCoreApplication::translate("TolVoder::Ui::QmlBridge", "Yes")
               : QCoreApplication::translate("TolVoder::Ui::QmlBridge", "No");
}

void QmlBridge::logError(const QString& text, int type) {
  // In the format MM is the month and mm the minutes. The entry is only emitted, not kept here, so
  // a listener connected later does not get it.
  emit newErrorAdded(QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss"), text, type);
}

void QmlBridge::onShowUserModalWindowReceived(const std::wstring& name, const std::wstring& message) {
  emit showAutomationMessage(stdWToQString(name), stdWToQString(message));
}
}  // namespace TolVoder::Ui
