// Reading the "Logs" array of an answer: each element read on its own, one that cannot be read
// left out with one warning line and counted, the rest still read.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "rest/RestHelper.h"
#include "ui/logs/LogJson.h"

namespace TolVoder::Ui {

// `read(record, element)` returns false or throws for an entry that cannot be read. Absent or
// not an array: no records. The number of entries left out.
template <class T, class Read>
int ReadLogArray(const JSON::Value& answer, std::wstring_view key, std::vector<T>& out, const Read& read) {
  const JSON::Value* array = LogJson::Member(answer, key);
  if (array == nullptr || array->Type() != JSON::Type_Array) return 0;
  const std::size_t size = array->ArraySize();
  out.reserve(out.size() + size);
  int lost = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const JSON::Value& element = (*array)[static_cast<unsigned long>(i)];
    T record;
    // A copy: the exception's own text goes with it at the end of the handler.
    std::string what = "not an object";
    bool ok = false;
    if (element.Type() == JSON::Type_Object) {
      try {
        ok = read(record, element);
        what = "unreadable entry";
      } catch (const std::exception& e) {
        ok = false;
        what = e.what();
      }
    }
    if (ok) {
      out.push_back(std::move(record));
    } else {
      RestHelper::detail::ReportUnreadElement(i, what.c_str());
      ++lost;
    }
  }
  return lost;
}

}  // namespace TolVoder::Ui
