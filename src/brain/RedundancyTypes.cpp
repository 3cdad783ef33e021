#include "brain/RedundancyTypes.h"

#include <map>
#include <utility>

#include "base/EnumConvert.h"

namespace Redundancy {

// Registered before main, so that the storage can read these values from its files.
static const ServerRedundancyConfigValue::AutoRegister ServerRedundancyConfigReg;
static const ServerOperationStateValue::AutoRegister ServerOperationStateReg;

namespace {

// A table with the text of the values outside it.
template <class E>
struct TextTable {
  TextTable(std::map<E, std::wstring>&& texts, std::wstring outsideText)
      : table(std::move(texts)), outside(std::move(outsideText)) {}

  cmn::EnumConvert<E> table;
  std::wstring outside;

  const std::wstring& ToStr(E value) const {
    const std::wstring& text = table.ToStr(value);
    return text.empty() ? outside : text;
  }
  E ToType(const std::wstring& text, E unknown) const { return table.ToType(text, unknown); }
};

const TextTable<ServerRunningState>& StateTexts() {
  static const TextTable<ServerRunningState> t({{ServerRunningStateStopped, L"Stopped"},
                                                {ServerRunningStateSelection, L"Selection"},
                                                {ServerRunningStateStandby, L"Standby"},
                                                {ServerRunningStateActive, L"Active"},
                                                {ServerRunningStateFailure, L"Failure"}},
                                               L"Invalid");
  return t;
}

const TextTable<ServicesControl>& ControlTexts() {
  static const TextTable<ServicesControl> t({{ServicesControlInactive, L"Inactive"},
                                             {ServicesControlStandby, L"Standby"},
                                             {ServicesControlActive, L"Active"}},
                                            L"Invalid");
  return t;
}

const TextTable<RedundancyRole>& RoleTexts() {
  static const TextTable<RedundancyRole> t({{RedundancyRoleA, L"A"}, {RedundancyRoleB, L"B"}}, L"A");
  return t;
}

const TextTable<ServerRunningMode>& ModeTexts() {
  static const TextTable<ServerRunningMode> t({{ServerRunningModeOffline, L"Offline"},
                                               {ServerRunningModeStandalone, L"Standalone"},
                                               {ServerRunningModeRedundancy, L"Redundancy"}},
                                              L"Invalid");
  return t;
}

const TextTable<RedundancyConnectionState>& ConnTexts() {
  static const TextTable<RedundancyConnectionState> t({{StateDisconnected, L"StateDisconnected"},
                                                       {StateConnectSent, L"StateConnectSent"},
                                                       {WaitConnect, L"WaitConnect"},
                                                       {StateConnected, L"StateConnected"}},
                                                      L"UnknownConnState");
  return t;
}

}  // namespace

const std::wstring& ServerOpState2Str(ServerRunningState value) { return StateTexts().ToStr(value); }
ServerRunningState Str2ServerOpState(const std::wstring& text) {
  return StateTexts().ToType(text, ServerRunningStateFailure);
}
const std::wstring& ServicesControl2Str(ServicesControl value) { return ControlTexts().ToStr(value); }
ServicesControl Str2ServicesControl(const std::wstring& text) {
  return ControlTexts().ToType(text, ServicesControlInactive);
}
const std::wstring& RedundancyRole2Str(RedundancyRole value) { return RoleTexts().ToStr(value); }
RedundancyRole Str2RedundancyRole(const std::wstring& text) { return RoleTexts().ToType(text, RedundancyRoleA); }
std::optional<RedundancyRole> Str2RedundancyRoleOpt(const std::wstring& text) { return RoleTexts().table.Find(text); }
const std::wstring& ServerOpMode2Str(ServerRunningMode value) { return ModeTexts().ToStr(value); }
ServerRunningMode Str2ServerOpMode(const std::wstring& text) {
  return ModeTexts().ToType(text, ServerRunningModeOffline);
}
const std::wstring& RedundancyConnState2Str(RedundancyConnectionState value) { return ConnTexts().ToStr(value); }
RedundancyConnectionState Str2RedundancyConnState(const std::wstring& text) {
  return ConnTexts().ToType(text, StateDisconnected);
}

const std::wstring& GetRedundancyConfigStorageKey() {
  static const std::wstring key = ServerRedundancyConfigTypeId;
  return key;
}

const std::wstring& GetServerOperationStateStorageKey() {
  static const std::wstring key = ServerOperationStateTypeId;
  return key;
}

void ServerRedundancyConfig::GetToJson(JSON::Value& out) const {
  out.Clear();
  out[L"RedundancyIpAddrA0"] = addrA0;
  out[L"RedundancyIpAddrA1"] = addrA1;
  out[L"RedundancyIpAddrB0"] = addrB0;
  out[L"RedundancyIpAddrB1"] = addrB1;
  out[L"RedundancyServerPort"] = static_cast<unsigned int>(port);
  out[L"RedundancySecureTCP"] = secureTcp;
  out[L"RedundancyRole"] = role == RedundancyRoleB ? L"B" : L"A";
  out[L"OperationMode"] = ServerOpMode2Str(mode);
}

bool ServerRedundancyConfig::SetFromJson(const JSON::Value& in) {
  addrA0 = in.TryGet<std::wstring>(L"RedundancyIpAddrA0", {});
  addrA1 = in.TryGet<std::wstring>(L"RedundancyIpAddrA1", {});
  addrB0 = in.TryGet<std::wstring>(L"RedundancyIpAddrB0", {});
  addrB1 = in.TryGet<std::wstring>(L"RedundancyIpAddrB1", {});
  port = in.TryGet<unsigned int>(L"RedundancyServerPort", 15355u);
  secureTcp = in.TryGet<bool>(L"RedundancySecureTCP", secureTcp);
  role = in.TryGet<std::wstring>(L"RedundancyRole", {}) == L"B" ? RedundancyRoleB : RedundancyRoleA;
  mode = Str2ServerOpMode(in.TryGet<std::wstring>(L"OperationMode", {}));
  return true;
}

std::wstring ServerRedundancyConfig::GetRedundancyLinkAddress(unsigned link) const {
  const bool b = role == RedundancyRoleB;
  if (link == 0) return b ? addrB0 : addrA0;
  if (link == 1) return b ? addrB1 : addrA1;
  return {};
}

void ServerOperationState::GetToJson(JSON::Value& out) const {
  out.Clear();
  out[L"RunningState"] = ServerOpState2Str(runningState);
  wchar_t guid[Random::UUIDdata::GetFormattedGuidSize() + 1];
  out[L"ConfigGUID"] = configGuid.FormatGUID(guid);
  out[L"Generation"] = static_cast<unsigned long>(generation);
}

bool ServerOperationState::SetFromJson(const JSON::Value& in) {
  runningState = Str2ServerOpState(in.TryGet<std::wstring>(L"RunningState", {}));
  generation = in.TryGet<unsigned long>(L"Generation", 0ul);
  const std::wstring guid = in.TryGet<std::wstring>(L"ConfigGUID", {});
  // A malformed text keeps the bytes read before the fault; the result is not looked at.
  if (!guid.empty()) configGuid.ReadGUID(guid.c_str(), nullptr);
  return true;
}

bool ServerOperationState::operator==(const ServerOperationState& other) const {
  return runningState == other.runningState && configGuid == other.configGuid && generation == other.generation;
}

void ServerOperationState::InitConfig() {
  runningState = ServerRunningStateStopped;
  InitConfigKeepState();
}

void ServerOperationState::InitConfigKeepState() {
  generation = 1;
  configGuid.Generate();
}

void ServerOperationState::ClearConfig() {
  runningState = ServerRunningStateStopped;
  ClearConfigKeepState();
}

void ServerOperationState::ClearConfigKeepState() {
  generation = 0;
  configGuid = Random::UUIDdata{};
}

ServicesControl ServerOperationState::GetServicesControlStateInRedundancyMode() const {
  if (!HasConfig()) return ServicesControlInactive;
  if (runningState == ServerRunningStateStandby) return ServicesControlStandby;
  if (runningState == ServerRunningStateActive) return ServicesControlActive;
  return ServicesControlInactive;
}

}  // namespace Redundancy
