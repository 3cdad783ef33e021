// The single entry point for reading a media file from disk: the file is opened and offered to
// each format probe in turn (RIFF/WAVE, then MPEG-1 audio); the first reader that accepts it is
// returned, already opened with its streams described. Probes choose by the path's extension.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/files/MediaFile.h"

namespace media {

// A format probe: given the open file (owned by the factory until a reader is returned), the
// path, the file's size and a read callback, a reader that owns the file, or nothing when the
// probe declines (the file then stays open and undeleted). A probe that throws has given the
// file back first. The MPEG-1 audio file's
// `MpegV1AudioFile::CheckFileAndCreateFileObject` has this shape.
using MediaFileProbe = std::shared_ptr<IMediaFile> (*)(fs::IFile* file, const std::wstring& path, std::uint64_t size,
                                                       const MediaFileReadCallback& read);

class MediaFileFactory {
 public:
  MediaFileFactory();
  virtual ~MediaFileFactory() = default;

  // The first accepting probe's reader, or nothing; the file is closed exactly once when no
  // reader takes it.
  std::shared_ptr<IMediaFile> BuildInterface(const std::wstring& path) const;

 private:
  std::vector<MediaFileProbe> m_probes;
};

// The process-wide factory, made and removed by the media library's start-up sequence.
extern MediaFileFactory* _MediaFileFactory;

// Opens a media file by path; nothing when it cannot be read.
std::shared_ptr<IMediaFile> OpenMediaFile(const std::wstring& path);

namespace impl {
void init_module_media_file_factory();
void term_module_media_file_factory();
}  // namespace impl

}  // namespace media
