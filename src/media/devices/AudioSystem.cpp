#include "media/devices/AudioSystem.h"

#include <algorithm>
#include <set>
#include <utility>

#include "media/devicelink/AudioDeviceQuellink.h"
#include "media/devices/AlsaPcm.h"
#include "media/devices/AudioCaptureDeviceAlsa.h"
#include "media/devices/AudioDeviceEmulation.h"
#include "media/devices/AudioPlaybackDeviceAlsa.h"
#include "media/devices/AudioRouting.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"

namespace media {

namespace impl {

std::atomic<IAudioSystemInternal*> obj_ptr{nullptr};
constinit ::SingletonMutexAllocator obj_mutex;

IAudioSystemInternal* CreateAudioSystem() { return new AudioSystem(); }

}  // namespace impl

namespace {

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Each driver type once, in the order first named.
template <class Fn>
void ForEachDriver(DriverTypeList drivers, Fn fn) {
  std::set<AudioDriverType> seen;
  for (AudioDriverType driver : drivers) {
    if (seen.insert(driver).second) fn(driver);
  }
}

const AudioDeviceRef* FindByName(const std::vector<AudioDeviceRef>& list, const std::wstring& name) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const AudioDeviceRef& r) { return r.Name == name; });
  return it == list.end() ? nullptr : &*it;
}

