/*
 * Keeps the simulated server's data, loaded from a folder of JSON files, and answers REST requests
 * on it. State::Load fills one Data object file by file and gives up on the first inconsistency,
 * so a State that exists has passed those checks. State::Answer finds the route, parses the body,
 * checks for a session and runs the handler with a Call, in which the handler leaves status, body
 * and notifications. After loading, requests, session events and the setters work on the same
 * Data, one at a time under m_mutex. Records sit in Collections, whose id index must stay in step
 * with the item order.
 */
#include "SimState.h"

#include <cpprest/uri.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "SimStateData.h"

namespace sim {

using json::Kind;
using state::Collection;
using state::Data;
using state::Value;

// ---- collections

namespace state {

// The id key may reach one level down: with the key "Outer.Id" the record's "Outer" is looked up
// first and "Id" is read from it. The split is at the first dot, so whatever follows it is taken
// as a single member name. Without the outer member the id is empty, which Add and Load refuse.
std::string Collection::IdOf(const Value& record) const {
  const auto dot = m_idKey.find('.');
  if (dot == std::string::npos) return json::Text(record, m_idKey);
  const Value* outer = json::Find(record, m_idKey.substr(0, dot));
  return outer ? json::Text(*outer, m_idKey.substr(dot + 1)) : std::string();
}

// The pointer leads into m_items itself, so it must not be kept across a call that adds or removes
// records. A caller that changes the record's id through it leaves m_index on the old id until
// Reindex runs.
Value* Collection::Find(const std::string& id) {
  const auto it = m_index.find(id);
  return it == m_index.end() ? nullptr : &m_items[it->second];
}

const Value* Collection::Find(const std::string& id) const {
  const auto it = m_index.find(id);
  return it == m_index.end() ? nullptr : &m_items[it->second];
}

// Refuses a record with an empty id or one already present and leaves the collection as it was.
// The id is taken before the record is moved away, and the size before the push is the new
// record's position.
bool Collection::Add(Value record) {
  const std::string id = IdOf(record);
  if (id.empty() || m_index.count(id)) return false;
  m_index[id] = m_items.size();
  m_items.push_back(std::move(record));
  return true;
}

// Erasing moves the later records down by one, so their stored positions no longer fit: with four
// records, removing position 1 brings 2 and 3 to 1 and 2. Hence the full Reindex and not just an
// erase from the index.
bool Collection::Remove(const std::string& id) {
  const auto it = m_index.find(id);
  if (it == m_index.end()) return false;
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(it->second));
  Reindex();
  return true;
}

// The ids are read anew from the records, so an id changed in place is picked up too. Should two
// records share an id, the index names the later one.
void Collection::Reindex() {
  m_index.clear();
  for (std::size_t i = 0; i < m_items.size(); ++i) m_index[IdOf(m_items[i])] = i;
}

// Replaces the whole content. The old records go before the first new one is checked, so an
// exception leaves the elements ahead of the faulty one; State::Load then throws the entire state
// away.
void Collection::Load(const Value& array) {
  if (!array.is_array()) throw std::runtime_error("the file holds no JSON array");
  m_items.clear();
  m_index.clear();
  std::size_t n = 0;
  for (const Value& item : array.as_array()) {
    const std::string id = IdOf(item);
    // The empty id is caught here, so that a refusal by Add below can only mean a duplicate and
    // the message says "twice" rightly. The element number in the messages counts from 0.
    if (id.empty())
      throw std::runtime_error("element " + std::to_string(n) + ": \"" + m_idKey + "\" is missing or empty");
    if (!Add(item)) throw std::runtime_error("element " + std::to_string(n) + ": \"" + m_idKey + "\" " + id + " twice");
    ++n;
  }
}

// A copy in stored order; changing it does not touch the collection.
Value Collection::ToArray() const {
  Value array = Value::array(m_items.size());
  for (std::size_t i = 0; i < m_items.size(); ++i) array[i] = m_items[i];
  return array;
}

// ---- the call

void Call::Refuse(int status, const std::string& title, const std::string& detail) {
  // The refusal replaces whatever the handler had put into the answer so far: the body becomes the
  // error object, and collected notifications are dropped, so nobody hears of a change that was
  // refused. Changes already made to the data are not undone here, which is why checks belong
  // ahead of them.
  Value error = Value::object();
  error["Title"] = json::S(title);
  error["Status"] = Value::number(status);
  error["Detail"] = json::S(detail);
  answer.status = status;
  answer.body = error.serialize();
  answer.notifications.clear();
  answer.write = false;
}

void Call::Ok(const std::string& text) {
  answer.status = 200;
  answer.body = text;
}

// The note is serialized at once, so later changes to the value do not reach the notification.
// `own` travels beside the text as the first half of the pair.
void Call::Notify(const Value& note, bool own) { answer.notifications.emplace_back(own, note.serialize()); }

// On false the refusal is already written and the handler has only to return. An empty body counts
// as no JSON as well, because Answer parses only a body that has content.
bool Call::NeedJson() {
  if (bodyIsJson) return true;
  Refuse(400, "Bad request", "the body is not JSON");
  return false;
}

// CheckShape gives the reason for a mismatch, or an empty string when the body fits; the reason
// goes to the client as the error's detail.
bool Call::NeedShape(const std::vector<json::Member>& members) {
  if (!NeedJson()) return false;
  const std::string why = json::CheckShape(body, members);
  if (why.empty()) return true;
  Refuse(400, "Bad request", why);
  return false;
}

// The counter is shared by all prefixes: with nextId at 7, prefix "x" gives "x-7" and a following
// "y" gives "y-8". It relies on the caller holding the state's mutex.
std::string NewId(Data& data, const std::string& prefix) { return prefix + "-" + std::to_string(data.nextId++); }

void AddSystemLog(Data& data, const std::string& login, const std::string& message, int level) {
  Value row = Value::object();
  row["EventTimestamp"] = json::S(json::Stamp(json::NowMilliseconds()));
  row["ThreadId"] = Value::number(4711);
  row["ServerRole"] = json::S("A");
  row["Message"] = json::S(login.empty() ? message : message + " (" + login + ")");
  row["Level"] = Value::number(level);
  data.systemLog.push_back(std::move(row));
}

// Event ids rise by one per row; Load has set the counter above the ids of the stored rows. An
// empty login leaves "AuthorUserName" out instead of writing it empty, and `extra` is merged in
// only if it is an object.
void AddAudit(Data& data, const std::string& action, const std::string& login, bool ok, const Value& extra) {
  Value row = Value::object();
  row["EventId"] = Value::number(static_cast<std::uint64_t>(data.nextEventId++));
  row["EventTimestamp"] = json::S(json::Stamp(json::NowMilliseconds()));
  row["ActionType"] = json::S(action);
  row["Succeeded"] = Value::boolean(ok);
  if (!login.empty()) row["AuthorUserName"] = json::S(login);
  if (extra.is_object()) json::Merge(row, extra);
  data.auditLog.push_back(std::move(row));
}

}  // namespace state

