// The receive side of a JSON TCP link's byte stream: tells JSON frames (any first byte but
// 0xFF) from binary frames (0xFF, one byte not interpreted, the payload length as unsigned
// 16-bit least significant byte first, the payload) and cuts both apart across chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ErrInfo.h"
#include "base/NetworkEncoder.h"
#include "base/json/JsonValue.h"
#include "jsonmsg/JsonMsgStreamParser.h"
#include "net/Packet.h"

namespace Network {

// Touched by one thread at a time (the connection's socket thread).
class JsonTcpFrameReader {
 public:
  // Receives the frames in stream order.
  class ISink {
   public:
    virtual ~ISink() = default;
    // One JSON frame; the value is valid during the call only.
    virtual void OnJsonFrame(const JSON::Value& value, std::vector<std::uint8_t>&& attachment) = 0;
    // One binary payload; frames of length 0 carry none and are not reported.
    virtual void OnBinaryPacket(std::unique_ptr<Packet> packet) = 0;
  };

  explicit JsonTcpFrameReader(INetworkEncoder* encoder = nullptr) : m_parser(encoder) {}

  // Reads the whole chunk. A frame that breaks the protocol stops the reading and is returned
  // as the error; from then on the stream is out of step and every chunk is refused.
  ErrInfo Consume(const char* data, std::size_t size, ISink& sink);

  bool Failed() const { return m_failed; }
  JsonMsgStreamParser& Parser() { return m_parser; }

 private:
  enum State : std::uint32_t {
    FrameStart = 0,
    Json = 1,
    BinaryPayload = 2,
    BinaryKind = 3,
    BinaryLengthLow = 4,
    BinaryLengthHigh = 5,
  };

  State m_frameState = FrameStart;
  std::uint8_t m_binKind = 0;
  std::uint16_t m_binLength = 0;
  std::unique_ptr<Packet> m_binPacket;
  JsonMsgStreamParser m_parser;
  bool m_failed = false;
};

}  // namespace Network
