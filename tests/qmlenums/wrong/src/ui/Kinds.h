// A native object with a property of an enumeration type, for the check's own test.
#pragma once

#include <QObject>

class Kinds : public QObject {
  Q_OBJECT
  Q_PROPERTY(Mode mode READ mode CONSTANT)

 public:
  enum Mode : int { Off = 0, On = 1 };
  Q_ENUM(Mode)
  Mode mode() const { return Off; }
};
