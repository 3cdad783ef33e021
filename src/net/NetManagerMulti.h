// Network::NetManagerMulti: several single reactors ("<name>:0", "<name>:1", ...) behind one
// reactor interface; every new socket goes to the least loaded of them and stays there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IDebugLog.h"
#include "net/INetManagerMulti.h"

namespace Network {

// No thread and no lock of its own: the list of reactors changes only while it is built and
// destroyed, so the creators may run on several threads at once.
class NetManagerMulti : public INetManagerMulti {
 public:
  // At least two reactors, made stopped; with `start` they are started before it returns.
  NetManagerMulti(const wchar_t* name, bool start, unsigned int count, bool asyncPostProcessing);
  ~NetManagerMulti() override;
  NetManagerMulti(const NetManagerMulti&) = delete;
  NetManagerMulti& operator=(const NetManagerMulti&) = delete;

  bool Start() override;
  void Stop() override;
  bool IsStarted() const override { return m_started; }
  std::shared_ptr<IUdpSock> CreateUdpSock() override;
  std::shared_ptr<ITcpSock> CreateTcpSock() override;
  std::shared_ptr<ITcpSock> CreateTcpSecureSock() override;
  std::shared_ptr<ITcpListenSock> CreateTcpListenSock() override;
  bool IsLogOn() const override { return m_logOn; }
  // Sums over the reactors.
  std::uint64_t GetNumSockets() override;
  std::uint64_t GetLoadFactor() override;
  const std::wstring& Name() const override { return m_name; }
  bool LogIsOn() const override { return m_logOn; }

  INetManager* GetLeastLoadedNetManager() override;
  std::vector<std::shared_ptr<IUdpSock>> CreateUdpSocks(std::size_t count) override;
  std::vector<std::shared_ptr<ITcpSock>> CreateTcpSocks(std::size_t count) override;
  std::vector<std::shared_ptr<ITcpSock>> CreateTcpSecureSocks(std::size_t count) override;
  std::vector<std::shared_ptr<ITcpListenSock>> CreateTcpListenSocks(std::size_t count) override;

 private:
  void SetupSlaves(bool start, unsigned int count, bool asyncPostProcessing);
  // The first reactor of the smallest load; ties go to the lower index, and a reactor reporting
  // the largest load is never chosen.
  std::shared_ptr<INetManagerImpl> SelectSlave();
  // One socket through the chosen reactor's creator; none without a choice.
  template <class Sock>
  std::shared_ptr<Sock> CreateSock(std::shared_ptr<Sock> (INetManager::*create)());
  // The first socket by the choice above, the others on the reactor that one went to.
  template <class Sock>
  std::vector<std::shared_ptr<Sock>> CreateSocks(std::size_t count, std::shared_ptr<Sock> (INetManager::*create)());

  std::shared_ptr<IDebugLog> m_debugLog;
  bool m_logOn = false;
  std::wstring m_name;
  std::vector<std::shared_ptr<INetManagerImpl>> m_slaves;
  bool m_started = false;
};

}  // namespace Network
