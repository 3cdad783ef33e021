// An automation state machine of the server: switches between "on" and "off" when its conditions
// over automation variables become true or its events occur, performing actions on each switch.
// An element of "/api/automation/state_machines" and the body of "/api/automation/state_machine";
// variables, events and actions are named by their automation ids. Also the descriptions of one
// variable, event or action that automation offers (written only).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/AutomationCapabilities.h"

namespace RestApi {

class AutomationStateMachine {
 public:
  // The set members only; "{}" when none is set.
  void ToJson(JSON::Value& out) const;
  // A member of the wrong kind is unset, except the three variable sets, which are taken only from
  // an array and otherwise keep their values; an id list is set (maybe empty) whenever its key is
  // present. An id-set element that is no text raises JSON::Exception (the elements before it are
  // in the set); so does a value that is no object, at "StartOnVarIds". True otherwise.
  bool FromJson(const JSON::Value& in);

  std::optional<std::wstring> Id;
  std::optional<bool> Enabled;
  std::optional<std::wstring> UserName;
  std::optional<TolvaneCommon::Automation::AutomatonType> Type;
  std::optional<bool> StartActionsEnabled;
  std::optional<std::wstring> Comment;
  std::optional<std::wstring> StartConditionOn;
  std::optional<std::set<std::wstring>> StartOnVarIds;
  std::optional<std::wstring> ConditionOn;
  std::optional<std::set<std::wstring>> OnVarIds;
  std::optional<std::wstring> ConditionOff;
  std::optional<std::set<std::wstring>> OffVarIds;
  std::optional<std::vector<std::wstring>> EventsOnId;
  std::optional<std::vector<std::wstring>> EventsOffId;
  std::optional<std::vector<std::wstring>> ActionsOnId;
  std::optional<std::vector<std::wstring>> ActionsOffId;
  std::optional<std::wstring> ErrorStr;            // the server's run-time errors
  std::optional<std::wstring> ValidationErrorStr;  // the server's validation errors
  std::optional<std::uint32_t> TriggerCounter;
};

class AutomationVariable {
 public:
  void ToJson(JSON::Value& out) const;  // with "Type" always "Bool"

  std::wstring Id;
  std::wstring UserName;
  std::wstring Description;
};

class AutomationEvent {
 public:
  void ToJson(JSON::Value& out) const;

  std::wstring Id;
  std::wstring UserName;
  std::wstring Description;
};

class AutomationAction {
 public:
  void ToJson(JSON::Value& out) const;

  std::wstring Id;
  std::wstring Description;
};

}  // namespace RestApi
