// The stateful side's users, mail, matrix groups and layouts, custom attributes, PFL, trunks,
// server-wide settings, automation, diagnostics and the reads of the two servers.
#include <algorithm>

#include "SimStateData.h"

namespace sim::state {

namespace {

using json::Kind;

// The closed set of role names. KnownRole compares against it exactly, so "operator" in lower case
// is refused with a 400.
const std::vector<std::string>& Roles() {
  static const std::vector<std::string> roles = {"Abonent", "Operator", "Coordinator", "Voder"};
  return roles;
}

void Answer(Call& call, const Value& value) { call.OkJson(value); }

// Finds a user by exact name with a scan from the front. The result points into data.users, so
// ChangeUser-style writes through such a pointer change the stored record; nullptr means that no
// user has the name.
Value* UserOfName(Data& data, const std::string& name) {
  for (Value& user : data.users.Items())
    if (json::Text(user, "Name") == name) return &user;
  return nullptr;
}

// Builds a notification of the given type with the value under one key. Notices that carry a bare
// id instead, such as "UserDeleteNotify", are put together by hand.
Value Payload(const char* type, const char* key, const Value& value) {
  Value note = json::Notification(type);
  note[key] = value;
  return note;
}

// ---- users

const std::vector<json::Member>& UserShape(bool create) {
  // The two lists differ in the required member alone: creating needs a "Name" and may leave out
  // the "Id", while changing needs the "Id" to find the record and may leave out the "Name".
  static const std::vector<json::Member> created = {
      {"Id", Kind::String},          {"Name", Kind::String, true},   {"Password", Kind::String},
      {"Role", Kind::String},        {"Permissions", Kind::Array},   {"Blocked", Kind::Bool},
      {"BlockReason", Kind::String}, {"UnblockTime", Kind::Integer}, {"PasswordExpirationTime", Kind::Integer}};
  static const std::vector<json::Member> changed = {
      {"Id", Kind::String, true},    {"Name", Kind::String},         {"Password", Kind::String},
      {"Role", Kind::String},        {"Permissions", Kind::Array},   {"Blocked", Kind::Bool},
      {"BlockReason", Kind::String}, {"UnblockTime", Kind::Integer}, {"PasswordExpirationTime", Kind::Integer}};
  return create ? created : changed;
}

// Writes the refusal itself, so a caller just returns on false. A body without "Role" passes,
// because the role is optional both on creation and on change.
bool KnownRole(Call& call) {
  if (!json::Has(call.body, "Role")) return true;
  const std::string role = json::Text(call.body, "Role");
  if (std::find(Roles().begin(), Roles().end(), role) != Roles().end()) return true;
  call.Refuse(400, "Bad request", "no role " + role);
  return false;
}

// Makes the extra part of an audit entry. The details go in as serialized text, not as a nested
// object: a new user ann gives a "Value" string like {"Login":"ann","Role":"Operator"}. When
// values is not an object, "Value" is left out. "Id" is read unconditionally, so the user passed
// in must have one.
Value AuditUser(const Value& user, const Value& values = {}) {
  Value extra = Value::object();
  extra["TaggedUserId"] = user.at("Id");
  if (json::Has(user, "Name")) extra["TaggedUserName"] = user.at("Name");
  if (values.is_object()) extra["Value"] = json::S(values.serialize());
  return extra;
}

void CreateUser(Data& data, Call& call) {
  // Both checks answer the request themselves when they fail, and the || skips the role check once
  // the shape is refused, so a request gets one refusal.
  if (!call.NeedShape(UserShape(true)) || !KnownRole(call)) return;
  Value user = call.body;
  const std::string name = json::Text(user, "Name");
  // The shape demands that "Name" is there but an empty string still fits it, hence this second
  // check.
  if (name.empty()) return call.Refuse(400, "Bad request", "a user needs a \"Name\"");
  // An id sent by the client is kept; a missing or empty one is replaced by a new one. This has to
  // come before the duplicate check, which looks up the final id.
  if (json::Text(user, "Id").empty()) user["Id"] = json::S(NewId(data, "u"));
  // Ids and names must both be unique: records are found by id, while passwords and UI filters are
  // keyed by name.
  if (data.users.Find(json::Text(user, "Id")) || UserOfName(data, name))
    return call.Refuse(409, "Conflict", "user " + name + " exists");
  // The stripped copy takes the place of the body before anything is stored or sent, so the
  // collection, the notification and the audit entry all work from the same stripped record.
  user = StripSecrets(data, "user", user);
  data.users.Add(user);
  call.Notify(Payload("UserCreateNotify", "Info", user));
  Value values = Value::object();
  values["Login"] = json::S(name);
  // The audit entry says "Operator" when the body gives no role; the default is not written into
  // the user record here.
  values["Role"] = json::S(json::Text(user, "Role", "Operator"));
  AddAudit(data, "CreateUser", call.request.login, true, AuditUser(user, values));
}

// Changes a user by merging the sent members into the stored record. All refusals come before the
// first write, so a refused request leaves passwords and record as they were.
void ChangeUser(Data& data, Call& call) {
  if (!call.NeedShape(UserShape(false)) || !KnownRole(call)) return;
  const std::string id = json::Text(call.body, "Id");
  Value* user = data.users.Find(id);
  if (!user) return call.Refuse(404, "Not found", "no user " + id);
  // Copied out now because the merge below overwrites the record that user points to, and the
  // audit entries need the old value.
  const std::string oldName = json::Text(*user, "Name");
  // A body without "Name" keeps the old name, while one with an empty "Name" reaches the refusal
  // below.
  const std::string newName = json::Text(call.body, "Name", oldName);
  if (newName.empty()) return call.Refuse(400, "Bad request", "a user needs a \"Name\"");
  // The lookup runs only for a real rename; otherwise the user would be found under its own name
  // and conflict with itself.
  if (newName != oldName && UserOfName(data, newName))
    return call.Refuse(409, "Conflict", "user " + newName + " exists");
  // "Operator" stands in for a missing role both here and after the merge. A user without "Role"
  // who is sent "Role":"Operator" therefore counts as unchanged, and no "ChangeUserRole" entry is
  // written.
  const std::string oldRole = json::Text(*user, "Role", "Operator");
  if (newName != oldName) {
    // Passwords are keyed by user name, so a rename must move the entry, or the login under the
    // new name would have no password. A user without a stored password has nothing to move.
    if (const auto it = data.passwords.find(oldName); it != data.passwords.end()) {
      data.passwords[newName] = it->second;
      data.passwords.erase(it);
    }
  }
  Value patch = call.body;
  // Set even when the body had no "Name", so that StripSecrets gets a patch that carries the
  // user's final name.
  patch["Name"] = json::S(newName);
  // Must be read before StripSecrets, since the patch that comes back is not the one the client
  // sent.
  const bool newPassword = json::Has(patch, "Password");
  patch = StripSecrets(data, "user", patch);
  // The record was found by this id, so the merge has no need to touch the member that the
  // collection looks it up by.
  json::Erase(patch, "Id");
  json::Merge(*user, patch);
  // One notification covers the whole change, but the audit gets a separate entry for each kind: a
  // request with a new name, a new role and a password writes three.
  call.Notify(Payload("UserChangeNotify", "Info", *user));
  if (newName != oldName) {
    Value values = Value::object();
    values["OldName"] = json::S(oldName);
    values["NewName"] = json::S(newName);
    // Written after the merge, so "TaggedUserName" already holds the new name; the old one
    // survives only in the "OldName" detail.
    AddAudit(data, "ChangeUserName", call.request.login, true, AuditUser(*user, values));
  }
  if (const std::string role = json::Text(*user, "Role", "Operator"); role != oldRole) {
    Value values = Value::object();
    values["OldRole"] = json::S(oldRole);
    values["NewRole"] = json::S(role);
    AddAudit(data, "ChangeUserRole", call.request.login, true, AuditUser(*user, values));
  }
  if (newPassword) AddAudit(data, "ResetUserPassword", call.request.login, true, AuditUser(*user));
}

// Removes a user with what is stored under its name. The id comes from the path, the name from the
// record, so everything that needs the record has to happen before it is removed.
void RemoveUser(Data& data, Call& call) {
  const std::string id = call.params[0];
  const Value* user = data.users.Find(id);
  if (!user) return call.Refuse(404, "Not found", "no user " + id);
  // Built as a separate value now: after Remove the pointer must not be used, and the audit entry
  // is written last.
  const Value extra = AuditUser(*user);
  // The password and the UI filters are keyed by name, not id. Left behind, they would pass to the
  // next user created with the same name.
  data.passwords.erase(json::Text(*user, "Name"));
  data.uiFilters.erase(json::Text(*user, "Name"));
  data.users.Remove(id);
  Value note = json::Notification("UserDeleteNotify");
  note["UserId"] = json::S(id);
  call.Notify(note);
  AddAudit(data, "DeleteUser", call.request.login, true, extra);
}

// Works without a session: the old password is the proof.
void ChangePassword(Data& data, Call& call) {
  if (!call.NeedShape({{"Login", Kind::String, true},
                       {"OldPassword", Kind::String, true},
                       {"NewPassword", Kind::String, true},
                       {"WorkstationId", Kind::String}}))
    return;
  const std::string login = json::Text(call.body, "Login");
  const auto it = data.passwords.find(login);
  // An unknown login, a user without a stored password and a wrong old password all end in the
  // same answer, so the client cannot tell them apart. The order matters: the iterator is compared
  // with end() before it is read.
  if (!UserOfName(data, login) || it == data.passwords.end() || it->second != json::Text(call.body, "OldPassword")) {
    // The failed attempt is logged under the login as it was typed, which may belong to no user;
    // so the entry holds a reason and no tagged user.
    AddAudit(data, "ChangeUserPassword", login, false, [] {
      Value reason = Value::object();
      reason["Reason"] = json::S("Wrong login or password");
      return reason;
    }());
    return call.Refuse(400, "Wrong password", "the login or the old password is wrong");
  }
  // Checked after the old password, so an empty new password is reported only to a caller who knew
  // the old one. This refusal leaves no audit entry.
  if (json::Text(call.body, "NewPassword").empty()) return call.Refuse(400, "Bad request", "the new password is empty");
  it->second = json::Text(call.body, "NewPassword");
  // The lookup can be dereferenced without a check because the condition above has already found a
  // user with this login.
  AddAudit(data, "ChangeUserPassword", login, true, AuditUser(*UserOfName(data, login)));
  call.Ok();
}

// The login comes with the request and is looked up on each call, so a login whose user has since
// been removed gets a 404.
void CurrentUser(Data& data, Call& call) {
  Value* user = UserOfName(data, call.request.login);
  if (!user) return call.Refuse(404, "Not found", "no user " + call.request.login);
  Answer(call, *user);
}

// ---- mail

Value MailConfig(const Data& data) {
  // "DefaultSrvId" is left out when there is no default, not sent as null. RemoveMailServer sets
  // the default to null to reach this state.
  Value config = Value::object();
  config["MailServers"] = data.mailServers.ToArray();
  if (!data.mailDefault.is_null()) config["DefaultSrvId"] = data.mailDefault;
  return config;
}

// Nothing is required here, because the callers treat a missing "Id" differently: CreateMailServer
// makes one up, while ChangeMailConfig leaves it to Collection::Add to turn the server down.
const std::vector<json::Member>& MailServerShape() {
  static const std::vector<json::Member> shape = {
      {"Id", Kind::String},    {"UserAssignedName", Kind::String}, {"MailServerAddress", Kind::String},
      {"Port", Kind::Integer}, {"Username", Kind::String},         {"Password", Kind::String},
      {"WithTLS", Kind::Bool}, {"SslTlsVersion", Kind::String}};
  return shape;
}

void ChangeMailConfig(Data& data, Call& call) {
  if (!call.NeedShape({{"MailServers", Kind::Array}, {"DefaultSrvId", Kind::String}})) return;
  // The work is done on a copy, which replaces the stored list only after the last check. If the
  // third of three servers is bad, the request is refused and the stored servers stay as they
  // were.
  Collection servers = data.mailServers;
  if (const Value* list = json::Find(call.body, "MailServers")) {
    // A list in the body replaces the whole set, so a server it does not name is gone; without a
    // list the present servers are kept.
    servers = Collection("Id");
    for (const Value& server : list->as_array()) {
      const std::string why = json::CheckShape(server, MailServerShape());
      if (!why.empty()) return call.Refuse(400, "Bad request", "\"MailServers\": " + why);
      if (!servers.Add(server)) return call.Refuse(400, "Bad request", "a mail server without a new \"Id\"");
    }
  }
  // The default is looked up in the new list, not the stored one, so one request can bring in a
  // server and make it the default.
  if (json::Has(call.body, "DefaultSrvId") && !servers.Find(json::Text(call.body, "DefaultSrvId")))
    return call.Refuse(404, "Not found", "no mail server " + json::Text(call.body, "DefaultSrvId"));
  // StripSecrets is given data as well, so it waits until no refusal can follow.
  for (Value& server : servers.Items()) server = StripSecrets(data, "mail", server);
  data.mailServers = std::move(servers);
  if (json::Has(call.body, "DefaultSrvId")) data.mailDefault = call.body.at("DefaultSrvId");
  call.Notify(Payload("MailConfigChangeNotify", "MailConfig", MailConfig(data)));
}

void CreateMailServer(Data& data, Call& call) {
  if (!call.NeedShape(MailServerShape())) return;
  Value server = call.body;
  if (json::Text(server, "Id").empty()) server["Id"] = json::S(NewId(data, "mail"));
  if (data.mailServers.Find(json::Text(server, "Id")))
    return call.Refuse(409, "Conflict", "mail server " + json::Text(server, "Id") + " exists");
  server = StripSecrets(data, "mail", server);
  // The result of Add needs no check: the id has been filled in and the lookup above has ruled out
  // a duplicate.
  data.mailServers.Add(server);
  call.Notify(Payload("MailServerCreateNotify", "MailServer", server));
}

void ChangeMailServer(Data& data, Call& call) {
  if (!call.NeedShape(MailServerShape())) return;
  const std::string id = json::Text(call.body, "Id");
  Value* server = data.mailServers.Find(id);
  if (!server) return call.Refuse(404, "Not found", "no mail server " + id);
  // A merge, so members missing from the body keep their stored values. The body is stripped
  // first, and the notification then sends the merged record.
  json::Merge(*server, StripSecrets(data, "mail", call.body));
  call.Notify(Payload("MailServerChangeNotify", "MailServer", *server));
}

// Checks the shape of the settings and answers with success; no connection to a mail server is
// tried.
void TestMail(Data&, Call& call) {
  if (!call.NeedShape(MailServerShape())) return;
  call.Ok();
}

void RemoveMailServer(Data& data, Call& call) {
  const std::string id = call.params[0];
  if (!data.mailServers.Remove(id)) return call.Refuse(404, "Not found", "no mail server " + id);
  // Mail passwords are keyed by server id, unlike user passwords, which go by name.
  data.mailPasswords.erase(id);
  Value note = json::Notification("MailServerDeleteNotify");
  note["Id"] = json::S(id);
  call.Notify(note);
  // A default must not outlive its server. When the removed server was the default, clients get
  // two notifications: first the deletion, then the mail configuration without "DefaultSrvId".
  if (data.mailDefault.is_string() && data.mailDefault.as_string() == id) {
    data.mailDefault = Value::null();
    call.Notify(Payload("MailConfigChangeNotify", "MailConfig", MailConfig(data)));
  }
}

// ---- records kept in a collection: create (a missing id is given), change, remove

struct Kept {
  // A pointer to member, not to a collection: the descriptions below are static and shared, and
  // the Data they apply to is given with each call.
  Collection Data::*collection;
  const char* prefix;      // of the ids the server gives
  // A null type means that no notification is sent for that action; payloadKey and deleteKey are
  // then not read.
  const char* createType;  // notification types
  const char* changeType;
  const char* deleteType;
  const char* payloadKey;
  const char* deleteKey;
  // Checked on create and on change alike, so a member marked as required here must be sent in
  // both.
  std::vector<json::Member> shape;
  bool answerId = false;  // the answer's text is the id
  bool replace = false;   // a change replaces the record
  // What a created record holds where its body says nothing (the members every record has).
  const char* defaults = "{}";
};

// The id member of a kept record, possibly inside an object.
void SetId(Value& record, const std::string& idKey, const std::string& id) {
  // Splits at the first dot: "Info.Id" sets "Id" inside "Info", and a key without a dot sets a
  // member of the record itself. An outer member that is not an object is replaced by an empty one
  // first.
  const auto dot = idKey.find('.');
  if (dot == std::string::npos) {
    record[idKey] = json::S(id);
    return;
  }
  Value& outer = record[idKey.substr(0, dot)];
  if (!outer.is_object()) outer = Value::object();
  outer[idKey.substr(dot + 1)] = json::S(id);
}

// Creates a record from the defaults, the body over them, and an id if none was sent. A group
// posted as {"Name":"Desk"} starts as "Name":"" and "Color":0, becomes "Desk" with color 0, and
// then gets a new "grp" id. The idKey must name the same member that the collection's IdOf reads,
// or the new id would not be found again.
void CreateKept(Data& data, Call& call, const Kept& kept, const std::string& idKey) {
  if (!call.NeedShape(kept.shape)) return;
  Collection& collection = data.*(kept.collection);
  Value record = Value::parse(kept.defaults);
  json::Merge(record, call.body);
  if (collection.IdOf(record).empty()) SetId(record, idKey, NewId(data, kept.prefix));
  const std::string id = collection.IdOf(record);
  // Add is the duplicate check: it fails when the id is already in the collection, and nothing has
  // been announced by then.
  if (!collection.Add(record)) return call.Refuse(409, "Conflict", id + " exists");
  if (kept.createType) call.Notify(Payload(kept.createType, kept.payloadKey, *collection.Find(id)));
  // The id is serialized as a JSON string, so the answer's text includes the quotes.
  if (kept.answerId) call.Ok(json::S(id).serialize());
}

// Finds the record by the id inside the body, not in the path. Since the body's id is the one that
// was looked up, neither replacing nor merging can change a record's id.
void ChangeKept(Data& data, Call& call, const Kept& kept) {
  if (!call.NeedShape(kept.shape)) return;
  Collection& collection = data.*(kept.collection);
  const std::string id = collection.IdOf(call.body);
  Value* record = collection.Find(id);
  if (!record) return call.Refuse(404, "Not found", "no record " + id);
  // Replacing drops whatever the body leaves out, while merging keeps it. The defaults are not
  // applied again in either case.
  if (kept.replace) {
    *record = call.body;
  } else {
    json::Merge(*record, call.body);
  }
  if (kept.changeType) call.Notify(Payload(kept.changeType, kept.payloadKey, *record));
  if (kept.answerId) call.Ok(json::S(id).serialize());
}

// Takes the id from the path. Remove both looks up and deletes, so its false result is the 404,
// and the notification goes out only after the record is gone.
void RemoveKept(Data& data, Call& call, const Kept& kept) {
  const std::string id = call.params[0];
  if (!(data.*(kept.collection)).Remove(id)) return call.Refuse(404, "Not found", "no record " + id);
  if (kept.deleteType) {
    Value note = json::Notification(kept.deleteType);
    note[kept.deleteKey] = json::S(id);
    call.Notify(note);
  }
}

const Kept& GroupKept() {
  static const Kept kept{&Data::groups,
                         "grp",
                         "GroupCreateNotify",
                         "GroupChangeNotify",
                         "GroupDeleteNotify",
                         "Info",
                         "GroupId",
                         {{"Id", Kind::String}, {"Name", Kind::String}, {"Color", Kind::Integer}},
                         true,
                         false,
                         R"({"Name":"","Color":0})"};
  return kept;
}

const Kept& LayoutKept() {
  // A layout keeps its id inside "Info", which is why "Info" is required, why the route passes
  // "Info.Id" to CreateKept, and why the defaults hold more members than the shape checks.
  static const Kept kept{&Data::layouts,
                         "lay",
                         "LayoutCreateNotify",
                         "LayoutChangeNotify",
                         "LayoutDeleteNotify",
                         "Info",
                         "LayoutId",
                         {{"Info", Kind::Object, true},
                          {"Buttons", Kind::Array},
                          {"VuAbonentIds", Kind::Array},
                          {"BtnFieldColumns", Kind::Integer},
                          {"BtnFieldRows", Kind::Integer}},
                         true,
                         false,
                         R"({"Info":{"Title":""},"Buttons":[],"VuAbonentIds":[],"BtnFieldColumns":0,"BtnFieldRows":0,)"
                         R"("VuFieldColumns":0,"VuFieldRows":0,"VuFieldTotal":0,"EnableButtonField":true,)"
                         R"("EnableControlField":true,"CanControlEdit":true,"ControlFieldMode":"Simple",)"
                         R"("ControlFieldName":""})"};
  return kept;
}

const Kept& TrunkKept() {
  // Only RemoveKept is given this description. CreateTrunk and ChangeTrunk do their own work
  // because a trunk's record wraps the body in "Config" beside a "Status".
  static const Kept kept{
      &Data::trunks, "trunk", "TrunkCreateNotify", "TrunkChangeNotify", "TrunkDeleteNotify", "Info", "UniqueId", {},
      false,         true};
  return kept;
}

const Kept& MachineKept() {
  // The members not listed fall back to the struct's own: no id in the answer, changes are merged,
  // and a new record starts from an empty object.
  static const Kept kept{
      &Data::machines,
      "sm",
      "AutomationStateMachineCreateNotify",
      "AutomationStateMachineChangeNotify",
      "AutomationStateMachineDeleteNotify",
      "StateMachine",
      "StateMachineId",
      {{"Id", Kind::String}, {"Type", Kind::String}, {"UserName", Kind::String}, {"Enabled", Kind::Bool}}};
  return kept;
}

const Kept& AttributeKept() {
  // The types are null because attributes are not announced one by one: the routes call
  // NotifyAttributes, which sends the whole list after a successful change.
  static const Kept kept{&Data::attributes,
                         "attr",
                         nullptr,
                         nullptr,
                         nullptr,
                         nullptr,
                         nullptr,
                         {{"Id", Kind::String}, {"Titles", Kind::Object}, {"EnableFilter", Kind::Bool}},
                         false,
                         false,
                         R"({"EnableFilter":false,"EnableForDevices":false,"EnableForAbonents":false,)"
                         R"("EnableForGroups":false,"Titles":{}})"};
  return kept;
}

// A matrix group that goes leaves its abonents first.
void RemoveGroup(Data& data, Call& call) {
  const std::string id = call.params[0];
  // Checked before the loop, so an unknown id changes no abonent. It also means that RemoveKept,
  // which reads the same id again, finds the group.
  if (!data.groups.Find(id)) return call.Refuse(404, "Not found", "no group " + id);
  for (Value& device : data.devices.Items())
    for (Value& abonent : device.at("Abonents").as_array())
      if (json::Text(abonent, "GroupId") == id) {
        // Each abonent that was in the group is announced by itself, and all of these notices
        // precede "GroupDeleteNotify", so a client does not see an abonent pointing to a deleted
        // group.
        abonent.erase("GroupId");
        call.Notify(Payload("AbonentNotify", "Info", abonent));
      }
  RemoveKept(data, call, GroupKept());
}

void NotifyAttributes(Data& data, Call& call) {
  call.Notify(Payload("CustomAttributesConfigChangeNotify", "Attributes", data.attributes.ToArray()));
}

// ---- trunks: the body is the trunk's settings; the record adds the two sides' link states

Value TrunkStatus() {
  // Both sides start with the same five link states, all "Disconnected". CreateTrunk alone uses
  // this; a change of settings leaves the status as it is.
  Value side = Value::object();
  for (const char* key : {"LinkStateA1", "LinkStateA2", "LinkStateB1", "LinkStateB2", "OverallLinkState"})
    side[key] = json::S("Disconnected");
  Value status = Value::object();
  status["X"] = side;
  status["Y"] = side;
  return status;
}

bool TrunkBody(Call& call) {
  return call.NeedShape({{"UniqueId", Kind::String},
                         {"Title", Kind::String},
                         {"Enabled", Kind::Bool},
                         {"NumOfChannels", Kind::Integer},
                         {"X", Kind::Object},
                         {"Y", Kind::Object}});
}

void CreateTrunk(Data& data, Call& call) {
  if (!TrunkBody(call)) return;
  // Makes sure that a new trunk has both sides as objects, even when the body names neither.
  Value config = Value::parse(R"({"X":{},"Y":{}})");
  json::Merge(config, call.body);
  // The id is put into the settings before they are wrapped, since a trunk's id lives inside
  // "Config" and not at the top of the record.
  if (json::Text(config, "UniqueId").empty()) config["UniqueId"] = json::S(NewId(data, "trunk"));
  Value record = Value::object();
  record["Config"] = config;
  record["Status"] = TrunkStatus();
  if (!data.trunks.Add(record))
    return call.Refuse(409, "Conflict", "trunk " + json::Text(config, "UniqueId") + " exists");
  call.Notify(Payload("TrunkCreateNotify", "Info", record));
}

void ChangeTrunk(Data& data, Call& call) {
  if (!TrunkBody(call)) return;
  // Only "Config" is replaced further down, so the link states in "Status" outlast a change of
  // settings.
  const std::string id = json::Text(call.body, "UniqueId");
  Value* record = data.trunks.Find(id);
  if (!record) return call.Refuse(404, "Not found", "no trunk " + id);
  (*record)["Config"] = call.body;  // the settings are sent whole
  call.Notify(Payload("TrunkChangeNotify", "Info", *record));
}

// ---- PFL: the session's own

void GetPfl(Data& data, Call& call) {
  // Keyed by session, so two sessions of one user can differ. A session that has set nothing reads
  // the shared default, and no entry is made for it.
  const auto it = data.pfl.find(call.request.session);
  Answer(call, it == data.pfl.end() ? data.pflDefault : it->second);
}

void SetPfl(Data& data, Call& call) {
  if (!call.NeedShape({{"AbonentId", Kind::String, true}, {"PflType", Kind::String, true}})) return;
  const std::string abonent = json::Text(call.body, "AbonentId");
  // An empty "AbonentId" is accepted without a lookup; any other must belong to a known abonent.
  if (!abonent.empty() && !data.abonentDevice.count(abonent))
    return call.Refuse(404, "Not found", "no abonent " + abonent);
  data.pfl[call.request.session] = call.body;
  Value info = Value::object();
  info["PflPars"] = call.body;
  call.Notify(Payload("SessionDataNotify", "Info", info), true);
}

// ---- settings documents

void ChangeDocument(Call& call, Value& document, const char* type, bool replace,
                    const std::vector<json::Member>& shape = {}) {
  // The document is a reference to a member of Data, so it is changed in place, and the shape has
  // to be checked first. A null type changes it without a notification.
  if (!call.NeedShape(shape)) return;
  if (replace) {
    document = call.body;
  } else {
    json::Merge(document, call.body);
  }
  if (type) call.Notify(Payload(type, "Info", document));
}

void GetFilters(Data& data, Call& call) {
  // Keyed by login, not by session, so the filters are the same in all sessions of a user. Without
  // any, the answer is an empty object and not a 404.
  const auto it = data.uiFilters.find(call.request.login);
  Answer(call, it == data.uiFilters.end() ? Value::object() : it->second);
}

void SetFilters(Data& data, Call& call) {
  if (!call.NeedShape({{"AutomationDevicesFilter", Kind::Array}})) return;
  // The shape check sees only that the member is an array, so its elements are checked here,
  // before anything is stored.
  if (const Value* ids = json::Find(call.body, "AutomationDevicesFilter"))
    for (const Value& id : ids->as_array())
      if (!id.is_string()) return call.Refuse(400, "Bad request", "\"AutomationDevicesFilter\" holds device ids");
  data.uiFilters[call.request.login] = call.body;
  Value note = Payload("UserFiltersChangeNotify", "Info", call.body);
  // Names the owner, so that a client can tell whose filters have changed.
  note["User"] = json::S(call.request.login);
  call.Notify(note);
}

// ---- the two servers

void ServerRead(Data& data, Call& call, std::map<std::string, Value> Data::*documents) {
  // The address the request came in on decides which server answers: it is turned into a role, and
  // the role picks the document from the map the route chose. An address without a document gets a
  // 404.
  const std::string role = data.settings.RoleOf(call.request.address);
  const auto it = (data.*documents).find(role);
  if (it == (data.*documents).end()) return call.Refuse(404, "Not found", "no server at " + call.request.address);
  Answer(call, it->second);
}

void GetServices(Data& data, Call& call) { Answer(call, data.services); }

}  // namespace

// The route table for this side. A "{}" in a path arrives as call.params[0]. The trailing false
// marks the routes that work without a session: changing a password and reading the password
// policy.
std::vector<Route> SettingsRoutes() {
  return {
      {"GET", "/api/user_current", CurrentUser},
      {"GET", "/api/users", [](Data& d, Call& c) { Answer(c, d.users.ToArray()); }},
      {"POST", "/api/user", CreateUser},
      {"PUT", "/api/user", ChangeUser},
      {"DELETE", "/api/user/{}", RemoveUser},
      {"PUT", "/api/change_password", ChangePassword, false},
      {"GET", "/api/mail_config", [](Data& d, Call& c) { Answer(c, MailConfig(d)); }},
      {"PUT", "/api/mail_config", ChangeMailConfig},
      {"POST", "/api/mail_server", CreateMailServer},
      {"PUT", "/api/mail_server", ChangeMailServer},
      {"POST", "/api/mail_server/test", TestMail},
      {"DELETE", "/api/mail_server/{}", RemoveMailServer},
      {"GET", "/api/groups", [](Data& d, Call& c) { Answer(c, d.groups.ToArray()); }},
      {"POST", "/api/group", [](Data& d, Call& c) { CreateKept(d, c, GroupKept(), "Id"); }},
      {"PUT", "/api/group", [](Data& d, Call& c) { ChangeKept(d, c, GroupKept()); }},
      {"DELETE", "/api/group/{}", RemoveGroup},
      {"GET", "/api/layouts",
       [](Data& d, Call& c) {
         Value list = Value::array();
         // The list holds just the "Info" part of each layout; the buttons and the rest come from
         // the route for a single layout.
         for (const Value& layout : d.layouts.Items()) json::Push(list, layout.at("Info"));
         Answer(c, list);
       }},
      {"GET", "/api/layout/{}",
       [](Data& d, Call& c) {
         const Value* layout = d.layouts.Find(c.params[0]);
         if (!layout) return c.Refuse(404, "Not found", "no layout " + c.params[0]);
         Answer(c, *layout);
       }},
      {"POST", "/api/layout", [](Data& d, Call& c) { CreateKept(d, c, LayoutKept(), "Info.Id"); }},
      {"PUT", "/api/layout", [](Data& d, Call& c) { ChangeKept(d, c, LayoutKept()); }},
      {"DELETE", "/api/layout/{}", [](Data& d, Call& c) { RemoveKept(d, c, LayoutKept()); }},
      {"GET", "/api/custom_attributes", [](Data& d, Call& c) { Answer(c, d.attributes.ToArray()); }},
      {"POST", "/api/custom_attribute",
       [](Data& d, Call& c) {
         CreateKept(d, c, AttributeKept(), "Id");
         // CreateKept returns nothing, so the status tells whether it worked: a refusal has set
         // another one, and then no list is sent.
         if (c.answer.status == 200) NotifyAttributes(d, c);
       }},
      {"PUT", "/api/custom_attribute",
       [](Data& d, Call& c) {
         ChangeKept(d, c, AttributeKept());
         if (c.answer.status == 200) NotifyAttributes(d, c);
       }},
      {"DELETE", "/api/custom_attribute/{}",
       [](Data& d, Call& c) {
         RemoveKept(d, c, AttributeKept());
         if (c.answer.status == 200) NotifyAttributes(d, c);
       }},
      {"GET", "/api/pfl", GetPfl},
      {"PUT", "/api/pfl", SetPfl},
      {"GET", "/api/trunks", [](Data& d, Call& c) { Answer(c, d.trunks.ToArray()); }},
      {"POST", "/api/trunk", CreateTrunk},
      {"PUT", "/api/trunk", ChangeTrunk},
      {"DELETE", "/api/trunk/{}", [](Data& d, Call& c) { RemoveKept(d, c, TrunkKept()); }},
      {"GET", "/api/automation/capabilities", [](Data& d, Call& c) { Answer(c, d.capabilities); }},
      {"GET", "/api/automation/state_machines", [](Data& d, Call& c) { Answer(c, d.machines.ToArray()); }},
      {"POST", "/api/automation/state_machine", [](Data& d, Call& c) { CreateKept(d, c, MachineKept(), "Id"); }},
      {"PUT", "/api/automation/state_machine", [](Data& d, Call& c) { ChangeKept(d, c, MachineKept()); }},
      {"DELETE", "/api/automation/state_machine/{}", [](Data& d, Call& c) { RemoveKept(d, c, MachineKept()); }},
      {"GET", "/api/mixer_config", [](Data& d, Call& c) { Answer(c, d.mixer); }},
      {"PUT", "/api/mixer_config",
       [](Data& d, Call& c) {
         // Merged, so a body of {"Sine1Freq":1000} changes that one member and keeps the others;
         // the notification still carries the whole document.
         ChangeDocument(c, d.mixer, "MixerConfigChangeNotify", false,
                        {{"Sine1Freq", Kind::Integer},
                         {"Sine2Freq", Kind::Integer},
                         {"Sine1dBFS", Kind::Number},
                         {"Sine2dBFS", Kind::Number},
                         {"ApplyNominalLevel", Kind::Bool},
                         {"ChannelsCycleStatisticsEnabled", Kind::Bool}});
       }},
      {"GET", "/api/server_intercom_config", [](Data& d, Call& c) { Answer(c, d.intercom); }},
      {"PUT", "/api/server_intercom_config",
       [](Data& d, Call& c) {
         ChangeDocument(c, d.intercom, "ServerIntercomConfigChangeNotify", false,
                        {{"DefaultAbonentOperationMode", Kind::String},
                         {"DefaultIgsOperationMode", Kind::String},
                         {"IncomingConnectionIndication", Kind::String},
                         {"StatisticsRecordsMaxDaysAlive", Kind::Integer},
                         {"AuditRecordsMaxDaysAlive", Kind::Integer},
                         {"DynamicConnectionAliveTimeMin", Kind::Integer}});
       }},
      {"GET", "/api/dect_config", [](Data& d, Call& c) { Answer(c, d.dect); }},
      {"GET", "/api/echo_canceller_config", [](Data& d, Call& c) { Answer(c, d.echo); }},
      {"PUT", "/api/echo_canceller_config",
       [](Data& d, Call& c) {
         // Replaced as a whole, which is why "EchoCancellerItems" is required: a body without it
         // would otherwise wipe the stored items.
         ChangeDocument(c, d.echo, "InterchannelEchoCancellerConfigChangeNotify", true,
                        {{"EchoCancellerItems", Kind::Array, true}});
       }},
      {"GET", "/api/event_log_query_services", GetServices},
      {"GET", "/api/ui_filters", GetFilters},
      {"PUT", "/api/ui_filters", SetFilters},
      {"GET", "/api/diagnostic_ui/tests_config", [](Data& d, Call& c) { Answer(c, d.testsConfig); }},
      {"PUT", "/api/diagnostic_ui/tests_config",
       [](Data& d, Call& c) { ChangeDocument(c, d.testsConfig, nullptr, true); }},
      {"GET", "/api/diagnostic_ui/tests_state", [](Data& d, Call& c) { Answer(c, d.testsState); }},
      {"GET", "/api/sinus_detector/common_config", [](Data& d, Call& c) { Answer(c, d.sineCommon); }},
      {"PUT", "/api/sinus_detector/common_config",
       [](Data& d, Call& c) {
         // Merged like the mixer settings, but with a null type, so other clients see the change
         // only when they read it.
         ChangeDocument(c, d.sineCommon, nullptr, false,
                        {{"SinusDetectorGenFreq", Kind::Integer},
                         {"SinusDetectorThreshold", Kind::Number},
                         {"SinusGendBFS", Kind::Number}});
       }},
      {"GET", "/api/sinus_detector/abonent_states", [](Data& d, Call& c) { Answer(c, d.sineStates.ToArray()); }},
      {"GET", "/api/server/config", [](Data& d, Call& c) { ServerRead(d, c, &Data::serverConfigs); }},
      {"GET", "/api/server_statistics", [](Data& d, Call& c) { ServerRead(d, c, &Data::serverStatistics); }},
      {"GET", "/api/server/shared_config/password_policy", [](Data& d, Call& c) { Answer(c, d.passwordPolicy); },
       false},
  };
}

}  // namespace sim::state
