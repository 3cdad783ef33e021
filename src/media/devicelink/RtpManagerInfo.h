// The records that describe an RTP channel manager: the payload-type number, one receive and one
// send channel (a transport plus a payload type), and the manager's rate, packet length, receive
// window and channel lists. The device-link devices fill them; the RTP managers read them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ErrInfo.h"
#include "jsonmsg/rtp/RtpIoInfo.h"

namespace Network {

// RTP payload-type number; audio types lie in 72 to 125 (standard and legacy numbering).
enum class RtpPayloadType : std::uint8_t {
  None = 0,
  Pcm24Stereo48kLegacy = 72,
  Pcm24Stereo44kLegacy = 74,
  PcmOutOfBand = 80,
  Opus = 81,
  CompressedPcm = 82,
  Pcm24Stereo48k = 100,
  Pcm24Stereo44k = 101,
};

struct RtpRecvChanInfo : RtpTransportInfo {
  RtpPayloadType PayloadType = RtpPayloadType::None;  // None: not given (counted as stereo)
};

struct RtpSendChanInfo : RtpTransportInfo {
  RtpPayloadType PayloadType = RtpPayloadType::None;
};

// Unlike a transport's, this receive window counts packets: slots of each receive queue.
struct RtpManagerInfo {
  std::uint32_t SampleFreq = 0;
  std::uint32_t PacketSmplSize = 0;  // the send timestamp's step per packet set
  std::uint32_t RecvDelayMax = 9;
  std::uint32_t RecvDelay = 5;  // where a packet that (re)starts synchronisation is placed
  std::vector<RtpRecvChanInfo> RecvChans;
  std::vector<RtpSendChanInfo> SendChans;
  bool AutoReopenSockets = false;

  // Only the rate and the packet length; the manager's Init checks the window.
  ErrInfo IsValid() const;
};

}  // namespace Network
