// An optional transformation of a JSON message link's traffic: framed packets on their way out
// and received JSON texts before they are parsed (the JSON stream parser takes one optionally).
#pragma once

#include <memory>
#include <string>

#include "base/ErrInfo.h"

namespace Network {

class Packet;

class INetworkEncoder {
 public:
  virtual ~INetworkEncoder() = default;

  // Transforms one framed outgoing packet; it may replace the packet. The default leaves it.
  virtual ErrInfo Encode(std::shared_ptr<Packet>& /*packet*/) {
    return ErrInfo("Encode", __FILE__, __LINE__);
  }

  // Turns one complete received text into the text to parse; `decoded` arrives empty.
  // A failure is reported in `err`, and the text is then dropped.
  virtual void Decode(ErrInfo& err, const std::string& received, std::string& decoded) = 0;
};

}  // namespace Network
