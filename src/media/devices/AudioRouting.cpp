#include "media/devices/AudioRouting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "core/WStringFormat.h"
#include "media/devices/IAudioSystem.h"
#include "net/SyncManager.h"

namespace media {

// ---- mixing and the device table ----------------------------------------------------------

void MixBuffer(float* destination, std::uint32_t destinationChannels, const float* source, std::uint32_t sourceChannels,
               SampleCounter frames, const std::vector<AudioRoutingPair>& map) {
  if (map.empty()) return;
  for (const AudioRoutingPair& pair : map) {
    if (pair.SrcChannel >= sourceChannels || pair.DstChannel >= destinationChannels) return;
  }
  const std::int64_t n = frames.Get();
  for (std::int64_t f = 0; f < n; ++f) {
    float* out = destination + static_cast<std::size_t>(f) * destinationChannels;
    const float* in = source + static_cast<std::size_t>(f) * sourceChannels;
    for (const AudioRoutingPair& pair : map) out[pair.DstChannel] += in[pair.SrcChannel] * pair.Mult;
  }
}

namespace {

// One channel from a block of sourceStride channels into one of Stride channels (0: `stride`).
template <std::size_t Stride>
void CopyChannel(float* out, const float* in, std::size_t sourceStride, std::size_t frames, float mult,
                 std::size_t stride = Stride) {
  const std::size_t step = Stride != 0 ? Stride : stride;
  for (std::size_t f = 0; f < frames; ++f) out[f * step] = in[f * sourceStride] * mult;
}

}  // namespace

bool RouteCopy(float* destination, std::uint32_t destinationChannels, const float* source, std::uint32_t sourceChannels,
               SampleCounter frames, const std::vector<AudioRoutingPair>& map) {
  // Only a map that feeds every destination channel exactly once, from a valid source channel,
  // can be written without clearing and adding.
  if (map.size() != destinationChannels || destinationChannels > 64) return false;
  std::uint64_t fed = 0;
  bool identity = destinationChannels == sourceChannels;
  for (std::size_t i = 0; i < map.size(); ++i) {
    const AudioRoutingPair& pair = map[i];
    if (pair.SrcChannel >= sourceChannels || pair.DstChannel >= destinationChannels) return false;
    const std::uint64_t bit = std::uint64_t{1} << pair.DstChannel;
    if ((fed & bit) != 0) return false;
    fed |= bit;
    identity = identity && pair.SrcChannel == i && pair.DstChannel == i && pair.Mult == 1.0f;
  }
  const auto n = static_cast<std::size_t>(frames.Get());
  if (identity) {
    std::memcpy(destination, source, n * destinationChannels * sizeof(float));
    return true;
  }
  for (const AudioRoutingPair& pair : map) {
    float* out = destination + pair.DstChannel;
    const float* in = source + pair.SrcChannel;
    switch (destinationChannels) {  // the usual mono and stereo views with a fixed stride
      case 1: CopyChannel<1>(out, in, sourceChannels, n, pair.Mult); break;
      case 2: CopyChannel<2>(out, in, sourceChannels, n, pair.Mult); break;
      default: CopyChannel<0>(out, in, sourceChannels, n, pair.Mult, destinationChannels); break;
    }
  }
  return true;
}

std::map<std::wstring, AudioRoutingDeviceInfo, std::less<>> MakeRoutingDeviceTable(
    std::wstring_view routerName, const AudioRouterInfo& router, const AudioRoutingDevicesInfo& devices,
    bool captureSide) {
  std::map<std::wstring, AudioRoutingDeviceInfo, std::less<>> table;
  const std::wstring name(routerName);
  // Playback maps go virtual -> real, capture maps real -> virtual.
  const auto route = [captureSide](std::uint32_t virtualChannel, std::uint32_t realChannel) {
    return captureSide ? AudioRoutingPair{realChannel, virtualChannel, 1.0f}
                       : AudioRoutingPair{virtualChannel, realChannel, 1.0f};
  };
  const std::uint32_t channels = router.NumChannels;
  if (devices.EnableBypassDevice) {
    AudioRoutingDeviceInfo bypass{name + L":bypass", {}, channels};
    for (std::uint32_t i = 0; i < channels; ++i) bypass.RoutingMap.push_back(route(i, i));
    table[bypass.DeviceName] = bypass;
  }
  if (devices.EnableStereoDevices && channels >= 2) {
    for (std::uint32_t k = 0; k + 2 <= channels; k += 2) {
      AudioRoutingDeviceInfo stereo{
          wstring_format(L"%ls:stereo(%02u:%02u)", name.c_str(), k + 1, k + 2), {route(0, k), route(1, k + 1)}, 2};
      table[stereo.DeviceName] = stereo;
    }
  }
  if (devices.EnableMonoDevices) {
    for (std::uint32_t k = 0; k < channels; ++k) {
      AudioRoutingDeviceInfo mono{wstring_format(L"%ls:mono(%02u)", name.c_str(), k + 1), {route(0, k)}, 1};
      table[mono.DeviceName] = mono;
    }
  }
  for (const AudioRoutingDeviceInfo& configured : devices.Devices) table[configured.DeviceName] = configured;
  return table;
}

// ---- routers ------------------------------------------------------------------------------

template <class Device>
AudioRouter<Device>::AudioRouter(std::wstring_view name, const AudioRouterInfo& info,
                                 const AudioRoutingDevicesInfo& devices, AudioDeviceType type)
    : m_deviceInfos(MakeRoutingDeviceTable(name, info, devices, type == AudioDeviceType::Capture)),
      m_name(name),
      m_info(info),
      m_type(type) {}

template <class Device>
void AudioRouter<Device>::EnumerateDevices(const std::function<void(const AudioDeviceRef&)>& fn) const {
  for (const auto& [name, info] : m_deviceInfos) fn(AudioDeviceRef{name, m_type, AudioDriverType::Router});
}

template <class Device>
std::vector<AudioDeviceRef> AudioRouter<Device>::GetRoutingDevices() const {
  std::vector<AudioDeviceRef> refs;
  EnumerateDevices([&refs](const AudioDeviceRef& ref) { refs.push_back(ref); });
  return refs;
}

template <class Device>
AudioDeviceState AudioRouter<Device>::_GetState() const {
  if (m_active.empty()) return AudioDeviceState::Created;
  for (const auto& [device, active] : m_active) {
    if (active.started) return AudioDeviceState::Started;
  }
  return AudioDeviceState::Initialized;
}

template <class Device>
AudioDeviceState AudioRouter<Device>::GetState() {
  std::lock_guard data(m_dataLock);
  return _GetState();
}

template <class Device>
ErrInfo AudioRouter<Device>::GetRoutingDeviceInfo(std::wstring_view name, AudioRoutingDeviceInfo& out) const {
  const auto it = m_deviceInfos.find(name);
  if (it == m_deviceInfos.end()) return ERR_INFO().StrError("Device not found");
  out = it->second;
  return ERR_INFO();
}

template <class Device>
ErrInfo AudioRouter<Device>::InitDevice(Device* device) {
  std::lock_guard control(m_controlLock);
  AudioDeviceState before;
  {
    std::lock_guard data(m_dataLock);
    before = _GetState();
    if (m_active.count(device) != 0) return ERR_INFO();
    m_active[device] = Active{false, device->GetRoutingInfo()};
  }
  if (before != AudioDeviceState::Created || !m_stateCallback) return ERR_INFO();
  ErrInfo err = m_stateCallback(AudioDeviceState::Initialized);
  if (!err.IsOk()) {
    std::lock_guard data(m_dataLock);
    m_active.clear();
  }
  return err;
}

template <class Device>
void AudioRouter<Device>::DeinitDevice(Device* device) {
  std::lock_guard control(m_controlLock);
  AudioDeviceState before;
  AudioDeviceState after;
  {
    std::lock_guard data(m_dataLock);
    if (m_active.count(device) == 0) return;
    before = _GetState();
    m_active.erase(device);
    after = _GetState();
  }
  if (before != after && m_stateCallback) {
    ErrInfo ignored = m_stateCallback(after);
  }
}

template <class Device>
ErrInfo AudioRouter<Device>::StartDevice(Device* device) {
  std::lock_guard control(m_controlLock);
  AudioDeviceState before;
  {
    std::lock_guard data(m_dataLock);
    const auto it = m_active.find(device);
    if (it == m_active.end()) return ERR_INFO().StrError("Device not found");
    if (it->second.started) return ERR_INFO();
    before = _GetState();
    it->second.started = true;
  }
  if (before == AudioDeviceState::Started || !m_stateCallback) return ERR_INFO();
  ErrInfo err = m_stateCallback(AudioDeviceState::Started);
  if (!err.IsOk()) {
    std::lock_guard data(m_dataLock);
    if (auto it = m_active.find(device); it != m_active.end()) it->second.started = false;
  }
  return err;
}

template <class Device>
void AudioRouter<Device>::StopDevice(Device* device) {
  std::lock_guard control(m_controlLock);
  AudioDeviceState before;
  AudioDeviceState after;
  {
    std::lock_guard data(m_dataLock);
    const auto it = m_active.find(device);
    if (it == m_active.end() || !it->second.started) return;
    before = _GetState();
    it->second.started = false;
    after = _GetState();
  }
  if (before != after && m_stateCallback) {
    ErrInfo ignored = m_stateCallback(after);
  }
}

template <class Device>
float* AudioRouter<Device>::_Scratch(std::size_t samples) {
  if (m_scratch.size() < samples) m_scratch.resize(samples);
  return m_scratch.data();
}

bool AudioPlaybackRouter::GetPlaybackData(float* block, SampleCounter frames) {
  if (frames.Get() != m_info.PeriodSizeSamples) return false;
  std::lock_guard data(m_dataLock);
  bool mixed = false;
  for (auto& [device, active] : m_active) {
    const AudioRoutingDeviceInfo& info = device->GetRoutingInfo();
    float* scratch = _Scratch(static_cast<std::size_t>(frames.Get()) * info.NumChannels);
    const SampleCounter produced = device->GetMediaData(scratch, frames);
    if (produced.Get() <= 0) continue;
    MixBuffer(block, m_info.NumChannels, scratch, info.NumChannels, produced, info.RoutingMap);
    mixed = true;
  }
  return mixed;
}

bool AudioCaptureRouter::PutCaptureData(const float* block, SampleCounter frames) {
  if (frames.Get() != m_info.PeriodSizeSamples) return false;
  std::lock_guard data(m_dataLock);
  bool taken = false;
  for (auto& [device, active] : m_active) {
    const AudioRoutingDeviceInfo& info = device->GetRoutingInfo();
    const std::size_t samples = static_cast<std::size_t>(frames.Get()) * info.NumChannels;
    float* scratch = _Scratch(samples);
    if (!RouteCopy(scratch, info.NumChannels, block, m_info.NumChannels, frames, info.RoutingMap)) {
      std::fill(scratch, scratch + samples, 0.0f);
      MixBuffer(scratch, info.NumChannels, block, m_info.NumChannels, frames, info.RoutingMap);
    }
    taken = device->PutMediaData(scratch, frames) || taken;
  }
  return taken;
}

template class AudioRouter<AudioPlaybackRoutingDevice>;
template class AudioRouter<AudioCaptureRoutingDevice>;

// ---- I2S words ----------------------------------------------------------------------------

void WriteI2sWords(const float* samples, std::size_t count, std::uint32_t channels, std::int32_t* words) {
  const std::uint32_t tagMask = 2 * channels - 2;
  std::uint32_t tag = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double product = static_cast<double>(samples[i]) * 2147483648.0;
    std::int64_t value = std::numeric_limits<std::int64_t>::min();
    if (std::isfinite(product) && product > -9.2e18 && product < 9.2e18) value = static_cast<std::int64_t>(product);
    value = std::clamp<std::int64_t>(value, -2147483647, 2147483647);
    const auto word = static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) & 0xFFFFFF00u;
    words[i] = static_cast<std::int32_t>(word | tag);
    tag = (tag + 2) & tagMask;
  }
}