// ---- settings

std::string StateSettings::RoleOf(const std::string& address) const {
  // The address must equal a listed one character for character. If both servers list it, the
  // first in the list wins; if none does, the role is empty.
  for (const PairServer& server : servers)
    if (std::find(server.addresses.begin(), server.addresses.end(), address) != server.addresses.end())
      return server.role;
  return {};
}

// ---- loading

namespace {

// `what` only names the place in the error text. A single element that is no string fails the
// whole array.
std::vector<std::string> Strings(const Value& array, const std::string& what) {
  if (!array.is_array()) throw std::runtime_error("\"" + what + "\" must be an array of strings");
  std::vector<std::string> out;
  for (const Value& item : array.as_array()) {
    if (!item.is_string()) throw std::runtime_error("\"" + what + "\" must be an array of strings");
    out.push_back(item.as_string());
  }
  return out;
}

// A missing key and an explicit 0 both give 0, so callers cannot tell them apart; 65535 is still
// accepted, and a negative or non-integer value throws.
int Port(const Value& root, const std::string& key) {
  const Value* value = json::Find(root, key);
  if (!value) return 0;
  if (!value->is_integer() || value->as_integer() < 0 || value->as_integer() > 65535)
    throw std::runtime_error("\"" + key + "\" must be a port number");
  return value->as_integer();
}

void ReadServerFile(Data& data, const Value& root) {
  if (!root.is_object()) throw std::runtime_error("the file holds no JSON object");
  StateSettings& s = data.settings;
  const Value* addresses = json::Find(root, "addresses");
  if (!addresses) throw std::runtime_error("\"addresses\" is missing");
  s.addresses = Strings(*addresses, "addresses");
  s.port = Port(root, "port");
  s.sessionPort = Port(root, "sessionPort");
  s.eventLogPort = Port(root, "eventLogPort");
  // A second copy on purpose: SetEventLogPort moves this one along with the service addresses,
  // while the settings keep the port the file gave.
  data.eventLogPort = s.eventLogPort;
  const Value* servers = json::Find(root, "servers");
  if (!servers || !servers->is_object()) throw std::runtime_error("\"servers\" must be an object of \"A\" and \"B\"");
  // Both roles are required, and they are stored in the order A, B whatever their order in the
  // file.
  for (const char* role : {"A", "B"}) {
    const Value* server = json::Find(*servers, role);
    if (!server) throw std::runtime_error(std::string("\"servers\".\"") + role + "\" is missing");
    PairServer pair;
    pair.role = role;
    const Value* own = json::Find(*server, "addresses");
    if (!own) throw std::runtime_error(std::string("\"servers\".\"") + role + "\".\"addresses\" is missing");
    pair.addresses = Strings(*own, std::string("servers.") + role + ".addresses");
    const Value* redundancy = json::Find(*server, "redundancy");
    if (!redundancy || json::Text(*redundancy, "ServerState").empty())
      throw std::runtime_error(std::string("\"servers\".\"") + role + "\".\"redundancy\" needs a \"ServerState\"");
    pair.redundancy = *redundancy;
    s.servers.push_back(pair);
  }
  const Value* logins = json::Find(root, "logins");
  if (!logins || !logins->is_array()) throw std::runtime_error("\"logins\" must be an array");
  for (const Value& entry : logins->as_array()) {
    const std::string login = json::Text(entry, "login");
    if (login.empty() || !json::Find(entry, "password") || !json::Find(entry, "password")->is_string())
      throw std::runtime_error("\"logins\" entries need a \"login\" and a \"password\"");
    // Passwords live in a map of their own, apart from the user records. An empty password passes
    // the check above, an empty login does not, and a login listed twice keeps its last password.
    data.passwords[login] = json::Text(entry, "password");
  }
}

// The abonents of each device belong to it, with ids of their own.
void CheckDevices(Data& data) {
  for (Value& device : data.devices.Items()) {
    const std::string id = json::Text(device, "Id");
    const std::string where = "device " + id + ": ";
    if (json::Text(device, "Type").empty()) throw std::runtime_error(where + "\"Type\" is missing");
    Value* abonents = json::Find(device, "Abonents");
    if (!abonents || !abonents->is_array()) throw std::runtime_error(where + "\"Abonents\" must be an array");
    for (Value& abonent : abonents->as_array()) {
      const std::string abonentId = json::Text(abonent, "Id");
      if (abonentId.empty()) throw std::runtime_error(where + "an abonent lacks its \"Id\"");
      if (json::Text(abonent, "DeviceId") != id)
        throw std::runtime_error(where + "abonent " + abonentId + ": \"DeviceId\" is not the device's");
      // abonentDevice spans all devices, so emplace fails for an abonent id repeated within this
      // device and equally for one used by an earlier device. The map also gives the device of an
      // abonent without a search.
      if (!data.abonentDevice.emplace(abonentId, id).second)
        throw std::runtime_error(where + "abonent " + abonentId + " twice");
      // The stored record is overwritten by the stripped one, once its ids have been checked.
      abonent = state::StripSecrets(data, "abonent", abonent);
    }
  }
}

// Fills `data` in file order and throws on the first fault. Users and logins come from different
// files, so they are compared only after every file is in.
void Load(Data& data, const std::string& folder) {
  namespace fs = std::filesystem;
  // Puts the file's path ahead of any message `take` throws, so the checks themselves need not
  // know which file they look at. ReadFile stands outside the try, so its errors pass through as
  // they are.
  const auto read = [&](const std::string& name, const std::function<void(const Value&)>& take) {
    const std::string file = (fs::path(folder) / name).string();
    const Value value = json::ReadFile(file);
    try {
      take(value);
    } catch (const std::exception& e) {
      throw std::runtime_error(file + ": " + e.what());
    }
  };
  // This and the next three helpers make the `take` function for a common file form. They hold a
  // reference to their target, which works because the targets are members of `data` and outlive
  // the read.
  const auto object = [](Value& target) {
    return [&target](const Value& value) {
      if (!value.is_object()) throw std::runtime_error("the file holds no JSON object");
      target = value;
    };
  };
  const auto list = [](Collection& target) { return [&target](const Value& value) { target.Load(value); }; };
  const auto logRows = [](std::vector<Value>& rows, const std::string& key) {
    return [&rows, key](const Value& value) {
      const Value* array = json::Find(value, key);
      if (!array || !array->is_array()) throw std::runtime_error("\"" + key + "\" must be an array");
      rows.assign(array->as_array().begin(), array->as_array().end());
    };
  };
  // Both "A" and "B" must be objects; other members of the file are ignored.
  const auto perRole = [](std::map<std::string, Value>& target) {
    return [&target](const Value& value) {
      for (const char* role : {"A", "B"}) {
        const Value* one = json::Find(value, role);
        if (!one || !one->is_object()) throw std::runtime_error(std::string("\"") + role + "\" must be an object");
        target[role] = *one;
      }
    };
  };

  data.folder = folder;
  read("server.json", [&](const Value& value) { ReadServerFile(data, value); });
  // CheckDevices runs inside the callback so that its errors carry the name of devices.json too.
  read("devices.json", [&](const Value& value) {
    data.devices.Load(value);
    CheckDevices(data);
  });
  read("connections.json", list(data.connections));
  read("groups.json", list(data.groups));
  read("layouts.json", list(data.layouts));
  read("users.json", list(data.users));
  for (Value& user : data.users.Items()) user = state::StripSecrets(data, "user", user);
  read("custom_attributes.json", list(data.attributes));
  read("trunks.json", list(data.trunks));
  read("state_machines.json", list(data.machines));
  read("mail_config.json", [&](const Value& value) {
    const Value* servers = json::Find(value, "MailServers");
    if (!servers) throw std::runtime_error("\"MailServers\" is missing");
    data.mailServers.Load(*servers);
    for (Value& server : data.mailServers.Items()) server = state::StripSecrets(data, "mail", server);
    // Without a "DefaultSrvId" the default becomes an explicit JSON null.
    data.mailDefault = json::Has(value, "DefaultSrvId") ? value.at("DefaultSrvId") : Value::null();
  });
  read("mixer_config.json", object(data.mixer));
  read("server_intercom_config.json", object(data.intercom));
  read("dect_config.json", object(data.dect));
  read("echo_canceller_config.json", object(data.echo));
  read("automation_capabilities.json", object(data.capabilities));
  read("event_log_query_services.json", [&](const Value& value) {
    if (!value.is_array()) throw std::runtime_error("the file holds no JSON array");
    data.services = value;
  });
  read("password_policy.json", object(data.passwordPolicy));
  read("diagnostic_tests_config.json", object(data.testsConfig));
  read("diagnostic_tests_state.json", object(data.testsState));
  read("sinus_detector_common_config.json", object(data.sineCommon));
  read("sinus_detector_abonent_states.json", list(data.sineStates));
  read("server_config.json", perRole(data.serverConfigs));
  read("ui_filters.json", [&](const Value& value) {
    if (!value.is_object()) throw std::runtime_error("the file holds no JSON object of logins");
    for (const auto& [login, filters] : value.as_object()) data.uiFilters[login] = filters;
  });
  read("pfl.json", object(data.pflDefault));
  read("logs/audit.json", logRows(data.auditLog, "Logs"));
  read("logs/actions.json", logRows(data.actionLog, "Logs"));
  read("logs/statistics.json", logRows(data.statisticsLog, "ConnectionStatistics"));
  read("logs/system.json", logRows(data.systemLog, "Logs"));
  read("metrics/device_metrics.json", object(data.deviceMetrics));
  read("metrics/server_statistics.json", perRole(data.serverStatistics));

  // Every login of server.json names a stored user.
  for (const auto& entry : data.passwords) {
    const auto& login = entry.first;  // a reference the lambda can capture (clang 14 cannot capture a binding)
    const bool known = std::any_of(data.users.Items().begin(), data.users.Items().end(),
                                   [&](const Value& user) { return json::Text(user, "Name") == login; });
    if (!known)
      throw std::runtime_error((fs::path(folder) / "server.json").string() + ": \"logins\": " + login +
                               " is no \"Name\" of users.json");
  }
  // New audit rows must not repeat a stored id: rows with 5, 9 and 7 raise the counter to at least
  // 10. Rows without an integer "EventId" are passed over, and max keeps the counter from ever
  // going down.
  for (const Value& row : data.auditLog)
    if (const Value* id = json::Find(row, "EventId"); id && id->is_integer())
      data.nextEventId = std::max<std::uint64_t>(data.nextEventId, id->as_number().to_uint64() + 1);
}

}  // namespace

