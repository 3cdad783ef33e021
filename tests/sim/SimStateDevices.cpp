// The stateful side's devices, abonents, intercom connections, inputs and outputs, metrics and
// monitoring list.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "SimStateData.h"

namespace sim::state {

namespace {

using json::Kind;
using json::Member;

// The members of a device's run-time state; the rest of a device (but its abonents) is its
// information.
const std::set<std::string>& StateKeys() {
  // This set splits a stored device in two: DeviceInfoOf leaves these keys out, DeviceStateOf
  // copies just these, and ChangeDevice erases them from a patch so that a request cannot
  // overwrite run-time state. A key added here moves from the information to the state in the
  // notifications built from them. "GPI" is listed and "GPO" is not, so inputs count as state and
  // outputs as information.
  static const std::set<std::string> keys = {"State",
                                             "ConnectionStateA1",
                                             "ConnectionStateA2",
                                             "ConnectionStateB1",
                                             "ConnectionStateB2",
                                             "IpAddr",
                                             "IpAddr2",
                                             "ClientRtpAddr",
                                             "ClientRtpAddr2",
                                             "ServerRtpPort",
                                             "MacAddr",
                                             "MacAddr2",
                                             "DeviceId",
                                             "GPI",
                                             "RtpStreamState",
                                             "DeviceConnectionTime",
                                             "DeviceDisconnectTime",
                                             "ErrorMsg"};
  return keys;
}

// What a device change may set, with the kinds of its members.
const std::vector<Member>& DeviceChangeShape() {
  // The third value marks a required member, so a change may name just the "Id" and what it
  // alters. The model-specific part is not listed because its key depends on the device's type;
  // ChangeDevice checks that key itself.
  static const std::vector<Member> shape = {{"Id", Kind::String, true},
                                            {"Title", Kind::String},
                                            {"Comment", Kind::String},
                                            {"Enabled", Kind::Bool},
                                            {"OrderNum", Kind::Integer},
                                            {"Type", Kind::String},
                                            {"StretchBufferParams", Kind::Object},
                                            {"RtpQueueParams", Kind::Object},
                                            {"RtpAudioDataLength", Kind::Integer},
                                            {"RtpProtocolVersion", Kind::Integer},
                                            {"RtpSyncProtocolVersion", Kind::Integer},
                                            {"RtpAudioCodec", Kind::String},
                                            {"SamplingRate", Kind::Integer},
                                            {"RtpAudioCodecParams", Kind::Object},
                                            {"SyncEnabled", Kind::Bool},
                                            {"SyncPtpEnabled", Kind::Bool},
                                            {"SyncResamplerType", Kind::String},
                                            {"VoxThresholds", Kind::Object},
                                            {"UseOwnRtpQueueParams", Kind::Bool},
                                            {"StreamingProtocol", Kind::String},
                                            {"CustomAttributeValues", Kind::Object},
                                            {"InDiagnostics", Kind::Bool},
                                            {"StartDiagnosticsSessionId", Kind::String},
                                            {"EnableDBLoggingGpio", Kind::Bool},
                                            {"Abonents", Kind::Array}};
  return shape;
}

// Shared by a change of one abonent and by the abonents nested in a device change. "DeviceId" is
// accepted because a console may send a whole record back, but it cannot move an abonent:
// ChangeAbonent drops it before merging.
const std::vector<Member>& AbonentShape() {
  static const std::vector<Member> shape = {{"Id", Kind::String, true},
                                            {"DeviceId", Kind::String},
                                            {"AudioIoMode", Kind::String},
                                            {"AudioIoNum", Kind::Integer},
                                            {"InGain", Kind::Number},
                                            {"OutGain", Kind::Number},
                                            {"Title", Kind::String},
                                            {"Alias", Kind::String},
                                            {"Comment", Kind::String},
                                            {"GroupId", Kind::String},
                                            {"TestMode", Kind::String},
                                            {"TestAudioFileName", Kind::String},
                                            {"Available", Kind::Bool},
                                            {"OrderNum", Kind::Integer},
                                            {"ShowGroup", Kind::Bool},
                                            {"ShowAlias", Kind::Bool},
                                            {"EnableLogging", Kind::Bool},
                                            {"WriteAudioLogsToRootFolder", Kind::Bool},
                                            {"EnableLogTapService", Kind::Bool},
                                            {"LogServiceTapMode", Kind::String},
                                            {"EnableEchoCanceller", Kind::Bool},
                                            {"EnableNoiseSuppression", Kind::Bool},
                                            {"NsLevel", Kind::String},
                                            {"EnableGainControl", Kind::Bool},
                                            {"EnableTransientSuppression", Kind::Bool},
                                            {"AudioProcessorResetIntervalSeconds", Kind::Integer},
                                            {"EnableQualityMeter", Kind::Bool},
                                            {"QualityMeterInfo", Kind::Object},
                                            {"MuteIn", Kind::Bool},
                                            {"MuteOut", Kind::Bool},
                                            {"GlobalAutoMuteEnabled", Kind::Bool},
                                            {"GlobalAutoMuteLevelDb", Kind::Integer},
                                            {"CustomAttributeValues", Kind::Object},
                                            {"Enabled", Kind::Bool},
                                            {"NoiseGateParams", Kind::Object},
                                            {"Matrices", Kind::Object},
                                            {"UseOwnVoxThresholds", Kind::Bool},
                                            {"VoxThresholds", Kind::Object},
                                            {"DiagnosticsState", Kind::Object},
                                            {"SinDetectorConfig", Kind::Object},
                                            {"CanManageDynamicConnections", Kind::Bool},
                                            {"DynamicPartners", Kind::Array},
                                            {"EnableDBLogging", Kind::Bool}};
  return shape;
}

// Nothing is required here because creating and changing use the same shape. A new connection
// without an "Id" gets a generated one, while a change without one finds no stored connection and
// is refused with 404.
const std::vector<Member>& ConnectionShape() {
  static const std::vector<Member> shape = {{"Id", Kind::String},
                                            {"ConnectionType", Kind::String},
                                            {"CommutationType", Kind::String},
                                            {"Name", Kind::String},
                                            {"Description", Kind::String},
                                            {"AutoType", Kind::String},
                                            {"Abonents", Kind::Array},
                                            {"Blocked", Kind::Bool},
                                            {"SipNumbers", Kind::Array},
                                            {"AutomationId", Kind::String},
                                            {"SubtypeData", Kind::Object},
                                            {"Matrices", Kind::Object},
                                            {"CustomAttributeValues", Kind::Object},
                                            {"DynamicConnectionSpecificData", Kind::Object}};
  return shape;
}

// The model-specific key of a device of `type`, or empty for a type without one.
std::string DeviceSpecificKey(const std::string& type) {
  // These names follow no common rule, so each is spelled out. CreateDevice uses the key to give a
  // new device its empty part, and ChangeDevice uses it to refuse the part of another model.
  if (type == "SipProxy") return "SipProxySpecific";
  if (type == "DECT") return "DectSpecific";
  if (type == "Virtual") return "VirtualSpecific";
  if (type == "Trunk") return "TrunkSpecific";
  if (type == "Desktop") return "DesktopSpecific";
  if (type == "PANDOR") return "PandorSpecific";
  // rfind with position 0 is a prefix test. "KP404" gives "Kp" + "404" + "Specific", so
  // "Kp404Specific", and "KP416S" gives "Kp416SSpecific". "KP406", "KP406M" and "KP406M2" share
  // the excluded prefix and fall through to the empty key.
  if (type.rfind("KP4", 0) == 0 && type.rfind("KP406", 0) != 0) {
    std::string key = "Kp" + type.substr(2) + "Specific";
    return key;
  }
  // Callers must handle the empty key: CreateDevice then adds no part, and ChangeDevice refuses
  // any key ending in "Specific". "Ingest" ends here, as do the KP406 models.
  return {};
}

// The model-specific key of an abonent of a device of `type`.
std::string AbonentSpecificKey(const std::string& type) {
  // Virtual and Trunk abonents have key names of their own, and Desktop and PANDOR abonents have
  // no part although their devices do. The remaining types reuse the device's key, which is how a
  // SipProxy line gets the "SipProxySpecific" that SipCall looks for.
  if (type == "Virtual") return "AbonentVirtualSpecific";
  if (type == "Trunk") return "AbonentTrunkSpecific";
  if (type == "Desktop" || type == "PANDOR") return {};
  return DeviceSpecificKey(type);
}

// CreateDevice accepts exactly these spellings, case included. A new type starting with "KP4" gets
// its model-specific key by the prefix rule in DeviceSpecificKey; any other type with such a part
// needs a line there too.
const std::set<std::string>& DeviceTypes() {
  static const std::set<std::string> types = {"KP404",    "KP407",  "Desktop", "KP401",   "KP402", "KP403",  "KP403BP",
                                              "KP405",    "KP406",  "KP406M",  "KP406M2", "KP408", "KP410",  "KP412",
                                              "KP416",    "KP416S", "KP420",   "KP424",   "KP440", "KP440T", "KP432",
                                              "SipProxy", "Trunk",  "Ingest",  "Virtual", "DECT",  "PANDOR"};
  return types;
}

// A default-constructed Value is null and would be sent as null; this one is sent as [].
Value EmptyArray() { return Value::array(); }

// Two is the least width, not the greatest: 1 gives "01", 12 gives "12" and 256, the largest count
// CreateDevice allows, gives "256".
std::string Pad2(std::size_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02zu", n);
  return text;
}

// Goes from the abonent id to its device through the abonentDevice index, then scans that device's
// abonents. The result points into the stored record, so a change through it is kept at once, but
// it must be looked up again after devices or abonents are added or removed. Null when the id is
// not in the index; `device` is written as soon as the owner is found.
Value* AbonentOf(Data& data, const std::string& abonentId, Value** device = nullptr) {
  const auto it = data.abonentDevice.find(abonentId);
  if (it == data.abonentDevice.end()) return nullptr;
  Value* owner = data.devices.Find(it->second);
  if (!owner) return nullptr;
  if (device) *device = owner;
  for (Value& abonent : owner->at("Abonents").as_array())
    if (json::Text(abonent, "Id") == abonentId) return &abonent;
  return nullptr;
}

// Carries a copy of the whole record as it stands now, so it has to be built after the merge and
// not before.
Value AbonentNote(const Value& abonent) {
  Value note = json::Notification("AbonentNotify");
  note["Info"] = abonent;
  return note;
}

// The two lists have different forms: `added` holds whole abonent records, `removed` holds ids. A
// change of the device alone passes two empty arrays. The abonents the device keeps are not part
// of the note, because DeviceInfoOf leaves them out.
Value DeviceChangeNote(const Value& device, const Value& added, const Value& removed) {
  Value note = json::Notification("DeviceChangeNotify");
  note["Info"] = DeviceInfoOf(device);
  note["AddedAbonents"] = added;
  note["RemovedAbonents"] = removed;
  return note;
}

// Serves the create and change notes, which carry the whole connection. Delete notes carry just a
// "ConnectionId" and are built where the connection is removed.
Value ConnectionNote(const char* type, const Value& connection) {
  Value note = json::Notification(type);
  note["Connection"] = connection;
  return note;
}

// A new detector listens only when it is made switched on.
Value SineState(const std::string& abonentId, bool active) {
  // One clock reading serves both times, so a new detector's start and its last state change are
  // equal. The outer "AbonentId" is the key under which the sineStates collection finds the
  // record; the inner "State" object holds the run itself.
  const std::int64_t now = json::NowMilliseconds();
  Value state = Value::object();
  state["AbonentId"] = json::S(abonentId);
  Value inner = Value::object();
  inner["DirtySinusCounter"] = Value::number(0);
  inner["LastProblemSamples"] = Value::number(0);
  inner["StartTimeTotalMs"] = Value::number(now);
  inner["State"] = json::S(active ? "Pure" : "Inactive");
  inner["StateChangedTimeTotalMs"] = Value::number(now);
  state["State"] = inner;
  return state;
}

// Whether either server runs its devices in diagnostic mode.
bool InDiagnosticMode(const Data& data) {
  // One server with the mode on is enough. A configuration without the member, or with something
  // other than a boolean there, counts as off.
  for (const auto& [role, config] : data.serverConfigs)
    if (const Value* on = json::Find(config, "DevicesDiagnosticMode"); on && on->is_boolean() && on->as_bool())
      return true;
  return false;
}

// The tests-state notification of one quality meter's result: a clean tone on the abonent.
Value MeterResult(const Value& abonent) {
  // The figures are fixed and keep min <= avg <= max (0.01, 0.0125, 0.015). The abonent's id and
  // device are read from the record passed in, so the caller hands over the stored abonent rather
  // than the patch, from which both members have been erased.
  Value thdn = Value::object();
  thdn["ValueAvg"] = Value::number(0.0125);
  thdn["ValueMax"] = Value::number(0.015);
  thdn["ValueMin"] = Value::number(0.01);
  Value result = Value::object();
  result["AbonentId"] = json::S(json::Text(abonent, "Id"));
  result["TolDeviceId"] = json::S(json::Text(abonent, "DeviceId"));
  result["NetWorkError"] = Value::boolean(false);
  result["Thdn"] = thdn;
  Value state = Value::object();
  state["QualityMeterResults"] = Value::array({result});
  Value note = json::Notification("DeviceDiagnosticTestsStateChangeNotify");
  note["State"] = state;
  return note;
}

// Applies the members of `patch` to a stored abonent; the sine detector's create and delete
// requests inside it become the detector's own records. Returns false (refused) for a shape
// error.
bool ChangeAbonent(Data& data, Call& call, Value& abonent, Value patch) {
  // The shape is checked before StripSecrets runs, so a refused patch leaves neither a changed
  // record nor a stored password behind. `patch` is a copy, which lets the steps below rewrite it
  // without touching the request.
  const std::string why = json::CheckShape(patch, AbonentShape());
  if (!why.empty()) {
    call.Refuse(400, "Bad request", "abonent " + json::Text(patch, "Id") + ": " + why);
    return false;
  }
  const std::string id = json::Text(abonent, "Id");
  patch["Id"] = json::S(id);  // the secrets are kept under the stored abonent's id
  patch = StripSecrets(data, "abonent", patch);
  // Neither id may reach the merge: the abonentDevice index and the detector records are keyed by
  // the stored ids and would no longer match the abonent.
  json::Erase(patch, "Id");
  json::Erase(patch, "DeviceId");
  bool deleteDetector = false, createDetector = false;
  std::optional<bool> activeDetector;  // a switch of an existing detector
  bool createdActive = false;
  // The section mixes settings with commands. Without "DeleteDetector", naming it for an abonent
  // that has no detector creates one. For example, {"Active": true} first creates a detector in
  // state "Pure"; sent again, it finds the record and sets activeDetector instead. At most one of
  // delete, create and switch applies to a request.
  if (Value* sine = json::Find(patch, "SinDetectorConfig")) {
    const Value* remove = json::Find(*sine, "DeleteDetector");
    deleteDetector = remove && remove->is_boolean() && remove->as_bool();
    // A command, not a setting: left in the patch it would be merged into the abonent and answered
    // as part of its configuration.
    json::Erase(*sine, "DeleteDetector");
    createDetector = !deleteDetector && !data.sineStates.Find(id);
    const Value* active = json::Find(*sine, "Active");
    // An "Active" that is missing or not a boolean is no switch: an existing detector keeps its
    // state and a new one starts "Inactive".
    const bool switched = !deleteDetector && active && active->is_boolean();
    if (switched && !createDetector) activeDetector = active->as_bool();
    createdActive = switched && createDetector && active->as_bool();
  }
  // A quality meter switched on while the servers test their devices measures at once.
  bool meterOn = false;
  if (const Value* diagnostics = json::Find(patch, "DiagnosticsState"))
    if (const Value* on = json::Find(*diagnostics, "EnableQualityMeter"); on && on->is_boolean())
      meterOn = on->as_bool() && data.meterReports && InDiagnosticMode(data);
  // Comes after the decisions above, which depend on the patch and on whether a detector existed,
  // and before the notes below, which send the merged record.
  json::Merge(abonent, patch);
  // Erased after the merge, because the patch's own "SinDetectorConfig" has just been merged in
  // and has to go as well.
  if (deleteDetector) {
    json::Erase(abonent, "SinDetectorConfig");
    // With a detector record removed, the abonent's note and the deletion note go out here and the
    // work is done. Without one there is no deletion to report, and control falls through to the
    // abonent's ordinary note.
    if (data.sineStates.Remove(id)) {
      Value note = json::Notification("SinusDetectorAbonentStateDeletedNotify");
      note["AbonentId"] = json::S(id);
      call.Notify(AbonentNote(abonent));
      call.Notify(note);
      return true;
    }
  }
  // The abonent's note goes first, so a console already has the new configuration when the meter
  // or detector note that follows from it arrives.
  call.Notify(AbonentNote(abonent));
  if (meterOn) call.Notify(MeterResult(abonent));
  // Switched off the run ends; switched on a new run starts with the tone found.
  if (Value* state = activeDetector ? data.sineStates.Find(id) : nullptr) {
    Value& inner = (*state)["State"];
    const std::string next = *activeDetector ? "Pure" : "Inactive";
    // Acts on a real transition only. Switching on a detector that already runs keeps its counters
    // and times and sends no note.
    if (json::Text(inner, "State") != next) {
      const std::int64_t now = json::NowMilliseconds();
      inner["State"] = json::S(next);
      inner["StateChangedTimeTotalMs"] = Value::number(now);
      // Only a new run resets the start time and counters. Switching off leaves them, so the
      // figures of the finished run can still be read.
      if (*activeDetector) {
        inner["StartTimeTotalMs"] = Value::number(now);
        inner["DirtySinusCounter"] = Value::number(0);
        inner["LastProblemSamples"] = Value::number(0);
      }
      Value note = json::Notification("SinusDetectorAbonentStateChangeNotify");
      note["Info"] = *state;
      call.Notify(note);
    }
  }
  // createDetector means that no record existed for this id, so the Add succeeds and the Find
  // after it has a record to return.
  if (createDetector) {
    data.sineStates.Add(SineState(id, createdActive));
    Value note = json::Notification("SinusDetectorAbonentStateCreateNotify");
    note["Info"] = *data.sineStates.Find(id);
    call.Notify(note);
  }
  return true;
}

// ---- devices

void GetDevices(Data& data, Call& call) {
  // `cached` refers to the map entry itself, so filling it keeps the text for later requests. The
  // text is built at the first request after the entry was emptied; until then the same string is
  // answered again without serializing the devices.
  auto& cached = data.answers["devices"];
  if (!cached) {
    // The text is joined by hand, device by device, so no second array holding copies of them is
    // built. A length above 1 means something already follows the bracket and a comma is due;
    // without devices the result is "[]".
    std::string text = "[";
    for (const Value& device : data.devices.Items()) text += (text.size() > 1 ? "," : "") + device.serialize();
    cached = std::make_shared<const std::string>(text + "]");
  }
  call.answer.status = 200;
  // The pointer is shared and the string is const: an answer still being sent keeps its text alive
  // even if the map drops or replaces the entry.
  call.answer.sharedBody = cached;
}

void GetDeviceStates(Data& data, Call& call) {
  // Kept under a key of its own, next to the "devices" text. Both are built from the same records,
  // so a change to a device makes both out of date.
  auto& cached = data.answers["device_states"];
  if (!cached) {
    std::string text = "[";
    for (const Value& device : data.devices.Items())
      text += (text.size() > 1 ? "," : "") + DeviceStateOf(device).serialize();
    cached = std::make_shared<const std::string>(text + "]");
  }
  call.answer.status = 200;
  call.answer.sharedBody = cached;
}

void ChangeDevice(Data& data, Call& call) {
  // NeedShape has already written the refusal when it returns false, so the handler just leaves.
  // The other handlers use it in the same way.
  if (!call.NeedShape(DeviceChangeShape())) return;
  const std::string id = json::Text(call.body, "Id");
  Value* device = data.devices.Find(id);
  if (!device) return call.Refuse(404, "Not found", "no device " + id);
  // Naming the type is fine as long as it is the stored one, so a console can send a whole record
  // back. The type fixes which model-specific part the device and its abonents have, hence no
  // change.
  const std::string type = json::Text(*device, "Type");
  if (json::Has(call.body, "Type") && json::Text(call.body, "Type") != type)
    return call.Refuse(400, "Bad request", "the type of device " + id + " cannot change");
  // The model-specific part must be the device's own.
  const std::string ownKey = DeviceSpecificKey(type);
  // "Specific" has 8 letters, so this compares the last 8 of a longer key: "Kp404Specific" has 13
  // and is compared from position 5. For a type without a part ownKey is empty, and any such key
  // is refused.
  for (const auto& [key, value] : call.body.as_object()) {
    if (key.size() > 8 && key.compare(key.size() - 8, 8, "Specific") == 0 && key != ownKey)
      return call.Refuse(400, "Bad request", "\"" + key + "\" is not the model part of a " + type);
  }
  // Every abonent of the request is one of the device's; all are checked before anything changes.
  Value abonents = json::Has(call.body, "Abonents") ? call.body.at("Abonents") : EmptyArray();
  // The index lookup also refuses an abonent that exists on another device. The shape is tested
  // here although ChangeAbonent tests it again: a refusal there would come after the device and
  // perhaps some abonents had changed.
  for (const Value& abonent : abonents.as_array()) {
    const std::string abonentId = json::Text(abonent, "Id");
    const auto it = data.abonentDevice.find(abonentId);
    if (it == data.abonentDevice.end() || it->second != id)
      return call.Refuse(404, "Not found", "device " + id + " has no abonent " + abonentId);
    const std::string why = json::CheckShape(abonent, AbonentShape());
    if (!why.empty()) return call.Refuse(400, "Bad request", "abonent " + abonentId + ": " + why);
  }
  // The abonents are taken out because each goes through ChangeAbonent, which handles passwords,
  // detectors and meters; merging them as plain data would bypass that. The "Id" goes because the
  // collection is indexed by it.
  Value patch = call.body;
  json::Erase(patch, "Abonents");
  json::Erase(patch, "Id");
  for (const std::string& key : StateKeys()) json::Erase(patch, key);
  json::Merge(*device, patch);
  // The device's note precedes those of its abonents, in the order in which the changes are
  // applied.
  call.Notify(DeviceChangeNote(*device, EmptyArray(), EmptyArray()));
  // The pointer is used without a null test because the loop above found each id in the index for
  // this device, and nothing since has removed an abonent. The result is ignored for the same
  // reason: the shape has already passed.
  for (const Value& change : abonents.as_array())
    ChangeAbonent(data, call, *AbonentOf(data, json::Text(change, "Id")), change);
}

// Builds the record and enters its id in the abonentDevice index, but does not put it into the
// device. The caller has to push it to "Abonents", otherwise AbonentOf finds the owner but no
// abonent.
Value NewAbonent(Data& data, const Value& device, const std::string& id, const std::string& title,
                 std::uint32_t audioIoNum) {
  Value abonent = Value::object();
  abonent["Id"] = json::S(id);
  abonent["DeviceId"] = device.at("Id");
  abonent["Title"] = json::S(title);
  abonent["Enabled"] = Value::boolean(true);
  abonent["AudioIoMode"] = json::S("MonoIo");
  abonent["AudioIoNum"] = Value::number(audioIoNum);
  abonent["CustomAttributeValues"] = Value::object();
  const std::string key = AbonentSpecificKey(json::Text(device, "Type"));
  // Even empty, the part matters: SipCall recognises a SIP line by the presence of
  // "SipProxySpecific", not by its contents.
  if (!key.empty()) abonent[key] = Value::object();
  data.abonentDevice[id] = json::Text(device, "Id");
  return abonent;
}

// The refusals all come before the first change to the stored data, so a refused request leaves no
// half-made device and no index entries.
void CreateDevice(Data& data, Call& call) {
  if (!call.NeedShape({{"Type", Kind::String, true},
                       {"Id", Kind::String, true},
                       {"Title", Kind::String},
                       {"AudioIoCount", Kind::Integer},
                       {"SvcType", Kind::String}}))
    return;
  const std::string id = json::Text(call.body, "Id");
  const std::string type = json::Text(call.body, "Type");
  // The collection refuses an empty id, so it is turned away here with a message rather than lost
  // in Add.
  if (id.empty()) return call.Refuse(400, "Bad request", "a new device needs an \"Id\"");
  if (!DeviceTypes().count(type)) return call.Refuse(400, "Bad request", "no device type " + type);
  if (data.devices.Find(id)) return call.Refuse(409, "Conflict", "device " + id + " exists");
  // Without a count the device gets one abonent; 0 is allowed and gives an empty list. The number
  // is converted to unsigned before the limit is tested, so -1 becomes 4294967295 and is refused
  // by the same test.
  const std::uint32_t count =
      json::Has(call.body, "AudioIoCount") ? call.body.at("AudioIoCount").as_number().to_uint32() : 1u;
  if (count > 256) return call.Refuse(400, "Bad request", "\"AudioIoCount\" above 256");
  // The new device is placed last: one above the highest "OrderNum" in use. With 3 and 7 stored it
  // gets 8, with no devices it gets 1. Devices without an integer there are skipped.
  std::uint32_t order = 0;
  for (const Value& other : data.devices.Items())
    if (const Value* n = json::Find(other, "OrderNum"); n && n->is_integer())
      order = std::max(order, n->as_number().to_uint32());
  const std::string title = json::Text(call.body, "Title", id);
  Value device = Value::object();
  device["Id"] = json::S(id);
  device["Title"] = json::S(title);
  device["Type"] = json::S(type);
  device["Enabled"] = Value::boolean(true);
  device["OrderNum"] = Value::number(order + 1);
  device["CustomAttributeValues"] = Value::object();
  if (const std::string key = DeviceSpecificKey(type); !key.empty()) device[key] = Value::object();
  for (const char* key : {"BuildVersion", "BuildDate", "HardwareFirmware", "FrontPanelFirmware"})
    device[key] = json::S("");
  device["AudioIoCount"] = Value::number(count);
  device["GPO"] = EmptyArray();
  device["SyncEnabled"] = Value::boolean(false);
  device["SyncPtpEnabled"] = Value::boolean(false);
  Value capabilities = Value::object();
  capabilities["RtpOverTcp"] = Value::boolean(false);
  if (json::Has(call.body, "SvcType")) capabilities["ServiceType"] = call.body.at("SvcType");
  device["Capabilities"] = capabilities;
  // A new device has never connected, so its states say so and its addresses stay empty.
  // "DeviceId" is empty in the record as well; DeviceStateOf fills in the real id when the state
  // is sent.
  for (const char* key : {"State", "ConnectionStateA1", "ConnectionStateA2", "ConnectionStateB1", "ConnectionStateB2"})
    device[key] = json::S("Disconnected");
  for (const char* key : {"IpAddr", "IpAddr2", "ClientRtpAddr", "ClientRtpAddr2", "DeviceId"})
    device[key] = json::S("");
  device["ServerRtpPort"] = Value::number(0);
  Value stream = Value::object();
  stream["ClientSide"] = Value::number(0);
  stream["ServerSide"] = Value::number(0);
  device["RtpStreamState"] = stream;
  Value abonents = Value::array();
  // For id "P1", title "Desk" and a count of 2 this makes "P1.01" titled "Desk 01" with
  // "AudioIoNum" 0, and "P1.02" titled "Desk 02" with 1: names count from 1, audio numbers from 0.
  for (std::uint32_t i = 0; i < count; ++i)
    json::Push(abonents, NewAbonent(data, device, id + "." + Pad2(i + 1), title + " " + Pad2(i + 1), i));
  device["Abonents"] = abonents;
  data.devices.Add(device);
  // Unlike the change note, this one carries the complete record with abonents and run-time state,
  // so a console can add the device from the note alone.
  Value note = json::Notification("DeviceCreateNotify");
  note["Info"] = device;
  call.Notify(note);
}

// The device leaves its connections first, then goes.
void DeleteDevice(Data& data, Call& call, const std::string& id) {
  // Takes the id as an argument rather than from the path because ReplaceDevice also uses it, to
  // remove the substitute.
  Value* device = data.devices.Find(id);
  if (!device) return call.Refuse(404, "Not found", "no device " + id);
  // The ids are copied out first, so the clean-up below works from a list of its own instead of
  // references into the record being taken apart.
  std::vector<std::string> abonentIds;
  for (const Value& abonent : device->at("Abonents").as_array()) abonentIds.push_back(json::Text(abonent, "Id"));
  // Connections are cleaned up while the device still exists, so consoles hear of the changed and
  // deleted connections before the device goes. Dropping the index entry and the SIP password
  // frees the id: a later abonent of that name does not inherit the old password.
  for (const std::string& abonentId : abonentIds) {
    RemoveAbonentFromConnections(data, call, abonentId);
    data.abonentDevice.erase(abonentId);
    data.sipPasswords.erase(abonentId);
  }
  data.monitored.erase(std::remove_if(data.monitored.begin(), data.monitored.end(),
                                      [&](const Value& entry) { return json::Text(entry, "DeviceId") == id; }),
                       data.monitored.end());
  // `device` must not be used from here on, since the record it points to is gone.
  data.devices.Remove(id);
  Value note = json::Notification("DeviceDeletedNotify");
  note["DeviceId"] = json::S(id);
  call.Notify(note);
}

void RemoveDevice(Data& data, Call& call) { DeleteDevice(data, call, call.params[0]); }

// Entries are matched to abonents by position, not by id. A layout shorter than the device's list
// changes the first abonents and leaves the rest: two entries on a device with four touch abonents
// 0 and 1.
void ChangeAudioIoLayout(Data& data, Call& call) {
  Value* device = data.devices.Find(call.params[0]);
  if (!device) return call.Refuse(404, "Not found", "no device " + call.params[0]);
  if (!call.NeedShape({{"AudioIoLayout", Kind::Array, true}})) return;
  auto& abonents = device->at("Abonents").as_array();
  const auto& layout = call.body.at("AudioIoLayout").as_array();
  if (layout.size() > abonents.size())
    return call.Refuse(400, "Bad request", "more layout entries than the device has abonents");
  // The entries are all checked before the loop below writes the first, so a bad third entry does
  // not leave two abonents changed.
  for (const Value& entry : layout) {
    const std::string why =
        json::CheckShape(entry, {{"AudioIoMode", Kind::String, true}, {"AudioIoNum", Kind::Integer, true}});
    if (!why.empty()) return call.Refuse(400, "Bad request", "\"AudioIoLayout\": " + why);
  }
  // Each abonent covered by the layout is notified, even when its mode and number stay the same.
  for (std::size_t i = 0; i < layout.size(); ++i) {
    abonents[i]["AudioIoMode"] = layout.at(i).at("AudioIoMode");
    abonents[i]["AudioIoNum"] = layout.at(i).at("AudioIoNum");
    call.Notify(AbonentNote(abonents[i]));
  }
}

// Requests the simulator accepts without a change it keeps: the devices must exist.
void DeviceAction(Data& data, Call& call) {
  // The route table uses this for "update_firmware": the request is acknowledged, and neither the
  // record nor a notification follows.
  if (!data.devices.Find(call.params[0])) return call.Refuse(404, "Not found", "no device " + call.params[0]);
  call.Ok();
}

void Identify(Data& data, Call& call) {
  if (!data.devices.Find(call.params[0])) return call.Refuse(404, "Not found", "no device " + call.params[0]);
  // The body is optional. It is also null when the text was not JSON, so such a request is
  // acknowledged too; a body that did parse must have the shape.
  if (!call.body.is_null() && !call.NeedShape({{"Id", Kind::String, true}, {"TimeForIdent", Kind::Integer}})) return;
  call.Ok();
}

// No state changes and no notification is sent; the handler just validates the list. The string
// test has to precede as_string, which throws for another kind. An empty array passes.
void RestartDevices(Data& data, Call& call) {
  if (!call.NeedJson()) return;
  if (!call.body.is_array()) return call.Refuse(400, "Bad request", "the body must be an array of device ids");
  for (const Value& id : call.body.as_array()) {
    if (!id.is_string()) return call.Refuse(400, "Bad request", "the body must be an array of device ids");
    if (!data.devices.Find(id.as_string())) return call.Refuse(404, "Not found", "no device " + id.as_string());
  }
  call.Ok();
}

void DeviceMetrics(Data& data, Call& call) {
  const std::string id = call.params[0];
  if (!data.devices.Find(id)) return call.Refuse(404, "Not found", "no device " + id);
  // A copy: the figures below are changed in it, and the template shared by the devices stays as
  // loaded.
  Value metrics = data.deviceMetrics;
  // The figures move on with every second answer, so a console sees both changed and unchanged ones.
  const std::int64_t step = (++data.metricsAnswers[id] - 1) / 2;
  // `step` is (n - 1) / 2 for the device's n-th answer: answers 1 and 2 give 0, 3 and 4 give 1, 5
  // and 6 give 2. The addition starts from the template each time, so the fifth answer shows the
  // template's count plus 100. Each device counts its own answers, and asking for metrics is what
  // moves the count.
  if (step > 0 && metrics.has_object_field("ServerSideState")) {
    Value& side = metrics["ServerSideState"];
    // The template comes from the fixture, so the members are tested first; without a numeric
    // "PacketsProcessed" the metrics are answered without moving figures.
    if (side.has_object_field("Sender") && side["Sender"].has_number_field("PacketsProcessed"))
      side["Sender"]["PacketsProcessed"] =
          Value::number(side["Sender"]["PacketsProcessed"].as_number().to_int64() + 50 * step);
  }
  metrics["DeviceId"] = json::S(id);
  metrics["Timestamp"] = Value::number(json::NowMilliseconds());
  call.OkJson(metrics);
}

// The substitute's network identity goes to the replaced device, which keeps its configuration,
// abonents and connections; the substitute's own record goes.
void ReplaceDevice(Data& data, Call& call) {
  if (!call.NeedShape({{"DeviceIdToReplace", Kind::String, true}, {"SubstituteDeviceId", Kind::String, true}})) return;
  const std::string oldId = json::Text(call.body, "DeviceIdToReplace");
  const std::string newId = json::Text(call.body, "SubstituteDeviceId");
  Value* replaced = data.devices.Find(oldId);
  Value* substitute = data.devices.Find(newId);
  if (!replaced) return call.Refuse(404, "Not found", "no device " + oldId);
  if (!substitute) return call.Refuse(404, "Not found", "no device " + newId);
  // Without this test the deletion below would remove the very device that is to be kept. It
  // stands after the lookups, so an unknown id named twice is answered with 404.
  if (oldId == newId) return call.Refuse(400, "Bad request", "a device cannot replace itself");
  if (json::Text(*replaced, "Type") != json::Text(*substitute, "Type"))
    return call.Refuse(400, "Bad request", "the substitute is of another type");
  // Taken by copy before the substitute is deleted. DeviceStateOf puts the substitute's id under
  // "DeviceId", which has to go or the merge would write it into the replaced device's record.
  Value identity = DeviceStateOf(*substitute);
  json::Erase(identity, "DeviceId");
  for (const char* key : {"BuildVersion", "BuildDate", "HardwareFirmware", "FrontPanelFirmware"})
    if (const Value* value = json::Find(*substitute, key)) identity[key] = *value;
  // This sends its own notes for the substitute's connections and for the device itself, so
  // consoles see the substitute disappear before the replaced device changes.
  DeleteDevice(data, call, newId);
  // Looked up again because the records lie in one vector: removing the substitute may shift them,
  // and the earlier pointer could then refer to another device.
  replaced = data.devices.Find(oldId);
  json::Merge(*replaced, identity);
  // Two notes are needed because the information and the state travel separately: firmware and
  // build members are in the first, addresses and connection states in the second.
  call.Notify(DeviceChangeNote(*replaced, EmptyArray(), EmptyArray()));
  Value note = json::Notification("DeviceStateNotify");
  note["Id"] = json::S(oldId);
  note["State"] = DeviceStateOf(*replaced);
  call.Notify(note);
}

// `start` alone decides the direction; a "MonitoredState" in the body is checked for its kind, but
// its value is not used.
void Monitor(Data& data, Call& call, bool start) {
  const std::string id = call.params[0];
  if (!data.devices.Find(id)) return call.Refuse(404, "Not found", "no device " + id);
  if (!call.NeedShape({{"DeviceId", Kind::String}, {"MonitoredState", Kind::String}})) return;
  auto& list = data.monitored;
  // An old entry is removed in both directions. Starting twice therefore leaves one entry, moved
  // to the end of the list, and stopping a device that is not monitored is no error.
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const Value& entry) { return json::Text(entry, "DeviceId") == id; }),
      list.end());
  if (start) {
    Value entry = Value::object();
    entry["DeviceId"] = json::S(id);
    entry["MonitoredState"] = json::S("Monitored");
    list.push_back(entry);
  }
  // The note carries the complete list rather than the difference. Value::array(n) makes n null
  // elements, which the loop then fills by index.
  Value config = Value::object();
  config["Info"] = Value::array(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) config["Info"][i] = list[i];
  Value note = json::Notification("MonitorDeviceChangeNotify");
  note["Config"] = config;
  call.Notify(note);
  // The panel and the direction are also returned to the caller in the answer, apart from the
  // notification text.
  call.answer.monitoring.emplace_back(id, start);
}

