// The QML singleton Helper: the product name in the interface language and the brand to show.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace TolvaneCommon::Ui {

class Helper : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // "tolvane" and "Tolvane", translated.
  Q_INVOKABLE QString productName() const;
  Q_INVOKABLE QString ProductName() const;
  // The second brand is never shown.
  Q_INVOKABLE bool isQuarvel() const { return false; }
};

}  // namespace TolvaneCommon::Ui
