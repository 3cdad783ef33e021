// The QML module "tolvane_common.gui": Enums, EnumConvert, EnumTranslator, Validator, Helper and
// CharacterByteLimitValidator.
#pragma once

namespace TolvaneCommon::Ui {

// Registers the module's types once; call before the first QML file that imports it loads.
void RegisterQmlModule();

}  // namespace TolvaneCommon::Ui
