#include "net/NetController.h"

#include <time.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <system_error>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/WStringFormat.h"
#include "net/NetInterfaceEvents.h"
#include "net/NetMonitor.h"
#include "storage/OperationInfo.h"

namespace Core {

namespace {

constexpr std::chrono::milliseconds kStopWait{1000};

// The brain makes its network controller through this.
const bool g_factoryInstalled = [] {
  SetNetControllerFactory([](BaseBrain& brain, unsigned id) {
    auto controller = std::make_unique<NetController>(brain, id);
    NetControllerMade made;
    made.netController = controller.get();
    made.controller = std::move(controller);
    return made;
  });
  return true;
}();

std::shared_ptr<IDebugLog> ProcessLog() { return Environment()->DebugLog(); }

std::wstring Wide(const std::string& utf8) { return text::UTF8_UTF16(utf8); }

void SleepOneSecond() {
  timespec left{1, 0};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

const wchar_t* const NetController::LogStringKey = L"NetworkController";

NetController::NetController(BaseBrain& brain, unsigned int id)
    : Controller(brain, id),
      _log(ProcessLog(), L"NetworkController: ", ProcessLog() && ProcessLog()->IsLogEnabled(LogStringKey)),
      _brainCalls(brain) {
  // Kept by the base and removed with the controller, so no event reaches a gone controller.
  AddEventHandler(CoreEventBrainStarted, [this](const Sync::Event&) { Init().Silent(); });
  AddEventHandler(CoreEventBrainStopping, [this](const Sync::Event&) { Deinit(); });
}

NetController::~NetController() { Deinit(); }

ErrInfo NetController::Init() {
  ErrInfo err = ERR_INFO();
  _log(0, L"Starting monitoring.");
  // A thread of an earlier start is stopped first: a running thread cannot be replaced.
  _stopThread();
  // Made before the thread, so that a stop that comes before the thread runs still stops it.
  _ioContext = std::make_unique<boost::asio::io_context>();
  _waiter.Reset();
  _brainCalls.Open();
  try {
    _thread = std::thread([this] { _process(); });
    _log(4, L"Start monitoring thread successful, thread is runnning");
  } catch (const std::system_error&) {
    _log(0, L"Start monitoring failed, closing thread");
  }
  return err;
}

void NetController::Deinit() {
  _log(4, L"Stopping monitoring thread");
  _stopThread();
  SleepOneSecond();
}

void NetController::_stopThread() {
  if (!_thread.joinable()) return;
  // Before the loop stops: a storage call waiting for the brain must not hold the thread.
  _brainCalls.Close();
  _ioContext->stop();
  const bool signalled = _waiter.WaitFor(kStopWait);
  if (!signalled || !_ioContext->stopped()) _log.Always(0, L"ASIO service could not be stopped during last 1 second");
  _thread.join();
  _ioContext->restart();
}

void NetController::_process() {
  _enumerationCompleted = false;
  std::unique_ptr<Network::NetMonitor> monitor;
  try {
    monitor = std::make_unique<Network::NetMonitor>(*_ioContext);
    // The state of an earlier run goes; the complete one comes at the end of the enumeration.
    _storeState(nullptr, nullptr);
    Network::NetMonitor& m = *monitor;
    m.SubscribeEnumerationCompleted([this, &m] { _onEnumerationCompleted(m); });
    m.SubscribeStateChanged([this](auto iface, auto from, auto to) { _onNetworkStateChanged(iface, from, to); });
    m.SubscribeAddressRemoved([this](auto iface, const auto& address) { _onAddressRemoved(iface, address); });
    m.SubscribeAddressAdded([this](auto iface, const auto& address) { _onAddressAdded(iface, address); });
    m.SubscribeInterfaceRemoved([this](auto iface) { _onInterfaceRemoved(iface); });
    m.SubscribeInterfaceAdded([this](auto iface) { _onInterfaceAdded(iface); });
    _ioContext->run();
    _waiter.NotifyOne();
  } catch (const std::exception& e) {
    _log(0, L"NetController exception: " + Wide(e.what()));
  }
  monitor.reset();
}

void NetController::_storeState(NetworkStateValue::Ptr value, const wchar_t* operation) {
  std::shared_ptr<Storage::OperationInfo> context;
  if (operation != nullptr) context = Storage::OperationInfo::CreateSystem(operation);
  _brainCalls.Run([&] { GetBrain().SetValueProxyT<NetworkStateValue>(std::move(value), std::move(context)); });
}

NetworkStateValue::Ptr NetController::_copyStoredState(const std::shared_ptr<Network::NetInterface>& iface) {
  if (!_enumerationCompleted || !iface) return nullptr;
  std::shared_ptr<const NetworkStateValue> stored;
  _brainCalls.Run([&] { stored = GetBrain().GetValueProxyT<NetworkStateValue>(); });
  return stored ? stored->Clone() : nullptr;
}

void NetController::_onEnumerationCompleted(const Network::NetMonitor& monitor) {
  NetworkStateValue::Ptr value = NetworkStateValue::CreateNewValue();
  if (!value) return;
  for (const auto& iface : monitor.ListNetworkInterfaces())
    value->interfaces.insert_or_assign(Wide(iface->name), *iface);
  _storeState(value, nullptr);
  _enumerationCompleted = true;
  GetBrain().FireAsyncEvent(std::make_shared<Network::NetInterfaceEnumerationCompletedEvent>());
}

void NetController::_onNetworkStateChanged(std::shared_ptr<Network::NetInterface> iface, Network::InterfaceState from,
                                           Network::InterfaceState to) {
  const NetworkStateValue::Ptr value = _copyStoredState(iface);
  if (!value) return;
  const std::wstring name = Wide(iface->name);
  const auto found = value->interfaces.find(name);
  if (found != value->interfaces.end()) found->second.SetState(to);
  else value->interfaces.emplace(name, *iface);
  _log(2, wstring_format(L"Network interface %ls changed state from %ls to %ls", name.c_str(),
                         Network::InterfaceState2Str(from).c_str(), Network::InterfaceState2Str(to).c_str()));
  _storeState(value, L"NetController::InterfaceStateChanged");
  GetBrain().FireAsyncEvent(std::make_shared<Network::NetInterfaceStateChangedEvent>(*iface));
}

void NetController::_onAddressAdded(std::shared_ptr<Network::NetInterface> iface, const Network::NetAddress& address) {
  _onAddressChanged(iface, address, true);
}

void NetController::_onAddressRemoved(std::shared_ptr<Network::NetInterface> iface,
                                      const Network::NetAddress& address) {
  _onAddressChanged(iface, address, false);
}

void NetController::_onAddressChanged(const std::shared_ptr<Network::NetInterface>& iface,
                                      const Network::NetAddress& address, bool added) {
  const NetworkStateValue::Ptr value = _copyStoredState(iface);
  if (!value) return;
  const std::wstring name = Wide(iface->name);
  const auto found = value->interfaces.find(name);
  if (found != value->interfaces.end()) {
    if (added) found->second.AddNetworkAddress(address);
    else found->second.RemoveNetworkAddress(address);
  }
  _log(2, wstring_format(added ? L"Network address %ls was added to interface %ls"
                               : L"Network address %ls was removed from interface %ls",
                         Wide(address.getIpString()).c_str(), name.c_str()));
  _storeState(value, added ? L"NetController::InterfaceAddressAdded" : L"NetController::InterfaceAddressRemoved");
}

void NetController::_onInterfaceAdded(std::shared_ptr<Network::NetInterface> iface) {
  const NetworkStateValue::Ptr value = _copyStoredState(iface);
  if (!value) return;
  const std::wstring name = Wide(iface->name);
  value->interfaces.emplace(name, *iface);  // an entry of the same name stays as it is
  _log(2, wstring_format(L"Network interface %ls was added", name.c_str()));
  _storeState(value, L"NetController::InterfaceAdded");
  GetBrain().FireAsyncEvent(std::make_shared<Network::NetInterfaceAddedEvent>(*iface));
}

void NetController::_onInterfaceRemoved(std::shared_ptr<Network::NetInterface> iface) {
  const NetworkStateValue::Ptr value = _copyStoredState(iface);
  if (!value) return;
  const std::wstring name = Wide(iface->name);
  if (value->interfaces.erase(name) != 0) _storeState(value, L"NetController::InterfaceRemoved");
  _log(2, wstring_format(L"Network interface %ls was removed", name.c_str()));
  GetBrain().FireAsyncEvent(std::make_shared<Network::NetInterfaceRemovedEvent>(*iface));
}

}  // namespace Core
