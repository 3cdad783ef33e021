// The automation events, variables and actions a server accepts, with display texts and part
// kinds; the complete list in English or Russian; and the two kinds of state machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/AutomationIds.h"
#include "intercom/CommonRecords.h"

namespace TolvaneCommon::Automation {

struct AutomationCapability {
  std::wstring Id;  // the identifier name
  std::wstring UserName;
  std::wstring Description;
  ParameterList Parameters;

  void GetToJson(JSON::Value& out) const;
  // Texts that are missing or not texts keep the field; "Parameters" reads its leading texts.
  // A value that is no object raises the JSON access error at "Parameters".
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const AutomationCapability& other) const = default;
};

struct AutomationCapabilities {
  std::vector<AutomationCapability> Variables;
  std::vector<AutomationCapability> Events;
  std::vector<AutomationCapability> Actions;

  void GetToJson(JSON::Value& out) const;
  // Never throws: an element that is no object ends its list (its empty entry stays).
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const AutomationCapabilities& other) const = default;
};

// Russian texts for Russian, English for every other language.
AutomationCapabilities GetAllCapabilities(TolvaneCommon::Language language);

enum class AutomatonType : std::int32_t {
  Full = 0,
  ConditionOperated = 1,
};

const std::wstring& AutomatonTypeToStr(AutomatonType type);
AutomatonType StrToAutomatonType(std::wstring_view text);  // Full

}  // namespace TolvaneCommon::Automation
