// The log readers' texts and times read from the parser's bytes give what the wide read gave,
// for every kind of character, and repeated texts share one QString only while a read runs.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "ui/logs/LogJson.h"
#include "uicommon/QtConv.h"

namespace {

using namespace TolVoder::Ui;

JSON::Value Parsed(const std::string& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << text;
  return value;
}

// What the readers gave before: the wide text, then QString::fromUcs4.
QString WideRead(const JSON::Value& object, const wchar_t* key) {
  return QtCommon::stdWToQString(static_cast<const std::wstring&>(object[key]));
}

TEST(LogJsonTest, TextsReadAsTheWideFormGaveThem) {
  const std::string longAscii(300, 'a');
  std::string longMixed;
  for (int i = 0; i < 100; ++i) longMixed += "x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  // ASCII blocks of 16 bytes and more between other characters, short and long.
  const std::string blocks = std::string(20, 'b') + "\xC3\xA9" + std::string(17, 'c') + "\\ud800" +
                             std::string(16, 'd') + "\\u0000" + std::string(15, 'e') + "\xE2\x82\xAC";
  const std::string cases[] = {
      "\"\"",
      "\"ab\"",  // short enough to be the value's own
      "\"root\"",
      "\"" + longAscii + "\"",          // beyond the shared texts
      "\"Kan\xC3\xA4l \xE2\x82\xAC\"",  // two and three bytes
      "\"\xF0\x9F\x98\x80 raw\"",       // above U+FFFF: a surrogate pair
      "\"\\ud83d\\ude00 escaped\"",
      "\"lone \\ud800 and \\udc00\"",
      "\"nul \\u0000 inside\"",
      "\"\\u00e9\"",
      "\"" + longMixed + "\"",
      "\"" + blocks + "\"",
      "\"" + blocks + blocks + blocks + "\"",
  };
  for (const bool shared : {false, true}) {
    for (const std::string& text : cases) {
      const JSON::Value value = Parsed("{\"T\": " + text + "}");
      std::optional<LogJson::SharedTexts> scope;
      if (shared) scope.emplace();
      const QString read = LogJson::Text(value, L"T");
      EXPECT_EQ(read, WideRead(value, L"T")) << text;
      EXPECT_EQ(read.isNull(), WideRead(value, L"T").isNull()) << text;
    }
  }
  // A value's own text above U+FFFF (set, not parsed) still reads as its surrogate pair.
  JSON::Value set;
  set[L"T"] = std::wstring(L"\U0001F600");
  EXPECT_EQ(LogJson::Text(set, L"T"), QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(LogJson::Text(Parsed("{\"T\": 5}"), L"T"), QString());
}

TEST(LogJsonTest, RepeatedTextsShareOneStringWhileAReadRuns) {
  const JSON::Value value = Parsed(R"({"A": "server one", "B": "server one", "C": "Ser\u00e4", "D": "Ser\u00e4"})");
  {
    const LogJson::SharedTexts scope;
    EXPECT_EQ(LogJson::Text(value, L"A").constData(), LogJson::Text(value, L"B").constData());
    EXPECT_EQ(LogJson::Text(value, L"C").constData(), LogJson::Text(value, L"D").constData());
  }
  EXPECT_NE(LogJson::Text(value, L"A").constData(), LogJson::Text(value, L"B").constData());
  EXPECT_EQ(LogJson::Text(value, L"A"), LogJson::Text(value, L"B"));
}

TEST(LogJsonTest, TimesReadAsFromTheWideText) {
  const char* const cases[] = {
      "2024/03/05 07:08:10.123",
      "2024/03/05 07:08:10",
      "2024/02/30 07:08:10",
      "2024/03/05\\u0000 07:08:10",
      "not a time",
      "",
      "2024/03/05 07:08:10 and a long tail that goes on and on past sixty-four",
  };
  for (const char* text : cases) {
    const JSON::Value value = Parsed(std::string("{\"T\": \"") + text + "\"}");
    const QDateTime read = LogJson::Time(value, L"T");
    const QDateTime wide = LogJson::TimeFromText(static_cast<const std::wstring&>(value[L"T"]));
    EXPECT_EQ(read.isValid(), wide.isValid()) << text;
    EXPECT_EQ(read, wide) << text;
  }
  EXPECT_EQ(LogJson::Time(Parsed(R"({"T": "2024/03/05 07:08:10.123"})"), L"T"),
            QDateTime(QDate(2024, 3, 5), QTime(7, 8, 10), QTimeZone::utc()));
}

}  // namespace
