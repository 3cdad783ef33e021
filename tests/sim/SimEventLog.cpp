/*
 * Answers log queries from the state's records and serves them over HTTP or HTTPS. A request
 * reaches EventLogService::Handle, which turns path and headers into a LogQuery; State::QueryLog
 * picks one of four page functions, and that one copies the matching rows into a JSON body.
 * Filters finds the headers and Interval judges times, where -1 stands for a time that is absent
 * or does not read. The page functions read the state's data by reference, so they must run under
 * the State's mutex, which QueryLog holds. The service has a mutex of its own for the kept
 * requests and the count of running handlers that Stop waits on.
 */
#include "SimEventLog.h"

#include <cpprest/uri.h>

#include <algorithm>
#include <boost/asio/ssl.hpp>
#include <cctype>
#include <fstream>
#include <set>

#include "SimServer.h"
#include "SimStateData.h"

namespace sim {

using state::Data;
using state::Value;

namespace {

bool Readable(const std::string& file) { return !file.empty() && std::ifstream(file).good(); }

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 are where char is signed. It works byte by byte, so multi-byte UTF-8 letters
  // are not folded.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// An empty pattern is found in every text, so callers need no special case for it here.
bool Contains(const std::string& text, const std::string& pattern) {
  return Lower(text).find(Lower(pattern)) != std::string::npos;
}

// The headers of one query, found whatever the letter case of their names.
class Filters {
 public:
  explicit Filters(const std::map<std::string, std::string>& headers) {
    // Names are lowered here and again at lookup, so "intervalstart" and "IntervalStart" meet. Two
    // headers whose names differ in case alone share one entry, and the later one in the map's
    // order wins.
    for (const auto& [name, value] : headers) m_values[Lower(name)] = value;
  }
  // The header's text; empty when it was not sent.
  std::string Get(const std::string& name) const {
    const auto it = m_values.find(Lower(name));
    return it == m_values.end() ? std::string() : it->second;
  }
  // A header holding a JSON array of texts or objects; throws for one that is no JSON array.
  std::vector<Value> List(const std::string& name) const {
    const std::string text = Get(name);
    // An absent header and an empty one both give an empty list, which the callers take as "no
    // filter".
    if (text.empty()) return {};
    Value value;
    try {
      // The parser's error does not know which header it came from, so it is replaced by one that
      // names it; QueryLog puts that text into its 400 answer.
      value = Value::parse(text);
    } catch (...) {
      throw std::runtime_error("\"" + name + "\" is no JSON array");
    }
    if (!value.is_array()) throw std::runtime_error("\"" + name + "\" is no JSON array");
    return {value.as_array().begin(), value.as_array().end()};
  }

