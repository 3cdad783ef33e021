// A WAVE file's header: Setup checks the start of an open file and finds its data chunk; the
// header image (the first 60 bytes of the file: the canonical header and, for the longer format
// chunks, their extra fields) answers the format questions of the file reader and of the
// codec-type mapping.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fs {
class IFile;
}

namespace RIFF {

class AudioFileInfo {
 public:
  static constexpr std::size_t kHeaderImageSize = 60;
  // Bytes after the RIFF chunk that a file may carry and still be read.
  static constexpr std::uint64_t kTrailingBytesTolerated = 16;

  // Reads and checks the header of an open file and finds the data chunk. The data offset and
  // size are 0 when it fails. The file stays open and owned by the caller.
  bool Setup(fs::IFile*& file);

  // Takes up to 60 bytes of the file's start as its header image; missing bytes read as 0.
  void SetHeaderImage(const void* bytes, std::size_t size);

  // 1 PCM (format tag 1 or 3, or the extensible tag with the PCM or IEEE-float sub-format),
  // 2 MPEG audio of layer 1 or 2 (tag 80), 3 MPEG layer 3 (tag 85, or tag 80 with head layer
  // 4), 0 anything else.
  unsigned GetAudioType() const;
  // Tag 1, or the extensible tag whose sub-format starts with the 32-bit value 1.
  bool isFixedPcm() const;
  // Tag 3, or the extensible tag whose sub-format starts with the 32-bit value 3.
  bool isFloatPcm() const;
  unsigned GetNumChannels() const;
  unsigned GetBitsPerSample() const;
  unsigned GetSampleRate() const;
  // Bytes of one frame from the channel count and bits per sample (not the block-align field).
  unsigned GetSampleUnitAlignBytes() const;
  // Frames the data chunk holds by its header; 0 for anything but PCM.
  std::uint64_t GetAudioSizeInSamples() const;

  std::uint64_t GetDataOffset() const { return m_dataOffset; }
  std::uint64_t GetDataSize() const { return m_dataSize; }

 private:
  bool _ReadHeader(fs::IFile& file);
  std::uint16_t _U16(std::size_t offset) const;
  std::uint32_t _U32(std::size_t offset) const;
  bool _IsExtensibleSubFormat(std::uint32_t code) const;

  unsigned char m_header[kHeaderImageSize] = {};
  std::uint64_t m_dataOffset = 0;
  std::uint64_t m_dataSize = 0;
};

}  // namespace RIFF
