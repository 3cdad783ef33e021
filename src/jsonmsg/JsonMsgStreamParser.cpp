/*
 * Rebuilds frames with a two-state machine: text is fed to an inner JSON parser up to the zero
 * byte, then announced attachment bytes are gathered. ConsumeUtf8Stream moves between the states
 * and can pass from text to attachment within one call. A value that announces an attachment waits
 * in m_pendingValue, still owned by the inner parser, until the last byte is in. Errors go through
 * _Fail, which resets all of this.
 */
#include "jsonmsg/JsonMsgStreamParser.h"

#include <algorithm>
#include <cstring>

namespace Network {

namespace {
// Attachment room taken ahead; the rest grows as bytes arrive, so an announced size alone
// costs no memory.
constexpr std::size_t kAttachmentReserve = 65536;
}  // namespace

JsonMsgStreamParser::JsonMsgStreamParser(INetworkEncoder* encoder) : m_encoder(encoder) { Reset(); }

void JsonMsgStreamParser::Reset() {
  m_state = CollectingText;
  // Points into the inner parser that is replaced below, so it must not outlive it.
  m_pendingValue = nullptr;
  // The swap releases the memory, which clear() would keep.
  std::vector<std::uint8_t>().swap(m_attachment);
  m_attachmentSize = 0;
  m_streamParser.reset(JSON::Factory::CreateStreamParser(m_encoder));
  // The parser is newly made, so the limit has to be set on it again.
  if (m_streamParser) m_streamParser->SetMaxTextSize(m_maxTextSize);
}

void JsonMsgStreamParser::SetMaxTextSize(std::size_t bytes) {
  m_maxTextSize = bytes;
  if (m_streamParser) m_streamParser->SetMaxTextSize(bytes);
}

std::size_t JsonMsgStreamParser::_Fail(ErrInfo& err, const wchar_t* text, std::size_t consumed) {
  Reset();
  err.StrError(text);
  return consumed;
}

std::size_t JsonMsgStreamParser::ConsumeUtf8Stream(const char* data, std::size_t size, ErrInfo& err,
                                                   const JSON::Value*& value,
                                                   std::vector<std::uint8_t>& attachment) {
  if (size == 0) return 0;
  std::size_t consumed = 0;
  if (m_state == CollectingText) {
    if (!m_streamParser) return _Fail(err, L"Parse error", size);
    const auto* zero = static_cast<const char*>(std::memchr(data, 0, size));
    // The zero byte is handed over with the text. In a chunk of 50 bytes with the zero at offset
    // 29, 30 are consumed and 20 stay for the attachment or the next frame.
    consumed = zero != nullptr ? static_cast<std::size_t>(zero - data) + 1 : size;
    m_streamParser->SetUtf8Stream(data, consumed);
    ErrInfo parseErr = ERR_INFO();
    const JSON::Value* parsed = m_streamParser->GetValue(parseErr);
    if (parsed == nullptr) {
      if (parseErr.IsOk()) return consumed;  // the text goes on in the next chunk
      parseErr.Silent();
      return _Fail(err, L"Parse error", consumed);
    }
    const JSON::Value* att = parsed->FindEx(L"att").second;
    if (att == nullptr) {
      value = parsed;
      return consumed;
    }
    if (att->Type() != JSON::Type_Int) {
      return _Fail(err, L"Attachment size is not an unsigned number", consumed);
    }
    const auto announced = static_cast<long>(*att);
    if (announced < 0) return _Fail(err, L"Attachment size is less than 0", consumed);
    // An announced 0 finishes the frame at once, as if "att" were absent, and leaves the caller's
    // `attachment` as it was.
    if (announced == 0) {
      value = parsed;
      return consumed;
    }
    // Checked before the state changes, so an oversized announcement reserves nothing.
    if (static_cast<std::uint64_t>(announced) > m_maxAttachmentSize) {
      return _Fail(err, L"Attachment size is too big", consumed);
    }
    m_pendingValue = parsed;
    m_attachmentSize = static_cast<std::uint64_t>(announced);
    m_attachment.clear();
    m_attachment.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(m_attachmentSize, kAttachmentReserve)));
    m_state = CollectingAttachment;
  }

  const std::uint64_t missing = m_attachmentSize - m_attachment.size();
  // With 100 bytes announced and 20 left in this chunk, 20 are taken and the frame stays open. A
  // next chunk of 200 gives the missing 80, and the call returns 80.
  const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(missing, size - consumed));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data + consumed);
  m_attachment.insert(m_attachment.end(), bytes, bytes + take);
  consumed += take;
  if (m_attachment.size() == m_attachmentSize) {
    attachment = std::move(m_attachment);
    // A moved-from vector has unspecified content, so it is emptied explicitly for the next frame.
    m_attachment = {};
    value = m_pendingValue;
    m_pendingValue = nullptr;
    m_attachmentSize = 0;
    m_state = CollectingText;
  }
  return consumed;
}

}  // namespace Network
