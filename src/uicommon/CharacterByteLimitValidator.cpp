#include "uicommon/CharacterByteLimitValidator.h"

#include <QChar>

namespace TolvaneCommon::Ui {

void CharacterByteLimitValidator::setLength(int length) {
  // A negative length would have the check look before a character's first byte.
  if (length >= 0 && length <= 4) m_length = length;
}

QValidator::State CharacterByteLimitValidator::validate(QString& input, int& /*pos*/) const {
  if (m_length > 3) return Acceptable;
  const qsizetype size = input.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = input[i];
    char32_t point = c.unicode();
    if (c.isHighSurrogate() && i + 1 < size && input[i + 1].isLowSurrogate()) {
      point = QChar::surrogateToUcs4(c, input[i + 1]);
      ++i;
    } else if (c.isSurrogate()) {
      point = QChar::ReplacementCharacter;  // as the UTF-32 encoding writes an unpaired half
    }
    for (int byte = m_length; byte <= 3; ++byte) {
      const unsigned value = (point >> (8 * byte)) & 0xFFU;
      if (value >= 1 && value <= 127) return Invalid;
    }
  }
  return Acceptable;
}

bool CharacterByteLimitValidator::userValidate(QString input) const {
  int pos = 0;
  return validate(input, pos) == Acceptable;
}

}  // namespace TolvaneCommon::Ui
