// Fuzz target of the MPEG tag locator on arbitrary bytes taken as a whole file: the stream range
// it finds lies inside the file, the tags it removes add up to the rest, and every lock it takes
// is released.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "media/files/MemoryFileReader.h"
#include "media/files/MpegTags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  media::MemoryFileReader reader(data, size);
  std::uint64_t start = 0, length = 0;
  media::MpegTagSizes tags;
  if (media::LocateMpegStreamData(reader, size, start, length, tags)) {
    FUZZ_CHECK(length != 0);
    FUZZ_CHECK(start + length <= size);
    FUZZ_CHECK(start == tags.id3v2);
    FUZZ_CHECK(tags.id3v1 + tags.id3v2 + tags.lyrics3 + tags.apev2 + length == size);
    FUZZ_CHECK(tags.id3v1 == 0 || tags.id3v1 == 128);
    FUZZ_CHECK(tags.lyrics3 == 0 || tags.id3v1 != 0);
  }
  FUZZ_CHECK(reader.GetLockDepth() == 0);
  for (std::uint64_t end : {std::uint64_t{size}, std::uint64_t{size / 2}}) {
    FUZZ_CHECK(media::GetTagSizeID3V2(reader, end) < (end == 0 ? 1 : end));
    FUZZ_CHECK(media::GetTagSizeID3V1(reader, end) <= 128);
    const std::uint64_t lyrics = media::GetTagSizeLyrics200(reader, end);
    FUZZ_CHECK(lyrics == 0 || (lyrics >= 15 && lyrics <= 999999 + 15));
  }
  FUZZ_CHECK(reader.GetLockDepth() == 0);
  return 0;
}