// ---- abonents

void ChangeOneAbonent(Data& data, Call& call) {
  // Checks ownership, then leaves the work and the notifications to ChangeAbonent. A "DeviceId"
  // may be named if it is the abonent's present device; another one is refused rather than
  // ignored, since abonents do not move.
  if (!call.NeedShape(AbonentShape())) return;
  const std::string id = json::Text(call.body, "Id");
  Value* device = nullptr;
  Value* abonent = AbonentOf(data, id, &device);
  if (!abonent) return call.Refuse(404, "Not found", "no abonent " + id);
  if (json::Has(call.body, "DeviceId") && json::Text(call.body, "DeviceId") != json::Text(*device, "Id"))
    return call.Refuse(400, "Bad request", "abonent " + id + " belongs to device " + json::Text(*device, "Id"));
  ChangeAbonent(data, call, *abonent, call.body);
}

void ChangeOperatorData(Data& data, Call& call) {
  if (!call.NeedShape({{"Id", Kind::String, true},
                       {"DeviceId", Kind::String},
                       {"InGain", Kind::Number},
                       {"OutGain", Kind::Number},
                       {"Alias", Kind::String},
                       {"Comment", Kind::String},
                       {"TestMode", Kind::String}}))
    return;
  const std::string id = json::Text(call.body, "Id");
  Value* abonent = AbonentOf(data, id);
  if (!abonent) return call.Refuse(404, "Not found", "no abonent " + id);
  // The patch is built from these five members alone, so anything else in the body has no effect.
  // As it is merged directly and not through ChangeAbonent, this request cannot touch passwords,
  // detectors or meters.
  Value patch = Value::object();
  for (const char* key : {"InGain", "OutGain", "Alias", "Comment", "TestMode"})
    if (const Value* value = json::Find(call.body, key)) patch[key] = *value;
  json::Merge(*abonent, patch);
  call.Notify(AbonentNote(*abonent));
}

