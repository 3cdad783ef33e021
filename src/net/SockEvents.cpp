#include "net/SockEvents.h"

namespace Network {

std::wstring SockEventsToStr(unsigned int mask) {
  static const BitName kNames[] = {{IDLE, L"IDLE "},         {FD_ACCEPT, L"FD_ACCEPT "},   {FD_READ, L"FD_READ "},
                                   {FD_WRITE, L"FD_WRITE "}, {FD_CONNECT, L"FD_CONNECT "}, {FD_CLOSE, L"FD_CLOSE "},
                                   {FD_OOB, L"FD_OOB "},     {SOCK_ERR, L"SOCK_ERR "}};
  return BitsToStr(mask, kNames);
}

}  // namespace Network
