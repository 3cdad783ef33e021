/*
 * Lets one capture and one playback user run on the same network audio unit. A user's Init
 * acquires the shared device from the audio system and registers with it, Start starts the unit
 * unless the other user already runs it, and the unit's cycle then calls back into the users that
 * are Started. Stop and Deinit undo this in reverse, and the last user to leave shuts the unit
 * down. One mutex in the shared device guards both users' states, buffers and positions; the
 * shared device's own Init, Start, Stop and Deinit methods expect the caller to hold it.
 */
#include "media/devicelink/AudioDeviceQuellink.h"

#include <utility>

#include "base/Random.h"
#include "media/devices/IAudioSystem.h"
#include "net/INetManager.h"

namespace media {

namespace {

// Draining still counts as running: the user has run out of audio, but the unit keeps cycling
// until Stop.
bool Running(AudioDeviceState state) {
  return state == AudioDeviceState::Started || state == AudioDeviceState::Draining;
}

// A local control port from 30000 to 37998.
std::uint16_t PickControlPort() {
  static std::mutex lock;
  static Random::Generator64 generator(true);
  std::lock_guard guard(lock);
  const auto h = static_cast<std::uint32_t>(generator.Generate() & 0xFFFFu);
  // Scales 16 bits to 0 to 7998: h = 32768 gives 3999 and so port 33999. The largest product,
  // 65535 * 7999, still fits 32 bits.
  return static_cast<std::uint16_t>(30000u + ((h * 7999u) >> 16));
}

// Rounds up, so a partly used cycle counts whole: 480 samples at a period of 192 make 3 cycles.
// period must not be 0.
std::uint32_t CyclesFor(std::uint32_t samples, std::uint32_t period) { return (samples + period - 1) / period; }

void LogText(const char* method, const wchar_t* text) {
  ErrInfo(method, __FILE__, __LINE__).StrError(text);  // written to the log as it goes
}

}  // namespace

// ---- shared device ------------------------------------------------------------------------

AudioDeviceQuellink::AudioDeviceQuellink(std::shared_ptr<Network::INetManager> jsonReactor,
                                         std::shared_ptr<Network::INetManager> rtpReactor)
    : m_jsonReactor(std::move(jsonReactor)), m_rtpReactor(std::move(rtpReactor)) {}

AudioDeviceQuellink::~AudioDeviceQuellink() {
  std::lock_guard guard(m_mutex);
  if (m_playbackUser != nullptr) {
    DeinitPlayback();
    LogText("~AudioDeviceQuellink", L"Destruct 'AudioDeviceQuellink' object with opened playback device");
  }
  if (m_captureUser != nullptr) {
    DeinitCapture();
    LogText("~AudioDeviceQuellink", L"Destruct 'AudioDeviceQuellink' object with opened capture device");
  }
  // The device object closes its control link and audio before it goes.
  if (m_device) m_device->Deinit();
  m_device.reset();
}

// Reads the state through _GetState, because GetState would lock the device mutex that the caller
// already holds, and std::mutex is not recursive.
bool AudioDeviceQuellink::_CaptureRunning() const {
  return m_captureUser != nullptr && Running(m_captureUser->_GetState());
}

bool AudioDeviceQuellink::_PlaybackRunning() const {
  return m_playbackUser != nullptr && Running(m_playbackUser->_GetState());
}

ErrInfo AudioDeviceQuellink::_InitDevice(const AudioDeviceInitSettingsQuellink& settings,
                                         const Quellink::DeviceInfoEx& info) {
  ErrInfo err = ERR_INFO();
  // The second user joins the unit as the first one opened it. Only the name is compared; its own
  // period, buffer and port settings have no effect.
  if (m_device) {
    if (settings.DeviceName != m_device->GetDeviceId())
      return err.StrError("Init parameters playback/capture mismatch for Quellink device");
    return err;
  }
  m_device = Quellink::CreateDevice(info.Type, *m_jsonReactor, *m_rtpReactor);
  if (!m_device) return err.StrError("Cannot create Quellink device");

  Quellink::DeviceInitSettings init;
  init.DeviceAddress = info.DeviceAddr.ToStringWithoutPort();
  init.DeviceControlPort = info.Type == Quellink::DeviceType::KP3 ? 8000 : 5000;
  init.LocalAddress = info.LocalAddr.ToStringWithoutPort();
  init.LocalControlPort = settings.LocalJsonPort != 0 ? settings.LocalJsonPort : PickControlPort();
  ErrInfo initErr = m_device->Init(init);
  if (!initErr.IsOk()) {
    // Dropping the object lets a later Init build a new one instead of taking the branch for an
    // open device above.
    m_device.reset();
    return initErr;
  }
  m_localAddress = init.LocalAddress;
  // Read only after Init has succeeded. Two channels are counted for each one the unit reports, so
  // 4 become 8.
  m_sampleFrequency = m_device->GetSampleFreq();
  m_periodSize = m_device->GetNumCycleSamples();
  m_playbackChannels = 2 * m_device->GetNumPlaybackChannels();
  m_captureChannels = 2 * m_device->GetNumRecordChannels();

  // With false, _RtpCallbackForPlayback supplies the output memory by pointing each selected
  // output into the user's float buffer.
  m_startSettings.DeviceOwnedOutputBuffers = false;
  m_startSettings.LocalRtpPort =
      settings.LocalRtpPort != 0 ? settings.LocalRtpPort : static_cast<std::uint16_t>(init.LocalControlPort + 2u);
  const std::uint32_t period = m_periodSize != 0 ? m_periodSize : 1;
  m_startSettings.PeriodCycles = CyclesFor(settings.PeriodSizeSamples, period);
  m_startSettings.BufferCycles = CyclesFor(settings.BufferSizeSamples, period);
  // Raises the counts to at least 2 cycles per period and at least two more than that per buffer.
  // With a period of 192, requests for 480 and 768 samples give 3 and 4, and the 4 then becomes 5.
  if (m_startSettings.PeriodCycles < 2) m_startSettings.PeriodCycles = 2;
  if (m_startSettings.BufferCycles <= m_startSettings.PeriodCycles + 1)
    m_startSettings.BufferCycles = m_startSettings.PeriodCycles + 2;
  // The lambda holds a plain this pointer; _DeinitDevice and the destructor shut the unit down
  // before this object's fields go away.
  m_startSettings.Callback = [this](std::vector<float*>& inputs, std::vector<float*>& outputs, std::uint64_t n) {
    _RtpCallbackForLibCommon(inputs, outputs, n);
  };
  return err;
}

void AudioDeviceQuellink::_DeinitDevice() {
  if (m_device) {
    m_device->Deinit();
    m_device.reset();
  }
  m_startSettings.LocalRtpPort = 0;
  m_startSettings.BufferCycles = 0;
  m_startSettings.PeriodCycles = 0;
  m_startSettings.Callback = nullptr;
  m_startSettings.InputBufferSupplier = nullptr;
  m_localAddress.clear();
  m_sampleFrequency = 0;
  m_periodSize = 0;
  m_playbackChannels = 0;
  m_captureChannels = 0;
}

// Requires a user in state Created. The pointer is stored only on success, and the user moves
// itself to Initialized afterwards, so the cycle does not serve it before its Start.
ErrInfo AudioDeviceQuellink::InitCapture(const AudioDeviceInitSettingsQuellink& settings,
                                         const Quellink::DeviceInfoEx& info, AudioCaptureDeviceQuellink* user) {
  if (user->_GetState() != AudioDeviceState::Created) return ERR_INFO().StrError("Quellink device already initialized");
  ErrInfo err = _InitDevice(settings, info);
  if (err.IsOk()) m_captureUser = user;
  return err;
}

ErrInfo AudioDeviceQuellink::InitPlayback(const AudioDeviceInitSettingsQuellink& settings,
                                          const Quellink::DeviceInfoEx& info, AudioPlaybackDeviceQuellink* user) {
  if (user->_GetState() != AudioDeviceState::Created) return ERR_INFO().StrError("Quellink device already initialized");
  ErrInfo err = _InitDevice(settings, info);
  if (err.IsOk()) m_playbackUser = user;
  return err;
}

ErrInfo AudioDeviceQuellink::StartCapture() {
  if (!m_device || m_captureUser == nullptr)
    return ERR_INFO().StrError("Quellink capture device must be initialized first");
  // A running playback user means the unit is already cycling; capture joins in once its user sets
  // its state to Started.
  if (_PlaybackRunning()) return ERR_INFO();
  return m_device->Start(m_startSettings);
}

ErrInfo AudioDeviceQuellink::StartPlayback() {
  if (!m_device || m_playbackUser == nullptr)
    return ERR_INFO().StrError("Quellink playback device must be initialized first");
  if (_CaptureRunning()) return ERR_INFO();
  return m_device->Start(m_startSettings);
}

// Must run before the user changes its state, since _CaptureRunning reads it. The unit itself
// stops only when playback is not running either.
void AudioDeviceQuellink::StopCapture() {
  if (!_CaptureRunning()) return LogText(__func__, L"Quellink device not started");
  if (!_PlaybackRunning() && m_device) m_device->Stop();
}

void AudioDeviceQuellink::StopPlayback() {
  if (!_PlaybackRunning()) return LogText(__func__, L"Quellink playback device not started");
  if (!_CaptureRunning() && m_device) m_device->Stop();
}

// Expects the user still in Initialized, which is why _Deinit sets Created only afterwards. The
// unit is shut down unless the playback user is initialized or running.
void AudioDeviceQuellink::DeinitCapture() {
  if (m_captureUser == nullptr || m_captureUser->_GetState() != AudioDeviceState::Initialized)
    return LogText(__func__, L"Quellink device not initialized");
  if (m_playbackUser == nullptr || m_playbackUser->_GetState() == AudioDeviceState::Created) _DeinitDevice();
  m_captureUser = nullptr;
}

void AudioDeviceQuellink::DeinitPlayback() {
  if (m_playbackUser == nullptr || m_playbackUser->_GetState() != AudioDeviceState::Initialized)
    return LogText(__func__, L"Quellink device not initialized");
  if (m_captureUser == nullptr || m_captureUser->_GetState() == AudioDeviceState::Created) _DeinitDevice();
  m_playbackUser = nullptr;
}

std::uint32_t AudioDeviceQuellink::GetSampleFrequency() {
  std::lock_guard guard(m_mutex);
  return m_sampleFrequency;
}

std::uint32_t AudioDeviceQuellink::GetActualPeriodSizeSamples() {
  std::lock_guard guard(m_mutex);
  return m_periodSize;
}

std::uint32_t AudioDeviceQuellink::GetFirstSupportedFormatIdx(const std::vector<AudioFormat>& formats,
                                                              const Quellink::DeviceInfoEx& info,
                                                              AudioDeviceType type) {
  if (type != AudioDeviceType::Capture && type != AudioDeviceType::Playback) return 0xFFFFFFFFu;
  const std::uint64_t channels = 2ull * (type == AudioDeviceType::Capture ? info.Inputs : info.Outputs);
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const AudioFormat& f = formats[i];
    if (!f.IsPcmAudioFormat() || f.GetNumberOfChannels() > channels) continue;
    if (info.SampleFreq != 0 && f.GetSampleFrequency() != info.SampleFreq) continue;
    return static_cast<std::uint32_t>(i);
  }
  return 0xFFFFFFFFu;
}

