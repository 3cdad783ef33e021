// The server's notifications to the objects that keep their kind of data. Each owner registers a
// handler per notification class (`On<T>`, keyed by `T::Name`); a batch is dispatched by a
// look-up of each notification's type name. Several handlers of one type run in the order they
// were registered, so an owner that reads what another has just updated registers after it.
// GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rest/Notify.h"

namespace TolVoder::Ui {

class NotificationRouter {
 public:
  // `level`, `text`: a line for the debug log.
  using LogSink = std::function<void(int level, const std::wstring& text)>;

  explicit NotificationRouter(LogSink log = {}) : m_log(std::move(log)) {}
  NotificationRouter(const NotificationRouter&) = delete;
  NotificationRouter& operator=(const NotificationRouter&) = delete;

  void SetLogSink(LogSink log) { m_log = std::move(log); }

  // `handler(const T&)` runs for each notification of type `T::Name`.
  template <class T, class Handler>
  void On(Handler&& handler) {
    static_assert(std::is_base_of_v<RestApi::Notify, T>, "On<T>: T is a notification class");
    m_handlers[T::Name].push_back([this, handler = std::forward<Handler>(handler)](const RestApi::Notify& notify) {
      // The type name is the class's own, so this holds unless two classes share a name.
      if (const auto* typed = dynamic_cast<const T*>(&notify)) {
        handler(*typed);
        return;
      }
      ReportWrongClass(notify, typeid(T));
    });
  }

  // Runs the handlers of the notification's type. A type without one is logged the first time
  // it comes and otherwise left alone.
  void Dispatch(const RestApi::Notify& notify);

  bool Handles(const std::wstring& typeName) const { return m_handlers.count(typeName) != 0; }

 private:
  using Erased = std::function<void(const RestApi::Notify&)>;

  void ReportWrongClass(const RestApi::Notify& notify, const std::type_info& expected) const;

  LogSink m_log;
  std::unordered_map<std::wstring, std::vector<Erased>> m_handlers;
  std::unordered_set<std::wstring> m_reportedUnhandled;
};

}  // namespace TolVoder::Ui
