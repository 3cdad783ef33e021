// Software routing: a routing driver turns one real device (or, without one, a loopback clock)
// into many virtual devices. Its playback router mixes the periods of the started virtual
// playback devices into the real device's period; its capture router fans the real period out
// to the started virtual capture devices, each through its routing map.
// Lock order: a router's control lock, the driver's lock, then one router's data lock at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "media/devices/AudioDeviceBase.h"
#include "media/devices/AudioRoutingConfig.h"
#include "net/ISyncManager.h"

namespace media {

class IAudioSystemInternal;
class AudioPlaybackRoutingDevice;
class AudioCaptureRoutingDevice;

// Adds the mapped source channels times their factors into the destination, frame by frame.
// A map that is empty or names a channel outside either block changes nothing.
void MixBuffer(float* destination, std::uint32_t destinationChannels, const float* source, std::uint32_t sourceChannels,
               SampleCounter frames, const std::vector<AudioRoutingPair>& map);

// Writes the routed channels over the destination when the map feeds each destination channel
// exactly once (what MixBuffer into a cleared block gives); false, writing nothing, otherwise.
bool RouteCopy(float* destination, std::uint32_t destinationChannels, const float* source, std::uint32_t sourceChannels,
               SampleCounter frames, const std::vector<AudioRoutingPair>& map);

// The virtual devices a router offers: bypass, stereo pairs and monos, then the configured ones.
std::map<std::wstring, AudioRoutingDeviceInfo, std::less<>> MakeRoutingDeviceTable(
    std::wstring_view routerName, const AudioRouterInfo& router, const AudioRoutingDevicesInfo& devices,
    bool captureSide);

template <class Device>
class AudioRouter {
 public:
  using StateCallback = std::function<ErrInfo(AudioDeviceState)>;

  AudioRouter(std::wstring_view name, const AudioRouterInfo& info, const AudioRoutingDevicesInfo& devices,
              AudioDeviceType type);
  AudioRouter(const AudioRouter&) = delete;
  AudioRouter& operator=(const AudioRouter&) = delete;

  void SetStateCallback(StateCallback callback) { m_stateCallback = std::move(callback); }
  void EnumerateDevices(const std::function<void(const AudioDeviceRef&)>& fn) const;
  std::vector<AudioDeviceRef> GetRoutingDevices() const;
  const AudioRouterInfo& GetInfo() const { return m_info; }
  AudioDeviceState GetState();
  ErrInfo GetRoutingDeviceInfo(std::wstring_view name, AudioRoutingDeviceInfo& out) const;

  ErrInfo InitDevice(Device* device);
  void DeinitDevice(Device* device);
  ErrInfo StartDevice(Device* device);
  void StopDevice(Device* device);

 protected:
  struct Active {
    bool started = false;
    AudioRoutingDeviceInfo info;
  };
  AudioDeviceState _GetState() const;
  // The device list in a pass of the audio path; the data lock is held around it.
  float* _Scratch(std::size_t samples);

  std::map<std::wstring, AudioRoutingDeviceInfo, std::less<>> m_deviceInfos;
  std::recursive_mutex m_dataLock;
  std::mutex m_controlLock;
  std::wstring m_name;
  AudioRouterInfo m_info;
  AudioDeviceType m_type;
  std::map<Device*, Active> m_active;
  StateCallback m_stateCallback;
  std::vector<float> m_scratch;
};

class AudioPlaybackRouter : public AudioRouter<AudioPlaybackRoutingDevice> {
 public:
  AudioPlaybackRouter(std::wstring_view name, const AudioRouterInfo& info, const AudioRoutingDevicesInfo& devices)
      : AudioRouter(name, info, devices, AudioDeviceType::Playback) {}
  // Adds every started device's period into the block (which the caller cleared); true when
  // any device produced frames. A count other than the router's period reaches no device.
  bool GetPlaybackData(float* block, SampleCounter frames);
};

class AudioCaptureRouter : public AudioRouter<AudioCaptureRoutingDevice> {
 public:
  AudioCaptureRouter(std::wstring_view name, const AudioRouterInfo& info, const AudioRoutingDevicesInfo& devices)
      : AudioRouter(name, info, devices, AudioDeviceType::Capture) {}
  bool PutCaptureData(const float* block, SampleCounter frames);
};

// I2S 8x32 words: 24 bits of sample over an 8-bit tag of twice the channel index.
void WriteI2sWords(const float* samples, std::size_t count, std::uint32_t channels, std::int32_t* words);
// Whole frames of `channels` words; each word lands in the channel its tag names.
void ReadI2sWords(const std::int32_t* words, std::size_t count, std::uint32_t channels, float* samples);

class AudioRoutingDriver : public Network::ISyncTarget {
 public:
  using ClockMaker = std::function<std::shared_ptr<Network::ISyncManager>()>;

