// Whole files in one call: a block or a text written to a file, or a file read into memory,
// through the file-system object, with an error info that names the file. Text is UTF-8 without
// a byte order mark.
#pragma once

#include "base/ErrInfo.h"
#include "base/MemoryBuffer.h"

#include <cstdint>
#include <string>

namespace fs {

// Replace: the data goes to a new file in the same folder, which is synced (with `sync`) and
// renamed over the target, so a crash or failure never leaves a half-written target; the
// target's permission bits are kept. Not replace: the data is appended in place (the file is
// created when missing). The folder must exist.
ErrInfo WriteToFile(const wchar_t* path, const void* data, std::uint64_t size, bool replace, bool sync);
// Replaces the content and syncs it before reporting success.
ErrInfo WriteWholeFile(const wchar_t* path, const void* data, std::uint64_t size);

// Bytes up to the terminating zero.
ErrInfo WriteStringToFile(const wchar_t* path, const char* text);
ErrInfo WriteStringToFile(const char* path, const char* text);
// Every byte, zero bytes included.
ErrInfo WriteStringToFile(const wchar_t* path, const std::string& text);
ErrInfo WriteStringToFile(const char* path, const std::string& text);
// The UTF-8 form of the text (for a std::wstring up to its first zero character).
ErrInfo WriteStringToFile(const wchar_t* path, const wchar_t* text);
ErrInfo WriteStringToFile(const char* path, const wchar_t* text);
ErrInfo WriteStringToFile(const wchar_t* path, const std::wstring& text);
ErrInfo WriteStringToFile(const char* path, const std::wstring& text);

// The largest file a whole-file read takes unless its caller names another limit.
inline constexpr std::uint64_t kWholeFileReadLimit = std::uint64_t{256} << 20;

// The file's bytes unchanged. On failure `out` is empty (open) or holds the file's size with
// the part not read as zero bytes. A file that reports size 0 reads as empty. A file above
// `limit` bytes fails (code EFBIG) before anything is allocated; so does anything that is not a
// file or a folder (code EINVAL), which is never waited for (a FIFO without a writer).
ErrInfo ReadWholeFile(const wchar_t* path, std::string& out, std::uint64_t limit = kWholeFileReadLimit);
ErrInfo ReadWholeFile(const char* path, std::string& out, std::uint64_t limit = kWholeFileReadLimit);
ErrInfo ReadWholeFile(const wchar_t* path, MemoryBuffer& out, std::uint64_t limit = kWholeFileReadLimit);

ErrInfo ReadStringFromFile(const wchar_t* path, std::string& out, std::uint64_t limit = kWholeFileReadLimit);
ErrInfo ReadStringFromFile(const char* path, std::string& out, std::uint64_t limit = kWholeFileReadLimit);
// Converted from UTF-8 (also what was read before a failure); no byte order mark is skipped.
ErrInfo ReadStringFromFile(const wchar_t* path, std::wstring& out, std::uint64_t limit = kWholeFileReadLimit);
ErrInfo ReadStringFromFile(const char* path, std::wstring& out, std::uint64_t limit = kWholeFileReadLimit);

}  // namespace fs
