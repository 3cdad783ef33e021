// Where the two redundant servers are (ServerPollerInfo) and what the server poller decided about
// them (RestPollState): each server's own state, its partner and links as it reports them, and
// the network it is best reached on.
#pragma once

#include <cstdint>
#include <string>

#include "brain/RedundancyTypes.h"
#include "intercom/CommonRecords.h"

namespace TolvaneCommon {

struct ServerPollerInfo {
  // True when at least one server has an address and a port.
  bool IsValid() const;

  bool UseTls = true;
  std::wstring ServerIpAddrA1;        // server A on network 1
  std::wstring ServerIpAddrA2;        // server A on network 2
  std::uint32_t ServerRestPortA = 0;  // 0: server A not configured
  std::wstring ServerIpAddrB1;
  std::wstring ServerIpAddrB2;
  std::uint32_t ServerRestPortB = 0;
};

class RestPollState {
 public:
  struct ServerFields {
    Redundancy::ServicesControl ServerState = Redundancy::ServicesControlInactive;
    Redundancy::ServicesControl PartnerState = Redundancy::ServicesControlInactive;
    Redundancy::RedundancyConnectionState MainLinkState = Redundancy::StateDisconnected;
    Redundancy::RedundancyConnectionState ReserveLinkState = Redundancy::StateDisconnected;
    bool StorageSyncState = false;
    std::uint64_t NetworkIdx = 0;  // 0: network 1, 1: network 2
    bool operator==(const ServerFields&) const = default;
  };

  bool operator==(const RestPollState&) const = default;

  // B when B is Active and A is not; A otherwise.
  Redundancy::RedundancyRole GetCurrentServer() const;
  Redundancy::RedundancyRole GetOtherServer() const;

  // Role A for 0, role B for any other value.
  Redundancy::ServicesControl GetServerState(Redundancy::RedundancyRole role) const;
  Redundancy::ServicesControl GetPartnerState(Redundancy::RedundancyRole role) const;
  Redundancy::RedundancyConnectionState GetMainLinkState(Redundancy::RedundancyRole role) const;
  Redundancy::RedundancyConnectionState GetReserveLinkState(Redundancy::RedundancyRole role) const;
  bool GetServerStorageSyncState(Redundancy::RedundancyRole role) const;
  std::uint64_t GetNetworkIdx(Redundancy::RedundancyRole role) const;

  Redundancy::ServicesControl GetCurrentServerState() const;
  Redundancy::ServicesControl GetCurrentPartnerState() const;
  Redundancy::RedundancyConnectionState GetCurrentMainLinkState() const;
  Redundancy::RedundancyConnectionState GetCurrentReserveLinkState() const;
  std::uint64_t GetCurrentServeNetworkIdx() const;

  // The current server's role, its state and its network.
  void CopyTo(ClientRedundancyState& out) const;
  void Reset() { *this = RestPollState{}; }

  // "state: <state>, network: <index>"
  static std::wstring ToString(Redundancy::ServicesControl state, std::uint64_t networkIdx);
  // "current: A (state: ..., network: ...) , other: B (state: ..., network: ...)"
  std::wstring ToString() const;

  ServerFields& Fields(Redundancy::RedundancyRole role) { return role == Redundancy::RedundancyRoleA ? A : B; }
  const ServerFields& Fields(Redundancy::RedundancyRole role) const {
    return role == Redundancy::RedundancyRoleA ? A : B;
  }

  ServerFields A;
  ServerFields B;
};

}  // namespace TolvaneCommon