  // The real device is made through the audio system; without a device type a loopback clock
  // from `clockMaker` (a Thread-mode "AudioLoopbackDriver.Sync" when empty) paces the periods.
  AudioRoutingDriver(const AudioRoutingDriverInfo& info, IAudioSystemInternal& audioSystem, ClockMaker clockMaker = {});
  AudioRoutingDriver(const AudioRoutingDriver&) = delete;
  AudioRoutingDriver& operator=(const AudioRoutingDriver&) = delete;
  ~AudioRoutingDriver() override;

  AudioPlaybackRouter& GetPlaybackRouter() { return m_playbackRouter; }
  AudioCaptureRouter& GetCaptureRouter() { return m_captureRouter; }
  AudioDeviceState GetState() const { return m_state.load(); }
  IAudioDevice* GetRealDevice() const { return m_device; }

  void OnSync(Network::ISyncSource* source, long position, int rate) override;

  std::size_t _GetMediaData(unsigned char* data, std::size_t bytes);
  void _PutMediaData(const unsigned char* data, std::size_t bytes);

 private:
  ErrInfo _Init();
  ErrInfo _Start();
  void _Stop();
  void _Deinit();
  ErrInfo _OnRouterStateChanged();
  float* _PeriodBlock(std::size_t samples);

  AudioRoutingDriverInfo m_info;
  IAudioSystemInternal& m_audioSystem;
  ClockMaker m_clockMaker;
  AudioPlaybackRouter m_playbackRouter;
  AudioCaptureRouter m_captureRouter;
  std::shared_ptr<Network::ISyncManager> m_syncManager;
  std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
  std::vector<float> m_periodBlock;
  IAudioDevice* m_device = nullptr;
  std::unique_ptr<IAudioPlaybackDevice> m_playbackDevice;
  std::unique_ptr<IAudioCaptureDevice> m_captureDevice;
  std::mutex m_lock;
};

// The lifecycle both routing devices share: they register with their driver's router.
template <class Router, class Device, class DeviceBase>
class AudioRoutingDevice : public DeviceBase {
 public:
  explicit AudioRoutingDevice(IAudioSystemInternal& audioSystem) : m_audioSystem(audioSystem) {}
  ~AudioRoutingDevice() override = default;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override { return _Init(Self(), settings); }
  void Deinit() override { _Deinit(Self()); }
  ErrInfo Start() override { return _Start(Self()); }
  void Stop() override { _Stop(Self()); }
  std::uint64_t GetActualPeriodSizeSamples() const override { return _Period(); }
  std::uint32_t GetSampleFrequency() const override { return _Rate(); }

 protected:
  ErrInfo _Init(Device* device, const AudioDeviceInitSettings& settings);
  void _Deinit(Device* device);
  ErrInfo _Start(Device* device);
  void _Stop(Device* device);
  void _Clear();
  Device* Self() { return static_cast<Device*>(this); }
  std::uint64_t _Period() const { return m_router ? m_router->GetInfo().PeriodSizeSamples : 0; }
  std::uint32_t _Rate() const { return m_router ? m_router->GetInfo().SampleRate : 0; }
  // Lends the block to the buffer callback as the device's buffer; answers the frames it holds after.
  SampleCounter _LendBuffer(float* block, std::size_t bytes, SampleCounter frames,
                            const std::function<void(AudioBufferPtr)>& callback);

 public:
  const AudioRoutingDeviceInfo& GetRoutingInfo() const { return m_routingInfo; }

 protected:
  IAudioSystemInternal& m_audioSystem;
  Router* m_router = nullptr;
  AudioRoutingDeviceInfo m_routingInfo;
  AudioDeviceInitSettings m_settings;
  std::atomic<std::int64_t> m_position{0};
  AudioBufferPtr m_buffer;
};

class AudioPlaybackRoutingDevice
    : public AudioRoutingDevice<AudioPlaybackRouter, AudioPlaybackRoutingDevice, AudioPlaybackDeviceBase> {
 public:
  explicit AudioPlaybackRoutingDevice(IAudioSystemInternal& audioSystem) : AudioRoutingDevice(audioSystem) {}
  ~AudioPlaybackRoutingDevice() override { _Deinit(this); }

  std::uint64_t GetPlaybackPosition() const override { return static_cast<std::uint64_t>(m_position.load()); }

  // The router asks for `frames` frames of the device's channels; answers the frames produced.
  SampleCounter GetMediaData(float* block, SampleCounter frames);
};

class AudioCaptureRoutingDevice
    : public AudioRoutingDevice<AudioCaptureRouter, AudioCaptureRoutingDevice, AudioCaptureDeviceBase> {
 public:
  explicit AudioCaptureRoutingDevice(IAudioSystemInternal& audioSystem) : AudioRoutingDevice(audioSystem) {}
  ~AudioCaptureRoutingDevice() override { _Deinit(this); }

  std::uint64_t GetRecordPosition() const override { return static_cast<std::uint64_t>(m_position.load()); }

  // The router hands over one routed period; false when the device is not started.
  bool PutMediaData(const float* block, SampleCounter frames);
};

}  // namespace media
