/*
 * Builds the catalogue of automation variables, events and actions in one language, and moves such
 * catalogues to and from JSON. GetAllCapabilities pairs a table of texts with a table of parameter
 * lists by position and lets Make turn each pair into a capability. The parameter lists come from
 * the same record types that read the identifiers, so the catalogue follows their part order. In
 * JSON each capability is an object inside one of three arrays, and its parameter kinds are
 * written as names. Reading is lenient: it keeps what it can use and stops a list at the first
 * element that does not fit.
 */
#include "intercom/AutomationCapabilities.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon::Automation {

namespace {

using P = ParameterType;

const cmn::EnumConvert<AutomatonType>& AutomationTypeConv() {
  static const cmn::EnumConvert<AutomatonType> t(
      {{AutomatonType::Full, L"Full"}, {AutomatonType::ConditionOperated, L"ConditionOperated"}});
  return t;
}

// Makes the member an array even for an empty list, so a reader finds the key with no elements
// rather than no key.
void WriteList(JSON::Value& out, std::wstring_view key, const std::vector<AutomationCapability>& list) {
  JSON::Value& array = out[key];
  // Drops whatever the caller's value held under this key, so a shorter list leaves no old
  // elements behind its end.
  array.Clear();
  array.SetTypeArray();
  for (std::size_t i = 0; i < list.size(); ++i) list[i].GetToJson(array[static_cast<unsigned long>(i)]);
}

void ReadList(const JSON::Value& in, std::wstring_view key, std::vector<AutomationCapability>& list) {
  // Cleared before the lookup: a missing key or a value that is no array gives an empty list, not
  // the previous one.
  list.clear();
  const JSON::Value* array = in.FindEx(key).second;
  if (array == nullptr || array->Type() != JSON::Type_Array) return;
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    // The entry is added first and filled in place, which is why a failing element leaves an empty
    // entry. An array of an object, a number and an object gives two entries, the second one
    // empty.
    list.emplace_back();
    try {
      // The returned bool carries no news, as it is true on every normal return; failure arrives
      // as an exception from the "Parameters" lookup.
      list.back().SetFromJson((*array)[static_cast<unsigned long>(i)]);
    } catch (const std::exception&) {
      return;  // an element that is no object ends the list
    }
  }
}

// One table row. It only points at texts, and Make copies them into strings, so the tables can be
// locals of GetAllCapabilities.
struct Texts {
  const wchar_t* id;
  const wchar_t* userEn;
  const wchar_t* userRu;
  const wchar_t* descriptionEn;
  const wchar_t* descriptionRu;
};

// One entry per text row, with the part kinds of the same position.
template <std::size_t N>
std::vector<AutomationCapability> Make(const Texts (&texts)[N], const ParameterList* const (&params)[N], bool russian) {
  // Both arrays share N, so a row added to one table but not the other fails to compile. A wrong
  // order does compile and would give a capability the parameters of its neighbour.
  std::vector<AutomationCapability> list;
  for (std::size_t i = 0; i < N; ++i) {
    const Texts& t = texts[i];
    // The braces fill Id, UserName, Description and Parameters in the order the struct declares
    // them. The parameter list is copied from the record type's static one.
    list.push_back({t.id, russian ? t.userRu : t.userEn, russian ? t.descriptionRu : t.descriptionEn, *params[i]});
  }
  return list;
}

}  // namespace

// Kinds are stored by name, so the numbers behind ParameterType can change without altering the
// JSON.
void AutomationCapability::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"UserName"] = UserName;
  out[L"Description"] = Description;
  JSON::Value& params = out[L"Parameters"];
  params.Clear();
  params.SetTypeArray();
  for (std::size_t i = 0; i < Parameters.size(); ++i) params[static_cast<unsigned long>(i)] = ParameterTypeToStr(Parameters[i]);
}

