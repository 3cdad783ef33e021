#include "ui/manager/FakeManagerBridge.h"