void CreateAbonent(Data& data, Call& call) {
  if (!call.NeedShape({{"Id", Kind::String, true},
                       {"Title", Kind::String},
                       {"DeviceId", Kind::String, true},
                       {"DectSpecific", Kind::Object}}))
    return;
  const std::string id = json::Text(call.body, "Id");
  const std::string deviceId = json::Text(call.body, "DeviceId");
  Value* device = data.devices.Find(deviceId);
  if (!device) return call.Refuse(404, "Not found", "no device " + deviceId);
  if (id.empty()) return call.Refuse(400, "Bad request", "a new abonent needs an \"Id\"");
  // The index covers the abonents of all devices, so an id has to be unique across the whole
  // intercom and not just within its device.
  if (data.abonentDevice.count(id)) return call.Refuse(409, "Conflict", "abonent " + id + " exists");
  auto& abonents = device->at("Abonents").as_array();
  // One above the highest audio number in use, or 0 for the first abonent. Gaps are not filled:
  // with 0 and 3 taken the next is 4.
  std::uint32_t next = 0;
  for (const Value& other : abonents)
    if (const Value* n = json::Find(other, "AudioIoNum"); n && n->is_integer())
      next = std::max(next, n->as_number().to_uint32() + 1);
  Value abonent = NewAbonent(data, *device, id, json::Text(call.body, "Title", id), next);
  // On a DECT device NewAbonent has already made an empty part, and the request's members are
  // merged into it. On a device of another type the part is created here.
  if (const Value* dect = json::Find(call.body, "DectSpecific")) {
    Value part = json::Has(abonent, "DectSpecific") ? abonent.at("DectSpecific") : Value::object();
    json::Merge(part, *dect);
    abonent["DectSpecific"] = part;
  }
  // NewAbonent has entered the id in the index; this step puts the record into the device, after
  // which AbonentOf can find it.
  json::Push(device->at("Abonents"), abonent);
  Value added = Value::array();
  json::Push(added, abonent);
  call.Notify(DeviceChangeNote(*device, added, EmptyArray()));
}

