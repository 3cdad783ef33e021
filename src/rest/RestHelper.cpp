/*
 * Converts text between wide strings, UTF-8, JSON and URL form for the REST code, and checks
 * server answers before they are used. The array walk cuts a JSON array into the texts of its
 * elements without parsing them: ElementEnd finds each cut and a callback gets each piece. The
 * session id reader accepts a login answer only as one plain quoted token. These readers report
 * bad input as false or an empty optional, while to_std_wstring throws. No function keeps state
 * between calls.
 */
#include "rest/RestHelper.h"

#include <cpprest/uri.h>
#include <algorithm>

#include <stdexcept>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace RestHelper {

// A key that is not in args makes at() throw std::out_of_range.
std::wstring GetKeyFromArgs(const std::string& key, const std::map<std::string, std::string>& args) {
  return text::UTF8_UTF16(args.at(key));
}

std::string JsonToString(const web::json::value& value) { return value.serialize(); }

// Wraps the text as one JSON string value without parsing it, so [1] becomes the string "[1]" and
// not an array.
void StringToJson(const std::string& text, web::json::value& out) { out = web::json::value::string(text); }

std::string ToEnvString(const std::wstring& text) { return text::UTF16_UTF8(text); }

// Works on bytes, so a character outside ASCII becomes one escape per byte: "é /" in UTF-8 gives
// %C3%A9%20%2F.
std::string PercentEncode(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '.' || byte == '_' || byte == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::optional<std::string> EncodePathId(const std::wstring& id) {
  // PercentEncode leaves dots as they are, and a path segment of one or two dots means the current
  // or the parent level in a URL, so such an id would address another resource.
  if (id.empty() || id == L"." || id == L"..") return std::nullopt;
  const std::string utf8 = Env::to_string(id);
  if (utf8.empty()) return std::nullopt;
  return PercentEncode(utf8);
}

std::string ToQuotedEnvString(const std::wstring& text) { return '"' + text::UTF16_UTF8(text) + '"'; }

std::wstring ToWideString(const std::string& text) { return text::UTF8_UTF16(text); }

void QueryParamsDecode(std::map<std::string, std::string>& params) {
  for (auto& entry : params) entry.second = web::uri::decode(entry.second);
}

std::string ExtractBody(web::http::http_response response) {
  response.content_ready().wait();
  return response.extract_string(true).get();
}

std::string ExtractBody(web::http::http_request request) {
  request.content_ready().wait();
  return request.extract_string(true).get();
}

bool StringToJsonValue(const std::wstring& text, JSON::Value& out) {
  try {
    return JSON::Value::Parse(text, out);
  } catch (...) {
    return false;
  }
}

bool StringToJsonValue(const std::string& text, JSON::Value& out) { return StringToJsonValue(ToWideString(text), out); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

// The end of the element that starts at `at`: the first ',' or ']' outside strings and nested
// containers, or the text's end.
std::size_t ElementEnd(std::string_view text, std::size_t at) {
  // Counts the containers open inside the element. In [{"a":"]"},2], searched from 1, the bracket
  // in the string is passed over, the closing brace brings the depth back to 0, and the comma at
  // 10 is the end.
  std::size_t depth = 0;
  bool inString = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++at;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (depth == 0) return at;
      --depth;
    } else if (c == ',' && depth == 0) {
      return at;
    }
  }
  // A backslash as the last byte steps past the end: the text ends there all the same.
  return std::min(at, text.size());
}

}  // namespace

// As the JSON parser reads a whole text: a byte-order mark may lead, and whatever follows the
// closing bracket is not looked at.
bool ForEachArrayElementText(std::string_view text, const std::function<bool(std::string_view)>& element) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::size_t at = SkipBlanks(text, text.substr(0, kBom.size()) == kBom ? kBom.size() : 0);
  if (at == text.size() || text[at] != '[') return false;
  at = SkipBlanks(text, at + 1);
  // An empty array succeeds without a single call of the callback.
  if (at < text.size() && text[at] == ']') return true;
  for (;;) {
    const std::size_t end = ElementEnd(text, at);
    if (end == text.size() || text[end] == '}') return false;
    std::size_t last = end;
    while (last > at && IsBlank(text[last - 1])) --last;
    // An empty element, as in [1,,2] or [1,], fails the walk, and so does a callback that returns
    // false. The elements before it have already been handed over by then.
    if (last == at || !element(text.substr(at, last - at))) return false;
    if (text[end] == ']') return true;
    at = SkipBlanks(text, end + 1);
  }
}

namespace detail {

void ReportUnreadElement(std::size_t index, const char* what) {
  auto log = ::Environment()->DebugLog();
  if (!log) return;
  std::string line = "RestHelper: array element " + std::to_string(index) + " left out: ";
  line += what != nullptr ? what : "unknown exception";
  log->LogRecord(std::string_view(line), 1);
}

}  // namespace detail

std::optional<std::string> SessionIdFromLoginAnswer(std::string_view body) {
  constexpr std::size_t kMaxSessionIdLength = 256;
  while (!body.empty() && IsBlank(body.front())) body.remove_prefix(1);
  while (!body.empty() && IsBlank(body.back())) body.remove_suffix(1);
  // One JSON string and nothing around it. Its text needs no escape: a backslash is no token mark.
  if (body.size() < 2 || body.front() != '"' || body.back() != '"') return std::nullopt;
  std::string id(body.substr(1, body.size() - 2));
  if (id.empty() || id.size() > kMaxSessionIdLength) return std::nullopt;
  // DeleteSession sends the id as a header value, so blanks, line breaks, quotes and bytes outside
  // ASCII must not pass.
  const bool token = std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~+/=:!#$%&'*^`|@").find(c) != std::string_view::npos;
  });
  if (!token) return std::nullopt;
  return id;
}

}  // namespace RestHelper

namespace Serializer::detail {

std::string CompactUtf8(const JSON::Value& value) { return value.GetUtf8String(); }

}  // namespace Serializer::detail

namespace Env {

std::string to_string(const std::wstring& text) { return text::UTF16_UTF8(text); }

std::string to_string(const char* text) { return std::string(text); }

std::string to_string(const wchar_t* text) { return text::UTF16_UTF8(std::wstring(text)); }

std::wstring to_std_wstring(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  const auto fail = [] { throw std::range_error("wstring_convert::from_bytes"); };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; a lower result is an overlong form. C0
    // 80 would decode to 0, which is below 0x80, and fails.
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1Fu;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0Fu;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07u;
      least = 0x10000;
    } else {
      fail();
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end does not
    // read past the text.
    if (i + length > text.size()) fail();
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) fail();
      cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) fail();
    if (cp >= 0x10000) {
      // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits
      // 0x3D give D83D and lower ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(cp));
    }
    i += length;
  }
  return out;
}

}  // namespace Env