 private:
  std::map<std::string, std::string> m_values;
};

// A time filter: rows from `start` on and up to `end`; a bound that does not read is none.
struct Interval {
  // Both bounds are Unix milliseconds; -1 means there is no bound on that side.
  std::int64_t start = -1;
  std::int64_t end = -1;
  bool startInSeconds = false;  // the new-rows puller's form: only later seconds count
  Interval(const Filters& filters, const std::string& startName, const std::string& endName) {
    bool millis = true;
    // `millis` turns false when the start reads but has no fraction; for a text that does not read
    // it stays true.
    start = json::ParseStamp(filters.Get(startName), &millis);
    startInSeconds = start >= 0 && !millis;
    end = json::ParseStamp(filters.Get(endName));
  }
  // Both bounds are inclusive, except a start given in whole seconds, which shuts out its entire
  // second. Start "10:00:00" refuses a row at 10:00:00.900 and takes one at 10:00:01.000; start
  // "10:00:00.000" takes both. An end without a fraction means .000 of that second.
  bool Holds(std::int64_t moment) const {
    // A row whose own time does not read cannot be placed, so it passes only when neither bound is
    // set.
    if (moment < 0) return start < 0 && end < 0;
    if (start >= 0) {
      if (startInSeconds ? moment / 1000 <= start / 1000 : moment < start) return false;
    }
    return end < 0 || moment <= end;
  }
};

std::int64_t StampOf(const Value& row, const std::string& key) { return json::ParseStamp(json::Text(row, key)); }

// The state's table decides first. An id it does not hold is cut at its last dot: "12.3" gives
// "12", and an id without a dot is returned whole, because substr up to npos takes everything.
std::string DeviceOfAbonent(const Data& data, const std::string& abonentId) {
  const auto it = data.abonentDevice.find(abonentId);
  if (it != data.abonentDevice.end()) return it->second;
  return abonentId.substr(0, abonentId.rfind('.'));
}

bool PatternHolds(const Filters& filters, const std::string& name, const std::string& text) {
  const std::string pattern = filters.Get(name);
  return pattern.empty() || Contains(text, pattern);
}

// ---- the four pages

Value Statistics(const Data& data, const Filters& filters) {
  // Only the two bounds are used here, not Interval::Holds: a row covers a span of time and not
  // one moment.
  const Interval interval(filters, "StatisticsIntervalStart", "StatisticsIntervalEnd");
  Value rows = Value::array();
  for (const Value& row : data.statisticsLog) {
    // This filter compares the whole text, letter case included, unlike the pattern filters below.
    if (!filters.Get("CommutationType").empty() && json::Text(row, "CommutationType") != filters.Get("CommutationType"))
      continue;
    const std::string connectionId = json::Text(row, "ConnectionId");
    // Null when the state no longer has the connection; its title then counts as empty, so any
    // title pattern drops the row.
    const Value* connection = data.connections.Find(connectionId);
    // The row names its connection by id; the title is the connection's as it now stands.
    if (!PatternHolds(filters, "ConnectionTitlePattern", connection ? json::Text(*connection, "Name") : "")) continue;
    if (!PatternHolds(filters, "UserCreatedPattern", json::Text(row, "CreationAuthor")) ||
        !PatternHolds(filters, "UserDeletedPattern", json::Text(row, "DeletionAuthor")))
      continue;
    // An unset filter starts out satisfied. A set one needs some abonent of the row to match, and
    // title and device may be matched by two different abonents; a row without abonents fails a
    // set filter.
    bool title = filters.Get("AbonentTitlePattern").empty(), device = filters.Get("DeviceIdPattern").empty();
    if (const Value* abonents = json::Find(row, "Abonents"); abonents && abonents->is_array())
      for (const Value& abonent : abonents->as_array()) {
        title = title || Contains(json::Text(abonent, "Title"), filters.Get("AbonentTitlePattern"));
        device = device || Contains(DeviceOfAbonent(data, json::Text(abonent, "Id")), filters.Get("DeviceIdPattern"));
      }
    if (!title || !device) continue;
    // A connection counts when it existed during the interval.
    const std::int64_t created = StampOf(row, "CreationTimestamp");
    // A deletion time that is missing gives -1 and means the connection still exists. For 10:00 to
    // 11:00, a connection made at 09:00 and deleted at 10:30 counts, while one deleted at 09:59 or
    // made at 11:30 does not.
    const std::int64_t deleted = StampOf(row, "DeletionTimestamp");
    if (interval.end >= 0 && created > interval.end) continue;
    if (interval.start >= 0 && deleted >= 0 && deleted < interval.start) continue;
    json::Push(rows, row);
  }
  Value answer = Value::object();
  answer["ConnectionStatistics"] = rows;
  return answer;
}

// The elements are alternatives: one match is enough, either by free-channel slot type or by a
// button of the row's device type whose number is among the slot's "Slots". An element lacking
// what it needs is passed over, not reported.
bool SlotHolds(const Value& row, const std::vector<Value>& pattern) {
  if (pattern.empty()) return true;
  const Value* slot = json::Find(row, "ConnectionSlot");
  const std::string slotType = slot ? json::Text(*slot, "SlotType") : "";
  for (const Value& element : pattern) {
    if (const std::string type = json::Text(element, "FreeChannelSlotType"); !type.empty() && type == slotType)
      return true;
    const Value* button = json::Find(element, "Button");
    if (!button || json::Text(*button, "DeviceType") != json::Text(row, "ActualAbonentDeviceType") || !slot) continue;
    const Value* number = json::Find(*button, "ButtonNumber");
    const Value* slots = json::Find(*slot, "Slots");
    if (!number || !number->is_integer() || !slots || !slots->is_array()) continue;
    for (const Value& n : slots->as_array())
      if (n.is_integer() && n.as_integer() == number->as_integer()) return true;
  }
  return false;
}

Value Actions(const Data& data, const Filters& filters) {
  // Bounds are read once for the whole page; the cheaper text filters run first on each row and
  // the time check last.
  const Interval interval(filters, "IntervalStart", "IntervalEnd");
  std::set<std::string> types;
  // Entries that are not strings are skipped, so a list holding nothing else filters nothing.
  for (const Value& type : filters.List("VariableTypes"))
    if (type.is_string()) types.insert(type.as_string());
  const std::vector<Value> slots = filters.List("SlotPattern");
  const bool internal = filters.Get("DoRequestInternalEvents") == "true";
  Value rows = Value::array();
  for (const Value& row : data.actionLog) {
    // A missing member becomes an empty object, so the reads below give empty texts: such a row
    // passes unset patterns and fails set ones.
    const Value abonent = json::Has(row, "Abonent") ? row.at("Abonent") : Value::object();
    const Value connection = json::Has(row, "Connection") ? row.at("Connection") : Value::object();
    if (!PatternHolds(filters, "AbonentTitlePattern", json::Text(abonent, "Title")) ||
        !PatternHolds(filters, "DeviceIdPattern", DeviceOfAbonent(data, json::Text(abonent, "Id"))) ||
        !PatternHolds(filters, "ConnectionIdPattern", json::Text(connection, "Id")) ||
        !PatternHolds(filters, "ConnectionTitlePattern", json::Text(connection, "Title")))
      continue;
    std::string type = json::Text(row, "VariableType");
    // Numbered inputs and outputs are compared by their group: "GPI5" becomes "GPI". The header's
    // entries are not cut, so they have to name the bare group.
    if (type.rfind("GPI", 0) == 0 || type.rfind("GPO", 0) == 0) type = type.substr(0, 3);
    if (!types.empty() && !types.count(type)) continue;
    if (!SlotHolds(row, slots)) continue;
    // Events the server made itself carry no author; they are asked for on their own.
    if (!internal && json::Text(row, "EventAuthor").empty()) continue;
    if (!interval.Holds(StampOf(row, "EventTimestamp"))) continue;
    json::Push(rows, row);
  }
  Value answer = Value::object();
  answer["Logs"] = rows;
  return answer;
}

// Turns a filter key into the "ActionType" text found in the rows. An unknown key is passed on
// unchanged, so a row's own type name, such as "Logout", works as a filter too.
std::string ActionTypeOfKey(const std::string& key) {
  static const std::map<std::string, std::string> keys = {{"login", "Authorization"},
                                                          {"logout", "Logout"},
                                                          {"user_creation", "CreateUser"},
                                                          {"user_deletion", "DeleteUser"},
                                                          {"user_role_change", "ChangeUserRole"},
                                                          {"user_name_change", "ChangeUserName"},
                                                          {"user_password_change", "ChangeUserPassword"},
                                                          {"user_password_reset", "ResetUserPassword"},
                                                          {"abonent_enable_db_logging", "AbonentEnableDBLogging"},
                                                          {"login_doppelganger_kp4xx", "LoginDoppelgangerKp4xx"}};
  const auto it = keys.find(key);
  return it == keys.end() ? key : it->second;
}

Value Audit(const Data& data, const Filters& filters) {
  const Interval interval(filters, "IntervalStart", "IntervalEnd");
  std::set<std::string> actions;
  for (const Value& key : filters.List("ActionTypesPattern"))
    if (key.is_string()) actions.insert(ActionTypeOfKey(key.as_string()));
  Value rows = Value::array();
  for (const Value& row : data.auditLog) {
    if (!PatternHolds(filters, "AuthorNamePattern", json::Text(row, "AuthorUserName")) ||
        !PatternHolds(filters, "WorkstationIdPattern", json::Text(row, "WorkstationId")) ||
        !PatternHolds(filters, "TaggedUserPattern", json::Text(row, "TaggedUserName")))
      continue;
    // A row without "ActionType" counts as "Authorization" and is therefore found by the key
    // "login".
    if (!actions.empty() && !actions.count(json::Text(row, "ActionType", "Authorization"))) continue;
    if (!interval.Holds(StampOf(row, "EventTimestamp"))) continue;
    json::Push(rows, row);
  }
  Value answer = Value::object();
  answer["Logs"] = rows;
  return answer;
}

// The most rows one answer of the system page carries; exactly this many matches still come
// without a message.
constexpr std::size_t kSystemRowsLimit = 1000;

Value System(const Data& data, const Filters& filters) {
  const Interval interval(filters, "IntervalStart", "IntervalEnd");
  // Pointers into the state's own log spare copying rows that the limit drops. They hold because
  // the caller keeps the state locked until the answer is built.
  std::vector<const Value*> matched;
  for (const Value& row : data.systemLog)
    if (interval.Holds(StampOf(row, "EventTimestamp"))) matched.push_back(&row);
  Value answer = Value::object();
  // More rows than one answer delivers: the newest, and a message saying which range they are.
  const std::size_t from = matched.size() > kSystemRowsLimit ? matched.size() - kSystemRowsLimit : 0;
  Value rows = Value::array();
  for (std::size_t i = from; i < matched.size(); ++i) json::Push(rows, *matched[i]);
  answer["Logs"] = rows;
  // With 1200 matches `from` is 200: rows 200 to 1199 are delivered, and the message gives the
  // times of those two rows.
  if (from > 0) {
    Value message = Value::object();
    message["Type"] = Value::number(0);
    message["LoadedFromDateTime"] = json::S(json::Text(*matched[from], "EventTimestamp"));
    message["LoadedUntilDateTime"] = json::S(json::Text(*matched.back(), "EventTimestamp"));
    message["RowsLimit"] = Value::number(static_cast<std::uint64_t>(kSystemRowsLimit));
    Value messages = Value::array();
    json::Push(messages, message);
    answer["Messages"] = messages;
  }
  return answer;
}

}  // namespace

// The lock covers filtering and serializing, since the page functions walk the live logs. A header
// that is no JSON array, or another standard exception, becomes a 400 with its reason; an unknown
// page becomes a 404.
std::pair<int, std::string> State::QueryLog(const LogQuery& query) const {
  std::lock_guard lock(m_mutex);
  const Filters filters(query.headers);
  try {
    if (query.page == "statistics") return {200, Statistics(*m_data, filters).serialize()};
    if (query.page == "logs") return {200, Actions(*m_data, filters).serialize()};
    if (query.page == "audit_logs") return {200, Audit(*m_data, filters).serialize()};
    if (query.page == "system_logs") return {200, System(*m_data, filters).serialize()};
  } catch (const std::exception& e) {
    return {400, ErrorBody("Bad request", 400, e.what())};
  }
  return {404, ErrorBody("Not found", 404, "/" + query.page)};
}

// ---- the service

bool EventLogService::Start(const std::string& address, int port, std::string* error) {
  m_address = address;
  // Must be set before BaseUrl() is used, which reads m_port for the listening address and the
  // error text.
  m_port = port != 0 ? port : ChoosePort();
  web::http::experimental::listener::http_listener_config config;
  if (Tls()) {
    // The files are opened by name inside the callback below, so a missing one is caught here,
    // where it can still be reported in plain words.
    if (!Readable(m_tls.cert) || !Readable(m_tls.key)) {
      if (error) *error = "HTTPS needs a readable certificate and key file";
      return false;
    }
    // The callback keeps its own copy of the pair and does not depend on m_tls staying as it is.
    config.set_ssl_context_callback([tls = m_tls](boost::asio::ssl::context& context) {
      context.set_options(boost::asio::ssl::context::default_workarounds);
      context.use_certificate_chain_file(tls.cert);
      context.use_private_key_file(tls.key, boost::asio::ssl::context::pem);
    });
  }
  // A port chosen here may be taken by another program before it is listened on: another one.
  for (int attempt = 1;; ++attempt) {
    // The address is fixed when a listener is built, so each try needs a new one. Listening at the
    // root brings requests for whatever path to Handle, which does the routing.
    m_listener = std::make_unique<web::http::experimental::listener::http_listener>(web::uri(BaseUrl() + "/"), config);
    m_listener->support([this](web::http::http_request request) { Handle(std::move(request)); });
    try {
      m_listener->open().wait();
      return true;
    } catch (const std::exception& e) {
      if (error) *error = "cannot listen on " + BaseUrl() + ": " + e.what();
      m_listener.reset();
    }
    // A port the caller named gets one try. A chosen one is replaced up to kPortChoices tries;
    // `error` may then hold the text of an earlier try although true is returned.
    if (port != 0 || attempt >= kPortChoices) return false;
    m_port = ChoosePort();
  }
}

// Closes the listener, then waits for handlers that still use this object's members. Without a
// listener, after a failed Start or an earlier Stop, it does nothing, so the destructor may call
// it again.
void EventLogService::Stop() {
  if (!m_listener) return;
  try {
    m_listener->close().wait();
  } catch (...) {
  }
  std::unique_lock lock(m_mutex);
  // The wait is bounded, so a handler that hangs delays shutdown by 30 seconds at most.
  m_idle.wait_for(lock, std::chrono::seconds(30), [this] { return m_inFlight == 0; });
  lock.unlock();
  m_listener.reset();
}

std::string EventLogService::BaseUrl() const {
  return std::string(Tls() ? "https://" : "http://") + m_address + ":" + std::to_string(m_port);
}

// Returns a copy, because handlers may append to the list while the caller reads.
std::vector<EventLogRequest> EventLogService::Requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

void EventLogService::Handle(web::http::http_request request) {
  {
    // Counted before anything else, so that Stop sees this handler from its first step.
    std::lock_guard lock(m_mutex);
    ++m_inFlight;
  }
  // The answer for other methods, replaced below when the request is a GET.
  int status = 405;
  std::string body = ErrorBody("Method not allowed", 405, "only GET is served");
  EventLogRequest kept;
  kept.path = web::uri::decode(request.request_uri().path());
  for (const auto& [name, value] : request.headers()) kept.headers[name] = value;
  if (request.method() == web::http::methods::GET) {
    LogQuery query;
    // A service address that ends in "/" gives the console's path a second slash.
    std::string path = kept.path;
    while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.erase(0, 1);
    // "//logs" has become "/logs" and now gives the page "logs", while kept.path still shows both
    // slashes. "/" gives an empty page, which QueryLog answers with 404.
    query.page = path.empty() ? path : path.substr(1);
    query.headers = kept.headers;
    std::tie(status, body) = m_state.QueryLog(query);
  }
  kept.status = status;
  {
    std::lock_guard lock(m_mutex);
    // Kept before the reply goes out, so a test that has its answer finds the request in
    // Requests().
    m_requests.push_back(std::move(kept));
  }
  try {
    web::http::http_response response(static_cast<web::http::status_code>(status));
    response.set_body(body, "application/json");
    // Waiting on the finished task observes its exception; one left unobserved, say after the
    // client hung up, would end the process.
    request.reply(response).then([](pplx::task<void> done) {
      try {
        done.wait();
      } catch (...) {
      }
    });
  } catch (...) {
  }
  {
    std::lock_guard lock(m_mutex);
    --m_inFlight;
  }
  m_idle.notify_all();
}

}  // namespace sim
