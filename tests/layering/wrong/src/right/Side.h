// Uses what its row reaches: core, and base through core.
#pragma once

#include "base/ErrInfo.h"
#include "core/Environment.h"
