// Records of the operator's matrices and the commutator panel: connection information and
// abonent pairs of a matrix, a matrix's abonent, the commutator's slot sides and slot state.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/JsonValue.h"
#include "intercom/CommutatorSlotType.h"
#include "intercom/IntercomAbonentInfo.h"
#include "intercom/TrunkTypes.h"

namespace TolvaneCommon {

class MatrixConnectionInfo {
 public:
  virtual ~MatrixConnectionInfo() = default;
  virtual void GetToJson(JSON::Value& out) const;
  virtual bool SetFromJson(const JSON::Value& in);  // always true
  bool operator==(const MatrixConnectionInfo& other) const = default;

  bool IsBlocked = false;
  std::wstring UserCreated;
};

// Two abonents connected through a matrix; equal whichever way round.
class MatrixConnectionAbonentsPair {
 public:
  virtual ~MatrixConnectionAbonentsPair() = default;
  virtual void GetToJson(JSON::Value& out) const;
  virtual bool SetFromJson(const JSON::Value& in);  // always true
  bool operator==(const MatrixConnectionAbonentsPair& other) const;

  std::wstring First;
  std::wstring Second;
};

class MatrixExistingConnectionAbonentsPair : public MatrixConnectionAbonentsPair {
 public:
  void GetToJson(JSON::Value& out) const override;
  // A missing "ConnectionInfo" keeps the information; a value that is no object raises the JSON
  // access error.
  bool SetFromJson(const JSON::Value& in) override;
  bool CompareWithoutConnectionInfo(const MatrixExistingConnectionAbonentsPair& other) const {
    return MatrixConnectionAbonentsPair::operator==(other);
  }
  bool operator==(const MatrixExistingConnectionAbonentsPair& other) const {
    return CompareWithoutConnectionInfo(other) && ConnectionInfo == other.ConnectionInfo;
  }

  MatrixConnectionInfo ConnectionInfo;
};

class MatrixDeletedConnectionAbonentsPair : public MatrixConnectionAbonentsPair {
 public:
  void GetToJson(JSON::Value& out) const override { MatrixConnectionAbonentsPair::GetToJson(out); }
  bool SetFromJson(const JSON::Value& in) override { return MatrixConnectionAbonentsPair::SetFromJson(in); }
};

// An abonent of a matrix: the abonent description with its network state, enabled flag and the
// commutators tapping it.
class MatrixAbonentInfo : public IntercomAbonentInfo {
 public:
  // Replaces `out`; no "TappingCommutators" for an empty map.
  void GetToJson(JSON::Value& out) const;
  // A value that is no object raises the JSON access error. Always true otherwise.
  bool SetFromJson(const JSON::Value& in);
  bool AreRolesEqual(const MatrixAbonentInfo& other) const {
    return FirstRole == other.FirstRole && SecondRole == other.SecondRole;
  }

  IntercomNetworkStatus NetworkStatus = IntercomNetworkStatus::NetDisconnected;
  bool Enabled = false;
  std::uint8_t FirstRole = 0;  // no JSON form
  std::uint8_t SecondRole = 0;
  std::map<std::wstring, CommutatorTapState> TappingCommutators;
};

class CommutatorAbonentSlotState {
 public:
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // always true
  bool operator==(const CommutatorAbonentSlotState& other) const = default;

  CommutatorSlotType SlotType = CommutatorSlotType::Source;
  std::wstring AbonentId;
  std::optional<std::uint32_t> NewSlot;
  std::optional<std::uint32_t> RemovedSlot;
};

}  // namespace TolvaneCommon
