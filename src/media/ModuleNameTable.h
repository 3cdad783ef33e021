// The two-way name table of a media library enumeration that a module's init hook builds and its
// term hook destroys. Outside the library's lifetime there is no table: names are a fixed
// fallback text and every text reads as the value 0. With a table, look-ups are exact and
// case-sensitive, an unknown text gives 0 and a value without a row the empty text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/EnumConvert.h"

namespace media {

// The fallback texts, function-local statics made on first use.
const std::wstring& UndefinedName();
const std::wstring& UnusedName();

template <class E>
class ModuleNameTable {
 public:
  // Constant-initialised and trivially destroyed, so it is usable during any static
  // initialisation or destruction; the table itself lives from Create to Destroy.
  constexpr explicit ModuleNameTable(const std::wstring& (*fallback)()) : m_fallback(fallback) {}

  void Create(std::map<E, std::wstring>&& texts) {
    Destroy();
    m_table = new cmn::EnumConvert<E>(std::move(texts));
  }
  void Destroy() {
    delete m_table;
    m_table = nullptr;
  }
  bool Exists() const { return m_table != nullptr; }

  const std::wstring& ToStr(E value) const { return m_table != nullptr ? m_table->ToStr(value) : m_fallback(); }
  E ToType(std::wstring_view text) const { return m_table != nullptr ? m_table->ToType(text, E{}) : E{}; }

 private:
  cmn::EnumConvert<E>* m_table = nullptr;
  const std::wstring& (*m_fallback)();
};

}  // namespace media