State::State() : m_data(std::make_unique<Data>()) {}
// Defined here, where Data is a complete type, since the unique_ptr has to delete it.
State::~State() = default;

// Gives nullptr on any failure, with the reason in `error` if the caller passed one. The
// half-filled state is destroyed with `made`, so no caller sees it.
std::unique_ptr<State> State::Load(const std::string& folder, std::string* error) {
  std::unique_ptr<State> made(new State());
  try {
    // The qualifier is needed: inside the class a plain Load would name this member and hide the
    // free function.
    sim::Load(*made->m_data, folder);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return made;
}

// Handed out by reference and without the lock; the settings are written while loading, and
// SetEventLogPort leaves them alone.
const StateSettings& State::Settings() const { return m_data->settings; }

void State::SetEventLogPort(int port, bool tls) {
  std::lock_guard lock(m_mutex);
  Data& data = *m_data;
  // The services of the fixture name its port; the service may listen on another one.
  const std::string from = ":" + std::to_string(data.eventLogPort);
  const std::string to = ":" + std::to_string(port);
  for (Value& service : data.services.as_array()) {
    std::string url = json::Text(service, "Url");
    // With 8090 stored and 9000 given, ":8090" in the address becomes ":9000", and the part before
    // "://" becomes "https" or "http" according to `tls`. An address that does not contain the
    // stored port stays as it is, scheme included, and a stored port of 0 changes none.
    if (const auto at = url.find(from); data.eventLogPort != 0 && at != std::string::npos) {
      url.replace(at, from.size(), to);
      if (const auto colon = url.find("://"); colon != std::string::npos) url.replace(0, colon, tls ? "https" : "http");
      service["Url"] = json::S(url);
    }
  }
  // Remembered so that a second call searches for the port now in the addresses, not for the
  // fixture's. The kept answers go as well, since they may still show the old addresses.
  data.eventLogPort = port;
  data.answers.clear();
}

// The password alone is not enough: the user record must exist at this moment and not be blocked,
// so removing or blocking a user through a request takes effect at the next login. Only a boolean
// true in "Blocked" blocks; a missing member or another type does not.
bool State::CheckLogin(const std::string& login, const std::string& password) const {
  std::lock_guard lock(m_mutex);
  const Data& data = *m_data;
  const auto it = data.passwords.find(login);
  if (it == data.passwords.end() || it->second != password) return false;
  return std::any_of(data.users.Items().begin(), data.users.Items().end(), [&](const Value& user) {
    return json::Text(user, "Name") == login &&
           !(json::Has(user, "Blocked") && user.at("Blocked").is_boolean() && user.at("Blocked").as_bool());
  });
}

// Returns a copy made under the lock, or JSON null for a login no user has.
web::json::value State::UserOfLogin(const std::string& login) const {
  std::lock_guard lock(m_mutex);
  for (const Value& user : m_data->users.Items())
    if (json::Text(user, "Name") == login) return user;
  return Value::null();
}

// Each session gets its own copy of the default pfl object, so one session's changes do not show
// in another; SessionEnded removes it. The workstation enters the audit row only if it is known.
void State::SessionStarted(const std::string& session, const std::string& login, const std::string& workstation) {
  std::lock_guard lock(m_mutex);
  Data& data = *m_data;
  data.pfl[session] = data.pflDefault;
  Value extra = Value::object();
  if (!workstation.empty()) extra["WorkstationId"] = json::S(workstation);
  state::AddAudit(data, "Authorization", login, true, extra);
  state::AddSystemLog(data, login, "Session opened");
}

void State::LoginRefused(const std::string& login, const std::string& workstation) {
  std::lock_guard lock(m_mutex);
  Value extra = Value::object();
  if (!workstation.empty()) extra["WorkstationId"] = json::S(workstation);
  extra["Reason"] = json::S("Wrong login or password");
  state::AddAudit(*m_data, "Authorization", login, false, extra);
}

// Writes the audit row only. The session's pfl entry stays until SessionEnded, which in turn
// writes no audit row.
void State::LoggedOut(const std::string& login) {
  std::lock_guard lock(m_mutex);
  state::AddAudit(*m_data, "Logout", login, true);
}

void State::SessionEnded(const std::string& session) {
  std::lock_guard lock(m_mutex);
  m_data->pfl.erase(session);
}

std::vector<State::AbonentInfo> State::Abonents() const {
  std::lock_guard lock(m_mutex);
  std::vector<AbonentInfo> out;
  for (const Value& device : m_data->devices.Items())
    for (const Value& abonent : device.at("Abonents").as_array()) {
      AbonentInfo info;
      info.deviceId = json::Text(device, "Id");
      info.abonentId = json::Text(abonent, "Id");
      // An abonent without a title is shown by its id. Likewise, audioIoNum keeps its initial
      // value below when "AudioIoNum" is missing or no integer.
      info.title = json::Text(abonent, "Title", info.abonentId);
      if (const Value* num = json::Find(abonent, "AudioIoNum"); num && num->is_integer())
        info.audioIoNum = num->as_number().to_uint32();
      out.push_back(std::move(info));
    }
  return out;
}

void State::SetDevicesDiagnosticMode(bool on) {
  std::lock_guard lock(m_mutex);
  for (auto& [role, config] : m_data->serverConfigs) config["DevicesDiagnosticMode"] = Value::boolean(on);
}

void State::SetQualityMeterReports(bool on) {
  std::lock_guard lock(m_mutex);
  m_data->meterReports = on;
}

std::vector<State::PanelInfo> State::Panels() const {
  // The key panels with screens: the KP4xx models but the KP407 interface and the DECT units
  // (the KP404 interface has a screen of its own).
  static const char* const kPanels[] = {"KP401", "KP402", "KP403",  "KP403BP", "KP404", "KP405", "KP408",  "KP410",
                                        "KP412", "KP416", "KP416S", "KP420",   "KP424", "KP440", "KP440T", "KP432"};
  std::lock_guard lock(m_mutex);
  std::vector<PanelInfo> out;
  for (const Value& device : m_data->devices.Items()) {
    const std::string type = json::Text(device, "Type");
    // An exact comparison, so a type that differs in case or suffix from the listed ones gives no
    // panel.
    if (std::find(std::begin(kPanels), std::end(kPanels), type) == std::end(kPanels)) continue;
    out.push_back({json::Text(device, "Id"), json::Text(device, "Title"), type});
  }
  return out;
}

// ---- answering

namespace {

// Starts at index 1 to skip the leading slash: "/a/{}/b" gives "a", "{}", "b". A trailing slash
// counts, as "/a/" gives "a" and an empty segment; the loop's <= is what lets that last empty one
// through.
std::vector<std::string> PatternSegments(const char* pattern) {
  std::vector<std::string> out;
  std::string text = pattern;
  std::size_t from = 1;
  while (from <= text.size()) {
    const std::size_t to = text.find('/', from);
    out.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return out;
}

// Literal segments must be equal, and each "{}" takes one non-empty segment, put into `params` in
// pattern order. The clear drops what an earlier candidate left behind when it failed halfway;
// after a false result `params` has no meaning.
bool Match(const std::vector<std::string>& pattern, const std::vector<std::string>& segments,
           std::vector<std::string>& params) {
  if (pattern.size() != segments.size()) return false;
  params.clear();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == "{}") {
      if (segments[i].empty()) return false;
      params.push_back(segments[i]);
    } else if (pattern[i] != segments[i]) {
      return false;
    }
  }
  return true;
}

struct Table {
  struct Entry {
    std::string method;
    std::vector<std::string> pattern;
    state::Handler handler;
    bool needsSession;
  };
  std::vector<Entry> entries;
  // Patterns are split once here and not per request. The device routes come before the settings
  // routes, and Answer takes the first match, so where two patterns fit the same path the order
  // decides.
  Table() {
    for (auto routes : {state::DeviceRoutes(), state::SettingsRoutes()})
      for (const state::Route& route : routes)
        entries.push_back({route.method, PatternSegments(route.pattern), route.handler, route.needsSession});
  }
};

const Table& Routes() {
  // Built on the first call; the language makes this initialization safe when several threads
  // arrive together.
  static const Table table;
  return table;
}

}  // namespace

