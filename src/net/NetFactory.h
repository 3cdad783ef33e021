// Makes the named socket reactors of the program's components.
#pragma once

#include <string>

#include "net/INetManager.h"

namespace Network {

class NetFactory {
 public:
  // The caller owns the reactor. With `start` it runs before the call returns; with
  // `asyncPostProcessing` deliveries run on a thread of their own.
  static INetManager* CreateNetManager(const std::wstring& name, bool start, unsigned int count,
                                       bool asyncPostProcessing);
};

}  // namespace Network