bool AutomationCapability::SetFromJson(const JSON::Value& in) {
  // The current value serves as the fallback, so reading into a filled object updates just the
  // texts that are present.
  Id = in.TryGet<std::wstring>(L"Id", Id);
  UserName = in.TryGet<std::wstring>(L"UserName", UserName);
  Description = in.TryGet<std::wstring>(L"Description", Description);
  // Unlike the texts, the parameters do not survive a missing member: the old list is gone before
  // the new one is looked up.
  Parameters.clear();
  // Raises the access error for a value that is no object. ReadList relies on this to notice such
  // an element.
  const JSON::Value* params = in.Find(L"Parameters");
  if (params == nullptr || params->Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < params->ArraySize(); ++i) {
    const JSON::Value& element = (*params)[static_cast<unsigned long>(i)];
    // Ends at the first element that is not a text, which also guards the string cast below.
    if (element.Type() != JSON::Type_String) break;
    // An unknown name becomes Undefined and keeps its place, so the positions of the later kinds
    // do not shift.
    Parameters.push_back(StrToParameterType(static_cast<const std::wstring&>(element)));
  }
  return true;
}

void AutomationCapabilities::GetToJson(JSON::Value& out) const {
  WriteList(out, L"Variables", Variables);
  WriteList(out, L"Events", Events);
  WriteList(out, L"Actions", Actions);
}

// Replaces all three lists, whatever the input holds, and returns true in every case.
bool AutomationCapabilities::SetFromJson(const JSON::Value& in) {
  ReadList(in, L"Variables", Variables);
  ReadList(in, L"Events", Events);
  ReadList(in, L"Actions", Actions);
  return true;
}

