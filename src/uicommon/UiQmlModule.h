// The QML module "tolvane_common.gui": Enums, EnumConvert, EnumTranslator, Validator, Helper,
// CharacterByteLimitValidator, ColorScheme and the module's QML files (Style, the shared
// controls).
#pragma once

class QQmlEngine;

namespace TolvaneCommon::Ui {

// Registers the module's native types once; call before the first QML file that imports it loads.
void RegisterQmlModule();
// The module registered and the engine told where the compiled-in modules lie ("qrc:/qt/qml").
void PrepareQmlEngine(QQmlEngine& engine);

}  // namespace TolvaneCommon::Ui
