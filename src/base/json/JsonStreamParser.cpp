#include "base/json/JsonStreamParser.h"

#include <cstring>
#include <cwchar>
#include <new>

namespace JSON {
namespace {

constexpr const char* kParseError = "Parse error";

// Keeps the first failure of a call; later ones are dropped without a log record.
void Record(ErrInfo& err, ErrInfo& failure) {
  if (err.IsOk()) {
    err = failure;
  } else {
    failure.Silent();
  }
}

}  // namespace

StreamParser::StreamParser(Network::INetworkEncoder* encoder)
    : encoder_(encoder), builder_(&value_), parser_(&builder_) {}

StreamParser::~StreamParser() {
  value_.Clear();
  parser_.Reset();
}

IStreamParser* Factory::CreateStreamParser(Network::INetworkEncoder* encoder) {
  try {
    return new StreamParser(encoder);
  } catch (...) {
    return nullptr;
  }
}

ErrInfo StreamParser::SetUtf8Stream(const char* data, unsigned long size) {
  ErrInfo err = ERR_INFO();
  input_ = data;
  remaining_ = size;
  return err;
}

// Adds bytes of the text being collected; false once the text has passed the size limit.
bool StreamParser::Collect(const char* begin, const char* end, ErrInfo& err) {
  if (oversized_) return false;
  const auto count = static_cast<size_t>(end - begin);
  if (count > maxTextSize_ - std::min(buffer_.size(), maxTextSize_)) {
    oversized_ = true;
    std::string().swap(buffer_);
    ErrInfo failure("GetValue", __FILE__, __LINE__);
    failure.StrError("Parse error: text longer than the size limit");
    Record(err, failure);
    return false;
  }
  buffer_.append(begin, count);
  return true;
}

const Value* StreamParser::GetValue(ErrInfo& err) {
  while (remaining_ != 0) {
    const auto* zero = static_cast<const char*>(std::memchr(input_, 0, remaining_));
    if (zero == nullptr) {
      Collect(input_, input_ + remaining_, err);
      input_ += remaining_;
      remaining_ = 0;
      break;
    }
    const bool complete = Collect(input_, zero, err);
    remaining_ -= static_cast<unsigned long>(zero + 1 - input_);
    input_ = zero + 1;
    if (!complete) {
      oversized_ = false;  // the dropped text ends here
      continue;
    }

    if (encoder_ != nullptr) {
      const std::string received(std::move(buffer_));
      buffer_.clear();
      ErrInfo decoded = ERR_INFO();
      encoder_->Decode(decoded, received, buffer_);
      if (!decoded.IsOk()) {
        buffer_.clear();
        Record(err, decoded);
        continue;
      }
    }

    ErrInfo result = ProcessUtf8(buffer_);
    buffer_.clear();
    if (result.IsOk()) return &value_;
    Record(err, result);
  }
  return nullptr;
}

// Parses one text into the emptied value; other exceptions than JSON::Exception pass.
template <class Feed>
ErrInfo StreamParser::Process(Feed&& feed) {
  ErrInfo result("ProcessText", __FILE__, __LINE__);
  parser_.Reset();
  value_.Clear();
  bool ok;
  try {
    ok = feed();
  } catch (const Exception&) {
    ok = false;
  }
  if (!ok) result.StrError(kParseError);
  return result;
}

ErrInfo StreamParser::ProcessText(const wchar_t* text) {
  return Process([this, text] { return parser_.FeedWide(text, std::wcslen(text), true); });
}

// The same as ProcessText for the UTF-8 bytes of one text, read as their wide form.
ErrInfo StreamParser::ProcessUtf8(const std::string& text) {
  return Process([this, &text] { return parser_.FeedUtf8(text, true); });
}

int StreamParser::ProcessCharacter(wchar_t ch) {
  try {
    if (!parser_.Parse(static_cast<unsigned int>(ch))) return 1;
    return parser_.IsFinalState() ? 2 : 0;
  } catch (const Exception&) {
    return 1;
  }
}

}  // namespace JSON
