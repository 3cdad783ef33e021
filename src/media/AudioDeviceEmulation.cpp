#include "media/AudioDeviceEmulation.h"

#include <utility>

#include "media/IAudioSystem.h"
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

// Registers the device and sets one tick per period; the clock's answer is the result.
ErrInfo AttachToClock(Network::ISyncManager& clock, Network::ISyncTarget* device, const AudioFormat& format,
                      std::uint32_t periodSamples) {
  clock.AddTarget(device);
  return clock.SetSyncFreq(static_cast<int>(format.GetSampleFrequency()), static_cast<int>(periodSamples));
}

}  // namespace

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
    : m_audioSystem(audioSystem), m_syncManager(std::move(clock)) {}

AudioCaptureDeviceEmulation::~AudioCaptureDeviceEmulation() { Deinit(); }

ErrInfo AudioCaptureDeviceEmulation::Init(const AudioDeviceInitSettings& settings) {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != AudioDeviceState::Created) return err.StrError("Cannot init: state is not Created");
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
  return AttachToClock(*m_syncManager, this, format, m_periodSamples);
}

ErrInfo AudioCaptureDeviceEmulation::Start() {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != AudioDeviceState::Initialized) return err.StrError("Cannot start: not initialized");
  if (!m_dataCallback && !m_bufferCallback) return err.StrError("Cannot start: data callback not set");
  m_recordPosition = 0;
  ErrInfo started = m_syncManager->Start();
  if (!started.IsOk()) {
    Stop();
    return started;
  }
  std::lock_guard guard(m_lock);
  m_state = AudioDeviceState::Started;
  return err;
}

void AudioCaptureDeviceEmulation::Stop() {
  if (!m_syncManager->IsStarted()) return;
  ErrInfo stopped = m_syncManager->Stop();
  std::lock_guard guard(m_lock);
  m_state = AudioDeviceState::Initialized;
  m_dataCallback = nullptr;
  m_bufferCallback = nullptr;
}

void AudioCaptureDeviceEmulation::Deinit() {
  Stop();
  if (m_state.load() == AudioDeviceState::Created) return;
  ErrInfo removed = m_syncManager->DelTarget(this);
  std::lock_guard guard(m_lock);
  m_state = AudioDeviceState::Created;
}

void AudioCaptureDeviceEmulation::OnSync(Network::ISyncSource*, long, int) {
  if (m_state.load() == AudioDeviceState::Created || !m_syncManager->IsStarted()) return;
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
    : m_syncManager(std::move(clock)) {}

AudioPlaybackDeviceEmulation::~AudioPlaybackDeviceEmulation() { Deinit(); }

ErrInfo AudioPlaybackDeviceEmulation::Init(const AudioDeviceInitSettings& settings) {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != AudioDeviceState::Created) return err.StrError("Cannot init: state is not Created");
  ErrInfo checked = CheckEmulationSettings(settings);
  if (!checked.IsOk()) return checked;
  m_periodSamples = settings.PeriodSizeSamples;
  m_periodBytes = PeriodBytes(settings.Format, m_periodSamples);
  m_dataBlock.assign(m_periodBytes, 0);
  m_state = AudioDeviceState::Initialized;
  m_settings = AudioDeviceInitSettings{};
  m_settings.DeviceName = settings.DeviceName;
  m_settings.Format = settings.Format;
  m_settings.BufferSizeSamples = settings.BufferSizeSamples;
  m_settings.PeriodSizeSamples = settings.PeriodSizeSamples;
  m_settings.UsePartitioner = settings.UsePartitioner;
  m_settings.RealtimeThread = settings.RealtimeThread;
  return AttachToClock(*m_syncManager, this, m_settings.Format, m_periodSamples);
}

ErrInfo AudioPlaybackDeviceEmulation::Start() {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != AudioDeviceState::Initialized) return err.StrError("Cannot start: not initialized");
  if (!m_dataCallback && !m_bufferCallback) return err.StrError("Cannot start: source callback not set");
  m_playbackPosition = 0;
  if (m_bufferCallback) {
    m_currentBuffer = AudioBuffer::Allocate(m_settings.Format);
    if (m_currentBuffer)
      m_currentBuffer->GetBufferPtr()->AttachMemoryToBuffer(m_dataBlock.data(), m_periodBytes, m_periodBytes);
  }
  ErrInfo started = m_syncManager->Start();
  if (!started.IsOk()) {
    Stop();
    return started;
  }
  std::lock_guard guard(m_lock);
  m_state = AudioDeviceState::Started;
  return err;
}

void AudioPlaybackDeviceEmulation::Stop() {
  if (!m_syncManager->IsStarted()) return;
  ErrInfo stopped = m_syncManager->Stop();
  std::lock_guard guard(m_lock);
  m_state = AudioDeviceState::Initialized;
  m_dataCallback = nullptr;
  m_bufferCallback = nullptr;
  m_currentBuffer.reset();
}

void AudioPlaybackDeviceEmulation::Deinit() {
  Stop();
  if (m_state.load() == AudioDeviceState::Created) return;
  ErrInfo removed = m_syncManager->DelTarget(this);
  std::lock_guard guard(m_lock);
  m_state = AudioDeviceState::Created;
}

void AudioPlaybackDeviceEmulation::OnSync(Network::ISyncSource*, long, int) {
  if (m_state.load() == AudioDeviceState::Created || !m_syncManager->IsStarted()) return;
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
