/*
 * Translates an intercom connection and its ends to and from JSON and compares them. The
 * connection's reader works from top to bottom directly on the object, handing lists, ends and
 * nested parts to their own readers, so a refusal or an exception part-way leaves the members
 * before it already changed. A bad end only makes the final result false, while unreadable subtype
 * data stops the read at once. The writers emit optional members only when set. One table of role
 * mutes serves reading, writing and comparing, and the Same helpers speed up the text comparisons.
 */
#include "rest/TolIntercomConnection.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using namespace TolvaneCommon;

// The member's text converted, when the key is present; a member that is no text raises, and so
// does a value that is no object.
template <class T, class Conv>
void ReadPresentText(const JSON::Value& in, const wchar_t* key, std::optional<T>& member, Conv convert) {
  // An absent key leaves the member as it was, unlike the TryGetOpt reads in this code, which
  // assign their result in either case. The conversion is finished before the assignment, so a
  // raise also leaves the old value in place.
  if (const JSON::Value* value = Rules::FindDirect(in, key)) member = convert(static_cast<const std::wstring&>(*value));
}

// What is no number raises; a number that no float can hold leaves the gain unset, as it could
// never be written back.
void ReadPresentGain(const JSON::Value& in, const wchar_t* key, std::optional<float>& member) {
  const JSON::Value* value = Rules::FindDirect(in, key);
  if (value == nullptr) return;
  // The converted number is thrown away; the cast is here for its exception alone. Without it, a
  // text in place of a gain would quietly become an unset gain instead of failing the read.
  static_cast<void>(static_cast<double>(*value));
  // A number such as 1e39 passes the cast above, since a double can hold it, but exceeds the
  // largest float of about 3.4e38 and so clears the gain, even one that was set before.
  member = Rules::As<float>(*value);
}

using Rules::PutOpt;
using Rules::PutOptText;

// Equality of texts by their bytes: the same result as the string's own comparison, which goes
// character by character and makes comparing whole connection lists twice as slow.
bool Same(const std::wstring& a, const std::wstring& b) {
  // The sizes must be compared first: memcmp reads as many bytes from b as a has, and would run
  // past the end of a shorter b. The length is scaled because memcmp counts bytes, not characters.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(wchar_t)) == 0;
}

bool Same(const std::optional<std::wstring>& a, const std::optional<std::wstring>& b) {
  // Two unset texts are equal, while an unset text differs from a set but empty one. Once the
  // first test has passed, a set a guarantees that b may be dereferenced too.
  return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

bool Same(const std::map<std::wstring, std::wstring>& a, const std::map<std::wstring, std::wstring>& b) {
  // This form of std::equal takes no end for the second range, so the size test before it keeps
  // the walk inside b. Comparing pair by pair is enough because both maps iterate in the same key
  // order.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return Same(x.first, y.first) && Same(x.second, y.second);
         });
}

bool Same(const std::optional<std::vector<SipNumberInfo>>& a, const std::optional<std::vector<SipNumberInfo>>& b) {
  // With both ends given, lists of different lengths compare unequal without a separate size test.
  // Order counts: the same numbers in another sequence make the lists differ.
  return a.has_value() == b.has_value() &&
         (!a ||
          std::equal(a->begin(), a->end(), b->begin(), b->end(), [](const SipNumberInfo& x, const SipNumberInfo& y) {
            return x.IsDefault == y.IsDefault && Same(x.Number, y.Number);
          }));
}

// The sixteen role-mute members in the order they are read and written.
struct RoleMute {
  // Each row ties two JSON keys to pointers to members, so a loop can reach the fields of
  // whichever connection it handles through this->* or other.*.
  const wchar_t* enableKey;
  std::optional<bool> TolIntercomConnection::*enable;
  const wchar_t* valueKey;
  std::optional<std::int32_t> TolIntercomConnection::*value;
};