void RemoveAbonent(Data& data, Call& call) {
  if (!call.NeedShape({{"Id", Kind::String, true}, {"DeviceId", Kind::String, true}})) return;
  const std::string id = json::Text(call.body, "Id");
  const std::string deviceId = json::Text(call.body, "DeviceId");
  // Both ids have to agree. The index answers both questions at once: whether the abonent exists
  // and whether it is on this device.
  const auto it = data.abonentDevice.find(id);
  if (it == data.abonentDevice.end() || it->second != deviceId)
    return call.Refuse(404, "Not found", "device " + deviceId + " has no abonent " + id);
  // Connections, detector and echo-canceller pairs go while the abonent still exists, so their
  // notes precede the one that reports the abonent removed.
  RemoveAbonentFromConnections(data, call, id);
  Value* device = data.devices.Find(deviceId);
  json::RemoveIf((*device)["Abonents"], [&](const Value& abonent) { return json::Text(abonent, "Id") == id; });
  // The index entry goes together with the record, which keeps the two in step and frees the id
  // for a new abonent.
  data.abonentDevice.erase(id);
  data.sipPasswords.erase(id);
  Value removed = Value::array();
  json::Push(removed, json::S(id));
  call.Notify(DeviceChangeNote(*device, EmptyArray(), removed));
}

