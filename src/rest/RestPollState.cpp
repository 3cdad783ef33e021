#include "rest/RestPollState.h"

namespace TolvaneCommon {

bool ServerPollerInfo::IsValid() const {
  return ((!ServerIpAddrA1.empty() || !ServerIpAddrA2.empty()) && ServerRestPortA != 0) ||
         ((!ServerIpAddrB1.empty() || !ServerIpAddrB2.empty()) && ServerRestPortB != 0);
}

Redundancy::RedundancyRole RestPollState::GetCurrentServer() const {
  if (B.ServerState == Redundancy::ServicesControlActive && A.ServerState != Redundancy::ServicesControlActive)
    return Redundancy::RedundancyRoleB;
  return Redundancy::RedundancyRoleA;
}

Redundancy::RedundancyRole RestPollState::GetOtherServer() const {
  return GetCurrentServer() == Redundancy::RedundancyRoleA ? Redundancy::RedundancyRoleB : Redundancy::RedundancyRoleA;
}

Redundancy::ServicesControl RestPollState::GetServerState(Redundancy::RedundancyRole role) const {
  return Fields(role).ServerState;
}
Redundancy::ServicesControl RestPollState::GetPartnerState(Redundancy::RedundancyRole role) const {
  return Fields(role).PartnerState;
}
Redundancy::RedundancyConnectionState RestPollState::GetMainLinkState(Redundancy::RedundancyRole role) const {
  return Fields(role).MainLinkState;
}
Redundancy::RedundancyConnectionState RestPollState::GetReserveLinkState(Redundancy::RedundancyRole role) const {
  return Fields(role).ReserveLinkState;
}
bool RestPollState::GetServerStorageSyncState(Redundancy::RedundancyRole role) const {
  return Fields(role).StorageSyncState;
}
std::uint64_t RestPollState::GetNetworkIdx(Redundancy::RedundancyRole role) const { return Fields(role).NetworkIdx; }

Redundancy::ServicesControl RestPollState::GetCurrentServerState() const { return GetServerState(GetCurrentServer()); }
Redundancy::ServicesControl RestPollState::GetCurrentPartnerState() const {
  return GetPartnerState(GetCurrentServer());
}
Redundancy::RedundancyConnectionState RestPollState::GetCurrentMainLinkState() const {
  return GetMainLinkState(GetCurrentServer());
}
Redundancy::RedundancyConnectionState RestPollState::GetCurrentReserveLinkState() const {
  return GetReserveLinkState(GetCurrentServer());
}
std::uint64_t RestPollState::GetCurrentServeNetworkIdx() const { return GetNetworkIdx(GetCurrentServer()); }

void RestPollState::CopyTo(ClientRedundancyState& out) const {
  out.CurrentServer = GetCurrentServer();
  out.ServerState = GetCurrentServerState();
  out.NetworkIdx = GetCurrentServeNetworkIdx();
}

std::wstring RestPollState::ToString(Redundancy::ServicesControl state, std::uint64_t networkIdx) {
  return L"state: " + Redundancy::ServicesControl2Str(state) + L", network: " + std::to_wstring(networkIdx);
}

std::wstring RestPollState::ToString() const {
  const Redundancy::RedundancyRole current = GetCurrentServer();
  const Redundancy::RedundancyRole other = GetOtherServer();
  return L"current: " + Redundancy::RedundancyRole2Str(current) + L" (" +
         ToString(GetServerState(current), GetNetworkIdx(current)) + L") , other: " +
         Redundancy::RedundancyRole2Str(other) + L" (" + ToString(GetServerState(other), GetNetworkIdx(other)) + L")";
}

}  // namespace TolvaneCommon