void AudioDeviceQuellink::_RtpCallbackForLibCommon(std::vector<float*>& inputs, std::vector<float*>& outputs,
                                                   std::uint64_t samples) {
  // Held through both user callbacks, so an application callback must not call methods that lock
  // it again, such as GetState or Stop. It also keeps Start, Stop and Deinit from changing buffers
  // in mid-cycle.
  std::lock_guard guard(m_mutex);
  // The users' buffers are allocated for one period, and playback spaces its channel planes by
  // samples, so a block of another size is skipped.
  if (samples != m_periodSize) return;
  if (m_captureUser != nullptr && inputs.size() == m_captureChannels)
    m_captureUser->_RtpCallbackForCapture(inputs, samples);
  if (m_playbackUser != nullptr && outputs.size() == m_playbackChannels)
    m_playbackUser->_RtpCallbackForPlayback(outputs, samples);
}

// ---- channel selection --------------------------------------------------------------------

bool AudioDeviceQuellinkStartInfo::MakeMaskCheckNumChans(std::uint32_t deviceChannels, const ChannelRangeList& ranges) {
  const std::uint32_t c = NumChannels;
  if (c == 0 || c > 32 || c > deviceChannels) return false;
  // 32 channels need their own case, because shifting a 32-bit value by 32 is undefined.
  ChannelMask = c == 32 ? 0xFFFFFFFFu : (1u << c) - 1u;
  if (ranges.empty()) return true;
  ChannelMask = 0;
  std::uint32_t counted = 0;
  // Overlapping ranges count a channel once: 0 to 1 plus 1 to 2 gives mask 0b111 and counted 3,
  // which matches NumChannels 3 but not 4. A range with first above last adds nothing.
  for (const auto& [first, last] : ranges) {
    // The 64-bit index cannot wrap when last is 0xFFFFFFFF; the bounds test ends such a range at
    // the first channel that is too high.
    for (std::uint64_t i = first; i <= last; ++i) {
      if (i >= deviceChannels || i > 31) return false;
      const std::uint32_t bit = 1u << i;
      if ((ChannelMask & bit) == 0) {
        ChannelMask |= bit;
        ++counted;
      }
    }
  }
  return counted == c;
}

