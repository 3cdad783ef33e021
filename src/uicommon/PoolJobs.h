// Work for a pool thread, handed over so that a thread checker can follow it: Qt's pool takes
// a job under its own locks, which an uninstrumented Qt hides from the checker, so the job is
// published through an atomic of ours first. Results go back through QueuedCalls for the same
// reason.
#pragma once

#include <functional>

class QThreadPool;

namespace QtCommon {

void StartInPool(QThreadPool& pool, std::function<void()> work);

}  // namespace QtCommon
