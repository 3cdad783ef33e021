#include "storage/Cypher.h"

#include <bit>

void CYPHER::SetKey(const unsigned char* key, size_t length) {
  words_.assign((length + 3) / 4, 0);
  for (size_t i = 0; i < length; ++i) words_[i / 4] |= static_cast<std::uint32_t>(key[i]) << (8 * (i % 4));
  // An odd word makes each output bit its clear bit XOR the other masked bits: reversible.
  for (auto& w : words_) {
    if ((w & 1) == 0) w = ~w;
  }
  register_ = 0;
  count_ = 0;
}

void CYPHER::Scramble(unsigned char* buffer, long length, bool descramble) {
  if (length <= 0 || words_.empty()) return;
  for (long i = 0; i < length; ++i) {
    const std::uint32_t word = words_[(count_ / 4) % words_.size()];
    unsigned in = buffer[i], out = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      const std::uint32_t x = (in >> bit) & 1;
      register_ = (register_ << 1) | x;
      const std::uint32_t y = std::popcount(word & register_) & 1;
      // The register always holds clear bits: when descrambling, the result is the clear bit.
      if (descramble) register_ = (register_ & ~1u) | y;
      out |= y << bit;
    }
    buffer[i] = static_cast<unsigned char>(out);
    ++count_;
  }
}