namespace {

// Acquires the unit and registers the user; on any failure nothing stays acquired.
template <class User, class InitFn>
ErrInfo AcquireAndInit(IAudioSystemInternal& system, const AudioDeviceInitSettings& settings, User* user,
                       bool needInputs, const char* cannot, InitFn init, std::shared_ptr<AudioDeviceQuellink>& kept,
                       AudioDeviceQuellinkStartInfo& startInfo,
                       std::uint32_t (AudioDeviceQuellink::*channels)() const) {
  ErrInfo err = ERR_INFO();
  const AudioDeviceInitSettingsQuellink* link = settings;
  if (link == nullptr) return err.StrError("Invalid init settings struct, must be AudioDeviceInitSettingsQuellink");
  QuellinkDeviceInfo acquired = system.AcquireQuellinkDevice(link->DeviceName);
  if (!acquired.Device || !acquired.Info)
    return err.StrError(L"Invalid Quellink device Name: " + link->DeviceName + L" (cannot find device info)");
  std::unique_lock lock(acquired.Device->_GetDeviceMutex());
  const std::uint32_t count = needInputs ? acquired.Info->Inputs : acquired.Info->Outputs;
  if (count == 0) {
    lock.unlock();
    system.ReleaseQuellinkDevice(link->DeviceName);
    return err.StrError(cannot);
  }
  ErrInfo initErr = init(*acquired.Device, *link, *acquired.Info, user);
  if (!initErr.IsOk()) {
    lock.unlock();
    system.ReleaseQuellinkDevice(link->DeviceName);
    return initErr;
  }
  kept = acquired.Device;
  startInfo.SampleFrequency = link->Format.GetSampleFrequency();
  startInfo.CodecType = link->Format.GetCodecType();
  startInfo.NumChannels = link->Format.GetNumberOfChannels();
  // Needs the channel count that init has read from the unit. A bad selection does not fail Init;
  // it leaves the mask at 0, and Start then reports the mismatch.
  if (!startInfo.MakeMaskCheckNumChans((kept.get()->*channels)(), link->ChannelRanges)) startInfo.ChannelMask = 0;
  return err;
}

AudioFormat StartFormat(const AudioDeviceQuellinkStartInfo& info, AudioCodecType type) {
  return AudioFormat(type, info.SampleFrequency, info.NumChannels);
}

}  // namespace

