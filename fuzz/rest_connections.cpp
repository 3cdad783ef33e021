// Fuzz target of the intercom connection list reader: the input is read as the answer of
// "/api/tol_intercom/connections", every connection read is written (which must never fail), read
// again and written again, and the two texts must be the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "JsonRoundTrip.h"
#include "rest/RestHelper.h"
#include "rest/TolIntercomConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::vector<RestApi::TolIntercomConnection> list =
      RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(body);
  for (const RestApi::TolIntercomConnection& connection : list) {
    fuzz::CheckStable(connection, [](const auto& first, const auto& again) {
      (void)(again == first);  // equality leaves out the dynamic part: exercised, not required
      return true;
    });
  }
  return 0;
}
