// What a WAVE file's header says about its audio: the first 60 bytes of the file as read (the
// canonical header and, for the longer format chunks, their extra fields), and the answers the
// codec-type mapping asks of them. Reading and checking a file's header comes with the WAVE
// file reader.
#pragma once

#include <cstddef>
#include <cstdint>

namespace RIFF {

class AudioFileInfo {
 public:
  static constexpr std::size_t kHeaderImageSize = 60;

  // Takes up to 60 bytes of the file's start as its header image; missing bytes read as 0.
  void SetHeaderImage(const void* bytes, std::size_t size);

  // 1 PCM (format tag 1 or 3, or the extensible tag with the PCM or IEEE-float sub-format),
  // 2 MPEG audio of layer 1 or 2 (tag 80), 3 MPEG layer 3 (tag 85, or tag 80 with head layer
  // 4), 0 anything else.
  unsigned GetAudioType() const;
  // Tag 3, or the extensible tag whose sub-format starts with the 32-bit value 3.
  bool isFloatPcm() const;
  // The bits-per-sample field.
  unsigned GetBitsPerSample() const;

 private:
  std::uint16_t _U16(std::size_t offset) const;
  std::uint32_t _U32(std::size_t offset) const;
  bool _IsExtensibleSubFormat(std::uint32_t code) const;

  unsigned char m_header[kHeaderImageSize] = {};
};

}  // namespace RIFF
