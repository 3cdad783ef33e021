// Network::NetMonitor: an up-to-date table of the host's Ethernet and loopback interfaces, their
// addresses, flags, MTU and state, kept over an rtnetlink socket. It runs entirely inside the
// caller's io_context: reads, parsing and every callback happen in that context's run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "core/IDebugLog.h"
#include "net/INetMonitor.h"
#include "net/NetEventsNotifier.h"

namespace Network {

// On start it reports every interface and address it finds, then enumeration completed, then
// each change. Destroy it only after the context stopped running; a callback must not destroy it.
class NetMonitor : public INetMonitor, public NetEventsNotifierStub {
 public:
  // Opens and binds the socket and queues the first dump request. Throws INetMonitor::Error (or
  // boost::system::system_error from registering the descriptor) when the socket cannot be set up.
  explicit NetMonitor(boost::asio::io_context& context);
  ~NetMonitor() override;

  // Always 31.
  unsigned int GetCapabilities() const override;
  // Only on the thread that runs the context.
  std::shared_ptr<NetInterface> GetNetworkInterface(const std::string& name) const override;
  std::vector<std::shared_ptr<NetInterface>> ListNetworkInterfaces() const override;

 private:
  class Impl;

  std::shared_ptr<IDebugLog> _log;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Network
