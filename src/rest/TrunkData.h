// A trunk's configuration: its name and the addresses through which this system (side X, "Self")
// and the partner system (side Y, "Partner") reach each other. The body of the trunk create and
// change requests ("/api/trunk").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "intercom/TrunkTypes.h"

namespace RestApi {

// One side's servers: A and B on networks 1 (0) and 2 (1).
class TrunkSideDataY {
 public:
  // Empties `out` first; a side with nothing set is written as "{}", so it can always be sent.
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);  // unfit members are unset; always true
  void CopyTo(TrunkSideDataY& target) const { target = *this; }

  std::optional<std::wstring> AServerIpAddr0;
  std::optional<std::wstring> AServerIpAddr1;
  std::optional<std::uint16_t> AServerTcpPort;
  std::optional<std::wstring> BServerIpAddr0;
  std::optional<std::wstring> BServerIpAddr1;
  std::optional<std::uint16_t> BServerTcpPort;
  std::optional<bool> ServerSecureTCP;
};

// The own side: its servers and the trunk's own addresses at them.
class TrunkSideDataX : public TrunkSideDataY {
 public:
  void ToJson(JSON::Value& out) const;   // the servers first, as TrunkSideDataY::ToJson
  bool FromJson(const JSON::Value& in);  // always true
  void CopyTo(TrunkSideDataX& target) const { target = *this; }

  std::optional<std::wstring> TrunkIpAddrA0;
  std::optional<std::wstring> TrunkIpAddrA1;
  std::optional<std::wstring> TrunkIpAddrB0;
  std::optional<std::wstring> TrunkIpAddrB1;
};

class TrunkData {
 public:
  // Empties `out` first; "X" and "Y" always (each at least "{}").
  void ToJson(JSON::Value& out) const;
  void GetToJson(JSON::Value& out) const { ToJson(out); }
  // An absent side keeps its values; a value that is no object raises JSON::Exception at "X".
  // False only when a side reader is.
  bool FromJson(const JSON::Value& in);
  bool SetFromJson(const JSON::Value& in) { return FromJson(in); }
  void CopyTo(TrunkData& target) const { target = *this; }

  std::wstring UniqueId;
  std::optional<std::wstring> Title;
  std::optional<std::wstring> Comment;
  std::optional<std::uint32_t> NumOfChannels = 8;
  TrunkSideDataX X;  // own side
  TrunkSideDataY Y;  // partner's side
  std::optional<bool> Enabled = false;
  std::optional<TolvaneCommon::TrunkOperationMode> OperationMode;
};

}  // namespace RestApi
