// The brain events of the REST client (ids 9 to 17): poll state, request error, loading status,
// request success, logged in, session reset and restored, data received, notifications; and 25,
// a server connection that fails for a reason the administrator can act on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Event.h"
#include "rest/RestClientRequestType.h"
#include "rest/RestPollState.h"
#include "rest/RestRecordsFwd.h"
#include "rest/ServiceException.h"

namespace TolvaneCommon::Event {

enum RestClientEventId : std::uint32_t {
  RestClientPollStateEventId = 9,
  RestClientRequestErrorEventId = 10,
  RestClientLoadingStatusEventId = 11,
  RestClientRequestSuccessEventId = 12,
  RestClientLoggedInEventId = 13,
  RestClientSessionResetEventId = 14,
  RestClientSessionRestoredEventId = 15,
  RestClientDataReceivedEventId = 16,
  RestClientNotificationsReceivedEventId = 17,
  ConnectionProblemEventId = 25,
};

using RestClientPollStateEvent = Sync::EventData<RestClientPollStateEventId, RestPollState>;
using RestClientSessionResetEvent = Sync::EventBase<RestClientSessionResetEventId>;
using RestClientSessionRestoredEvent = Sync::EventBase<RestClientSessionRestoredEventId>;

class RestClientRequestError : public Sync::Event {
 public:
  RestClientRequestError() : Sync::Event(RestClientRequestErrorEventId) {}
  RestClientRequestError(int id, RestApi::RestClientRequestType kind)
      : Sync::Event(RestClientRequestErrorEventId), requestId(id), requestType(kind) {}
  RestClientRequestError(int id, RestApi::RestClientRequestType kind, const RestApi::ServiceException& body)
      : Sync::Event(RestClientRequestErrorEventId), requestId(id), requestType(kind), error(body) {}

  int requestId = -1;
  RestApi::RestClientRequestType requestType{};
  RestApi::ServiceException error;
};

class RestClientLoadingStatus : public Sync::Event {
 public:
  enum LoadingResult : std::uint32_t {
    Failed = 0,     // the load or the login failed; the client waits for credentials
    Loaded = 1,     // the initial load has finished
    KickedOut = 3,  // the server ended the session
  };

  RestClientLoadingStatus() : Sync::Event(RestClientLoadingStatusEventId) {}
  explicit RestClientLoadingStatus(LoadingResult r, std::optional<RestApi::RestClientRequestType> kind = std::nullopt)
      : Sync::Event(RestClientLoadingStatusEventId), result(r), failedRequestType(kind) {}

  LoadingResult result = Failed;
  std::optional<RestApi::RestClientRequestType> failedRequestType;
};

class RestClientRequestSuccess : public Sync::Event {
 public:
  RestClientRequestSuccess(int id, RestApi::RestClientRequestType kind)
      : Sync::Event(RestClientRequestSuccessEventId), requestId(id), requestType(kind) {}

  int requestId;
  RestApi::RestClientRequestType requestType;
};

class RestClientLoggedIn : public Sync::Event {
 public:
  RestClientLoggedIn() : Sync::Event(RestClientLoggedInEventId) {}
  RestClientLoggedIn(std::wstring loginName, std::wstring session)
      : Sync::Event(RestClientLoggedInEventId), login(std::move(loginName)), sessionId(std::move(session)) {}

  std::wstring login;
  std::wstring sessionId;
};

template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

// What a read delivers; the alternatives stand in a fixed order, each record shared, each list a
// shared list in the server's order.
using RestClientDataReceivedResult =
    std::variant<std::monostate,                                                      // 0 nothing
                 SharedList<RestApi::Device>,                                         // 1
                 SharedList<RestApi::DeviceState>,                                    // 2
                 std::shared_ptr<RestApi::DeviceMetrics>,                             // 3
                 SharedList<RestApi::User>,                                           // 4
                 std::shared_ptr<RestApi::User>,                                      // 5 the logged-in user
                 SharedList<RestApi::TolIntercomConnection>,                          // 6
                 std::shared_ptr<RestApi::ServerConfig>,                              // 7
                 std::shared_ptr<RestApi::DectConfig>,                                // 8
                 std::shared_ptr<RestApi::ReduParams>,                                // 9
                 SharedList<TolvaneCommon::CustomAttribute>,                          // 10
                 SharedList<RestApi::Group>,                                          // 11
                 SharedList<RestApi::Layout>,                                         // 12
                 std::wstring,                                                        // 13 statistics as received
                 std::shared_ptr<RestApi::PflParams>,                                 // 14
                 std::shared_ptr<RestApi::MixerConfig>,                               // 15
                 std::shared_ptr<RestApi::ServerIntercomConfig>,                      // 16
                 SharedList<RestApi::TrunkState>,                                     // 17
                 SharedList<RestApi::EventLogQueryServiceConfig>,                     // 18
                 std::shared_ptr<RestApi::MailConfigData>,                            // 19
                 SharedList<RestApi::AutomationStateMachine>,                         // 20
                 std::shared_ptr<TolvaneCommon::Automation::AutomationCapabilities>,  // 21
                 std::shared_ptr<RestApi::InterchannelEchoCancellerConfig>,           // 22
                 std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig>,               // 23
                 std::shared_ptr<RestApi::DeviceDiagnosticTestsState>,                // 24
                 std::shared_ptr<RestApi::DeviceGPIData>,                             // 25
                 std::shared_ptr<RestApi::DeviceGPOData>,                             // 26
                 std::shared_ptr<RestApi::MonitorDeviceConfig>,                       // 27
                 SharedList<RestApi::SessionInfo>,                                    // 28
                 std::shared_ptr<RestApi::SinusDetectorCommonConfig>,                 // 29
                 SharedList<RestApi::SinusDetectorAbonentState>,                      // 30
                 std::shared_ptr<RestApi::PasswordPolicyConfig>,                      // 31
                 std::shared_ptr<RestApi::UserFilters>>;                              // 32

class RestClientDataReceived : public Sync::Event {
 public:
  RestClientDataReceived(RestApi::RestClientRequestType kind, RestClientDataReceivedResult data, int id)
      : Sync::Event(RestClientDataReceivedEventId), requestType(kind), result(std::move(data)), requestId(id) {}

  RestApi::RestClientRequestType requestType;
  RestClientDataReceivedResult result;
  int requestId;
};

using NotifyList = std::vector<std::unique_ptr<RestApi::Notify>>;

// `unreadable`: a fetch's answer could not be read (no list); what it held is gone from the
// server's queue, so the copy is stale.
class RestClientNotificationsReceived : public Sync::Event {
 public:
  explicit RestClientNotificationsReceived(std::shared_ptr<NotifyList> list, bool unreadableAnswer = false)
      : Sync::Event(RestClientNotificationsReceivedEventId),
        notifications(std::move(list)),
        unreadable(unreadableAnswer) {}

  std::shared_ptr<NotifyList> notifications;
  bool unreadable = false;
};

// Fired when the reason a connection fails changes: a poll of one server address (slots 0 to 3,
// as the poller numbers them) or the session links. An empty reason: it works again. The texts
// name the server and the reason and never carry a secret.
class ConnectionProblem : public Sync::Event {
 public:
  static constexpr unsigned kSessionLinks = 4;

  ConnectionProblem(unsigned at, std::wstring server, std::wstring why)
      : Sync::Event(ConnectionProblemEventId), slot(at), where(std::move(server)), reason(std::move(why)) {}

  unsigned slot;
  std::wstring where;
  std::wstring reason;
};

}  // namespace TolvaneCommon::Event
