// Parses a stream of zero-terminated UTF-8 JSON texts arriving in pieces of any size, one
// value per text; the layer under the JSON message transport.
#pragma once

#include <cstddef>
#include <string>

#include "base/ErrInfo.h"
#include "base/NetworkEncoder.h"
#include "base/json/JsonParser.h"
#include "base/json/JsonParsingBuilder.h"
#include "base/json/JsonValue.h"

namespace JSON {

class IStreamParser {
 public:
  virtual ~IStreamParser() = default;

  // Takes the next piece; whatever of the previous piece was not read is dropped. The bytes
  // stay the caller's and must stay valid until GetValue has read them.
  virtual ErrInfo SetUtf8Stream(const char* data, unsigned long size) = 0;
  // The value of the next text that parses, or null when the piece is used up. Texts that
  // fail are dropped; the first failure of a call is recorded into `err` while it is OK.
  // The value stays valid until the next text is parsed.
  virtual const Value* GetValue(ErrInfo& err) = 0;

  // Limits against peers: open containers in one text, and bytes of one text (a longer text
  // is dropped and recorded as a failure as soon as it passes the limit).
  virtual void SetMaxDepth(unsigned depth) = 0;
  virtual void SetMaxTextSize(size_t bytes) = 0;
};

class StreamParser final : public IStreamParser {
 public:
  static constexpr size_t kDefaultMaxTextSize = size_t{64} << 20;

  explicit StreamParser(Network::INetworkEncoder* encoder);
  ~StreamParser() override;

  ErrInfo SetUtf8Stream(const char* data, unsigned long size) override;
  const Value* GetValue(ErrInfo& err) override;
  void SetMaxDepth(unsigned depth) override { parser_.SetMaxDepth(depth); }
  void SetMaxTextSize(size_t bytes) override { maxTextSize_ = bytes; }

  // Parses one zero-terminated text into the value; "Parse error" when it does not parse.
  ErrInfo ProcessText(const wchar_t* text);
  // Feeds one character: 1 on an error, 2 once a complete value has been read, else 0.
  int ProcessCharacter(wchar_t ch);

 private:
  ErrInfo ProcessUtf8(const std::string& text);
  template <class Feed>
  ErrInfo Process(Feed&& feed);
  bool Collect(const char* begin, const char* end, ErrInfo& err);

  Network::INetworkEncoder* encoder_;
  Value value_;
  ParsingBuilder builder_;
  Parser parser_;
  std::string buffer_;  // the text being collected, without its zero byte
  const char* input_ = nullptr;
  unsigned long remaining_ = 0;
  size_t maxTextSize_ = kDefaultMaxTextSize;
  bool oversized_ = false;  // the text being collected passed the size limit: skip to its end
};

struct Factory {
  // A new stream parser owned by the caller; null when it cannot be made.
  static IStreamParser* CreateStreamParser(Network::INetworkEncoder* encoder);
};

}  // namespace JSON
