// Fuzz target of the network interface monitor's rtnetlink reader: the first byte tells whether
// the table enumerates first, the rest is a run of reads, each a 16-bit big-endian length and
// its bytes, fed to one table. No read passes its bytes, and the table lists exactly the
// interfaces it reported added and not removed, each under its own index.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "FuzzCheck.h"
#include "net/NetEventsNotifier.h"
#include "net/RtnlTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1 << 16)) return 0;
  Network::NetEventsNotifierStub notifier;
  std::int64_t listed = 0;
  notifier.SubscribeInterfaceAdded([&](std::shared_ptr<Network::NetInterface>) { ++listed; });
  notifier.SubscribeInterfaceRemoved([&](std::shared_ptr<Network::NetInterface>) { --listed; });
  Network::detail::RtnlTable table(notifier, Network::PrefixedLog(nullptr, L"fuzz: ", false),
                                   [&](std::uint16_t) { table.NextSeq(); });
  table.SetPid(4242);
  table.SetSeq(1000);
  if (data[0] & 1) table.StartEnumeration();
  ++data;
  --size;
  while (size >= 2) {
    const std::size_t length = std::min<std::size_t>((std::size_t{data[0]} << 8) | data[1], size - 2);
    data += 2;
    size -= 2;
    // A copy of its own, so that the sanitizer sees a read past it.
    const std::vector<std::uint8_t> read(data, data + length);
    table.OnRead(read.data(), read.size());
    data += length;
    size -= length;
  }
  const auto interfaces = table.List();
  FUZZ_CHECK(static_cast<std::int64_t>(interfaces.size()) == listed);
  std::set<int> indexes;
  for (const auto& iface : interfaces) FUZZ_CHECK(iface && indexes.insert(iface->index).second);
  return 0;
}
