#include "storage/KeyStorageFiles.h"

#include "base/syserr.h"

namespace Storage {

namespace {

// The letter written after the full stop, or 0 for a character that passes unchanged.
wchar_t EscapeLetter(wchar_t c) {
  switch (c) {
    case L'"': return L'q';
    case L'%': return L'P';
    case L'\'': return L'a';
    case L'*': return L'A';
    case L',': return L'c';
    case L'/': return L'S';
    case L':': return L'C';
    case L';': return L's';
    case L'?': return L'Q';
    case L'\\': return L'B';
    case L'^': return L'u';
    case L'`': return L'b';
    case L'~': return L'T';
    default: return 0;
  }
}

}  // namespace

std::wstring EscapeFileNamePart(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + 8);
  for (const wchar_t c : text) {
    const wchar_t letter = EscapeLetter(c);
    if (letter == 0) {
      out += c;
    } else {
      out += L'.';
      out += letter;
    }
  }
  return out;
}

std::wstring MakeValueFileName(std::wstring_view typeId, std::wstring_view key) {
  std::wstring name = EscapeFileNamePart(typeId);
  name += L'-';
  name += EscapeFileNamePart(key);
  name += KeyValueFileExt;
  return name;
}

std::wstring SetAsideFolderOf(std::wstring_view storageFolder) {
  while (storageFolder.size() > 1 && storageFolder.back() == L'/') storageFolder.remove_suffix(1);
  return std::wstring(storageFolder) + L"-set-aside";
}

std::wstring SystemMessageOf(int code) {
  const std::wstring text = os::SystemErrCodeTextW(code);
  const std::size_t colon = text.find(L": ");
  return colon == std::wstring::npos ? text : text.substr(colon + 2);
}

const std::wstring& DbgLogNl() {
  static const std::wstring text = L"\r\n" + std::wstring(37, L' ');
  return text;
}

}  // namespace Storage
