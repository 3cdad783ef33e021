/*
 * Adds the matrix list to the base notification, whose own part is handled first in both
 * directions.
 */
#include "rest/MatrixConfigChangeNotify.h"

#include "rest/NotifyPayload.h"

namespace RestApi {

void MatrixConfigChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  NotifyPayload::Write(out, L"Config", Config);
}

bool MatrixConfigChangeNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  NotifyPayload::Read(in, L"Config", Config);
  return true;
}

}  // namespace RestApi
