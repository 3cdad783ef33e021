// A library below its folder's own files: itself and the rows above are fine, the folder's own
// files are not.
#pragma once

#include "left/UsesRight.h"
#include "top/UsesBothSides.h"
#include "top/low/Own.h"
