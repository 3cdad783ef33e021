// A one-shot list of the host's IPv4 interface addresses with their netmasks, for callers that
// need nothing more (device discovery derives broadcast addresses from it).
#pragma once

#include <string>
#include <vector>

namespace os {

struct IfAddr {
  std::string name;     // interface name
  std::string address;  // numeric text
  std::string netmask;  // numeric text
};

// Appends one entry per IPv4 address in the system's order; false when the interface list cannot
// be read. Entries whose address or netmask cannot be written as text are skipped.
bool EnumareteNetworkInterfaces(std::vector<IfAddr>& out);

}  // namespace os
