// The socket event bits a reactor hands its sockets and the socket type codes.
#pragma once

#include <cstddef>
#include <string>

namespace Network {

enum SockEvent : unsigned int {
  IDLE = 0x0001,  // data is ready to send: flush it
  FD_READ = 0x0002,
  FD_WRITE = 0x0004,
  FD_OOB = 0x0008,
  FD_CLOSE = 0x0010,
  FD_ACCEPT = 0x0020,   // comes together with FD_READ on a listening socket
  FD_CONNECT = 0x0040,  // a non-blocking connect completed; handed alone
  SOCK_ERR = 0x8000,    // seen by the reactor only
};

enum SockType : int {
  SockTypeNone = 0,
  SockTypeUdp = 1,
  SockTypeTcp = 3,
  SockTypeTls = 4,
  SockTypeTcpListen = 5,
};

struct BitName {
  unsigned int bit;
  const wchar_t* name;
};

// The names of the bits set in `mask`, in the table's order.
template <std::size_t N>
std::wstring BitsToStr(unsigned int mask, const BitName (&names)[N]) {
  std::wstring out;
  for (const BitName& n : names)
    if (mask & n.bit) out += n.name;
  return out;
}

// "IDLE FD_ACCEPT FD_READ ..." for the bits set, each name followed by a blank.
std::wstring SockEventsToStr(unsigned int mask);

}  // namespace Network
