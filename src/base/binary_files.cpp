#include "base/WholeFile.h"

#include "base/FileReplaceBatch.h"
#include "base/fsapi.h"
#include "base/utfconv.h"

#include <cerrno>
#include <string_view>

namespace fs {

namespace {

// Read and Write take 32-bit counts; larger blocks go in pieces.
constexpr std::uint64_t kPiece = 1u << 30;

std::wstring FileText(const wchar_t* what, const wchar_t* path) {
  return std::wstring(what) + L"\"" + (path != nullptr ? path : L"") + L"\"";
}

bool WriteAll(IFile* file, const void* data, std::uint64_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  do {
    const auto piece = static_cast<std::uint32_t>(size < kPiece ? size : kPiece);
    std::uint32_t written = 0;
    if (!file->Write(bytes, piece, written) || written != piece) return false;
    bytes += piece;
    size -= piece;
  } while (size > 0);
  return true;
}

// Reads until `size` bytes are in or the file ends; false when a read fails.
bool ReadAll(IFile* file, void* buffer, std::uint64_t size, std::uint64_t& got) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  got = 0;
  do {
    const std::uint64_t left = size - got;
    const auto piece = static_cast<std::uint32_t>(left < kPiece ? left : kPiece);
    std::uint32_t n = 0;
    if (!file->Read(bytes + got, piece, n)) return false;
    got += n;
    if (n == 0) break;
  } while (got < size);
  return true;
}

ErrInfo& Replace(ErrInfo& err, const wchar_t* path, const void* data, std::uint64_t size, bool sync) {
  FileReplaceBatch batch;
  batch.AddWrite(path != nullptr ? path : L"", std::string_view(static_cast<const char*>(data), size));
  batch.Prepare(sync);
  if (batch.Commit(0) && (!sync || batch.SyncFolders())) return err;
  const FileReplaceBatch::Failure& failure = batch.Failed(0) ? batch.GetFailure(0) : batch.GetFolderFailure();
  return err.ApiError(failure.code, std::wstring(failure.text));
}

ErrInfo& Append(ErrInfo& err, const wchar_t* path, const void* data, std::uint64_t size, bool sync) {
  FsPointer fsys;
  const Owned<IFile> file(fsys->OpenFile(path, OpenWrite));
  if (!file) return err.ApiError(static_cast<unsigned>(fsys->GetLastError()), FileText(L"open error: file ", path));
  const auto fail = [&](const wchar_t* what) -> ErrInfo& {
    return err.ApiError(static_cast<unsigned>(file->GetLastError()), FileText(what, path));
  };
  if (!file->SetPointer(0, SeekEnd)) return fail(L"SetPointer error: file ");
  if (!WriteAll(file.get(), data, size)) return fail(L"write error: file ");
  if (sync && !file->Flush()) return fail(L"flush error: file ");
  return err;
}

// Opens the file and reads its size; on failure the error is set and null returned. A FIFO or
// device is opened without waiting for a writer and refused, as is a file above `limit` bytes.
Owned<IFile> OpenForReading(ErrInfo& err, const wchar_t* path, std::uint64_t limit, std::uint64_t& size) {
  FsPointer fsys;
  Owned<IFile> file(fsys->OpenFile(path, OpenRead | OpenNoBlock));
  if (!file) {
    err.ApiError(static_cast<unsigned>(fsys->GetLastError()), FileText(L"open error: file ", path));
  } else if (!file->GetSize(size)) {
    err.ApiError(static_cast<unsigned>(file->GetLastError()), FileText(L"getsize error: file ", path));
    file.reset();
  } else if (size > limit) {
    err.ApiError(EFBIG, FileText((L"too large to read whole (" + std::to_wstring(size) + L" bytes, limit " +
                                  std::to_wstring(limit) + L"): file ")
                                     .c_str(),
                                 path));
    file.reset();
  }
  return file;
}

// Reads `size` bytes into `buffer`; false with the error set.
bool ReadExactly(ErrInfo& err, const wchar_t* path, IFile& file, void* buffer, std::uint64_t size, std::uint64_t& got) {
  if (ReadAll(&file, buffer, size, got) && got == size) return true;
  err.ApiError(static_cast<unsigned>(file.GetLastError()), FileText(L"read error: file ", path));
  return false;
}

}  // namespace

ErrInfo WriteToFile(const wchar_t* path, const void* data, std::uint64_t size, bool replace, bool sync) {
  ErrInfo err = ERR_INFO();
  return replace ? Replace(err, path, data, size, sync) : Append(err, path, data, size, sync);
}

ErrInfo WriteWholeFile(const wchar_t* path, const void* data, std::uint64_t size) {
  return WriteToFile(path, data, size, true, true);
}

ErrInfo ReadWholeFile(const wchar_t* path, std::string& out, std::uint64_t limit) {
  ErrInfo err = ERR_INFO();
  out.clear();
  std::uint64_t size = 0;
  const Owned<IFile> file = OpenForReading(err, path, limit, size);
  if (!file) return err;
  out.resize(size);
  std::uint64_t got = 0;
  if (size != 0 && !ReadExactly(err, path, *file, out.data(), size, got)) return err;
  out.resize(got);
  return err;
}

ErrInfo ReadWholeFile(const char* path, std::string& out, std::uint64_t limit) {
  return ReadWholeFile(text::UTF8_UTF16(path != nullptr ? path : "").c_str(), out, limit);
}

ErrInfo ReadWholeFile(const wchar_t* path, MemoryBuffer& out, std::uint64_t limit) {
  ErrInfo err = ERR_INFO();
  std::uint64_t size = 0;
  const Owned<IFile> file = OpenForReading(err, path, limit, size);
  if (!file) return err;
  if (out.SetDataSize(size) != size) return err.ApiError(ENOMEM, FileText(L"read error: file ", path));
  std::uint64_t got = 0;
  if (!ReadExactly(err, path, *file, out.Data(), size, got)) return err;
  out.SetDataSize(got);
  return err;
}

}  // namespace fs
