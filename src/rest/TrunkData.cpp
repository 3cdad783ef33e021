/*
 * Converts a trunk's configuration to and from JSON, with the two sides as nested objects. Writing
 * leaves out unset optional members, and reading assigns a missing one as unset, so a record read
 * again keeps no old text or port. The nested sides are the exception: a side is read only when
 * its key is there. The results of the side readers are combined into that of the trunk.
 */
#include "rest/TrunkData.h"

#include "rest/RecordRules.h"

namespace RestApi {

void TrunkSideDataY::ToJson(JSON::Value& out) const {
  out.Clear();
  // Without a set type, a side with no members would not come out as an object.
  out.SetTypeObject();
  if (AServerIpAddr0) out[L"AServerIpAddr0"] = *AServerIpAddr0;
  if (AServerIpAddr1) out[L"AServerIpAddr1"] = *AServerIpAddr1;
  if (AServerTcpPort) out[L"AServerTcpPort"] = *AServerTcpPort;
  if (BServerIpAddr0) out[L"BServerIpAddr0"] = *BServerIpAddr0;
  if (BServerIpAddr1) out[L"BServerIpAddr1"] = *BServerIpAddr1;
  if (BServerTcpPort) out[L"BServerTcpPort"] = *BServerTcpPort;
  if (ServerSecureTCP) out[L"ServerSecureTCP"] = *ServerSecureTCP;
}

bool TrunkSideDataY::FromJson(const JSON::Value& in) {
  AServerIpAddr0 = in.TryGetOpt<std::wstring>(L"AServerIpAddr0");
  AServerIpAddr1 = in.TryGetOpt<std::wstring>(L"AServerIpAddr1");
  AServerTcpPort = in.TryGetOpt<unsigned short>(L"AServerTcpPort");
  BServerIpAddr0 = in.TryGetOpt<std::wstring>(L"BServerIpAddr0");
  BServerIpAddr1 = in.TryGetOpt<std::wstring>(L"BServerIpAddr1");
  BServerTcpPort = in.TryGetOpt<unsigned short>(L"BServerTcpPort");
  ServerSecureTCP = in.TryGetOpt<bool>(L"ServerSecureTCP");
  return true;
}

void TrunkSideDataX::ToJson(JSON::Value& out) const {
  // Must come first: the base writer empties `out` and would wipe any trunk address written before
  // it.
  TrunkSideDataY::ToJson(out);
  if (TrunkIpAddrA0) out[L"TrunkIpAddrA0"] = *TrunkIpAddrA0;
  if (TrunkIpAddrA1) out[L"TrunkIpAddrA1"] = *TrunkIpAddrA1;
  if (TrunkIpAddrB0) out[L"TrunkIpAddrB0"] = *TrunkIpAddrB0;
  if (TrunkIpAddrB1) out[L"TrunkIpAddrB1"] = *TrunkIpAddrB1;
}

bool TrunkSideDataX::FromJson(const JSON::Value& in) {
  const bool servers = TrunkSideDataY::FromJson(in);
  TrunkIpAddrA0 = in.TryGetOpt<std::wstring>(L"TrunkIpAddrA0");
  TrunkIpAddrA1 = in.TryGetOpt<std::wstring>(L"TrunkIpAddrA1");
  TrunkIpAddrB0 = in.TryGetOpt<std::wstring>(L"TrunkIpAddrB0");
  TrunkIpAddrB1 = in.TryGetOpt<std::wstring>(L"TrunkIpAddrB1");
  return servers;
}

void TrunkData::ToJson(JSON::Value& out) const {
  out.Clear();
  out[L"UniqueId"] = UniqueId;
  if (Title) out[L"Title"] = *Title;
  if (Comment) out[L"Comment"] = *Comment;
  if (NumOfChannels) out[L"NumOfChannels"] = *NumOfChannels;
  if (Enabled) out[L"Enabled"] = *Enabled;
  Rules::PutRecord(out, L"X", X);
  Rules::PutRecord(out, L"Y", Y);
  if (OperationMode) out[L"OperationMode"] = TolvaneCommon::ToWstring(*OperationMode);
}

// The defaults of a new record do not survive reading: without "NumOfChannels" the 8 becomes
// unset, and without "Enabled" the false does too.
bool TrunkData::FromJson(const JSON::Value& in) {
  UniqueId = in.TryGet<std::wstring>(L"UniqueId", L"");
  Title = in.TryGetOpt<std::wstring>(L"Title");
  Comment = in.TryGetOpt<std::wstring>(L"Comment");
  NumOfChannels = in.TryGetOpt<unsigned int>(L"NumOfChannels");
  Enabled = in.TryGetOpt<bool>(L"Enabled");
  bool whole = true;
  // The reader stands left of `&&` so that it runs whatever `whole` is; the other way round, a
  // false from X would leave Y unread. When this lookup raises, the members above have already
  // been overwritten.
  if (const JSON::Value* x = Rules::FindDirect(in, L"X")) whole = X.FromJson(*x) && whole;
  if (const JSON::Value* y = Rules::FindDirect(in, L"Y")) whole = Y.FromJson(*y) && whole;
  OperationMode = TolvaneCommon::OptToTrunkOperationModeOpt(in.TryGetOpt<std::wstring>(L"OperationMode"));
  return whole;
}

}  // namespace RestApi
