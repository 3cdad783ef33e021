// Two-way tables between an enumeration and its wide-text names: EnumConvert (one text per
// value) and EnumConvertEx (a main text and aliases per value). Filled once, then only read.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cmn {
namespace detail {

// The look-ups both tables share. Names compare exactly: case-sensitive, no trimming. The
// name-to-value map holds views into strings the table owns, so a table is never copied.
template <class E>
class EnumTextTable {
 public:
  EnumTextTable(const EnumTextTable&) = delete;
  EnumTextTable& operator=(const EnumTextTable&) = delete;

  // The value's text; the empty text for a value without one.
  const std::wstring& ToStr(E value) const {
    const auto it = texts_.find(value);
    return it == texts_.end() ? defaultText_ : it->second;
  }

  // The value of a name; empty when no value has it, so the caller may report the miss.
  std::optional<E> Find(std::wstring_view text) const {
    const auto it = values_.find(text);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  E ToType(std::wstring_view text, E def) const { return Find(text).value_or(def); }

 protected:
  EnumTextTable() = default;
  explicit EnumTextTable(std::map<E, std::wstring>&& texts) : texts_(std::move(texts)) {}

  // The first value to claim a name keeps it.
  void AddName(std::wstring_view name, E value) { values_.emplace(name, value); }

  std::map<E, std::wstring> texts_;
  std::map<std::wstring_view, E, std::less<>> values_;
  std::wstring defaultText_;
};

}  // namespace detail

template <class E>
class EnumConvert : public detail::EnumTextTable<E> {
 public:
  explicit EnumConvert(std::map<E, std::wstring>&& texts) : detail::EnumTextTable<E>(std::move(texts)) {
    // In ascending order of the value: a text shared by two values reads back as the lower one.
    for (const auto& [value, text] : this->texts_) this->AddName(text, value);
  }
};

template <class E>
class EnumConvertEx : public detail::EnumTextTable<E> {
 public:
  // The first name of each value is its text; all its names read back as the value.
  explicit EnumConvertEx(const std::map<E, std::vector<std::wstring>>& names) {
    size_t total = 0;
    for (const auto& entry : names) total += entry.second.size();
    names_.reserve(total);  // the views below point into these strings: no reallocation
    for (const auto& [value, list] : names) {
      if (list.empty()) continue;
      this->texts_.emplace(value, list.front());
      for (const std::wstring& name : list) {
        names_.push_back(name);
        this->AddName(names_.back(), value);
      }
    }
  }

 private:
  std::vector<std::wstring> names_;
};

}  // namespace cmn
