/*
 * Turns typed messages into wire frames and back. On the way out ToPacket has the virtual
 * Serialize fill a JSON value, then lays its text, a zero byte and the attachment into the packet.
 * On the way in the packet form of Create splits the frame at its first zero byte, parses the text
 * and passes the value to the other Create, which picks the class by "msg" and runs its virtual
 * Deserialize. Decoding failures come back as null and writing failures as an ErrInfo, including
 * exceptions thrown while parsing, decoding or serialising.
 */
#include "jsonmsg/JsonMsg.h"

#include <cstring>
#include <exception>
#include <limits>

#include "base/utfconv.h"
#include "core/WStringFormat.h"
#include "jsonmsg/JsonSecretMask.h"
#include "jsonmsg/JsonTransportMsgs.h"

namespace Network {

// Starts at 1 because 0 in ackMsgId means that the message answers none.
std::atomic<std::uint32_t> JsonMsg::NextMsgId{1};

namespace {

constexpr std::wstring_view kMsg = L"msg";
constexpr std::wstring_view kMsgId = L"msg_id";
constexpr std::wstring_view kReq = L"req";
constexpr std::wstring_view kAckMsgId = L"ack_msg_id";
constexpr std::wstring_view kAtt = L"att";

// A member that is a JSON integer from 0 to 4294967295.
bool IsU32(const JSON::Value* member) {
  // A null member fails too, so callers can pass the result of a lookup straight in.
  if (member == nullptr || member->Type() != JSON::Type_Int) return false;
  const auto v = static_cast<long>(*member);
  return v >= 0 && v <= static_cast<long>(std::numeric_limits<std::uint32_t>::max());
}

std::uint32_t U32Or0(const JSON::Value& json, std::wstring_view key) {
  // A member that is missing, negative or not an integer reads as 0, so an "ack_msg_id" given as
  // the string "7" counts as no acknowledgement instead of failing the message.
  const JSON::Value* member = json.FindEx(key).second;
  return IsU32(member) ? static_cast<std::uint32_t>(static_cast<long>(*member)) : 0;
}

// The transport's own messages, matched before any factory is asked.
std::unique_ptr<JsonMsg> CreateBuiltIn(std::wstring_view name) {
  if (name == JsonMsgIdle::NameString) return std::make_unique<JsonMsgIdle>();
  if (name == JsonMsgPing::NameString) return std::make_unique<JsonMsgPing>();
  if (name == JsonMsgAck::NameString) return std::make_unique<JsonMsgAck>();
  if (name == JsonMsgAtt::NameString) return std::make_unique<JsonMsgAtt>();
  if (name == JsonMsgError::NameString) return std::make_unique<JsonMsgError>();
  if (name == JsonMsgOk::NameString) return std::make_unique<JsonMsgOk>();
  if (name == JsonMsgMetrics::NameString) return std::make_unique<JsonMsgMetrics>();
  if (name == JsonMsgGetMetrics::NameString) return std::make_unique<JsonMsgGetMetrics>();
  // Null sends Create on to the factory. A factory class that shares a built-in name is therefore
  // not reached.
  return nullptr;
}

// Raw line breaks inside string literals become the escapes \n and \r, so a peer that leaves
// them unescaped is still understood; breaks between tokens are plain white space.
std::string EscapeRawLineBreaks(const char* text, std::size_t size) {
  std::string out;
  // Each replaced break adds one byte, so the spare 8 cover eight of them before the string has to
  // grow.
  out.reserve(size + 8);
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < size; ++i) {
    const char ch = text[i];
    if (inString) {
      // The character after a backslash is copied unexamined, so an escaped quote does not end the
      // string. After two backslashes the second clears the flag, and a following quote does end
      // it. Working byte by byte suits UTF-8, whose multi-byte characters contain no ASCII bytes.
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        inString = false;
      } else if (ch == '\n' || ch == '\r') {
        // A raw CR LF inside a string comes out as the four characters \r\n; the continue keeps
        // the raw byte itself from being copied as well.
        out += ch == '\n' ? "\\n" : "\\r";
        continue;
      }
    } else if (ch == '"') {
      inString = true;
    }
    out += ch;
  }
  return out;
}

}  // namespace

