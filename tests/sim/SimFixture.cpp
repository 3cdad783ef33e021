/*
 * Turns a JSON fixture into a Config for the simulator. LoadFixture reads the file through
 * ReadFixtureJson, fills a local Config member by member and hands it over at the end. Problems
 * travel as exceptions up to LoadFixture, which turns them into false and a reason that begins
 * with the fixture's name.
 */
#include "SimFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

// A member of another type counts as missing and gives the fallback; no error is raised.
std::string Text(const web::json::value& object, const char* key, const std::string& fallback = {}) {
  return object.has_string_field(key) ? object.at(key).as_string() : fallback;
}

int Number(const web::json::value& object, const char* key, int fallback) {
  return object.has_integer_field(key) ? object.at(key).as_integer() : fallback;
}

// From the folder "fixtures", "a.pem" becomes "fixtures/a.pem". An empty name stays empty, since
// joining it would name the folder itself.
std::string Resolve(const std::filesystem::path& folder, const std::string& file) {
  if (file.empty() || std::filesystem::path(file).is_absolute()) return file;
  return (folder / file).string();
}

}  // namespace

web::json::value ReadFixtureJson(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  return web::json::value::parse(text.str());
}

bool LoadFixture(const std::string& file, Config& out, std::string* error) {
  try {
    const web::json::value root = ReadFixtureJson(file);
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // Filled apart from `out`, so a failed load leaves the caller's Config as it was.
    Config config;
    if (root.has_array_field("addresses")) {
      // The list replaces Config's default addresses; without the member those defaults stay.
      config.addresses.clear();
      for (const auto& address : root.at("addresses").as_array()) config.addresses.push_back(address.as_string());
    }
    config.port = Number(root, "port", 0);
    if (root.has_object_field("tls")) {
      const auto& tls = root.at("tls");
      // The object's presence alone turns TLS on, even when it names no files.
      config.tls = true;
      config.certFile = Resolve(folder, Text(tls, "cert"));
      config.keyFile = Resolve(folder, Text(tls, "key"));
    }
    if (root.has_array_field("users"))
      for (const auto& user : root.at("users").as_array())
        config.users.push_back({Text(user, "login"), Text(user, "password")});
    if (root.has_object_field("redundancy"))
      for (const auto& [address, state] : root.at("redundancy").as_object()) config.redundancy[address] = state;
    config.acceptWrites = root.has_boolean_field("acceptWrites") && root.at("acceptWrites").as_bool();
    if (root.has_array_field("routes")) {
      for (const auto& entry : root.at("routes").as_array()) {
        Route route;
        route.method = Text(entry, "method", "GET");
        route.path = Text(entry, "path");
        route.status = Number(entry, "status", 200);
        // A string is sent as its bare text, without quotes; other JSON is written out again.
        if (entry.has_field("body"))
          route.body = entry.at("body").is_string() ? entry.at("body").as_string() : entry.at("body").serialize();
        // Read after "body", so the file wins when both are given.
        if (entry.has_string_field("bodyFile")) {
          // An answer kept in a file of its own, relative to the fixture.
          std::ifstream body(Resolve(folder, entry.at("bodyFile").as_string()));
          if (!body) throw std::runtime_error("cannot read " + entry.at("bodyFile").as_string());
          std::stringstream bodyText;
          bodyText << body.rdbuf();
          route.body = bodyText.str();
        }
        route.prefix = entry.has_boolean_field("prefix") && entry.at("prefix").as_bool();
        route.contentType = Text(entry, "contentType", "application/json");
        route.delayMs = Number(entry, "delayMs", 0);
        // Unlike "prefix", this is on unless the fixture says false.
        route.needsSession = !entry.has_boolean_field("session") || entry.at("session").as_bool();
        config.routes.push_back(route);
      }
    }
    out = std::move(config);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = file + ": " + e.what();
    return false;
  }
}

}  // namespace sim
