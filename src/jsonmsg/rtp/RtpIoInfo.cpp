#include "jsonmsg/rtp/RtpIoInfo.h"

namespace Network {

namespace {

void SetOrClear(SockAddr& addr, const std::wstring& host, int port) {
  if (host.empty()) {
    addr.Clear();
  } else {
    addr.Set(host, port);
  }
}

}  // namespace

void RtpTransportInfo::Init(const std::wstring& host1, const std::wstring& host2, int port) {
  Init(host1, host2, port, port);
}

void RtpTransportInfo::Init(const std::wstring& host1, const std::wstring& host2, int port1, int port2) {
  SetOrClear(IpAddress1, host1, port1);
  SetOrClear(IpAddress2, host2, port2);
  UseTcp = false;
  PipeManager = nullptr;
}

void RtpTransportInfo::Init(PacketPipeManager* manager, const std::wstring& pipeId) {
  IpAddress1.Clear();
  IpAddress2.Clear();
  PipeManager = manager;
  PipeId = pipeId;
  UseTcp = true;
}

bool RtpTransportInfo::IsValid() const {
  if (UseTcp) return PipeManager != nullptr && !PipeId.empty();
  return IpAddress1.IsSet() || IpAddress2.IsSet();
}

bool RtpTransportInfo::operator==(const RtpTransportInfo& other) const {
  return IpAddress1 == other.IpAddress1 && IpAddress2 == other.IpAddress2 && RecvDelay == other.RecvDelay &&
         RecvDelayMax == other.RecvDelayMax && UseTcp == other.UseTcp && PipeId == other.PipeId &&
         PipeManager == other.PipeManager;
}

bool RtpTransportContext::operator==(const RtpTransportContext& other) const {
  return Transport == other.Transport && PayloadProtocolVersion == other.PayloadProtocolVersion &&
         SyncProtocolVersion == other.SyncProtocolVersion && Format == other.Format &&
         ExtraParam == other.ExtraParam && RtpFrameLengthMs == other.RtpFrameLengthMs &&
         SyncScheme == other.SyncScheme;
}

bool RtpIoInfo::operator==(const RtpIoInfo& other) const {
  return RtpTransportContext::operator==(other) && Name == other.Name && RecvTransport == other.RecvTransport &&
         SendTransport == other.SendTransport && ChannelMap == other.ChannelMap &&
         SenderSyncSend == other.SenderSyncSend && SenderQueueLength == other.SenderQueueLength &&
         AutoReopenSockets == other.AutoReopenSockets && ReceiverStretchOption == other.ReceiverStretchOption &&
         SenderStretchOption == other.SenderStretchOption && IsServer == other.IsServer &&
         HasReceiver == other.HasReceiver && HasSender == other.HasSender;
}

}  // namespace Network