// Calls are not simulated: the abonent must be a SIP line, and a call needs an address.
void SipCall(Data& data, Call& call, bool makeCall) {
  const std::string id = call.params[0];
  const Value* abonent = AbonentOf(data, id);
  if (!abonent) return call.Refuse(404, "Not found", "no abonent " + id);
  // The part is created with the abonents of a "SipProxy" device, so its presence marks a SIP
  // line.
  if (!json::Has(*abonent, "SipProxySpecific"))
    return call.Refuse(400, "Bad request", "abonent " + id + " is no SIP line");
  // A plain search in the query as it was sent: the name has to be there, but the address after it
  // is not examined. Hanging up needs no address.
  if (makeCall && call.request.query.find("sip_address=") == std::string::npos)
    return call.Refuse(400, "Bad request", "\"sip_address\" is missing");
  call.Ok();
}

// ---- intercom connections

void GetConnections(Data& data, Call& call) {
  // Kept like the device list: serialized at the first request, then shared until the entry is
  // emptied.
  auto& cached = data.answers["connections"];
  if (!cached) cached = std::make_shared<const std::string>(data.connections.ToArray().serialize());
  call.answer.status = 200;
  call.answer.sharedBody = cached;
}

// An end of a connection: its abonent must exist; what the console would otherwise switch off by
// omission is filled in.
bool CheckEnds(Data& data, Call& call, const Value& ends) {
  // Writes the refusal itself, so callers just return on false. Both callers run it over the whole
  // request before they store anything.
  for (const Value& end : ends.as_array()) {
    const std::string why = json::CheckShape(
        end,
        {{"AbonentId", Kind::String, true}, {"Type", Kind::String}, {"IoMode", Kind::String}, {"Slot", Kind::Object}});
    if (!why.empty()) {
      call.Refuse(400, "Bad request", "\"Abonents\": " + why);
      return false;
    }
    // An end without a "Type" is taken for an abonent. "Abonent" and "Group" ends must name
    // something that exists; an end of another type passes without a lookup.
    const std::string type = json::Text(end, "Type", "Abonent");
    const std::string id = json::Text(end, "AbonentId");
    if (type == "Abonent" && !data.abonentDevice.count(id)) {
      call.Refuse(404, "Not found", "no abonent " + id);
      return false;
    }
    if (type == "Group" && !data.groups.Find(id)) {
      call.Refuse(404, "Not found", "no group " + id);
      return false;
    }
  }
  return true;
}

