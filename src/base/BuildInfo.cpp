#include "base/BuildInfo.h"

#ifndef IC_BUILD_VERSION
#define IC_BUILD_VERSION "0.0.0"
#endif

namespace cmn {

const char* BuildVersion() { return IC_BUILD_VERSION; }
const char* BuildDate() { return __DATE__ " " __TIME__; }

}  // namespace cmn
