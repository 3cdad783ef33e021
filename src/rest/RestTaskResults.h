// The results of REST request tasks: an error info alone (RestErrInfo, OK on success), or a value
// or the error that tells why there is none (RestValueOrErrInfo).
#pragma once

#include "base/ErrInfo.h"
#include "base/ValueOrErrInfo.h"

namespace RestApi {

class RestErrInfo : public ErrInfo {
 public:
  RestErrInfo() : ErrInfo("RestErrInfo", __FILE__, __LINE__) {}
  RestErrInfo(const ErrInfo& err) : ErrInfo(err) {}  // NOLINT: a plain error info converts
  ~RestErrInfo() override = default;
  RestErrInfo(const RestErrInfo&) = default;
  RestErrInfo& operator=(const RestErrInfo&) = default;
  RestErrInfo(RestErrInfo&&) noexcept = default;
  RestErrInfo& operator=(RestErrInfo&&) noexcept = default;
};

// Callers test the error info first; an empty pointer as the value means nothing was received.
template <class T>
class RestValueOrErrInfo : public cmn::ValueOrErrInfoBase<T, RestErrInfo> {
 public:
  using cmn::ValueOrErrInfoBase<T, RestErrInfo>::ValueOrErrInfoBase;
  bool IsOk() const { return this->GetErrInfo().IsOk(); }
};

}  // namespace RestApi
