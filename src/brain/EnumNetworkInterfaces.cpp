#include "brain/EnumNetworkInterfaces.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <sys/socket.h>

namespace os {

namespace {

bool NumericHost(const sockaddr* sa, std::string& out) {
  if (sa == nullptr) return false;
  char host[32];
  if (getnameinfo(sa, sizeof(sockaddr_in), host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return false;
  out = host;
  return true;
}

}  // namespace

bool EnumareteNetworkInterfaces(std::vector<IfAddr>& out) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
    IfAddr entry;
    entry.name = it->ifa_name != nullptr ? it->ifa_name : "";
    if (!NumericHost(it->ifa_addr, entry.address) || !NumericHost(it->ifa_netmask, entry.netmask)) continue;
    out.push_back(std::move(entry));
  }
  freeifaddrs(list);
  return true;
}

}  // namespace os
