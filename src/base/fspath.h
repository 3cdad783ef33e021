// Path text of the file system: the separator, trailing separators, normalisation of "." and
// "..", splitting and joining, last name and parent, existence tests, folder chains and the
// path of the running program. Narrow paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

constexpr char GetFilePathSlashChar() { return '/'; }
constexpr wchar_t GetFilePathSlashCharW() { return L'/'; }

// Code-unit comparison (case-sensitive, as the file system compares names): <0, 0 or >0.
int CompareFileNames(const char* a, const char* b);
int CompareFileNames(const wchar_t* a, const wchar_t* b);

// A zero character at the end (a terminator counted into the length) is dropped first; a string
// that held only it stays empty. Otherwise an empty string becomes "/".
std::string& EnsureTrailingSlash(std::string& path);
std::wstring& EnsureTrailingSlash(std::wstring& path);
std::string EnsureTrailingSlash(std::string&& path);
std::wstring EnsureTrailingSlash(std::wstring&& path);
// Removes one trailing separator (after dropping a trailing zero character); "a//" gives "a/".
std::string& EnsureNoTrailingSlash(std::string& path);
std::wstring& EnsureNoTrailingSlash(std::wstring& path);
std::string EnsureNoTrailingSlash(std::string&& path);
std::wstring EnsureNoTrailingSlash(std::wstring&& path);

// Removes every character of `set` from the text.
std::string& FilterSpecialCharacters(std::string& text, std::string_view set);
std::wstring& FilterSpecialCharacters(std::wstring& text, std::wstring_view set);

// Backslashes become slashes; "." components go, ".." removes the component before it. The root
// ("/", "C:/", "//server/share/") is kept, doubled slashes and a trailing slash stay, and a ".."
// with nothing before it stays in the text.
std::string& EnsureNormalizedFilePath(std::string& path);
std::wstring& EnsureNormalizedFilePath(std::wstring& path);

// Parts between delimiters: a leading delimiter gives an empty first part, a trailing one no
// empty last part, an empty path no parts.
std::vector<std::string> SplitPath(const std::string& path, char delimiter);
std::vector<std::wstring> SplitPath(const std::wstring& path, wchar_t delimiter);

// The component after the last separator, a trailing separator ignored; empty for a bare name.
std::string GetLastName(const std::string& path);
std::wstring GetLastName(const std::wstring& path);

// The text before the last separator; empty when there is none.
std::string GetFileParentPath(const std::string& path);
std::wstring GetFileParentPathW(const std::wstring& path);

std::filesystem::path ToFsPath(std::wstring_view path);

// False also when the status cannot be determined (no search permission on the way). Symbolic
// links are followed, so a dangling one does not exist.
bool IsFileSystemPathExists(std::string_view path);
bool IsFileSystemPathExists(std::wstring_view path);
bool IsFileSystemPathIsDirectory(std::string_view path);
bool IsFileSystemPathIsDirectory(std::wstring_view path);
inline bool exists(const std::string& path) { return IsFileSystemPathExists(path); }

// Position of the first slash or backslash, or npos.
template <class Ch>
std::size_t FindFirstSlash(std::basic_string_view<Ch> path) {
  for (std::size_t i = 0; i < path.size(); ++i)
    if (path[i] == Ch('/') || path[i] == Ch('\\')) return i;
  return std::basic_string_view<Ch>::npos;
}
inline std::size_t FindFirstSlash(std::string_view path) { return FindFirstSlash<char>(path); }
inline std::size_t FindFirstSlash(std::wstring_view path) { return FindFirstSlash<wchar_t>(path); }

// Creates the folder and every missing folder above it (mode 0777 before the creation mask);
// never creates the server or share of a network path. False on any failure.
template <class Ch>
bool CreateFoldersForPathT(std::basic_string_view<Ch> path);
bool CreateFoldersForPath(std::string_view path);
bool CreateFoldersForPath(std::wstring_view path);

// The running program from "/proc/self/exe": with its folder (normalised) or the bare name,
// with or without the extension. Empty when the link cannot be read. The last argument is unused.
void GetRunningModuleName(std::string& out, bool withPath, bool keepExtension, std::uint64_t unused = 0);
void GetRunningModuleName(std::wstring& out, bool withPath, bool keepExtension, std::uint64_t unused = 0);
std::string GetRunningModuleName(bool withPath, bool keepExtension, std::uint64_t unused = 0);
std::wstring GetRunningModuleNameW(bool withPath, bool keepExtension, std::uint64_t unused = 0);

// Every piece gets one trailing separator unless it has one, then the last one is removed:
// ("a", "b") gives "a/b", ("a", "/b") gives "a//b", ("", "b") gives "/b", ("a", "") gives "a/".
template <class Ch, class... Parts>
std::basic_string<Ch> JoinPaths(const std::basic_string<Ch>& base, const Parts&... parts) {
  std::basic_string<Ch> out = EnsureTrailingSlash(std::basic_string<Ch>(base));
  ((out += EnsureTrailingSlash(std::basic_string<Ch>(parts))), ...);
  return EnsureNoTrailingSlash(std::move(out));
}
template <class Ch, class... Parts>
std::basic_string<Ch> JoinPaths(const Ch* base, const Parts&... parts) {
  return JoinPaths(std::basic_string<Ch>(base), parts...);
}

}  // namespace fs
