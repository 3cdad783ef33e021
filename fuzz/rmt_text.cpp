// Fuzz target of the remote elements' counted text form: arbitrary bytes are read as a list;
// the reader must stay within the text, and what it read must write a text that reads back to
// the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "media/elements/RmtElem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  media::RmtElemList first;
  media::RmtListFromString(std::string(reinterpret_cast<const char*>(data), size), first);
  std::string text;
  media::RmtListToString(first, text);
  media::RmtElemList second;
  media::RmtListFromString(text, second);
  FUZZ_CHECK(second.size() <= first.size());
  std::string again;
  media::RmtListToString(second, again);
  FUZZ_CHECK(again == text);
  return 0;
}
