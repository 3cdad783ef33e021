#include "net/NetLog.h"

#include "core/ProgramLog.h"

namespace Network {

std::shared_ptr<IDebugLog> GetDebugLog() { return Core::GetProgramLog(); }

}  // namespace Network
