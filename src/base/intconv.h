// Integers to and from decimal and hexadecimal text, into caller buffers: no allocation, no
// locks, no exceptions. Each function exists for char and for wchar_t text.
#pragma once

#include <cstdint>
#include <type_traits>

namespace cmn {

// The value of one hexadecimal digit (0-9, a-f, A-F) of any character type, or -1 for any other
// character. The one hex-digit decoder: the number readers here, the JSON parser's escapes, the
// random ids and the password scrambler all read their digits with it.
template <class Ch>
constexpr int HexDigitValue(Ch c) {
  const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Ch>>(c));
  if (u >= '0' && u <= '9') return static_cast<int>(u - '0');
  if (u >= 'a' && u <= 'f') return static_cast<int>(u - 'a' + 10);
  if (u >= 'A' && u <= 'F') return static_cast<int>(u - 'A' + 10);
  return -1;
}

// Writes the decimal digits of value, most significant first; returns the position after them.
// No terminating zero.
template <class U, class Ch>
Ch* recurse_digit(U value, Ch* out);

// Decimal writers; each writes a terminating zero and returns the start of the buffer.
// Room needed: 11 characters for 32-bit values, 21 for 64-bit ones, terminator included.
char* uint2ch(unsigned int value, char* out);
wchar_t* uint2ch(unsigned int value, wchar_t* out);
char* uint2ch(unsigned long value, char* out);
wchar_t* uint2ch(unsigned long value, wchar_t* out);
char* int2ch(int value, char* out);
wchar_t* int2ch(int value, wchar_t* out);
char* int2ch(long value, char* out);
wchar_t* int2ch(long value, wchar_t* out);

// Fixed-width upper-case hexadecimal (2, 4 and 8 digits) with a terminating zero; return `out`.
char* byte2hex(unsigned char value, char* out);
wchar_t* byte2hex(unsigned char value, wchar_t* out);
char* short2hex(unsigned short value, char* out);
wchar_t* short2hex(unsigned short value, wchar_t* out);
char* int2hex(unsigned int value, char* out);
wchar_t* int2hex(unsigned int value, wchar_t* out);

// Two digits per byte, as many bytes as fit into outSize characters with the terminating zero
// (outSize 0: no limit). Null data writes nothing; returns `out`.
char* bytes2hex(const void* data, unsigned int length, char* out, unsigned int outSize);
wchar_t* bytes2hex(const void* data, unsigned int length, wchar_t* out, unsigned int outSize);

// Readers of zero-terminated text. They skip nothing and return true only when the whole text
// was taken; an empty text is accepted.
// Decimal digits only; `out` is reset to 0 first and holds the digits read before a failure.
bool ch2uint(unsigned int& out, const char* text);
bool ch2uint(unsigned int& out, const wchar_t* text);
// Optional sign, then decimal digits; `out` is written only on success (sign alone gives 0).
bool ch2int(int& out, const char* text);
bool ch2int(int& out, const wchar_t* text);
// Hexadecimal digits, accumulated onto the value `out` holds on entry (start from 0);
// fails when a digit would push bits out of the 32-bit value.
bool hex2uint(unsigned int& out, const char* text);
bool hex2uint(unsigned int& out, const wchar_t* text);
bool hex2int(int& out, const char* text);
bool hex2int(int& out, const wchar_t* text);
// "0x"/"0X" followed by hexadecimal digits as hex2uint/hex2int, anything else as ch2uint/ch2int.
bool str2uint(unsigned int& out, const char* text);
bool str2uint(unsigned int& out, const wchar_t* text);
bool str2int(int& out, const char* text);
bool str2int(int& out, const wchar_t* text);

// One or two leading hexadecimal digits; 0 for null or a non-digit start.
unsigned char hex2byte(const char* text);
unsigned char hex2byte(const wchar_t* text);
// Four digit pairs, the first pair in the lowest byte; pairs past the end count as 0.
uint32_t hex2byte4(const char* text);
uint32_t hex2byte4(const wchar_t* text);

}  // namespace cmn