// ToJson, FromJson and operator== all loop over this table, so a new role needs one row here to be
// covered by all three. A key paired with the wrong member would still compile as long as the
// types match, and would then be read and written consistently under the wrong name.
constexpr RoleMute kRoleMutes[] = {
    {L"EnableMasterRoleMute", &TolIntercomConnection::EnableMasterRoleMute, L"MasterRoleMuteValueDb",
     &TolIntercomConnection::MasterRoleMuteValueDb},
    {L"EnableReplicationMasterRoleMute", &TolIntercomConnection::EnableReplicationMasterRoleMute,
     L"ReplicationMasterRoleMuteValueDb", &TolIntercomConnection::ReplicationMasterRoleMuteValueDb},
    {L"EnableProgramRoleMute", &TolIntercomConnection::EnableProgramRoleMute, L"ProgramRoleMuteValueDb",
     &TolIntercomConnection::ProgramRoleMuteValueDb},
    {L"EnableIgsRoleMute", &TolIntercomConnection::EnableIgsRoleMute, L"IgsRoleMuteValueDb",
     &TolIntercomConnection::IgsRoleMuteValueDb},
    {L"EnableIgoRoleMute", &TolIntercomConnection::EnableIgoRoleMute, L"IgoRoleMuteValueDb",
     &TolIntercomConnection::IgoRoleMuteValueDb},
    {L"EnableIgeRoleMute", &TolIntercomConnection::EnableIgeRoleMute, L"IgeRoleMuteValueDb",
     &TolIntercomConnection::IgeRoleMuteValueDb},
    {L"EnableIgdRoleMute", &TolIntercomConnection::EnableIgdRoleMute, L"IgdRoleMuteValueDb",
     &TolIntercomConnection::IgdRoleMuteValueDb},
    {L"EnableThRoleMute", &TolIntercomConnection::EnableThRoleMute, L"ThRoleMuteValueDb",
     &TolIntercomConnection::ThRoleMuteValueDb},
};

}  // namespace

// ---- one end ----

void TolIntercomConnection::AbonentInfo::ToJson(JSON::Value& out) const {
  // The id is written even when empty; everything after it depends on being set.
  out[L"AbonentId"] = AbonentId;
  PutOptText(out, L"Type", Type, IntercomAbonentTypeToStr);
  // The lambda chooses the ToWstring overload by its parameter type; the bare name of an
  // overloaded function could not be deduced as a template argument.
  PutOptText(out, L"IoMode", IoMode, [](IntercomIoMode m) { return ToWstring(m); });
  PutOptText(out, L"ConnectionState", ConnectionState, IntercomConnectionStateToStr);
  PutOpt(out, L"InGain", InGain);
  PutOpt(out, L"OutGain", OutGain);
  PutOptText(out, L"OperationMode", OperationMode, IntercomOperationModeToStr);
  PutOptText(out, L"Role", Role, IntercomRoleToStr);
  PutOptText(out, L"TapMode", TapMode, IntercomTapModeToStr);
  PutOptText(out, L"VoxMode", VoxMode, IntercomVoxModeToStr);
  // The test must come before out[L"Slot"], because indexing is what creates the key; an end
  // without a slot must not gain one.
  if (Slot) Slot->GetToJson(out[L"Slot"]);
  PutOptText(out, L"SpeakControlMode", SpeakControlMode, IntercomSpeakControlModeToStr);
  PutOptText(out, L"StateControlMode", StateControlMode, [](IntercomStateControlMode m) { return ToStr(m); });
  if (SpecialAbilities) TolvaneCommon::ToJson(out[L"SpecialAbilities"], *SpecialAbilities);
  PutOpt(out, L"SlotName", SlotName);
  PutOpt(out, L"MissedCallIndicationEnabled", MissedCallIndicationEnabled);
  PutOpt(out, L"IncomingCallIndicationEnabled", IncomingCallIndicationEnabled);
  PutOpt(out, L"ActiveConnectionIndicationEnabled", ActiveConnectionIndicationEnabled);
  PutOpt(out, L"PartnerSignalDependentStateIndication", PartnerSignalDependentStateIndication);
}

