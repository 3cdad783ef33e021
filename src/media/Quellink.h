// The device link's device objects as the audio layer sees them: the description discovery
// returns, the settings a device is connected and started with, and the device interface.
// Device making and discovery go through a replaceable maker, so that tests can script them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "net/SockAddr.h"

namespace Network {
class INetManager;
}

namespace Quellink {

enum class DeviceType : std::uint32_t { KP922 = 0, KP305 = 1, KP3 = 2 };
enum class DeviceConnectState : std::uint32_t { Disconnected = 0, Connected = 1, RtpActive = 2 };

const std::wstring& DeviceTypeToStr(DeviceType type);
DeviceType StrToDeviceType(std::wstring_view text);  // a text without a row reads KP922
const std::wstring& DeviceConnectStateToStr(DeviceConnectState state);

struct DeviceInfoEx {
  DeviceType Type = DeviceType::KP922;
  std::wstring UnitId;  // the device's name everywhere
  std::uint32_t Hardware = 0;
  std::uint32_t Firmware = 0;
  std::uint32_t Software = 0;
  std::uint32_t AudioProtocol = 0;
  std::uint32_t ControlProtocol = 0;
  std::uint16_t RtpPort = 0;
  std::uint32_t Inputs = 0;
  std::uint32_t Outputs = 0;
  std::uint32_t SampleFreq = 0;  // 0 for KP922: its rate comes with its state
  Network::SockAddr LocalAddr;
  Network::SockAddr DeviceAddr;
};

struct DeviceInitSettings {
  std::wstring DeviceAddress;  // no port
  std::uint16_t DeviceControlPort = 0;
  std::wstring LocalAddress;
  std::uint16_t LocalControlPort = 0;
  std::function<void()> Callback;
};

// Per cycle: two float blocks per device input, two per device output, and the cycle length.
using CycleCallback = std::function<void(std::vector<float*>& inputs, std::vector<float*>& outputs, std::uint64_t)>;

struct DeviceStartSettings {
  std::uint16_t LocalRtpPort = 0;
  std::uint32_t BufferCycles = 20;
  std::uint32_t PeriodCycles = 10;
  CycleCallback Callback;
  std::function<void(std::vector<float*>& inputs)> InputBufferSupplier;
  bool DeviceOwnedOutputBuffers = true;
};

class IDevice {
 public:
  virtual ~IDevice() = default;
  virtual ErrInfo Init(const DeviceInitSettings& settings) = 0;
  virtual void Deinit() = 0;
  virtual ErrInfo Start(const DeviceStartSettings& settings) = 0;
  virtual void Stop() = 0;
  virtual DeviceConnectState GetConnectState() const = 0;
  virtual std::wstring GetDeviceId() const = 0;
  virtual std::uint32_t GetSampleFreq() const = 0;
  virtual std::uint32_t GetNumCycleSamples() const = 0;  // 192 for every model
  virtual std::uint32_t GetNumRecordChannels() const = 0;
  virtual std::uint32_t GetNumPlaybackChannels() const = 0;
};

// Null for a type without a model.
std::unique_ptr<IDevice> CreateDevice(DeviceType type, Network::INetManager& jsonReactor,
                                      Network::INetManager& rtpReactor);
// Blocks while it waits for answers; OK also when nobody answered.
ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& devices);

// What CreateDevice and FindActiveDevices call; empty functions restore the built-in ones.
struct DeviceLinkMaker {
  std::function<std::unique_ptr<IDevice>(DeviceType, Network::INetManager&, Network::INetManager&)> Create;
  std::function<ErrInfo(std::vector<DeviceInfoEx>&)> Find;
};
void SetDeviceLinkMakerForTest(DeviceLinkMaker maker);

}  // namespace Quellink
