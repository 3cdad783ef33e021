// What the REST tests share: an event sender that records what the client fires, and a simulated
// server pair (A on 127.0.0.1 and .2, B on .3 and .4) over HTTPS with certificates made once per
// process and trusted by the client.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "brain/CoreEvents.h"
#include "rest/HttpClient.h"
#include "rest/IRestClient.h"
#include "rest/RestClientEvents.h"
#include "sim/SimCerts.h"
#include "sim/SimServer.h"

namespace test {

// Hang guard only: a sanitizer build on a loaded machine logs a console in and loads the demo in
// well over a minute, and a wait that ends early fails a sound test.
inline constexpr auto kWaitLimit = std::chrono::seconds(180);

class RecordingSender final : public Sync::IEventSender {
 public:
  void FireSyncEvent(const std::shared_ptr<Sync::Event>& event) override { Add(event); }
  void FireAsyncEvent(const std::shared_ptr<Sync::Event>& event) override { Add(event); }

  std::vector<std::shared_ptr<Sync::Event>> Events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
  }
  // The events of class T that satisfy `match`, in firing order.
  template <class T>
  std::vector<std::shared_ptr<T>> Of(const std::function<bool(const T&)>& match = {}) const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& event : Events())
      if (auto typed = std::dynamic_pointer_cast<T>(event); typed && (!match || match(*typed))) out.push_back(typed);
    return out;
  }
  // Waits (bounded) for the first event of class T that satisfies `match`.
  template <class T>
  std::shared_ptr<T> WaitFor(const std::function<bool(const T&)>& match = {}) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    std::shared_ptr<T> found;
    m_changed.wait_for(lock, kWaitLimit, [&] {
      for (const auto& event : m_events)
        if (auto typed = std::dynamic_pointer_cast<T>(event); typed && (!match || match(*typed))) {
          found = typed;
          return true;
        }
      return false;
    });
    return found;
  }
  // Called on the firing thread for every event, as a receiver acting at once would.
  void OnFire(std::function<void(const std::shared_ptr<Sync::Event>&)> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onFire = std::move(fn);
  }
  std::size_t CountIds(std::uint32_t id) const {
    const auto events = Events();
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [id](const auto& e) { return e->GetId() == id; }));
  }

 private:
  void Add(const std::shared_ptr<Sync::Event>& event) {
    std::function<void(const std::shared_ptr<Sync::Event>&)> onFire;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_events.push_back(event);
      onFire = m_onFire;
    }
    m_changed.notify_all();
    if (onFire) onFire(event);
  }

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<std::shared_ptr<Sync::Event>> m_events;
  std::function<void(const std::shared_ptr<Sync::Event>&)> m_onFire;
};

// Certificates for the whole test program; the client trusts their CA.
inline const sim::Certificates& TestCertificates() {
  static const sim::Certificates certs = [] {
    sim::Certificates made = sim::Certificates::InTempFolder();
    Web::SetCaPemPath(made.caFile);
    return made;
  }();
  return certs;
}

inline const std::vector<std::string> kPairAddresses = {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};

// The server pair, all four addresses answering: A Active, B Standby.
inline sim::Config PairConfig(const sim::CertFiles& cert) {
  sim::Config config;
  config.addresses = kPairAddresses;
  config.tls = true;
  config.certFile = cert.cert;
  config.keyFile = cert.key;
  config.users = {{"admin", "admin-pass"}};
  config.redundancy["127.0.0.1"] = sim::RedundancyBody("Active", "Standby");
  config.redundancy["127.0.0.2"] = sim::RedundancyBody("Active", "Standby");
  config.redundancy["127.0.0.3"] = sim::RedundancyBody("Standby", "Active");
  config.redundancy["127.0.0.4"] = sim::RedundancyBody("Standby", "Active");
  config.routes.push_back(
      {"GET", "/api/pfl", 200, R"({"AbonentId":"abonent-1","PflType":"Listen"})", "application/json", 0, true});
  return config;
}

inline RestApi::ClientInfo PairClientInfo(const sim::Server& server) {
  RestApi::ClientInfo info;
  info.UseTls = true;
  info.ServerIpAddrA1 = L"127.0.0.1";
  info.ServerIpAddrA2 = L"127.0.0.2";
  info.ServerRestPortA = static_cast<std::uint32_t>(server.Port());
  info.ServerIpAddrB1 = L"127.0.0.3";
  info.ServerIpAddrB2 = L"127.0.0.4";
  info.ServerRestPortB = static_cast<std::uint32_t>(server.Port());
  return info;
}

// Waits (bounded) until `condition` holds.
inline bool WaitUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kWaitLimit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace test
