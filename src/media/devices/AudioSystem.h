// The one implementation of the audio system (see IAudioSystem.h). Lock order: the device-link
// lock, then the list lock; device-link discovery, which can take seconds, runs outside both.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/LibraryInitTerm.h"
#include "media/devices/IAudioSystem.h"

namespace Network {
class INetManager;
class ISyncManager;
}  // namespace Network

namespace media {

class AudioSystem : private impl::LibraryInitTerm, public IAudioSystemInternal {
 public:
  // Milliseconds of a monotonic clock; discovery runs at most once a second of it.
  using MonotonicClock = std::function<std::int64_t()>;

  AudioSystem();
  // Tests give their own clock.
  explicit AudioSystem(MonotonicClock clock);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem() override;

  bool Init(const InitInfo& info) override;
  void EnumerateCaptureAudioDevices(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan) override;
  void EnumeratePlaybackAudioDevices(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan) override;
  AudioDeviceRef GetDefaultDeviceRef(AudioDeviceType type) override;
  AudioDeviceRef GetNullDeviceRef(AudioDeviceType type) override;
  IAudioCaptureDevice* CreateAudioCaptureDevice(AudioDriverType driver) override;
  IAudioPlaybackDevice* CreateAudioPlaybackDevice(AudioDriverType driver) override;
  AudioDeviceRef GetDeviceRefByName(const std::wstring& name, AudioDeviceType type, DriverTypeList drivers,
                                    bool rescan) override;
  int GetFirstSupportedFormatIdx(const std::vector<AudioFormat>& formats, const AudioDeviceRef& device) override;
  std::shared_ptr<Quellink::DeviceInfoEx> GetQuellinkDeviceInfo(std::wstring_view name) override;
  AudioDeviceInitSettings* CreateAudioDeviceInitStruc(AudioDriverType driver) override;
  QuellinkDeviceInfo AcquireQuellinkDevice(std::wstring_view name) override;
  void ReleaseQuellinkDevice(std::wstring_view name) override;
  std::shared_ptr<AudioRoutingDriver> GetRoutingDriver(std::wstring_view name) override;
  const InitInfo& GetInitInfo() const override { return m_initInfo; }

  // For tests: the clock of the loopback routing drivers Init makes from then on.
  void SetLoopbackClockMaker(std::function<std::shared_ptr<Network::ISyncManager>()> maker) {
    m_loopbackClockMaker = std::move(maker);
  }
  // For tests: the use count of a device-link entry (-1 when there is none), and whether the
  // shared device-link reactors exist.
  int QuellinkUseCount(std::wstring_view name);
  bool HasQuellinkReactors();

 private:
  struct _QuellinkDevice {
    int useCount = 0;
    std::shared_ptr<AudioDeviceQuellink> device;
    std::shared_ptr<Quellink::DeviceInfoEx> info;
    bool active = true;
  };
  struct RoutingDeviceRef {
    std::shared_ptr<AudioRoutingDriver> driver;
    AudioDeviceRef ref;
  };
  using RoutingIndex = std::map<std::wstring, RoutingDeviceRef, std::less<>>;

  void _Refresh(AudioDriverType driver, AudioDeviceType type);
  void _UpdateQuellinkDevices();
  void _UpdateQuellinkPlaybackDevices(bool discover);
  void _UpdateQuellinkCaptureDevices(bool discover);
  void _UpdateQuellinkList(AudioDeviceType type, bool discover);
  void _Enumerate(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan, AudioDeviceType type);

  std::mutex m_listLock;
  std::mutex m_quellinkLock;
  std::vector<AudioDeviceRef> m_platformPlayback;
  std::vector<AudioDeviceRef> m_platformCapture;
  std::vector<AudioDeviceRef> m_asioPlayback;
  std::vector<AudioDeviceRef> m_asioCapture;
  std::vector<AudioDeviceRef> m_quellinkPlayback;
  std::vector<AudioDeviceRef> m_quellinkCapture;
  std::vector<AudioDeviceRef> m_emulationPlayback;
  std::vector<AudioDeviceRef> m_emulationCapture;
  std::map<std::wstring, _QuellinkDevice, std::less<>> m_quellinkDevices;
  MonotonicClock m_clock;
  std::mutex m_discoveryLock;
  std::int64_t m_lastDiscovery = 0;
  bool m_discovered = false;
  std::shared_ptr<Network::INetManager> m_jsonReactor;
  std::shared_ptr<Network::INetManager> m_rtpReactor;
  int m_quellinkUsers = 0;
  InitInfo m_initInfo;
  RoutingIndex m_playbackRouting;
  RoutingIndex m_captureRouting;
  std::vector<std::shared_ptr<AudioRoutingDriver>> m_routingDrivers;
  std::function<std::shared_ptr<Network::ISyncManager>()> m_loopbackClockMaker;
};

}  // namespace media
