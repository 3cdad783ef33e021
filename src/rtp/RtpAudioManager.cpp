#include "rtp/RtpAudioManager.h"

#include <algorithm>

#include "core/DbgDuration.h"
#include "core/Environment.h"
#include "net/SyncManager.h"

namespace Network {

RtpAudioManager::RtpAudioManager(const ComponentInfo& info, INetManager& reactor)
    : m_manager(std::make_shared<RtpManager>(info, reactor)), m_log(::Environment()->DebugLog()) {
  m_manager->AddTarget(this);
}

RtpAudioManager::~RtpAudioManager() {
  m_manager->Stop();
  m_targets.Clear();
}

ErrInfo RtpAudioManager::DelTarget(ISyncTarget* target) {
  ErrInfo err = ERR_INFO();
  if (!m_targets.Remove(target)) return err.StrError("Sync target not found");
  return err;
}

void RtpAudioManager::OnSync(ISyncSource*, long position, int unitsPerSecond) {
  m_targets.Call(this, position, unitsPerSecond);
}

void RtpAudioManager::RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) {
  DbgDuration watch(L"RtpAudioManager::RecvAudio");
  RtpManager& m = *m_manager;
  m.RecvPackets(m_recvPackets);
  const std::size_t chans = m.RecvChannelsCount();
  if (m_recvPackets.size() != chans || chans == 0 || m.RecvMonoChannelsCount() != buffers.size()) {
    for (auto& p : m_recvPackets) p.reset();
    return;
  }
  std::size_t cursor = 0;
  for (std::size_t k = 0; k < chans; ++k) {
    const std::uint32_t n = m.RecvChanChannelsCount(k);
    const std::shared_ptr<Packet>& packet = m_recvPackets[k];
    if (packet) {
      if (!RtpPacket::HasHeader(packet.get())) break;
      const auto* header = reinterpret_cast<const RtpHeader*>(packet->GetDataPtr());
      if (header->AudioPayloadChannels() != n || RtpPacket::AudioPayloadSmplSize(packet.get()) != samples) break;
      for (std::uint32_t j = 0; j < n; ++j) {
        if (buffers[cursor + j] != nullptr)
          RtpPacket::GetAudioPayloadChan(packet.get(), buffers[cursor + j], j, 1, 0, samples);
      }
    } else {
      for (std::uint32_t j = 0; j < n; ++j) {
        if (buffers[cursor + j] != nullptr) std::fill_n(buffers[cursor + j], samples, 0.0f);
      }
    }
    cursor += n;
  }
  for (auto& p : m_recvPackets) p.reset();
}

void RtpAudioManager::SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) {
  RtpManager& m = *m_manager;
  if (m.SendMonoChannelsCount() != buffers.size()) return;
  const std::size_t chans = m.SendChannelsCount();
  std::vector<std::shared_ptr<Packet>> packets(chans);
  std::size_t cursor = 0;
  for (std::size_t k = 0; k < chans; ++k) {
    const std::uint32_t n = m.SendChanChannelsCount(k);
    packets[k] = std::shared_ptr<Packet>(AllocateAudioRtpPacket(m.SendChanPayloadType(k), samples));
    for (std::uint32_t j = 0; j < n; ++j) {
      if (buffers[cursor + j] != nullptr) {
        RtpPacket::SetAudioPayloadChan(packets[k].get(), buffers[cursor + j], j, 1);
      } else {
        RtpPacket::ClrAudioPayloadChan(packets[k].get(), j, 0, samples);
      }
    }
    cursor += n;
  }
  m.SendPackets(packets);
}

IRtpManager* RtpFactory::CreateRtpManager(const ComponentInfo& info, INetManager& reactor) {
  return new RtpManager(info, reactor);
}

IRtpAudioManager* RtpFactory::CreateRtpAudioManager(const ComponentInfo& info, INetManager& reactor) {
  return new RtpAudioManager(info, reactor);
}

ISyncManager* RtpFactory::CreateSyncManager(const ComponentInfo& info, bool statistics) {
  return new SyncManager(info, statistics);
}

void RtpFactory::Register() {
  SetRtpAudioManagerCreator([](const ComponentInfo& info, INetManager& reactor) {
    return std::unique_ptr<IRtpAudioManager>(CreateRtpAudioManager(info, reactor));
  });
}

}  // namespace Network
