/*
 * Converts the automation records between objects and JSON. For a state machine, an unset member
 * is left out on writing, and on reading most members are replaced whatever the JSON holds, so a
 * reused object does not carry old values over. The variable sets are the exception, being
 * replaced only by an array. Variables, events and actions are written only, with every member
 * present even when empty.
 */
#include "rest/AutomationStateMachine.h"

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using IdSet = std::set<std::wstring>;
using IdList = std::vector<std::wstring>;

// WriteTexts gets the ids in the set's order, which compares them as text: "v10" is written before
// "v2". The order in which they were read is not kept.
void WriteSet(JSON::Value& out, const wchar_t* key, const std::optional<IdSet>& ids) {
  if (ids) Rules::WriteTexts(out, key, IdList(ids->begin(), ids->end()));
}

void WriteList(JSON::Value& out, const wchar_t* key, const std::optional<IdList>& ids) {
  if (ids) Rules::WriteTexts(out, key, *ids);
}

// Taken only from an array, whose elements must all be texts; otherwise the set stays.
void ReadSet(const JSON::Value& in, const wchar_t* key, std::optional<IdSet>& ids) {
  const JSON::Value* member = Rules::FindDirect(in, key);
  if (member == nullptr || member->Type() != JSON::Type_Array) return;
  // The old set is dropped before the first element is read, so an empty array gives an empty set,
  // which is written back as a list, unlike an unset one. Duplicates collapse: ["a", "b", "a"]
  // gives two ids.
  IdSet& set = ids.emplace();
  for (std::size_t i = 0; i < member->ArraySize(); ++i)
    set.insert(static_cast<const std::wstring&>((*member)[static_cast<unsigned long>(i)]));
}

// Set whenever the key is present, with the texts up to the first element that is none.
void ReadList(const JSON::Value& in, const wchar_t* key, std::optional<IdList>& ids) {
  const JSON::Value* member = Rules::FindDirect(in, key);
  // Unlike ReadSet, a missing key clears the earlier list.
  if (member == nullptr) {
    ids.reset();
    return;
  }
  // The list starts empty here, so nothing old is mixed in: ["a", 5, "b"] leaves just "a".
  Rules::ReadTexts(member, ids.emplace());
}

}  // namespace

void AutomationStateMachine::ToJson(JSON::Value& out) const {
  // Needed for a record with nothing set, where no assignment below would touch `out`.
  out.SetTypeObject();
  if (Id) out[L"Id"] = *Id;
  if (Enabled) out[L"Enabled"] = *Enabled;
  if (UserName) out[L"UserName"] = *UserName;
  if (Type) out[L"Type"] = TolvaneCommon::Automation::AutomatonTypeToStr(*Type);
  if (StartActionsEnabled) out[L"StartActionsEnabled"] = *StartActionsEnabled;
  if (Comment) out[L"Comment"] = *Comment;
  if (StartConditionOn) out[L"StartConditionOn"] = *StartConditionOn;
  WriteSet(out, L"StartOnVarIds", StartOnVarIds);
  if (ConditionOn) out[L"ConditionOn"] = *ConditionOn;
  WriteSet(out, L"OnVarIds", OnVarIds);
  if (ConditionOff) out[L"ConditionOff"] = *ConditionOff;
  WriteSet(out, L"OffVarIds", OffVarIds);
  WriteList(out, L"EventsOnId", EventsOnId);
  WriteList(out, L"EventsOffId", EventsOffId);
  WriteList(out, L"ActionsOnId", ActionsOnId);
  WriteList(out, L"ActionsOffId", ActionsOffId);
  if (ErrorStr) out[L"ErrorStr"] = *ErrorStr;
  if (ValidationErrorStr) out[L"ValidationErrorStr"] = *ValidationErrorStr;
  if (TriggerCounter) out[L"TriggerCounter"] = *TriggerCounter;
}

bool AutomationStateMachine::FromJson(const JSON::Value& in) {
  Id = in.TryGetOpt<std::wstring>(L"Id");
  Enabled = in.TryGetOpt<bool>(L"Enabled");
  UserName = in.TryGetOpt<std::wstring>(L"UserName");
  const std::optional<std::wstring> type = in.TryGetOpt<std::wstring>(L"Type");
  // Converted only when a text was read; a missing "Type" therefore unsets the member and never
  // reaches the converter.
  Type = type ? std::optional(TolvaneCommon::Automation::StrToAutomatonType(*type)) : std::nullopt;
  StartActionsEnabled = in.TryGetOpt<bool>(L"StartActionsEnabled");
  Comment = in.TryGetOpt<std::wstring>(L"Comment");
  StartConditionOn = in.TryGetOpt<std::wstring>(L"StartConditionOn");
  // The first direct lookup, and so the place where a value that is no object raises. The members
  // above are already overwritten by then.
  ReadSet(in, L"StartOnVarIds", StartOnVarIds);
  ConditionOn = in.TryGetOpt<std::wstring>(L"ConditionOn");
  ReadSet(in, L"OnVarIds", OnVarIds);
  ConditionOff = in.TryGetOpt<std::wstring>(L"ConditionOff");
  ReadSet(in, L"OffVarIds", OffVarIds);
  ReadList(in, L"EventsOnId", EventsOnId);
  ReadList(in, L"EventsOffId", EventsOffId);
  ReadList(in, L"ActionsOnId", ActionsOnId);
  ReadList(in, L"ActionsOffId", ActionsOffId);
  ErrorStr = in.TryGetOpt<std::wstring>(L"ErrorStr");
  ValidationErrorStr = in.TryGetOpt<std::wstring>(L"ValidationErrorStr");
  TriggerCounter = in.TryGetOpt<unsigned int>(L"TriggerCounter");
  return true;
}

void AutomationVariable::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"UserName"] = UserName;
  out[L"Description"] = Description;
  out[L"Type"] = L"Bool";
}

void AutomationEvent::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"UserName"] = UserName;
  out[L"Description"] = Description;
}

void AutomationAction::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"Description"] = Description;
}

}  // namespace RestApi
