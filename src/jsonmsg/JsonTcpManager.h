// The JSON TCP manager: the listening socket, the registry of links by socket, the keep-alive
// pass, and the parking list that keeps removed links alive for 10 s so that callbacks still
// running on the socket thread never meet a destroyed object.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/IDebugLog.h"
#include "jsonmsg/IJsonTcpManager.h"
#include "jsonmsg/JsonTcpConnect.h"
#include "net/ITcpListenSock.h"
#include "net/LockGuard.h"

namespace Network {

// The registry lock and the parking lock are never held together, and no link operation or
// receiver callback runs under either.
class JsonTcpManager final : public IJsonTcpManager,
                             public ITcpListenSockManager,
                             public std::enable_shared_from_this<JsonTcpManager> {
 public:
  static constexpr std::uint64_t kParkingMs = 10000;
  static constexpr std::uint32_t kSocketBufferSize = 8192;
  static constexpr std::uint32_t kLoadFactor = 1000;

  static std::shared_ptr<JsonTcpManager> Create(const ComponentInfo& component, std::uint64_t index,
                                                INetManager& reactor, INetworkEncoder* encoder);
  ~JsonTcpManager() override;

  // IJsonTcpManager
  std::uint64_t GetIndex() const override { return m_index; }
  ErrInfo Init(const JsonTcpManagerInfo& info) override;
  ErrInfo Start() override;
  void Stop() override;
  bool IsStarted() const override { return m_started.load(); }
  ErrInfo CreateClientConnect(IJsonTcpConnectPtr& out, const SockAddr& local, const SockAddr& remote,
                              const std::wstring& id, bool secure) override;
  ErrInfo CreateClientConnect(IJsonTcpConnectPtr& out, const SockAddr& local, const SockAddr& remote,
                              const std::wstring& id, bool secure, const std::string& expectedHost) override;
  ErrInfo StartListen(const SockAddr& addr, bool secure) override;
  void StopListen() override;
  void IdleBackground() override;

  // ITcpListenSockManager
  std::weak_ptr<ITcpSockManager> OnAccept(ITcpListenSock* listenSock, const std::shared_ptr<ITcpSock>& sock) override;
  void OnError(ITcpListenSock* listenSock, const ErrInfo& err) override;

  // Removes the link of the socket from the registry and parks it; returns it (or empty).
  std::shared_ptr<JsonTcpConnect> EraseConnect(ITcpSock* sock);
  std::shared_ptr<JsonTcpConnect> FindConnect(ITcpSock* sock);

  // What the links read of their manager. Set by Init before any link exists.
  const JsonTcpManagerInfo& Info() const { return m_info; }
  const std::shared_ptr<IDebugLog>& Log() const { return m_log; }
  const std::wstring& LogPrefix() const { return m_logPrefix; }
  bool LogEnabled() const { return m_logEnabled; }
  // Parked links not yet released (for tests and statistics).
  std::size_t ParkedCount();

 private:
  JsonTcpManager(const ComponentInfo& component, std::uint64_t index, INetManager& reactor, INetworkEncoder* encoder);

  // One scan of the registry; the link to drop, if any.
  std::shared_ptr<JsonTcpConnect> _ScanForIdle();
  void _ReleaseParked();

  std::shared_ptr<IDebugLog> m_log;
  std::wstring m_logPrefix;
  bool m_logEnabled = false;
  std::wstring m_name;
  const std::uint64_t m_index;
  INetManager& m_reactor;
  INetworkEncoder* const m_encoder;
  JsonTcpManagerInfo m_info;

  std::shared_ptr<ITcpListenSock> m_listenSock;
  std::mutex m_listenMutex;

  std::map<ITcpSock*, std::shared_ptr<JsonTcpConnect>> m_connects;
  DebugMutex m_connectsMutex{L"JsonTcpManager::ConnectsMutex"};
  std::atomic<bool> m_started{false};
  std::deque<std::pair<std::uint64_t, std::shared_ptr<JsonTcpConnect>>> m_parked;
  DebugMutex m_parkedMutex{L"JsonTcpManager::DestroyedConnectsMutex"};
};

}  // namespace Network