void ReadI2sWords(const std::int32_t* words, std::size_t count, std::uint32_t channels, float* samples) {
  const std::uint32_t tagMask = 2 * channels - 2;
  for (std::size_t frame = 0; (frame + 1) * channels <= count; ++frame) {
    const std::int32_t* in = words + frame * channels;
    float* out = samples + frame * channels;
    for (std::uint32_t w = 0; w < channels; ++w) {
      const std::uint32_t index = (static_cast<std::uint32_t>(in[w]) & tagMask) >> 1;
      if (index < channels) out[index] = static_cast<float>((in[w] >> 8) * 1.1920930376163597e-07);
    }
  }
}

// ---- routing driver -----------------------------------------------------------------------

namespace {

bool IsPowerOfTwoAtLeast4(std::uint32_t n) { return n >= 4 && (n & (n - 1)) == 0; }

}  // namespace

AudioRoutingDriver::AudioRoutingDriver(const AudioRoutingDriverInfo& info, IAudioSystemInternal& audioSystem,
                                       ClockMaker clockMaker)
    : m_info(info),
      m_audioSystem(audioSystem),
      m_clockMaker(std::move(clockMaker)),
      m_playbackRouter(info.RoutingDeviceName, info, info.PlaybackRoutingDevicesInfo),
      m_captureRouter(info.RoutingDeviceName, info, info.CaptureRoutingDevicesInfo) {
  m_playbackRouter.SetStateCallback([this](AudioDeviceState) { return _OnRouterStateChanged(); });
  m_captureRouter.SetStateCallback([this](AudioDeviceState) { return _OnRouterStateChanged(); });
}

