#include "uicommon/UiQmlModule.h"

#include <QMetaType>
#include <QQmlEngine>
#include <QString>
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

void PrepareQmlEngine(QQmlEngine& engine) {
  RegisterQmlModule();
  const QString modules = QStringLiteral("qrc:/qt/qml");
  if (!engine.importPathList().contains(modules)) engine.addImportPath(modules);
}

}  // namespace TolvaneCommon::Ui
