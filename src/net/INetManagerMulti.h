// A reactor made of several single reactors: the reactor interface plus the choice of the least
// loaded one and the creation of several sockets on one of them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "net/INetManager.h"

namespace Network {

class INetManagerMulti : public INetManager {
 public:
  // Not owned by the caller; null when there is none to choose.
  virtual INetManager* GetLeastLoadedNetManager() = 0;
  // All sockets of one call share the reactor that was least loaded when the first was made.
  virtual std::vector<std::shared_ptr<IUdpSock>> CreateUdpSocks(std::size_t count) = 0;
  virtual std::vector<std::shared_ptr<ITcpSock>> CreateTcpSocks(std::size_t count) = 0;
};

}  // namespace Network
