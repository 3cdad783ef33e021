#include "ui/UiQmlModule.h"

#include <mutex>

#include "uicommon/UiQmlModule.h"

// Written by the build from the module's declared types.
void qml_register_types_voder_gui();

namespace TolVoder::Ui {

void PrepareQmlEngine(QQmlEngine& engine) {
  TolvaneCommon::Ui::PrepareQmlEngine(engine);
  static std::once_flag once;
  std::call_once(once, [] { qml_register_types_voder_gui(); });
}

}  // namespace TolVoder::Ui