std::uint32_t JsonMsg::TakeMsgId() {
  std::uint32_t id = NextMsgId.fetch_add(1);
  // After 4294967295 the unsigned counter wraps to 0, which is skipped by drawing again. Ids can
  // repeat from then on.
  if (id == 0) id = NextMsgId.fetch_add(1);  // the counter wrapped
  return id;
}

// A message being decoded draws an id here too, and Deserialize then overwrites it, so the ids of
// sent messages can have gaps. Copies keep the id of their source.
JsonMsg::JsonMsg(std::wstring_view msgName) : name(msgName), msgId(TakeMsgId()) {}

ErrInfo JsonMsg::Serialize(JSON::Value& json) const {
  ErrInfo err = ERR_INFO();
  json[kMsg] = name;
  json[kMsgId] = msgId;
  // The optional members are left out when unset, and a reader takes a missing "ack_msg_id" or
  // "att" as 0.
  if (replyRequested) json[kReq] = 1u;
  if (ackMsgId != 0) json[kAckMsgId] = ackMsgId;
  // Writes the attachmentSize field, while ToPacket appends attachment.size() bytes. Whoever fills
  // the attachment must keep the two equal, or a stream reader loses its place in the bytes that
  // follow.
  if (attachmentSize != 0) json[kAtt] = static_cast<unsigned long>(attachmentSize);
  return err;
}

ErrInfo JsonMsg::Deserialize(const JSON::Value& json) {
  ErrInfo err = ERR_INFO();
  const JSON::Value* id = json.FindEx(kMsgId).second;
  if (!IsU32(id)) return err.StrError(L"JsonMsg::Deserialize - \"msg_id\" missing or not an unsigned 32-bit integer");
  msgId = static_cast<std::uint32_t>(static_cast<long>(*id));
  ackMsgId = U32Or0(json, kAckMsgId);
  attachmentSize = 0;
  if (const JSON::Value* att = json.FindEx(kAtt).second) {
    // A size that does not read must not let the following bytes be taken for anything else.
    if (!IsU32(att)) return err.StrError(L"JsonMsg::Deserialize - \"att\" is not an unsigned 32-bit integer");
    attachmentSize = static_cast<std::uint64_t>(static_cast<long>(*att));
  }
  // Both sizes are equal at this point; the packet form of Create later sets attachmentSize to
  // what actually arrived.
  announcedAttachmentSize = attachmentSize;
  return err;
}

std::unique_ptr<JsonMsg> JsonMsg::Create(const JSON::Value& json, IJsonMsgFactory* factory, const SockAddr* sender) {
  const JSON::Value* nameValue = json.FindEx(kMsg).second;
  if (nameValue == nullptr || nameValue->Type() != JSON::Type_String) return nullptr;
  const std::wstring& msgName = *nameValue;
  if (msgName.empty()) return nullptr;

  std::unique_ptr<JsonMsg> msg = CreateBuiltIn(msgName);
  if (!msg) {
    if (factory == nullptr) return nullptr;
    msg.reset(factory->CreateJsonMsg(msgName));
    if (!msg) return nullptr;
  }
  ErrInfo err = ERR_INFO();
  // The virtual Deserialize may throw on unexpected content; the exception becomes an error here,
  // so the caller gets null as for other undecodable messages.
  try {
    err = msg->Deserialize(json);
  } catch (const std::exception& e) {
    err.StrError(std::string_view(e.what()));
  }
  if (!err.IsOk()) {
    err.AddError(L"JsonMsg::Create - can not decode \"" + msgName + L"\"");
    return nullptr;
  }
  if (sender != nullptr) msg->senderAddr = *sender;
  return msg;
}

