// A library may not use one of its folder that its row does not name.
#pragma once

#include "top/mid/UsesLow.h"
