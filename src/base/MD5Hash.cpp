/*
 * Computes MD5 digests from data that arrives in pieces of any size. ProcessDataToHash joins the
 * pieces into 64-byte blocks, keeping an unfinished block in m_buffer, and HashBlocks folds whole
 * blocks into m_state. CompleteHash pads the rest and copies the state into m_digest, which the
 * text and comparison methods use only while m_complete is set. The order is therefore reset,
 * feed, complete, and the CalculateHash functions run it in one call.
 */
#include "base/MD5Hash.h"

#include "base/fsapi.h"
#include "base/intconv.h"

#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace cmn {

namespace {

// Words are read and the digest written in memory order; both are little-endian in MD5.
static_assert(std::endian::native == std::endian::little, "MD5 words are taken straight from memory");
// The digest of wide text depends on this width: the same text in two-byte characters would give
// another result.
static_assert(sizeof(wchar_t) == 4, "wide characters are hashed as four bytes each");

constexpr std::uint32_t kInitialState[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
constexpr unsigned kFileChunk = 65536;

// Copied with memcpy because the block may be the caller's own memory, which need not be aligned
// for 32-bit reads.
inline std::uint32_t Word(const unsigned char* p, int i) {
  std::uint32_t w;
  std::memcpy(&w, p + 4 * i, 4);
  return w;
}

// Each step adds the message word and constant first: they do not wait for the previous step's
// result, so only the round function, the rotation and one addition sit on the dependency chain.
// In the second round the two halves of the selection have no bits in common, so they are added
// one after the other and the half without b is ready early.
#define MD5_STEP(f, a, b, c, d, k, t, s) \
  a += Word(block, k) + (t); \
  a += f(b, c, d); \
  a = std::rotl(a, s) + b;

#define MD5_STEP_G(a, b, c, d, k, t, s) \
  a += Word(block, k) + (t); \
  a += ~d & c; \
  a += d & b; \
  a = std::rotl(a, s) + b;

// Selects y where a bit of x is 1 and z where it is 0, without needing the complement of x: for x
// = 1 it gives z ^ (y ^ z) = y, for x = 0 just z.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_H(x, y, z) ((x) ^ ((y) ^ (z)))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

// The compression function over whole 64-byte blocks, the state kept in registers throughout.
void HashBlocks(std::uint32_t state[4], const unsigned char* block, std::size_t blocks) {
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (; blocks != 0; --blocks, block += 64) {
    // The state before the block is added back after the 64 steps, and the sum is the input of the
    // next block.
    const std::uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

    // A step changes only its first argument, so the variables trade roles from line to line
    // instead of being moved. With i counting from 0 within a round, the message word is i in the
    // first round, (5i + 1) mod 16 in the second, (3i + 5) mod 16 in the third and 7i mod 16 in
    // the fourth. A swapped line still compiles but changes every digest.
    MD5_STEP(MD5_F, a, b, c, d, 0, 0xD76AA478, 7)
    MD5_STEP(MD5_F, d, a, b, c, 1, 0xE8C7B756, 12)
    MD5_STEP(MD5_F, c, d, a, b, 2, 0x242070DB, 17)
    MD5_STEP(MD5_F, b, c, d, a, 3, 0xC1BDCEEE, 22)
    MD5_STEP(MD5_F, a, b, c, d, 4, 0xF57C0FAF, 7)
    MD5_STEP(MD5_F, d, a, b, c, 5, 0x4787C62A, 12)
    MD5_STEP(MD5_F, c, d, a, b, 6, 0xA8304613, 17)
    MD5_STEP(MD5_F, b, c, d, a, 7, 0xFD469501, 22)
    MD5_STEP(MD5_F, a, b, c, d, 8, 0x698098D8, 7)
    MD5_STEP(MD5_F, d, a, b, c, 9, 0x8B44F7AF, 12)
    MD5_STEP(MD5_F, c, d, a, b, 10, 0xFFFF5BB1, 17)
    MD5_STEP(MD5_F, b, c, d, a, 11, 0x895CD7BE, 22)
    MD5_STEP(MD5_F, a, b, c, d, 12, 0x6B901122, 7)
    MD5_STEP(MD5_F, d, a, b, c, 13, 0xFD987193, 12)
    MD5_STEP(MD5_F, c, d, a, b, 14, 0xA679438E, 17)
    MD5_STEP(MD5_F, b, c, d, a, 15, 0x49B40821, 22)

    MD5_STEP_G(a, b, c, d, 1, 0xF61E2562, 5)
    MD5_STEP_G(d, a, b, c, 6, 0xC040B340, 9)
    MD5_STEP_G(c, d, a, b, 11, 0x265E5A51, 14)
    MD5_STEP_G(b, c, d, a, 0, 0xE9B6C7AA, 20)
    MD5_STEP_G(a, b, c, d, 5, 0xD62F105D, 5)
    MD5_STEP_G(d, a, b, c, 10, 0x02441453, 9)
    MD5_STEP_G(c, d, a, b, 15, 0xD8A1E681, 14)
    MD5_STEP_G(b, c, d, a, 4, 0xE7D3FBC8, 20)
    MD5_STEP_G(a, b, c, d, 9, 0x21E1CDE6, 5)
    MD5_STEP_G(d, a, b, c, 14, 0xC33707D6, 9)
    MD5_STEP_G(c, d, a, b, 3, 0xF4D50D87, 14)
    MD5_STEP_G(b, c, d, a, 8, 0x455A14ED, 20)
    MD5_STEP_G(a, b, c, d, 13, 0xA9E3E905, 5)
    MD5_STEP_G(d, a, b, c, 2, 0xFCEFA3F8, 9)
    MD5_STEP_G(c, d, a, b, 7, 0x676F02D9, 14)
    MD5_STEP_G(b, c, d, a, 12, 0x8D2A4C8A, 20)

    MD5_STEP(MD5_H, a, b, c, d, 5, 0xFFFA3942, 4)
    MD5_STEP(MD5_H, d, a, b, c, 8, 0x8771F681, 11)
    MD5_STEP(MD5_H, c, d, a, b, 11, 0x6D9D6122, 16)
    MD5_STEP(MD5_H, b, c, d, a, 14, 0xFDE5380C, 23)
    MD5_STEP(MD5_H, a, b, c, d, 1, 0xA4BEEA44, 4)
    MD5_STEP(MD5_H, d, a, b, c, 4, 0x4BDECFA9, 11)
    MD5_STEP(MD5_H, c, d, a, b, 7, 0xF6BB4B60, 16)
    MD5_STEP(MD5_H, b, c, d, a, 10, 0xBEBFBC70, 23)
    MD5_STEP(MD5_H, a, b, c, d, 13, 0x289B7EC6, 4)
    MD5_STEP(MD5_H, d, a, b, c, 0, 0xEAA127FA, 11)
    MD5_STEP(MD5_H, c, d, a, b, 3, 0xD4EF3085, 16)
    MD5_STEP(MD5_H, b, c, d, a, 6, 0x04881D05, 23)
    MD5_STEP(MD5_H, a, b, c, d, 9, 0xD9D4D039, 4)
    MD5_STEP(MD5_H, d, a, b, c, 12, 0xE6DB99E5, 11)
    MD5_STEP(MD5_H, c, d, a, b, 15, 0x1FA27CF8, 16)
    MD5_STEP(MD5_H, b, c, d, a, 2, 0xC4AC5665, 23)

    MD5_STEP(MD5_I, a, b, c, d, 0, 0xF4292244, 6)
    MD5_STEP(MD5_I, d, a, b, c, 7, 0x432AFF97, 10)
    MD5_STEP(MD5_I, c, d, a, b, 14, 0xAB9423A7, 15)
    MD5_STEP(MD5_I, b, c, d, a, 5, 0xFC93A039, 21)
    MD5_STEP(MD5_I, a, b, c, d, 12, 0x655B59C3, 6)
    MD5_STEP(MD5_I, d, a, b, c, 3, 0x8F0CCC92, 10)
    MD5_STEP(MD5_I, c, d, a, b, 10, 0xFFEFF47D, 15)
    MD5_STEP(MD5_I, b, c, d, a, 1, 0x85845DD1, 21)
    MD5_STEP(MD5_I, a, b, c, d, 8, 0x6FA87E4F, 6)
    MD5_STEP(MD5_I, d, a, b, c, 15, 0xFE2CE6E0, 10)
    MD5_STEP(MD5_I, c, d, a, b, 6, 0xA3014314, 15)
    MD5_STEP(MD5_I, b, c, d, a, 13, 0x4E0811A1, 21)
    MD5_STEP(MD5_I, a, b, c, d, 4, 0xF7537E82, 6)
    MD5_STEP(MD5_I, d, a, b, c, 11, 0xBD3AF235, 10)
    MD5_STEP(MD5_I, c, d, a, b, 2, 0x2AD7D2BB, 15)
    MD5_STEP(MD5_I, b, c, d, a, 9, 0xEB86D391, 21)

    a += a0;
    b += b0;
    c += c0;
    d += d0;
  }
  state[0] = a;
  state[1] = b;
  state[2] = c;
  state[3] = d;
}

#undef MD5_STEP
#undef MD5_STEP_G
#undef MD5_F
#undef MD5_H
#undef MD5_I

}  // namespace

MD5Hash::MD5Hash() { ResetHash(); }

void MD5Hash::ResetHash() {
  std::memcpy(m_state, kInitialState, sizeof(m_state));
  // The number of bytes waiting in m_buffer is derived from this count, so zero also means an
  // empty buffer.
  m_count[0] = m_count[1] = 0;
  std::memset(m_digest, 0, sizeof(m_digest));
  std::memset(m_buffer, 0, sizeof(m_buffer));
  m_complete = false;
}

void MD5Hash::ProcessDataToHash(const void* data, unsigned long length) {
  if (length == 0) return;
  const auto* in = static_cast<const unsigned char*>(data);
  std::uint64_t bits = (std::uint64_t{m_count[1]} << 32) | m_count[0];
  // The low six bits of the byte count give the fill of the buffer: after 70 bytes the count is
  // 560 bits, 560 >> 3 is 70, and 70 & 63 leaves 6 bytes waiting.
  std::size_t used = static_cast<std::size_t>(bits >> 3) & 63;
  bits += std::uint64_t{length} << 3;
  m_count[0] = static_cast<std::uint32_t>(bits);
  m_count[1] = static_cast<std::uint32_t>(bits >> 32);

  if (used != 0) {
    const std::size_t room = 64 - used;
    // Only a piece that leaves the block unfinished stops here. With 60 bytes waiting, 4 more fill
    // the block and it is hashed at once, so the buffer never holds 64 bytes between calls.
    if (length < room) {
      std::memcpy(m_buffer + used, in, length);
      return;
    }
    std::memcpy(m_buffer + used, in, room);
    HashBlocks(m_state, m_buffer, 1);
    in += room;
    length -= room;
  }
  const std::size_t blocks = length / 64;
  // With no whole block left this just writes the state back unchanged.
  HashBlocks(m_state, in, blocks);
  in += blocks * 64;
  length -= blocks * 64;
  // The buffer is empty at this point, so the tail goes to its start, where the next call or
  // CompleteHash finds it by the bit count.
  if (length != 0) std::memcpy(m_buffer, in, length);
}

void MD5Hash::CompleteHash() {
  // Read before padding, since the stored length covers the message alone.
  const std::uint64_t bits = (std::uint64_t{m_count[1]} << 32) | m_count[0];
  std::size_t used = static_cast<std::size_t>(bits >> 3) & 63;
  // At most 63 bytes are waiting, so the marker byte has room.
  m_buffer[used++] = 0x80;
  // The last 8 bytes of the final block hold the length. A message of 55 bytes reaches 56 with the
  // marker and fits in one block; one of 56 reaches 57, so this block is filled with zeros and
  // hashed, and the length goes into another.
  if (used > 56) {
    std::memset(m_buffer + used, 0, 64 - used);
    HashBlocks(m_state, m_buffer, 1);
    used = 0;
  }
  std::memset(m_buffer + used, 0, 56 - used);
  std::memcpy(m_buffer + 56, &bits, 8);
  HashBlocks(m_state, m_buffer, 1);
  std::memcpy(m_digest, m_state, sizeof(m_digest));
  m_complete = true;
}

// Null data is accepted with length 0, as ProcessDataToHash then returns before using the pointer.
bool MD5Hash::CalculateHash(const void* data, unsigned long length) {
  ResetHash();
  ProcessDataToHash(data, length);
  CompleteHash();
  return true;
}

bool MD5Hash::CalculateHash(const std::string& text) { return CalculateHash(text.data(), text.size()); }

bool MD5Hash::CalculateHash(const std::wstring& text) {
  return CalculateHash(text.data(), text.size() * sizeof(wchar_t));
}

bool MD5Hash::CalculateFileHash(const wchar_t* path) {
  // Done before the path is checked, so that a failed call does not leave the digest of an earlier
  // one readable.
  ResetHash();
  if (path == nullptr) return false;
  const fs::Owned<fs::IFile> file(fs::fsys->OpenFile(path, fs::OpenRead | fs::OpenNoBlock));
  if (!file) return false;
  std::uint64_t remaining = 0;
  bool done = false;
  // An empty file skips the loop with done still false and ends as a failure.
  if (file->GetSize(remaining) && remaining != 0) {
    const std::unique_ptr<unsigned char[]> chunk(new unsigned char[kFileChunk]);
    for (;;) {
      // Never past the size taken at the start, so a growing file still ends; a shrinking one
      // reads nothing before its end and fails rather than give the digest of a part.
      const auto wanted = static_cast<std::uint32_t>(remaining < kFileChunk ? remaining : kFileChunk);
      std::uint32_t got = 0;
      // A read may return less than was asked for; the loop goes on with what remains. A file of
      // 150000 bytes read in full chunks takes 65536, 65536 and 18928.
      if (!file->Read(chunk.get(), wanted, got) || got == 0) break;
      ProcessDataToHash(chunk.get(), got);
      remaining -= got;
      if (remaining == 0) {
        done = true;
        break;
      }
    }
  }
  // Blocks read before the failure are already in the state, so it is cleared for the next use.
  if (!done) {
    ResetHash();
    return false;
  }
  CompleteHash();
  return true;
}

std::string MD5Hash::GetHashAsString() const {
  if (!m_complete) return std::string();
  char text[33];
  bytes2hex(m_digest, sizeof(m_digest), text, sizeof(text));
  return std::string(text, 32);
}

// Two unfinished objects are equal even when they were fed different data.
bool MD5Hash::operator==(const MD5Hash& other) const {
  if (m_complete != other.m_complete) return false;
  return !m_complete || std::memcmp(m_digest, other.m_digest, sizeof(m_digest)) == 0;
}

bool MD5Hash::operator<(const MD5Hash& other) const {
  // When only one side is complete, the unfinished one is the smaller, which keeps the order
  // consistent for sorted containers.
  if (m_complete != other.m_complete) return other.m_complete;
  return m_complete && std::memcmp(m_digest, other.m_digest, sizeof(m_digest)) < 0;
}

std::string CalculateMD5StringHash(const wchar_t* text) {
  // Checked first because wcslen must not be given a null pointer.
  if (text == nullptr) throw std::logic_error("CalculateMD5StringHash: null text");
  MD5Hash hash;
  hash.CalculateHash(text, std::wcslen(text) * sizeof(wchar_t));
  return hash.GetHashAsString();
}

std::string CalculateMD5BufferHash(const void* data, unsigned long length) {
  MD5Hash hash;
  hash.CalculateHash(data, length);
  return hash.GetHashAsString();
}

std::string CalculateMD5FileHash(const wchar_t* path) {
  MD5Hash hash;
  return hash.CalculateFileHash(path) ? hash.GetHashAsString() : std::string();
}

}  // namespace cmn
