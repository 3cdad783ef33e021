#include "core/LogSniffers.h"

#include <cstdio>

#include "base/utfconv.h"

bool LogToConsoleSniffer::LogToConsole = true;

void LogToConsoleSniffer::OnLogRecord(const std::wstring& line) {
  if (!LogToConsole) return;
  std::string text = text::UTF16_UTF8(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
