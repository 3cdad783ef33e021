// What the console tests share: a VoderBrain in a fresh storage folder, seeded before Init, with
// a recorder of the REST events it fires, and the simulated server pair over HTTPS.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "console/ConsoleSettings.h"
#include "console/VoderBrain.h"
#include "rest/RestClientEvents.h"
#include "rest/RestTestSupport.h"
#include "sim/SimFixture.h"
#include "sim/SimSession.h"
#include "storage/OperationInfo.h"
#include "support/PortGuard.h"

namespace test {

// A profile for the server pair `server` answers: A on 127.0.0.1, B on 127.0.0.3. Its session
// links go to a port that refuses them until a test names its own session server.
inline TolVoder::ServerConnectionValue::Ptr SimProfile(const std::wstring& id, int port) {
  auto profile = TolVoder::ServerConnectionValue::CreateNewValue();
  profile->InitDefault();
  profile->Id = id;
  profile->Title = L"sim";
  profile->ServerIpAddrA1 = L"127.0.0.1";
  profile->ServerIpAddrB1 = L"127.0.0.3";
  profile->ServerRestPortA = port;
  profile->ServerRestPortB = port;
  profile->ServerJsonTcpPortA = profile->ServerJsonTcpPortB = static_cast<std::uint32_t>(RefusingPort());
  return profile;
}

// The REST side and, on A's and B's addresses, the session side with the test certificate,
// knowing only the REST side's sessions.
inline bool StartPair(sim::Server& rest, sim::SessionServer& session) {
  if (!sim::SessionServer::InstallCertificate(TestCertificates().good) || !rest.Start() ||
      !session.Start({"127.0.0.1", "127.0.0.3"}))
    return false;
  session.SetSessionCheck([&rest](const std::wstring& id) {
    for (const std::string& known : rest.Sessions())
      if (std::wstring(known.begin(), known.end()) == id) return true;
    return false;
  });
  return true;
}

// SimProfile with both session ports at `session`.
inline TolVoder::ServerConnectionValue::Ptr SessionProfile(const std::wstring& id, const sim::Server& rest,
                                                           const sim::SessionServer& session) {
  auto profile = SimProfile(id, rest.Port());
  profile->ServerJsonTcpPortA = static_cast<std::uint32_t>(session.Port());
  profile->ServerJsonTcpPortB = static_cast<std::uint32_t>(session.Port());
  return profile;
}

inline TolVoder::VoderConfigValue::Ptr ConfigChoosing(const std::wstring& id) {
  auto config = TolVoder::VoderConfigValue::CreateNewValue();
  config->ServerConnectionId = id;
  return config;
}

class BrainHarness {
 public:
  // `seed` is stored before Init repairs the settings; `factory` makes the GUI controller; a
  // `storageRoot` that outlives the harness is the console started again over the same store.
  explicit BrainHarness(std::vector<Storage::SetValuesArgItem> seed = {},
                        TolVoder::GuiControllerFactory factory = nullptr, const std::string& storageRoot = {}) {
    UseTestAudio();
    Core::BaseBrainInfo info;
    info.storageRootPath = text::UTF8_UTF16(storageRoot.empty() ? dir.path() : storageRoot);
    info.noTimeEvents = true;
    info.initialValues = std::move(seed);
    brain = std::make_unique<TolVoder::VoderBrain>(info);
    if (factory) brain->SetGuiControllerFactory(std::move(factory));
  }
  ~BrainHarness() {
    if (started) brain->Stop();
    if (initialized) brain->Deinit();
  }

  bool Init() { return initialized = brain->Init().IsOk(); }
  bool Start() {
    namespace Ev = TolvaneCommon::Event;
    for (unsigned id : {unsigned(Ev::RestClientLoggedInEventId), unsigned(Ev::RestClientLoadingStatusEventId),
                        unsigned(Ev::RestClientSessionResetEventId), unsigned(Ev::RestClientPollStateEventId)})
      brain->AddEventHandler(id, [this](const Sync::Event& ev) { Record(ev.GetId()); });
    return started = brain->Start().IsOk();
  }
  // Waits (bounded) until event `id` has been handled `count` times.
  bool WaitFor(unsigned id, std::size_t count = 1) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kWaitLimit, [&] { return Count(id) >= count; });
  }
  std::size_t Seen(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Count(id);
  }

  // On the brain thread, waiting for it.
  std::shared_ptr<const Storage::ValueBase> Get(const std::wstring& key) {
    std::shared_ptr<const Storage::ValueBase> out;
    brain->DoVoidFuncSync([&] { out = brain->GetKeyStorage()->GetAnyTypeValue(key); });
    return out;
  }
  void Set(const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value) {
    brain->DoVoidFuncSync([&] {
      brain->GetKeyStorage()->SetAnyTypeValue(key, std::move(value), Storage::OperationInfo::CreateSystem(L"test"));
    });
  }
  std::vector<std::shared_ptr<const Storage::ValueBase>> All(const std::wstring& typeId) {
    std::vector<Storage::SetValuesArgItem> items;
    brain->DoVoidFuncSync([&] { brain->GetKeyStorage()->GetValuesByTypeId(items, typeId); });
    std::vector<std::shared_ptr<const Storage::ValueBase>> out;
    for (auto& item : items) out.push_back(item.value);
    return out;
  }

  TempDir dir;
  std::unique_ptr<TolVoder::VoderBrain> brain;
  bool initialized = false;
  bool started = false;

 private:
  void Record(unsigned id) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_events.push_back(id);
    }
    m_changed.notify_all();
  }
  std::size_t Count(unsigned id) const {
    std::size_t n = 0;
    for (unsigned e : m_events) n += e == id ? 1 : 0;
    return n;
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<unsigned> m_events;
};

// The simulated pair over HTTPS with the console's demo user, answering the initial load.
inline sim::Config ConsolePairConfig() {
  sim::Config config = PairConfig(TestCertificates().good);
  config.users.push_back({"voder", "voder-demo"});
  sim::Config load;
  std::string error;
  EXPECT_TRUE(sim::LoadFixture(std::string(IC_SIM_FIXTURES) + "/initial-load.json", load, &error)) << error;
  config.routes = load.routes;
  config.acceptWrites = load.acceptWrites;
  return config;
}

}  // namespace test
