// A reactor that spreads its sockets over several single reactors: the operations it adds to
// the reactor interface.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "net/INetManager.h"

namespace Network {

class ITcpListenSock;
class ITcpSock;
class IUdpSock;

class INetManagerMulti : public INetManager {
 public:
  // The reactor that should take the next socket; not owned by the caller, may be null.
  virtual INetManager* GetLeastLoadedNetManager() = 0;
  // All sockets of one call share the reactor that was least loaded when the first was made.
  virtual std::vector<std::shared_ptr<IUdpSock>> CreateUdpSocks(std::size_t count) = 0;
  virtual std::vector<std::shared_ptr<ITcpSock>> CreateTcpSocks(std::size_t count) = 0;
  virtual std::vector<std::shared_ptr<ITcpSock>> CreateTcpSecureSocks(std::size_t count) = 0;
  virtual std::vector<std::shared_ptr<ITcpListenSock>> CreateTcpListenSocks(std::size_t count) = 0;
};

}  // namespace Network
