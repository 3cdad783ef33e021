// Reading the members of an event-log answer's entries: each read on its own, a missing member or
// one of another kind giving the default, nothing thrown. Safe on any thread.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <cstdint>
#include <string_view>

#include "base/json/JsonValue.h"

namespace TolVoder::Ui::LogJson {

// Null when the value is no object or has no such member.
const JSON::Value* Member(const JSON::Value& object, std::wstring_view key) noexcept;
// While one lives on a thread, the short texts read there are shared: a name that repeats over
// the rows (server, level, user, abonent) is one QString for all of them, not one allocation
// each. One per read of an answer, on the reading thread.
class SharedTexts {
 public:
  SharedTexts();
  ~SharedTexts();
  SharedTexts(const SharedTexts&) = delete;
  SharedTexts& operator=(const SharedTexts&) = delete;
  QString Get(const char16_t* text, qsizetype size);

 private:
  QSet<QString> m_texts;
  SharedTexts* m_outer;
};
bool IsText(const JSON::Value* value) noexcept;
QString Text(const JSON::Value& object, std::wstring_view key);
// The text of a string value (of any other kind: empty).
QString TextOf(const JSON::Value& value);
// A JSON integer only, its 64 bits taken as they are; anything else gives 0.
std::uint64_t Unsigned(const JSON::Value& object, std::wstring_view key) noexcept;
// The literal true or a number other than zero.
bool Truth(const JSON::Value& object, std::wstring_view key) noexcept;
// "YYYY/MM/DD hh:mm:ss.zzz" (what follows is ignored) as whole seconds in UTC; any other form,
// an impossible date or a missing member gives an invalid time.
QDateTime Time(const JSON::Value& object, std::wstring_view key);
QDateTime TimeFromText(const std::wstring& text);

}  // namespace TolVoder::Ui::LogJson
