// The request steps the operations share: a list read, a read of one record and the event that
// delivers what was read. Included by the operation files only.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "rest/RestClient.h"
#include "rest/RestClientEvents.h"
#include "rest/RestClientInternal.h"
#include "rest/RestHelper.h"

namespace RestApi {

namespace detail {

// Event 16 with the value as the result alternative of its type.
template <class V>
std::shared_ptr<TolvaneCommon::Event::RestClientDataReceived> DataEvent(RestClientRequestType kind, V value, int id) {
  return std::make_shared<TolvaneCommon::Event::RestClientDataReceived>(
      kind, TolvaneCommon::Event::RestClientDataReceivedResult(std::in_place_type<V>, std::move(value)), id);
}

// Whether event 16 has an alternative for the value.
template <class V>
inline constexpr bool kDeliverable =
    std::is_constructible_v<TolvaneCommon::Event::RestClientDataReceivedResult, std::in_place_type_t<V>, V>;

// The compact JSON text of a record.
template <class T>
std::string BodyOf(const T& record) {
  JSON::Value value;
  RestHelper::WriteRecord(record, value);
  return Serializer::detail::CompactUtf8(value);
}

// A read of one record with a fixed log line.
template <class T>
RestClient::ReadSpec<T> FixedLineSpec(const char* path, const wchar_t* logLine, bool loadStep,
                                      bool sessionHeader = true) {
  RestClient::ReadSpec<T> spec;
  spec.request = {web::http::methods::GET, path, std::nullopt, RestClient::ActiveServer, sessionHeader};
  spec.logLine = [logLine](const T&) { return std::wstring(logLine); };
  spec.loadStep = loadStep;
  return spec;
}

// The compact JSON array of texts.
std::string TextArrayBody(const std::vector<std::wstring>& texts);

}  // namespace detail

template <class T>
std::pair<int, pplx::task<RestClient::ListResult<T>>> RestClient::ReadList(RestClientRequestType kind, Request request,
                                                                           std::wstring logLine, bool loadStep) {
  using Result = ListResult<T>;
  if (IsStopping()) return {-1, pplx::task<Result>()};
  return CreateTask<Result>(
      kind,
      [this, kind, request = std::move(request), logLine = std::move(logLine), loadStep](int id) -> Result {
        Answer answer = Send(id, kind, request);
        if (!answer.GetErrInfo().IsOk()) return Result(answer.GetErrInfo());
        auto list = std::make_shared<std::vector<T>>();
        // Anything but an array would read as an empty list and wipe the console's copy. Read
        // element by element: a large list never has its whole value tree beside its records.
        const bool read = RestHelper::ReadArrayRecords(answer.GetValue(), *list);
        std::string().swap(answer.GetValue());
        if (!read) return Result(FailUnreadable(id, kind, request.errorEvent));
        Fire(detail::DataEvent(kind, list, id));
        if (loadStep) m_internal->LoadNext(kind);
        Log(4, logLine);
        return Result(list);
      },
      true, -1);
}

template <class T>
std::pair<int, pplx::task<RestClient::RecordResult<T>>> RestClient::ReadOne(RestClientRequestType kind,
                                                                            ReadSpec<T> spec, bool refuseWhileBusy) {
  using Result = RecordResult<T>;
  if (IsStopping()) return {-1, pplx::task<Result>()};
  return CreateTask<Result>(
      kind,
      [this, kind, spec = std::move(spec)](int id) -> Result {
        Answer answer = Send(id, kind, spec.request);
        if (!answer.GetErrInfo().IsOk()) return Result(answer.GetErrInfo());
        JSON::Value value;
        if (!RestHelper::StringToJsonValue(answer.GetValue(), value))
          return Result(FailUnreadable(id, kind, spec.request.errorEvent));
        auto record = std::make_shared<T>();
        RestHelper::ReadRecord(*record, value);
        if constexpr (detail::kDeliverable<std::shared_ptr<T>>) {
          if (spec.dataEvent) Fire(detail::DataEvent(kind, record, id));
        }
        if (spec.received) spec.received(record);
        if (spec.loadStep) m_internal->LoadNext(kind);
        if (spec.logLine) Log(4, spec.logLine(*record));
        return Result(record);
      },
      refuseWhileBusy, -1);
}

}  // namespace RestApi