// ---- what both users share ----------------------------------------------------------------

template <class DeviceBase>
AudioDeviceState AudioDeviceQuellinkUser<DeviceBase>::_LockedState() const {
  // The local copy keeps the shared device, and with it the mutex, alive until after the guard
  // unlocks. With no device the user counts as Created.
  const std::shared_ptr<AudioDeviceQuellink> device = m_device;
  if (!device) return AudioDeviceState::Created;
  std::lock_guard guard(device->_GetDeviceMutex());
  return this->m_state.load();
}

template <class DeviceBase>
std::uint64_t AudioDeviceQuellinkUser<DeviceBase>::_LockedPosition() const {
  const std::shared_ptr<AudioDeviceQuellink> device = m_device;
  if (!device) return 0;
  std::lock_guard guard(device->_GetDeviceMutex());
  return m_position;
}

// The state comes first, as m_startInfo is filled only by Init. The requested rate must equal the
// unit's, so a 44100 format fails on a unit at 48000.
template <class DeviceBase>
ErrInfo AudioDeviceQuellinkUser<DeviceBase>::_CheckStart(const AudioDeviceQuellink& device, const char* notInitialized,
                                                         const char* mismatch) const {
  ErrInfo err = ERR_INFO();
  if (!this->Require(err, AudioDeviceState::Initialized, notInitialized)) return err;
  if (m_startInfo.SampleFrequency != device._GetSampleFrequency())
    return err.StrError("Quellink device does not support requested sample frequency");
  if (m_startInfo.ChannelMask == 0) return err.StrError(mismatch);
  return err;
}

