// How the network interface monitor reports changes: one callback per kind of event, each
// replaced by the next subscription of its kind.
#pragma once

#include <functional>
#include <memory>

#include "brain/NetAddress.h"
#include "brain/NetEnums.h"
#include "brain/NetInterface.h"

namespace Network {

class INetEventsNotifier {
 public:
  using InterfaceCallback = std::function<void(std::shared_ptr<NetInterface>)>;
  // The record, the old state, the new state.
  using StateCallback = std::function<void(std::shared_ptr<NetInterface>, InterfaceState, InterfaceState)>;
  using AddressCallback = std::function<void(std::shared_ptr<NetInterface>, const NetAddress&)>;
  // The record, the old MTU, the new MTU.
  using MtuCallback = std::function<void(std::shared_ptr<NetInterface>, unsigned int, unsigned int)>;
  using CompletedCallback = std::function<void()>;

  virtual ~INetEventsNotifier() = default;

  virtual void SubscribeStateChanged(StateCallback callback) = 0;
  virtual void SubscribeAddressAdded(AddressCallback callback) = 0;
  virtual void SubscribeAddressRemoved(AddressCallback callback) = 0;
  virtual void SubscribeMtuChanged(MtuCallback callback) = 0;
  virtual void SubscribeInterfaceAdded(InterfaceCallback callback) = 0;
  virtual void SubscribeInterfaceRemoved(InterfaceCallback callback) = 0;
  virtual void SubscribeEnumerationCompleted(CompletedCallback callback) = 0;

  virtual void NotifyStateChanged(std::shared_ptr<NetInterface> iface, InterfaceState from, InterfaceState to) = 0;
  virtual void NotifyAddressAdded(std::shared_ptr<NetInterface> iface, const NetAddress& address) = 0;
  virtual void NotifyAddressRemoved(std::shared_ptr<NetInterface> iface, const NetAddress& address) = 0;
  virtual void NotifyMtuChanged(std::shared_ptr<NetInterface> iface, unsigned int from, unsigned int to) = 0;
  virtual void NotifyInterfaceAdded(std::shared_ptr<NetInterface> iface) = 0;
  virtual void NotifyInterfaceRemoved(std::shared_ptr<NetInterface> iface) = 0;
  virtual void NotifyEnumerationCompleted() = 0;
};

// Holds one callback per kind, none at first; a Notify without a callback does nothing.
class NetEventsNotifierStub : public INetEventsNotifier {
 public:
  NetEventsNotifierStub() = default;
  NetEventsNotifierStub(const NetEventsNotifierStub&) = delete;
  NetEventsNotifierStub& operator=(const NetEventsNotifierStub&) = delete;

  void SubscribeStateChanged(StateCallback callback) override { m_stateChanged = std::move(callback); }
  void SubscribeAddressAdded(AddressCallback callback) override { m_addressAdded = std::move(callback); }
  void SubscribeAddressRemoved(AddressCallback callback) override { m_addressRemoved = std::move(callback); }
  void SubscribeMtuChanged(MtuCallback callback) override { m_mtuChanged = std::move(callback); }
  void SubscribeInterfaceAdded(InterfaceCallback callback) override { m_interfaceAdded = std::move(callback); }
  void SubscribeInterfaceRemoved(InterfaceCallback callback) override { m_interfaceRemoved = std::move(callback); }
  void SubscribeEnumerationCompleted(CompletedCallback callback) override {
    m_enumerationCompleted = std::move(callback);
  }

  void NotifyStateChanged(std::shared_ptr<NetInterface> iface, InterfaceState from, InterfaceState to) override {
    if (m_stateChanged) m_stateChanged(std::move(iface), from, to);
  }
  void NotifyAddressAdded(std::shared_ptr<NetInterface> iface, const NetAddress& address) override {
    if (m_addressAdded) m_addressAdded(std::move(iface), address);
  }
  void NotifyAddressRemoved(std::shared_ptr<NetInterface> iface, const NetAddress& address) override {
    if (m_addressRemoved) m_addressRemoved(std::move(iface), address);
  }
  void NotifyMtuChanged(std::shared_ptr<NetInterface> iface, unsigned int from, unsigned int to) override {
    if (m_mtuChanged) m_mtuChanged(std::move(iface), from, to);
  }
  void NotifyInterfaceAdded(std::shared_ptr<NetInterface> iface) override {
    if (m_interfaceAdded) m_interfaceAdded(std::move(iface));
  }
  void NotifyInterfaceRemoved(std::shared_ptr<NetInterface> iface) override {
    if (m_interfaceRemoved) m_interfaceRemoved(std::move(iface));
  }
  void NotifyEnumerationCompleted() override {
    if (m_enumerationCompleted) m_enumerationCompleted();
  }

 private:
  StateCallback m_stateChanged;
  AddressCallback m_addressAdded;
  MtuCallback m_mtuChanged;
  AddressCallback m_addressRemoved;
  InterfaceCallback m_interfaceAdded;
  InterfaceCallback m_interfaceRemoved;
  CompletedCallback m_enumerationCompleted;
};

}  // namespace Network
