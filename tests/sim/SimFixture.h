// Reading a simulator configuration from a JSON fixture file:
//   {"addresses": ["127.0.0.1"], "port": 0, "tls": {"cert": "...", "key": "..."},
//    "users": [{"login": "...", "password": "..."}],
//    "redundancy": {"127.0.0.1": {"ServerState": "Active", ...}},
//    "routes": [{"method": "GET", "path": "/api/pfl", "status": 200, "body": {...} or "text",
//                "contentType": "...", "delayMs": 0, "session": true}]}
// Relative certificate paths are taken from the fixture's folder.
#pragma once

#include <string>

#include "SimServer.h"

namespace sim {

bool LoadFixture(const std::string& file, Config& out, std::string* error = nullptr);
// The file's JSON; throws std::exception with the reason when it cannot be read or parsed.
web::json::value ReadFixtureJson(const std::string& file);

}  // namespace sim