// The shared device stops first, while this user still counts as running, and only then does the
// state change. The buffers go under the same lock, so no cycle can be using them.
template <class DeviceBase>
void AudioDeviceQuellinkUser<DeviceBase>::_Stop(const wchar_t* notInitialized, void (AudioDeviceQuellink::*stop)(),
                                                const std::function<void()>& drop) {
  const std::shared_ptr<AudioDeviceQuellink> device = m_device;
  if (!device) return LogText("Stop", notInitialized);
  std::lock_guard guard(device->_GetDeviceMutex());
  ((*device).*stop)();
  this->m_state = AudioDeviceState::Initialized;
  drop();
}

template <class DeviceBase>
void AudioDeviceQuellinkUser<DeviceBase>::_Deinit(void (AudioDeviceQuellink::*deinit)(),
                                                  const std::function<void()>& stop) {
  if (!m_device) return LogText("Deinit", L"Quellink device not initialized");
  // Comes before the guard below, because stop takes the same mutex itself.
  if (Running(_LockedState())) stop();
  {
    std::lock_guard guard(m_device->_GetDeviceMutex());
    ((*m_device).*deinit)();
    this->m_state = AudioDeviceState::Created;
  }
  // Needs m_deviceName, so it runs before the clear, and it runs with the mutex free. m_device is
  // reset last, after the guard on its mutex is gone.
  m_audioSystem.ReleaseQuellinkDevice(m_deviceName);
  m_deviceName.clear();
  m_startInfo = AudioDeviceQuellinkStartInfo{};
  m_position = 0;
  m_device.reset();
}

// The member bodies above live in this source file, so other sources can link to them only through
// these two instantiations.
template class AudioDeviceQuellinkUser<AudioCaptureDeviceBase>;
template class AudioDeviceQuellinkUser<AudioPlaybackDeviceBase>;

// ---- capture user -------------------------------------------------------------------------

AudioCaptureDeviceQuellink::AudioCaptureDeviceQuellink(IAudioSystemInternal& audioSystem)
    : AudioDeviceQuellinkUser(audioSystem) {}

// Done here and not in a base destructor, since Deinit and the Stop it calls are virtual and use
// this class's buffers. The test avoids logging a misuse for a user that is not initialized.
AudioCaptureDeviceQuellink::~AudioCaptureDeviceQuellink() {
  if (m_device) Deinit();
}

ErrInfo AudioCaptureDeviceQuellink::Init(const AudioDeviceInitSettings& settings) {
  ErrInfo err = AcquireAndInit(
      m_audioSystem, settings, this, true, "This Quellink device cannot record",
      [](AudioDeviceQuellink& d, const AudioDeviceInitSettingsQuellink& s, const Quellink::DeviceInfoEx& i,
         AudioCaptureDeviceQuellink* u) { return d.InitCapture(s, i, u); },
      m_device, m_startInfo, &AudioDeviceQuellink::_GetNumChansCapture);
  if (!err.IsOk()) return err;
  // AcquireAndInit has let go of the mutex, so it is taken again for the state change.
  // m_deviceName is kept for the release in _Deinit.
  std::lock_guard guard(m_device->_GetDeviceMutex());
  m_deviceName = settings.DeviceName;
  m_state = AudioDeviceState::Initialized;
  return err;
}

