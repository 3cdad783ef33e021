// A transformation of received JSON message texts before they are parsed (the JSON stream
// parser takes one optionally). Only the decoding of a received text is declared here.
#pragma once

#include <string>

#include "base/ErrInfo.h"

namespace Network {

class INetworkEncoder {
 public:
  virtual ~INetworkEncoder() = default;

  // Turns one complete received text into the text to parse; `decoded` arrives empty.
  // A failure is reported in `err`, and the text is then dropped.
  virtual void Decode(ErrInfo& err, const std::string& received, std::string& decoded) = 0;
};

}  // namespace Network
