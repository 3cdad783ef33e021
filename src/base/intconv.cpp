// Integer text conversions, written once as templates over the character type.
#include "base/intconv.h"

#include <limits>
#include <type_traits>

namespace cmn {

template <class U, class Ch>
Ch* recurse_digit(U value, Ch* out) {
  if (value >= 10) out = recurse_digit<U, Ch>(value / 10, out);
  *out++ = static_cast<Ch>('0' + value % 10);
  return out;
}

template char* recurse_digit<uint32_t, char>(uint32_t, char*);
template wchar_t* recurse_digit<uint32_t, wchar_t>(uint32_t, wchar_t*);
template char* recurse_digit<uint64_t, char>(uint64_t, char*);
template wchar_t* recurse_digit<uint64_t, wchar_t>(uint64_t, wchar_t*);

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The last digit is written here; the rest goes to recurse_digit.
template <class U, class Ch>
Ch* WriteUnsigned(U value, Ch* out) {
  Ch* p = out;
  if (value >= 10) p = recurse_digit<U, Ch>(value / 10, p);
  *p++ = static_cast<Ch>('0' + value % 10);
  *p = 0;
  return out;
}

template <class S, class Ch>
Ch* WriteSigned(S value, Ch* out) {
  using U = std::make_unsigned_t<S>;
  if (value >= 0) return WriteUnsigned(static_cast<U>(value), out);
  *out = '-';
  // Negating in the unsigned type keeps the most negative value whole.
  WriteUnsigned(static_cast<U>(U(0) - static_cast<U>(value)), out + 1);
  return out;
}

template <class Ch>
Ch* WriteHex(uint32_t value, int digits, Ch* out) {
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = static_cast<Ch>(kHexDigits[value & 0xF]);
  out[digits] = 0;
  return out;
}

template <class Ch>
Ch* WriteBytesHex(const void* data, unsigned int length, Ch* out, unsigned int outSize) {
  if (out == nullptr || data == nullptr) return out;
  if (outSize != 0 && (outSize - 1) / 2 < length) length = (outSize - 1) / 2;
  const auto* bytes = static_cast<const unsigned char*>(data);
  Ch* p = out;
  for (unsigned int i = 0; i < length; ++i) {
    *p++ = static_cast<Ch>(kHexDigits[bytes[i] >> 4]);
    *p++ = static_cast<Ch>(kHexDigits[bytes[i] & 0xF]);
  }
  *p = 0;
  return out;
}

template <class Ch>
int DecimalValue(Ch c) {
  return c >= '0' && c <= '9' ? static_cast<int>(c - '0') : -1;
}

template <class Ch>
bool ReadUnsigned(unsigned int& out, const Ch* text) {
  out = 0;
  for (; *text != 0; ++text) {
    const int digit = DecimalValue(*text);
    if (digit < 0) return false;
    const uint64_t next = uint64_t{out} * 10 + static_cast<unsigned>(digit);
    if (next > std::numeric_limits<unsigned int>::max()) return false;
    out = static_cast<unsigned int>(next);
  }
  return true;
}

template <class Ch>
bool ReadSigned(int& out, const Ch* text) {
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  uint64_t magnitude = 0;
  for (; *text != 0; ++text) {
    const int digit = DecimalValue(*text);
    if (digit < 0) return false;
    magnitude = magnitude * 10 + static_cast<unsigned>(digit);
    if (magnitude > limit) return false;
  }
  out = negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

// Accumulates onto `value`, which keeps the digits read so far when a failure stops it.
template <class Ch>
bool ReadHex(uint32_t& value, const Ch* text) {
  for (; *text != 0; ++text) {
    const int digit = HexDigitValue(*text);
    if (digit < 0 || (value & 0xF0000000u) != 0) return false;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return true;
}

template <class Int, class Ch>
bool ReadHexInto(Int& out, const Ch* text) {
  uint32_t value = static_cast<uint32_t>(out);
  const bool ok = ReadHex(value, text);
  out = static_cast<Int>(value);
  return ok;
}

template <class Ch>
bool HasHexPrefix(const Ch* text) {
  return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

template <class Ch>
unsigned char ReadHexByte(const Ch* text) {
  if (text == nullptr) return 0;
  const int high = HexDigitValue(text[0]);
  if (high < 0) return 0;
  const int low = HexDigitValue(text[1]);
  return static_cast<unsigned char>(low < 0 ? high : high * 16 + low);
}

template <class Ch>
uint32_t ReadHexByte4(const Ch* text) {
  if (text == nullptr) return 0;
  uint32_t result = 0;
  for (int pair = 0; pair < 4; ++pair) {
    const Ch* p = text + 2 * pair;
    if (p[0] == 0) break;
    result |= uint32_t{ReadHexByte(p)} << (8 * pair);
    if (p[1] == 0) break;
  }
  return result;
}

}  // namespace

char* uint2ch(unsigned int value, char* out) { return WriteUnsigned(value, out); }
wchar_t* uint2ch(unsigned int value, wchar_t* out) { return WriteUnsigned(value, out); }
char* uint2ch(unsigned long value, char* out) { return WriteUnsigned(value, out); }
wchar_t* uint2ch(unsigned long value, wchar_t* out) { return WriteUnsigned(value, out); }
char* int2ch(int value, char* out) { return WriteSigned(value, out); }
wchar_t* int2ch(int value, wchar_t* out) { return WriteSigned(value, out); }
char* int2ch(long value, char* out) { return WriteSigned(value, out); }
wchar_t* int2ch(long value, wchar_t* out) { return WriteSigned(value, out); }

char* byte2hex(unsigned char value, char* out) { return WriteHex(value, 2, out); }
wchar_t* byte2hex(unsigned char value, wchar_t* out) { return WriteHex(value, 2, out); }
char* short2hex(unsigned short value, char* out) { return WriteHex(value, 4, out); }
wchar_t* short2hex(unsigned short value, wchar_t* out) { return WriteHex(value, 4, out); }
char* int2hex(unsigned int value, char* out) { return WriteHex(value, 8, out); }
wchar_t* int2hex(unsigned int value, wchar_t* out) { return WriteHex(value, 8, out); }

char* bytes2hex(const void* data, unsigned int length, char* out, unsigned int outSize) {
  return WriteBytesHex(data, length, out, outSize);
}
wchar_t* bytes2hex(const void* data, unsigned int length, wchar_t* out, unsigned int outSize) {
  return WriteBytesHex(data, length, out, outSize);
}

bool ch2uint(unsigned int& out, const char* text) { return ReadUnsigned(out, text); }
bool ch2uint(unsigned int& out, const wchar_t* text) { return ReadUnsigned(out, text); }
bool ch2int(int& out, const char* text) { return ReadSigned(out, text); }
bool ch2int(int& out, const wchar_t* text) { return ReadSigned(out, text); }
bool hex2uint(unsigned int& out, const char* text) { return ReadHexInto(out, text); }
bool hex2uint(unsigned int& out, const wchar_t* text) { return ReadHexInto(out, text); }
bool hex2int(int& out, const char* text) { return ReadHexInto(out, text); }
bool hex2int(int& out, const wchar_t* text) { return ReadHexInto(out, text); }

bool str2uint(unsigned int& out, const char* text) {
  return HasHexPrefix(text) ? ReadHexInto(out, text + 2) : ReadUnsigned(out, text);
}
bool str2uint(unsigned int& out, const wchar_t* text) {
  return HasHexPrefix(text) ? ReadHexInto(out, text + 2) : ReadUnsigned(out, text);
}
bool str2int(int& out, const char* text) {
  return HasHexPrefix(text) ? ReadHexInto(out, text + 2) : ReadSigned(out, text);
}
bool str2int(int& out, const wchar_t* text) {
  return HasHexPrefix(text) ? ReadHexInto(out, text + 2) : ReadSigned(out, text);
}

unsigned char hex2byte(const char* text) { return ReadHexByte(text); }
unsigned char hex2byte(const wchar_t* text) { return ReadHexByte(text); }
uint32_t hex2byte4(const char* text) { return ReadHexByte4(text); }
uint32_t hex2byte4(const wchar_t* text) { return ReadHexByte4(text); }

}  // namespace cmn
