// UTF-8 and wide text against a reference written from the documented rules: UTF-8 to wide
// accepts every well-formed sequence and encoded surrogates, drops a sequence cut off at the
// end, and reads any other input as its ASCII widening; wide to UTF-8 writes surrogates as their
// own three-byte forms and gives nothing for any element above U+10FFFF. Wide text within the
// range comes back unchanged from UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "base/utfconv.h"

namespace {

// The range of the first continuation byte after a lead byte; the others take 80..BF.
void FirstContinuation(unsigned lead, unsigned& low, unsigned& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;   // no overlong three-byte forms
  if (lead == 0xF0) low = 0x90;   // no overlong four-byte forms
  if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
}

// The decoding, or nothing when the input is not UTF-8 by these rules.
std::optional<std::wstring> ReferenceDecode(const std::string& bytes) {
  std::wstring out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07;
    } else {
      return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k >= bytes.size()) return out;  // cut off at the end: dropped
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      unsigned low = 0x80, high = 0xBF;
      if (k == 1) FirstContinuation(lead, low, high);
      if (next < low || next > high) return std::nullopt;
      value = (value << 6) | (next & 0x3F);
    }
    out += static_cast<wchar_t>(value);
    i += length;
  }
  return out;
}

std::string ReferenceEncode(const std::wstring& text) {
  std::string out;
  for (const wchar_t element : text) {
    const auto c = static_cast<std::uint32_t>(element);
    if (c > 0x10FFFF) return "";
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring Widened(const std::string& bytes) {
  std::wstring out;
  for (const char b : bytes) out += static_cast<unsigned char>(b) < 0x80 ? static_cast<wchar_t>(b) : L'?';
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1 << 16)) return 0;
  // The bytes as UTF-8.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::wstring> expected = ReferenceDecode(bytes);
  const std::wstring decoded = text::UTF8_UTF16(bytes);
  FUZZ_CHECK(decoded == (expected ? *expected : Widened(bytes)));
  FUZZ_CHECK(text::ASCII_UTF16(bytes) == Widened(bytes));

  // The bytes as wide elements, four at a time, with and without the bits above the range.
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  if (!wide.empty()) std::memcpy(wide.data(), data, wide.size() * sizeof(wchar_t));
  std::wstring inRange = wide;
  for (wchar_t& c : inRange) c = static_cast<wchar_t>(static_cast<std::uint32_t>(c) % 0x110000);
  for (const std::wstring* text : {&wide, &inRange}) {
    const std::string encoded = text::UTF16_UTF8(*text);
    FUZZ_CHECK(encoded == ReferenceEncode(*text));
    // Text within the range (the only kind that encodes to something) comes back unchanged.
    if (!encoded.empty() || text->empty()) FUZZ_CHECK(text::UTF8_UTF16(encoded) == *text);
  }
  FUZZ_CHECK(inRange.empty() || !text::UTF16_UTF8(inRange).empty());
  return 0;
}
