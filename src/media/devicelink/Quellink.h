// The device link's device objects as the audio layer sees them: the kinds of unit, the
// description discovery returns, the settings a device is connected and started with, the
// device interface, the device factory and discovery. Device making and discovery go through a
// replaceable maker, so that tests above the device link can script them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrInfo.h"
#include "net/SockAddr.h"

namespace Network {
class INetManager;
class JsonMsg;
class JsonMsgDevInfo;
}  // namespace Network

namespace Quellink {

enum class DeviceType : std::uint32_t { KP922 = 0, KP305 = 1, KP3 = 2 };
enum class DeviceConnectState : std::uint32_t { Disconnected = 0, Connected = 1, RtpActive = 2 };

const std::wstring& DeviceType2String(DeviceType type);  // empty for a value without a row
DeviceType String2DeviceType(std::wstring_view text);    // a text without a row reads KP922
const std::wstring& DeviceConnectState2String(DeviceConnectState state);
DeviceConnectState String2DeviceConnectState(std::wstring_view text);  // Disconnected

// A unit with more channels than this in either direction is not usable: its buffers and
// channel records are sized from what it reports.
inline constexpr std::uint32_t kMaxChannelsPerDirection = 64;

struct DeviceInfo {
  DeviceType Type = DeviceType::KP922;
  std::wstring UnitId;  // the device's name everywhere
  std::uint32_t Hardware = 0;
  std::uint32_t Firmware = 0;
  std::uint32_t Software = 0;
  std::uint32_t AudioProtocol = 0;
  std::uint32_t ControlProtocol = 0;
  std::uint16_t RtpPort = 0;     // the unit's first RTP receive port
  std::uint32_t Inputs = 0;      // record channels (two audio channels each)
  std::uint32_t Outputs = 0;     // playback channels
  std::uint32_t SampleFreq = 0;  // 0 for KP922: its rate comes with its state
};

// Fills every field from one "dev_info": the type from its text, the low 16 bits of the RTP
// port, 48000 Hz for every type but KP922.
void SetDeviceInfoFromJsonMsg(DeviceInfo& info, const Network::JsonMsgDevInfo& msg);

struct DeviceInfoEx : DeviceInfo {
  Network::SockAddr LocalAddr;   // the interface the answer came in on, port of the search
  Network::SockAddr DeviceAddr;  // where the answer came from
};

struct DeviceInitSettings {
  std::wstring DeviceAddress;  // no port
  std::uint16_t DeviceControlPort = 15001;
  std::wstring LocalAddress;
  std::uint16_t LocalControlPort = 0;  // 0: any free port
  // Every message from the unit, after the device has handled it.
  std::function<void(const std::shared_ptr<Network::JsonMsg>&)> Callback;
};

// Per cycle: two float blocks per device input, two per device output, and the cycle length.
using CycleCallback = std::function<void(std::vector<float*>& inputs, std::vector<float*>& outputs, std::uint64_t)>;

struct DeviceStartSettings {
  std::uint16_t LocalRtpPort = 0;   // record channel i arrives on LocalRtpPort + 2 + 2i
  std::uint32_t BufferCycles = 20;  // receive buffer, packets
  std::uint32_t PeriodCycles = 10;  // receive delay, packets
  CycleCallback Callback;
  // When given, supplies the input blocks at the start of each cycle.
  std::function<void(std::vector<float*>& inputs)> InputBufferSupplier;
  bool DeviceOwnedOutputBuffers = true;  // false: the cycle callback supplies the output blocks
};

// How long the device link waits for a reply, for an acknowledgement and for discovery
// answers; process-wide settings.
struct DeviceLinkWaits {
  std::chrono::milliseconds Reply{2000};
  std::chrono::milliseconds Ack{2000};
  std::chrono::milliseconds Discovery{2000};
};
DeviceLinkWaits GetDeviceLinkWaits();
void SetDeviceLinkWaits(const DeviceLinkWaits& waits);

class IDeviceKp922;
class IDeviceKp305;
class IDeviceKp3;

class IDevice {
 public:
  virtual ~IDevice() = default;
  // Returns once the unit described itself and its rate is known.
  virtual ErrInfo Init(const DeviceInitSettings& settings) = 0;
  virtual void Deinit() = 0;
  virtual ErrInfo Start(const DeviceStartSettings& settings) = 0;
  virtual void Stop() = 0;
  virtual DeviceType GetDeviceType() const = 0;
  virtual DeviceConnectState GetDeviceConnectState() const = 0;
  virtual const std::wstring& GetDeviceId() const = 0;
  virtual const DeviceInfo& GetDeviceInfo() const = 0;
  virtual std::uint32_t GetNumRecordChannels() const = 0;
  virtual std::uint32_t GetNumPlaybackChannels() const = 0;
  virtual std::uint32_t GetNumCycleSamples() const = 0;  // 192 for every model
  virtual std::uint32_t GetSampleFreq() const = 0;
  virtual operator IDeviceKp922*() { return nullptr; }
  virtual operator IDeviceKp305*() { return nullptr; }
  virtual operator IDeviceKp3*() { return nullptr; }
};

// Null for a type without a model. Both reactors must outlive the device.
std::unique_ptr<IDevice> CreateDevice(DeviceType type, Network::INetManager& jsonReactor,
                                      Network::INetManager& rtpReactor);
// Every IPv4 interface at once; blocks for the discovery wait. OK also when nobody answered;
// an error names each interface that failed, and the list still holds what the others found.
ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& devices);
// One interface on the caller's reactor: "dev_find" from `hostAddr` to `broadcastAddr`.
ErrInfo FindActiveDevices(Network::INetManager& reactor, const Network::SockAddr& hostAddr,
                          const Network::SockAddr& broadcastAddr, std::vector<DeviceInfoEx>& devices);

// What CreateDevice and FindActiveDevices (all interfaces) call; empty functions restore the
// built-in ones.
struct DeviceLinkMaker {
  std::function<std::unique_ptr<IDevice>(DeviceType, Network::INetManager&, Network::INetManager&)> Create;
  std::function<ErrInfo(std::vector<DeviceInfoEx>&)> Find;
};
void SetDeviceLinkMakerForTest(DeviceLinkMaker maker);

}  // namespace Quellink
