// The session's message factory: an empty message of the catalogue class of a received name, or
// null for a name it does not create.
#pragma once

#include <string>

#include "jsonmsg/JsonMsg.h"

namespace Network::Tolvane {

// Stateless; any thread.
class JsonMsgFactory : public IJsonMsgFactory {
 public:
  ~JsonMsgFactory() override = default;
  // Exact, case-sensitive comparison; the caller owns the result.
  JsonMsg* CreateJsonMsg(const std::wstring& name) override;
};

// The one instance the console uses.
extern JsonMsgFactory _globalJsonMsgFactory;

}  // namespace Network::Tolvane
