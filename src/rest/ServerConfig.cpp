#include "rest/ServerConfig.h"

#include <string>

#include "base/json/JsonException.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace RestApi {

namespace {

// The member under a key the record cannot do without; its absence ends the reading with an
// error that names the key.
const JSON::Value& Required(const JSON::Value& in, const wchar_t* key) {
  const JSON::Value* member = in.Find(key);  // raises itself for a value that is no object
  if (member == nullptr) {
    const std::string text =
        "key not found in object{} for item access: \"" + text::UTF16_UTF8(key) + "\"";
    throw JSON::Exception(text.c_str());
  }
  return *member;
}

void ReportSkipped(const wchar_t* key, std::size_t index, const char* why) {
  auto log = ::Environment()->DebugLog();
  if (!log) return;
  const std::string line = "ServerConfig: \"" + text::UTF16_UTF8(key) + "\" element " +
                           std::to_string(index) + " left out: " + why;
  log->LogRecord(std::string_view(line), 1);
}

}  // namespace

void ServerVersion::ToJson(JSON::Value& out) const {
  out[L"BuildVersion"] = BuildVersion;
  out[L"BuildDate"] = BuildDate;
}

bool ServerVersion::FromJson(const JSON::Value& in) {
  BuildVersion = in.TryGet<std::wstring>(L"BuildVersion", L"");
  BuildDate = in.TryGet<std::wstring>(L"BuildDate", L"");
  return true;
}

void ServerConfig::ToJson(JSON::Value& out) const {
  JSON::Value& addrs = out[L"IpAddrs"];
  addrs.Clear();
  addrs.SetTypeArray();
  unsigned long i = 0;
  for (const std::wstring& addr : IpAddrs) addrs[i++] = addr;
  Version.ToJson(out[L"Version"]);
  out[L"RtpPortMin"] = RtpPortMin;
  out[L"RtpPortMax"] = RtpPortMax;
  out[L"SessionTimeout"] = SessionTimeout;
  out[L"SessionRtpPacketLength"] = SessionRtpPacketLength;
  LogShareParams.GetToJson(out[L"LogShareParams"]);
  LevelIndicatorsConfig.GetToJson(out[L"LevelIndicatorsConfig"]);
  DeviceRtpQueueParams.GetToJson(out[L"DeviceRtpQueueParams"]);
  SessionRtpQueueParams.GetToJson(out[L"SessionRtpQueueParams"]);
  DesktopRtpQueueParams.GetToJson(out[L"DesktopRtpQueueParams"]);
  Kp4xxRtpQueueParams.GetToJson(out[L"Kp4xxRtpQueueParams"]);
  SipProxyRtpQueueParams.GetToJson(out[L"SipProxyRtpQueueParams"]);
  IngestRtpQueueParams.GetToJson(out[L"IngestRtpQueueParams"]);
  TrunkRtpQueueParams.GetToJson(out[L"TrunkRtpQueueParams"]);
  StretchBufferBaseParams.GetToJson(out[L"StretchBufferBaseParams"]);
  out[L"DevicesDiagnosticMode"] = DevicesDiagnosticMode;
  out[L"DisableAutoGainControl"] = DisableAutoGainControl;
  out[L"RedundancyIpAddrA0"] = RedundancyIpAddrA0;
  out[L"RedundancyIpAddrA1"] = RedundancyIpAddrA1;
  out[L"RedundancyIpAddrB0"] = RedundancyIpAddrB0;
  out[L"RedundancyIpAddrB1"] = RedundancyIpAddrB1;
  out[L"RedundancyPort"] = RedundancyPort;
  out[L"RedundancySecureTCP"] = RedundancySecureTCP;
  out[L"RedundancyRole"] = Redundancy::RedundancyRole2Str(RedundancyRole);
  out[L"OperationMode"] = Redundancy::ServerOpMode2Str(OperationMode);
  out[L"AsyncPacketsPostProcessing"] = AsyncPacketsPostProcessing;
  JSON::Value& props = out[L"Properties"];
  props.Clear();
  props.SetTypeArray();
  i = 0;
  for (const auto& [key, value] : Properties) {
    JSON::Value& entry = props[i++];
    entry[L"Key"] = key;
    entry[L"Value"] = value;
  }
}