ErrInfo AudioCaptureDeviceQuellink::Start() {
  ErrInfo err = ERR_INFO();
  const std::shared_ptr<AudioDeviceQuellink> device = m_device;
  if (!device) return err.StrError(L"Quellink capture device not initialized");
  std::lock_guard guard(device->_GetDeviceMutex());
  ErrInfo checked = _CheckStart(*device, "Quellink capture device not initialized",
                                "Number of channels mismatch for capture on Quellink device");
  if (!checked.IsOk()) return checked;
  // A cycle that arrives right after this waits for the mutex held here, so it first sees this
  // user with its buffers allocated and its state at Started.
  ErrInfo started = device->StartCapture();
  if (!started.IsOk()) return started;
  m_buffer = AudioBuffer::Allocate(StartFormat(m_startInfo, m_startInfo.CodecType),
                                   SampleCounter(device->_GetActualPeriodSizeSamples()));
  m_channels.assign(m_startInfo.NumChannels, nullptr);
  m_position = 0;
  m_state = AudioDeviceState::Started;
  return err;
}

void AudioCaptureDeviceQuellink::Stop() {
  _Stop(L"Quellink capture device not initialized", &AudioDeviceQuellink::StopCapture, [this] {
    m_buffer.reset();
    m_channels.clear();
  });
}

void AudioCaptureDeviceQuellink::Deinit() {
  if (!m_device) return _Deinit(&AudioDeviceQuellink::DeinitCapture, {});  // logs the misuse
  _Deinit(&AudioDeviceQuellink::DeinitCapture, [this] { Stop(); });
  DropCallbacks();
}

void AudioCaptureDeviceQuellink::_RtpCallbackForCapture(const std::vector<float*>& inputs, std::uint64_t samples) {
  if (m_state != AudioDeviceState::Started || !HasCallback() || !m_buffer) return;
  std::size_t next = 0;
  // Packs the selected inputs in ascending order: mask 0b1010 puts inputs[1] and inputs[3] into
  // entries 0 and 1. The limit of 32 keeps the shift within the mask's width.
  for (std::uint32_t i = 0; i < 32 && i < inputs.size() && next < m_channels.size(); ++i) {
    if (m_startInfo.ChannelMask & (1u << i)) m_channels[next++] = inputs[i];
  }
  const SampleCounter n(static_cast<std::int64_t>(samples));
  m_buffer->GatherAudioToBuffer(SampleCounter(0), m_channels.data(), 32, true, SampleCounter(0), n);
  // The buffer callback wins when both are set. It gets the position of the block's first sample,
  // as m_position advances only afterwards.
  if (m_bufferCallback) {
    m_buffer->SetAudioPositionCounter(SampleCounter(static_cast<std::int64_t>(m_position)));
    m_bufferCallback(m_buffer);
  } else {
    m_dataCallback(m_buffer->GetMemoryPtr(), m_buffer->GetDataSize());
  }
  m_position += samples;
}

// ---- playback user ------------------------------------------------------------------------

AudioPlaybackDeviceQuellink::AudioPlaybackDeviceQuellink(IAudioSystemInternal& audioSystem)
    : AudioDeviceQuellinkUser(audioSystem) {}

AudioPlaybackDeviceQuellink::~AudioPlaybackDeviceQuellink() {
  if (m_device) Deinit();
}

ErrInfo AudioPlaybackDeviceQuellink::Init(const AudioDeviceInitSettings& settings) {
  ErrInfo err = AcquireAndInit(
      m_audioSystem, settings, this, false, "This Quellink device cannot play",
      [](AudioDeviceQuellink& d, const AudioDeviceInitSettingsQuellink& s, const Quellink::DeviceInfoEx& i,
         AudioPlaybackDeviceQuellink* u) { return d.InitPlayback(s, i, u); },
      m_device, m_startInfo, &AudioDeviceQuellink::_GetNumChansPlayback);
  if (!err.IsOk()) return err;
  std::lock_guard guard(m_device->_GetDeviceMutex());
  m_deviceName = settings.DeviceName;
  m_state = AudioDeviceState::Initialized;
  return err;
}

