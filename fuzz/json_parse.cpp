// The JSON parser on any text: the whole UTF-8 text, its wide form and the stream parser fed in
// pieces must agree on the value (or on failing), and the written text of a value must parse
// back to the same written text; its UTF-8 form is that text converted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "base/json/JsonStreamParser.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"

namespace {

constexpr std::size_t kMaxInput = 1 << 16;

// The written form, or "" when the value cannot be written.
std::wstring Written(const JSON::Value& value) {
  try {
    return value.GetString();
  } catch (const JSON::Exception&) {
    return L"";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  // The first byte sets the stream's piece size; the rest up to the first zero is the text.
  const std::size_t piece = 1 + data[0] % 17;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.substr(0, text.find('\0'));

  JSON::Value utf8;
  const bool utf8Ok = JSON::Value::Parse(text, utf8);
  JSON::Value wide;
  const bool wideOk = JSON::Value::Parse(text::UTF8_UTF16(text), wide);
  FUZZ_CHECK(utf8Ok == wideOk);

  JSON::StreamParser stream(nullptr);
  const std::string framed = text + '\0';
  const JSON::Value* streamed = nullptr;
  std::wstring streamedText;
  for (std::size_t at = 0; at < framed.size(); at += piece) {
    const std::size_t n = std::min(piece, framed.size() - at);
    stream.SetUtf8Stream(framed.data() + at, static_cast<unsigned long>(n)).Silent();
    ErrInfo err = ERR_INFO();
    if ((streamed = stream.GetValue(err)) != nullptr) streamedText = Written(*streamed);
    err.Silent();
    if (streamed != nullptr) break;
  }
  FUZZ_CHECK((streamed != nullptr) == utf8Ok);
  if (!utf8Ok) return 0;

  const std::wstring written = Written(utf8);
  FUZZ_CHECK(Written(wide) == written);
  FUZZ_CHECK(streamedText == written);
  if (written.empty()) return 0;
  FUZZ_CHECK(utf8.GetUtf8String() == text::UTF16_UTF8(written));
  JSON::Value again;
  FUZZ_CHECK(JSON::Value::Parse(written, again));
  FUZZ_CHECK(Written(again) == written);
  return 0;
}
