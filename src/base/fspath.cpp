#include "base/fspath.h"

#include "base/utfconv.h"

#include <unistd.h>

#include <cstring>
#include <cwchar>
#include <sstream>
#include <system_error>

namespace fs {

namespace {

template <class Ch>
void DropTrailingZero(std::basic_string<Ch>& s) {
  if (!s.empty() && s.back() == Ch(0)) s.pop_back();
}

template <class Ch>
std::basic_string<Ch>& AddTrailing(std::basic_string<Ch>& s) {
  if (!s.empty() && s.back() == Ch(0)) {
    s.pop_back();
    if (s.empty()) return s;
  }
  if (s.empty() || s.back() != Ch('/')) s.push_back(Ch('/'));
  return s;
}

template <class Ch>
std::basic_string<Ch>& RemoveTrailing(std::basic_string<Ch>& s) {
  DropTrailingZero(s);
  if (!s.empty() && s.back() == Ch('/')) s.pop_back();
  return s;
}

template <class Ch>
std::basic_string<Ch>& Filter(std::basic_string<Ch>& text, std::basic_string_view<Ch> set) {
  std::size_t out = 0;
  for (Ch c : text)
    if (set.find(c) == std::basic_string_view<Ch>::npos) text[out++] = c;
  text.resize(out);
  return text;
}

// Works on the separators and dots only, which are ASCII in UTF-8 too, so the narrow form runs
// on its bytes directly and names that are not valid UTF-8 pass through untouched.
template <class Ch>
std::basic_string<Ch>& Normalize(std::basic_string<Ch>& path) {
  using Str = std::basic_string<Ch>;
  constexpr Ch kSlash = Ch('/');
  const auto npos = Str::npos;
  if (path.empty()) return path;
  for (Ch& c : path)
    if (c == Ch('\\')) c = kSlash;

  const std::size_t n = path.size();
  std::size_t rootLen = 0;
  bool relative = false;
  if (n <= 2 && path[0] == kSlash) {
    if (n == 1) return path;
    rootLen = 1;
  } else if (n == 2 && path[1] == Ch(':')) {
    return path;
  } else if (path[0] == kSlash && path[1] == kSlash) {
    const std::size_t server = path.find(kSlash, 2);
    const std::size_t share = server == npos ? npos : path.find(kSlash, server + 1);
    if (share == npos || share + 1 >= n) return path;
    rootLen = share + 1;
  } else if (path[0] == kSlash) {
    rootLen = 1;
  } else if (path[1] == Ch(':')) {
    rootLen = path[2] == kSlash ? 3 : 2;
  } else {
    relative = true;
  }

  // Components after the root; ".." pops the last kept one, a ".." with none kept stays.
  std::vector<Str> kept;
  std::size_t popable = 0;  // kept components that a ".." may remove (the tail of `kept`)
  std::size_t pos = rootLen;
  for (;;) {
    const std::size_t slash = path.find(kSlash, pos);
    Str comp = path.substr(pos, slash == npos ? npos : slash - pos);
    if (comp.size() == 1 && comp[0] == Ch('.')) {
      // dropped
    } else if (comp.size() == 2 && comp[0] == Ch('.') && comp[1] == Ch('.')) {
      if (popable > 0) {
        kept.pop_back();
        --popable;
      } else {
        kept.push_back(std::move(comp));
      }
    } else {
      kept.push_back(std::move(comp));
      ++popable;
    }
    if (slash == npos) break;
    pos = slash + 1;
  }

  Str rest;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i != 0) rest.push_back(kSlash);
    rest += kept[i];
  }
  if (relative && !rest.empty() && rest[0] == kSlash) rest.erase(0, 1);
  path.resize(rootLen);
  path += rest;
  return path;
}

template <class Ch>
std::vector<std::basic_string<Ch>> Split(const std::basic_string<Ch>& path, Ch delimiter) {
  std::vector<std::basic_string<Ch>> parts;
  std::basic_istringstream<Ch> in(path);
  std::basic_string<Ch> part;
  while (std::getline(in, part, delimiter)) parts.push_back(part);
  return parts;
}

template <class Ch>
std::basic_string<Ch> LastName(const std::basic_string<Ch>& path) {
  if (path.empty()) return {};
  std::size_t end = path.size();
  if (path[end - 1] == Ch('/')) --end;
  if (end == 0) return {};
  const std::size_t slash = path.rfind(Ch('/'), end - 1);
  if (slash == std::basic_string<Ch>::npos) return {};
  return path.substr(slash + 1, end - slash - 1);
}

template <class Ch>
std::basic_string<Ch> ParentPath(const std::basic_string<Ch>& path) {
  const std::size_t slash = path.rfind(Ch('/'));
  if (slash == std::basic_string<Ch>::npos) return {};
  return path.substr(0, slash);
}

std::filesystem::path PathOf(std::string_view p) { return std::filesystem::path(std::string(p)); }
std::filesystem::path PathOf(std::wstring_view p) { return ToFsPath(p); }

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  const auto type = std::filesystem::status(p, ec).type();
  return !ec && type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none &&
         type != std::filesystem::file_type::unknown;
}

bool IsDirectory(const std::filesystem::path& p) {
  std::error_code ec;
  const auto st = std::filesystem::status(p, ec);
  return !ec && st.type() == std::filesystem::file_type::directory;
}

template <class Ch>
bool IsSeparator(Ch c) {
  return c == Ch('/') || c == Ch('\\');
}

}  // namespace

