// Device-link discovery: "dev_find" broadcast from one interface, "dev_info" answers collected
// for the discovery wait; one scanner per interface when every interface is searched.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "jsonmsg/IJsonUdpManager.h"
#include "media/devicelink/Quellink.h"

namespace Quellink {

// Port of the units' discovery service, and of the host's side during a search.
inline constexpr int kDiscoveryPort = 15001;

class BroadcastReceiver : public Network::IJsonUdpReceiver {
 public:
  BroadcastReceiver(const Network::SockAddr& hostAddr, const Network::SockAddr& broadcastAddr)
      : m_hostAddr(hostAddr), m_broadcastAddr(broadcastAddr) {}

  // Binds the host address, broadcasts, waits, and hands over what arrived in order of
  // arrival (duplicates included).
  ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& devices, Network::INetManager& reactor);

  void OnMsgDelivered(Network::IJsonUdpManager*, const Network::JsonMsgPtr&) override {}
  // Transport threads.
  void OnMsgReceived(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg,
                     const Network::SockAddr& from) override;
  void OnError(Network::IJsonUdpManager*, ErrInfo err) override { err.Silent(); }

 private:
  Network::SockAddr m_hostAddr;
  Network::SockAddr m_broadcastAddr;
  std::mutex m_lock;
  std::vector<DeviceInfoEx> m_found;
};

struct NetIfaceScanner {
  ErrInfo Result{"NetIfaceScanner", __FILE__, __LINE__};
  std::vector<DeviceInfoEx> Devices;
  std::shared_ptr<std::thread> Thread;
};

// The broadcast address of an interface: its address with every host bit set.
Network::SockAddr BroadcastAddressOf(const std::string& address, const std::string& netmask, int port);

}  // namespace Quellink
