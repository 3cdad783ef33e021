// The type of an event an application-wide event filter sees. Such a filter also sees the events
// other threads posted; they reach the GUI thread through Qt's event queue, whose locks
// ThreadSanitizer cannot see in an uninstrumented Qt, so under it this one read is left unchecked.
#pragma once

#include <QEvent>

namespace QtCommon {

QEvent::Type FilteredEventType(const QEvent* event);

}  // namespace QtCommon
