/*
 * Moves settings and state records to and from JSON and converts three enumerations to and from
 * text. Each GetToJson writes the keys that the matching SetFromJson looks up, and enumerations
 * pass through the text tables on the way. Each SetFromJson here returns true even when keys are
 * missing, so the result does not tell a caller that defaults were used. Two registration objects
 * are also constructed when the program loads.
 */
#include "intercom/CommonRecords.h"

#include <algorithm>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

// Nothing reads these two objects; they exist for what their constructors do during static
// initialisation, before the file's later Name constant is built.
static const ClientRedundancyStateValue::AutoRegister ClientRedundancyStateReg;
static const AudioDeviceValue::AutoRegister AudioDevicReg;

// Built at run time during static initialisation, so initialisers in other source files cannot
// count on it being ready.
const std::wstring Kp404MicBoardSpecificConfig::Name = L"Kp404MicBoardSpecific";

namespace {

const cmn::EnumConvert<Language>& LangConv() {
  static const cmn::EnumConvert<Language> t({{Language::en, L"en"}, {Language::ru, L"ru"}});
  return t;
}

const cmn::EnumConvert<LevelIndicatorType>& IndicatorConv() {
  static const cmn::EnumConvert<LevelIndicatorType> t(
      {{LevelIndicatorType::Default, L"Default"}, {LevelIndicatorType::Squares, L"Squares"}});
  return t;
}

const cmn::EnumConvert<WindowBehavior>& WindowConv() {
  static const cmn::EnumConvert<WindowBehavior> t({{WindowBehavior::Ordinary, L"Ordinary"},
                                                   {WindowBehavior::Modal, L"Modal"},
                                                   {WindowBehavior::StaysOnTop, L"StaysOnTop"}});
  return t;
}

std::wstring Text(const JSON::Value& in, std::wstring_view key) { return in.TryGet<std::wstring>(key, {}); }

}  // namespace

// Even an empty function gives callers a reference to this object file. When the code is linked
// from a static library, that reference makes the linker take the file in, together with the
// registration objects above.
void InitTolCommonLibrary() {}

const std::wstring& LanguageToString(Language language) { return LangConv().ToStr(language); }
Language StringToLanguage(std::wstring_view text) { return LangConv().ToType(text, Language::en); }
// Gives empty for unknown text where StringToLanguage would give en; the reading of attribute
// titles depends on that difference.
std::optional<Language> StringToLanguageOpt(std::wstring_view text) { return LangConv().Find(text); }
std::optional<Language> StringOptToLanguageOpt(const std::optional<std::wstring>& text) {
  return text ? LangConv().Find(*text) : std::nullopt;
}
const std::wstring& LevelIndicatorTypeToString(LevelIndicatorType type) { return IndicatorConv().ToStr(type); }
LevelIndicatorType StringToLevelIndicatorType(std::wstring_view text) {
  return IndicatorConv().ToType(text, LevelIndicatorType::Default);
}
const std::wstring& WindowBehaviorToString(WindowBehavior behavior) { return WindowConv().ToStr(behavior); }
WindowBehavior StringToWindowBehavior(std::wstring_view text) {
  return WindowConv().ToType(text, WindowBehavior::Ordinary);
}
std::optional<WindowBehavior> StringToWindowBehaviorOpt(std::wstring_view text) { return WindowConv().Find(text); }
std::optional<WindowBehavior> StringOptToWindowBehaviorOpt(const std::optional<std::wstring>& text) {
  return text ? WindowConv().Find(*text) : std::nullopt;
}

void FilterData::GetToJson(JSON::Value& out) const {
  out[L"Type"] = static_cast<std::int32_t>(Type);
  // Widening keeps the float's exact value and not its short decimal form: 0.85f becomes about
  // 0.85000002.
  out[L"Rate"] = static_cast<double>(Rate);
  out[L"Amplif"] = static_cast<double>(Amplif);
  out[L"Quality"] = static_cast<double>(Quality);
  out[L"ShelfGain"] = static_cast<double>(ShelfGain);
}

