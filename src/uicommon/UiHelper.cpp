/*
 * Looks up both spellings of the product name in the translations.
 */
#include "uicommon/UiHelper.h"

#include <QCoreApplication>

namespace TolvaneCommon::Ui {

QString Helper::productName() const { return tr("tolvane"); }

QString Helper::ProductName() const { return tr("Tolvane"); }

}  // namespace TolvaneCommon::Ui
