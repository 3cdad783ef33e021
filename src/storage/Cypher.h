// CYPHER: a keyed, self-synchronising bit scrambler. Each output bit is the parity of a 32-bit
// shift register of the clear bits masked with a key word; it hides text, it does not encrypt it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CYPHER {
 public:
  CYPHER() = default;
  virtual ~CYPHER() = default;

  // Key words from the bytes (little-endian, zero-padded), every word made odd; the register and
  // the byte counter start again at 0.
  virtual void SetKey(const unsigned char* key, size_t length);
  // In place. The register and the byte counter carry over to the next call, so a buffer may be
  // worked in pieces. A length of 0 or less, or no key, leaves the bytes unchanged.
  virtual void Scramble(unsigned char* buffer, long length, bool descramble);

 private:
  std::vector<std::uint32_t> words_;
  std::uint32_t register_ = 0;
  std::uint32_t count_ = 0;
};