// Fills gaps only and never overwrites a mode that is there. ChangeConnections calls it after the
// stored ends have been merged in, so a known end keeps its stored mode and the default goes to
// ends that have none.
void CompleteEnds(Value& ends) {
  for (Value& end : ends.as_array())
    if (!json::Has(end, "IoMode")) end["IoMode"] = json::S("Io");
}

// The common check of the three writing handlers: `ids` selects the form used for deleting, an
// array of id strings, otherwise the elements are connection records. An empty array is refused in
// both forms. The refusal is already written when it returns false.
bool ConnectionList(Call& call, bool ids) {
  if (!call.NeedJson()) return false;
  if (!call.body.is_array() || call.body.size() == 0) {
    call.Refuse(400, "Bad request", ids ? "the body must be an array of connection ids" : "the body must be an array");
    return false;
  }
  for (const Value& element : call.body.as_array()) {
    const std::string why = ids ? (element.is_string() ? "" : "every element must be a connection id")
                                : json::CheckShape(element, ConnectionShape());
    if (!why.empty()) {
      call.Refuse(400, "Bad request", why);
      return false;
    }
  }
  return true;
}

void CreateConnections(Data& data, Call& call) {
  if (!ConnectionList(call, false)) return;
  // Finds an id used twice within the same request, which the stored collection cannot show yet:
  // the second insert of "c1" fails and the request is refused with 409. Connections without an id
  // are left out, as they get generated ones below.
  std::set<std::string> ids;
  for (const Value& connection : call.body.as_array()) {
    const std::string id = json::Text(connection, "Id");
    if (!id.empty() && (data.connections.Find(id) || !ids.insert(id).second))
      return call.Refuse(409, "Conflict", "connection " + id + " exists");
    if (const Value* ends = json::Find(connection, "Abonents"); ends && !CheckEnds(data, call, *ends)) return;
  }
  // Each connection is copied, so the defaults go into the copy that is stored and sent, and the
  // parsed request stays as it came.
  for (Value connection : call.body.as_array()) {
    if (json::Text(connection, "Id").empty()) connection["Id"] = json::S(NewId(data, "conn"));
    if (!json::Has(connection, "ConnectionType")) connection["ConnectionType"] = json::S("PartnerConnection");
    // The matrix names its commutation; a connection that names none was made in the console's
    // connections tab.
    if (!json::Has(connection, "CommutationType")) connection["CommutationType"] = json::S("Intercom");
    if (!json::Has(connection, "Abonents")) connection["Abonents"] = EmptyArray();
    if (!json::Has(connection, "CustomAttributeValues")) connection["CustomAttributeValues"] = Value::object();
    // Author and time are set by the server and replace what the request says. Without a login the
    // author in the request, if any, is left as it is.
    if (!call.request.login.empty()) connection["UserCreated"] = json::S(call.request.login);
    connection["DateCreated"] = json::S(json::Stamp(json::NowMilliseconds()));
    CompleteEnds(connection["Abonents"]);
    // Stored and sent after the defaults are in place, so the note shows exactly the record a
    // later read returns, generated id included.
    data.connections.Add(connection);
    call.Notify(ConnectionNote("TolIntercomConnectionCreateNotify", connection));
  }
}

