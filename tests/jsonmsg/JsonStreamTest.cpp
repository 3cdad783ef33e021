// The receive side of a JSON TCP link: the stream parser cutting JSON frames with attachments
// out of chunks, and the frame reader telling binary frames from JSON frames, at every split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jsonmsg/JsonMsgStreamParser.h"
#include "jsonmsg/JsonTcpFrameReader.h"

namespace {

using Network::JsonMsgStreamParser;

std::string Z(const std::string& text) { return text + std::string(1, '\0'); }

std::string Bin(const std::string& payload, char kind = 0) {
  const auto n = payload.size();
  return std::string(1, '\xFF') + kind + static_cast<char>(n & 0xFF) +
         static_cast<char>((n >> 8) & 0xFF) + payload;
}

// One call: what it consumed, the value's text (empty: none), the attachment and the error.
struct Step {
  std::size_t consumed = 0;
  std::wstring value;
  std::string attachment;
  std::wstring error;
};

Step Feed(JsonMsgStreamParser& parser, const std::string& bytes) {
  Step step;
  ErrInfo err = ERR_INFO();
  const JSON::Value* value = nullptr;
  std::vector<std::uint8_t> attachment;
  step.consumed = parser.ConsumeUtf8Stream(bytes.data(), bytes.size(), err, value, attachment);
  if (value != nullptr) step.value = value->GetString();
  step.attachment.assign(attachment.begin(), attachment.end());
  step.error = err.GetErrorStr();
  err.Silent();
  return step;
}

TEST(JsonMsgStreamParser, CutsFramesAcrossChunks) {
  JsonMsgStreamParser parser;
  EXPECT_EQ(Feed(parser, "").consumed, 0u);

  // Two frames in one chunk: one value per call.
  const std::string two = Z("{\"a\":1}") + Z("[2]");
  Step s = Feed(parser, two);
  EXPECT_EQ(s.consumed, 8u);
  EXPECT_EQ(s.value, L"{\"a\":1}");
  s = Feed(parser, two.substr(8));
  EXPECT_EQ(s.consumed, 4u);
  EXPECT_EQ(s.value, L"[2]");

  // A text over three chunks.
  EXPECT_EQ(Feed(parser, "{\"msg\"").value, L"");
  EXPECT_EQ(Feed(parser, ":\"o").consumed, 3u);
  s = Feed(parser, Z("k\"}"));
  EXPECT_EQ(s.consumed, 4u);
  EXPECT_EQ(s.value, L"{\"msg\":\"ok\"}");

  // An attachment split 2 + 3, then a frame right after a 3-byte attachment.
  s = Feed(parser, Z("{\"att\":5}") + "ab");
  EXPECT_EQ(s.consumed, 12u);
  EXPECT_EQ(s.value, L"");
  s = Feed(parser, std::string("c\0e", 3));
  EXPECT_EQ(s.value, L"{\"att\":5}");
  EXPECT_EQ(s.attachment, std::string("abc\0e", 5));
  const std::string chained = Z("{\"att\":3}") + "xyz" + Z("{}");
  s = Feed(parser, chained);
  EXPECT_EQ(s.consumed, 13u);
  EXPECT_EQ(s.attachment, "xyz");
  EXPECT_EQ(Feed(parser, chained.substr(13)).value, L"{}");

  // No attachment for "att" 0 or absent.
  for (const char* text : {"{\"att\":0}", "{\"b\":true}"}) {
    s = Feed(parser, Z(text) + "tail");
    EXPECT_EQ(s.consumed, std::string(text).size() + 1) << text;
    EXPECT_TRUE(s.attachment.empty());
  }
}

TEST(JsonMsgStreamParser, ProtocolErrorsAreReportedAndTheParserStartsAfresh) {
  struct Case {
    std::string text;
    std::wstring error;
  };
  const Case cases[] = {
      {"{\"a\":", L"Parse error"},
      {"", L"Parse error"},
      {"{\"att\":-1}", L"Attachment size is less than 0"},
      {"{\"att\":\"3\"}", L"Attachment size is not an unsigned number"},
      {"{\"att\":2.0}", L"Attachment size is not an unsigned number"},
      {"{\"att\":null}", L"Attachment size is not an unsigned number"},
      {"{\"att\":3000000000}", L"Attachment size is too big"},
      {"{\"att\":16777217}", L"Attachment size is too big"},
  };
  for (const Case& c : cases) {
    JsonMsgStreamParser parser;
    Step s = Feed(parser, Z(c.text) + "abc");
    EXPECT_EQ(s.error, c.error) << c.text;
    EXPECT_EQ(s.consumed, c.text.size() + 1) << c.text;
    EXPECT_EQ(s.value, L"");
    EXPECT_EQ(Feed(parser, Z("[1]")).value, L"[1]");  // nothing of the failed frame is left
  }
  // The limits are settable; exactly the limit is allowed.
  JsonMsgStreamParser limited;
  limited.SetMaxAttachmentSize(4);
  EXPECT_EQ(Feed(limited, Z("{\"att\":4}") + "1234").attachment, "1234");
  EXPECT_EQ(Feed(limited, Z("{\"att\":5}")).error, L"Attachment size is too big");
  limited.SetMaxTextSize(8);
  EXPECT_EQ(Feed(limited, Z("[1,2,3]")).value, L"[1,2,3]");
  EXPECT_EQ(Feed(limited, "[1,2,3,4,5").error, L"Parse error");  // before its zero byte comes
  EXPECT_EQ(JsonMsgStreamParser::kDefaultMaxAttachmentSize, 16u << 20);
}

// Records what a frame reader hands over, as text lines.
class Recorder : public Network::JsonTcpFrameReader::ISink {
 public:
  void OnJsonFrame(const JSON::Value& value, std::vector<std::uint8_t>&& attachment) override {
    // Wide characters below 256 as single bytes.
    std::string text;
    for (const wchar_t ch : value.GetString()) text += static_cast<char>(ch & 0xFF);
    events.push_back("json " + text + " +" + std::string(attachment.begin(), attachment.end()));
  }
  void OnBinaryPacket(std::unique_ptr<Network::Packet> packet) override {
    events.push_back("bin " + std::string(packet->GetDataPtr(), packet->GetDataSize()));
  }
  std::vector<std::string> events;
};

TEST(JsonTcpFrameReader, SplitsBinaryAndJsonFramesTheSameWayAtEverySplit) {
  const std::string payload(300, 'p');
  const std::string stream = Bin("one", 0x7A) + Z("{\"att\":2,\"m\":1}") + "\xFF\x01" + Bin("") +
                             Z("[3]") + Bin(payload) + Z("{\"m\":\"\xc3\xa4\"}");
  const std::vector<std::string> expected = {"bin one", "json {\"att\":2,\"m\":1} +\xFF\x01",
                                             "json [3] +", "bin " + payload,
                                             "json {\"m\":\"\xE4\"} +"};
  auto Read = [&](const std::vector<std::size_t>& cuts) {
    Network::JsonTcpFrameReader reader;
    Recorder recorder;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
      EXPECT_TRUE(reader.Consume(stream.data() + from, cut - from, recorder).IsOk());
      from = cut;
    }
    EXPECT_TRUE(reader.Consume(stream.data() + from, stream.size() - from, recorder).IsOk());
    return recorder.events;
  };
  EXPECT_EQ(Read({}), expected);
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    ASSERT_EQ(Read({cut}), expected) << "cut at " << cut;
  }
  std::vector<std::size_t> everyByte;
  for (std::size_t i = 1; i < stream.size(); ++i) everyByte.push_back(i);
  EXPECT_EQ(Read(everyByte), expected);
}

TEST(JsonTcpFrameReader, StopsAtAProtocolErrorInsteadOfReadingOnAsJson) {
  Network::JsonTcpFrameReader reader;
  Recorder recorder;
  // A text that does not parse, followed at once by a binary frame and a good JSON frame.
  const std::string stream = Z("{oops}") + Bin("payload") + Z("[1]");
  ErrInfo err = reader.Consume(stream.data(), stream.size(), recorder);
  EXPECT_EQ(err.GetErrorStr(), L"Parse error");
  err.Silent();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(reader.Failed());
  err = reader.Consume(stream.data() + 7, stream.size() - 7, recorder);
  EXPECT_FALSE(err.IsOk());
  err.Silent();
  EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
