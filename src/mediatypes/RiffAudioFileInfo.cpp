#include "mediatypes/RiffAudioFileInfo.h"

#include <algorithm>
#include <cstring>

namespace RIFF {

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagIeeeFloat = 3;
constexpr std::uint16_t kTagMpeg = 80;
constexpr std::uint16_t kTagMpegLayer3 = 85;
constexpr std::uint16_t kTagExtensible = 0xFFFE;

constexpr std::size_t kFormatTag = 20;
constexpr std::size_t kBitsPerSample = 34;
constexpr std::size_t kMpegHeadLayer = 38;
constexpr std::size_t kSubFormat = 44;

// The fixed tail of the KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT GUIDs after their first 32 bits.
constexpr unsigned char kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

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

bool AudioFileInfo::isFloatPcm() const {
  const std::uint16_t tag = _U16(kFormatTag);
  return tag == kTagIeeeFloat || (tag == kTagExtensible && _U32(kSubFormat) == kTagIeeeFloat);
}

unsigned AudioFileInfo::GetBitsPerSample() const { return _U16(kBitsPerSample); }

}  // namespace RIFF
