/*
 * Turns the device link's texts and messages into device records, makes device objects by type and
 * searches the network for units. A search over all interfaces starts one thread per interface;
 * each broadcasts "dev_find", gathers "dev_info" answers for the discovery wait and hands its own
 * list back, and the lists are merged after the threads have been joined. Creation and the search
 * first look at a replaceable maker and fall back to the built-in functions when its function is
 * empty. One mutex guards the maker and the wait times, which are copied out before use.
 */
#include "media/devicelink/Quellink.h"

#include <arpa/inet.h>

#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "base/EnumConvert.h"
#include "brain/EnumNetworkInterfaces.h"
#include "jsonmsg/JsonUdpConnect.h"
#include "media/devicelink/QuellinkDevice.h"
#include "media/devicelink/QuellinkDiscovery.h"
#include "media/devicelink/QuellinkMessages.h"
#include "net/NetFactory.h"

namespace Quellink {

namespace {

// The table is a local static, so it is built on first use and does not depend on the
// initialization order of other files.
const cmn::EnumConvert<DeviceType>& TypeConv() {
  static const cmn::EnumConvert<DeviceType> t(
      {{DeviceType::KP922, L"KP922"}, {DeviceType::KP305, L"KP305"}, {DeviceType::KP3, L"KP3"}});
  return t;
}

const cmn::EnumConvert<DeviceConnectState>& StateConv() {
  static const cmn::EnumConvert<DeviceConnectState> t({{DeviceConnectState::Disconnected, L"Disconnected"},
                                                       {DeviceConnectState::Connected, L"Connected"},
                                                       {DeviceConnectState::RtpActive, L"RtpActive"}});
  return t;
}

std::mutex g_lock;  // the maker and the waits
DeviceLinkMaker g_maker;
DeviceLinkWaits g_waits;

// Hands out a copy so that the maker's functions run with g_lock free. The built-in search reads
// the waits under the same lock from its scanner threads, so holding it across the call would
// leave the joining caller and those threads waiting for each other.
DeviceLinkMaker CurrentMaker() {
  std::lock_guard guard(g_lock);
  return g_maker;
}

std::unique_ptr<IDevice> BuiltInCreate(DeviceType type, Network::INetManager& jsonReactor,
                                       Network::INetManager& rtpReactor) {
  switch (type) {
    case DeviceType::KP922: return std::make_unique<DeviceKp922>(jsonReactor, rtpReactor);
    case DeviceType::KP305: return std::make_unique<DeviceKp305>(jsonReactor, rtpReactor);
    case DeviceType::KP3: return std::make_unique<DeviceKp3>(jsonReactor, rtpReactor);
  }
  // Reached only by a value cast from outside the three enumerators; callers have to check for
  // null.
  return nullptr;
}

// A failing interface does not end the search: its error is added to the result while the units
// found on the others stay in the list. Only a failed enumeration or a missing reactor returns
// early, with the list already emptied.
ErrInfo BuiltInFind(std::vector<DeviceInfoEx>& devices) {
  ErrInfo err = ERR_INFO();
  devices.clear();
  std::vector<os::IfAddr> interfaces;
  if (!os::EnumareteNetworkInterfaces(interfaces))
    return err.StrError("Error enumerating network interfaces (sensing Quellink devices)");
  std::unique_ptr<Network::INetManager> reactor(
      Network::NetFactory::CreateNetManager(L"BroadcastReceiver NetManager", true, 1, false));
  if (!reactor) return err.StrError("Can not create UdpNetMan");

  // All interfaces wait at the same time.
  std::vector<NetIfaceScanner> scanners(interfaces.size());
  for (std::size_t i = 0; i < interfaces.size(); ++i) {
    Network::SockAddr host;
    host.Set(std::wstring(interfaces[i].address.begin(), interfaces[i].address.end()), kDiscoveryPort);
    const Network::SockAddr broadcast =
        BroadcastAddressOf(interfaces[i].address, interfaces[i].netmask, kDiscoveryPort);
    NetIfaceScanner& scanner = scanners[i];
    // The thread writes only to its own scanner element, and the vector already has its final
    // size, so that reference stays valid. The two addresses are captured by value because they
    // are locals of this loop pass.
    scanner.Thread = std::make_shared<std::thread>([&scanner, &reactor, host, broadcast] {
      scanner.Result = FindActiveDevices(*reactor, host, broadcast, scanner.Devices);
    });
  }
  // Results are read only after every join. As the waits overlap, three interfaces with a 2000 ms
  // discovery wait take about 2 seconds, not 6.
  for (NetIfaceScanner& scanner : scanners) scanner.Thread->join();
  reactor->Stop();
  for (NetIfaceScanner& scanner : scanners) {
    if (scanner.Result.IsOk()) {
      devices.insert(devices.end(), scanner.Devices.begin(), scanner.Devices.end());
    } else {
      err += scanner.Result;  // nested: silent on its own
    }
  }
  return err;
}

}  // namespace

const std::wstring& DeviceType2String(DeviceType type) { return TypeConv().ToStr(type); }
DeviceType String2DeviceType(std::wstring_view text) { return TypeConv().ToType(text, DeviceType::KP922); }
const std::wstring& DeviceConnectState2String(DeviceConnectState state) { return StateConv().ToStr(state); }
DeviceConnectState String2DeviceConnectState(std::wstring_view text) {
  return StateConv().ToType(text, DeviceConnectState::Disconnected);
}

// Returns a copy: a change made by SetDeviceLinkWaits applies to waits that start later, not to
// one already running.
DeviceLinkWaits GetDeviceLinkWaits() {
  std::lock_guard guard(g_lock);
  return g_waits;
}

void SetDeviceLinkWaits(const DeviceLinkWaits& waits) {
  std::lock_guard guard(g_lock);
  g_waits = waits;
}

void SetDeviceInfoFromJsonMsg(DeviceInfo& info, const Network::JsonMsgDevInfo& msg) {
  info.Type = String2DeviceType(msg.unitType);
  info.UnitId = msg.unitId;
  info.Hardware = msg.hardware;
  info.Firmware = msg.firmware;
  info.Software = msg.software;
  info.AudioProtocol = msg.audioProtocol;
  info.ControlProtocol = msg.controlProtocol;
  // Keeps the low 16 bits, so a reported 70000 becomes 4464.
  info.RtpPort = static_cast<std::uint16_t>(msg.rtpPort & 0xFFFFu);
  info.Inputs = msg.inputs;
  info.Outputs = msg.outputs;
  // A type text without a row has already become KP922 above, so it gets rate 0 here as well.
  info.SampleFreq = info.Type == DeviceType::KP922 ? 0 : 48000;
}

Network::SockAddr BroadcastAddressOf(const std::string& address, const std::string& netmask, int port) {
  in_addr addr{};
  in_addr mask{};
  Network::SockAddr result;
  // Text that is not a dotted IPv4 address or mask yields a default-constructed address instead of
  // an error.
  if (inet_pton(AF_INET, address.c_str(), &addr) != 1 || inet_pton(AF_INET, netmask.c_str(), &mask) != 1) return result;
  in_addr broadcast{};
  // Both values are in network byte order, so the bits can be combined without swapping. An
  // address octet of 5 under a mask octet of 252 gives 5 | 3 = 7.
  broadcast.s_addr = addr.s_addr | ~mask.s_addr;
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &broadcast, text, sizeof(text));
  const std::string narrow(text);
  result.Set(std::wstring(narrow.begin(), narrow.end()), port);
  return result;
}

