// What the network interface monitor answers about the host's interfaces, and the error it
// throws when its netlink socket cannot be set up or fails.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "brain/NetInterface.h"

namespace Network {

class INetMonitor {
 public:
  // The text is UTF-8.
  class Error : public std::runtime_error {
   public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
  };

  virtual ~INetMonitor() = default;

  virtual unsigned int GetCapabilities() const = 0;
  // The first record whose UTF-8 name equals `name`; null when there is none.
  virtual std::shared_ptr<NetInterface> GetNetworkInterface(const std::string& name) const = 0;
  virtual std::vector<std::shared_ptr<NetInterface>> ListNetworkInterfaces() const = 0;
};

}  // namespace Network
