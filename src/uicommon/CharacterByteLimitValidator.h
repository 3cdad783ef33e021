// A text validator that refuses characters needing more than `length` bytes: with the default 2
// every character of the Basic Multilingual Plane passes and one beyond it (an emoji) makes the
// whole text invalid; 3 or 4 let every text pass. Each character is looked at as its four
// little-endian UTF-32 bytes; a byte from 1 to 127 at a position from `length` to 3 refuses it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QValidator>

namespace TolvaneCommon::Ui {

class CharacterByteLimitValidator : public QValidator {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int length READ getLength WRITE setLength)

 public:
  explicit CharacterByteLimitValidator(QObject* parent = nullptr) : QValidator(parent) {}

  int getLength() const { return m_length; }
  // Stores 0 to 4; a larger or a negative length is refused and the stored one stays.
  void setLength(int length);

  // Acceptable or Invalid, never Intermediate; changes neither the text nor the position.
  State validate(QString& input, int& pos) const override;
  Q_INVOKABLE bool userValidate(QString input) const;

 private:
  int m_length = 2;
};

}  // namespace TolvaneCommon::Ui
