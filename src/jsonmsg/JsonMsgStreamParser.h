// Cuts the JSON part of a TCP byte stream back into frames: the JSON text up to its zero byte,
// parsed into a value, then exactly the "att" bytes that the value announces. Chunks may split
// a frame anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ErrInfo.h"
#include "base/NetworkEncoder.h"
#include "base/json/JsonStreamParser.h"

namespace Network {

// Touched by one thread at a time (the connection's socket thread).
class JsonMsgStreamParser {
 public:
  // Largest attachment and largest JSON text a peer may send.
  static constexpr std::uint64_t kDefaultMaxAttachmentSize = std::uint64_t{16} << 20;
  static constexpr std::size_t kDefaultMaxTextSize = std::size_t{16} << 20;

  // The encoder, when given, turns each received text into the text to parse.
  explicit JsonMsgStreamParser(INetworkEncoder* encoder = nullptr);
  JsonMsgStreamParser(const JsonMsgStreamParser&) = delete;
  JsonMsgStreamParser& operator=(const JsonMsgStreamParser&) = delete;

  // Reads at most one frame from `data` and returns the number of bytes it took; feed the rest
  // again. A finished frame sets `value` (owned by the parser, valid until the next call) and,
  // when it carried one, replaces `attachment`. A frame that breaks the protocol puts the error
  // into `err` and leaves the stream out of step: its reader must stop reading it. The errors:
  // "Parse error" (the text is not JSON, or longer than the text limit), "Attachment size is
  // less than 0", "Attachment size is not an unsigned number", "Attachment size is too big".
  std::size_t ConsumeUtf8Stream(const char* data, std::size_t size, ErrInfo& err,
                                const JSON::Value*& value, std::vector<std::uint8_t>& attachment);

  // Back to the start of a frame; bytes collected so far are dropped.
  void Reset();

  void SetMaxAttachmentSize(std::uint64_t bytes) { m_maxAttachmentSize = bytes; }
  void SetMaxTextSize(std::size_t bytes);

 private:
  enum State : int { CollectingText = 0, CollectingAttachment = 1 };

  std::size_t _Fail(ErrInfo& err, const wchar_t* text, std::size_t consumed);

  INetworkEncoder* m_encoder;
  State m_state = CollectingText;
  std::unique_ptr<JSON::IStreamParser> m_streamParser;
  std::vector<std::uint8_t> m_attachment;
  std::uint64_t m_attachmentSize = 0;
  const JSON::Value* m_pendingValue = nullptr;
  std::uint64_t m_maxAttachmentSize = kDefaultMaxAttachmentSize;
  std::size_t m_maxTextSize = kDefaultMaxTextSize;
};

}  // namespace Network
