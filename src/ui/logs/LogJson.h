// Reading the members of an event-log answer's entries: each read on its own, a missing member or
// one of another kind giving the default, nothing thrown. Safe on any thread.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <string_view>

#include "base/json/JsonValue.h"

namespace TolVoder::Ui::LogJson {

// Null when the value is no object or has no such member.
const JSON::Value* Member(const JSON::Value& object, std::wstring_view key) noexcept;
bool IsText(const JSON::Value* value) noexcept;
QString Text(const JSON::Value& object, std::wstring_view key);
// A JSON integer only, its 64 bits taken as they are; anything else gives 0.
std::uint64_t Unsigned(const JSON::Value& object, std::wstring_view key) noexcept;
// The literal true or a number other than zero.
bool Truth(const JSON::Value& object, std::wstring_view key) noexcept;
// "YYYY/MM/DD hh:mm:ss.zzz" (what follows is ignored) as whole seconds in UTC; any other form,
// an impossible date or a missing member gives an invalid time.
QDateTime Time(const JSON::Value& object, std::wstring_view key);
QDateTime TimeFromText(const std::wstring& text);

}  // namespace TolVoder::Ui::LogJson
