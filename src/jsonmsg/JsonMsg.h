// The base of every typed JSON message: the envelope ("msg", "msg_id", "req", "ack_msg_id",
// "att"), the binary attachment, the process-wide message ids, the wire frame (JSON text, one
// zero byte, the attachment) and the decoding of a received value or datagram into a message.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrInfo.h"
#include "base/json/JsonValue.h"
#include "net/Packet.h"
#include "net/SockAddr.h"

namespace Network {

class JsonMsg;

// One message set (a catalogue of message classes by name).
class IJsonMsgFactory {
 public:
  virtual ~IJsonMsgFactory() = default;
  // A new, default-made message of the class registered under `name`, owned by the caller; null
  // for a name the set does not know.
  virtual JsonMsg* CreateJsonMsg(const std::wstring& name) = 0;
};

// A message is a value: copies carry the envelope, the fields and the attachment. Built by one
// thread and then handed over; only the id counter is shared.
class JsonMsg {
 public:
  explicit JsonMsg(std::wstring_view msgName);
  JsonMsg(const JsonMsg&) = default;
  JsonMsg& operator=(const JsonMsg&) = default;
  virtual ~JsonMsg() = default;

  // Writes the envelope; derived messages call this first and add their own members.
  virtual ErrInfo Serialize(JSON::Value& json) const;
  // Reads "msg_id" (required), "ack_msg_id" (0 when absent or unfit) and "att" into both attachment
  // sizes (absent: 0; present it must be an unsigned 32-bit integer). Reads neither "msg" nor "req".
  virtual ErrInfo Deserialize(const JSON::Value& json);

  // Decodes a received value: the transport's own messages first, then the factory's. Null when
  // the value makes no message; the reason goes to the debug log, not to the caller.
  static std::unique_ptr<JsonMsg> Create(const JSON::Value& json, IJsonMsgFactory* factory, const SockAddr* sender);
  // Decodes one datagram holding one whole frame. The attachment holds the bytes that arrived,
  // at most the announced "att", and `attachmentSize` counts them, so a message framed again
  // announces only what it carries; `announcedAttachmentSize` keeps what the frame announced.
  static std::unique_ptr<JsonMsg> Create(const Packet& packet, IJsonMsgFactory* factory, const SockAddr* sender);

  // Writes the frame into `packet`, growing its buffer unless that would pass `maxSize`
  // (0: no limit). `request` adds "req":1 whatever `replyRequested` says.
  ErrInfo ToPacket(Packet& packet, bool request, std::uint32_t maxSize) const;
  // The compact JSON text of the message, without the attachment.
  ErrInfo ToString(std::wstring& out) const;
  // The same for log lines: password and session-id values read "***"; "ERROR:<text>" when the
  // message does not serialise.
  std::wstring ToString() const;

  // Process-wide; never hands out 0.
  static std::atomic<std::uint32_t> NextMsgId;
  static std::uint32_t TakeMsgId();

  std::wstring name;                          // "msg"
  std::uint32_t msgId;                        // "msg_id"
  SockAddr senderAddr;                        // where a decoded message came from, when known
  bool replyRequested = false;                // writes "req":1
  std::uint32_t ackMsgId = 0;                 // "ack_msg_id": the message this one answers
  std::uint64_t attachmentSize = 0;           // "att": the attachment's bytes (a decoded datagram: those that arrived)
  std::uint64_t announcedAttachmentSize = 0;  // "att" as a decoded frame announced it
  std::vector<std::uint8_t> attachment;

 private:
  ErrInfo _SerializeTo(JSON::Value& json, bool request) const;
};

using JsonMsgPtr = std::shared_ptr<JsonMsg>;

}  // namespace Network
