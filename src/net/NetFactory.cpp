#include "net/NetFactory.h"

#include "net/NetManager.h"

namespace Network {

INetManager* NetFactory::CreateNetManager(const std::wstring& name, bool start, unsigned int count,
                                          bool asyncPostProcessing) {
  (void)count;  // several reactors behind one come with the multi-reactor
  return new NetManager(name, start, asyncPostProcessing);
}

}  // namespace Network
