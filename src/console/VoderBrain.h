// The console's service core: the core brain with the console's stored settings repaired at
// Init, its REST client, its three controllers (REST 2, session 3, GUI 1 through a factory) and
// its audio endpoint, which follows the stored "VoderConfig" and "ClientRtpParams".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audioproc/AudioProcessorSettings.h"
#include "brain/BaseBrain.h"
#include "console/AudioEndpoint.h"
#include "console/ControllerId.h"
#include "console/IVoderGuiController.h"
#include "core/Event.h"
#include "media/devices/IAudioSystem.h"

class IDebugLog;
namespace TolVoder {
class VoderConfig;
}  // namespace TolVoder
namespace RestApi {
class IRestClient;
}  // namespace RestApi
namespace Network {
class PacketPipeManager;
}  // namespace Network

namespace TolVoder {

// A problem of the audio endpoint for the interface's error list (a Warning), fired once per
// cause: a device that fails, or RTP parameters the endpoint cannot use.
enum AudioEventId : unsigned { AudioWarningEventId = 24 };
using AudioWarningEvent = Sync::EventData<AudioWarningEventId, std::wstring>;

class VoderBrain;
using GuiControllerFactory = std::function<IVoderGuiController*(VoderBrain&, ControllerId)>;

class VoderBrain : public Core::BaseBrain {
 public:
  explicit VoderBrain(const Core::BaseBrainInfo& info);
  ~VoderBrain() override;

  void SetGuiControllerFactory(GuiControllerFactory factory) { m_guiFactory = std::move(factory); }

  ErrInfo Init() override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;

  IVoderGuiController* GetGuiController() const { return m_guiController; }
  // As the start-up information gave it; empty means the working folder.
  std::wstring GetStorageRootPath() const { return GetBrainInfo().storageRootPath; }
  RestApi::IRestClient* GetRestClient() const { return m_restClient.get(); }
  // The pipes between the session client and the audio endpoint; made at Init.
  std::shared_ptr<Network::PacketPipeManager> GetPacketPipeManager() const { return m_pipeManager; }
  // The RTP audio client; null before Init (and with a stand-in endpoint). Lives as long as the
  // brain, so the interface may keep calling its mute and gain.
  Media::RtpAudioClient* GetRtpAudioClient() const { return m_audio ? m_audio->Client() : nullptr; }
  media::AudioSystemPtr GetAudioSystem() const { return m_audioSystem; }
  // Before Init: what makes the audio endpoint (tests record the brain's calls with it).
  void SetAudioEndpointFactory(AudioEndpointFactory factory) { m_audioFactory = std::move(factory); }

  // Repairs the stored settings: a default "VoderConfig" (with a default profile when none is
  // stored), or an existing one without a dangling profile id and with the default device in
  // place of one the audio system no longer knows. On the starting thread.
  void CheckKeyStorage();
  // The audio processor settings of the endpoint: the echo canceller and the silence detector.
  static Media::AudioProcessing::AudioProcessorInfo CreateAudioProcInfo();
  // "VoderConfig" changed (first notice of the batch): devices, queue sizes, RTP channel count.
  void ConfigChangedNotify(const std::vector<Storage::NotifyStruct>& batch);
  // "ClientRtpParams" changed (first notice of the batch): reset, or stop when removed.
  void RtpParamsChangedNotify(const std::vector<Storage::NotifyStruct>& batch);
  // The endpoint always speaks Opus in 10 ms frames at the description's rate and channels; a
  // rate or channel count Opus cannot carry stops the audio with a Warning.
  void AudioClientResetRtp(Network::RtpIoInfo& info);
  // The description's format as Opus in 10 ms frames (rate and channels kept); false, with the
  // value named in `refused`, for a rate or channel count Opus cannot carry.
  static bool MakeOpusDescription(Network::RtpIoInfo& info, std::wstring* refused);

  // Writes "VoderBrain: " and the text to the debug log, when there is one.
  void Log(int level, const std::wstring& text) const;

 private:
  std::shared_ptr<IDebugLog> m_debugLog;
  std::wstring m_logPrefix = L"VoderBrain: ";
  GuiControllerFactory m_guiFactory;
  IVoderGuiController* m_guiController = nullptr;
  enum class WarningCause { Capture, Playback, Rtp };
  // A Warning for the error list (and the debug log), unless the cause already gave this text.
  void _Warn(WarningCause cause, const std::wstring& text);
  void _ForgetWarning(WarningCause cause);
  void _ConfigureAudio(const VoderConfig& config);

  std::unique_ptr<RestApi::IRestClient> m_restClient;
  std::shared_ptr<Network::PacketPipeManager> m_pipeManager;
  media::AudioSystemPtr m_audioSystem;
  Media::AudioProcessing::AudioProcessorEngineType m_audioEngine =
      Media::AudioProcessing::AudioProcessorEngineType::WebRTC3;
  Media::AudioProcessing::AudioProcessorInfo m_audioSettings = CreateAudioProcInfo();
  Media::AudioProcessing::AudioProcessorMode m_audioMode = Media::AudioProcessing::AudioProcessorMode::Sync;
  AudioEndpointFactory m_audioFactory;
  std::unique_ptr<IAudioEndpoint> m_audio;
  std::mutex m_warnedMutex;  // the device state reports come from the devices' threads too
  std::map<WarningCause, std::wstring> m_warned;
};

}  // namespace TolVoder
