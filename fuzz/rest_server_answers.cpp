// Fuzz target of the server-side REST answers: one input is read as a server configuration with
// its version, a session list, the password policy (read before login), device and server
// metrics, the updating devices with their progress and version, the automation capabilities
// and the layout list, the way the client reads them. Every record that reads must write a text
// that reads back and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzCheck.h"
#include "JsonRoundTrip.h"
#include "intercom/AutomationCapabilities.h"
#include "rest/DeviceMetrics.h"
#include "rest/Layout.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/RestHelper.h"
#include "rest/ServerConfig.h"
#include "rest/ServerMetrics.h"
#include "rest/SessionInfo.h"
#include "rest/UpdatingDevices.h"

namespace {

// As the client reads one record: a reader that raises leaves nothing to check.
template <class R>
void ReadOne(const JSON::Value& in) {
  R record;
  try {
    RestHelper::ReadRecord(record, in);
  } catch (const std::exception&) {
    return;
  }
  fuzz::CheckStable(record);
}

// As the client reads a list: what is kept of it reads back element by element.
template <class R>
void ReadList(const JSON::Value& in) {
  for (const R& record : RestHelper::JsonValueToVector<R>(in)) fuzz::CheckStable(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1 << 16)) return 0;
  JSON::Value value;
  if (!RestHelper::StringToJsonValue(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  ReadOne<RestApi::ServerConfig>(value);
  ReadOne<RestApi::ServerVersion>(value);
  ReadList<RestApi::SessionInfo>(value);
  ReadOne<RestApi::PasswordPolicyConfig>(value);
  ReadOne<RestApi::DeviceMetrics>(value);
  ReadOne<RestApi::ServerMetrics>(value);
  ReadOne<RestApi::UpdatingDevices>(value);
  ReadOne<RestApi::UpdatingProgressState>(value);
  ReadOne<RestApi::UpdatingDeviceVersion>(value);
  ReadOne<TolvaneCommon::Automation::AutomationCapabilities>(value);
  ReadList<RestApi::LayoutInfo>(value);
  ReadOne<RestApi::Layout>(value);
  return 0;
}
