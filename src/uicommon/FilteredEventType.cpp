#include "uicommon/FilteredEventType.h"

#if defined(__SANITIZE_THREAD__)
#define IC_TSAN_ANNOTATIONS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define IC_TSAN_ANNOTATIONS 1
#endif
#endif

#ifdef IC_TSAN_ANNOTATIONS
// ThreadSanitizer's run-time annotations.
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);
#endif

namespace QtCommon {

// A no_sanitize attribute on this function is not enough: the compiler then calls an
// instrumented copy of the inline QEvent::type().
QEvent::Type FilteredEventType(const QEvent* event) {
#ifdef IC_TSAN_ANNOTATIONS
  AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
  const QEvent::Type type = event->type();
  AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
  return type;
#else
  return event->type();
#endif
}

}  // namespace QtCommon