// Builds a fresh catalogue on each call; the language affects the display texts only, never the
// identifiers or the parameters.
AutomationCapabilities GetAllCapabilities(TolvaneCommon::Language language) {
  const bool ru = language == TolvaneCommon::Language::ru;
  AutomationCapabilities all;

  const Texts variables[] = {
      {GpiVariableName, L"GPI", L"GPI", L"GPI pin state", L"Состояние контакта GPI"},
      {ServerActiveVariableName, L"Server active", L"Сервер активен", L"Server redundancy state is \"active\"",
       L"Состояние резервирования сервера \u2013 \"активен\""},
      {DeviceConnectedVariableName, L"Device connected", L"Устройство подключено", L"Device is connected",
       L"Устройство подключено"},
      {TelephoneHybridAirVariableName, L"Telephone hybrid air", L"Состояние эфира телефонного гибрида",
       L"Telephone hybrid is on the air", L"Телефонный гибрид в эфире"},
      {AbonentStateVariableName, L"Abonent state", L"Состояние абонента", L"Abonent intercom connection state",
       L"Состояние абонента в интерком соединении"},
      {AbonentSipStatusVariableName, L"Abonent SIP status", L"SIP статус абонента", L"SIP proxy abonent SIP status",
       L"SIP статус абонента SIP прокси"},
      {DeviceEnabledVariableName, L"Device enabled", L"Устройство активировано", L"Device enable state",
       L"Состояние активации устройства"},
      {AbonentEnabledVariableName, L"Abonent enabled", L"Абонент активирован", L"Abonent enable state",
       L"Состояние активации абонента"},
  };
  // Must keep the row order of the table above. Two rows can share a list: connected and enabled
  // devices both take one device identifier.
  const ParameterList* const variableParams[] = {&GpiData::Parameters(),          &ServerActiveData::Parameters(),
                                           &DeviceData::Parameters(),       &TelephoneHybridAirData::Parameters(),
                                           &AbonentStateData::Parameters(), &AbonentSipStatusData::Parameters(),
                                           &DeviceData::Parameters(),       &AbonentData::Parameters()};
  all.Variables = Make(variables, variableParams, ru);

  const Texts events[] = {
      {GpiEventName, L"GPI", L"GPI", L"GPI pin state changed", L"Изменилось состояние контакта GPI"},
      {ServerActiveEventName, L"Server active", L"Сервер активен", L"Server redundancy state changed",
       L"Изменилось состояние резервирования сервера"},
      {DeviceConnectedEventName, L"Device connection state", L"Состояние подключения устройства",
       L"Device connection state changed", L"Изменилось состояние подключения устройства"},
      {TelephoneHybridAirEventName, L"Telephone hybrid air", L"Состояние эфира телефонного гибрида",
       L"Telephone hybrid air state changed", L"Изменилось состояние эфира телефонного гибрида"},
      {AbonentStateEventName, L"Abonent state", L"Состояние абонента", L"Abonent intercom connection state changed",
       L"Изменилось состояние абонента в интерком соединении"},
      {AbonentSipStatusEventName, L"Abonent SIP status", L"SIP статус абонента", L"Abonent SIP status changed",
       L"Изменился SIP статус абонента"},
      {DeviceEnabledEventName, L"Device enabled", L"Устройство активировано", L"Device enable state changed",
       L"Изменилось состояние активации устройства"},
      {AbonentEnabledEventName, L"Abonent enabled", L"Абонент активирован", L"Abonent enable state changed",
       L"Изменилось состояние активации абонента"},
  };
  // An event carries the variable's parts plus the new value. Server active has one kind as a
  // variable, ServerRole, and two as an event, ServerRole and OnOff.
  const ParameterList* const eventParams[] = {
      &BoolData<GpiData, GpiEventName>::Parameters(),
      &BoolData<ServerActiveData, ServerActiveEventName>::Parameters(),
      &BoolData<DeviceConnectedData, DeviceConnectedEventName>::Parameters(),
      &BoolData<TelephoneHybridAirData, TelephoneHybridAirEventName>::Parameters(),
      &BoolData<AbonentStateData, AbonentStateEventName>::Parameters(),
      &BoolData<AbonentSipStatusData, AbonentSipStatusEventName>::Parameters(),
      &BoolData<DeviceEnabledData, DeviceEnabledEventName>::Parameters(),
      &BoolData<AbonentEnabledData, AbonentEnabledEventName>::Parameters()};
  all.Events = Make(events, eventParams, ru);

  const Texts actions[] = {
      {GpoActionName, L"GPO", L"GPO", L"Change GPO pin state", L"Изменить состояние контакта GPO"},
      {ActivateServerActionName, L"Activate server", L"Активировать сервер",
       L"Change server redundancy state to \"active\"", L"Изменить состояние резервирования сервера на \"активен\""},
      {TelephoneHybridAirActionName, L"Telephone hybrid air", L"Состояние эфира телефонного гибрида",
       L"Change telephone hybrid air state", L"Изменить состояние эфира телефонного гибрида"},
      {SetAbonentStateActionName, L"Abonent state", L"Состояние абонента",
       L"Change abonent intercom connection state", L"Изменить состояние абонента в интерком соединении"},
      {MuteAbonentActionName, L"Mute abonent", L"Заглушить абонента", L"Mute abonent (disable sound)",
       L"Заглушить абонента (выключить звук)"},
      {UnMuteAbonentActionName, L"Unmute abonent", L"Снять заглушение абонента", L"Unmute abonent (enable sound)",
       L"Снять заглушение абонента (включить звук)"},
      {UseHeadsetActionName, L"Use headset", L"Использовать гарнитуру", L"Switch to headset or speakers",
       L"Переключиться гарнитуру или динамики"},
      {ModalWindowTag, L"Modal window", L"Модальное окно", L"Show modal window", L"Показать модальное окно"},
      {SetDeviceEnabledActionName, L"Set device enabled", L"Изменить активацию устройства",
       L"Change device enable state", L"Изменить состояние активации устройства"},
      {SetAbonentEnabledActionName, L"Set abonent enabled", L"Изменить активацию абонента",
       L"Change abonent enable state", L"Изменить состояние активации абонента"},
  };
  // Row order again matches the texts. The type tells how the last part is read: BoolData ends in
  // On or Off, SwitchActionData also takes Toggle, and SingleData has no value part. Mute and
  // unmute share one list because the name, not a part, separates them.
  const ParameterList* const actionParams[] = {
      &BoolData<GpoData, GpoActionName>::Parameters(),
      &SingleData<ServerActiveData, ActivateServerActionName>::Parameters(),
      &SwitchActionData<TelephoneHybridAirData, TelephoneHybridAirActionName>::Parameters(),
      &SingleData<AbonentStateData, SetAbonentStateActionName>::Parameters(),
      &AbonentMuteActionData::Parameters(),
      &AbonentMuteActionData::Parameters(),
      &SwitchActionData<UseHeadsetData, UseHeadsetActionName>::Parameters(),
      &ModalWindowData::Parameters(),
      &BoolData<DeviceEnabledData, SetDeviceEnabledActionName>::Parameters(),
      &BoolData<AbonentEnabledData, SetAbonentEnabledActionName>::Parameters()};
  all.Actions = Make(actions, actionParams, ru);
  return all;
}

const std::wstring& AutomatonTypeToStr(AutomatonType type) { return AutomationTypeConv().ToStr(type); }
AutomatonType StrToAutomatonType(std::wstring_view text) { return AutomationTypeConv().ToType(text, AutomatonType::Full); }

}  // namespace TolvaneCommon::Automation
