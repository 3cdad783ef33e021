/*
 * Sets up the console's services in Init and then keeps the audio endpoint in step with two stored
 * values. A settings notice changes devices and queue sizes; a notice of RTP parameters goes
 * through AudioClientResetRtp, which rewrites the format as Opus before the endpoint sees it.
 * Problems from devices and from RTP meet in _Warn, which drops repeats for each cause and fires
 * an event for the interface. Init must come before the notices matter, since both handlers return
 * while there is no endpoint.
 */
#include "console/VoderBrain.h"

#include "console/ConsoleSettings.h"
#include "console/JsonTcpController.h"
#include "console/RestController.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "jsonmsg/ClientRtpParams.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "net/PacketPipe.h"
#include "rest/IRestClient.h"
#include "storage/OperationInfo.h"

namespace TolVoder {

namespace {

using Media::AudioProcessing::AudioProcessorInfo;

// The sample rates Opus codes; the channel counts its plain and multistream forms carry.
bool OpusCarriesRate(std::uint32_t rate) {
  return rate == 8000 || rate == 12000 || rate == 16000 || rate == 24000 || rate == 48000;
}
constexpr std::uint32_t kOpusMaxChannels = 255;

// Gives null for a missing value as well as for one of another type, so callers need a single
// test.
std::shared_ptr<const Tolvane::Core::ClientRtpParamsValue> AsRtpParams(
    const std::shared_ptr<const Storage::ValueBase>& value) {
  if (!value || value->GetTypeId() != Tolvane::Core::ClientRtpParamsTypeId) return nullptr;
  return std::dynamic_pointer_cast<const Tolvane::Core::ClientRtpParamsValue>(value);
}

}  // namespace

// The REST client is made here rather than in Init because RestController fetches its pointer on
// construction.
VoderBrain::VoderBrain(const Core::BaseBrainInfo& info)
    : Core::BaseBrain(info), m_debugLog(Environment()->DebugLog()), m_restClient(RestApi::CreateRestClient(*this)) {
  Log(1, L"Created");
}

VoderBrain::~VoderBrain() {
  // The audio endpoint goes first: its channel holds pipes of the manager.
  m_audio.reset();
  // The REST client stops before the core it fires events into goes away.
  if (m_restClient) m_restClient->Stop();
  m_restClient.reset();
}

void VoderBrain::Log(int level, const std::wstring& text) const {
  if (m_debugLog) m_debugLog->LogRecord(m_logPrefix + text, level);
}

ErrInfo VoderBrain::Init() {
  ErrInfo err = Core::BaseBrain::Init();
  if (!err.IsOk()) return err;
  // The RTP parameters the server sends are never written to disk.
  SetStoredTypeMemoryOnly(Tolvane::Core::ClientRtpParamsTypeId);
  // The repair runs before the controllers and the handlers below subscribe, so its own writes do
  // not come back to them as changes.
  CheckKeyStorage();
  // Made ahead of the controllers, so GetPacketPipeManager already has a manager to give them, and
  // ahead of _ConfigureAudio, which passes the same one to the endpoint.
  m_pipeManager = std::make_shared<Network::PacketPipeManager>();

  AddController(std::make_unique<RestController>(*this, ControllerId::Rest));
  AddController(std::make_unique<JsonTcpController>(*this, ControllerId::Session));
  if (m_guiFactory) {
    std::unique_ptr<IVoderGuiController> gui(m_guiFactory(*this, ControllerId::Gui));
    IVoderGuiController* raw = gui.get();
    // A GUI controller needs an id that is neither 0 nor taken. One that fails this is destroyed
    // with `gui`, and m_guiController is set only after AddController has accepted it, so it does
    // not point at a rejected object.
    if (raw != nullptr && raw->GetControllerId() != 0 && GetControllers().count(raw->GetControllerId()) == 0 &&
        AddController(std::move(gui)))
      m_guiController = raw;
  }
  const std::shared_ptr<Storage::IKeyStorage>& storage = GetKeyStorage();
  storage->SubscribeValueChangedByKey(
      VoderConfigKey, [this](const std::vector<Storage::NotifyStruct>& batch) { ConfigChangedNotify(batch); });
  storage->SubscribeValueChangedByKey(
      Tolvane::Core::ClientRtpParamsTypeId,
      [this](const std::vector<Storage::NotifyStruct>& batch) { RtpParamsChangedNotify(batch); });
  // On a repeated Init the old endpoint is gone before the new one is created, so the two do not
  // exist side by side.
  m_audio.reset();
  m_audio = m_audioFactory ? m_audioFactory(GetMetricRegistry()) : CreateRtpAudioEndpoint(GetMetricRegistry());
  if (m_audio) {
    // Set before _ConfigureAudio names the devices, so that a failure reported during that call
    // already reaches _Warn.
    m_audio->SetStateHandlers(
        [this](bool ok, const std::wstring& text) {
          if (!ok) _Warn(WarningCause::Capture, L"Audio capture device: " + text);
        },
        [this](bool ok, const std::wstring& text) {
          if (!ok) _Warn(WarningCause::Playback, L"Audio playback device: " + text);
        });
    const auto config = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
    // Without stored settings the endpoint is configured from a default-constructed VoderConfig.
    _ConfigureAudio(config ? static_cast<const VoderConfig&>(*config) : VoderConfig());
  }
  Log(1, L"Initialized");
  return ERR_INFO();
}

AudioProcessorInfo VoderBrain::CreateAudioProcInfo() {
  AudioProcessorInfo info;
  info.HighPassFilterEnabled = false;
  info.EchoCancellerEnabled = true;
  info.MobileMode = false;
  info.EchoDelay = 0;
  info.EchoDetectorEnabled = false;
  info.NoiseSuppressionEnabled = false;
  info.NoiseSuppressionLevel = Media::AudioProcessing::NoiseReductionLevel::Moderate;
  info.GainControllerEnabled = false;
  info.TransientSuppressionEnabled = false;
  info.SilenceDetectorEnabled = true;
  info.DetectionPeriodMs = 1000;
  info.ResetIntervalSeconds = 0;
  for (media::AudioFormat* format : {&info.NearEndFormat, &info.FarEndFormat, &info.OutputFormat})
    format->SetNumberOfChannels(2);
  return info;
}

// Needs an endpoint: m_audio is dereferenced unchecked, and Init calls this only after testing it.
void VoderBrain::_ConfigureAudio(const VoderConfig& config) {
  m_audio->CheckReconfigureAudio(config.RecordQueueSizeMs, config.PlaybackQueueSizeMs, m_audioEngine, &m_audioSettings,
                                 m_audioMode);
  // Before any RTP parameters these only note the devices; their errors log themselves.
  (void)m_audio->SetPlaybackDevice(config.OutputAudioDevice);
  (void)m_audio->SetCaptureDevice(config.InputAudioDevice);
  m_audio->SetPacketPipeManager(m_pipeManager);
}

// Only the latest text of a cause is remembered: A, A, B, A gives three warnings, for A, B and A
// again. Causes do not affect each other, so a playback failure cannot hide a capture failure.
void VoderBrain::_Warn(WarningCause cause, const std::wstring& text) {
  {
    std::lock_guard lock(m_warnedMutex);
    std::wstring& last = m_warned[cause];
    if (last == text) return;
    last = text;
  }
  // The lock is released by now; it guards only the map, so a slow log does not hold up another
  // thread that reports a device state.
  Log(0, text);
  FireAsyncEvent(std::make_shared<AudioWarningEvent>(text));
}

// After this the same text counts as news again. It is called when a device is replaced and when
// RTP parameters are accepted.
void VoderBrain::_ForgetWarning(WarningCause cause) {
  std::lock_guard lock(m_warnedMutex);
  m_warned.erase(cause);
}

// Existing settings are repaired in a clone that is made only once something needs changing;
// missing settings are created. Either way a default profile is stored before the settings that
// name it, so a reader does not find an id whose profile is still to come.
void VoderBrain::CheckKeyStorage() {
  const std::shared_ptr<Storage::IKeyStorage>& storage = GetKeyStorage();
  auto op = [] { return Storage::OperationInfo::CreateSystem(L"VoderBrain::Init"); };
  const auto noProfiles = [&] {
    std::vector<Storage::SetValuesArgItem> profiles;
    storage->GetValuesByTypeId(profiles, ServerConnectionTypeId);
    return profiles.empty();
  };
  // The default profile stored; its id, empty when it could not be made.
  const auto addDefaultProfile = [&] {
    ServerConnectionValue::Ptr profile = ServerConnectionValue::CreateNewValue();
    if (!profile) return std::wstring();
    profile->InitDefault();
    profile->GenerateId();
    storage->SetValue(profile->Id, profile, op());
    return profile->Id;
  };
  const auto stored = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
  if (stored) {
    VoderConfigValue::Ptr copy;
    // An empty id means that no profile is chosen and is left alone. An id that leads to a value
    // of another type counts as dangling, just like one that leads nowhere.
    if (!stored->ServerConnectionId.empty() &&
        !AsValue<ServerConnectionValue>(storage->GetAnyTypeValue(stored->ServerConnectionId))) {
      copy = stored->Clone();
      // The chosen profile is gone (set aside at start): with no other one left, the default is
      // offered rather than no profile at all.
      if (copy) copy->ServerConnectionId = noProfiles() ? addDefaultProfile() : std::wstring();
    }
    // A device the audio system does not know under its driver gets the default; the default
    // itself may be unknown (no card), and then nothing changes.
    const auto repair = [&](media::AudioDeviceRef VoderConfig::*member, media::AudioDeviceType type) {
      const media::AudioDeviceRef& device = (*stored).*member;
      if (m_audioSystem->GetDeviceRefByName(device.Name, device.Type, {device.DriverType}, false).DriverType !=
          media::AudioDriverType::NullDevice)
        return;
      const media::AudioDeviceRef fallback = m_audioSystem->GetDefaultDeviceRef(type);
      if (fallback == device) return;
      if (!copy) copy = stored->Clone();
      if (copy) (*copy).*member = fallback;
    };
    repair(&VoderConfig::OutputAudioDevice, media::AudioDeviceType::Playback);
    repair(&VoderConfig::InputAudioDevice, media::AudioDeviceType::Capture);
    // One write carries all the repairs together, and settings that needed none are not written.
    if (copy) storage->SetValue(VoderConfigKey, copy, op());
    return;
  }
  VoderConfigValue::Ptr config = VoderConfigValue::CreateNewValue();
  if (!config) return;
  // When profiles are already stored, none of them is picked here; the id stays as CreateNewValue
  // left it.
  if (noProfiles()) config->ServerConnectionId = addDefaultProfile();
  storage->SetValue(VoderConfigKey, config, op());
}

void VoderBrain::ConfigChangedNotify(const std::vector<Storage::NotifyStruct>& batch) {
  if (batch.empty() || !m_audio) return;
  const auto now = AsValue<VoderConfigValue>(batch.front().newValue);
  // Removed settings leave the audio running as it was.
  if (!now) return;
  const auto before = AsValue<VoderConfigValue>(batch.front().oldValue);
  // With no earlier value every member counts as changed, so the first settings are applied in
  // full.
  const auto changed = [&](auto member) { return !before || (*before).*member != (*now).*member; };
  if (changed(&VoderConfig::OutputAudioDevice)) {
    // Forgotten before the device is set: if the new device fails with the same text as the old
    // one, that must still be reported.
    _ForgetWarning(WarningCause::Playback);
    (void)m_audio->SetPlaybackDevice(now->OutputAudioDevice);
  }
  if (changed(&VoderConfig::InputAudioDevice)) {
    _ForgetWarning(WarningCause::Capture);
    (void)m_audio->SetCaptureDevice(now->InputAudioDevice);
  }
  if (changed(&VoderConfig::RecordQueueSizeMs) || changed(&VoderConfig::PlaybackQueueSizeMs))
    m_audio->CheckReconfigureAudio(now->RecordQueueSizeMs, now->PlaybackQueueSizeMs, m_audioEngine, &m_audioSettings,
                                   m_audioMode);
  if (!before || before->RtpAudioFormat.GetNumberOfChannels() != now->RtpAudioFormat.GetNumberOfChannels()) {
    if (const auto params = AsRtpParams(GetKeyStorage()->GetAnyTypeValue(Tolvane::Core::ClientRtpParamsTypeId))) {
      // AudioClientResetRtp rewrites the format of what it is given, so it gets a copy and the
      // shared stored value stays as the server sent it.
      Network::RtpIoInfo copy = *params;
      AudioClientResetRtp(copy);
    }
  }
}

void VoderBrain::RtpParamsChangedNotify(const std::vector<Storage::NotifyStruct>& batch) {
  if (batch.empty() || !m_audio) return;
  if (!AsValue<VoderConfigValue>(GetKeyStorage()->GetAnyTypeValue(VoderConfigKey))) return;
  const auto now = AsRtpParams(batch.front().newValue);
  if (!now) {
    m_audio->Stop(false);
    return;
  }
  const auto before = AsRtpParams(batch.front().oldValue);
  // Storing equal parameters again must not interrupt running audio, so the reset is skipped.
  if (before && static_cast<const Tolvane::Core::ClientRtpParams&>(*before) == *now) return;
  Network::RtpIoInfo copy = *now;
  AudioClientResetRtp(copy);
}

// Both checks come before the first change, so a refused description is left untouched. 48000 Hz
// with 2 channels passes; 44100 Hz is refused as "the sample rate 44100 Hz", and 0 or 256 channels
// are refused by their count. `refused` may be null when the reason is not wanted.
bool VoderBrain::MakeOpusDescription(Network::RtpIoInfo& info, std::wstring* refused) {
  const std::uint32_t rate = info.Format.GetSampleFrequency();
  const std::uint32_t channels = info.Format.GetNumberOfChannels();
  if (!OpusCarriesRate(rate)) {
    if (refused) *refused = L"the sample rate " + std::to_wstring(rate) + L" Hz";
    return false;
  }
  if (channels == 0 || channels > kOpusMaxChannels) {
    if (refused) *refused = L"the channel count " + std::to_wstring(channels);
    return false;
  }
  auto opus = media::AudioFormat::CreateCodecParameters(media::AudioCodecType::OPUS);
  if (auto* parameters = dynamic_cast<media::OpusAudioCodecParameters*>(opus.get()))
    parameters->frameSize = opus::FrameSize::Ms10;
  // Setup is given no codec parameters, so the ones with the 10 ms frame size are attached after
  // it.
  info.Format.Setup(media::AudioCodecType::OPUS, rate, channels, nullptr);
  info.Format.SetCodecSpecificPars(opus ? opus->Clone() : nullptr);
  return true;
}

// `info` is changed in place: once the format is accepted, the caller's record holds the Opus
// form, even if the endpoint then refuses it.
void VoderBrain::AudioClientResetRtp(Network::RtpIoInfo& info) {
  if (!m_audio) return;
  std::wstring refused;
  if (!MakeOpusDescription(info, &refused)) {
    // What ran on the earlier parameters stops: those are no longer the server's.
    m_audio->Stop(false);
    _Warn(WarningCause::Rtp,
          L"Audio stays off: the server's RTP parameters give " + refused + L", which Opus cannot carry");
    return;
  }
  ErrInfo err = m_audio->ResetRtp(info);
  if (err.IsOk()) {
    // Success ends the silence on repeats: 44100 Hz twice in a row warns once, but 44100, 48000,
    // 44100 warns twice if the middle one is accepted.
    _ForgetWarning(WarningCause::Rtp);
    return;
  }
  _Warn(WarningCause::Rtp, L"Audio stays off: the RTP parameters were refused: " + err.GetErrorTextShort());
}

ErrInfo VoderBrain::Start() {
  ErrInfo err = Core::BaseBrain::Start();
  if (!err.IsOk()) return err;
  Log(1, L"Started");
  return err;
}

void VoderBrain::Stop() {
  Core::BaseBrain::Stop();
  Log(1, L"Stopped");
}

// Audio stops while the base brain is still up. The endpoint is stopped but not released, so a
// client pointer the interface got from GetRtpAudioClient stays valid after this call.
void VoderBrain::Deinit() {
  if (m_audio) m_audio->Stop(true);
  Core::BaseBrain::Deinit();
  Log(1, L"Deinitialized");
}

}  // namespace TolVoder
