// Fuzz target of the device-list reader: the input is taken as the answer of "/api/devices" (and
// of "/api/device_states", and as a device change body) and read record by record; whatever was
// read must be written without error, and what it writes must read and write again to the same
// text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "rest/Device.h"
#include "rest/DeviceRequests.h"
#include "rest/RestHelper.h"

namespace {

// Writing never fails, and a list written, read and written again gives the same text.
template <class T>
void CheckList(const std::vector<T>& records) {
  std::string first;
  bool written = true;
  try {
    first = RestHelper::VectorToJsonString(records);
  } catch (...) {
    written = false;
  }
  FUZZ_CHECK(written);
  const std::string second = RestHelper::VectorToJsonString(RestHelper::JsonStringToVector<T>(first));
  const std::string third = RestHelper::VectorToJsonString(RestHelper::JsonStringToVector<T>(second));
  FUZZ_CHECK(second == third);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const auto devices = RestHelper::JsonStringToVector<RestApi::Device>(body);
  CheckList(devices);
  for (const RestApi::Device& device : devices) (void)device.ToLogText();
  CheckList(RestHelper::JsonStringToVector<RestApi::DeviceState>(body));
  CheckList(RestHelper::JsonStringToVector<RestApi::DeviceChangeRequest>(body));
  return 0;
}
