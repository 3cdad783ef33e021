// System error codes and their texts, built on GNU strerror_r.
#include "base/syserr.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/intconv.h"
#include "base/utfconv.h"

namespace os {

namespace {

constexpr SysErrCode kInvalidCode = 0x80000000L;
constexpr unsigned long kWorkBufferSize = 512;
constexpr unsigned long kPrefixMinSize = 13;
constexpr size_t kWideLimit = 511;

std::wstring WideText(int code, size_t limit) {
  char buf[kWorkBufferSize];
  std::wstring text = text::UTF8_UTF16(SystemErrCodeText(code, buf, sizeof buf));
  if (text.size() > limit) text.resize(limit);
  return text;
}

}  // namespace

SysErrCode GetLastSysErrCode() { return errno; }
SysErrCode getInvalidSysErrCode() { return kInvalidCode; }

bool isSuccess(long code) { return code == 0; }
bool isPathOrFileNotFound(long code) { return code == ENOTDIR; }
bool isAccessDenied(long code) { return code == EACCES; }
bool isNoMoreFiles(long code) { return code == 0; }
bool isRecoverableScanDir(long) { return false; }
bool isInvalid(long code) { return code == kInvalidCode; }

char* SystemErrCodeText(int code, char* buf, unsigned long size) {
  size_t used = 0;
  if (size >= kPrefixMinSize) {
    char prefix[16];
    cmn::int2ch(code, prefix);
    std::strcat(prefix, ": ");
    // The longest prefix ("-2147483648: ") is one byte more than the smallest buffer that gets it.
    used = std::min(std::strlen(prefix), static_cast<size_t>(size - 1));
    std::memcpy(buf, prefix, used);
  }
  char* message = buf + used;
  const size_t room = size - used;  // at least 1: the terminating zero
  *message = '\0';
  const char* text = strerror_r(code, message, room);
  // strerror_r may hand back a text of its own instead of filling the buffer.
  if (*message == '\0' && text != nullptr && text != message) {
    const size_t length = std::min(std::strlen(text), room - 1);
    std::memcpy(message, text, length);
    message[length] = '\0';
  }
  return buf;
}

wchar_t* SystemErrCodeText(int code, wchar_t* buf, unsigned long count) {
  const std::wstring text = WideText(code, count - 1);
  std::copy(text.begin(), text.end(), buf);
  buf[text.size()] = L'\0';
  return buf;
}

std::wstring& SystemErrCodeText(int code, std::wstring& out) { return out = WideText(code, kWideLimit); }

std::string& SystemErrCodeText(int code, std::string& out) {
  char buf[kWorkBufferSize];
  return out = SystemErrCodeText(code, buf, sizeof buf);
}

std::wstring SystemErrCodeTextW(int code) { return WideText(code, kWideLimit); }

std::string SystemErrCodeText(int code) {
  std::string out;
  return SystemErrCodeText(code, out);
}

}  // namespace os
