/*
 * Opens a path and offers the file to the probes in list order; the first to return a reader takes
 * the file over. OpenMediaFile goes through one global factory, which exists only between the init
 * and term calls below.
 */
#include "media/files/MediaFileFactory.h"

#include "base/fsapi.h"
#include "media/files/MpegV1AudioFile.h"
#include "media/files/RiffWaveAudioFile.h"

namespace media {

MediaFileFactory* _MediaFileFactory = nullptr;

MediaFileFactory::MediaFileFactory()
    : m_probes{&RiffWaveAudioFile::CheckFileAndCreateFileObject, &MpegV1AudioFile::CheckFileAndCreateFileObject} {}

std::shared_ptr<IMediaFile> MediaFileFactory::BuildInterface(const std::wstring& path) const {
  fs::IFile* file = fs::fsys->OpenFile(path.c_str(), fs::OpenRead);
  if (file == nullptr) return {};
  // Owned here until a reader takes it; closed exactly once on every other path, exceptions
  // included.
  fs::Owned<fs::IFile> owned(file);
  std::uint64_t size = 0;
  if (!file->GetSize(size) || size == 0) return {};
  const MediaFileReadCallback read = [file, size](std::uint64_t offset, void* buffer, std::uint64_t length) {
    // The order of the tests keeps the subtraction from wrapping: size - offset is formed only
    // once offset is known not to exceed size. With size 100 and offset 90, length 10 passes and
    // 11 fails.
    if (file == nullptr || offset > size || length > size - offset || length > 0xFFFFFFFFull) return false;
    if (!file->SetPointer(static_cast<std::int64_t>(offset), fs::SeekBegin)) return false;
    std::uint32_t got = 0;
    // A short read counts as a failure.
    return file->Read(buffer, static_cast<std::uint32_t>(length), got) && got == length;
  };
  for (const MediaFileProbe probe : m_probes) {
    std::shared_ptr<IMediaFile> reader = probe(file, path, size, read);
    if (reader) {
      owned.release();
      return reader;
    }
  }
  return {};
}

std::shared_ptr<IMediaFile> OpenMediaFile(const std::wstring& path) {
  const impl::LibraryInitTerm hold;
  return _MediaFileFactory ? _MediaFileFactory->BuildInterface(path) : nullptr;
}

namespace impl {

void init_module_media_file_factory() {
  if (_MediaFileFactory == nullptr) _MediaFileFactory = new MediaFileFactory();
}

void term_module_media_file_factory() {
  delete _MediaFileFactory;
  // Back to null, so OpenMediaFile returns nothing and a later init builds a new factory.
  _MediaFileFactory = nullptr;
}

}  // namespace impl

}  // namespace media
