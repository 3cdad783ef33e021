/*
 * Writes the RTP link parameters to JSON and reads them back, and does the same for the noise-gate
 * settings. The link's flat keys are spread over the send transport, the receive transport and the
 * common transport, with small helper structs handling the nested queue and sync objects. Reading
 * the link resets what is missing, whereas reading the noise gate keeps it.
 */
#include "jsonmsg/ClientRtpParams.h"

#include <string>

#include "jsonmsg/CoreStreamParams.h"

namespace Tolvane::Core {

static const ClientRtpParamsValue::AutoRegister ClientRtpParamsReg;

namespace {

// The empty text stands for an unset address; ReadAddr turns it back into one.
std::wstring AddrText(const Network::SockAddr& addr) { return addr.IsSet() ? addr.ToString() : std::wstring(); }

// A fresh address from "host:port"; the empty text and a text without a colon leave it unset.
Network::SockAddr ReadAddr(const JSON::Value& in, std::wstring_view key) {
  Network::SockAddr addr;
  const std::wstring text = in.TryGet<std::wstring>(key, {});
  if (!text.empty()) addr.Set(text);
  return addr;
}

}  // namespace

// Over TCP the addresses do not matter. Otherwise one valid side is not enough: a valid receiver
// with an invalid sender still counts as empty.
bool ClientRtpParams::IsEmpty() const {
  if (Transport.UseTcp) return false;
  return !(RecvTransport.IsValid() && SendTransport.IsValid());
}

void ClientRtpParams::GetToJson(JSON::Value& out) const {
  out[L"ServerIpAddress1"] = AddrText(SendTransport.IpAddress1);
  out[L"ServerIpAddress2"] = AddrText(SendTransport.IpAddress2);
  out[L"ClientIpAddress1"] = AddrText(RecvTransport.IpAddress1);
  out[L"ClientIpAddress2"] = AddrText(RecvTransport.IpAddress2);
  // The delays live in the receive transport, so a temporary carries them into the nested JSON
  // layout.
  RtpQueueData queue;
  queue.RecvDelay = RecvTransport.RecvDelay;
  queue.RecvDelayMax = RecvTransport.RecvDelayMax;
  queue.GetToJson(out[L"RtpQueueParams"]);
  Format.GetToJson(out[L"RtpFormat"]);
  // The key is left out when no length is set, so that reading gives an empty optional again and
  // not 0.
  if (RtpFrameLengthMs) out[L"RtpAudioDataLength"] = *RtpFrameLengthMs;
  out[L"UseTcp"] = Transport.UseTcp;
  out[L"TcpAudioSendPipeId"] = SendTransport.PipeId;
  out[L"TcpAudioRecvPipeId"] = RecvTransport.PipeId;
  // The scheme and resampler as they are: a stored value must read back unchanged.
  RtpIoStreamSyncScheme sync;
  sync.Scheme = SyncScheme.Scheme;
  sync.ResamplerType = SyncScheme.ResamplerType;
  sync.GetToJson(out[L"RtpIoSyncParams"]);
  // Stored as a number, so renumbering the enumerators would change the meaning of records already
  // written.
  out[L"RtpSyncProtocolVersion"] = static_cast<std::int32_t>(SyncProtocolVersion);
}

bool ClientRtpParams::SetFromJson(const JSON::Value& in) {
  const Network::SockAddr server1 = ReadAddr(in, L"ServerIpAddress1");
  const Network::SockAddr server2 = ReadAddr(in, L"ServerIpAddress2");
  SendTransport.IpAddress1 = server1;
  SendTransport.IpAddress2 = server2;
  const Network::SockAddr client1 = ReadAddr(in, L"ClientIpAddress1");
  const Network::SockAddr client2 = ReadAddr(in, L"ClientIpAddress2");
  RecvTransport.IpAddress1 = client1;
  RecvTransport.IpAddress2 = client2;
  Transport.UseTcp = in.TryGet<bool>(L"UseTcp", false);
  SendTransport.PipeId = in.TryGet<std::wstring>(L"TcpAudioSendPipeId", {});
  RecvTransport.PipeId = in.TryGet<std::wstring>(L"TcpAudioRecvPipeId", {});

  RtpQueueData queue;
  const JSON::Value* queueJson = in.FindEx(L"RtpQueueParams").second;
  // An empty object stands in for a missing one, so the helper applies its own defaults for
  // missing keys in both cases.
  queue.SetFromJson(queueJson != nullptr ? *queueJson : JSON::Object());
  RecvTransport.RecvDelay = queue.RecvDelay;
  RecvTransport.RecvDelayMax = queue.RecvDelayMax;

  RtpIoStreamSyncScheme sync;
  const JSON::Value* syncJson = in.FindEx(L"RtpIoSyncParams").second;
  sync.SetFromJson(syncJson != nullptr ? *syncJson : JSON::Object());
  SyncScheme.Scheme = sync.Scheme;
  SyncScheme.ResamplerType = sync.ResamplerType;

  // Reset first, because the format is read only when the key is present; otherwise a reused
  // object would keep its former format.
  Format = media::AudioFormat();
  if (const JSON::Value* format = in.FindEx(L"RtpFormat").second) Format.SetFromJson(*format);

  RtpFrameLengthMs = in.TryGetOpt<std::uint32_t>(L"RtpAudioDataLength");
  SyncProtocolVersion =
      static_cast<Network::RtpSyncProtocolVersion>(in.TryGet<std::int32_t>(L"RtpSyncProtocolVersion", 0));
  return true;
}

}  // namespace Tolvane::Core

namespace Media {

void NoiseGateParams::ToJson(JSON::Value& out) const {
  out[L"Enabled"] = Enabled;
  out[L"ThresholdDb"] = static_cast<double>(ThresholdDb);
  out[L"DelayMs"] = static_cast<double>(DelayMs);
}

// Each field's current value is its own fallback, which allows partial updates: an object with
// only "Enabled" leaves the threshold and delay alone.
bool NoiseGateParams::FromJson(const JSON::Value& in) {
  Enabled = in.TryGet<bool>(L"Enabled", Enabled);
  ThresholdDb = in.TryGet<float>(L"ThresholdDb", ThresholdDb);
  DelayMs = in.TryGet<float>(L"DelayMs", DelayMs);
  return true;
}

}  // namespace Media