// ---- one interface ----

ErrInfo BroadcastReceiver::FindActiveDevices(std::vector<DeviceInfoEx>& devices, Network::INetManager& reactor) {
  ErrInfo err = ERR_INFO();
  std::shared_ptr<Network::IJsonUdpConnect> connect =
      Network::JsonUdpFactory::CreateJsonUdpConnect(ComponentInfo{L"BroadcastReceiver.JsonUdpConnect"}, reactor);
  if (!connect) return err.StrError("Can not create JsonUdpConnect");
  Network::JsonUdpConnectInfo info;
  info.receiver = this;
  info.msgFactory = Network::GetAsioDriverJsonMsgFactory();
  info.hostAddr = m_hostAddr;
  info.broadcast = true;
  info.pingEnabled = false;
  err = connect->Init(info);
  if (err.IsOk()) err = connect->Start();
  if (err.IsOk()) err = connect->SendDirect(std::make_shared<Network::JsonMsgDevFind>(), m_broadcastAddr);
  if (!err.IsOk()) {
    connect->Stop();
    return err;
  }
  // Sleeps the full time even if answers come early, since the number of units that will answer is
  // not known.
  std::this_thread::sleep_for(GetDeviceLinkWaits().Discovery);
  {
    // The link is still running, so OnMsgReceived may be appending at this moment; the lock covers
    // the copy. Answers after it are not reported.
    std::lock_guard guard(m_lock);
    devices = m_found;
  }
  connect->Stop();  // no callback after this
  return err;
}

void BroadcastReceiver::OnMsgReceived(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg,
                                      const Network::SockAddr& from) {
  // The cast also gives null for a null message, so one test drops both that and every other kind
  // of message.
  const auto* devInfo = dynamic_cast<const Network::JsonMsgDevInfo*>(msg.get());
  if (devInfo == nullptr) return;
  DeviceInfoEx entry;
  SetDeviceInfoFromJsonMsg(entry, *devInfo);
  // Buffers and channel records are sized from these counts: such a unit is not usable.
  if (entry.Inputs > kMaxChannelsPerDirection || entry.Outputs > kMaxChannelsPerDirection) {
    ErrInfo dropped = ERR_INFO().StrError(L"Quellink unit " + entry.UnitId + L" at " + from.ToString() +
                                          L" reports more than 64 channels per direction: not listed");
    return;  // logged when dropped
  }
  entry.LocalAddr = endpoint != nullptr ? endpoint->GetHostAddr() : m_hostAddr;
  entry.DeviceAddr = from;
  // Taken only for the append, after the entry is complete. Entries are not compared, so a unit
  // that answers twice is listed twice.
  std::lock_guard guard(m_lock);
  m_found.push_back(std::move(entry));
}

ErrInfo FindActiveDevices(Network::INetManager& reactor, const Network::SockAddr& hostAddr,
                          const Network::SockAddr& broadcastAddr, std::vector<DeviceInfoEx>& devices) {
  // The receiver lives on this stack frame and is registered with the link by pointer; the member
  // function stops the link before it returns.
  BroadcastReceiver receiver(hostAddr, broadcastAddr);
  return receiver.FindActiveDevices(devices, reactor);
}

// ---- factory and seam ----

std::unique_ptr<IDevice> CreateDevice(DeviceType type, Network::INetManager& jsonReactor,
                                      Network::INetManager& rtpReactor) {
  const DeviceLinkMaker maker = CurrentMaker();
  return maker.Create ? maker.Create(type, jsonReactor, rtpReactor) : BuiltInCreate(type, jsonReactor, rtpReactor);
}

ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& devices) {
  const DeviceLinkMaker maker = CurrentMaker();
  return maker.Find ? maker.Find(devices) : BuiltInFind(devices);
}

void SetDeviceLinkMakerForTest(DeviceLinkMaker maker) {
  std::lock_guard guard(g_lock);
  g_maker = std::move(maker);
}

}  // namespace Quellink
