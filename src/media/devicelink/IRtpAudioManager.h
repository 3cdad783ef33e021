// The RTP channel manager as its users see it: numbered receive and send channels sharing one
// receive window, clocking sync targets with the received timestamps; the audio form exchanges
// one float buffer per mono channel. The managers live in src/rtp, which registers the creator
// here, so that devices below it can make one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/ComponentInfo.h"
#include "base/ErrInfo.h"
#include "media/devicelink/RtpManagerInfo.h"
#include "net/ISyncManager.h"
#include "net/Packet.h"
#include "net/SockAddr.h"

namespace Network {

class INetManager;
class IRtpIoProcessor;

class IRtpManager : public ISyncSource {
 public:
  virtual ErrInfo Init(const RtpManagerInfo& info) = 0;
  virtual ErrInfo Start() = 0;
  // Once it returns no channel calls the manager any more; the channels are gone until Init.
  virtual void Stop() = 0;
  virtual bool IsStarted() = 0;
  virtual std::size_t RecvChannelsCount() = 0;
  virtual std::size_t SendChannelsCount() = 0;
  virtual ErrInfo SetSendChanAddr(std::uint64_t index, const SockAddr& dest, const SockAddr& local) = 0;
  virtual ErrInfo SetSendChanAddr2(std::uint64_t index, const SockAddr& dest, const SockAddr& local) = 0;
  virtual ErrInfo SetPayloadType(std::uint64_t index, RtpPayloadType type) = 0;
  // One packet (or none) per receive channel, then the window advances.
  virtual void RecvPackets(std::vector<std::shared_ptr<Packet>>& packets) = 0;
  // Entry n goes out on send channel n, all with one sequence number and timestamp.
  virtual void SendPackets(const std::vector<std::shared_ptr<Packet>>& packets) = 0;
  virtual void SetIoProcessor(IRtpIoProcessor* processor) = 0;
  // False for an index out of range.
  virtual bool IsStreamOk(std::uint64_t index) = 0;
};

class IRtpAudio {
 public:
  virtual ~IRtpAudio() = default;
  virtual void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) = 0;
  virtual void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) = 0;
};

class IRtpAudioManager : public IRtpManager, public IRtpAudio {};

using RtpAudioManagerCreator = std::function<std::unique_ptr<IRtpAudioManager>(const ComponentInfo&, INetManager&)>;

// Set once by the RTP library at start-up (Network::RtpFactory::Register).
void SetRtpAudioManagerCreator(RtpAudioManagerCreator creator);
// Null when no creator is registered.
std::unique_ptr<IRtpAudioManager> CreateRegisteredRtpAudioManager(const ComponentInfo& info, INetManager& reactor);

}  // namespace Network
