// Core::NetController: the brain's network controller. While the brain runs it runs the network
// interface monitor on a thread of its own, mirrors the host's Ethernet and loopback interfaces
// into the stored value "NetworkState", and posts the network events 110021 to 110024.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include <boost/asio/io_context.hpp>

#include "base/ErrInfo.h"
#include "brain/BaseBrain.h"
#include "brain/BaseController.h"
#include "brain/BrainCallGate.h"
#include "brain/BrainConfig.h"
#include "core/EventWaiter.h"
#include "net/PrefixedLog.h"

namespace Network {
class NetMonitor;
}

namespace Core {

// Registered with the brain's controller factory, so Core::BaseBrain::CreateNetworkController
// makes it. Starts on 110002 (the brain has started) and stops on 110003 (the brain stops).
class NetController : public Controller<BaseBrain, unsigned int> {
 public:
  // The debug-log stream of the controller's lines.
  static const wchar_t* const LogStringKey;

  NetController(BaseBrain& brain, unsigned int id);
  ~NetController() override;

  // Starts the monitoring thread, first stopping one that still runs. Always OK.
  ErrInfo Init();
  // Stops and joins the monitoring thread, then pauses one second. A storage call of the thread
  // that waits for the brain gives up at once, so this never waits on the brain's queue.
  void Deinit();

 private:
  void _process();
  void _stopThread();
  void _onEnumerationCompleted(const Network::NetMonitor& monitor);
  void _onInterfaceAdded(std::shared_ptr<Network::NetInterface> iface);
  void _onInterfaceRemoved(std::shared_ptr<Network::NetInterface> iface);
  void _onAddressAdded(std::shared_ptr<Network::NetInterface> iface, const Network::NetAddress& address);
  void _onAddressRemoved(std::shared_ptr<Network::NetInterface> iface, const Network::NetAddress& address);
  // Both address handlers: the change on the stored copy, its line and its store.
  void _onAddressChanged(const std::shared_ptr<Network::NetInterface>& iface, const Network::NetAddress& address,
                         bool added);
  void _onNetworkStateChanged(std::shared_ptr<Network::NetInterface> iface, Network::InterfaceState from,
                              Network::InterfaceState to);

  // The stored state, copied into a new value; null (nothing to change) when none is stored or
  // the controller stops.
  NetworkStateValue::Ptr _copyStoredState(const std::shared_ptr<Network::NetInterface>& iface);
  void _storeState(NetworkStateValue::Ptr value, const wchar_t* operation);

  std::unique_ptr<boost::asio::io_context> _ioContext;
  std::thread _thread;
  std::atomic<bool> _enumerationCompleted{false};
  EventWaiter _waiter;
  Network::PrefixedLog _log;
  Core::BrainCallGate _brainCalls;
};

}  // namespace Core
