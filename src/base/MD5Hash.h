// MD5 digests of memory, strings and files, fed incrementally or in one call, given as 16 bytes
// or as 32 upper-case hexadecimal characters.
#pragma once

#include <cstdint>
#include <string>

namespace cmn {

class MD5Hash {
 public:
  MD5Hash();
  virtual ~MD5Hash() = default;

  void ResetHash();
  // Any length in any number of calls. Whole blocks are hashed straight from `data`.
  void ProcessDataToHash(const void* data, unsigned long length);
  // Pads, hashes the bit count and keeps the digest. Feeding more afterwards needs a reset first.
  void CompleteHash();

  // Reset, feed, complete; always true.
  bool CalculateHash(const void* data, unsigned long length);
  bool CalculateHash(const std::string& text);
  // Four bytes per character, least significant first; no terminating zero.
  bool CalculateHash(const std::wstring& text);
  // False for a file that cannot be opened or read, and for an empty one (no digest then).
  bool CalculateFileHash(const wchar_t* path);

  // Null until the hash is complete.
  const unsigned char* GetHashDataPtr() const { return m_complete ? m_digest : nullptr; }
  // Empty until the hash is complete.
  std::string GetHashAsString() const;

  // Objects without a digest are equal to each other and below any with one; digests compare
  // by their bytes.
  bool operator==(const MD5Hash& other) const;
  bool operator!=(const MD5Hash& other) const { return !(*this == other); }
  bool operator<(const MD5Hash& other) const;

 private:
  std::uint32_t m_state[4];
  std::uint32_t m_count[2];  // bits fed so far: low, high
  unsigned char m_digest[16];
  unsigned char m_buffer[64];
  bool m_complete;
};

// Digest texts from a fresh object each.
// Throws std::logic_error for a null text; an empty text gives the digest of no input.
std::string CalculateMD5StringHash(const wchar_t* text);
std::string CalculateMD5BufferHash(const void* data, unsigned long length);
// Empty when the file cannot be hashed (missing, unreadable or empty).
std::string CalculateMD5FileHash(const wchar_t* path);

}  // namespace cmn
