#include "base/WholeFile.h"

#include "base/utfconv.h"

#include <cstring>
#include <string_view>

namespace fs {

namespace {

std::wstring Wide(const char* path) { return text::UTF8_UTF16(path != nullptr ? path : ""); }

ErrInfo WriteBytes(const wchar_t* path, std::string_view bytes) {
  return WriteWholeFile(path, bytes.data(), bytes.size());
}

}  // namespace

ErrInfo WriteStringToFile(const wchar_t* path, const char* text) {
  return WriteBytes(path, text != nullptr ? std::string_view(text) : std::string_view());
}
ErrInfo WriteStringToFile(const char* path, const char* text) { return WriteStringToFile(Wide(path).c_str(), text); }

ErrInfo WriteStringToFile(const wchar_t* path, const std::string& text) { return WriteBytes(path, text); }
ErrInfo WriteStringToFile(const char* path, const std::string& text) {
  return WriteStringToFile(Wide(path).c_str(), text);
}

ErrInfo WriteStringToFile(const wchar_t* path, const wchar_t* text) {
  return WriteBytes(path, text::UTF16_UTF8(text != nullptr ? text : L""));
}
ErrInfo WriteStringToFile(const char* path, const wchar_t* text) { return WriteStringToFile(Wide(path).c_str(), text); }

ErrInfo WriteStringToFile(const wchar_t* path, const std::wstring& text) {
  return WriteStringToFile(path, text.c_str());
}
ErrInfo WriteStringToFile(const char* path, const std::wstring& text) {
  return WriteStringToFile(Wide(path).c_str(), text.c_str());
}

ErrInfo ReadStringFromFile(const wchar_t* path, std::string& out, std::uint64_t limit) {
  return ReadWholeFile(path, out, limit);
}
ErrInfo ReadStringFromFile(const char* path, std::string& out, std::uint64_t limit) {
  return ReadWholeFile(path, out, limit);
}

ErrInfo ReadStringFromFile(const wchar_t* path, std::wstring& out, std::uint64_t limit) {
  std::string bytes;
  ErrInfo err = ReadWholeFile(path, bytes, limit);
  out = text::UTF8_UTF16(bytes);
  return err;
}
ErrInfo ReadStringFromFile(const char* path, std::wstring& out, std::uint64_t limit) {
  return ReadStringFromFile(Wide(path).c_str(), out, limit);
}

}  // namespace fs
