#include "uicommon/UiQmlModule.h"

#include <QMetaType>
#include <mutex>
#include <vector>

#include "uicommon/UiEnums.h"

// Written by the build from the module's declared types.
void qml_register_types_tolvane_common_gui();

namespace TolvaneCommon::Ui {

void RegisterQmlModule() {
  static std::once_flag once;
  std::call_once(once, [] {
    qRegisterMetaType<IntercomOperationModeComment>();
    qml_register_types_tolvane_common_gui();
  });
}

}  // namespace TolvaneCommon::Ui
