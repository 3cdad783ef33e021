// What the interface tests share: a Qt application on the software renderer, event pumping with
// a hang guard, QML object look-up, and the console's brain with its GUI controller.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <chrono>
#include <functional>
#include <memory>

#include "console/ConsoleTestSupport.h"
#include "ui/GuiController.h"
#include "uicommon/UiDebugLogSniffer.h"

namespace test {

inline std::unique_ptr<QGuiApplication> MakeApp() {
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QCoreApplication::setOrganizationName("Keslo-Soft");
  QCoreApplication::setOrganizationDomain("keslo-soft.example");
  QCoreApplication::setApplicationName("test_ui");
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Pumps the GUI thread's events until `condition` holds (bounded: a hang guard only).
inline bool PumpUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kWaitLimit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// A brain with its GUI controller, Init run (not started).
struct GuiHarness {
  explicit GuiHarness(std::vector<Storage::SetValuesArgItem> seed = {})
      : brain(std::move(seed), &TolVoder::CreateQtGuiController) {
    EXPECT_TRUE(brain.Init());
  }
  TolVoder::GuiController& Gui() { return *static_cast<TolVoder::GuiController*>(brain.brain->GetGuiController()); }
  TolVoder::Ui::QmlBridge& Bridge() { return Gui().Bridge(); }

  BrainHarness brain;
};

}  // namespace test
