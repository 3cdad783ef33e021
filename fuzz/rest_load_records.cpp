// Fuzz target of the initial load's other readers: one input is read as each list answer (groups,
// users, trunks, custom attributes, event-log services, sine-detector states) element by element,
// and as each single record answer (current user, mail, mixer, DECT, server intercom, echo
// canceller, interface filters, sine-detector settings). None may crash, and a list that reads
// is read the same way again from the same text.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "intercom/CommonRecords.h"
#include "rest/DectConfig.h"
#include "rest/EventLogRecords.h"
#include "rest/Group.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/MailConfigData.h"
#include "rest/MixerConfig.h"
#include "rest/RestHelper.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SinusDetectorRecords.h"
#include "rest/TrunkState.h"
#include "rest/User.h"
#include "rest/UserFilters.h"

namespace {

template <class T>
void ReadList(const std::string& body) {
  std::vector<T> first, second;
  const bool read = RestHelper::ReadArrayRecords(body, first);
  FUZZ_CHECK(read || first.empty());
  FUZZ_CHECK(RestHelper::ReadArrayRecords(body, second) == read && second.size() == first.size());
}

// A reader that raises fails its request in the client, as it may here.
template <class T>
void ReadOne(const JSON::Value& value) {
  T record;
  try {
    RestHelper::ReadRecord(record, value);
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  ReadList<RestApi::Group>(body);
  ReadList<RestApi::User>(body);
  ReadList<RestApi::TrunkState>(body);
  ReadList<TolvaneCommon::CustomAttribute>(body);
  ReadList<RestApi::EventLogQueryServiceConfig>(body);
  ReadList<RestApi::SinusDetectorAbonentState>(body);
  JSON::Value value;
  if (!RestHelper::StringToJsonValue(body, value)) return 0;
  ReadOne<RestApi::User>(value);
  ReadOne<RestApi::MailConfigData>(value);
  ReadOne<RestApi::MixerConfig>(value);
  ReadOne<RestApi::DectConfig>(value);
  ReadOne<RestApi::ServerIntercomConfig>(value);
  ReadOne<RestApi::InterchannelEchoCancellerConfig>(value);
  ReadOne<RestApi::UserFilters>(value);
  ReadOne<RestApi::SinusDetectorCommonConfig>(value);
  return 0;
}
