// The stage between a compressed stream's reorder window and its decoder: the fragmented
// renderer joins the fragments of one frame back into one packet, the missed-packets renderer
// fills gaps in the timestamps of compressed PCM with silent packets. Both hand packets ready to
// decode to the receiver's callback, on the thread that delivers the packets; no locks, no logs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/ErrInfo.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "media/SampleCounter.h"
#include "net/Packet.h"

namespace Network {

class IRtpAudioPacketRenderer {
 public:
  using PacketPtr = std::unique_ptr<Packet>;
  // Renders one packet; the samples it produced.
  using PacketCallback = std::function<media::SampleCounter(PacketPtr)>;

  virtual ~IRtpAudioPacketRenderer() = default;
  virtual void Reset() = 0;
  virtual ErrInfo Init(const PacketCallback& callback) = 0;
  virtual ErrInfo Process(PacketPtr packet) = 0;
};

// A frame is handed on only when fragments 0..count-1 came in order under one count and one
// timestamp and fit the context's largest block; otherwise its last fragment hands on the bare
// header, which decodes as a missing frame. A newer timestamp drops the frame in progress.
class RtpFragmentedPacketRenderer : public IRtpAudioPacketRenderer {
 public:
  explicit RtpFragmentedPacketRenderer(const RtpTransportContext& context);

  void Reset() override;
  ErrInfo Init(const PacketCallback& callback) override;
  ErrInfo Process(PacketPtr packet) override;

 private:
  PacketPtr _AppendFragmentedData(PacketPtr packet);
  void _CreateNewPacket(const Packet& header);

  PacketPtr m_assembly;
  std::uint32_t m_timestamp = 0;
  std::uint32_t m_nextIndex = 0;
  std::uint32_t m_count = 0;
  bool m_broken = false;  // a fragment was out of order, of another count or too long
  PacketCallback m_callback;
  RtpTransportContext m_context;
  std::size_t m_maxBytes;
};

class RtpMissedPacketsRenderer : public IRtpAudioPacketRenderer {
 public:
  // Gaps up to twice the reorder window's packets are filled.
  RtpMissedPacketsRenderer(const RtpTransportContext& context, std::uint32_t queueSize);

  void Reset() override { m_expectedValid = false; }
  ErrInfo Init(const PacketCallback& callback) override;
  ErrInfo Process(PacketPtr packet) override;

 private:
  PacketPtr _CreateZeroPacket(std::uint16_t samples) const;

  std::uint32_t m_expected = 0;
  bool m_expectedValid = false;
  PacketCallback m_callback;
  RtpTransportContext m_context;
  std::uint32_t m_gapLimit;
};

}  // namespace Network
