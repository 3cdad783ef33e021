// Where an RTP audio stream travels and how it is set up: one direction's transport (two UDP
// addresses or a packet pipe, with the receive window), the stream context and the full channel
// description. The RTP library and the stored client RTP parameters share them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jsonmsg/rtp/RtpSyncScheme.h"
#include "mediatypes/AudioFormat.h"
#include "net/Packet.h"
#include "net/SockAddr.h"

namespace Network {

class PacketPipeManager;

enum class RtpPayloadProtocolVersion : std::int32_t {
  Legacy = 0,
  LegacyCorrection = 1,
  MultiPcm = 2,
  Compressed = 3,
  CompressedPcm = 4,
  CompressedLavx = 5,
};

struct RtpTransportInfo {
  SockAddr IpAddress1;  // network 1
  SockAddr IpAddress2;  // network 2
  bool SyncSend = true;
  std::uint32_t SendQueueSize = 100;
  bool UseTcp = false;  // through a packet pipe on the session link
  PacketPipeManager* PipeManager = nullptr;
  std::wstring PipeId;
  std::uint32_t RecvDelay = 5;     // packets
  std::uint32_t RecvDelayMax = 9;  // packets

  // UDP: each address from its host and the port, cleared when the host is empty.
  void Init(const std::wstring& host1, const std::wstring& host2, int port);
  void Init(const std::wstring& host1, const std::wstring& host2, int port1, int port2);
  // A packet pipe: both addresses cleared.
  void Init(PacketPipeManager* manager, const std::wstring& pipeId);

  // A pipe with a manager and a name, or at least one address.
  bool IsValid() const;
  // The send options take no part.
  bool operator==(const RtpTransportInfo& other) const;
  bool operator!=(const RtpTransportInfo& other) const { return !(*this == other); }
};

struct RtpTransportContext {
  RtpTransportInfo Transport;
  RtpPayloadProtocolVersion PayloadProtocolVersion = RtpPayloadProtocolVersion::CompressedLavx;
  RtpSyncProtocolVersion SyncProtocolVersion = RtpSyncProtocolVersion::Ver1;
  media::AudioFormat Format;
  std::optional<std::uint32_t> RtpFrameLengthMs;
  std::optional<std::uint16_t> ExtraParam;
  RtpIoStreamSyncScheme SyncScheme;

  bool operator==(const RtpTransportContext& other) const;
  bool operator!=(const RtpTransportContext& other) const { return !(*this == other); }

  // Sample frames of PCM that fit one UDP block; empty for a format that is not PCM or has no
  // frame size.
  std::optional<std::uint64_t> CalculateMaxPcmSamplesPerUdpPacket() const;
  // Sample frames in one RTP packet: the codec's own frame for Opus and compressed PCM, else
  // from the frame length; empty when neither gives it.
  std::optional<std::uint64_t> CalculatePacketSizeSamples() const;
  // The largest payload block in bytes: 1420 where it must fit a UDP datagram beside the
  // headers, 1460 where no smaller limit applies.
  std::uint32_t GetMaxRtpBlockLengthBytes() const;
  // "[codec], transport=UDP, protocol=5, sync=[NoSync:Bez6]" and ", rtp_frame=[10ms]".
  std::wstring GetTransportDescriptionString() const;
};

// Stands between a sender and the wire: each stamped packet goes in, the packets to send in its
// place come out (none drops it). Called on the sending thread under the sender's send lock.
class IRtpPacketHook {
 public:
  virtual ~IRtpPacketHook() = default;
  virtual std::vector<std::unique_ptr<Packet>> Process(std::unique_ptr<Packet> packet) = 0;
};

// One RTP channel's description. Copies compare equal whatever their channel index and hook.
struct RtpIoInfo : RtpTransportContext {
  std::wstring Name;
  RtpTransportInfo RecvTransport;  // local side
  RtpTransportInfo SendTransport;  // remote side
  std::int32_t ChannelIndex = 0;
  std::vector<std::optional<std::int32_t>> ChannelMap;
  bool SenderSyncSend = true;
  std::int32_t SenderQueueLength = 100;
  bool AutoReopenSockets = false;
  bool ReceiverStretchOption = false;
  bool SenderStretchOption = false;
  std::shared_ptr<IRtpPacketHook> PacketHook;  // handed to the sender unchanged
  bool IsServer = false;
  bool HasReceiver = true;
  bool HasSender = true;

  bool operator==(const RtpIoInfo& other) const;
  bool operator!=(const RtpIoInfo& other) const { return !(*this == other); }
};

}  // namespace Network
