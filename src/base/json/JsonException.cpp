#include "base/json/JsonException.h"

#include <cstring>

namespace JSON {

Exception::Exception(const char* text) noexcept : message_{} {
  if (text != nullptr) std::strncpy(message_, text, sizeof message_ - 1);
}

const char* Exception::what() const noexcept { return message_; }

}  // namespace JSON