int CompareFileNames(const char* a, const char* b) { return std::strcmp(a, b); }
int CompareFileNames(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }

std::string& EnsureTrailingSlash(std::string& path) { return AddTrailing(path); }
std::wstring& EnsureTrailingSlash(std::wstring& path) { return AddTrailing(path); }
std::string EnsureTrailingSlash(std::string&& path) { return std::move(AddTrailing(path)); }
std::wstring EnsureTrailingSlash(std::wstring&& path) { return std::move(AddTrailing(path)); }
std::string& EnsureNoTrailingSlash(std::string& path) { return RemoveTrailing(path); }
std::wstring& EnsureNoTrailingSlash(std::wstring& path) { return RemoveTrailing(path); }
std::string EnsureNoTrailingSlash(std::string&& path) { return std::move(RemoveTrailing(path)); }
std::wstring EnsureNoTrailingSlash(std::wstring&& path) { return std::move(RemoveTrailing(path)); }

std::string& FilterSpecialCharacters(std::string& text, std::string_view set) { return Filter(text, set); }
std::wstring& FilterSpecialCharacters(std::wstring& text, std::wstring_view set) { return Filter(text, set); }

std::string& EnsureNormalizedFilePath(std::string& path) { return Normalize(path); }
std::wstring& EnsureNormalizedFilePath(std::wstring& path) { return Normalize(path); }

std::vector<std::string> SplitPath(const std::string& path, char delimiter) { return Split(path, delimiter); }
std::vector<std::wstring> SplitPath(const std::wstring& path, wchar_t delimiter) { return Split(path, delimiter); }

std::string GetLastName(const std::string& path) { return LastName(path); }
std::wstring GetLastName(const std::wstring& path) { return LastName(path); }

std::string GetFileParentPath(const std::string& path) { return ParentPath(path); }
std::wstring GetFileParentPathW(const std::wstring& path) { return ParentPath(path); }

std::filesystem::path ToFsPath(std::wstring_view path) { return std::filesystem::path(text::UTF16_UTF8(path)); }

bool IsFileSystemPathExists(std::string_view path) { return Exists(PathOf(path)); }
bool IsFileSystemPathExists(std::wstring_view path) { return Exists(PathOf(path)); }
bool IsFileSystemPathIsDirectory(std::string_view path) { return IsDirectory(PathOf(path)); }
bool IsFileSystemPathIsDirectory(std::wstring_view path) { return IsDirectory(PathOf(path)); }

template <class Ch>
bool CreateFoldersForPathT(std::basic_string_view<Ch> path) {
  while (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  if (path.empty()) return false;
  const std::filesystem::path native = PathOf(path);
  std::error_code ec;
  const auto st = std::filesystem::status(native, ec);
  if (st.type() == std::filesystem::file_type::directory) return true;
  if (ec && st.type() != std::filesystem::file_type::not_found) return false;

  const auto npos = std::basic_string_view<Ch>::npos;
  const std::size_t lastSlash = path.rfind(Ch('/'));
  const std::size_t lastBack = path.rfind(Ch('\\'));
  std::size_t last = lastSlash;
  if (last == npos || (lastBack != npos && lastBack > last)) last = lastBack;
  if (last != npos && last != 0) {
    if (IsSeparator(path[0]) && IsSeparator(path[1])) {
      if (last == 1 || last == 2) return false;
      const std::size_t serverEnd = FindFirstSlash(path.substr(2));
      if (serverEnd != npos && last == 2 + serverEnd) return false;
    }
    if (!CreateFoldersForPathT(path.substr(0, last))) return false;
  }
  const bool created = std::filesystem::create_directory(native, ec);
  return created && !ec;
}

template bool CreateFoldersForPathT<char>(std::string_view path);
template bool CreateFoldersForPathT<wchar_t>(std::wstring_view path);

bool CreateFoldersForPath(std::string_view path) { return CreateFoldersForPathT(path); }
bool CreateFoldersForPath(std::wstring_view path) { return CreateFoldersForPathT(path); }

void GetRunningModuleName(std::string& out, bool withPath, bool keepExtension, std::uint64_t) {
  out.clear();
  char buf[4096];
  const ssize_t len = readlink("/proc/self/exe", buf, sizeof(buf));
  if (len <= 0) return;
  const std::string exe(buf, static_cast<std::size_t>(len));
  const std::size_t dot = exe.rfind('.');
  const std::size_t slash = exe.rfind('/');
  std::size_t end = exe.size();
  if (dot != std::string::npos && !keepExtension && (slash == std::string::npos || dot > slash)) end = dot;
  if (withPath || slash == std::string::npos) out = exe.substr(0, end);
  else out = exe.substr(slash + 1, end - slash - 1);
  if (withPath) EnsureNormalizedFilePath(out);
}

void GetRunningModuleName(std::wstring& out, bool withPath, bool keepExtension, std::uint64_t unused) {
  std::string narrow;
  GetRunningModuleName(narrow, withPath, keepExtension, unused);
  out = text::UTF8_UTF16(narrow);
}

std::string GetRunningModuleName(bool withPath, bool keepExtension, std::uint64_t unused) {
  std::string out;
  GetRunningModuleName(out, withPath, keepExtension, unused);
  return out;
}

std::wstring GetRunningModuleNameW(bool withPath, bool keepExtension, std::uint64_t unused) {
  std::wstring out;
  GetRunningModuleName(out, withPath, keepExtension, unused);
  return out;
}

}  // namespace fs