AudioRoutingDriver::~AudioRoutingDriver() {
  m_captureDevice.reset();
  m_playbackDevice.reset();
  m_device = nullptr;
  m_periodBlock.clear();
  m_syncManager.reset();
}

float* AudioRoutingDriver::_PeriodBlock(std::size_t samples) {
  if (m_periodBlock.size() < samples) m_periodBlock.resize(samples);
  return m_periodBlock.data();
}

ErrInfo AudioRoutingDriver::_Init() {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != AudioDeviceState::Created) return err.StrError("Cannot init: state is not Created");
  if (m_info.NumChannels == 0) return err.StrError("Invalid number of channels");
  // I2S words tag their channel in the bits a power-of-two count of at least 4 cycles through.
  if (m_info.I2s8x32Mode && !IsPowerOfTwoAtLeast4(m_info.NumChannels))
    return err.StrError("Invalid number of channels");
  if (m_info.SampleRate == 0) return err.StrError("Invalid sample rate");
  if (m_info.PeriodSizeSamples == 0) return err.StrError("Invalid period size samples");
  if (m_info.BufferSizeSamples == 0) return err.StrError("Invalid buffer size samples");

  if (m_info.DeviceType == AudioDeviceType::Playback || m_info.DeviceType == AudioDeviceType::Capture) {
    const AudioDeviceRef ref = m_audioSystem.GetDefaultDeviceRef(m_info.DeviceType);
    std::unique_ptr<AudioDeviceInitSettings> settings(m_audioSystem.CreateAudioDeviceInitStruc(ref.DriverType));
    if (!settings) return err.StrError("Invalid driver type");
    const bool playback = m_info.DeviceType == AudioDeviceType::Playback;
    std::unique_ptr<IAudioPlaybackDevice> playbackDevice;
    std::unique_ptr<IAudioCaptureDevice> captureDevice;
    IAudioDevice* device = nullptr;
    if (playback) {
      playbackDevice.reset(m_audioSystem.CreateAudioPlaybackDevice(ref.DriverType));
      device = playbackDevice.get();
    } else {
      captureDevice.reset(m_audioSystem.CreateAudioCaptureDevice(ref.DriverType));
      device = captureDevice.get();
    }
    if (device == nullptr) return err.StrError("CreateAudioDevice failed");
    settings->DeviceName = m_info.TargetDeviceName;
    settings->UsePartitioner = true;
    if (m_info.I2s8x32Mode) {
      settings->Format = AudioFormat(AudioCodecType::PCM32Fixed, m_info.SampleRate * 4, m_info.NumChannels / 4);
      settings->PeriodSizeSamples = m_info.PeriodSizeSamples * 4;
      settings->BufferSizeSamples = m_info.PeriodSizeSamples * 24;
    } else {
      settings->Format = AudioFormat(AudioCodecType::PCM32Float, m_info.SampleRate, m_info.NumChannels);
      settings->PeriodSizeSamples = m_info.PeriodSizeSamples;
      settings->BufferSizeSamples = m_info.BufferSizeSamples;
    }
    ErrInfo initErr = device->Init(*settings);
    if (!initErr.IsOk()) return initErr;
    if (device->GetActualPeriodSizeSamples() != settings->PeriodSizeSamples) {
      device->Deinit();
      return err.StrError("Invalid PeriodReqSizeSamples");
    }
    if (playback) {
      playbackDevice->SetPlaybackDataCallback(
          [this](unsigned char* data, std::size_t bytes) { return _GetMediaData(data, bytes); });
    } else {
      captureDevice->SetCapturedDataCallback(
          [this](const unsigned char* data, std::size_t bytes) { _PutMediaData(data, bytes); });
    }
    m_playbackDevice = std::move(playbackDevice);
    m_captureDevice = std::move(captureDevice);
    m_device = device;
  } else {
    std::shared_ptr<Network::ISyncManager> clock =
        m_clockMaker ? m_clockMaker()
                     : std::make_shared<Network::SyncManager>(ComponentInfo{L"AudioLoopbackDriver.Sync"}, true);
    clock->AddTarget(this);
    ErrInfo freqErr =
        clock->SetSyncFreq(static_cast<int>(m_info.SampleRate), static_cast<int>(m_info.PeriodSizeSamples));
    if (!freqErr.IsOk()) {
      clock->DelTarget(this).Silent();
      return freqErr;
    }
    m_syncManager = std::move(clock);
  }
  m_periodBlock.assign(std::size_t{m_info.PeriodSizeSamples} * m_info.NumChannels, 0.0f);
  m_state = AudioDeviceState::Initialized;
  return err;
}

