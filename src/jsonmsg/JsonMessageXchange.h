// The message exchange: owns a JSON TCP manager, drives its keep-alive pass once a second and
// turns its receiver callbacks into the user's handler functions.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/IDebugLog.h"
#include "core/SimpleTimer.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "jsonmsg/IJsonTcpManager.h"

namespace Network {

// Holds no lock of its own: the handlers and the manager are set by Init before links exist.
class JsonMessageXchange final : public IJsonMessageXchange, public IJsonTcpReceiver {
 public:
  static constexpr unsigned kIdlePeriodMs = 1000;

  JsonMessageXchange(const wchar_t* id, std::uint64_t index);
  ~JsonMessageXchange() override;

  // IJsonMessageXchange
  std::uint64_t GetIndex() const override { return m_index; }
  const std::wstring& GetId() const override { return m_id; }
  ErrInfo Init(INetManager& reactor, const JsonMessageXchangeInfo& info) override;
  ErrInfo StartJsonServer(const wchar_t* host, std::uint32_t port, bool secure) override;
  ErrInfo ConnectToJsonServer(IJsonTcpConnectPtr& out, const wchar_t* host, std::uint32_t port,
                              const std::wstring& id, bool secure) override;
  ErrInfo ConnectToJsonServerFrom(IJsonTcpConnectPtr& out, const wchar_t* localHost,
                                  std::uint32_t localPort, const wchar_t* host, std::uint32_t port,
                                  const std::wstring& id, bool secure) override;
  void Stop() override;
  void IdleBackground() override;

  // IJsonTcpReceiver
  void OnAccept(const IJsonTcpConnectPtr& connect) override;
  void OnConnect(const IJsonTcpConnectPtr& connect) override;
  void OnDisconnect(const IJsonTcpConnectPtr& connect) override;
  void OnMsgReceived(const IJsonTcpConnectPtr& connect, const JsonMsgPtr& msg) override;
  void OnError(const IJsonTcpConnectPtr& connect, ErrInfo err) override;

 private:
  void _OnConnectionBegin(const IJsonTcpConnectPtr& connect, bool accepted);
  // "<prefix>(id=<link id> addr=<peer>): "
  std::wstring _ConnectTag(const IJsonTcpConnectPtr& connect) const;
  bool _Verbose() const { return m_logEnabled && m_log->GetLogLevel() > 1; }
  // With the prefix; a level below 0 makes a record without a level.
  void _Log(const std::wstring& text, int level) const;

  std::shared_ptr<IDebugLog> m_log;
  const std::uint64_t m_index;
  const std::wstring m_id;
  const std::wstring m_logPrefix;
  bool m_logEnabled = false;
  JsonMessageXchangeInfo m_handlers;
  std::shared_ptr<IJsonTcpManager> m_manager;
  std::atomic<bool> m_timerOn{false};
  cmn::SimpleTimerCb m_idleTimer;
  bool m_serverStarted = false;
};

}  // namespace Network
