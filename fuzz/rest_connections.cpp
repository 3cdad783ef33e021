// Fuzz target of the intercom connection list reader: the input is read as the answer of
// "/api/tol_intercom/connections", every connection read is written (which must never fail), read
// again and written again, and the two texts must be the same. The test program feeds the seed
// corpus through the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "rest/RestHelper.h"
#include "rest/TolIntercomConnection.h"

namespace fuzz {

int RestConnectionsOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::vector<RestApi::TolIntercomConnection> list =
      RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(body);
  for (const RestApi::TolIntercomConnection& connection : list) {
    JSON::Value first;
    connection.ToJson(first);
    const std::wstring firstText = first.GetString();
    RestApi::TolIntercomConnection again;
    again.FromJson(first);
    JSON::Value second;
    again.ToJson(second);
    if (second.GetString() != firstText) std::abort();
    (void)(again == connection);
  }
  return 0;
}

}  // namespace fuzz

// The test program links the entry above directly, beside other fuzz targets.
#ifndef IC_FUZZ_ENTRY_IN_TEST
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RestConnectionsOneInput(data, size);
}
#endif
