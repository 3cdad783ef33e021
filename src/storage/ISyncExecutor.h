// Storage::ISyncExecutor: runs a function on the thread that owns a key storage while the caller
// waits; what the storage proxy hands its calls to (a brain implements it).
#pragma once

#include <functional>

#include "base/ErrInfo.h"

namespace Storage {

class ISyncExecutor {
 public:
  // Runs `fn` and returns once it has run (OK), or gives up (an error) with `fn` not run and never
  // to run, so that `fn` may use the caller's variables. An exception of `fn` reaches the caller.
  virtual ErrInfo RunSync(const std::function<void()>& fn) = 0;

 protected:
  virtual ~ISyncExecutor() = default;
};

}  // namespace Storage