bool ServerConfig::FromJson(const JSON::Value& in) {
  bool whole = true;
  IpAddrs.clear();
  if (const JSON::Value* addrs = in.FindEx(L"IpAddrs").second;
      addrs != nullptr && addrs->Type() == JSON::Type_Array) {
    for (std::size_t i = 0; i < addrs->ArraySize(); ++i) {
      const JSON::Value& addr = (*addrs)[static_cast<unsigned long>(i)];
      if (addr.Type() == JSON::Type_String) {
        IpAddrs.insert(static_cast<const std::wstring&>(addr));
      } else {
        ReportSkipped(L"IpAddrs", i, "not a text");
        whole = false;
      }
    }
  }
  Version.FromJson(Required(in, L"Version"));
  RtpPortMin = in.TryGet<unsigned int>(L"RtpPortMin", 0);
  RtpPortMax = in.TryGet<unsigned int>(L"RtpPortMax", 0);
  SessionTimeout = in.TryGet<unsigned int>(L"SessionTimeout", 0);
  SessionRtpPacketLength = in.TryGet<unsigned int>(L"SessionRtpPacketLength", 10);
  LogShareParams.SetFromJson(Required(in, L"LogShareParams"));
  LevelIndicatorsConfig.SetFromJson(Required(in, L"LevelIndicatorsConfig"));
  DeviceRtpQueueParams.SetFromJson(Required(in, L"DeviceRtpQueueParams"));
  SessionRtpQueueParams.SetFromJson(Required(in, L"SessionRtpQueueParams"));
  DesktopRtpQueueParams.SetFromJson(Required(in, L"DesktopRtpQueueParams"));
  Kp4xxRtpQueueParams.SetFromJson(Required(in, L"Kp4xxRtpQueueParams"));
  SipProxyRtpQueueParams.SetFromJson(Required(in, L"SipProxyRtpQueueParams"));
  IngestRtpQueueParams.SetFromJson(Required(in, L"IngestRtpQueueParams"));
  TrunkRtpQueueParams.SetFromJson(Required(in, L"TrunkRtpQueueParams"));
  StretchBufferBaseParams.SetFromJson(Required(in, L"StretchBufferBaseParams"));
  DevicesDiagnosticMode = in.TryGet<bool>(L"DevicesDiagnosticMode", false);
  DisableAutoGainControl = in.TryGet<bool>(L"DisableAutoGainControl", true);
  RedundancyIpAddrA0 = in.TryGet<std::wstring>(L"RedundancyIpAddrA0", L"");
  RedundancyIpAddrA1 = in.TryGet<std::wstring>(L"RedundancyIpAddrA1", L"");
  RedundancyIpAddrB0 = in.TryGet<std::wstring>(L"RedundancyIpAddrB0", L"");
  RedundancyIpAddrB1 = in.TryGet<std::wstring>(L"RedundancyIpAddrB1", L"");
  RedundancyPort = in.TryGet<unsigned int>(L"RedundancyPort", 0);
  RedundancySecureTCP = in.TryGet<bool>(L"RedundancySecureTCP", true);
  RedundancyRole = Redundancy::Str2RedundancyRole(
      in.TryGet<std::wstring>(L"RedundancyRole", Redundancy::RedundancyRole2Str(Redundancy::RedundancyRoleA)));
  OperationMode = Redundancy::Str2ServerOpMode(in.TryGet<std::wstring>(
      L"OperationMode", Redundancy::ServerOpMode2Str(Redundancy::ServerRunningModeOffline)));
  AsyncPacketsPostProcessing = in.TryGet<bool>(L"AsyncPacketsPostProcessing", false);
  Properties.clear();
  if (const JSON::Value* props = in.FindEx(L"Properties").second;
      props != nullptr && props->Type() == JSON::Type_Array) {
    for (std::size_t i = 0; i < props->ArraySize(); ++i) {
      const JSON::Value& entry = (*props)[static_cast<unsigned long>(i)];
      auto key = entry.TryGetOpt<std::wstring>(L"Key");
      auto value = entry.TryGetOpt<std::wstring>(L"Value");
      if (key && value) {
        Properties.emplace_back(std::move(*key), std::move(*value));
      } else {
        ReportSkipped(L"Properties", i, "no text \"Key\" and \"Value\"");
        whole = false;
      }
    }
  }
  return whole;
}

void ServerConfig::CopyFrom(const Redundancy::ServerRedundancyConfig& config) {
  RedundancyIpAddrA0 = config.addrA0;
  RedundancyIpAddrA1 = config.addrA1;
  RedundancyIpAddrB0 = config.addrB0;
  RedundancyIpAddrB1 = config.addrB1;
  RedundancyRole = config.role;
  RedundancyPort = config.port;
  RedundancySecureTCP = config.secureTcp;
  OperationMode = config.mode;
}

}  // namespace RestApi
