#include "uicommon/UiHelper.h"

#include <QCoreApplication>

namespace TolvaneCommon::Ui {

QString Helper::productName() const { return QCoreApplication::translate(staticMetaObject.className(), "tolvane"); }

QString Helper::ProductName() const { return QCoreApplication::translate(staticMetaObject.className(), "Tolvane"); }

}  // namespace TolvaneCommon::Ui