// Two manners of reading meet here. The id, the type and the five members from SlotName on are
// assigned whether or not their key is present, while the members between them change only when
// theirs is. Reading into an object already in use therefore merges the two; a default-constructed
// one gives the plain content of the JSON.
bool TolIntercomConnection::AbonentInfo::FromJson(const JSON::Value& in) {
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", L"");
  Type = StrOptToIntercomAbonentTypeOpt(in.TryGetOpt<std::wstring>(L"Type"));
  ReadPresentText(in, L"IoMode", IoMode, ToIntercomIoMode);
  ReadPresentGain(in, L"InGain", InGain);
  ReadPresentGain(in, L"OutGain", OutGain);
  if (const JSON::Value* slot = Rules::FindDirect(in, L"Slot")) {
    // The old slot is dropped before the new one is read. If that read fails, the function returns
    // with the slot set but possibly incomplete and with the members below untouched, so the end
    // should not be used after false.
    Slot.emplace();
    if (!Slot->SetFromJson(*slot)) return false;
  }
  ReadPresentText(in, L"OperationMode", OperationMode, StrToIntercomOperationMode);
  ReadPresentText(in, L"VoxMode", VoxMode, StrToIntercomVoxMode);
  ReadPresentText(in, L"TapMode", TapMode, StrToIntercomTapMode);
  ReadPresentText(in, L"Role", Role, StrToIntercomRole);
  ReadPresentText(in, L"SpeakControlMode", SpeakControlMode, StrToIntercomSpeakControlMode);
  ReadPresentText(in, L"StateControlMode", StateControlMode, ToIntercomStateControlMode);
  ReadPresentText(in, L"ConnectionState", ConnectionState, StrToIntercomConnectionState);
  if (const JSON::Value* abilities = Rules::FindDirect(in, L"SpecialAbilities"))
    TolvaneCommon::FromJson(SpecialAbilities.emplace(), *abilities);
  SlotName = in.TryGetOpt<std::wstring>(L"SlotName");
  MissedCallIndicationEnabled = in.TryGetOpt<bool>(L"MissedCallIndicationEnabled");
  IncomingCallIndicationEnabled = in.TryGetOpt<bool>(L"IncomingCallIndicationEnabled");
  ActiveConnectionIndicationEnabled = in.TryGetOpt<bool>(L"ActiveConnectionIndicationEnabled");
  PartnerSignalDependentStateIndication = in.TryGetOpt<bool>(L"PartnerSignalDependentStateIndication");
  return true;
}

bool TolIntercomConnection::AbonentInfo::operator==(const AbonentInfo& other) const {
  return Same(AbonentId, other.AbonentId) && Type == other.Type && IoMode == other.IoMode &&
         ConnectionState == other.ConnectionState && InGain == other.InGain && OutGain == other.OutGain &&
         OperationMode == other.OperationMode && Role == other.Role && TapMode == other.TapMode &&
         VoxMode == other.VoxMode && Slot == other.Slot && SpeakControlMode == other.SpeakControlMode &&
         StateControlMode == other.StateControlMode && SpecialAbilities == other.SpecialAbilities &&
         Same(SlotName, other.SlotName) && MissedCallIndicationEnabled == other.MissedCallIndicationEnabled &&
         IncomingCallIndicationEnabled == other.IncomingCallIndicationEnabled &&
         ActiveConnectionIndicationEnabled == other.ActiveConnectionIndicationEnabled &&
         PartnerSignalDependentStateIndication == other.PartnerSignalDependentStateIndication;
}

bool TolIntercomConnection::AbonentInfo::operator==(const IntercomStateData& state) const {
  // The seven presence tests come first, so that the dereferences after them are valid. One unset
  // member makes the result false, whatever the others hold: an end whose VoxMode is unknown does
  // not match a state even if the other six agree. Gains, slot and the remaining members take no
  // part.
  return ConnectionState && OperationMode && Role && TapMode && VoxMode && SpeakControlMode && StateControlMode &&
         *ConnectionState == state.ConnectionState && *OperationMode == state.OperationMode && *Role == state.Role &&
         *TapMode == state.TapMode && *VoxMode == state.VoxMode && *SpeakControlMode == state.SpeakControlMode &&
         *StateControlMode == state.StateControlMode;
}

// ---- the connection ----