ErrInfo AudioRoutingDriver::_Start() {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != AudioDeviceState::Initialized) return err.StrError("Cannot start: not initialized");
  ErrInfo started = m_device != nullptr ? m_device->Start() : m_syncManager->Start();
  if (!started.IsOk()) return started;
  m_state = AudioDeviceState::Started;
  return err;
}

void AudioRoutingDriver::_Stop() {
  if (m_state.load() != AudioDeviceState::Started) return;
  if (m_device != nullptr) {
    m_device->Stop();
  } else {
    ErrInfo stopped = m_syncManager->Stop();
  }
  m_state = AudioDeviceState::Initialized;
}

void AudioRoutingDriver::_Deinit() {
  _Stop();
  if (m_state.load() != AudioDeviceState::Initialized) return;
  if (m_device != nullptr) {
    m_device->Deinit();
    m_device = nullptr;
    m_playbackDevice.reset();
    m_captureDevice.reset();
  } else if (m_syncManager) {
    ErrInfo removed = m_syncManager->DelTarget(this);
    m_syncManager.reset();
  }
  m_state = AudioDeviceState::Created;
}

ErrInfo AudioRoutingDriver::_OnRouterStateChanged() {
  std::lock_guard guard(m_lock);
  const AudioDeviceState playback = m_playbackRouter.GetState();
  const AudioDeviceState capture = m_captureRouter.GetState();
  AudioDeviceState wanted = AudioDeviceState::Created;
  if (playback == AudioDeviceState::Started || capture == AudioDeviceState::Started) {
    wanted = AudioDeviceState::Started;
  } else if (playback == AudioDeviceState::Initialized || capture == AudioDeviceState::Initialized) {
    wanted = AudioDeviceState::Initialized;
  }
  const AudioDeviceState state = m_state.load();
  if (wanted == state) return ERR_INFO();
  switch (wanted) {
    case AudioDeviceState::Started:
      if (state == AudioDeviceState::Created) {
        ErrInfo initErr = _Init();
        if (!initErr.IsOk()) return initErr;
      }
      return _Start();
    case AudioDeviceState::Initialized:
      if (state == AudioDeviceState::Created) return _Init();
      _Stop();
      return ERR_INFO();
    default: _Deinit(); return ERR_INFO();
  }
}

