// System error codes: the errno value of a failed operating-system call, the questions portable
// code asks about one, and its readable text ("<code>: <C library message>").
#pragma once

#include <string>

namespace os {

// 0 is success; getInvalidSysErrCode() marks a holder on which no call has been made yet.
using SysErrCode = long;

SysErrCode GetLastSysErrCode();
SysErrCode getInvalidSysErrCode();

bool isSuccess(long code);
bool isPathOrFileNotFound(long code);  // ENOTDIR only; ENOENT is not counted
bool isAccessDenied(long code);
bool isNoMoreFiles(long code);         // a scan that ran out of entries leaves no error
bool isRecoverableScanDir(long code);  // no scan error is recoverable
bool isInvalid(long code);

// Writes "<code>: <message>" into buf and returns it. The "<code>: " prefix is written only when
// size > 12; the message is cut to the room left. size must be at least 1.
char* SystemErrCodeText(int code, char* buf, unsigned long size);
// The same text as wide characters, at most count - 1 of them and a terminating zero.
wchar_t* SystemErrCodeText(int code, wchar_t* buf, unsigned long count);
// At most 511 characters.
std::wstring& SystemErrCodeText(int code, std::wstring& out);
std::string& SystemErrCodeText(int code, std::string& out);
std::wstring SystemErrCodeTextW(int code);
std::string SystemErrCodeText(int code);

}  // namespace os
