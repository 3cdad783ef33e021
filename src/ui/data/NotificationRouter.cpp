/*
 * Runs the handlers registered for a notification's type name, and logs a type that has none once.
 */
#include "ui/data/NotificationRouter.h"

namespace TolVoder::Ui {

namespace {

std::wstring Widen(const char* text) {
  std::wstring out;
  // The cast keeps bytes above 127 from turning into negative values.
  for (; text && *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

}  // namespace

void NotificationRouter::Dispatch(const RestApi::Notify& notify) {
  const auto found = m_handlers.find(notify.TypeName());
  if (found != m_handlers.end()) {
    // A handler must not register another for the same type here, as that could reallocate the
    // list being walked.
    for (const Erased& handler : found->second) handler(notify);
    return;
  }
  // The server may send kinds this console does not show; one line each is enough.
  if (m_reportedUnhandled.insert(notify.TypeName()).second && m_log)
    m_log(2, L"No handler for notifications of type " + notify.TypeName() + L": ignored");
}

void NotificationRouter::ReportWrongClass(const RestApi::Notify& notify, const std::type_info& expected) const {
  if (m_log)
    m_log(0, L"Notification of type " + notify.TypeName() + L" reached a handler of " + Widen(expected.name()) +
                 L": ignored");
}

}  // namespace TolVoder::Ui
