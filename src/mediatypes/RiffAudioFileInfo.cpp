/*
 * Reads the start of a WAVE file into a fixed image and then searches the file for its data chunk.
 * Setup runs _ReadHeader, which loads the image through SetHeaderImage, checks sizes and format
 * tag on it, and walks the later chunks by reading the file directly. The getters decode the image
 * anew on each call, so they also work after SetHeaderImage alone. The data offset and size come
 * from Setup only, and GetAudioSizeInSamples needs both sources.
 */
#include "mediatypes/RiffAudioFileInfo.h"

#include <algorithm>
#include <cstring>

#include "base/fsapi.h"

namespace RIFF {

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagIeeeFloat = 3;
constexpr std::uint16_t kTagMpeg = 80;
constexpr std::uint16_t kTagMpegLayer3 = 85;
constexpr std::uint16_t kTagExtensible = 0xFFFE;

constexpr std::size_t kRiffSize = 4;
constexpr std::size_t kFmtSize = 16;
constexpr std::size_t kFormatTag = 20;
constexpr std::size_t kChannels = 22;
constexpr std::size_t kSampleRate = 24;
constexpr std::size_t kCbSize = 36;
constexpr std::size_t kBitsPerSample = 34;
constexpr std::size_t kMpegHeadLayer = 38;
constexpr std::size_t kSubFormat = 44;

// The fixed tail of the KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT GUIDs after their first 32 bits.
constexpr unsigned char kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool HasId(const unsigned char* at, const char (&id)[5]) { return std::memcmp(at, id, 4) == 0; }

std::uint32_t LoadU32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

bool AudioFileInfo::Setup(fs::IFile*& file) {
  m_dataOffset = 0;
  m_dataSize = 0;
  if (file == nullptr || !_ReadHeader(*file)) {
    // Only the data position is reset; the image keeps what was last loaded, so the format getters
    // can still answer after a failure.
    m_dataOffset = 0;
    m_dataSize = 0;
    return false;
  }
  return true;
}

bool AudioFileInfo::_ReadHeader(fs::IFile& file) {
  std::uint64_t fileSize = 0;
  if (!file.GetSize(fileSize) || fileSize == 0) return false;
  unsigned char image[kHeaderImageSize] = {};
  std::uint32_t got = 0;
  if (!file.ReadAt(0, image, sizeof image, got, false)) return false;
  SetHeaderImage(image, got);
  if (got < 12 || !HasId(m_header, "RIFF") || !HasId(m_header + 8, "WAVE")) return false;

  std::uint64_t riffSize = _U32(kRiffSize);
  // With a RIFF size of 37 and a file of 46 bytes, the size becomes 38 and matches 46 - 8; 64 bits
  // keep the increment from wrapping.
  if (riffSize % 2 == 1 && fileSize % 2 == 0) ++riffSize;  // the pad byte after odd data
  // The test for 8 comes first because the unsigned subtraction would wrap below it. An even RIFF
  // size of 1000 admits files of 1008 to 1024 bytes.
  if (fileSize < 8 || fileSize - 8 < riffSize || fileSize - 8 > riffSize + kTrailingBytesTolerated || got < 20)
    return false;
  if (!HasId(m_header + 12, "fmt ") || got < 36) return false;

  const std::uint32_t fmtSize = _U32(kFmtSize);
  switch (_U16(kFormatTag)) {
    case kTagPcm:
    case kTagIeeeFloat:
      // The 18-byte form adds the 16-bit field at offset 36, so 38 bytes must have been read
      // before it can be tested for 0.
      if (!(fmtSize == 16 || (fmtSize == 18 && got >= 38 && _U16(kCbSize) == 0))) return false;
      break;
    case kTagMpeg:
    case kTagExtensible:
      if (fmtSize != 40 || got < 60) return false;
      break;
    case kTagMpegLayer3:
      if (fmtSize != 30 || got < 50) return false;
      break;
    default: return false;
  }

  // Chunks start at even offsets; each step moves at least 8 bytes on, and a header past the
  // end of the file reads short, so the walk ends.
  std::uint64_t offset = 20 + static_cast<std::uint64_t>(fmtSize);
  for (;;) {
    // After a 16-byte format chunk the walk begins at 36; a chunk of 5 bytes there leads to 36 + 8
    // + 5 = 49, rounded up to 50.
    offset += offset % 2;
    unsigned char chunk[8];
    std::uint32_t read = 0;
    if (!file.ReadAt(offset, chunk, sizeof chunk, read, false) || read < sizeof chunk) return false;
    const std::uint32_t size = LoadU32(chunk + 4);
    if (HasId(chunk, "data")) {
      m_dataOffset = offset + 8;
      m_dataSize = size;
      return true;
    }
    offset += 8 + static_cast<std::uint64_t>(size);
  }
}

void AudioFileInfo::SetHeaderImage(const void* bytes, std::size_t size) {
  std::memset(m_header, 0, sizeof m_header);
  if (bytes != nullptr) std::memcpy(m_header, bytes, std::min(size, sizeof m_header));
}

std::uint16_t AudioFileInfo::_U16(std::size_t offset) const {
  return static_cast<std::uint16_t>(m_header[offset] | m_header[offset + 1] << 8);
}

std::uint32_t AudioFileInfo::_U32(std::size_t offset) const {
  return static_cast<std::uint32_t>(_U16(offset)) | static_cast<std::uint32_t>(_U16(offset + 2)) << 16;
}

bool AudioFileInfo::_IsExtensibleSubFormat(std::uint32_t code) const {
  return _U32(kSubFormat) == code && std::memcmp(m_header + kSubFormat + 4, kSubFormatTail, sizeof kSubFormatTail) == 0;
}

unsigned AudioFileInfo::GetAudioType() const {
  switch (_U16(kFormatTag)) {
    case kTagPcm:
    case kTagIeeeFloat: return 1;
    case kTagExtensible: return _IsExtensibleSubFormat(kTagPcm) || _IsExtensibleSubFormat(kTagIeeeFloat) ? 1 : 0;
    case kTagMpeg: return _U16(kMpegHeadLayer) == 4 ? 3 : 2;
    case kTagMpegLayer3: return 3;
    default: return 0;
  }
}

bool AudioFileInfo::isFixedPcm() const {
  const std::uint16_t tag = _U16(kFormatTag);
  // The first 32 bits of the sub-format decide here, whereas GetAudioType also compares the
  // remaining 12 bytes, so it may return 0 where this is true.
  return tag == kTagPcm || (tag == kTagExtensible && _U32(kSubFormat) == kTagPcm);
}

bool AudioFileInfo::isFloatPcm() const {
  const std::uint16_t tag = _U16(kFormatTag);
  return tag == kTagIeeeFloat || (tag == kTagExtensible && _U32(kSubFormat) == kTagIeeeFloat);
}

unsigned AudioFileInfo::GetBitsPerSample() const { return _U16(kBitsPerSample); }
unsigned AudioFileInfo::GetNumChannels() const { return _U16(kChannels); }
unsigned AudioFileInfo::GetSampleRate() const { return _U32(kSampleRate); }

// Bits are rounded up to whole bytes before the channels multiply them: 12 bits in 2 channels give
// (12 + 7) / 8 * 2 = 4.
unsigned AudioFileInfo::GetSampleUnitAlignBytes() const { return (GetBitsPerSample() + 7) / 8 * GetNumChannels(); }

std::uint64_t AudioFileInfo::GetAudioSizeInSamples() const {
  if (!isFixedPcm() && !isFloatPcm()) return 0;
  const unsigned align = GetSampleUnitAlignBytes();
  return align == 0 ? 0 : m_dataSize / align;
}

}  // namespace RIFF
