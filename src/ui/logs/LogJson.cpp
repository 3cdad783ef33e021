#include "ui/logs/LogJson.h"

#include <QTimeZone>

#include "base/UnpackedValue.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui::LogJson {

const JSON::Value* Member(const JSON::Value& object, std::wstring_view key) noexcept {
  if (object.Type() != JSON::Type_Object) return nullptr;
  return object.FindEx(key).second;
}

bool IsText(const JSON::Value* value) noexcept { return value != nullptr && value->Type() == JSON::Type_String; }

QString Text(const JSON::Value& object, std::wstring_view key) {
  const JSON::Value* value = Member(object, key);
  if (!IsText(value)) return {};
  return QtCommon::stdWToQString(static_cast<const std::wstring&>(*value));
}

std::uint64_t Unsigned(const JSON::Value& object, std::wstring_view key) noexcept {
  const JSON::Value* value = Member(object, key);
  if (value == nullptr || value->Type() != JSON::Type_Int) return 0;
  try {
    return static_cast<unsigned long>(*value);
  } catch (...) {
    return 0;
  }
}

bool Truth(const JSON::Value& object, std::wstring_view key) noexcept {
  const JSON::Value* value = Member(object, key);
  if (value == nullptr) return false;
  const JSON::ObjectType_t type = value->Type();
  if (type != JSON::Type_Literal && type != JSON::Type_Int && type != JSON::Type_Double) return false;
  try {
    return static_cast<bool>(*value);
  } catch (...) {
    return false;
  }
}

QDateTime TimeFromText(const std::wstring& text) {
  if (text.empty()) return {};
  DateTime::UnpackedValue parts;
  if (!parts.SetDateTimeFromString(text.c_str(), L'/', L':')) return {};
  const QDate date(parts.year, parts.month, parts.day);
  const QTime time(parts.hour, parts.minute, parts.second);
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time, QTimeZone::utc());
}

QDateTime Time(const JSON::Value& object, std::wstring_view key) {
  const JSON::Value* value = Member(object, key);
  if (!IsText(value)) return {};
  return TimeFromText(static_cast<const std::wstring&>(*value));
}

}  // namespace TolVoder::Ui::LogJson
