// The base library may use no other folder: this include breaks the rule.
#pragma once

#include "base/Fine.h"
#include "core/Environment.h"
