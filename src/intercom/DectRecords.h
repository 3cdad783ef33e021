// Records of the wireless part of the intercom: the DECT abonent kinds, what a DECT unit knows of
// its partner, the unregistration of a unit, and the eighteen roaming parameters of a DECT
// abonent with their byte image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/JsonValue.h"
#include "intercom/IntercomAbonentInfo.h"
#include "intercom/IntercomState.h"
#include "intercom/SipAbonentInfo.h"

namespace TolvaneCommon {

enum class DectAbonentType : std::int32_t {
  Unit = 0,
  Router = 1,
};

const std::wstring& DectAbonentTypeToStr(DectAbonentType type);
DectAbonentType StrToDectAbonentType(std::wstring_view text);  // Unit
std::optional<DectAbonentType> StrOptToDectAbonentTypeOpt(const std::optional<std::wstring>& text);

class DectPartnerInfo {
 public:
  void Clear();  // the partner and both states; the network state stays
  void GetToJson(JSON::Value& out) const;
  // Missing members read as empty objects; a missing or non-text "NetworkState" keeps the state.
  bool SetFromJson(const JSON::Value& in);

  IntercomAbonentInfo PartnerInfo;
  IntercomState SelfIntercomState;
  IntercomState PartnerIntercomState;
  IntercomNetworkStatus NetworkState = IntercomNetworkStatus::NetDisconnected;
};

class DectUnregistrationInfo {
 public:
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);  // always true

  std::wstring UnitId;
  std::uint32_t ChannelNum = 0;
};

// The roaming thresholds and time-outs, in their fixed order.
class DectRoamingParamType {
 public:
  static constexpr std::size_t kParamCount = 18;

  // Replaces `out` by the eighteen parameters.
  void GetToJson(JSON::Value& out) const;
  // A missing or unfit parameter becomes 0 (not its default). Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const DectRoamingParamType& other) const { return params == other.params; }
  bool operator!=(const DectRoamingParamType& other) const { return !(*this == other); }

  std::uint64_t GetNumOfParam() const { return numOfParam; }
  // The low byte of each of the source's parameters into the buffer; false, nothing written,
  // when the capacity is below this record's parameter count.
  bool CopyParamToArr(std::uint8_t* buffer, std::size_t capacity, const DectRoamingParamType& source) const;

  std::array<std::uint32_t, kParamCount> params = {96, 95, 35, 70, 2, 2, 2, 2, 10, 10, 10, 5, 1, 0, 5, 5, 10, 10};
  std::uint64_t numOfParam = kParamCount;
};

}  // namespace TolvaneCommon
