// What the stateful simulator's tests share: certificates made once per program, a small HTTPS
// client of their own that trusts the test CA, and the demo folder served by the REST pair on
// free ports (A on 127.0.0.1 and .3, B on .2 and .4).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// After gtest: the library's text macros would clash with gtest's internals.
#include <cpprest/http_client.h>

#include <boost/asio/ssl.hpp>

#include "sim/SimCerts.h"
#include "sim/SimServer.h"
#include "sim/SimState.h"

namespace simtest {

inline const sim::Certificates& Certs() {
  static const sim::Certificates certs = sim::Certificates::InTempFolder();
  return certs;
}

inline std::string DemoFolder() { return std::string(IC_SIM_FIXTURES) + "/demo"; }

struct Exchange {
  int status = 0;
  std::string body;
  web::json::value Json() const {
    try {
      return web::json::value::parse(body);
    } catch (...) {
      return web::json::value::null();
    }
  }
};

// A client for `base` that checks the server's certificate against the test CA.
inline std::unique_ptr<web::http::client::http_client> Client(const std::string& base) {
  web::http::client::http_client_config config;
  config.set_timeout(std::chrono::seconds(20));
  const std::string ca = Certs().caFile;
  config.set_ssl_context_callback([ca](boost::asio::ssl::context& context) { context.load_verify_file(ca); });
  return std::make_unique<web::http::client::http_client>(base, config);
}

// One request over HTTPS; with `client`, on its kept-alive connection.
inline Exchange Send(const std::string& base, const std::string& method, const std::string& path,
                     const std::string& session = {}, const std::string& body = {},
                     const std::map<std::string, std::string>& headers = {},
                     web::http::client::http_client* kept = nullptr) {
  std::unique_ptr<web::http::client::http_client> made;
  if (!kept) made = Client(base);
  web::http::client::http_client& client = kept ? *kept : *made;
  web::http::http_request request(method);
  request.set_request_uri(path);
  if (!session.empty()) request.headers().add(sim::kSessionHeader, session);
  for (const auto& [name, value] : headers) request.headers().add(name, value);
  if (!body.empty()) request.set_body(body, "application/json");
  web::http::http_response response = client.request(request).get();
  return {response.status_code(), response.extract_string(true).get()};
}

// The demo intercom's REST side on free ports.
class DemoPair {
 public:
  explicit DemoPair(const std::string& folder = DemoFolder()) {
    std::string error;
    state = sim::State::Load(folder, &error);
    EXPECT_TRUE(state) << error;
    if (!state) return;
    sim::Config config = sim::StatefulConfig(state, Certs().good.cert, Certs().good.key);
    config.port = 0;
    server = std::make_unique<sim::Server>(config);
    EXPECT_TRUE(server->Start(&error)) << error;
  }

  std::string Base(const std::string& address = "127.0.0.1") const { return server->BaseUrl(address); }
  Exchange Send(const std::string& method, const std::string& path, const std::string& session = {},
                const std::string& body = {}, const std::string& address = "127.0.0.1") const {
    auto& client = m_clients[address];
    if (!client) client = Client(Base(address));
    return simtest::Send(Base(address), method, path, session, body, {}, client.get());
  }
  // A new session of `login`; empty when refused.
  std::string Login(const std::string& login, const std::string& password) const {
    const Exchange answer =
        Send("POST", "/api/authorization", {}, R"({"Login":")" + login + R"(","Password":")" + password + "\"}");
    if (answer.status != 200) return {};
    std::string id = answer.body;
    std::erase(id, '"');
    return id;
  }
  // The session's waiting notifications, in order.
  std::vector<web::json::value> Notes(const std::string& session) const {
    const Exchange answer = Send("GET", "/api/notify", session);
    EXPECT_EQ(answer.status, 200) << answer.body;
    std::vector<web::json::value> out;
    const web::json::value list = answer.Json();
    if (list.is_array())
      for (const auto& note : list.as_array()) out.push_back(note);
    return out;
  }
  web::json::value Read(const std::string& path, const std::string& session, const std::string& address = "127.0.0.1") {
    const Exchange answer = Send("GET", path, session, {}, address);
    EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
    return answer.Json();
  }

  std::shared_ptr<sim::State> state;
  std::unique_ptr<sim::Server> server;

 private:
  mutable std::map<std::string, std::unique_ptr<web::http::client::http_client>> m_clients;
};

// The element of `array` whose `key` is `id`, or null.
inline web::json::value Element(const web::json::value& array, const std::string& key, const std::string& id) {
  if (array.is_array())
    for (const auto& item : array.as_array())
      if (item.is_object() && item.has_string_field(key) && item.at(key).as_string() == id) return item;
  return web::json::value::null();
}

inline std::string Text(const web::json::value& object, const std::string& key) {
  return object.is_object() && object.has_string_field(key) ? object.at(key).as_string() : std::string();
}

}  // namespace simtest
