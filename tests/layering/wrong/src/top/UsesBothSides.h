// Uses both rows it names and what they reach.
#pragma once

#include "base/ErrInfo.h"
#include "left/UsesRight.h"
#include "right/Side.h"
