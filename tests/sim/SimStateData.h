// What the stateful side keeps, shared by its source files: the collections of records, the
// settings documents, the logs and the secrets, and the request handlers of each area.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "SimJson.h"
#include "SimState.h"

namespace sim::state {

using json::Value;

// Records in their order, found by the id under `idKey` (a member name, or "Info.Id" for a
// member of a nested object).
class Collection {
 public:
  explicit Collection(std::string idKey = "Id") : m_idKey(std::move(idKey)) {}
  std::string IdOf(const Value& record) const;
  Value* Find(const std::string& id);
  const Value* Find(const std::string& id) const;
  // False when the id is empty or taken.
  bool Add(Value record);
  bool Remove(const std::string& id);
  std::vector<Value>& Items() { return m_items; }
  const std::vector<Value>& Items() const { return m_items; }
  void Load(const Value& array);  // throws for an element without its id or a repeated one
  Value ToArray() const;

 private:
  void Reindex();
  std::string m_idKey;
  std::vector<Value> m_items;
  std::unordered_map<std::string, std::size_t> m_index;
};

struct Data {
  std::string folder;
  StateSettings settings;
  int eventLogPort = 0;

  Collection devices{"Id"};
  std::unordered_map<std::string, std::string> abonentDevice;  // abonent id -> device id
  Collection connections{"Id"};
  Collection groups{"Id"};
  Collection layouts{"Info.Id"};
  Collection users{"Id"};
  Collection attributes{"Id"};
  Collection trunks{"Config.UniqueId"};
  Collection machines{"Id"};
  Collection mailServers{"Id"};
  Collection sineStates{"AbonentId"};
  Value mailDefault;  // "DefaultSrvId", or null
  Value mixer, intercom, dect, echo, capabilities, services, passwordPolicy;
  Value testsConfig, testsState, sineCommon;
  bool meterReports = true;                            // a quality meter switched on reports a clean tone at once
  std::map<std::string, Value> serverConfigs;          // role -> server configuration
  std::map<std::string, Value> serverStatistics;       // role -> statistics answer
  Value deviceMetrics;                                 // the answer every device's metrics start from
  std::map<std::string, std::int64_t> metricsAnswers;  // device id -> metrics answers given
  std::map<std::string, Value> uiFilters;              // login -> filters
  Value pflDefault;
  std::map<std::string, Value> pfl;  // session -> its PFL parameters
  std::vector<Value> monitored;      // the monitoring list

  // Kept in memory only: never written, printed or answered.
  std::map<std::string, std::string> passwords;      // login -> password
  std::map<std::string, std::string> sipPasswords;   // abonent id -> SIP password
  std::map<std::string, std::string> mailPasswords;  // mail server id -> password

  // Event logs, oldest first, in their answer forms.
  std::vector<Value> auditLog, actionLog, statisticsLog, systemLog;
  std::uint64_t nextEventId = 1;
  std::uint64_t nextId = 1;

  // Answer texts kept until the next write.
  std::map<std::string, std::shared_ptr<const std::string>> answers;
};

// One request as a handler sees it.
struct Call {
  const StateRequest& request;
  std::vector<std::string> params;  // the segments that stood for "{}" in the pattern
  Value body;                       // the parsed body (null when empty or not JSON)
  bool bodyIsJson = false;
  StateAnswer answer;

  // A refusal with the server's error body; nothing was changed.
  void Refuse(int status, const std::string& title, const std::string& detail);
  void Ok(const std::string& text = {});
  void OkJson(const Value& value) { Ok(value.serialize()); }
  // Queues a notification for every session (`own`: for the asking session only).
  void Notify(const Value& note, bool own = false);
  // True when the body is JSON; otherwise refuses with 400.
  bool NeedJson();
  // True when the body has the shape; otherwise refuses with 400 naming the member.
  bool NeedShape(const std::vector<json::Member>& members);
};

using Handler = std::function<void(Data&, Call&)>;
struct Route {
  const char* method;
  const char* pattern;  // "/api/device/{}/metrics": "{}" matches one segment
  Handler handler;
  bool needsSession = true;
};

// The routes of each area.
std::vector<Route> DeviceRoutes();
std::vector<Route> SettingsRoutes();

// Helpers the areas share.
std::string NewId(Data& data, const std::string& prefix);
void AddSystemLog(Data& data, const std::string& login, const std::string& message, int level = 2);
void AddAudit(Data& data, const std::string& action, const std::string& login, bool ok, const Value& extra = {});
Value DeviceInfoOf(const Value& device);
Value DeviceStateOf(const Value& device);
Value StripSecrets(Data& data, const std::string& kind, Value record);
// Every connection end naming the abonent leaves its connection: a partner connection is deleted,
// a group connection loses the member; each is notified.
void RemoveAbonentFromConnections(Data& data, Call& call, const std::string& abonentId);

}  // namespace sim::state
