/*
 * Converts device types to and from text and connection states to text, and makes and finds
 * devices through a maker that can be swapped at run time. Each conversion table is built on first
 * use and then shared by all callers. The maker is a global behind a mutex: a call copies it under
 * the lock and works on the copy, where an unset function gives way to the built-in one.
 */
#include "media/Quellink.h"

#include <mutex>
#include <utility>

#include "base/EnumConvert.h"

namespace Quellink {

namespace {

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

std::mutex g_makerLock;
DeviceLinkMaker g_maker;

// The device models come with the device-link protocol; until then no device is made and
// discovery finds none.
std::unique_ptr<IDevice> BuiltInCreate(DeviceType, Network::INetManager&, Network::INetManager&) { return nullptr; }
ErrInfo BuiltInFind(std::vector<DeviceInfoEx>&) { return ERR_INFO(); }

DeviceLinkMaker CurrentMaker() {
  std::lock_guard guard(g_makerLock);
  return g_maker;
}

}  // namespace

const std::wstring& DeviceTypeToStr(DeviceType type) { return TypeConv().ToStr(type); }
DeviceType StrToDeviceType(std::wstring_view text) { return TypeConv().ToType(text, DeviceType::KP922); }
const std::wstring& DeviceConnectStateToStr(DeviceConnectState state) { return StateConv().ToStr(state); }

std::unique_ptr<IDevice> CreateDevice(DeviceType type, Network::INetManager& jsonReactor,
                                      Network::INetManager& rtpReactor) {
  // The copy keeps the function alive and unchanged for this call even if the maker is replaced
  // meanwhile, and lets it run with the mutex free.
  const DeviceLinkMaker maker = CurrentMaker();
  return maker.Create ? maker.Create(type, jsonReactor, rtpReactor) : BuiltInCreate(type, jsonReactor, rtpReactor);
}

ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& devices) {
  const DeviceLinkMaker maker = CurrentMaker();
  return maker.Find ? maker.Find(devices) : BuiltInFind(devices);
}

void SetDeviceLinkMakerForTest(DeviceLinkMaker maker) {
  std::lock_guard guard(g_makerLock);
  g_maker = std::move(maker);
}

}  // namespace Quellink
