// Requests on the two servers of the pair (by role), the users and passwords, and the mail
// settings. Bodies that carry passwords are never logged.
#include "rest/MailConfigData.h"
#include "rest/MailServerData.h"
#include "rest/PasswordChange.h"
#include "rest/ReduParams.h"
#include "rest/RestRequestSteps.h"
#include "rest/ServerConfig.h"
#include "rest/User.h"

namespace RestApi {

namespace {

using K = RestClientRequestType;
using methods = web::http::methods;

bool IsA(Redundancy::RedundancyRole role) { return role == Redundancy::RedundancyRoleA; }

RestClient::ServerRequestDestination DestinationOf(Redundancy::RedundancyRole role) {
  return IsA(role) ? RestClient::ServerA : RestClient::ServerB;
}

}  // namespace

int RestClient::GetServerConfiguration(Redundancy::RedundancyRole role) {
  ReadSpec<ServerConfig> spec;
  spec.request = {methods::GET, "/api/server/config", std::nullopt, DestinationOf(role)};
  spec.logLine = [role](const ServerConfig&) {
    return L"Server " + Redundancy::RedundancyRole2Str(role) + L" Configuration Received";
  };
  return ReadOne<ServerConfig>(IsA(role) ? K::ServerAConfigurationRequest : K::ServerBConfigurationRequest,
                               std::move(spec))
      .first;
}

int RestClient::GetReduParams(Redundancy::RedundancyRole role) {
  ReadSpec<ReduParams> spec;
  spec.request = {methods::GET, "/api/server/redundancy/state", std::nullopt, DestinationOf(role)};
  spec.logLine = [role](const ReduParams& params) {
    return L"Server " + Redundancy::RedundancyRole2Str(role) + L"Redundancy Params Received " +
           Redundancy::ServicesControl2Str(params.ServerState);
  };
  return ReadOne<ReduParams>(IsA(role) ? K::ServerAGetReduParamsRequest : K::ServerBGetReduParamsRequest,
                             std::move(spec))
      .first;
}

int RestClient::SetReduParams(Redundancy::RedundancyRole role, std::shared_ptr<ReduParams> params) {
  if (!params) return -1;
  return Write(IsA(role) ? K::ServerASetReduParamsRequest : K::ServerBSetReduParamsRequest,
               {methods::PUT, "/api/server/redundancy/state", detail::BodyOf(*params), DestinationOf(role)},
               L"Server " + Redundancy::RedundancyRole2Str(role) + L"Redundancy State changed " +
                   Redundancy::ServicesControl2Str(params->ServerState))
      .first;
}

// Not refused while stopping: the statistics are the server's, not the session's.
int RestClient::GetServerStatistics(Redundancy::RedundancyRole role) {
  const K kind = IsA(role) ? K::ServerAGetStatisticsRequest : K::ServerBGetStatisticsRequest;
  return AddTask(
      kind,
      [this, kind, role](int id) {
        Answer answer = Send(id, kind, {methods::GET, "/api/server_statistics", std::nullopt, DestinationOf(role)});
        if (!answer.GetErrInfo().IsOk()) return;
        Fire(detail::DataEvent(kind, Env::to_std_wstring(answer.GetValue()), id));
        Log(4, L"Server " + Redundancy::RedundancyRole2Str(role) + L"Statistics Received");
      },
      true);
}

int RestClient::GetUsers() {
  return ReadList<User>(K::UsersListRequest, {methods::GET, "/api/users"}, L"Users received", true).first;
}

int RestClient::ChangeUser(std::shared_ptr<User> user) {
  if (!user) return -1;
  return Write(K::UserChangeRequest, {methods::PUT, "/api/user", detail::BodyOf(*user)}, L"User changed: " + user->Id)
      .first;
}

int RestClient::CreateUser(std::shared_ptr<User> user) {
  if (!user) return -1;
  return Write(K::UserCreateRequest, {methods::POST, "/api/user", detail::BodyOf(*user)}, L"User created: " + user->Id)
      .first;
}

int RestClient::RemoveUser(const std::wstring& userId) {
  const auto id = RestHelper::EncodePathId(userId);
  if (!id) return -1;
  return Write(K::UserRemoveRequest, {methods::DEL, "/api/user/" + *id}, L"User removed: " + userId).first;
}

int RestClient::ChangePassword(std::shared_ptr<PasswordChange> change) {
  if (!change) return -1;
  // Works without a session: an expired password is changed before the login.
  return Write(K::ChangePasswordRequest,
               {methods::PUT, "/api/change_password", detail::BodyOf(*change), ActiveServer, false},
               L"Password changed: " + change->Login)
      .first;
}

int RestClient::GetMailConfig() {
  ReadSpec<MailConfigData> spec;
  spec.request = {methods::GET, "/api/mail_config"};
  spec.logLine = [](const MailConfigData&) { return std::wstring(L"Mail config received"); };
  spec.loadStep = true;
  return ReadOne<MailConfigData>(K::MailConfigRequest, std::move(spec)).first;
}

int RestClient::ChangeMailConfig(std::shared_ptr<MailConfigData> config) {
  if (!config) return -1;
  return Write(K::MailConfigChangeRequest, {methods::PUT, "/api/mail_config", detail::BodyOf(*config)},
               L"Mail config changed")
      .first;
}

int RestClient::ChangeMailServer(std::shared_ptr<MailServerData> server) {
  if (!server) return -1;
  return Write(K::MailServerChangeRequest, {methods::PUT, "/api/mail_server", detail::BodyOf(*server)},
               L"Mail server changed: " + server->Id)
      .first;
}

int RestClient::CreateMailServer(std::shared_ptr<MailServerData> server) {
  if (!server) return -1;
  return Write(K::MailServerCreateRequest, {methods::POST, "/api/mail_server", detail::BodyOf(*server)},
               L"Mail server created: " + server->Id)
      .first;
}

int RestClient::SendTestMailToServer(std::shared_ptr<MailServerData> server) {
  if (!server) return -1;
  return Write(K::MailServerSendTestRequest, {methods::POST, "/api/mail_server/test", detail::BodyOf(*server)},
               L"Test mail has been sent to the server: " + server->Id + L".")
      .first;
}

int RestClient::RemoveMailServer(const std::wstring& serverId) {
  const auto id = RestHelper::EncodePathId(serverId);
  if (!id) return -1;
  return Write(K::MailServerRemoveRequest, {methods::DEL, "/api/mail_server/" + *id},
               L"Mail server removed: " + serverId)
      .first;
}

}  // namespace RestApi
