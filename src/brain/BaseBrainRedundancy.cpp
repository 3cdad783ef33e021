// The redundancy operations of the core: the stored configuration of the server pair and the
// server's operation state, the services-control state derived from them, and control commands.
#include "brain/BaseBrain.h"
#include "storage/OperationInfo.h"

namespace Core {

using namespace Redundancy;

// Shared path of the setters and of GetRedundancyConfig. With a record stored, needUpdate decides:
// on false nothing is written and false is returned, otherwise a clone is edited, because the
// stored value is const and other holders may still read it. With no record, needUpdate isn't
// asked: update fills a new value, which is written, and the result is true.
bool BaseBrain::_CreateOrUpdateRedundancyConfig(const std::function<bool(const ConstConfigValuePtr&)>& needUpdate,
                                                const std::function<void(const ConfigValuePtr&)>& update,
                                                const wchar_t* name) {
  const std::wstring& key = GetRedundancyConfigStorageKey();
  ConfigValuePtr value;
  if (const ConstConfigValuePtr stored = m_keyStorage->GetValue<ServerRedundancyConfigValue>(key)) {
    if (!needUpdate(stored)) return false;
    value = stored->Clone();
  } else {
    value = ServerRedundancyConfigValue::CreateNewValue();
  }
  update(value);
  m_keyStorage->SetAnyTypeValue(key, value, Storage::OperationInfo::CreateSystem(name));
  return true;
}

// Reads through the write path. The first lambda keeps the stored value and refuses the update, so
// an existing record isn't rewritten. The second runs when nothing is stored and keeps the new
// value, so a first read also creates the record.
std::shared_ptr<const ServerRedundancyConfigValue> BaseBrain::GetRedundancyConfig() {
  ConstConfigValuePtr result;
  _CreateOrUpdateRedundancyConfig(
      [&](const ConstConfigValuePtr& stored) {
        result = stored;
        return false;
      },
      [&](const ConfigValuePtr& made) { result = made; }, L"Set.GetConfig.Server.Redundancy.Config");
  return result;
}

bool BaseBrain::SetWholeRedundancyStruct(const ServerRedundancyConfig& cfg) {
  return _CreateOrUpdateRedundancyConfig(
      [&](const ConstConfigValuePtr& stored) { return !(static_cast<const ServerRedundancyConfig&>(*stored) == cfg); },
      [&](const ConfigValuePtr& v) { static_cast<ServerRedundancyConfig&>(*v) = cfg; },
      L"Set.Whole.Server.Redundancy.Config");
}

// Without a stored record this writes and returns true even if the mode equals the new value's
// default; the other fields then keep their defaults.
bool BaseBrain::SetServerRunningMode(ServerRunningMode mode) {
  return _CreateOrUpdateRedundancyConfig([&](const ConstConfigValuePtr& stored) { return stored->mode != mode; },
                                         [&](const ConfigValuePtr& v) { v->mode = mode; },
                                         L"Set.Mode.Server.Redundancy.Config");
}

bool BaseBrain::SetServerRedundancyRole(RedundancyRole role) {
  return _CreateOrUpdateRedundancyConfig([&](const ConstConfigValuePtr& stored) { return stored->role != role; },
                                         [&](const ConfigValuePtr& v) { v->role = role; },
                                         L"Set.Role.Server.Redundancy.Config");
}

// A null address or a port of 0 means "leave this field alone". An empty string isn't null, so it
// clears an address. With port 5000 stored, four nulls and 5000 write nothing and return false,
// while four nulls and 5001 change just the port.
bool BaseBrain::SetRedundancyPeerLink(const wchar_t* addrA0, const wchar_t* addrA1, const wchar_t* addrB0,
                                      const wchar_t* addrB1, unsigned port) {
  struct Link {
    const wchar_t* given;
    std::wstring ServerRedundancyConfig::*field;
  };
  // The check and the edit below both walk this table, so they can't disagree about which argument
  // belongs to which field.
  const Link links[] = {{addrA0, &ServerRedundancyConfig::addrA0},
                        {addrA1, &ServerRedundancyConfig::addrA1},
                        {addrB0, &ServerRedundancyConfig::addrB0},
                        {addrB1, &ServerRedundancyConfig::addrB1}};
  return _CreateOrUpdateRedundancyConfig(
      [&](const ConstConfigValuePtr& stored) {
        for (const Link& l : links)
          if (l.given != nullptr && (*stored).*l.field != l.given) return true;
        return port != 0 && stored->port != port;
      },
      [&](const ConfigValuePtr& v) {
        for (const Link& l : links)
          if (l.given != nullptr) (*v).*l.field = l.given;
        if (port != 0) v->port = port;
      },
      L"Set.IPaddrPort.Server.Redundancy.Config");
}

std::shared_ptr<const ServerOperationStateValue> BaseBrain::GetServerOperationState() {
  const std::wstring& key = GetServerOperationStateStorageKey();
  if (auto stored = m_keyStorage->GetValue<ServerOperationStateValue>(key)) return stored;
  // Cleared before it is stored, so the storage and the caller get the value in its cleared form.
  auto made = ServerOperationStateValue::CreateNewValue();
  made->ClearConfig();
  m_keyStorage->SetAnyTypeValue(key, made, Storage::OperationInfo::CreateSystem(L"CreateDefaultServerOperationState"));
  return made;
}

// Reads through the proxy and, unlike the getters above, creates nothing: a missing record or an
// unknown mode gives Inactive. Standalone is Active without a look at the operation state, which
// counts in redundancy mode alone.
ServicesControl BaseBrain::GetServicesControlState() {
  const auto config = m_storageProxy->GetValue<ServerRedundancyConfigValue>(GetRedundancyConfigStorageKey());
  if (!config) return ServicesControlInactive;
  if (config->mode == ServerRunningModeStandalone) return ServicesControlActive;
  if (config->mode != ServerRunningModeRedundancy) return ServicesControlInactive;
  const auto state = m_storageProxy->GetValue<ServerOperationStateValue>(GetServerOperationStateStorageKey());
  return state ? state->GetServicesControlStateInRedundancyMode() : ServicesControlInactive;
}

// Posts the command as an event; the caller gets no result back.
void BaseBrain::SendRedundancyControlCommand(RedundancyControlCmd cmd) {
  FireAsyncEvent(Sync::MakeEvent<ServerControlOperationStateEvent>(cmd));
}

// Queue thread only, as m_redundancyLink is read without a lock. 0 is also the answer when there
// is no link object.
int BaseBrain::GetRedundancyMainLinkState() const {
  AssertBrainQueueThread();
  return m_redundancyLink ? m_redundancyLink->GetMainLinkState() : 0;
}

int BaseBrain::GetRedundancyReserveLinkState() const {
  AssertBrainQueueThread();
  return m_redundancyLink ? m_redundancyLink->GetReserveLinkState() : 0;
}

}  // namespace Core
