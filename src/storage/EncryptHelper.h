// EncryptHelper: scrambles a stored secret (a mail-server password) with a caller's key into
// lowercase hex text and back. It obscures the secret; it is no encryption.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The key and the prefix come from the caller (its key holder), never from this class. The prefix,
// mixed in, lets decoding tell a wrong key; random filler makes each encoding of a secret differ.
// Holds no state between calls; one thread at a time.
class EncryptHelper {
 public:
  EncryptHelper(const std::string& key, const std::string& prefix);

  // False, out unchanged, when the prefix is empty.
  bool Encode(const std::string& secret, std::string& out) const;
  // False, out unchanged, for an empty prefix, a text too short or a wrong key or prefix. Both
  // cases of hex digits read; any other character counts as 15; an odd last character is ignored.
  bool Decode(const std::string& hex, std::string& out) const;

  // Two lowercase digits per byte, high nibble first; out is replaced.
  static bool BytesToHex(const unsigned char* bytes, size_t count, std::string& out);

 private:
  std::string key_;
  std::string prefix_;
  std::uint64_t prefixLength_;
};
