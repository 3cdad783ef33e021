// A byte sink that writes a file: the WAVE writer and the raw file writer of the audio logger.
// Owned by whoever made it; destroying it finishes the file.
#pragma once

namespace cmn {

class IFileDestination {
 public:
  virtual ~IFileDestination() = default;
  // Appends the bytes; false when they could not all be written.
  virtual bool Append(const unsigned char* data, unsigned long length) = 0;
  virtual bool Flush() = 0;
};

}  // namespace cmn
