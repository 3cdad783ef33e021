#include "storage/EncryptHelper.h"

#include <cstring>
#include <vector>

#include "base/Random.h"
#include "base/intconv.h"
#include "storage/Cypher.h"

namespace {

// Fixed offset added to the position of each clear byte before it is mixed in.
constexpr unsigned kPositionOffset = 0x5A;

unsigned char PositionMask(size_t position) { return static_cast<unsigned char>((position + kPositionOffset) % 256); }

// Working bytes that held the secret are overwritten before they are released; the volatile
// writes keep the compiler from dropping the overwrite of memory about to be freed.
class WorkBuffer {
 public:
  explicit WorkBuffer(size_t size) : bytes_(size) {}
  ~WorkBuffer() {
    volatile unsigned char* p = bytes_.data();
    for (size_t i = 0; i < bytes_.size(); ++i) p[i] = 0xFF;
  }
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;

  unsigned char* data() { return bytes_.data(); }
  unsigned char& operator[](size_t i) { return bytes_[i]; }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<unsigned char> bytes_;
};

// Key setup as every call does it: the key up to its first zero byte.
void SetUp(CYPHER& cypher, const std::string& key) {
  cypher.SetKey(reinterpret_cast<const unsigned char*>(key.c_str()), std::strlen(key.c_str()));
}

// The stored format reads any other character as 15.
unsigned HexValue(char ch) {
  const int digit = cmn::HexDigitValue(ch);
  return digit < 0 ? 15u : static_cast<unsigned>(digit);
}

}  // namespace

EncryptHelper::EncryptHelper(const std::string& key, const std::string& prefix)
    : key_(key), prefix_(prefix), prefixLength_(prefix.size()) {}

bool EncryptHelper::Encode(const std::string& secret, std::string& out) const {
  if (prefixLength_ == 0) return false;
  const size_t p = prefixLength_, n = secret.size();
  // Filler from a generator of our own: seeded from the clocks like the C library's would be,
  // without disturbing the process-wide one.
  Random::Generator64 random(true);
  const auto randomByte = [&random] { return static_cast<unsigned char>(random.Generate()); };

  WorkBuffer b(3 * p + 2 * n);
  size_t at = 0;
  for (size_t i = 0; i < p; ++i) b[at++] = randomByte();
  for (size_t j = 0; j < p; ++j) {
    b[at++] = static_cast<unsigned char>(prefix_[j]) ^ PositionMask(j);
    b[at++] = randomByte();
  }
  for (size_t i = 0; i < n; ++i) {
    b[at++] = static_cast<unsigned char>(secret[i]) ^ PositionMask(i);
    b[at++] = randomByte();
  }

  CYPHER cypher;
  SetUp(cypher, key_);
  cypher.Scramble(b.data(), static_cast<long>(b.size()), false);
  return BytesToHex(b.data(), b.size(), out);
}

bool EncryptHelper::Decode(const std::string& hex, std::string& out) const {
  if (prefixLength_ == 0) return false;
  const size_t p = prefixLength_, n = hex.size() / 2;
  if (n < 3 * p) return false;

  WorkBuffer b(n);
  for (size_t i = 0; i < n; ++i)
    b[i] = static_cast<unsigned char>(HexValue(hex[2 * i]) * 16 + HexValue(hex[2 * i + 1]));
  CYPHER cypher;
  SetUp(cypher, key_);
  cypher.Scramble(b.data(), static_cast<long>(n), true);

  for (size_t j = 0; j < p; ++j) {
    if ((b[p + 2 * j] ^ PositionMask(j)) != static_cast<unsigned char>(prefix_[j])) return false;
  }
  const size_t m = (n - 3 * p) / 2;
  WorkBuffer secret(m);
  for (size_t k = 0; k < m; ++k) secret[k] = b[3 * p + 2 * k] ^ PositionMask(k);
  out.assign(m == 0 ? "" : reinterpret_cast<const char*>(secret.data()), m);
  return true;
}

bool EncryptHelper::BytesToHex(const unsigned char* bytes, size_t count, std::string& out) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out.resize(2 * count);
  for (size_t i = 0; i < count; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out.size() == 2 * count;
}
