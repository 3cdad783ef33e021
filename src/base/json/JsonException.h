// What every misuse of a JSON value and every error of the value builder throws: a fixed
// English text kept inside the exception, so throwing allocates nothing more.
#pragma once

#include <exception>

namespace JSON {

class Exception : public std::exception {
 public:
  // Keeps at most 255 characters of text.
  explicit Exception(const char* text) noexcept;

  const char* what() const noexcept override;

 private:
  char message_[256];
};

}  // namespace JSON
