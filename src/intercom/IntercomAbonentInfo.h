// One abonent as a partner in a connection: which abonent, its name, its panel cell kind, whether
// the far end may control it, its device type and, where known, its SIP status and a desktop
// client's system; with its JSON form and a total ordering.
#pragma once

#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "intercom/AbonentRef.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipRecords.h"
#include "jsonmsg/CoreDeviceTypes.h"

namespace TolvaneCommon {

class IntercomAbonentInfo {
 public:
  void Clear() { *this = IntercomAbonentInfo(); }

  // Other members of `out` stay.
  void GetToJson(JSON::Value& out) const;
  // False, and nothing changed, without a readable "Ref"; a value that is no object raises the
  // JSON access error.
  bool SetFromJson(const JSON::Value& in);

  bool operator==(const IntercomAbonentInfo& other) const = default;
  // Caps, cell type, name, device type, SIP status, system name, then the reference.
  bool operator<(const IntercomAbonentInfo& other) const;

  IntercomAbonentRef Ref;
  std::wstring Name;
  IntercomAbonentCellTypes CellType = IntercomAbonentCellTypes::Regular;
  IntercomPartnerCaps Caps = IntercomPartnerCaps::WithoutControl;
  Tolvane::Core::DeviceType DevType = Tolvane::Core::DeviceType::None;
  std::optional<TolvaneCommon::SipStatus> SipStatus;
  std::optional<Tolvane::Core::SystemName> DesktopSystemName;
};

}  // namespace TolvaneCommon