std::size_t AudioRoutingDriver::_GetMediaData(unsigned char* data, std::size_t bytes) {
  const std::size_t samples = bytes / 4;
  const SampleCounter frames(static_cast<std::int64_t>(samples / m_info.NumChannels));
  if (!m_info.I2s8x32Mode) {
    std::memset(data, 0, bytes);
    auto* block = reinterpret_cast<float*>(data);
    m_playbackRouter.GetPlaybackData(block, frames);
    m_captureRouter.PutCaptureData(block, frames);
    return bytes;
  }
  float* block = _PeriodBlock(samples);
  std::fill(block, block + samples, 0.0f);
  const bool mixed = m_playbackRouter.GetPlaybackData(block, frames);
  m_captureRouter.PutCaptureData(block, frames);
  if (mixed) {
    WriteI2sWords(block, samples, m_info.NumChannels, reinterpret_cast<std::int32_t*>(data));
  } else {
    std::memset(data, 0, bytes);
  }
  return bytes;
}

void AudioRoutingDriver::_PutMediaData(const unsigned char* data, std::size_t bytes) {
  const std::size_t samples = bytes / 4;
  const SampleCounter frames(static_cast<std::int64_t>(samples / m_info.NumChannels));
  if (!m_info.I2s8x32Mode) {
    m_captureRouter.PutCaptureData(reinterpret_cast<const float*>(data), frames);
    return;
  }
  float* block = _PeriodBlock(samples);
  ReadI2sWords(reinterpret_cast<const std::int32_t*>(data), samples, m_info.NumChannels, block);
  m_captureRouter.PutCaptureData(block, frames);
}

