// Makes the named socket reactors of the program's components.
#pragma once

#include <string>

#include "net/INetManager.h"

namespace Network {

class INetManagerMulti;

class NetFactory {
 public:
  // The caller owns the reactor. With `start` it runs before the call returns; with
  // `asyncPostProcessing` deliveries run on a thread of their own. A count above 1 gives a
  // multi-reactor of that many single reactors.
  static INetManager* CreateNetManager(const std::wstring& name, bool start, unsigned int count,
                                       bool asyncPostProcessing);
  // At least two single reactors behind one; `name` must not be null.
  static INetManagerMulti* CreateNetManagerMulti(const wchar_t* name, bool start, unsigned int count,
                                                 bool asyncPostProcessing);
};

}  // namespace Network
