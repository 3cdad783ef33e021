// A result that holds either a value or the error info that tells why there is none.
#pragma once

#include <optional>
#include <utility>

#include "base/ErrInfo.h"

namespace cmn {

// E: ErrInfo or a class derived from it; destroyed (logging an unhandled error) before the value.
template <class T, class E>
class ValueOrErrInfoBase {
 public:
  // A value-initialised value and an OK error info.
  ValueOrErrInfoBase() : m_value(std::in_place), m_err(ErrInfo("ValueOrErrInfoBase", __FILE__, __LINE__)) {}
  ValueOrErrInfoBase(T value) : m_value(std::move(value)), m_err(ErrInfo("ValueOrErrInfoBase", __FILE__, __LINE__)) {}
  // No value; the result takes over the duty to log `err`.
  ValueOrErrInfoBase(const ErrInfo& err) : m_err(err) {}

  bool HasValue() const { return m_value.has_value(); }
  // Only when HasValue().
  T& GetValue() { return *m_value; }
  const T& GetValue() const { return *m_value; }
  E& GetErrInfo() { return m_err; }
  const E& GetErrInfo() const { return m_err; }

 private:
  std::optional<T> m_value;
  E m_err;
};

}  // namespace cmn
