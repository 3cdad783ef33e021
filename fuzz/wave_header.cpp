// Fuzz target of the WAVE header reader on arbitrary file contents (an in-memory file). An
// accepted header must name a data chunk that starts inside the file after the RIFF and format
// chunks; a refused one leaves no data offset or size.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "base/fsapi.h"
#include "mediatypes/RiffAudioFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("wave_header", 0);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  fs::IFile* file = fs::fsys->OpenFile(path.c_str(), fs::OpenRead);
  close(fd);
  if (file == nullptr) return 0;
  RIFF::AudioFileInfo info;
  fs::IFile* given = file;
  const bool ok = info.Setup(file);
  FUZZ_CHECK(file == given);
  if (ok) {
    FUZZ_CHECK(done == size);
    FUZZ_CHECK(info.GetDataOffset() >= 44 && info.GetDataOffset() <= size);
    FUZZ_CHECK(info.GetAudioType() <= 3);
    (void)info.GetAudioSizeInSamples();
  } else {
    FUZZ_CHECK(info.GetDataOffset() == 0 && info.GetDataSize() == 0);
  }
  fs::Destroy(file);
  return 0;
}