void AudioRoutingDriver::OnSync(Network::ISyncSource*, long, int) {
  if (m_state.load() != AudioDeviceState::Started) return;
  const std::size_t samples = std::size_t{m_info.PeriodSizeSamples} * m_info.NumChannels;
  float* block = _PeriodBlock(samples);
  std::fill(block, block + samples, 0.0f);
  const SampleCounter frames(m_info.PeriodSizeSamples);
  m_playbackRouter.GetPlaybackData(block, frames);
  m_captureRouter.PutCaptureData(block, frames);
}

// ---- routing devices ----------------------------------------------------------------------

template <class Router, class Device, class DeviceBase>
void AudioRoutingDevice<Router, Device, DeviceBase>::_Clear() {
  m_router = nullptr;
  m_routingInfo = AudioRoutingDeviceInfo{};
  m_settings = AudioDeviceInitSettings{};
}

template <class Router, class Device, class DeviceBase>
ErrInfo AudioRoutingDevice<Router, Device, DeviceBase>::_Init(Device* device, const AudioDeviceInitSettings& settings) {
  ErrInfo err = ERR_INFO();
  if (!this->Require(err, AudioDeviceState::Created, "Cannot init: state is not Created")) return err;
  m_router = nullptr;
  const std::shared_ptr<AudioRoutingDriver> driver = m_audioSystem.GetRoutingDriver(settings.DeviceName);
  if (!driver) return err.StrError("Cannot init: Can not get audio router");
  if constexpr (std::is_same_v<Router, AudioPlaybackRouter>) {
    m_router = &driver->GetPlaybackRouter();
  } else {
    m_router = &driver->GetCaptureRouter();
  }
  const auto fail = [this](ErrInfo e) {
    _Clear();
    return e;
  };
  m_settings = settings;  // the base fields of whichever settings object
  ErrInfo infoErr = m_router->GetRoutingDeviceInfo(settings.DeviceName, m_routingInfo);
  if (!infoErr.IsOk()) return fail(infoErr);
  const AudioFormat& format = settings.Format;
  if (!format.IsPcmInterleavedAudioFormat()) return fail(err.StrError("Incorrect format"));
  if (format.GetNumberOfChannels() != m_routingInfo.NumChannels)
    return fail(err.StrError("Incorrect number of channels"));
  if (format.GetCodecType() != AudioCodecType::PCM32Float) return fail(err.StrError("Incorrect AudioCodecType"));
  if (format.GetSampleFrequency() != m_router->GetInfo().SampleRate) return fail(err.StrError("Incorrect sample rate"));
  ErrInfo registered = m_router->InitDevice(device);
  if (!registered.IsOk()) return fail(registered);
  this->m_state = AudioDeviceState::Initialized;
  return err;
}

