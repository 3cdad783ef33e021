#include "ui/logs/LogJson.h"

#include <QTimeZone>

#include <string>

#include "base/UnpackedValue.h"
#include "base/json/JsonCodePoint.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui::LogJson {

const JSON::Value* Member(const JSON::Value& object, std::wstring_view key) noexcept {
  if (object.Type() != JSON::Type_Object) return nullptr;
  return object.FindEx(key).second;
}

bool IsText(const JSON::Value* value) noexcept { return value != nullptr && value->Type() == JSON::Type_String; }

namespace {

// Texts up to this many elements are shared and converted on the stack.
constexpr std::size_t kShortText = 128;
// Past this many distinct texts, further ones are no longer kept (an answer of unique texts).
constexpr qsizetype kMaxShared = 1 << 17;

thread_local SharedTexts* t_shared = nullptr;

// The parser's elements as UTF-16 units, one each: what widening them and QString::fromUcs4 give.
qsizetype NarrowElements(std::string_view bytes, char16_t* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  return JSON::detail::WidenElements(s, bytes.size(), out) - out;
}

bool IsAscii(std::string_view bytes) {
  unsigned char any = 0;
  for (const char c : bytes) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

QString ShortText(const char16_t* text, qsizetype size) {
  if (t_shared != nullptr) return t_shared->Get(text, size);
  return QString(reinterpret_cast<const QChar*>(text), size);
}

}  // namespace

SharedTexts::SharedTexts() : m_outer(t_shared) { t_shared = this; }

SharedTexts::~SharedTexts() { t_shared = m_outer; }

QString SharedTexts::Get(const char16_t* text, qsizetype size) {
  // A view of the caller's buffer for the look-up: nothing allocated for a text seen before.
  const QString view = QString::fromRawData(reinterpret_cast<const QChar*>(text), size);
  const auto it = m_texts.constFind(view);
  if (it != m_texts.cend()) return *it;
  QString made(reinterpret_cast<const QChar*>(text), size);
  if (m_texts.size() < kMaxShared) m_texts.insert(made);
  return made;
}

QString TextOf(const JSON::Value& value) {
  if (value.Type() != JSON::Type_String) return {};
  char16_t units[kShortText];
  std::string_view bytes;
  if (value.ParsedElements(bytes)) {
    // Read from the parser's bytes: no wide copy of the text on the way.
    if (bytes.size() <= kShortText) return ShortText(units, NarrowElements(bytes, units));
    if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    QString text(static_cast<qsizetype>(JSON::detail::ElementCount(s, bytes.size())), Qt::Uninitialized);
    NarrowElements(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
  }
  const std::wstring& wide = static_cast<const std::wstring&>(value);
  if (wide.empty() || wide.size() > kShortText) return QtCommon::stdWToQString(wide);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // Above U+FFFF a character takes two units: as QString::fromUcs4 gives it.
    if (static_cast<std::uint32_t>(wide[i]) > 0xFFFF) return QtCommon::stdWToQString(wide);
    units[i] = static_cast<char16_t>(wide[i]);
  }
  return ShortText(units, static_cast<qsizetype>(wide.size()));
}

QString Text(const JSON::Value& object, std::wstring_view key) {
  const JSON::Value* value = Member(object, key);
  if (!IsText(value)) return {};
  return TextOf(*value);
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

namespace {

const QTimeZone& Utc() {
  static const QTimeZone utc = QTimeZone::utc();
  return utc;
}

// `text` ends with a zero.
QDateTime TimeFromChars(const wchar_t* text) {
  DateTime::UnpackedValue parts;
  if (!parts.SetDateTimeFromString(text, L'/', L':')) return {};
  const QDate date(parts.year, parts.month, parts.day);
  const QTime time(parts.hour, parts.minute, parts.second);
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time, Utc());
}

}  // namespace

QDateTime TimeFromText(const std::wstring& text) {
  if (text.empty()) return {};
  return TimeFromChars(text.c_str());
}

QDateTime Time(const JSON::Value& object, std::wstring_view key) {
  const JSON::Value* value = Member(object, key);
  if (!IsText(value)) return {};
  std::string_view bytes;
  if (value->ParsedElements(bytes) && bytes.size() < 64) {
    // Widened on the stack: a time's text is short, and its wide form is read once.
    wchar_t wide[64];
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    *JSON::detail::WidenElements(s, bytes.size(), wide) = L'\0';
    return TimeFromChars(wide);
  }
  return TimeFromText(static_cast<const std::wstring&>(*value));
}

}  // namespace TolVoder::Ui::LogJson
