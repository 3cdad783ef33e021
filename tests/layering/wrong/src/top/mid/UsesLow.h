// Uses the library its row names.
#pragma once

#include "top/low/Own.h"