// The defaults are fixed numbers, so a missing key resets its field and nothing from the record's
// earlier contents survives.
bool FilterData::SetFromJson(const JSON::Value& in) {
  Type = in.TryGet<std::uint32_t>(L"Type", 1u);
  Rate = in.TryGet<float>(L"Rate", 6000.0f);
  Amplif = in.TryGet<float>(L"Amplif", 1.0f);
  Quality = in.TryGet<float>(L"Quality", 0.85f);
  ShelfGain = in.TryGet<float>(L"ShelfGain", 0.01f);
  return true;
}

void ServerLogShareParams::GetToJson(JSON::Value& out) const {
  out[L"Server1OperationLogPath"] = Server1OperationLogPath;
  out[L"Server2OperationLogPath"] = Server2OperationLogPath;
  out[L"Server1AudioLogPath"] = Server1AudioLogPath;
  out[L"Server2AudioLogPath"] = Server2AudioLogPath;
}

bool ServerLogShareParams::SetFromJson(const JSON::Value& in) {
  // The current value serves as the default, so an object with only some of the keys changes only
  // those paths. Reading into a reused record keeps the old paths for the rest.
  Server1OperationLogPath = in.TryGet<std::wstring>(L"Server1OperationLogPath", Server1OperationLogPath);
  Server2OperationLogPath = in.TryGet<std::wstring>(L"Server2OperationLogPath", Server2OperationLogPath);
  Server1AudioLogPath = in.TryGet<std::wstring>(L"Server1AudioLogPath", Server1AudioLogPath);
  Server2AudioLogPath = in.TryGet<std::wstring>(L"Server2AudioLogPath", Server2AudioLogPath);
  return true;
}

void ServerLevelIndicatorsConfig::GetToJson(JSON::Value& out) const {
  out[L"IndicatorType"] = LevelIndicatorTypeToString(IndicatorType);
  out[L"MaxLevel"] = MaxLevel;
  out[L"MinLevel"] = MinLevel;
}

bool ServerLevelIndicatorsConfig::SetFromJson(const JSON::Value& in) {
  IndicatorType = StringToLevelIndicatorType(in.TryGet<std::wstring>(L"IndicatorType", L"Default"));
  // The limits apply to values read and not only to defaults: a MaxLevel of 20 becomes 12 while 5
  // stays 5, and on the next line a MinLevel of -80 becomes -52 while -40 stays.
  MaxLevel = std::min(in.TryGet<std::int32_t>(L"MaxLevel", 12), 12);
  MinLevel = std::max(in.TryGet<std::int32_t>(L"MinLevel", -52), -52);
  return true;
}

void VuParams::GetToJson(JSON::Value& out) const {
  // Drops whatever the caller had in the object, so keys added to it beforehand are lost; most
  // records above only add their own keys.
  out.Clear();
  out[L"Enabled"] = Enabled;
  out[L"Ip"] = Ip;
  out[L"Ip2"] = Ip2;
  out[L"Port"] = Port;
}

bool VuParams::SetFromJson(const JSON::Value& in) {
  Enabled = in.TryGet<bool>(L"Enabled", false);
  Ip = Text(in, L"Ip");
  Ip2 = Text(in, L"Ip2");
  // Read as a signed number: a negative port is none.
  const std::int32_t port = in.TryGet<std::int32_t>(L"Port", 0);
  // Without the test, -1 would turn into 4294967295 in the cast.
  Port = port < 0 ? 0u : static_cast<std::uint32_t>(port);
  return true;
}

void ClientRedundancyState::GetToJson(JSON::Value& out) const {
  out[L"CurrentServer"] = CurrentServer == Redundancy::RedundancyRoleB ? L"B" : L"A";
  out[L"ServerState"] = Redundancy::ServicesControl2Str(ServerState);
  out[L"NetworkIdx"] = static_cast<unsigned long>(NetworkIdx);
}

