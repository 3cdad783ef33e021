// What the brain and the entry point see of the GUI controller: a brain controller that runs the
// interface on the GUI thread until the window closes. The controller itself lives in src/ui.
#pragma once

#include <memory>

#include "brain/BaseController.h"

class QGuiApplication;
namespace QtCommon {
class UiDebugLogSniffer;
}  // namespace QtCommon

namespace TolVoder {

class IVoderGuiController : public Core::BaseController {
 public:
  using Core::BaseController::BaseController;
  ~IVoderGuiController() override = default;

  // Runs the interface; the loop's result, or 1 when it could not start. On the GUI thread, once.
  virtual int Exec(std::unique_ptr<QGuiApplication> app, std::unique_ptr<QtCommon::UiDebugLogSniffer> sniffer) = 0;
};

}  // namespace TolVoder