template <class Router, class Device, class DeviceBase>
void AudioRoutingDevice<Router, Device, DeviceBase>::_Deinit(Device* device) {
  if (this->m_state.load() == AudioDeviceState::Started) {
    if (m_router) m_router->StopDevice(device);
    this->m_state = AudioDeviceState::Initialized;
  }
  if (this->m_state.load() != AudioDeviceState::Initialized) return;
  if (m_router) m_router->DeinitDevice(device);
  this->m_state = AudioDeviceState::Created;
  _Clear();
}

template <class Router, class Device, class DeviceBase>
ErrInfo AudioRoutingDevice<Router, Device, DeviceBase>::_Start(Device* device) {
  if (this->m_state.load() != AudioDeviceState::Initialized)
    return ERR_INFO().StrError("Cannot start: state is not Initialized");
  m_position = 0;
  ErrInfo err = m_router->StartDevice(device);
  if (err.IsOk()) this->m_state = AudioDeviceState::Started;
  return err;
}

template <class Router, class Device, class DeviceBase>
void AudioRoutingDevice<Router, Device, DeviceBase>::_Stop(Device* device) {
  if (this->m_state.load() != AudioDeviceState::Started) return;
  if (m_router) m_router->StopDevice(device);
  this->m_state = AudioDeviceState::Initialized;
}

template <class Router, class Device, class DeviceBase>
SampleCounter AudioRoutingDevice<Router, Device, DeviceBase>::_LendBuffer(
    float* block, std::size_t bytes, SampleCounter frames, const std::function<void(AudioBufferPtr)>& callback) {
  if (!m_buffer) m_buffer = AudioBuffer::Allocate(m_settings.Format);
  if (!m_buffer) return SampleCounter(0);
  m_buffer->GetBufferPtr()->AttachMemoryToBuffer(block, bytes, bytes);
  m_buffer->SetPcmSampleSize(frames, false);
  m_buffer->SetAudioPositionCounter(SampleCounter(m_position.load()));
  callback(m_buffer);
  return m_buffer->GetNumPcmSamples();
}

template class AudioRoutingDevice<AudioPlaybackRouter, AudioPlaybackRoutingDevice, AudioPlaybackDeviceBase>;
template class AudioRoutingDevice<AudioCaptureRouter, AudioCaptureRoutingDevice, AudioCaptureDeviceBase>;

SampleCounter AudioPlaybackRoutingDevice::GetMediaData(float* block, SampleCounter frames) {
  if (m_state.load() != AudioDeviceState::Started) return SampleCounter(0);
  const std::size_t bytes = static_cast<std::size_t>(frames.Get()) * m_routingInfo.NumChannels * 4;
  SampleCounter produced(0);
  if (m_bufferCallback) {
    produced = _LendBuffer(block, bytes, frames, m_bufferCallback);
  } else if (m_dataCallback) {
    const std::size_t written = m_dataCallback(reinterpret_cast<unsigned char*>(block), bytes);
    produced = SampleCounter(static_cast<std::int64_t>(written / (std::size_t{m_routingInfo.NumChannels} * 4)));
  }
  // A callback that reports more than asked for counts as the whole block, never beyond it.
  produced = std::clamp(produced, SampleCounter(0), frames);
  m_position += produced.Get();
  return produced;
}

bool AudioCaptureRoutingDevice::PutMediaData(const float* block, SampleCounter frames) {
  if (frames.Get() == 0 || block == nullptr || m_state.load() != AudioDeviceState::Started) return false;
  const std::size_t bytes = static_cast<std::size_t>(frames.Get()) * m_settings.Format.GetNumberOfChannels() * 4;
  auto* data = const_cast<float*>(block);  // lent read-only: the consumer's view of this period
  if (m_bufferCallback) {
    _LendBuffer(data, bytes, frames, m_bufferCallback);
  } else if (m_dataCallback) {
    m_dataCallback(reinterpret_cast<const unsigned char*>(block), bytes);
  }
  m_position += frames.Get();
  return true;
}

}  // namespace media