void Append(std::vector<AudioDeviceRef>& out, const std::vector<AudioDeviceRef>& list) {
  out.insert(out.end(), list.begin(), list.end());
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(&SteadyMs) {}

AudioSystem::AudioSystem(MonotonicClock clock) : m_clock(std::move(clock)) {
  std::lock_guard guard(m_listLock);
  _PlatformSpecific_EnumeratePlaybackAudioDevices(m_platformPlayback);
  _PlatformSpecific_EnumerateCaptureAudioDevices(m_platformCapture);
  m_asioPlayback.clear();
  m_asioCapture.clear();
  m_emulationPlayback.push_back({L"Null", AudioDeviceType::Playback, AudioDriverType::Emulation});
  m_emulationCapture.push_back({L"Sinus", AudioDeviceType::Capture, AudioDriverType::Emulation});
}

AudioSystem::~AudioSystem() {
  m_playbackRouting.clear();
  m_captureRouting.clear();
  m_routingDrivers.clear();
  m_quellinkDevices.clear();
  m_jsonReactor.reset();
  m_rtpReactor.reset();
}

bool AudioSystem::Init(const InitInfo& info) {
  m_initInfo = info;
  for (const AudioRoutingDriverInfo& routerInfo : info.Routers) {
    auto driver = std::make_shared<AudioRoutingDriver>(routerInfo, *this, m_loopbackClockMaker);
    const std::vector<AudioDeviceRef> playback = driver->GetPlaybackRouter().GetRoutingDevices();
    const std::vector<AudioDeviceRef> capture = driver->GetCaptureRouter().GetRoutingDevices();
    std::lock_guard guard(m_listLock);
    for (const AudioDeviceRef& ref : playback) m_playbackRouting[ref.Name] = {driver, ref};
    for (const AudioDeviceRef& ref : capture) m_captureRouting[ref.Name] = {driver, ref};
    m_routingDrivers.push_back(driver);
  }
  return true;
}

void AudioSystem::_Refresh(AudioDriverType driver, AudioDeviceType type) {
  const bool playback = type == AudioDeviceType::Playback;
  switch (driver) {
    case AudioDriverType::Platform: {
      std::vector<AudioDeviceRef> fresh;
      if (playback) {
        _PlatformSpecific_EnumeratePlaybackAudioDevices(fresh);
      } else {
        _PlatformSpecific_EnumerateCaptureAudioDevices(fresh);
      }
      std::lock_guard guard(m_listLock);
      (playback ? m_platformPlayback : m_platformCapture) = std::move(fresh);
      break;
    }
    case AudioDriverType::ASIO: {
      std::lock_guard guard(m_listLock);
      (playback ? m_asioPlayback : m_asioCapture).clear();
      break;
    }
    case AudioDriverType::Quellink: _UpdateQuellinkList(type, true); break;
    default: break;
  }
}

void AudioSystem::_Enumerate(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan,
                             AudioDeviceType type) {
  out.clear();
  const bool playback = type == AudioDeviceType::Playback;
  ForEachDriver(drivers, [&](AudioDriverType driver) {
    switch (driver) {
      case AudioDriverType::Platform:
      case AudioDriverType::ASIO: {
        if (rescan) _Refresh(driver, type);
        std::lock_guard guard(m_listLock);
        if (driver == AudioDriverType::Platform) {
          Append(out, playback ? m_platformPlayback : m_platformCapture);
        } else {
          Append(out, playback ? m_asioPlayback : m_asioCapture);
        }
        break;
      }
      case AudioDriverType::Quellink: {
        _UpdateQuellinkList(type, rescan);
        std::lock_guard guard(m_listLock);
        Append(out, playback ? m_quellinkPlayback : m_quellinkCapture);
        break;
      }
      case AudioDriverType::Router: {
        std::lock_guard guard(m_listLock);
        for (const auto& [name, entry] : playback ? m_playbackRouting : m_captureRouting) out.push_back(entry.ref);
        break;
      }
      case AudioDriverType::Emulation: {
        std::lock_guard guard(m_listLock);
        Append(out, playback ? m_emulationPlayback : m_emulationCapture);
        break;
      }
      default: break;
    }
  });
}

void AudioSystem::EnumerateCaptureAudioDevices(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan) {
  _Enumerate(out, drivers, rescan, AudioDeviceType::Capture);
}

void AudioSystem::EnumeratePlaybackAudioDevices(std::vector<AudioDeviceRef>& out, DriverTypeList drivers, bool rescan) {
  _Enumerate(out, drivers, rescan, AudioDeviceType::Playback);
}

AudioDeviceRef AudioSystem::GetDefaultDeviceRef(AudioDeviceType type) {
  return {_PlatformSpecific_GetDefaultDeviceName(type), type, AudioDriverType::Platform};
}

AudioDeviceRef AudioSystem::GetNullDeviceRef(AudioDeviceType type) {
  return {L"null", type, AudioDriverType::NullDevice};
}

IAudioCaptureDevice* AudioSystem::CreateAudioCaptureDevice(AudioDriverType driver) {
  switch (driver) {
    case AudioDriverType::Quellink: return new AudioCaptureDeviceQuellink(*this);
    case AudioDriverType::Router: return new AudioCaptureRoutingDevice(*this);
    case AudioDriverType::Emulation: return new AudioCaptureDeviceEmulation(*this);
    case AudioDriverType::Platform: return new AudioCaptureDeviceAlsa();
    default: return nullptr;
  }
}

IAudioPlaybackDevice* AudioSystem::CreateAudioPlaybackDevice(AudioDriverType driver) {
  switch (driver) {
    case AudioDriverType::Quellink: return new AudioPlaybackDeviceQuellink(*this);
    case AudioDriverType::Router: return new AudioPlaybackRoutingDevice(*this);
    case AudioDriverType::Emulation: return new AudioPlaybackDeviceEmulation();
    case AudioDriverType::Platform: return new AudioPlaybackDeviceAlsa();
    default: return nullptr;
  }
}

AudioDeviceRef AudioSystem::GetDeviceRefByName(const std::wstring& name, AudioDeviceType type, DriverTypeList drivers,
                                               bool rescan) {
  const AudioDeviceRef none{L"", type, AudioDriverType::NullDevice};
  if (name.empty()) return none;
  const bool wantPlayback = type != AudioDeviceType::Capture;
  const bool wantCapture = type != AudioDeviceType::Playback;
  std::optional<AudioDeviceRef> found;
  ForEachDriver(drivers, [&](AudioDriverType driver) {
    if (found || static_cast<unsigned>(driver) > 5) return;
    const std::vector<AudioDeviceRef>* playback = nullptr;
    const std::vector<AudioDeviceRef>* capture = nullptr;
    switch (driver) {
      case AudioDriverType::Platform:
        playback = &m_platformPlayback;
        capture = &m_platformCapture;
        break;
      case AudioDriverType::ASIO:
        playback = &m_asioPlayback;
        capture = &m_asioCapture;
        break;
      case AudioDriverType::Quellink:
        playback = &m_quellinkPlayback;
        capture = &m_quellinkCapture;
        break;
      case AudioDriverType::Emulation:
        playback = &m_emulationPlayback;
        capture = &m_emulationCapture;
        break;
      case AudioDriverType::Router: {
        std::lock_guard guard(m_listLock);
        if (wantPlayback) {
          if (auto it = m_playbackRouting.find(name); it != m_playbackRouting.end()) found = it->second.ref;
        }
        if (!found && wantCapture) {
          if (auto it = m_captureRouting.find(name); it != m_captureRouting.end()) found = it->second.ref;
        }
        return;
      }
      default: return;
    }
    if (rescan && driver != AudioDriverType::Emulation) {
      if (wantPlayback) _Refresh(driver, AudioDeviceType::Playback);
      if (wantCapture) _Refresh(driver, AudioDeviceType::Capture);
    }
    std::lock_guard guard(m_listLock);
    const AudioDeviceRef* hit = wantPlayback ? FindByName(*playback, name) : nullptr;
    if (hit == nullptr && wantCapture) hit = FindByName(*capture, name);
    if (hit != nullptr) found = *hit;
  });
  return found.value_or(none);
}

int AudioSystem::GetFirstSupportedFormatIdx(const std::vector<AudioFormat>& formats, const AudioDeviceRef& device) {
  const auto firstWhere = [&](auto accept) {
    for (std::size_t i = 0; i < formats.size(); ++i) {
      if (accept(formats[i])) return static_cast<int>(i);
    }
    return -1;
  };
  const auto routerRule = [&] {
    return firstWhere([](const AudioFormat& f) {
      return f.IsPcmInterleavedAudioFormat() && f.GetCodecType() == AudioCodecType::PCM32Float;
    });
  };
  switch (device.DriverType) {
    case AudioDriverType::Platform: return _PlatformSpecific_GetFirstSupportedFormatIdx(formats, device);
    case AudioDriverType::ASIO:
    case AudioDriverType::Quellink: {
      const auto info = GetQuellinkDeviceInfo(device.Name);
      if (!info) return routerRule();
      const std::uint32_t index = AudioDeviceQuellink::GetFirstSupportedFormatIdx(formats, *info, device.Type);
      return index == 0xFFFFFFFFu ? -1 : static_cast<int>(index);
    }
    case AudioDriverType::Router: return routerRule();
    case AudioDriverType::Emulation:
      return firstWhere([](const AudioFormat& f) { return f.IsPcmInterleavedAudioFormat(); });
    case AudioDriverType::NullDevice:
    case AudioDriverType::Internet: return 0;
  }
  return -1;
}

AudioDeviceInitSettings* AudioSystem::CreateAudioDeviceInitStruc(AudioDriverType driver) {
  switch (driver) {
    case AudioDriverType::ASIO: return new AudioDeviceInitSettingsASIO();
    case AudioDriverType::Quellink: return new AudioDeviceInitSettingsQuellink();
    case AudioDriverType::Emulation: {
      auto* settings = new AudioDeviceInitSettingsEmulation();
      settings->SinusGeneratorInfo = m_initInfo.SinusGeneratorInfo;
      return settings;
    }
    case AudioDriverType::Platform:
    case AudioDriverType::Router:
    case AudioDriverType::NullDevice:
    case AudioDriverType::Internet: return new AudioDeviceInitSettings();
  }
  return nullptr;
}

// ---- device link --------------------------------------------------------------------------

void AudioSystem::_UpdateQuellinkDevices() {
  {
    std::lock_guard guard(m_discoveryLock);
    const std::int64_t now = m_clock();
    if (m_discovered && now - m_lastDiscovery < 1000) return;
    m_discovered = true;
    m_lastDiscovery = now;
  }
  std::vector<Quellink::DeviceInfoEx> found;
  ErrInfo err = Quellink::FindActiveDevices(found);
  if (!err.IsOk()) found.clear();  // the error goes to the log as it is dropped

  std::map<std::wstring, _QuellinkDevice, std::less<>> fresh;
  for (Quellink::DeviceInfoEx& info : found) {
    const std::wstring name = info.UnitId;
    fresh[name] = _QuellinkDevice{0, nullptr, std::make_shared<Quellink::DeviceInfoEx>(std::move(info)), true};
  }
  std::lock_guard guard(m_quellinkLock);
  for (auto& [name, entry] : fresh) {
    auto old = m_quellinkDevices.find(name);
    if (old == m_quellinkDevices.end()) continue;
    entry.useCount = old->second.useCount;
    entry.device = old->second.device;
    m_quellinkDevices.erase(old);
  }
  for (auto& [name, entry] : m_quellinkDevices) {
    if (entry.useCount == 0) continue;
    entry.active = false;
    fresh.emplace(name, std::move(entry));
  }
  m_quellinkDevices = std::move(fresh);
}

void AudioSystem::_UpdateQuellinkList(AudioDeviceType type, bool discover) {
  if (discover) _UpdateQuellinkDevices();
  std::lock_guard linkGuard(m_quellinkLock);
  std::lock_guard listGuard(m_listLock);
  const bool playback = type == AudioDeviceType::Playback;
  std::vector<AudioDeviceRef>& list = playback ? m_quellinkPlayback : m_quellinkCapture;
  list.clear();
  for (const auto& [name, entry] : m_quellinkDevices) {
    const std::uint32_t channels = playback ? entry.info->Outputs : entry.info->Inputs;
    if (channels > 0) list.push_back({name, type, AudioDriverType::Quellink});
  }
}

void AudioSystem::_UpdateQuellinkPlaybackDevices(bool discover) {
  _UpdateQuellinkList(AudioDeviceType::Playback, discover);
}

void AudioSystem::_UpdateQuellinkCaptureDevices(bool discover) {
  _UpdateQuellinkList(AudioDeviceType::Capture, discover);
}

std::shared_ptr<Quellink::DeviceInfoEx> AudioSystem::GetQuellinkDeviceInfo(std::wstring_view name) {
  std::lock_guard guard(m_quellinkLock);
  const auto it = m_quellinkDevices.find(name);
  return it == m_quellinkDevices.end() ? nullptr : it->second.info;
}

QuellinkDeviceInfo AudioSystem::AcquireQuellinkDevice(std::wstring_view name) {
  std::lock_guard guard(m_quellinkLock);
  const auto it = m_quellinkDevices.find(name);
  if (it == m_quellinkDevices.end() || !it->second.active) return {};
  _QuellinkDevice& entry = it->second;
  if (entry.useCount++ == 0) {
    if (m_quellinkUsers++ == 0) {
      m_jsonReactor.reset(Network::NetFactory::CreateNetManager(L"Quellink/JSON NetManager", true, 1, false));
      m_rtpReactor.reset(Network::NetFactory::CreateNetManager(L"Quellink/RTP NetManager", true, 1, false));
    }
    entry.device = std::make_shared<AudioDeviceQuellink>(m_jsonReactor, m_rtpReactor);
  }
  return {entry.device, entry.info};
}

void AudioSystem::ReleaseQuellinkDevice(std::wstring_view name) {
  std::shared_ptr<AudioDeviceQuellink> dropped;
  std::shared_ptr<Network::INetManager> json;
  std::shared_ptr<Network::INetManager> rtp;
  {
    std::lock_guard guard(m_quellinkLock);
    const auto it = m_quellinkDevices.find(name);
    // A release without an acquire changes nothing.
    if (it == m_quellinkDevices.end() || it->second.useCount <= 0) return;
    if (--it->second.useCount > 0) return;
    dropped = std::move(it->second.device);
    if (m_quellinkUsers > 0 && --m_quellinkUsers == 0) {
      json = std::move(m_jsonReactor);
      rtp = std::move(m_rtpReactor);
    }
  }
  // The objects go outside the lock: a device closing its links may wait for the reactors.
  dropped.reset();
  rtp.reset();
  json.reset();
}

int AudioSystem::QuellinkUseCount(std::wstring_view name) {
  std::lock_guard guard(m_quellinkLock);
  const auto it = m_quellinkDevices.find(name);
  return it == m_quellinkDevices.end() ? -1 : it->second.useCount;
}

bool AudioSystem::HasQuellinkReactors() {
  std::lock_guard guard(m_quellinkLock);
  return m_jsonReactor != nullptr || m_rtpReactor != nullptr;
}

std::shared_ptr<AudioRoutingDriver> AudioSystem::GetRoutingDriver(std::wstring_view name) {
  std::lock_guard guard(m_listLock);
  if (auto it = m_playbackRouting.find(name); it != m_playbackRouting.end()) return it->second.driver;
  if (auto it = m_captureRouting.find(name); it != m_captureRouting.end()) return it->second.driver;
  return nullptr;
}

}  // namespace media
