// Doubles as short decimal text that reads back to the same double; the one form in which
// doubles appear in stored values, messages and request bodies.
#pragma once

#include <string>

namespace cmn {

// Write the text and a terminating zero into buf (26 characters are always enough); return buf.
// Zero keeps its sign ("-0.0"); NaN gives "NaN" and the infinities "Infinity" and "-Infinity".
char* float2ch(double value, char* buf);
wchar_t* float2ch(double value, wchar_t* buf);

std::string float2str(double value);
std::wstring float2wstr(double value);

}  // namespace cmn
