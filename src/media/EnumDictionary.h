// The name dictionary of one media enumeration: built by its module's init hook, destroyed by
// the term hook, and read lock-free in between. Look-ups are exact and case-sensitive; an
// unknown name gives the value 0, a value without a name the empty name, and before the
// library is initialised the caller's fallback name.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/EnumConvert.h"

namespace media {

template <class E>
class EnumDictionary {
 public:
  constexpr EnumDictionary() = default;
  EnumDictionary(const EnumDictionary&) = delete;
  EnumDictionary& operator=(const EnumDictionary&) = delete;

  // A repeated value keeps its first row; a name shared by two values reads back as the lower.
  void Build(std::initializer_list<std::pair<const E, std::wstring>> rows) {
    delete m_table;
    m_table = new cmn::EnumConvert<E>(std::map<E, std::wstring>(rows));
  }
  void Destroy() {
    delete m_table;
    m_table = nullptr;
  }
  bool IsBuilt() const { return m_table != nullptr; }

  const std::wstring& ToName(E value, const std::wstring& fallback) const {
    return m_table != nullptr ? m_table->ToStr(value) : fallback;
  }
  E ToValue(std::wstring_view name) const {
    return m_table != nullptr ? m_table->ToType(name, E{}) : E{};
  }

 private:
  cmn::EnumConvert<E>* m_table = nullptr;
};

}  // namespace media
