// The RTP channel manager seen as audio: one float buffer per mono channel, the channels of each
// RTP channel laid end to end in channel order; a relay of its manager's clock to its own targets.
#pragma once

#include <memory>

#include "rtp/RtpManager.h"

namespace Network {

class RtpAudioManager : public IRtpAudioManager, public ISyncTarget {
 public:
  RtpAudioManager(const ComponentInfo& info, INetManager& reactor);
  // Stops the manager first, so no delivery runs into a half-destroyed object.
  ~RtpAudioManager() override;
  RtpAudioManager(const RtpAudioManager&) = delete;
  RtpAudioManager& operator=(const RtpAudioManager&) = delete;

  void AddTarget(ISyncTarget* target) override { m_targets.Add(target); }
  ErrInfo DelTarget(ISyncTarget* target) override;

  ErrInfo Init(const RtpManagerInfo& info) override { return m_manager->Init(info); }
  ErrInfo Start() override { return m_manager->Start(); }
  void Stop() override { m_manager->Stop(); }
  bool IsStarted() override { return m_manager->IsStarted(); }
  std::size_t RecvChannelsCount() override { return m_manager->RecvChannelsCount(); }
  std::size_t SendChannelsCount() override { return m_manager->SendChannelsCount(); }
  ErrInfo SetSendChanAddr(std::uint64_t index, const SockAddr& dest, const SockAddr& local) override {
    return m_manager->SetSendChanAddr(index, dest, local);
  }
  ErrInfo SetSendChanAddr2(std::uint64_t index, const SockAddr& dest, const SockAddr& local) override {
    return m_manager->SetSendChanAddr2(index, dest, local);
  }
  ErrInfo SetPayloadType(std::uint64_t index, RtpPayloadType type) override {
    return m_manager->SetPayloadType(index, type);
  }
  void RecvPackets(std::vector<std::shared_ptr<Packet>>& packets) override { m_manager->RecvPackets(packets); }
  void SendPackets(const std::vector<std::shared_ptr<Packet>>& packets) override { m_manager->SendPackets(packets); }
  void SetIoProcessor(IRtpIoProcessor* processor) override { m_manager->SetIoProcessor(processor); }
  bool IsStreamOk(std::uint64_t index) override { return m_manager->IsStreamOk(index); }

  void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) override;
  void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) override;

  void OnSync(ISyncSource* source, long position, int unitsPerSecond) override;

  RtpManager& Manager() { return *m_manager; }

 private:
  std::shared_ptr<RtpManager> m_manager;
  std::shared_ptr<IDebugLog> m_log;
  SyncTargetSet m_targets;
  std::vector<std::shared_ptr<Packet>> m_recvPackets;  // reused by each read
};

// Makes the managers and sync managers behind their interfaces; the caller owns each.
class RtpFactory {
 public:
  static IRtpManager* CreateRtpManager(const ComponentInfo& info, INetManager& reactor);
  static IRtpAudioManager* CreateRtpAudioManager(const ComponentInfo& info, INetManager& reactor);
  static ISyncManager* CreateSyncManager(const ComponentInfo& info, bool statistics);
  // Registers the audio manager's creator with the media devices that run on it.
  static void Register();
};

}  // namespace Network