std::unique_ptr<JsonMsg> JsonMsg::Create(const Packet& packet, IJsonMsgFactory* factory, const SockAddr* sender) {
  const std::size_t size = packet.GetDataSize();
  const char* data = packet.GetDataPtr();
  // The shortest input worth a look is one character of text and its zero byte.
  if (size < 2) return nullptr;
  const auto* zero = static_cast<const char*>(std::memchr(data, 0, size));
  // Without a zero byte the text has no end, and with one at the very start there is no text.
  if (zero == nullptr || zero == data) return nullptr;
  const auto textSize = static_cast<std::size_t>(zero - data);

  JSON::Value json;
  try {
    if (!JSON::Value::Parse(EscapeRawLineBreaks(data, textSize), json)) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  std::unique_ptr<JsonMsg> msg = Create(json, factory, sender);
  if (!msg) return nullptr;

  // The attachment is what the datagram carries, never more than announced, and its size says so.
  const std::size_t carried = size - textSize - 1;
  // With 20 bytes received and 12 of text, 7 are carried after the zero byte. An announced 10
  // takes those 7; an announced 5 takes 5 and ignores the other 2. Bytes that follow a frame
  // announcing none are ignored as well.
  if (msg->announcedAttachmentSize != 0 && carried != 0) {
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(msg->announcedAttachmentSize, carried));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(zero + 1);
    msg->attachment.assign(bytes, bytes + take);
  }
  // Runs even when nothing was copied, so an announced attachment that did not arrive at all gives
  // 0.
  msg->attachmentSize = msg->attachment.size();
  return msg;
}

ErrInfo JsonMsg::_SerializeTo(JSON::Value& json, bool request) const {
  ErrInfo err = Serialize(json);
  // Set after the virtual Serialize, so it holds whatever a derived class wrote.
  if (err.IsOk() && request) json[kReq] = 1u;
  return err;
}

ErrInfo JsonMsg::ToPacket(Packet& packet, bool request, std::uint32_t maxSize) const {
  ErrInfo err = ERR_INFO();
  try {
    JSON::Value json;
    if (ErrInfo serialized = _SerializeTo(json, request); !serialized.IsOk()) return serialized;
    const std::string text = json.GetUtf8String();
    if (text.empty()) return err.StrError(L"Can not deserialize msg");
    const std::size_t frameSize = text.size() + 1 + attachment.size();
    // maxSize limits only the growth: a frame that fits the existing buffer is written even if it
    // is longer than maxSize. A text of 30 bytes with an attachment of 100 needs 131.
    if (packet.GetBufSize() < frameSize) {
      if (maxSize != 0 && frameSize > maxSize) return err.StrError(L"Can not deserialize msg. Packet too small");
      packet.SetBufSize(frameSize);
    }
    // Fetched after any growth, so it does not depend on where the buffer lay before.
    char* out = packet.GetDataPtr();
    std::memcpy(out, text.data(), text.size());
    // Written even without an attachment, because readers find the end of the text by this byte.
    out[text.size()] = 0;
    if (!attachment.empty()) std::memcpy(out + text.size() + 1, attachment.data(), attachment.size());
    packet.SetFilledSize(frameSize);
  } catch (const std::exception& e) {
    err.StrError(std::string_view(e.what()));
  }
  return err;
}

ErrInfo JsonMsg::ToString(std::wstring& out) const {
  ErrInfo err = ERR_INFO();
  try {
    JSON::Value json;
    if (ErrInfo serialized = Serialize(json); !serialized.IsOk()) return serialized;
    // Assigned last, so `out` keeps its old content on failure. Secrets are not masked in this
    // form, which makes it unfit for logs.
    out = json.GetString();
  } catch (const std::exception& e) {
    err.StrError(std::string_view(e.what()));
  }
  return err;
}

std::wstring JsonMsg::ToString() const {
  ErrInfo err = ERR_INFO();
  try {
    JSON::Value json;
    err = Serialize(json);
    if (err.IsOk()) {
      // Masks the temporary JSON value, so the message keeps its real fields.
      MaskSecretMembers(json);
      return json.GetString();
    }
  } catch (const std::exception& e) {
    err.StrError(std::string_view(e.what()));
  }
  err.Silent();
  return wstring_format(L"ERROR:%ls", err.GetErrorStr().c_str());
}

}  // namespace Network
