#include "base/Random.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "base/TimeVal.h"
#include "base/hrt.h"
#include "base/intconv.h"

namespace Random {

namespace {

constexpr std::uint32_t kMultipliers[8] = {13297, 23563, 14303, 3301, 19661, 7027, 23339, 16057};
constexpr std::uint32_t kModuli[8] = {32713, 32717, 32719, 32749, 32713, 32717, 32719, 32749};

constexpr std::uint64_t kTimeUnitsPerSecond = 10000000;  // 100-ns units

// Identifiers made so far in this process; its low 14 bits go into every identifier.
std::atomic<std::uint64_t> uuidgen_counter{0};

// The process-wide generator behind identifiers, made randomized on first use.
struct SharedGenerator {
  std::mutex cs_gen;
  Generator64 gen{true};
};

unsigned long NextSharedRandom() {
  static SharedGenerator shared;
  std::lock_guard<std::mutex> lock(shared.cs_gen);
  return shared.gen.Generate();
}

// Wall-clock time in 100-ns units, with the part below whole seconds taken from the monotonic
// clock, which has finer steps than the wall clock.
std::uint64_t IdentifierTime() {
  FileTimeVal now;
  os::GetSystemTime(now);
  std::uint64_t t = static_cast<std::uint64_t>(now.value);
  const std::uint64_t freq = hrt::GetClockFreq();
  if (freq != 0) {
    const std::uint64_t sub = (hrt::GetClock() % freq) * kTimeUnitsPerSecond / freq;
    t = t / kTimeUnitsPerSecond * kTimeUnitsPerSecond + sub;
  }
  return t;
}

bool HexDigit(wchar_t ch, unsigned& value) {
  const int digit = cmn::HexDigitValue(ch);
  if (digit < 0) return false;
  value = static_cast<unsigned>(digit);
  return true;
}

wchar_t* PutByte(unsigned char b, wchar_t* out) {
  cmn::byte2hex(b, out);
  return out + 2;
}

const UUIDdata& GenerateInto(UUIDdata& id) {
  id.Generate();
  return id;
}

std::uint64_t ReadLittleEndian64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

// ---- BasicGenerator64 ----

BasicGenerator64::BasicGenerator64(bool randomized) {
  if (randomized) {
    InitRandomized();
  } else {
    InitDefinite();
  }
}

void BasicGenerator64::InitDefinite() {
  for (auto& s : s_) s = 1;
  p_ = 0;
}

void BasicGenerator64::InitRandomized() {
  FileTimeVal wall;
  os::GetSystemTime(wall);
  const std::uint64_t mono = hrt::GetClock();
  p_ = static_cast<std::uint32_t>((mono >> 32) + mono);
  const std::uint64_t e = (static_cast<std::uint64_t>(wall.value) + mono) ^ 0xF0F0F0F0DEADBEEFull;
  for (int i = 0; i < 8; ++i) {
    const std::uint32_t b = static_cast<std::uint32_t>((e >> (8 * i)) & 0xFF);
    s_[i] = b != 0 ? b : 1;
  }
}

unsigned long BasicGenerator64::Generate() {
  p_ = p_ * 22695477u + 1u;
  const unsigned k = p_ >> 29;
  unsigned char out[8];
  for (unsigned i = 0; i < 8; ++i) {
    s_[i] = s_[i] * kMultipliers[i] % kModuli[i];
    out[(k + i) % 8] = static_cast<unsigned char>((s_[i] - 1) * 256 / (kModuli[i] - 1));
  }
  return ReadLittleEndian64(out);
}

// ---- Generator64 ----

Generator64::Generator64(bool randomized) : source_(randomized) { InitRandomTank(); }

void Generator64::InitDefinite() {
  source_.InitDefinite();
  InitRandomTank();
}

void Generator64::InitRandomized() {
  source_.InitRandomized();
  InitRandomTank();
}

void Generator64::InitRandomTank() {
  q_ = 1;
  for (auto& v : table_) v = source_.Generate();
}

unsigned long Generator64::Generate() {
  q_ = q_ * 17509u % 32719u;
  const std::uint64_t index = (static_cast<std::uint64_t>(q_) * kTableSize - kTableSize) / 32718u;
  const unsigned long result = table_[index];
  table_[index] = source_.Generate();
  return result;
}

// ---- UUIDdata ----

void UUIDdata::Generate() {
  const std::uint64_t n = uuidgen_counter.fetch_add(1);
  const std::uint64_t t = IdentifierTime();
  const std::uint64_t r = NextSharedRandom();

  bytes[0] = static_cast<unsigned char>(t >> 24);
  bytes[1] = static_cast<unsigned char>(t >> 16);
  bytes[2] = static_cast<unsigned char>(t >> 8);
  bytes[3] = static_cast<unsigned char>(t);
  bytes[4] = static_cast<unsigned char>(t >> 40);
  bytes[5] = static_cast<unsigned char>(t >> 32);
  bytes[6] = static_cast<unsigned char>(0x40 | ((t >> 56) & 0x0F));
  bytes[7] = static_cast<unsigned char>(t >> 48);
  bytes[8] = static_cast<unsigned char>(0x80 | ((n >> 8) & 0x3F));
  bytes[9] = static_cast<unsigned char>(n);
  bytes[10] = static_cast<unsigned char>(r >> 40);
  bytes[11] = static_cast<unsigned char>(r >> 32);
  bytes[12] = static_cast<unsigned char>(r >> 24);
  bytes[13] = static_cast<unsigned char>(r >> 16);
  bytes[14] = static_cast<unsigned char>(r >> 8);
  bytes[15] = static_cast<unsigned char>(r);
}

bool UUIDdata::operator==(const UUIDdata& other) const { return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0; }

bool UUIDdata::operator<(const UUIDdata& other) const {
  const std::uint64_t a = ReadLittleEndian64(bytes), b = ReadLittleEndian64(other.bytes);
  if (a != b) return a < b;
  return ReadLittleEndian64(bytes + 8) < ReadLittleEndian64(other.bytes + 8);
}

std::uint8_t UUIDdata::GetHash8() const {
  unsigned sum = 0;
  for (unsigned char b : bytes) sum += b;
  return static_cast<std::uint8_t>(sum);
}

std::uint16_t UUIDdata::GetHash16() const {
  unsigned even = 0, odd = 0;
  for (int i = 0; i < 16; i += 2) {
    even += bytes[i];
    odd += bytes[i + 1];
  }
  return static_cast<std::uint16_t>(even * 256 + odd);
}

std::uint32_t UUIDdata::GetHash32() const {
  std::uint32_t h = 0;
  for (int lane = 0; lane < 4; ++lane) {
    const std::uint32_t sum = bytes[lane] + bytes[lane + 4] + bytes[lane + 8] + bytes[lane + 12];
    h += sum << (8 * (3 - lane));
  }
  return h;
}

std::uint64_t UUIDdata::GetHash64() const {
  std::uint32_t high = 0, low = 0;
  for (int lane = 0; lane < 4; ++lane) {
    high += static_cast<std::uint32_t>(bytes[lane] + bytes[lane + 8]) << (8 * (3 - lane));
    low += static_cast<std::uint32_t>(bytes[lane + 4] + bytes[lane + 12]) << (8 * (3 - lane));
  }
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

wchar_t* UUIDdata::FormatGUID(wchar_t* out) const {
  wchar_t* p = out;
  for (int i = 3; i >= 0; --i) p = PutByte(bytes[i], p);
  *p++ = L'-';
  p = PutByte(bytes[5], p);
  p = PutByte(bytes[4], p);
  *p++ = L'-';
  p = PutByte(bytes[7], p);
  p = PutByte(bytes[6], p);
  *p++ = L'-';
  for (int i = 8; i < 16; ++i) p = PutByte(bytes[i], p);
  *p = 0;
  return out;
}

// Groups of digit pairs separated by hyphens fill the bytes from the start; every group but the
// fourth is stored reversed, which undoes the order of FormatGUID. A group ends at a hyphen, at
// the end of the text or when the 16 bytes are full. A group is stored only once it is complete,
// so a failure inside a group leaves that group's bytes as they were.
bool UUIDdata::ReadGUID(const wchar_t* text, const wchar_t** end) {
  const auto finish = [end](const wchar_t* at, bool ok) {
    if (end != nullptr) *end = at;
    return ok;
  };
  const wchar_t* p = text;
  unsigned filled = 0;
  for (int group = 0;; ++group) {
    unsigned char read[16];
    unsigned count = 0;
    while (filled + count < 16 && *p != L'-' && *p != 0) {
      unsigned hi = 0, lo = 0;
      if (!HexDigit(p[0], hi) || !HexDigit(p[1], lo)) return finish(p, false);
      read[count++] = static_cast<unsigned char>(hi * 16 + lo);
      p += 2;
    }
    if (count == 0) return finish(p, false);
    for (unsigned i = 0; i < count; ++i) {
      bytes[filled + i] = group == 3 ? read[i] : read[count - 1 - i];
    }
    filled += count;
    if (filled == 16) return finish(p, true);
    if (*p == 0) {
      std::memset(bytes + filled, 0, 16 - filled);
      return finish(p, false);
    }
    ++p;  // the hyphen
  }
}

std::wstring UUIDdata::MakeNewUuid(UUIDdata* out) {
  UUIDdata temp;
  const UUIDdata& id = GenerateInto(out != nullptr ? *out : temp);
  wchar_t text[GetFormattedGuidSize() + 1];
  return id.FormatGUID(text);
}

std::wstring UUIDdata::MakeNewHash32(UUIDdata* out, unsigned* hash) {
  UUIDdata temp;
  const UUIDdata& id = GenerateInto(out != nullptr ? *out : temp);
  const std::uint32_t h = id.GetHash32();
  if (hash != nullptr) *hash = h;
  wchar_t text[9];
  return cmn::int2hex(h, text);
}

std::wstring UUIDdata::MakeNewHash64(UUIDdata* out, unsigned long* hash) {
  UUIDdata temp;
  const UUIDdata& id = GenerateInto(out != nullptr ? *out : temp);
  const std::uint64_t h = id.GetHash64();
  if (hash != nullptr) *hash = h;
  unsigned char le[8];
  for (int i = 0; i < 8; ++i) le[i] = static_cast<unsigned char>(h >> (8 * i));
  wchar_t text[17];
  return cmn::bytes2hex(le, 8, text, 17);
}

}  // namespace Random
