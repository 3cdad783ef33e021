#include "core/DbgLock.h"

bool DbgLockGuardImpl::LoggingIsOn = true;
