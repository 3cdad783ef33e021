#include "net/NetFactory.h"

#include "net/NetManager.h"
#include "net/NetManagerMulti.h"

namespace Network {

INetManager* NetFactory::CreateNetManager(const std::wstring& name, bool start, unsigned int count,
                                          bool asyncPostProcessing) {
  if (count > 1) return CreateNetManagerMulti(name.c_str(), start, count, asyncPostProcessing);
  return new NetManager(name, start, asyncPostProcessing);
}

INetManagerMulti* NetFactory::CreateNetManagerMulti(const wchar_t* name, bool start, unsigned int count,
                                                    bool asyncPostProcessing) {
  return new NetManagerMulti(name, start, count, asyncPostProcessing);
}

}  // namespace Network
