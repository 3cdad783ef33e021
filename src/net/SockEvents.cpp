#include "net/SockEvents.h"

namespace Network {

std::wstring SockEventsToStr(unsigned int mask) {
  static const struct {
    unsigned int bit;
    const wchar_t* name;
  } kNames[] = {{IDLE, L"IDLE "},         {FD_ACCEPT, L"FD_ACCEPT "}, {FD_READ, L"FD_READ "},
                {FD_WRITE, L"FD_WRITE "}, {FD_CONNECT, L"FD_CONNECT "}, {FD_CLOSE, L"FD_CLOSE "},
                {FD_OOB, L"FD_OOB "},     {SOCK_ERR, L"SOCK_ERR "}};
  std::wstring out;
  for (const auto& n : kNames)
    if (mask & n.bit) out += n.name;
  return out;
}

}  // namespace Network
