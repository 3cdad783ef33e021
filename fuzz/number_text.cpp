// The number readers against the C library's: the integer readers of intconv.h (narrow and wide)
// against strtoull/strtoll on the same text, doubles written by float2ch against strtod reading
// them back, and numbers the JSON parser reads against strtod and strtoll.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "FuzzCheck.h"
#include "base/FloatConv.h"
#include "base/intconv.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"

namespace {

bool All(const std::string& text, const char* allowed) { return text.find_first_not_of(allowed) == std::string::npos; }

// The value strtoull reads from the whole text, or nothing when it does not fit 32 bits.
bool FitsUnsigned(const std::string& digits, int base, unsigned& value) {
  // No digits count as zero, so an empty text and a bare "0x" are both expected to be accepted
  // with the value 0.
  if (digits.empty()) {
    value = 0;
    return true;
  }
  // strtoull sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
  // number. The second test is needed for values that fit 64 bits only: 4294967296 converts
  // without error yet exceeds UINT_MAX.
  errno = 0;
  const unsigned long long v = std::strtoull(digits.c_str(), nullptr, base);
  if (errno == ERANGE || v > UINT_MAX) return false;
  value = static_cast<unsigned>(v);
  return true;
}

void CheckIntegers(const std::string& text) {
  const std::wstring wide(text.begin(), text.end());
  const char* kDecimal = "0123456789";
  const char* kHex = "0123456789abcdefABCDEF";

  unsigned u = 0, uw = 0, expectedU = 0;
  const bool decimal = All(text, kDecimal) && FitsUnsigned(text, 10, expectedU);
  FUZZ_CHECK(cmn::ch2uint(u, text.c_str()) == decimal);
  FUZZ_CHECK(cmn::ch2uint(uw, wide.c_str()) == decimal);
  if (decimal) FUZZ_CHECK(u == expectedU && uw == expectedU);

  // The non-zero start value reveals a reader that stores something, even 0, before it fails.
  int i = 7, iw = 7;
  // Only one leading sign is stripped, so "+-5" is refused, while a lone "-" passes with no digits
  // and counts as 0 below.
  const bool signedForm =
      !text.empty() && (text[0] == '+' || text[0] == '-') ? All(text.substr(1), kDecimal) : All(text, kDecimal);
  bool signedFits = false;
  long long expectedI = 0;
  if (signedForm) {
    const std::string digits = text.substr(!text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0);
    errno = 0;
    expectedI = digits.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
    signedFits = errno != ERANGE && expectedI >= INT_MIN && expectedI <= INT_MAX;
  }
  FUZZ_CHECK(cmn::ch2int(i, text.c_str()) == signedFits);
  FUZZ_CHECK(cmn::ch2int(iw, wide.c_str()) == signedFits);
  if (signedFits) FUZZ_CHECK(i == expectedI && iw == expectedI);
  else FUZZ_CHECK(i == 7 && iw == 7);  // written only on success

  unsigned h = 0, hw = 0, expectedH = 0;
  const bool hex = All(text, kHex) && FitsUnsigned(text, 16, expectedH);
  FUZZ_CHECK(cmn::hex2uint(h, text.c_str()) == hex);
  FUZZ_CHECK(cmn::hex2uint(hw, wide.c_str()) == hex);
  if (hex) FUZZ_CHECK(h == expectedH && hw == expectedH);

  unsigned s = 0;
  const bool prefixed = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  // Without a prefix, expectedU still holds the decimal value computed at the top; with one it is
  // overwritten, so "0x1F" expects 31.
  const bool str = prefixed ? All(text.substr(2), kHex) && FitsUnsigned(text.substr(2), 16, expectedU) : decimal;
  FUZZ_CHECK(cmn::str2uint(s, text.c_str()) == str);
  if (str) FUZZ_CHECK(s == expectedU);
}

// Comparing with == would let -0.0 pass for 0.0.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckDouble(double value) {
  char narrow[32];
  wchar_t wide[32];
  const std::string text = cmn::float2ch(value, narrow);
  FUZZ_CHECK(std::wstring(cmn::float2ch(value, wide)) == std::wstring(text.begin(), text.end()));
  FUZZ_CHECK(text.size() <= 25);
  // A NaN's sign and payload have no place in the text, so the bit comparison below cannot apply
  // to it. Infinities do go through it.
  if (std::isnan(value)) {
    FUZZ_CHECK(text == "NaN");
    return;
  }
  FUZZ_CHECK(SameBits(std::strtod(text.c_str(), nullptr), value));
}

const std::regex kJsonNumber(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");

void CheckJsonNumber(const std::string& text) {
  // strtod also takes hexadecimal, "inf" and leading blanks, so only text in JSON's own number
  // form is compared.
  if (!std::regex_match(text, kJsonNumber)) return;
  JSON::Value value;
  // Parts beyond 64 bits are refused: an error, not a wrong number.
  if (!JSON::Value::Parse(text, value)) return;
  if (value.Type() == JSON::Type_Int) {
    errno = 0;
    const long long expected = std::strtoll(text.c_str(), nullptr, 10);
    FUZZ_CHECK(errno != ERANGE && static_cast<long>(value) == expected);
    // A fraction or exponent must give a double even when the value is whole: "1e2" may not come
    // back as an integer.
    FUZZ_CHECK(text.find_first_of(".eE") == std::string::npos);
  } else {
    FUZZ_CHECK(value.Type() == JSON::Type_Double);
    FUZZ_CHECK(SameBits(static_cast<double>(value), std::strtod(text.c_str(), nullptr)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256) return 0;
  if (size >= sizeof(double)) {
    double value = 0;
    // The raw bytes reach every kind of double, subnormals and infinities included; copying them
    // avoids a misaligned read.
    std::memcpy(&value, data, sizeof value);
    CheckDouble(value);
  }
  std::string text(reinterpret_cast<const char*>(data), size);
  // The readers get a C string and stop at the first NUL, whereas the expectations scan the whole
  // std::string. Uncut, "12", NUL, "x" would be expected to fail but read as 12.
  text = text.substr(0, text.find('\0'));
  CheckIntegers(text);
  CheckJsonNumber(text);
  return 0;
}
