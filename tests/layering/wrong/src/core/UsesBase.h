// The core library may use the base library.
#pragma once

#include "base/ErrInfo.h"
