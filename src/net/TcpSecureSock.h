// A TCP connection that carries TLS: received bytes are decrypted before its receiver sees them,
// queued data is encrypted on the reactor's thread before it is written, and the receiver hears
// of the connection only once the handshake is complete. A client verifies its server.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/OpenSSLSession.h"
#include "net/TcpSock.h"

namespace Network {

class ISSLSession {
 public:
  virtual ~ISSLSession() = default;
  // Starts the handshake with `host`, the peer's address and port as text.
  virtual bool HandshakeStart(const std::wstring& host) = 0;
  virtual void Cleanup() = 0;
};

class TcpSecureSock : public TcpSock, public ISSLSession {
 public:
  // The most packets one Send takes at once.
  static constexpr std::size_t kRingSize = 1000;
  // Unencrypted bytes a link may hold; a send beyond them closes it with an error.
  static constexpr std::size_t kQueueLimitBytes = std::size_t{64} << 20;
  static constexpr std::size_t kDrainChunk = 8192;

  // Client role, for an outgoing connection.
  explicit TcpSecureSock(INetManagerImpl& reactor);
  // Server role, over an accepted descriptor.
  TcpSecureSock(INetManagerImpl& reactor, int handle, const TcpSockInfo& info);
  ~TcpSecureSock() override;

  // ISSLSession
  bool HandshakeStart(const std::wstring& host) override;
  void Cleanup() override { m_session.Cleanup(); }

  // ITcpSock
  void Close() override;
  // Accepted while the session is not handshaking; never waits.
  ErrInfo Send(std::shared_ptr<Packet> packet) override;
  // At most 1000 packets, stored together.
  ErrInfo Send(std::shared_ptr<Packet>* packets, std::size_t count) override;
  // Only once the handshake is complete.
  ErrInfo Send(const void* data, std::size_t len) override;
  // Connecting while the handshake runs.
  int GetConnectState() const override;
  std::size_t GetQueueSize() override;
  std::wstring GetRefusedCertificateReason() const override;

  // BaseSock
  bool IsReadyToSend() override;
  int GetType() const override { return SockTypeTls; }
  // The handshake timeout.
  void OnTimerEvent() override;

  // Called by the listening socket once the accepted socket is registered: starts the server
  // handshake.
  bool OnAcceptEvent() override;
  bool IsReadyToProtect() const;

  const OpenSSLSessionImpl& Session() const { return m_session; }

 protected:
  ErrInfo OnTcpConnectCompleted() override;
  ErrInfo ProcessInboundData(std::shared_ptr<Packet> packet) override;
  ErrInfo PreprocessOutboundData() override;
  virtual ErrInfo ProcessInboundData(char* data, std::size_t length);

 private:
  enum HandshakeResult { HandshakeDone = 0, HandshakeInProgress = 1, HandshakeFailed = 2 };

  // Feeds received bytes to OpenSSL, runs the handshake and collects the decrypted packets.
  ErrInfo Decrypt(char* data, std::size_t length);
  int DoHandshake();
  bool OnHandshakeComplete();
  bool DoProtectAndWrite(char* data, std::size_t length, std::size_t& accepted);
  // Hands everything OpenSSL has written to the TCP send queue; `retry` tells whether the
  // buffer ended empty and ready for more, as it should.
  ErrInfo DrainOutput(bool& retry);
  bool IsHandshaking() const;
  // A server certificate that did not verify: logged and reported, the connection closed.
  void OnVerifyFailure(long result);
  // Queues all `count` packets; false when the socket is closed, or (with `overLimit`) when
  // they would take the queue past its bound.
  bool PushToRing(std::shared_ptr<Packet>* packets, std::size_t count, bool& overLimit);
  ErrInfo CheckSendable(ErrInfo& err);

  std::vector<std::shared_ptr<Packet>> m_decrypted;
  std::deque<std::shared_ptr<Packet>> m_ring;
  std::size_t m_ringBytes = 0;
  mutable std::mutex m_ringMutex;
  OpenSSLSessionImpl m_session;
  mutable std::mutex m_refusedMutex;
  std::wstring m_refusedReason;
};

}  // namespace Network