ErrInfo AudioPlaybackDeviceQuellink::Start() {
  ErrInfo err = ERR_INFO();
  const std::shared_ptr<AudioDeviceQuellink> device = m_device;
  if (!device) return err.StrError(L"Quellink playback device not initialized");
  std::lock_guard guard(device->_GetDeviceMutex());
  if (m_state != AudioDeviceState::Initialized) return err.StrError("Quellink playback device not initialized");
  if (m_startInfo.SampleFrequency != device->_GetSampleFrequency())
    return err.StrError("Quellink device does not support requested sample frequency");
  if (m_startInfo.ChannelMask == 0) return err.StrError("Number of channels mismatch for playback on Quellink device");
  ErrInfo started = device->StartPlayback();
  if (!started.IsOk()) return started;
  const SampleCounter period(device->_GetActualPeriodSizeSamples());
  // A planar float format needs no conversion, so the application then writes straight into
  // m_floatBuffer and m_appBuffer stays null.
  m_appBuffer = m_startInfo.CodecType != AudioCodecType::PCM32FloatP
                    ? AudioBuffer::Allocate(StartFormat(m_startInfo, m_startInfo.CodecType), period)
                    : AudioBufferPtr{};
  m_floatBuffer = AudioBuffer::Allocate(StartFormat(m_startInfo, AudioCodecType::PCM32FloatP), period);
  m_position = 0;
  m_state = AudioDeviceState::Started;
  return err;
}

void AudioPlaybackDeviceQuellink::Stop() {
  _Stop(L"Quellink playback device not initialized", &AudioDeviceQuellink::StopPlayback, [this] {
    m_floatBuffer.reset();
    m_appBuffer.reset();
  });
}

void AudioPlaybackDeviceQuellink::Deinit() {
  if (!m_device) return _Deinit(&AudioDeviceQuellink::DeinitPlayback, {});  // logs the misuse
  _Deinit(&AudioDeviceQuellink::DeinitPlayback, [this] { Stop(); });
  DropCallbacks();
}

void AudioPlaybackDeviceQuellink::_RtpCallbackForPlayback(std::vector<float*>& outputs, std::uint64_t samples) {
  // Once the state is Draining, later cycles end here: the application is not asked again and the
  // position stands still until a new Start.
  if (m_state != AudioDeviceState::Started || !HasCallback() || !m_floatBuffer) return;
  AudioBuffer& target = m_appBuffer ? *m_appBuffer : *m_floatBuffer;
  const SampleCounter n(static_cast<std::int64_t>(samples));
  SampleCounter delivered;
  if (m_bufferCallback) {
    target.SetAudioPositionCounter(SampleCounter(static_cast<std::int64_t>(m_position)));
    m_bufferCallback(m_appBuffer ? m_appBuffer : m_floatBuffer);
    delivered = target.GetNumPcmSamples();
    // A callback that reports more than asked for counts as the whole block.
    if (delivered > n) {
      target.SetPcmSampleSize(n, false);
      delivered = n;
    } else if (delivered < n) {
      // Restores the full size, then silences the tail: with 100 of 192 samples delivered, 92 are
      // cleared from sample 100 on. A short block marks the end of playback.
      target.SetPcmSampleSize(n, false);
      target.ClearAudioSamples(delivered, n - delivered);
      m_state = AudioDeviceState::Draining;
    }
  } else {
    const std::size_t frameBytes = target.GetAudioFormat()->GetPcmFrameSize();
    const std::size_t written = m_dataCallback(target.GetMemoryPtr(), target.GetDataSize());
    // Bytes become whole frames and a partial one is dropped: 402 bytes at 4 bytes a frame give
    // 100. A frame size of 0 counts as nothing delivered.
    delivered = SampleCounter(static_cast<std::int64_t>(frameBytes != 0 ? written / frameBytes : 0));
    if (delivered > n) delivered = n;
    if (delivered < n) {
      target.ClearAudioSamples(delivered, n - delivered);
      m_state = AudioDeviceState::Draining;
    }
  }
  if (m_appBuffer) m_floatBuffer->CopyAudio(*m_appBuffer, SampleCounter(0), SampleCounter(0), SampleCounter(0));
  for (float*& output : outputs) output = nullptr;
  // The float buffer holds one plane per selected channel, each samples floats long. Mask 0b101
  // with 192 samples sets outputs[0] to planes and outputs[2] to planes + 192; the other outputs
  // stay null.
  float* planes = reinterpret_cast<float*>(m_floatBuffer->GetMemoryPtr());
  std::size_t k = 0;
  for (std::uint32_t i = 0; i < 32 && i < outputs.size(); ++i) {
    if (m_startInfo.ChannelMask & (1u << i)) outputs[i] = planes + k++ * samples;
  }
  // Counts only what the application delivered, so padded silence does not move the position.
  m_position += static_cast<std::uint64_t>(delivered.Get());
}

}  // namespace media
