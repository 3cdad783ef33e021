// The program's own 64-bit pseudo-random generators and its 128-bit unique identifiers.
// Identifiers are for naming things (operations, streams, profiles); nothing here is fit for secrets.
#pragma once

#include <cstdint>
#include <string>

namespace Random {

// Eight small multiplicative congruential generators whose output bytes are placed by a rotating
// linear congruential state. Not locked: one owner at a time.
class BasicGenerator64 {
 public:
  explicit BasicGenerator64(bool randomized);

  // A fixed, repeatable sequence.
  void InitDefinite();
  // Seeded from the wall clock and the monotonic clock.
  void InitRandomized();
  unsigned long Generate();

 private:
  std::uint32_t s_[8];
  std::uint32_t p_;
};

// A shuffle table of 119 values over BasicGenerator64: each output is taken from a slot chosen by
// a third generator and the slot is refilled. Not locked: one owner at a time.
class Generator64 {
 public:
  static constexpr unsigned kTableSize = 119;

  explicit Generator64(bool randomized);

  void InitDefinite();
  void InitRandomized();
  // Refills the table from the source as it stands.
  void InitRandomTank();
  unsigned long Generate();

 private:
  BasicGenerator64 source_;
  std::uint32_t q_;
  unsigned long table_[kTableSize];
};

// A 128-bit identifier: time, a process-wide counter and 48 random bits. All zero means none.
// Its text form is 35 upper-case characters: bytes 3..0, 5..4, 7..6 and 8..15, joined by hyphens.
struct UUIDdata {
  unsigned char bytes[16] = {};

  // Fills a new identifier; safe from any thread.
  void Generate();

  bool operator==(const UUIDdata& other) const;
  bool operator!=(const UUIDdata& other) const { return !(*this == other); }
  // Bytes 0..7, then 8..15, each half read as a little-endian 64-bit number.
  bool operator<(const UUIDdata& other) const;

  std::uint8_t GetHash8() const;
  std::uint16_t GetHash16() const;
  std::uint32_t GetHash32() const;
  std::uint64_t GetHash64() const;

  static constexpr unsigned GetFormattedGuidSize() { return 35; }
  // Writes the text and a terminating zero (36 characters); returns out.
  wchar_t* FormatGUID(wchar_t* out) const;
  // Reads a text form: true when all 16 bytes were read, *end (when not null) after the last
  // digit pair; false otherwise, *end at the point of failure. See the notes in the source.
  bool ReadGUID(const wchar_t* text, const wchar_t** end);

  // Generate into out (a temporary when null) and return the text.
  static std::wstring MakeNewUuid(UUIDdata* out);
  // Generate, then the 32-bit hash as 8 upper-case hex digits (stored into hash when not null).
  static std::wstring MakeNewHash32(UUIDdata* out, unsigned* hash);
  // Generate, then the 64-bit hash as 16 upper-case hex digits, least significant byte first.
  static std::wstring MakeNewHash64(UUIDdata* out, unsigned long* hash);
};

}  // namespace Random
