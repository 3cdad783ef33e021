// A sibling is never used, although it stands above in the table: this include breaks the rule.
#pragma once

#include "base/ErrInfo.h"
#include "right/Side.h"
