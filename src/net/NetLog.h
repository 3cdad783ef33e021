// Where the socket engine finds the process debug log.
#pragma once

#include <memory>

#include "core/IDebugLog.h"

namespace Network {

// The process debug log; empty when the process has none.
std::shared_ptr<IDebugLog> GetDebugLog();

}  // namespace Network
