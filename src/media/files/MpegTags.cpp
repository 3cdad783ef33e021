/*
 * Probes a file for metadata tags and narrows its byte range to the audio between them. The probes
 * keep no state and work alone. The locating function runs them from the outer tags inwards,
 * passing each trailing probe a region end already moved past the tags found behind it.
 */
#include "media/files/MpegTags.h"

#include <cstring>

namespace media {

namespace {

// Exactly n bytes at the offset, under the reader's lock.
bool ReadAt(IAbstractFileReader& reader, std::uint64_t offset, unsigned char* out, std::uint32_t n) {
  // The lock spans seek and read, so no other holder can move the file position in between.
  FileReaderLock lock(reader);
  std::uint32_t got = 0;
  if (!reader.IsFileOpened() || !SeekFromStart(reader, offset)) return false;
  return reader.ReadRawFileBytes(out, n, got) && got == n;
}

std::uint64_t Le32(const unsigned char* p) {
  return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16 | std::uint64_t{p[3]} << 24;
}

}  // namespace

std::uint64_t GetTagSizeID3V1(IAbstractFileReader& reader, std::uint64_t regionEnd) {
  if (regionEnd < 129) return 0;
  unsigned char b[3];
  if (!ReadAt(reader, regionEnd - 128, b, 3)) return 0;
  return std::memcmp(b, "TAG", 3) == 0 ? 128 : 0;
}

std::uint64_t GetTagSizeID3V2(IAbstractFileReader& reader, std::uint64_t regionEnd) {
  std::uint64_t offset = 0;
  for (;;) {
    unsigned char h[10];
    if (!ReadAt(reader, offset, h, 10)) break;
    if (std::memcmp(h, "ID3", 3) != 0 || h[3] == 0xFF || h[4] == 0xFF) break;
    // The OR exceeds 0x7F as soon as one size byte has its top bit set; such bytes cannot carry 7
    // bits each.
    if ((h[6] | h[7] | h[8] | h[9]) >= 0x80) break;
    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the next tag is looked for 267 bytes on.
    const std::uint64_t size = std::uint64_t{h[6]} << 21 | std::uint64_t{h[7]} << 14 | std::uint64_t{h[8]} << 7 | h[9];
    const std::uint64_t next = offset + 10 + size;
    if (next >= regionEnd) break;
    offset = next;
  }
  return offset;
}

std::uint64_t GetTagSizeLyrics200(IAbstractFileReader& reader, std::uint64_t regionEnd) {
  if (regionEnd < 16) return 0;
  unsigned char t[15];
  if (!ReadAt(reader, regionEnd - 15, t, 15)) return 0;
  if (std::memcmp(t + 6, "LYRICS200", 9) != 0) return 0;
  std::uint64_t size = 0;
  for (int i = 0; i < 6; ++i) {
    // A size that is not six digits is not a tag of this kind.
    if (t[i] < '0' || t[i] > '9') return 0;
    size = size * 10 + static_cast<std::uint64_t>(t[i] - '0');
  }
  // The digits count what precedes them: "000123" gives 123 + 15 = 138.
  return size + 15;
}

std::uint64_t GetTagSizeApeV2(IAbstractFileReader& reader, std::uint64_t regionEnd) {
  if (regionEnd < 33) return 0;
  unsigned char f[32];
  if (!ReadAt(reader, regionEnd - 32, f, 32)) return 0;
  if (std::memcmp(f, "APETAGEX", 8) != 0) return 0;
  return Le32(f + 12) + 32;
}

bool LocateMpegStreamData(IAbstractFileReader& reader, std::uint64_t fileSize, std::uint64_t& streamStart,
                          std::uint64_t& streamSize, MpegTagSizes& tags) {
  tags = MpegTagSizes{};
  if (!reader.IsFileOpened()) return false;
  streamStart = 0;
  streamSize = fileSize;
  tags.id3v1 = GetTagSizeID3V1(reader, streamStart + streamSize);
  tags.id3v2 = GetTagSizeID3V2(reader, streamStart + streamSize);
  // Checked before subtracting, since the unsigned size would wrap. With 10000 bytes and tags of
  // 267 and 128, the stream starts at 267 and holds 9605.
  if (tags.id3v1 + tags.id3v2 >= streamSize) return false;
  streamStart += tags.id3v2;
  streamSize -= tags.id3v2 + tags.id3v1;
  // Lyrics are looked for only in front of an ID3v1 tag.
  if (tags.id3v1 != 0) {
    tags.lyrics3 = GetTagSizeLyrics200(reader, streamStart + streamSize);
    if (tags.lyrics3 >= streamSize) return false;
    streamSize -= tags.lyrics3;
  }
  tags.apev2 = GetTagSizeApeV2(reader, streamStart + streamSize);
  if (tags.apev2 >= streamSize) return false;
  streamSize -= tags.apev2;
  return true;
}

}  // namespace media
