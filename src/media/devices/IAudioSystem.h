// The process-wide audio system: device lists per driver family, default, null and named
// references, the format probe, device and settings creation, the routing drivers and the
// discovered device-link devices. Every user reaches the one system through an
// IAudioSystemPtrBase holder; the first access creates it and the last holder destroys it.
#pragma once

#include <atomic>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/SingletonPtr.h"
#include "media/devicelink/Quellink.h"
#include "media/devices/AudioDevice.h"
#include "media/devices/AudioRoutingConfig.h"

namespace media {

class AudioDeviceQuellink;
class AudioRoutingDriver;

// What acquiring a device-link device answers; both empty when the device is unknown or gone.
struct QuellinkDeviceInfo {
  std::shared_ptr<AudioDeviceQuellink> Device;
  std::shared_ptr<Quellink::DeviceInfoEx> Info;
};

using DriverTypeList = std::initializer_list<AudioDriverType>;

class IAudioSystem {
 public:
  using InitInfo = AudioSystemInitInfo;

  virtual ~IAudioSystem() = default;
  virtual bool Init(const InitInfo& info) = 0;
  // The out list is replaced: the devices of each listed driver family, in the list's order.
  virtual void EnumerateCaptureAudioDevices(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan) = 0;
  virtual void EnumeratePlaybackAudioDevices(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan) = 0;
  virtual AudioDeviceRef GetDefaultDeviceRef(AudioDeviceType type) = 0;
  virtual AudioDeviceRef GetNullDeviceRef(AudioDeviceType type) = 0;
  // New devices belong to the caller, which stops and destroys them before the system goes.
  virtual IAudioCaptureDevice* CreateAudioCaptureDevice(AudioDriverType driver) = 0;
  virtual IAudioPlaybackDevice* CreateAudioPlaybackDevice(AudioDriverType driver) = 0;
  // Driver NullDevice (and an empty name) when no listed family has the name.
  virtual AudioDeviceRef GetDeviceRefByName(const std::wstring& name, AudioDeviceType type, DriverTypeList drivers,
                                            bool rescan) = 0;
  virtual int GetFirstSupportedFormatIdx(const std::vector<AudioFormat>& formats, const AudioDeviceRef& device) = 0;
  virtual std::shared_ptr<Quellink::DeviceInfoEx> GetQuellinkDeviceInfo(std::wstring_view name) = 0;
  virtual AudioDeviceInitSettings* CreateAudioDeviceInitStruc(AudioDriverType driver) = 0;
};

// What devices ask of the system.
class IAudioSystemInternal : public IAudioSystem {
 public:
  virtual QuellinkDeviceInfo AcquireQuellinkDevice(std::wstring_view name) = 0;
  virtual void ReleaseQuellinkDevice(std::wstring_view name) = 0;
  virtual std::shared_ptr<AudioRoutingDriver> GetRoutingDriver(std::wstring_view name) = 0;
  virtual const InitInfo& GetInitInfo() const = 0;
};

namespace impl {
IAudioSystemInternal* CreateAudioSystem();
extern std::atomic<IAudioSystemInternal*> obj_ptr;
extern ::SingletonMutexAllocator obj_mutex;
}  // namespace impl

// A holder of the one audio system.
template <class T>
class IAudioSystemPtrBase {
 public:
  IAudioSystemPtrBase() { impl::obj_mutex.EnsureAllocatedMutex(false); }
  IAudioSystemPtrBase(const IAudioSystemPtrBase&) { impl::obj_mutex.EnsureAllocatedMutex(false); }
  IAudioSystemPtrBase& operator=(const IAudioSystemPtrBase&) { return *this; }
  ~IAudioSystemPtrBase() { cmn::SingletonRelease(impl::obj_ptr, impl::obj_mutex); }

  IAudioSystemInternal* operator->() const {
    return cmn::SingletonGetOrCreate(impl::obj_ptr, impl::obj_mutex, [] { return impl::CreateAudioSystem(); });
  }
};

using AudioSystemPtr = IAudioSystemPtrBase<IAudioSystem>;

}  // namespace media