bool ClientRedundancyState::SetFromJson(const JSON::Value& in) {
  // Only the exact text "B" selects role B; a missing key or other text gives role A, just as the
  // writer puts "A" for every role but B.
  CurrentServer = Text(in, L"CurrentServer") == L"B" ? Redundancy::RedundancyRoleB : Redundancy::RedundancyRoleA;
  ServerState = Redundancy::Str2ServicesControl(in.TryGet<std::wstring>(L"ServerState", L"Inactive"));
  NetworkIdx = in.TryGet<std::uint32_t>(L"NetworkIdx", 0u);
  return true;
}

void CustomAttribute::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"EnableFilter"] = EnableFilter;
  out[L"EnableForDevices"] = EnableForDevices;
  out[L"EnableForAbonents"] = EnableForAbonents;
  out[L"EnableForGroups"] = EnableForGroups;
  JSON::Value& titles = out[L"Titles"];
  titles.Clear();
  // Sets the type explicitly so that a record without titles still writes an object, the type the
  // reader requires.
  titles.SetTypeObject();
  for (const auto& [language, title] : Titles) titles[LanguageToString(language)] = title;
}

bool CustomAttribute::SetFromJson(const JSON::Value& in) {
  Id = Text(in, L"Id");
  EnableFilter = in.TryGet<bool>(L"EnableFilter", false);
  EnableForDevices = in.TryGet<bool>(L"EnableForDevices", false);
  EnableForAbonents = in.TryGet<bool>(L"EnableForAbonents", false);
  EnableForGroups = in.TryGet<bool>(L"EnableForGroups", false);
  // Cleared before the lookup, so a missing or non-object "Titles" leaves no titles from an
  // earlier read.
  Titles.clear();
  const JSON::Value* titles = in.Find(L"Titles");
  if (titles == nullptr || titles->Type() != JSON::Type_Object) return true;
  titles->EnumSubObjects([this](const std::wstring& name, const JSON::Value& value) {
    if (name.empty() || value.Type() != JSON::Type_String) return;
    // An unknown language name is skipped. With the plain StringToLanguage it would read as en and
    // could overwrite the English title.
    if (const std::optional<Language> language = StringToLanguageOpt(name)) {
      // The string type test above must come before this cast, which takes the value's text by
      // reference.
      Titles[*language] = static_cast<const std::wstring&>(value);
    }
  });
  return true;
}

void Kp404MicBoardSpecificConfig::GetToJson(JSON::Value& out) const {
  out.Clear();
  // SetFromJson neither reads nor checks this key.
  out[L"Name"] = Name;
  out[L"Gain"] = Gain;
  out[L"GainAdjustingMode"] = ToWstring(GainAdjustingMode);
  out.SetArray(L"GpoList", GpoList);
}

bool Kp404MicBoardSpecificConfig::SetFromJson(const JSON::Value& in) {
  Gain = in.TryGet<std::int32_t>(L"Gain", 5);
  GainAdjustingMode = StrToKp404MicBoardGainAdjustingMode(in.TryGet<std::wstring>(L"GainAdjustingMode", {}));
  GpoList.clear();
  const JSON::Value* list = in.FindEx(L"GpoList").second;
  if (list == nullptr || list->Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < list->ArraySize(); ++i) {
    // Turns a failed conversion into an empty optional, so one bad element does not throw out of
    // SetFromJson. Only exceptions derived from std::exception are caught.
    const std::optional<std::uint32_t> gpo = [&]() -> std::optional<std::uint32_t> {
      try {
        return static_cast<std::uint32_t>((*list)[static_cast<unsigned long>(i)]);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    }();
    // Reading stops at the first element that cannot be converted: if the third of four fails, the
    // first two are kept, the fourth is not looked at, and the result is still true.
    if (!gpo) break;
    GpoList.push_back(*gpo);
  }
  return true;
}

}  // namespace TolvaneCommon
