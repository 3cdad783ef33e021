// Fuzz target of the mail-server password's decoder: the input is read as the scrambled text a
// server sends, with a fixed key and prefix. A text that decodes encodes again to one that
// decodes to the same secret; the input taken as a secret survives its own encoding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "storage/EncryptHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const EncryptHelper helper("fuzz-key\x7f\x80", "PrefixText");
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string secret = "unchanged";
  if (helper.Decode(text, secret)) {
    std::string again, back;
    FUZZ_CHECK(helper.Encode(secret, again));
    FUZZ_CHECK(helper.Decode(again, back) && back == secret);
  } else {
    FUZZ_CHECK(secret == "unchanged");
  }
  std::string encoded, decoded;
  FUZZ_CHECK(helper.Encode(text, encoded));
  FUZZ_CHECK(encoded.find_first_not_of("0123456789abcdef") == std::string::npos);
  FUZZ_CHECK(helper.Decode(encoded, decoded) && decoded == text);
  return 0;
}
