// Tests of a folder keep its rule.
#pragma once

#include "core/Environment.h"