void TolIntercomConnection::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"ConnectionType"] = IntercomConnectionTypeToStr(ConnectionType);
  PutOptText(out, L"CommutationType", CommutationType, IntercomCommutationTypeToStr);
  PutOpt(out, L"Name", Name);
  PutOpt(out, L"Description", Description);
  PutOptText(out, L"AutoType", AutoType, IntercomConnectionAutoTypeToStr);
  Rules::WriteList(out, L"Abonents", Abonents);
  PutOpt(out, L"Blocked", Blocked);
  PutOpt(out, L"UserCreated", UserCreated);
  PutOpt(out, L"DateCreated", DateCreated);
  // A set but empty list still goes to the writer, which keeps "no numbers" apart from "numbers
  // not known".
  if (SipNumbers) {
    Rules::WriteList(out, L"SipNumbers", *SipNumbers, Rules::GetTo<SipNumberInfo>);
  }
  PutOpt(out, L"AutomationId", AutomationId);
  PutOptText(out, L"SourceTransmissionMode", SourceTransmissionMode, SourceTransmissionMode2Str);
  PutOptText(out, L"TelephoneHybridConferenceMode", TelephoneHybridConferenceMode, TelHybridConferenceMode2Str);
  PutOptText(out, L"TelephoneHybridCallAutoHangup", TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangupToStr);
  if (SubtypeData) IntercomConnectionSubtypeToJson(*SubtypeData, out[L"SubtypeData"]);
  // Given the connection's own object rather than a child of it, because the matrices record
  // writes its own key; FromJson passes the whole object back in the same way.
  if (Matrices) Matrices->ToJson(out);
  PutOpt(out, L"AutoMuteEnabled", AutoMuteEnabled);
  PutOptText(out, L"TelHybridAirSwitchMode", TelHybridAirSwitchMode,
             [](TelephoneHybridAirSwitchMode m) { return ToWstring(m); });
  PutOptText(out, L"IgsDefaultMode", IgsDefaultMode, IntercomOperationModeToStr);
  for (const RoleMute& mute : kRoleMutes) {
    // The switch and the level of a role are independent: either can be written without the other.
    PutOpt(out, mute.enableKey, this->*mute.enable);
    PutOpt(out, mute.valueKey, this->*mute.value);
  }
  PutOpt(out, L"IgnoreIgsAsLastActiveEnabled", IgnoreIgsAsLastActiveEnabled);
  PutOpt(out, L"DoShowLastActiveAbonentInGroup", DoShowLastActiveAbonentInGroup);
  Rules::WriteTextMap(out, L"CustomAttributeValues", CustomAttributeValues);
  // "{}" when neither member is set, never an unsendable body.
  if (DynamicConnectionSpecificData)
    Rules::PutRecord(out, L"DynamicConnectionSpecificData", *DynamicConnectionSpecificData);
}

bool TolIntercomConnection::FromJson(const JSON::Value& in) {
  // The current id serves as the default, so a body without "Id" keeps the identity of the
  // connection it is read into.
  Id = in.TryGet<std::wstring>(L"Id", Id);
  // The connection type is not optional, so a type that yields no value falls back to
  // PartnerConnection instead of keeping the earlier one.
  ConnectionType = StrOptToIntercomConnectionTypeOpt(in.TryGetOpt<std::wstring>(L"ConnectionType"))
                       .value_or(IntercomConnectionType::PartnerConnection);
  CommutationType = StrOptToIntercomCommutationTypeOpt(in.TryGetOpt<std::wstring>(L"CommutationType"));
  Name = in.TryGetOpt<std::wstring>(L"Name");
  Description = in.TryGetOpt<std::wstring>(L"Description");
  AutoType = StrOptToIntercomConnectionAutoTypeOpt(in.TryGetOpt<std::wstring>(L"AutoType"));

  // An end that cannot be read is left out alone, with a warning line.
  const bool whole = Rules::ReadList(in, L"Abonents", Abonents);

  Blocked = in.TryGetOpt<bool>(L"Blocked");
  UserCreated = in.TryGetOpt<std::wstring>(L"UserCreated");
  DateCreated = in.TryGetOpt<std::wstring>(L"DateCreated");
  AutomationId = in.TryGetOpt<std::wstring>(L"AutomationId");
  SourceTransmissionMode = StrOpt2SourceTransmissionModeOpt(in.TryGetOpt<std::wstring>(L"SourceTransmissionMode"));
  TelephoneHybridConferenceMode =
      StrOpt2TelHybridConferenceModeOpt(in.TryGetOpt<std::wstring>(L"TelephoneHybridConferenceMode"));
  TelephoneHybridCallAutoHangup = Rules::Exact(in.TryGetOpt<std::wstring>(L"TelephoneHybridCallAutoHangup"),
                                               TelephoneHybridCallAutoHangupToStr, StrToTelephoneHybridCallAutoHangup);
  // Each number reads its members with their defaults, so one bad number never ends the list.
  Rules::ReadOptList(in, L"SipNumbers", SipNumbers, Rules::SetFrom<SipNumberInfo>);

  if (const JSON::Value* subtype = in.FindEx(L"SubtypeData").second) {
    // Parsing goes into a local, so SubtypeData keeps its old value when the parser returns
    // nothing or throws. Both cases leave the local unset and meet in the one check below.
    std::optional<IntercomConnectionSubtypeData> read;
    try {
      read = IntercomConnectionSubtypeFromJson(*subtype);
    } catch (const std::exception&) {
      // a referenced id that is no text, proxy abonents that are no object: refused as well
    }
    // Leaving here skips everything below, so matrices, role mutes and custom attributes keep
    // their old values while the members above are already new.
    if (!read) return false;
    SubtypeData = std::move(read);
  }

  Matrices.reset();
  // The key is only tested for here, and the reader then gets the whole object. Together with the
  // reset above, a body without "Matrices" clears an earlier set.
  if (in.FindEx(L"Matrices").second != nullptr) Matrices.emplace().FromJson(in);

  TelHybridAirSwitchMode = StrOptTelephoneHybridAirSwitchModeOpt(in.TryGetOpt<std::wstring>(L"TelHybridAirSwitchMode"));
  // Assigned only when a text is found, so an absent key keeps the earlier mode, unlike the role
  // mutes that follow.
  if (const auto mode = in.TryGetOpt<std::wstring>(L"IgsDefaultMode"))
    IgsDefaultMode = StrToIntercomOperationMode(*mode);
  for (const RoleMute& mute : kRoleMutes) {
    // Both halves are assigned unconditionally, so a role absent from the body loses its earlier
    // switch and level.
    this->*mute.enable = in.TryGetOpt<bool>(mute.enableKey);
    this->*mute.value = in.TryGetOpt<int>(mute.valueKey);
  }
  AutoMuteEnabled = in.TryGetOpt<bool>(L"AutoMuteEnabled");
  IgnoreIgsAsLastActiveEnabled = in.TryGetOpt<bool>(L"IgnoreIgsAsLastActiveEnabled");
  DoShowLastActiveAbonentInGroup = in.TryGetOpt<bool>(L"DoShowLastActiveAbonentInGroup");

  Rules::ReadTextMap(in.FindEx(L"CustomAttributeValues").second, CustomAttributeValues);

  DynamicConnectionSpecificData.reset();
  if (const JSON::Value* dynamic = in.FindEx(L"DynamicConnectionSpecificData").second)
    DynamicConnectionSpecificData.emplace().FromJson(*dynamic);
  // The verdict on the ends is held back until now so that one bad end does not cost the rest of
  // the connection. A false result can thus mean a fully read connection lacking an end, or one
  // cut short at its subtype data.
  return whole;
}

