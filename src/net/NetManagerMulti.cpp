#include "net/NetManagerMulti.h"

#include <limits>

#include "core/WStringFormat.h"
#include "net/ITcpListenSock.h"
#include "net/ITcpSock.h"
#include "net/IUdpSock.h"
#include "net/NetFactory.h"
#include "net/NetLog.h"

namespace Network {

NetManagerMulti::NetManagerMulti(const wchar_t* name, bool start, unsigned int count, bool asyncPostProcessing)
    : m_debugLog(GetDebugLog()), m_name(name != nullptr ? name : L"") {
  if (m_debugLog) {
    m_logOn = m_debugLog->GetLogLevel() > 3 && m_debugLog->IsLogEnabled(L"NetManager");
    m_debugLog->LogRecord(
        wstring_format(L"NetManagerMulti \"%ls\" created; logging is %ls", m_name.c_str(), m_logOn ? L"ON" : L"OFF"),
        0);
  }
  SetupSlaves(start, count, asyncPostProcessing);
}

NetManagerMulti::~NetManagerMulti() {
  Stop();
  for (auto& slave : m_slaves) slave.reset();
  m_slaves.clear();
  if (m_debugLog) m_debugLog->LogRecord(wstring_format(L"NetManagerMulti \"%ls\" destroyed", m_name.c_str()), 0);
}

void NetManagerMulti::SetupSlaves(bool start, unsigned int count, bool asyncPostProcessing) {
  m_slaves.resize(count < 2 ? 2 : count);
  for (std::size_t i = 0; i < m_slaves.size(); ++i) {
    const std::wstring slaveName = m_name + L":" + std::to_wstring(i);
    std::unique_ptr<INetManager> made(NetFactory::CreateNetManager(slaveName, false, 0, asyncPostProcessing));
    auto* impl = dynamic_cast<INetManagerImpl*>(made.get());
    if (impl == nullptr) continue;  // not a single reactor: the entry stays empty
    made.release();
    m_slaves[i].reset(impl);
    impl->SetParentMultiManager(this);
  }
  if (start) Start();
}

bool NetManagerMulti::Start() {
  if (m_started) return true;
  for (const auto& slave : m_slaves)
    if (slave) slave->Start();
  m_started = true;
  return true;
}

void NetManagerMulti::Stop() {
  if (!m_started) return;
  for (const auto& slave : m_slaves)
    if (slave) slave->Stop();
  m_started = false;
}

std::uint64_t NetManagerMulti::GetNumSockets() {
  std::uint64_t sum = 0;
  for (const auto& slave : m_slaves)
    if (slave) sum += slave->GetNumSockets();
  return sum;
}

std::uint64_t NetManagerMulti::GetLoadFactor() {
  std::uint64_t sum = 0;
  for (const auto& slave : m_slaves)
    if (slave) sum += slave->GetLoadFactor();
  return sum;
}

std::shared_ptr<INetManagerImpl> NetManagerMulti::SelectSlave() {
  std::shared_ptr<INetManagerImpl> choice;
  std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
  for (const auto& slave : m_slaves) {
    if (!slave) continue;
    const std::uint64_t load = slave->GetLoadFactor();
    if (load < best) {
      best = load;
      choice = slave;
    }
  }
  return choice;
}

INetManager* NetManagerMulti::GetLeastLoadedNetManager() { return SelectSlave().get(); }

template <class Sock>
std::shared_ptr<Sock> NetManagerMulti::CreateSock(std::shared_ptr<Sock> (INetManager::*create)()) {
  const auto slave = SelectSlave();
  return slave ? (slave.get()->*create)() : nullptr;
}

std::shared_ptr<IUdpSock> NetManagerMulti::CreateUdpSock() { return CreateSock(&INetManager::CreateUdpSock); }

std::shared_ptr<ITcpSock> NetManagerMulti::CreateTcpSock() { return CreateSock(&INetManager::CreateTcpSock); }

std::shared_ptr<ITcpSock> NetManagerMulti::CreateTcpSecureSock() {
  return CreateSock(&INetManager::CreateTcpSecureSock);
}

std::shared_ptr<ITcpListenSock> NetManagerMulti::CreateTcpListenSock() {
  return CreateSock(&INetManager::CreateTcpListenSock);
}

template <class Sock>
std::vector<std::shared_ptr<Sock>> NetManagerMulti::CreateSocks(std::size_t count,
                                                                std::shared_ptr<Sock> (INetManager::*create)()) {
  std::vector<std::shared_ptr<Sock>> socks;
  if (count == 0) return socks;
  socks.reserve(count);
  // Through this reactor's own creator, which chooses the reactor.
  socks.push_back((this->*create)());
  if (!socks.front()) return socks;
  INetManager* const reactor = socks.front()->GetNetManager();
  for (std::size_t i = 1; i < count; ++i) socks.push_back((reactor->*create)());
  return socks;
}

std::vector<std::shared_ptr<IUdpSock>> NetManagerMulti::CreateUdpSocks(std::size_t count) {
  return CreateSocks(count, &INetManager::CreateUdpSock);
}

std::vector<std::shared_ptr<ITcpSock>> NetManagerMulti::CreateTcpSocks(std::size_t count) {
  return CreateSocks(count, &INetManager::CreateTcpSock);
}

std::vector<std::shared_ptr<ITcpSock>> NetManagerMulti::CreateTcpSecureSocks(std::size_t count) {
  return CreateSocks(count, &INetManager::CreateTcpSecureSock);
}

std::vector<std::shared_ptr<ITcpListenSock>> NetManagerMulti::CreateTcpListenSocks(std::size_t count) {
  return CreateSocks(count, &INetManager::CreateTcpListenSock);
}

}  // namespace Network
