// Fuzz target of the media-file factory on arbitrary file contents, once named .wav and once
// .mp3: open, set up 16-bit stereo streaming at the file's rate, pull everything, seek to the
// middle and pull again. Buffers stay within the stream's duration, their positions never go
// back, and the file is closed again.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "media/files/MediaFileFactory.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char templ[] = "/tmp/fuzz_media_file_XXXXXX";
    const char* made = mkdtemp(templ);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return folder;
}

// True while a descriptor of this process refers to `path`.
bool IsOpen(const std::string& path) {
  bool open = false;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(dir)) {
      char target[4096];
      const std::string link = std::string("/proc/self/fd/") + entry->d_name;
      const ssize_t n = readlink(link.c_str(), target, sizeof target);
      if (n > 0 && path == std::string(target, static_cast<std::size_t>(n))) open = true;
    }
    closedir(dir);
  }
  return open;
}

// Pulls to the end; the frames handed out, or -1 when a property failed.
std::int64_t PullAll(media::IMediaFile& file, std::int64_t duration) {
  std::int64_t frames = 0;
  std::int64_t last = -1;
  for (int guard = 0; guard < 200000; ++guard) {
    const media::MediaBuffer buffer = file.GetMediaData();
    if (buffer.IsEmpty()) break;
    FUZZ_CHECK(buffer.audio);
    const std::int64_t at = buffer.audio->GetAudioPositionCounter().count;
    const std::int64_t n = buffer.audio->GetNumPcmSamples().count;
    FUZZ_CHECK(at >= 0 && n > 0);
    FUZZ_CHECK(at > last);
    FUZZ_CHECK(at + n <= duration);
    last = at;
    frames += n;
  }
  return frames;
}

void Exercise(const std::uint8_t* data, std::size_t size, const char* name) {
  const std::string path = Folder() + "/" + name;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    if (size != 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  } else {
    return;
  }
  {
    std::shared_ptr<media::IMediaFile> file = media::OpenMediaFile(std::wstring(path.begin(), path.end()));
    if (file) {
      FUZZ_CHECK(file->GetFileMetadata());
      const auto origin = file->GetOriginAudioFormat(0);
      const media::AudioPosition duration = file->GetOriginAudioDuration(0);
      FUZZ_CHECK(origin && duration.IsValid() && duration.GetPosition() >= 0);
      const auto wanted =
          std::make_shared<media::AudioFormat>(media::AudioCodecType::PCM16Fixed, origin->GetSampleFrequency(), 2);
      if (file->SetupAudioStreaming(0, wanted, L"fuzz")) {
        const std::int64_t all = PullAll(*file, duration.GetPosition());
        FUZZ_CHECK(all <= duration.GetPosition());
        if (file->SetMediaPosition(file->GetMediaDuration() / 2)) PullAll(*file, duration.GetPosition());
      }
    }
  }
  FUZZ_CHECK(!IsOpen(path));
  unlink(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Exercise(data, size, "input.wav");
  Exercise(data, size, "input.mp3");
  return 0;
}
