// Fuzz target for what REST servers answer: one input is read the ways the client reads bodies
// (error body, redundancy state, login answer, record arrays, PFL and login records, UTF-8 to
// UTF-16); none may crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "rest/LoginParams.h"
#include "rest/PflParams.h"
#include "rest/ReduState.h"
#include "rest/RestHelper.h"
#include "rest/ServiceException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  JSON::Value value;
  RestHelper::StringToJsonValue(body, value);
  RestApi::ServiceException error;
  error.FromJson(value);
  JSON::Value written;
  error.ToJson(written);
  RestApi::ReduState state;
  state.FromJson(value);
  RestApi::PflParams pfl;
  pfl.FromJson(value);
  RestApi::LoginParams login;
  login.FromJson(value);
  RestHelper::JsonStringToVector<RestApi::ReduState>(body);
  RestHelper::JsonStringToVector<RestApi::PflParams>(body);
  try {
    Env::to_std_wstring(body);
  } catch (const std::range_error&) {
    // invalid UTF-8 is refused by design
  }
  return 0;
}
