// Where the frames of an MPEG audio file lie between the tags other programs put around them:
// ID3v2 tags in front, an APEv2 tag, a Lyrics3 v2 tag and an ID3v1 tag at the end. Every size
// read from a tag is checked against the region it claims to lie in before it is used.
#pragma once

#include <cstdint>

#include "media/files/IAbstractFileReader.h"

namespace media {

struct MpegTagSizes {
  std::uint64_t id3v1 = 0;
  std::uint64_t id3v2 = 0;
  std::uint64_t lyrics3 = 0;
  std::uint64_t apev2 = 0;
};

// Each probe looks at the region [0, regionEnd) of the file and gives the tag's size in bytes,
// 0 when there is none (also when a read fails or comes short).
// 128 when the 128 bytes before regionEnd start with "TAG" (regionEnd of at least 129).
std::uint64_t GetTagSizeID3V1(IAbstractFileReader& reader, std::uint64_t regionEnd);
// The total of the "ID3" tags in a row from offset 0, each ending before regionEnd.
std::uint64_t GetTagSizeID3V2(IAbstractFileReader& reader, std::uint64_t regionEnd);
// A tag ending in six decimal digits and "LYRICS200" just before regionEnd.
std::uint64_t GetTagSizeLyrics200(IAbstractFileReader& reader, std::uint64_t regionEnd);
// A tag whose 32-byte "APETAGEX" footer ends at regionEnd; its header is counted as well.
std::uint64_t GetTagSizeApeV2(IAbstractFileReader& reader, std::uint64_t regionEnd);

// The byte range of the MPEG data in a file of fileSize bytes; false when the reader is not open
// or the tags leave no room for audio.
bool LocateMpegStreamData(IAbstractFileReader& reader, std::uint64_t fileSize, std::uint64_t& streamStart,
                          std::uint64_t& streamSize, MpegTagSizes& tags);

}  // namespace media
