/*
 * Builds the log line for an event whose class does not match its handler's. Both class names go
 * through the demangler first, and a name that fails to demangle is logged in its raw form.
 */
#include "brain/TypedHandler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace Core {

namespace {
std::string ReadableName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer must be released with
  // std::free, not delete.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void ReportWrongEventType(const Sync::Event& ev, const std::type_info& expected) {
  const std::shared_ptr<IDebugLog> log = ::Environment()->DebugLog();
  if (!log) return;
  log->LogRecord("Event " + std::to_string(ev.GetId()) + " of type " + ReadableName(typeid(ev)) +
                 " reached a handler of " + ReadableName(expected) + ": ignored");
}

}  // namespace Core
