#include "net/UdpSockAuto.h"

#include "core/WStringFormat.h"
#include "net/INetManager.h"
#include "net/NetLog.h"
#include "net/UdpSockAutoOpener.h"

namespace Network {

namespace {

std::wstring IdentityPrefix(const void* self) {
  return wstring_format(L"UdpSockAuto(%08X): ", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(self)));
}

}  // namespace

std::shared_ptr<IUdpSock> CreateUdpSockAuto(INetManager& reactor) { return UdpSockAuto::Create(reactor); }

UdpSockAuto::UdpSockAuto(INetManager& reactor)
    : m_log(GetDebugLog()),
      m_prefix(IdentityPrefix(this)),
      m_reactor(reactor),
      m_sendErrState(m_prefix + L"SendErrState"),
      m_openErrState(m_prefix + L"OpenErrState") {
  m_logOn =
      m_log && m_log->GetLogLevel() > 1 && (m_log->IsLogEnabled(L"NetManager") || m_log->IsLogEnabled(L"UdpSockAuto"));
  LogLine(m_prefix + L"Socket created");
}

UdpSockAuto::~UdpSockAuto() {
  UdpSockAuto::Close();
  LogLine(m_prefix + L"Socket destroyed");
}

void UdpSockAuto::LogLine(std::wstring&& text) {
  if (m_logOn) m_log->LogRecord(std::move(text));
}

std::shared_ptr<IUdpSock> UdpSockAuto::Inner() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_inner;
}

INetManager* UdpSockAuto::GetNetManager() const {
  auto inner = Inner();
  return inner ? inner->GetNetManager() : &m_reactor;
}

UdpSock* UdpSockAuto::GetUdpSockPtr() {
  auto inner = Inner();
  return inner ? inner->GetUdpSockPtr() : nullptr;
}

std::shared_ptr<IUdpSock> UdpSockAuto::OpenNewInner(ErrInfo& result) {
  std::shared_ptr<IUdpSock> sock = m_reactor.CreateUdpSock();
  result = sock->Open(m_info);
  m_openErrState.SetState(result);
  return result.IsOk() ? sock : nullptr;
}

ErrInfo UdpSockAuto::Open(const UdpSockInfo& info) {
  ErrInfo err = ERR_INFO();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_reopenRequested) return err.StrError(m_prefix + L"Open() - Reopen already requested");
    if (m_inner) return err.StrError(m_prefix + L"Open() - Socket already opened");
    m_prefix =
        wstring_format(L"UdpSockAuto(%08X): RecvAddr=\"%ls\": ",
                       static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)), info.recvAddr.ToString().c_str());
    m_openErrState.SetInfoStr(m_prefix + L"OpenErrState");
    m_sendErrState.SetInfoStr(m_prefix + L"SendErrState");
    m_info = info;
    m_inner = OpenNewInner(err);
    if (m_inner) {
      LogLine(m_prefix + L"Socket opened");
      return err;
    }
    LogLine(wstring_format(L"%ls UDP auto socket init auto due to open fault; Error: %ls", m_prefix.c_str(),
                           err.GetErrorTextShort().c_str()));
    m_reopenRequested = true;
  }
  UdpSockAutoOpenerPtr()->TakeCareOfOpeningFor(shared_from_this());
  return err;
}

bool UdpSockAuto::TryOpen() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_inner) return true;
  if (!m_reopenRequested) return true;  // closed by its owner meanwhile
  ErrInfo result = ERR_INFO();
  m_inner = OpenNewInner(result);
  LogLine(wstring_format(L"%ls UDP auto socket re-open attempt done, Result: %ls", m_prefix.c_str(),
                         result.GetErrorTextShort().c_str()));
  if (!m_inner) return false;
  m_reopenRequested = false;
  return true;
}

void UdpSockAuto::Close() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_reopenRequested = false;
  if (!m_inner) return;
  m_inner->Close();
  m_inner.reset();
  LogLine(m_prefix + L"Socket closed ");
}

ErrInfo UdpSockAuto::SetSendAddr(const SockAddr& addr) {
  ErrInfo err = ERR_INFO();
  std::shared_ptr<IUdpSock> inner;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_inner) return err.StrError(m_prefix + L"SetSendAddr() - socket not opened");
    LogLine(wstring_format(L"%ls UDP auto socket SetSendAddr: SendAddr = \"%ls\"", m_prefix.c_str(),
                           addr.ToString().c_str()));
    m_info.sendAddr = addr;
    inner = m_inner;
  }
  return inner->SetSendAddr(addr);
}

template <class Sender>
ErrInfo UdpSockAuto::SendThrough(Sender&& send) {
  if (auto inner = Inner()) {
    ErrInfo ok = ERR_INFO();
    m_sendErrState.SetState(ok);
    return send(*inner);
  }
  ErrInfo err = ERR_INFO();
  err.StrError(L"Send() - socket not opened");
  m_sendErrState.SetState(err);
  return err;
}

ErrInfo UdpSockAuto::Send(const char* data, std::size_t size, const SockAddr& dest) {
  return SendThrough([&](IUdpSock& inner) { return inner.Send(data, size, dest); });
}

ErrInfo UdpSockAuto::Send(std::shared_ptr<Packet> packet, const SockAddr& dest) {
  return SendThrough([&](IUdpSock& inner) { return inner.Send(std::move(packet), dest); });
}

ErrInfo UdpSockAuto::Send(std::unique_ptr<Packet> packet, const SockAddr& dest) {
  return SendThrough([&](IUdpSock& inner) { return inner.Send(std::move(packet), dest); });
}

}  // namespace Network
