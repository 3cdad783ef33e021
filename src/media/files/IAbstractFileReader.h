// Raw byte access to an open media file, for parsers that work on the bytes themselves (the
// MPEG stream parser over an MPEG file or over the data chunk of a WAVE file). Each positioning
// and the read that follows it happen between one Lock and Unlock.
#pragma once

#include <cstdint>

namespace media {

class IAbstractFileReader {
 public:
  virtual ~IAbstractFileReader() = default;

  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual bool IsFileOpened() const = 0;
  // origin: 0 from the start, 1 from the current position, 2 from the end (the position taken as
  // a signed offset for the last two); the new position is written back.
  virtual bool SetFilePointer(std::uint64_t position, int origin, std::uint64_t& newPosition) = 0;
  // All bits set when there is no file or the position cannot be read.
  virtual std::uint64_t GetFilePointer() const = 0;
  // Reads at the current position; true with a byte count that may be short at the end of the
  // file. A count of 0 is true with 0 bytes read; a failed read leaves the file pointer where it
  // was.
  virtual bool ReadRawFileBytes(void* buffer, std::uint32_t count, std::uint32_t& bytesRead) = 0;
};

// Moves to an offset from the start of the file.
inline bool SeekFromStart(IAbstractFileReader& reader, std::uint64_t offset) {
  std::uint64_t at = 0;
  return reader.SetFilePointer(offset, 0, at);
}

// Holds the reader's lock for one positioning and read.
class FileReaderLock {
 public:
  explicit FileReaderLock(IAbstractFileReader& reader) : m_reader(reader) { m_reader.Lock(); }
  ~FileReaderLock() { m_reader.Unlock(); }
  FileReaderLock(const FileReaderLock&) = delete;
  FileReaderLock& operator=(const FileReaderLock&) = delete;

 private:
  IAbstractFileReader& m_reader;
};

}  // namespace media
