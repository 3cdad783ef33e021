// The main of the Qt Quick benchmarks: an offscreen window on the software renderer with the
// Fusion style, as the Qt Quick tests and screenshots draw, so frames compare across machines.
#pragma once

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <functional>

#include "KeepingReporter.h"

namespace bench {

inline int RunQuickKeeping(int argc, char** argv, const std::function<void(const KeepingReporter&)>& ratios) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Fusion"));
  return RunKeeping(argc, argv, ratios);
}

}  // namespace bench
