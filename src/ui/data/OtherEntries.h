// The entries of the flat tables: automation state machines (which also name the connection
// members they refer to), the GPIO rows of the devices, the echo-canceller items and the users.
// Their models read the records directly; GUI thread only.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/data/EntryBase.h"
#include "ui/data/ObjectEntry.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/data/UiMiscRecords.h"

namespace RestApi {
class AutomationStateMachine;
class Device;
class User;
class GPIData;
class GPOData;
}  // namespace RestApi

namespace TolVoder::Ui {

class IAutomationStateMachineEditDataSource;

class AutomationStateMachineEntry : public EntryBase {
 public:
  // Abonent id to the automation id of the connection the machine refers to it in.
  using AbonentMap = std::map<QString, QString>;

  AutomationStateMachineEntry(const RestApi::AutomationStateMachine& machine, std::uint64_t index);
  // With the map its owner already read from the machine's ids.
  AutomationStateMachineEntry(const RestApi::AutomationStateMachine& machine, std::uint64_t index, AbonentMap map);

  // The editable object, made on demand by `make` (the automation objects make their own kind)
  // and kept as every entry keeps its object.
  TolBaseObject* GetObject(const std::function<TolBaseObject*()>& make) const { return m_lazy.GetOrMake(make); }
  TolBaseObject* HeldObject() const { return m_lazy.Held(); }

  QVariant GetAutomationStateMachineType(bool asText) const;
  QVariant GetAutomationStateMachineEnabled(bool asText) const;
  // Enabled and without errors.
  bool IsActive() const;

  // The abonent-state references among the identifiers, each stored under its abonent id (a
  // later one replaces an earlier one); identifiers that do not parse are skipped.
  static void UpdateAbonentsInAutomationVars(const std::optional<std::set<std::wstring>>& ids, AbonentMap& map);
  static void UpdateAbonentsInAutomationEvents(const std::optional<std::vector<std::wstring>>& ids, AbonentMap& map);
  static void UpdateAbonentsInAutomationActions(const std::optional<std::vector<std::wstring>>& ids, AbonentMap& map);
  // The map of a REST machine, as the constructor builds it.
  static AbonentMap AbonentMapOf(const RestApi::AutomationStateMachine& machine);

  AutomationStateMachine record;
  std::uint64_t index;
  AbonentMap abonentMap;

 private:
  LazyObject m_lazy;
};

class GPIOInfoEntry : public EntryBase {
 public:
  GPIOInfoEntry(const RestApi::Device& device, std::uint64_t index);
  GPIOInfoEntry(std::uint64_t index, const Device& device, const std::vector<RestApi::GPOData>* gpos,
                const std::vector<RestApi::GPIData>* gpis);
  QString GetTitleOrId() const;

  DeviceGPIOInfo record;
  std::uint64_t index;
};

class EchoCancellerItemEntry : public EntryBase {
 public:
  EchoCancellerItemEntry(const EchoCancellerItem::Rest& item, std::uint64_t index);
  EchoCancellerItemEntry(EchoCancellerItem item, std::uint64_t index);

  EchoCancellerItem record;
  std::uint64_t index;
};

class UserEntry : public EntryBase {
 public:
  // A user not on the server yet.
  UserEntry();
  UserEntry(const RestApi::User& user, std::uint64_t index);

  UserInfo record;
  std::uint64_t index = 0;
};

}  // namespace TolVoder::Ui
