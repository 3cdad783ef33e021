// Version and build date of the program, as printed by "--version".
#pragma once

namespace cmn {

const char* BuildVersion();
const char* BuildDate();

}  // namespace cmn