StateAnswer State::Answer(const StateRequest& request) {
  std::vector<std::string> params;
  const Table::Entry* entry = nullptr;
  for (const Table::Entry& candidate : Routes().entries)
    if (candidate.method == request.method && Match(candidate.pattern, request.segments, params)) {
      entry = &candidate;
      break;
    }
  // No route fits: the default answer goes back, without `handled` having been set.
  if (!entry) return {};
  state::Call call{request, params, Value::null(), false, {}};
  call.answer.handled = true;
  call.answer.status = 200;  // a handler that refuses says so
  // A body that does not parse is no error yet. bodyIsJson stays false, and a handler that needs
  // the body refuses through NeedJson, while the others are not disturbed.
  if (!request.body.empty()) {
    try {
      call.body = Value::parse(request.body);
      call.bodyIsJson = true;
    } catch (...) {
    }
  }
  // Checked after the route lookup, so an unknown path is reported as unhandled and not as 401,
  // and routes that need no session stay open.
  if (entry->needsSession && request.session.empty()) {
    call.Refuse(401, "Unauthorized", "Unknown session");
    return call.answer;
  }
  // Taken only now, so matching and parsing do not hold up other threads; from here to the return
  // the handler has the data to itself.
  std::lock_guard lock(m_mutex);
  Data& data = *m_data;
  try {
    entry->handler(data, call);
  } catch (const std::exception& e) {
    // Whatever a handler throws, for instance on a member of the wrong type, becomes a 400 with
    // the exception's text.
    call.Refuse(400, "Bad request", e.what());
  }
  // Only status 200 counts as a write; a handler that sets another status gets neither the mark,
  // nor the clearing of kept answers, nor the log row. The clearing matters because answers built
  // earlier may no longer fit the changed data.
  if (call.answer.status == 200 && request.method != "GET") {
    call.answer.write = true;
    data.answers.clear();
    // The path is put together again from its segments: PUT with "x" and "7" by login "op" logs
    // "REST PUT /x/7 accepted (op)".
    state::AddSystemLog(
        data, request.login, "REST " + request.method + " " + [&] {
          std::string path;
          for (const std::string& segment : request.segments) path += "/" + segment;
          return path;
        }() + " accepted");
  }
  return call.answer;
}

}  // namespace sim
