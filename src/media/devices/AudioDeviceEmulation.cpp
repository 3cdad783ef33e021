#include "media/devices/AudioDeviceEmulation.h"

#include <utility>

#include "media/devices/IAudioSystem.h"
#include "net/SyncManager.h"

namespace media {

namespace {

std::shared_ptr<Network::ISyncManager> MakeClock() {
  return std::make_shared<Network::SyncManager>(ComponentInfo{L"Device.AudioManager.Sync"}, true);
}

std::size_t PeriodBytes(const AudioFormat& format, std::uint32_t periodSamples) {
  return std::size_t{periodSamples} * format.GetNumberOfChannels() *
         (GetPcmFormatInfo(format.GetCodecType()).bitsPerSample / 8);
}

}  // namespace

template <class DeviceBase>
ErrInfo EmulatedDevice<DeviceBase>::_Attach(const AudioFormat& format, std::uint32_t periodSamples) {
  m_syncManager->AddTarget(this);
  return m_syncManager->SetSyncFreq(static_cast<int>(format.GetSampleFrequency()), static_cast<int>(periodSamples));
}

template <class DeviceBase>
ErrInfo EmulatedDevice<DeviceBase>::_Start(const char* noCallback, const std::function<void()>& prepare) {
  ErrInfo err = ERR_INFO();
  if (!this->StartAllowed(err, "Cannot start: not initialized", noCallback)) return err;
  prepare();
  ErrInfo started = m_syncManager->Start();
  if (!started.IsOk()) return started;
  std::lock_guard guard(m_lock);
  this->m_state = AudioDeviceState::Started;
  return err;
}

template <class DeviceBase>
void EmulatedDevice<DeviceBase>::_Stop(const std::function<void()>& drop) {
  if (!m_syncManager->IsStarted()) return;
  ErrInfo stopped = m_syncManager->Stop();  // a failure goes to the log as it is dropped
  std::lock_guard guard(m_lock);
  this->m_state = AudioDeviceState::Initialized;
  drop();
}

template <class DeviceBase>
void EmulatedDevice<DeviceBase>::_Deinit(const std::function<void()>& stop) {
  stop();
  if (this->m_state.load() == AudioDeviceState::Created) return;
  ErrInfo removed = m_syncManager->DelTarget(this);
  std::lock_guard guard(m_lock);
  this->m_state = AudioDeviceState::Created;
}

template class EmulatedDevice<AudioCaptureDeviceBase>;
template class EmulatedDevice<AudioPlaybackDeviceBase>;

ErrInfo CheckEmulationSettings(const AudioDeviceInitSettings& settings) {
  ErrInfo err = ERR_INFO();
  if (settings.Format.GetSampleFrequency() == 0) return err.StrError("SampleFrequency=0");
  // A period of 0 would give the clock no tick length.
  if (settings.PeriodSizeSamples == 0) return err.StrError("PeriodSizeSamples=0");
  const AudioCodecType type = settings.Format.GetCodecType();
  if (!IsPcmInterleavedAudioType(type) || GetPcmFormatInfo(type).isMsbFirst)
    return err.StrError("Cannot init: format is not supported");
  return err;
}

// ---- capture ------------------------------------------------------------------------------

AudioCaptureDeviceEmulation::AudioCaptureDeviceEmulation(IAudioSystemInternal& audioSystem)
    : AudioCaptureDeviceEmulation(audioSystem, MakeClock()) {}

AudioCaptureDeviceEmulation::AudioCaptureDeviceEmulation(IAudioSystemInternal& audioSystem,
                                                         std::shared_ptr<Network::ISyncManager> clock)
    : EmulatedDevice(std::move(clock)), m_audioSystem(audioSystem) {}

AudioCaptureDeviceEmulation::~AudioCaptureDeviceEmulation() { Deinit(); }

ErrInfo AudioCaptureDeviceEmulation::Init(const AudioDeviceInitSettings& settings) {
  ErrInfo err = ERR_INFO();
  if (!Require(err, AudioDeviceState::Created, "Cannot init: state is not Created")) return err;
  ErrInfo checked = CheckEmulationSettings(settings);
  if (!checked.IsOk()) return checked;
  AudioDeviceInitSettingsEmulation copy;
  if (const AudioDeviceInitSettingsEmulation* emulation = settings) {
    copy = *emulation;
  } else {
    static_cast<AudioDeviceInitSettings&>(copy) = settings;
    copy.SinusGeneratorInfo = m_audioSystem.GetInitInfo().SinusGeneratorInfo;
  }
  if (copy.SinusGeneratorInfo.Frequency == 0) return err.StrError("SinGenInfo.Frequency=0");
  m_settings = copy;
  const AudioFormat& format = m_settings.Format;
  m_sineGenerator.SetFrequency(format.GetSampleFrequency(), m_settings.SinusGeneratorInfo.Frequency);
  m_sineGenerator.SetGainDB(m_settings.SinusGeneratorInfo.GainDb);
  m_periodSamples = m_settings.PeriodSizeSamples;
  m_bitsPerSample = GetPcmFormatInfo(format.GetCodecType()).bitsPerSample;
  m_isFloat = GetPcmFormatInfo(format.GetCodecType()).isFloat;
  m_periodBytes = PeriodBytes(format, m_periodSamples);
  m_state = AudioDeviceState::Initialized;
  return _Attach(format, m_periodSamples);
}

ErrInfo AudioCaptureDeviceEmulation::Start() {
  ErrInfo started = _Start("Cannot start: data callback not set", [this] { m_recordPosition = 0; });
  if (!started.IsOk()) Stop();
  return started;
}

void AudioCaptureDeviceEmulation::Stop() {
  _Stop([this] { DropCallbacks(); });
}

void AudioCaptureDeviceEmulation::Deinit() {
  _Deinit([this] { Stop(); });
}

void AudioCaptureDeviceEmulation::OnSync(Network::ISyncSource*, long, int) {
  if (!_Ticking()) return;
  if (m_bufferCallback) {
    AudioBufferPtr buffer = AudioBuffer::Allocate(m_settings.Format);
    if (buffer && buffer->SetPcmSampleSize(SampleCounter(m_periodSamples), false)) {
      buffer->SetAudioPositionCounter(SampleCounter(static_cast<std::int64_t>(m_recordPosition.load())));
      m_sineGenerator.GetSinusData(buffer->GetMemoryPtr(), m_periodSamples, m_settings.Format.GetNumberOfChannels(),
                                   m_bitsPerSample, m_isFloat, 0xFFFFFFFFu);
      m_bufferCallback(buffer);
    }
  } else if (m_dataCallback) {
    if (m_dataBlock.size() != m_periodBytes) m_dataBlock.resize(m_periodBytes);
    m_sineGenerator.GetSinusData(m_dataBlock.data(), m_periodSamples, m_settings.Format.GetNumberOfChannels(),
                                 m_bitsPerSample, m_isFloat, 0xFFFFFFFFu);
    m_dataCallback(m_dataBlock.data(), m_periodBytes);
  }
  m_recordPosition += m_periodSamples;
}

// ---- playback -----------------------------------------------------------------------------

AudioPlaybackDeviceEmulation::AudioPlaybackDeviceEmulation() : AudioPlaybackDeviceEmulation(MakeClock()) {}

AudioPlaybackDeviceEmulation::AudioPlaybackDeviceEmulation(std::shared_ptr<Network::ISyncManager> clock)
    : EmulatedDevice(std::move(clock)) {}

AudioPlaybackDeviceEmulation::~AudioPlaybackDeviceEmulation() { Deinit(); }

ErrInfo AudioPlaybackDeviceEmulation::Init(const AudioDeviceInitSettings& settings) {
  ErrInfo err = ERR_INFO();
  if (!Require(err, AudioDeviceState::Created, "Cannot init: state is not Created")) return err;
  ErrInfo checked = CheckEmulationSettings(settings);
  if (!checked.IsOk()) return checked;
  m_periodSamples = settings.PeriodSizeSamples;
  m_periodBytes = PeriodBytes(settings.Format, m_periodSamples);
  m_dataBlock.assign(m_periodBytes, 0);
  m_state = AudioDeviceState::Initialized;
  m_settings = settings;  // the base fields; emulation settings add nothing here
  return _Attach(m_settings.Format, m_periodSamples);
}

ErrInfo AudioPlaybackDeviceEmulation::Start() {
  ErrInfo started = _Start("Cannot start: source callback not set", [this] {
    m_playbackPosition = 0;
    if (!m_bufferCallback) return;
    m_currentBuffer = AudioBuffer::Allocate(m_settings.Format);
    if (m_currentBuffer)
      m_currentBuffer->GetBufferPtr()->AttachMemoryToBuffer(m_dataBlock.data(), m_periodBytes, m_periodBytes);
  });
  if (!started.IsOk()) Stop();
  return started;
}

void AudioPlaybackDeviceEmulation::Stop() {
  _Stop([this] {
    DropCallbacks();
    m_currentBuffer.reset();
  });
}

void AudioPlaybackDeviceEmulation::Deinit() {
  _Deinit([this] { Stop(); });
}

void AudioPlaybackDeviceEmulation::OnSync(Network::ISyncSource*, long, int) {
  if (!_Ticking()) return;
  if (m_bufferCallback) {
    if (m_currentBuffer) {
      m_currentBuffer->SetAudioPositionCounter(SampleCounter(static_cast<std::int64_t>(m_playbackPosition.load())));
      m_bufferCallback(m_currentBuffer);
    }
  } else if (m_dataCallback) {
    m_dataCallback(m_dataBlock.data(), m_periodBytes);
  }
  m_playbackPosition += m_periodSamples;
}

}  // namespace media
