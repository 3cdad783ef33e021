#include "net/NetLog.h"

#include "core/Environment.h"

namespace Network {

std::shared_ptr<IDebugLog> GetDebugLog() { return Environment()->DebugLog(); }

}  // namespace Network