bool TolIntercomConnection::operator==(const TolIntercomConnection& other) const {
  // In member order, so that the comparison walks each record from front to back.
  if (!(Same(Id, other.Id) && ConnectionType == other.ConnectionType && CommutationType == other.CommutationType &&
        Same(Name, other.Name) && Same(Description, other.Description) && AutoType == other.AutoType &&
        Abonents == other.Abonents && Blocked == other.Blocked && Same(UserCreated, other.UserCreated) &&
        Same(DateCreated, other.DateCreated) && Same(SipNumbers, other.SipNumbers) &&
        Same(AutomationId, other.AutomationId) && SourceTransmissionMode == other.SourceTransmissionMode &&
        TelephoneHybridConferenceMode == other.TelephoneHybridConferenceMode &&
        TelephoneHybridCallAutoHangup == other.TelephoneHybridCallAutoHangup && SubtypeData == other.SubtypeData &&
        Matrices == other.Matrices && AutoMuteEnabled == other.AutoMuteEnabled &&
        TelHybridAirSwitchMode == other.TelHybridAirSwitchMode && IgsDefaultMode == other.IgsDefaultMode))
    return false;
  for (const RoleMute& mute : kRoleMutes) {
    // These compare optionals, so an unset switch differs from one set to false, and an unset
    // level from a level of 0.
    if (this->*mute.enable != other.*mute.enable || this->*mute.value != other.*mute.value) return false;
  }
  return IgnoreIgsAsLastActiveEnabled == other.IgnoreIgsAsLastActiveEnabled &&
         DoShowLastActiveAbonentInGroup == other.DoShowLastActiveAbonentInGroup &&
         Same(CustomAttributeValues, other.CustomAttributeValues);
}

const TolIntercomConnection::AbonentInfo* TolIntercomConnection::GetAbonentById(IntercomAbonentTypes type,
                                                                                const std::wstring& id) const {
  // Finds the first end with this type and exactly this id. An end whose type is unset is passed
  // over even if its id matches, because ids are looked up per type. The result points into
  // Abonents, so it must not be kept across changes to that list.
  for (const AbonentInfo& end : Abonents) {
    if (end.Type && *end.Type == type && end.AbonentId == id) return &end;
  }
  return nullptr;
}

TolIntercomConnection::AbonentInfo* TolIntercomConnection::GetAbonentById(IntercomAbonentTypes type,
                                                                          const std::wstring& id) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting the const away again is valid because this overload runs only on a connection that is
  // not const.
  return const_cast<AbonentInfo*>(std::as_const(*this).GetAbonentById(type, id));
}

}  // namespace RestApi
