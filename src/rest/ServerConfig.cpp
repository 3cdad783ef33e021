#include "rest/ServerConfig.h"

#include <string>

#include "base/json/JsonException.h"
#include "base/utfconv.h"
#include "rest/RecordRules.h"

namespace RestApi {

namespace {

// The member under a key the record cannot do without; its absence ends the reading with an
// error that names the key.
const JSON::Value& Required(const JSON::Value& in, const wchar_t* key) {
  const JSON::Value* member = in.Find(key);  // raises itself for a value that is no object
  if (member == nullptr) {
    const std::string text = "key not found in object{} for item access: \"" + text::UTF16_UTF8(key) + "\"";
    throw JSON::Exception(text.c_str());
  }
  return *member;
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
  Rules::WriteTexts(out, L"IpAddrs", {IpAddrs.begin(), IpAddrs.end()});
  Rules::PutRecord(out, L"Version", Version);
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
  Rules::WriteList(out, L"Properties", Properties,
                   [](const std::pair<std::wstring, std::wstring>& property, JSON::Value& entry) {
                     entry[L"Key"] = property.first;
                     entry[L"Value"] = property.second;
                   });
}

bool ServerConfig::FromJson(const JSON::Value& in) {
  // An address that is no text, or a property without text "Key" and "Value", raises in its
  // element reader and is left out alone.
  std::vector<std::wstring> addrs;
  bool whole = Rules::ReadList(
      in.FindEx(L"IpAddrs").second, L"IpAddrs", addrs,
      [](std::wstring& addr, const JSON::Value& element) { addr = static_cast<const std::wstring&>(element); });
  IpAddrs = std::set<std::wstring>(addrs.begin(), addrs.end());
  Version.FromJson(Required(in, L"Version"));
  RtpPortMin = in.TryGet<unsigned int>(L"RtpPortMin", kServerConfigAbsent.RtpPortMin);
  RtpPortMax = in.TryGet<unsigned int>(L"RtpPortMax", kServerConfigAbsent.RtpPortMax);
  SessionTimeout = in.TryGet<unsigned int>(L"SessionTimeout", kServerConfigAbsent.SessionTimeout);
  SessionRtpPacketLength =
      in.TryGet<unsigned int>(L"SessionRtpPacketLength", kServerConfigAbsent.SessionRtpPacketLength);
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
  DevicesDiagnosticMode = in.TryGet<bool>(L"DevicesDiagnosticMode", kServerConfigAbsent.DevicesDiagnosticMode);
  DisableAutoGainControl = in.TryGet<bool>(L"DisableAutoGainControl", kServerConfigAbsent.DisableAutoGainControl);
  RedundancyIpAddrA0 = in.TryGet<std::wstring>(L"RedundancyIpAddrA0", L"");
  RedundancyIpAddrA1 = in.TryGet<std::wstring>(L"RedundancyIpAddrA1", L"");
  RedundancyIpAddrB0 = in.TryGet<std::wstring>(L"RedundancyIpAddrB0", L"");
  RedundancyIpAddrB1 = in.TryGet<std::wstring>(L"RedundancyIpAddrB1", L"");
  RedundancyPort = in.TryGet<unsigned int>(L"RedundancyPort", kServerConfigAbsent.RedundancyPort);
  RedundancySecureTCP = in.TryGet<bool>(L"RedundancySecureTCP", kServerConfigAbsent.RedundancySecureTCP);
  RedundancyRole = Redundancy::Str2RedundancyRole(
      in.TryGet<std::wstring>(L"RedundancyRole", Redundancy::RedundancyRole2Str(Redundancy::RedundancyRoleA)));
  OperationMode = Redundancy::Str2ServerOpMode(
      in.TryGet<std::wstring>(L"OperationMode", Redundancy::ServerOpMode2Str(Redundancy::ServerRunningModeOffline)));
  AsyncPacketsPostProcessing = in.TryGet<bool>(L"AsyncPacketsPostProcessing", false);
  whole = Rules::ReadList(in.FindEx(L"Properties").second, L"Properties", Properties,
                          [](std::pair<std::wstring, std::wstring>& property, const JSON::Value& element) {
                            property.first = static_cast<const std::wstring&>(element[L"Key"]);
                            property.second = static_cast<const std::wstring&>(element[L"Value"]);
                          }) &&
          whole;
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
