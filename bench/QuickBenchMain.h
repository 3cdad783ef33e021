// The main of the Qt Quick benchmarks: an offscreen window on the software renderer with the
// Fusion style, as the Qt Quick tests and screenshots draw, so frames compare across machines.
#pragma once

#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <functional>

#include "KeepingReporter.h"

namespace bench {

// Waits, with the event loop running, for the next frame for which `done` holds; false after 10 s.
template <class Done>
bool FrameWhen(QQuickWindow& window, Done&& done) {
  QEventLoop loop;
  bool ok = false;
  const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
    if (done()) {
      ok = true;
      loop.quit();
    } else {
      window.update();
    }
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  window.update();
  loop.exec();
  QObject::disconnect(swapped);
  return ok;
}

inline bool NextFrame(QQuickWindow& window) {
  return FrameWhen(window, [] { return true; });
}

inline int RunQuickKeeping(int argc, char** argv, const std::function<void(const KeepingReporter&)>& ratios) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Fusion"));
  return RunKeeping(argc, argv, ratios);
}

}  // namespace bench
