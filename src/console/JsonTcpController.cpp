/*
 * Connects the session client to the brain in both directions. Brain events feed the client its
 * session id, redundancy state and button presses, while callbacks installed by Init turn what the
 * client receives into brain events or a stored value. Connection parameters come from the chosen
 * profile plus the channel count of the console settings, first in Init and then whenever the
 * storage reports a relevant change. The client exists from construction on, but it is initialised
 * only when the brain has started.
 */
#include "console/JsonTcpController.h"

#include "brain/CoreEvents.h"
#include "brain/TypedHandler.h"
#include "console/ProfileFollower.h"
#include "console/SessionEvents.h"
#include "console/VoderBrain.h"
#include "rest/RestClientEvents.h"
#include "rtp/MixerVuPackets.h"

namespace TolVoder {

namespace Ev = TolvaneCommon::Event;

namespace {
unsigned Channels(const VoderConfig& config) { return config.RtpAudioFormat.GetNumberOfChannels(); }
}  // namespace

JsonTcpController::JsonTcpController(VoderBrain& brain, ControllerId id)
    : Core::Controller<VoderBrain, ControllerId>(brain, id),
      m_client(TolvaneCommon::JsonTcpBinaryClient::Create(brain)) {
  // Construction merely registers; Init waits for this event because it reads the brain's pipe
  // manager and the stored settings.
  AddEventHandler(Core::CoreEventBrainStarted, [this](const Sync::Event&) { Init(); });
  AddEventHandler(Ev::RestClientLoggedInEventId,
                  Core::On<Ev::RestClientLoggedIn>(
                      [this](const Ev::RestClientLoggedIn& in) { m_client->SetSessionId(in.sessionId); }));
  // An empty id replaces the old one, so the client does not go on using a REST session that has
  // been reset.
  AddEventHandler(Ev::RestClientSessionResetEventId, [this](const Sync::Event&) { m_client->SetSessionId({}); });
  AddEventHandler(Ev::RestClientPollStateEventId,
                  Core::On<Ev::RestClientPollStateEvent>([this](const Ev::RestClientPollStateEvent& poll) {
                    // Value-initialised, so fields that CopyTo might leave alone are zero and not
                    // indeterminate.
                    TolvaneCommon::ClientRedundancyState state{};
                    poll.data.CopyTo(state);
                    m_client->SetRedundancyState(state);
                  }));
  AddEventHandler(DeviceButtonEventId, Core::On<DeviceButtonEvent>([this](const DeviceButtonEvent& key) {
                    // "device_id" is always written, empty or not.
                    m_client->SendMsgButton(Network::Tolvane::JsonMsgButtonEvent(key.data.button, key.data.direction,
                                                                                 key.data.action, key.data.deviceId));
                  }));
  const auto& storage = brain.GetKeyStorage();
  storage->SubscribeValueChangedByType(VoderConfigTypeId, [this](const auto& batch) { OnConfigChanged(batch); });
  storage->SubscribeValueChangedByType(ServerConnectionTypeId, [this](const auto& batch) { OnProfilesChanged(batch); });
}

// Drops this controller's reference; a copy of the shared pointer obtained through Client() would
// still keep the client alive.
JsonTcpController::~JsonTcpController() { m_client.reset(); }

// Starts from fresh parameters on each call. Since CopyTo leaves the receive delays alone when the
// override is off, reusing an earlier object would carry over the delays of the previous profile.
TolvaneCommon::JsonTcpBinaryClientParams JsonTcpController::MakeParams(const ServerConnection& profile,
                                                                       unsigned channels) {
  TolvaneCommon::JsonTcpBinaryClientParams params;
  profile.CopyTo(params);
  params.channels = channels;
  return params;
}

void JsonTcpController::ReconfigureClient(const ServerConnection& profile, unsigned channels) {
  m_client->SetConnectionParams(MakeParams(profile, channels));
}

// Default parameters stand for "no profile", so the client does not keep the addresses of a
// profile that is no longer in use.
void JsonTcpController::SetEmptyClientParams() {
  m_client->SetConnectionParams(TolvaneCommon::JsonTcpBinaryClientParams{});
}

void JsonTcpController::Init() {
  VoderBrain& brain = GetBrain();
  TolvaneCommon::JsonTcpBinaryClient::Info info;
  info.pipeManager = brain.GetPacketPipeManager();
  info.onRtpParams = [&brain](const TolvaneCommon::JsonTcpBinaryClient::RtpParamsPtr& params) {
    // Converted to a pointer to the storage base type, and captured by value below so that the
    // parameters outlive this callback until the queued write runs.
    std::shared_ptr<const Storage::ValueBase> value = params;
    // The write is queued to the brain rather than made inside the client's callback.
    brain.DoVoidFuncAsync([&brain, value] {
      brain.GetKeyStorage()->SetAnyTypeValue(Tolvane::Core::ClientRtpParamsTypeId, value, nullptr);
    });
  };
  info.onScreen = [&brain](Network::Tolvane::JsonMsgScreen& screen) {
    // The message is only borrowed for the duration of the call, so its fields are copied into
    // data of our own before anything is queued. A missing device id becomes an empty string.
    DeviceScreenData data;
    data.deviceId = screen.deviceId.value_or(L"");
    data.screenId = static_cast<std::int32_t>(screen.screenId);
    data.x = static_cast<std::int32_t>(screen.x);
    data.y = static_cast<std::int32_t>(screen.y);
    data.width = static_cast<std::int32_t>(screen.width);
    data.height = static_cast<std::int32_t>(screen.height);
    data.attachmentLength = screen.attachmentSize;
    data.bitmap = screen.attachment;
    brain.DoVoidFuncAsync(
        [&brain, data = std::move(data)] { brain.FireAsyncEvent(std::make_shared<DeviceScreenEvent>(data)); });
  };
  info.onRestNotificationsReady = [&brain](Network::Tolvane::JsonMsgRestNotificationsReady&) {
    brain.FireAsyncEvent(NotificationsReadyEventId);
  };
  // A change made while the links were down (before their first login, or while they reconnect)
  // was signalled to nobody: it is fetched once the server holds a link again.
  info.onLinkUp = [&brain] { brain.FireAsyncEvent(NotificationsReadyEventId); };
  info.onVuData = [&brain](std::unique_ptr<Network::Packet>& packet) {
    // Takes ownership, leaving the caller's pointer empty; the packet is freed when this callback
    // returns, after its levels have been extracted. A null packet fires no event.
    std::unique_ptr<Network::Packet> taken = std::move(packet);
    if (!taken) return;
    std::vector<TolvaneCommon::RtpMixerChanVolumeInfo> levels;
    TolvaneCommon::GetMixerVolumeInfo(*taken, levels);
    brain.FireAsyncEvent(std::make_shared<MixerLevelsEvent>(std::move(levels)));
  };
  info.onLinkProblem = [&brain](const std::wstring& where, const std::wstring& reason) {
    brain.FireAsyncEvent(std::make_shared<Ev::ConnectionProblem>(Ev::ConnectionProblem::kSessionLinks, where, reason));
  };
  // The callbacks are handed over before any connection parameters, so they are in place when the
  // client first learns where to connect.
  m_client->Init(info);
  const Storage::IKeyStorage& storage = *brain.GetKeyStorage();
  // Without a current profile the client gets no parameters here; a later change in storage
  // supplies them through Follow.
  if (const auto profile = CurrentProfile(storage)) ReconfigureClient(*profile, Channels(*StoredConfig(storage)));
}

// Shared by both storage subscriptions, so choosing another profile and editing the current one
// end in the same reconfiguration. A null profile clears the parameters.
void JsonTcpController::Follow(const VoderConfig& config, const ProfilePtr& profile) {
  if (profile) {
    ReconfigureClient(*profile, Channels(config));
  } else {
    SetEmptyClientParams();
  }
}

void JsonTcpController::OnConfigChanged(const std::vector<Storage::NotifyStruct>& batch) {
  OnProfileChosen(*GetBrain().GetKeyStorage(), batch,
                  [this](const VoderConfig& config, const ProfilePtr& profile) { Follow(config, profile); });
}

void JsonTcpController::OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch) {
  // The comparison passed here covers addresses, session ports and receive delays, so an edit of
  // the title or a REST port is no difference by its measure.
  OnCurrentProfileChanged(*GetBrain().GetKeyStorage(), batch, &ServerConnection::JsonConnectionDataChanged,
                          [this](const VoderConfig& config, const ProfilePtr& profile) { Follow(config, profile); });
}

}  // namespace TolVoder