// A change keeps what it does not name: an end that is named again keeps its members.
void ChangeConnections(Data& data, Call& call) {
  if (!ConnectionList(call, false)) return;
  // The whole request is checked first, so one unknown connection or end leaves the others
  // unchanged too. An empty id matches no record and is refused here.
  for (const Value& connection : call.body.as_array()) {
    const std::string id = json::Text(connection, "Id");
    if (!data.connections.Find(id)) return call.Refuse(404, "Not found", "no connection " + id);
    if (const Value* ends = json::Find(connection, "Abonents"); ends && !CheckEnds(data, call, *ends)) return;
  }
  for (const Value& change : call.body.as_array()) {
    Value& stored = *data.connections.Find(json::Text(change, "Id"));
    Value patch = change;
    // The new list is built from the ends the request names. One that was there before starts from
    // its stored members and takes the new ones on top: if the request gives just an "AbonentId"
    // and a "Slot", the end keeps its stored "IoMode". A stored end that the request leaves out is
    // not carried into the new list.
    if (const Value* ends = json::Find(change, "Abonents")) {
      Value merged = Value::array();
      for (const Value& end : ends->as_array()) {
        Value next = end;
        for (const Value& old : stored.at("Abonents").as_array())
          if (json::Text(old, "AbonentId") == json::Text(end, "AbonentId")) {
            next = old;
            json::Merge(next, end);
          }
        json::Push(merged, next);
      }
      CompleteEnds(merged);
      patch["Abonents"] = merged;
    }
    // The collection finds the record by this id, so the merge must not write to it.
    json::Erase(patch, "Id");
    json::Merge(stored, patch);
    call.Notify(ConnectionNote("TolIntercomConnectionChangeNotify", stored));
  }
}

void DeleteConnections(Data& data, Call& call) {
  if (!ConnectionList(call, true)) return;
  // A first pass over the ids, so that an unknown one refuses the request before anything is
  // deleted. It does not notice repeats: for ["c1", "c1"] both lookups succeed, and the second
  // pass then removes and reports "c1" once.
  for (const Value& id : call.body.as_array())
    if (!data.connections.Find(id.as_string())) return call.Refuse(404, "Not found", "no connection " + id.as_string());
  for (const Value& id : call.body.as_array()) {
    if (!data.connections.Remove(id.as_string())) continue;  // named twice
    Value note = json::Notification("TolIntercomConnectionDeleteNotify");
    note["ConnectionId"] = id;
    call.Notify(note);
  }
}

// ---- inputs and outputs

// Inputs live in the device's state ("GPI"), outputs in its information ("GPO").
void GetGpio(Data& data, Call& call, const char* key) {
  // `key` is "GPI" or "GPO". A device that has no such list answers [] instead of an error; newly
  // created devices, for instance, have no "GPI".
  const Value* device = data.devices.Find(call.params[0]);
  if (!device) return call.Refuse(404, "Not found", "no device " + call.params[0]);
  const Value* list = json::Find(*device, key);
  call.OkJson(list && list->is_array() ? *list : EmptyArray());
}

void ChangeGpio(Data& data, Call& call, const char* key) {
  Value* device = data.devices.Find(call.params[0]);
  if (!device) return call.Refuse(404, "Not found", "no device " + call.params[0]);
  if (!call.NeedJson()) return;
  if (!call.body.is_array()) return call.Refuse(400, "Bad request", "the body must be an array");
  // The body is the complete new list, not a patch: an entry left out counts as deleted. Keying by
  // "Index" sorts the entries, and when an index is named twice the later entry wins.
  std::map<std::uint32_t, Value> next;
  for (const Value& entry : call.body.as_array()) {
    const std::string why = json::CheckShape(
        entry,
        {{"Index", Kind::Integer, true}, {"Name", Kind::String}, {"Value", Kind::Bool}, {"UserValue", Kind::String}});
    if (!why.empty()) return call.Refuse(400, "Bad request", why);
    // Tested before the conversion to unsigned, which would turn -1 into 4294967295 and store it
    // as a valid index.
    if (entry.at("Index").as_integer() < 0) return call.Refuse(400, "Bad request", "\"Index\" below 0");
    next[entry.at("Index").as_number().to_uint32()] = entry;
  }
  std::map<std::uint32_t, Value> before;
  if (const Value* list = json::Find(*device, key); list && list->is_array())
    for (const Value& entry : list->as_array()) before[entry.at("Index").as_number().to_uint32()] = entry;
  Value created = Value::array(), changed = Value::array(), deleted = Value::array();
  // Compares the lists by index. With 0 and 1 stored and a request naming a different 1 and a new
  // 2, `created` holds 2, `changed` holds 1 and `deleted` holds 0. An entry equal in all its
  // members appears in none of them.
  for (const auto& [index, entry] : next) {
    const auto old = before.find(index);
    if (old == before.end()) {
      json::Push(created, entry);
    } else if (old->second != entry) {
      json::Push(changed, entry);
    }
  }
  // Deleted entries are reported by their index alone, while created and changed ones are reported
  // whole.
  for (const auto& [index, entry] : before)
    if (!next.count(index)) json::Push(deleted, Value::number(index));
  Value list = Value::array();
  for (const auto& [index, entry] : next) json::Push(list, entry);
  (*device)[key] = list;
  // The key serves as the prefix of the notification type and as the member that holds the items:
  // "GPI" gives "GPICreateNotify" with its list under "GPI".
  const std::string kind = key;
  const auto note = [&](const char* what, const Value& items) {
    // An empty group sends nothing, so storing the same list again is silent.
    if (items.size() == 0) return;
    Value n = json::Notification(kind + what);
    n["DeviceId"] = json::S(call.params[0]);
    n[kind] = items;
    call.Notify(n);
  };
  note("CreateNotify", created);
  note("ChangeNotify", changed);
  note("DeleteNotify", deleted);
}

}  // namespace

