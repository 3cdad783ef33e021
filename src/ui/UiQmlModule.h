// The console's QML module "voder.gui": its native types (Errors, UiServersState) and the QML of
// qml/voder (the main window, Style, Icons, Common and the screens), over the common module.
#pragma once

class QQmlEngine;

namespace TolVoder::Ui {

// Both modules registered and the engine told where the compiled-in modules lie; before the
// first QML file loads.
void PrepareQmlEngine(QQmlEngine& engine);

}  // namespace TolVoder::Ui
