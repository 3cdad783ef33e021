/*
 * Cuts frames out of a byte stream with a state machine that keeps its place between calls, so a
 * frame may be split at any byte. Each step takes one header byte, or as much JSON or payload as
 * the chunk offers, and a finished frame goes to the sink before the next one is begun.
 */
#include "jsonmsg/JsonTcpFrameReader.h"

#include <algorithm>

namespace Network {

ErrInfo JsonTcpFrameReader::Consume(const char* data, std::size_t size, ISink& sink) {
  ErrInfo err = ERR_INFO();
  if (m_failed) return err.StrError(L"Stream out of step after a protocol error");
  std::size_t pos = 0;
  while (pos < size) {
    const auto byte = static_cast<std::uint8_t>(data[pos]);
    switch (m_frameState) {
      case FrameStart:
        if (byte == 0xFF) {
          ++pos;
          m_frameState = BinaryKind;
        } else {
          // The byte is not consumed, because it is the first one of the JSON text and the parser
          // must see it.
          m_frameState = Json;
        }
        break;
      case Json: {
        const JSON::Value* value = nullptr;
        std::vector<std::uint8_t> attachment;
        pos += m_parser.ConsumeUtf8Stream(data + pos, size - pos, err, value, attachment);
        if (!err.IsOk()) {
          m_failed = true;
          return err;
        }
        if (value != nullptr) {
          m_frameState = FrameStart;
          sink.OnJsonFrame(*value, std::move(attachment));
        }
        break;
      }
      case BinaryKind:
        m_binKind = byte;
        ++pos;
        m_frameState = BinaryLengthLow;
        break;
      case BinaryLengthLow:
        m_binLength = byte;
        ++pos;
        m_frameState = BinaryLengthHigh;
        break;
      case BinaryLengthHigh:
        // Length bytes 2C 01 give 0x2C | (0x01 << 8) = 300.
        m_binLength = static_cast<std::uint16_t>(m_binLength | (byte << 8));
        ++pos;
        if (m_binLength != 0) {
          m_binPacket = AllocateUdpPacket(m_binLength);
          m_frameState = BinaryPayload;
        } else {
          m_frameState = FrameStart;
        }
        break;
      case BinaryPayload: {
        const std::size_t room = m_binPacket->GetBufSize() - m_binPacket->GetDataSize();
        // Takes no more than the frame still lacks; the bytes after it begin the next frame.
        const std::size_t take = std::min(room, size - pos);
        m_binPacket->Append(data + pos, take);
        pos += take;
        if (m_binPacket->GetDataSize() == m_binPacket->GetBufSize()) {
          m_frameState = FrameStart;
          sink.OnBinaryPacket(std::move(m_binPacket));
        }
        break;
      }
    }
  }
  return err;
}

}  // namespace Network