// Member by member: the abonents are not copied only to be dropped.
Value DeviceInfoOf(const Value& device) {
  // Whatever is neither a state key nor the abonents counts as information, so a member this code
  // does not know is passed on here instead of being lost.
  Value info = Value::object();
  for (const auto& [key, member] : device.as_object())
    if (key != "Abonents" && !StateKeys().count(key)) info[key] = member;
  return info;
}

Value DeviceStateOf(const Value& device) {
  // State members the record does not have are left out, not sent as null.
  Value state = Value::object();
  for (const std::string& key : StateKeys())
    if (const Value* value = json::Find(device, key)) state[key] = *value;
  // Set last, so it replaces the stored "DeviceId", which is an empty string in a device made by
  // CreateDevice.
  state["DeviceId"] = device.at("Id");
  return state;
}

// Passwords that reach the server stay in its memory, never in a record it answers.
Value StripSecrets(Data& data, const std::string& kind, Value record) {
  // Works on its own copy and returns it without the password, so the caller must store the
  // returned record and not the one it passed in. Abonents and mail servers are kept by "Id",
  // users by "Name"; that member has to be present, or the password ends up under the wrong key.
  // Another `kind` comes back unchanged.
  if (kind == "abonent") {
    // The password is nested in the SIP part. `sip` points into the copy, so erasing through it
    // changes the record that is returned; the rest of the part stays.
    if (Value* sip = json::Find(record, "SipProxySpecific"); sip && json::Has(*sip, "Password")) {
      data.sipPasswords[json::Text(record, "Id")] = json::Text(*sip, "Password");
      sip->erase("Password");
    }
  } else if (kind == "user") {
    if (json::Has(record, "Password")) {
      data.passwords[json::Text(record, "Name")] = json::Text(record, "Password");
      record.erase("Password");
    }
  } else if (kind == "mail") {
    if (json::Has(record, "Password")) {
      data.mailPasswords[json::Text(record, "Id")] = json::Text(record, "Password");
      record.erase("Password");
    }
  }
  return record;
}

void RemoveAbonentFromConnections(Data& data, Call& call, const std::string& abonentId) {
  // Connections to delete are noted first and removed after the loop, because removing one while
  // walking through the items would upset the iteration.
  std::vector<std::string> gone;
  for (Value& connection : data.connections.Items()) {
    auto& ends = connection.at("Abonents").as_array();
    const auto named = [&](const Value& end) { return json::Text(end, "AbonentId") == abonentId; };
    if (std::none_of(ends.begin(), ends.end(), named)) continue;
    // A group goes on as long as an end remains: with three ends and one match it is changed and
    // keeps two. If every end names the abonent it would be left empty, so it is deleted like a
    // connection of another type.
    const bool group = json::Text(connection, "ConnectionType") == "GroupConnection";
    if (group && static_cast<std::size_t>(std::count_if(ends.begin(), ends.end(), named)) < ends.size()) {
      json::RemoveIf(connection["Abonents"], named);
      call.Notify(ConnectionNote("TolIntercomConnectionChangeNotify", connection));
    } else {
      gone.push_back(json::Text(connection, "Id"));
    }
  }
  for (const std::string& id : gone) {
    data.connections.Remove(id);
    Value note = json::Notification("TolIntercomConnectionDeleteNotify");
    note["ConnectionId"] = json::S(id);
    call.Notify(note);
  }
  // Its sine detector and its echo-canceller pairs go with it.
  if (data.sineStates.Remove(abonentId)) {
    // Reached only if the abonent had a detector, so removing one without it sends no such note.
    Value note = json::Notification("SinusDetectorAbonentStateDeletedNotify");
    note["AbonentId"] = json::S(abonentId);
    call.Notify(note);
  }
  // A pair goes when the abonent is on either side of it, as the processed one or as the
  // reference. The configuration may lack the list, hence the tests.
  if (Value* items = json::Find(data.echo, "EchoCancellerItems"); items && items->is_array()) {
    const auto before = items->size();
    json::RemoveIf(*items, [&](const Value& item) {
      return json::Text(item, "AbonentId") == abonentId || json::Text(item, "RefAbonentId") == abonentId;
    });
    // The size shows whether a pair was removed; if none was, the configuration is unchanged and
    // no note is sent.
    if (items->size() != before) {
      Value note = json::Notification("InterchannelEchoCancellerConfigChangeNotify");
      note["Info"] = data.echo;
      call.Notify(note);
    }
  }
}

std::vector<Route> DeviceRoutes() {
  // Each "{}" fills the next entry of call.params, so a handler that reads params[0] must stand
  // behind a pattern with a "{}". Lambdas bind the extra argument where one function serves two
  // routes, such as start and stop. No entry sets needsSession, so they all keep its default and
  // require a session.
  return {
      {"GET", "/api/devices", GetDevices},
      {"GET", "/api/device_states", GetDeviceStates},
      {"PUT", "/api/device", ChangeDevice},
      {"POST", "/api/device", CreateDevice},
      {"DELETE", "/api/device/{}", RemoveDevice},
      {"PUT", "/api/device/{}/abonents_audio_io_layout", ChangeAudioIoLayout},
      {"PUT", "/api/restart_devices", RestartDevices},
      {"PUT", "/api/device/{}/update_firmware", DeviceAction},
      {"PUT", "/api/device/{}/identify", Identify},
      {"GET", "/api/device/{}/metrics", DeviceMetrics},
      {"POST", "/api/replace_device", ReplaceDevice},
      {"PUT", "/api/device_monitored/{}/start", [](Data& d, Call& c) { Monitor(d, c, true); }},
      {"PUT", "/api/device_monitored/{}/stop", [](Data& d, Call& c) { Monitor(d, c, false); }},
      {"PUT", "/api/abonent", ChangeOneAbonent},
      {"PUT", "/api/abonent/operator_data", ChangeOperatorData},
      {"POST", "/api/abonent", CreateAbonent},
      {"DELETE", "/api/abonent", RemoveAbonent},
      {"PUT", "/api/abonent/{}/sip/make_call", [](Data& d, Call& c) { SipCall(d, c, true); }},
      {"PUT", "/api/abonent/{}/sip/hangup", [](Data& d, Call& c) { SipCall(d, c, false); }},
      {"GET", "/api/tol_intercom/connections", GetConnections},
      {"POST", "/api/tol_intercom/connections", CreateConnections},
      {"PUT", "/api/tol_intercom/connections", ChangeConnections},
      {"DELETE", "/api/tol_intercom/connections", DeleteConnections},
      {"GET", "/api/gpi/{}", [](Data& d, Call& c) { GetGpio(d, c, "GPI"); }},
      {"GET", "/api/gpo/{}", [](Data& d, Call& c) { GetGpio(d, c, "GPO"); }},
      {"PUT", "/api/gpi/{}", [](Data& d, Call& c) { ChangeGpio(d, c, "GPI"); }},
      {"PUT", "/api/gpo/{}", [](Data& d, Call& c) { ChangeGpio(d, c, "GPO"); }},
  };
}

}  // namespace sim::state
