#include "base/json/JsonStreamParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/utfconv.h"

namespace {

using Bytes = std::string;

Bytes Z(const char* text) { return Bytes(text) + '\0'; }

struct StreamFixture : ::testing::Test {
  std::unique_ptr<JSON::IStreamParser> parser{JSON::Factory::CreateStreamParser(nullptr)};

  Bytes piece;  // the bytes must stay valid while the parser reads them

  void Give(const Bytes& bytes) {
    piece = bytes;
    EXPECT_TRUE(parser->SetUtf8Stream(piece.data(), piece.size()).IsOk());
  }

  // The texts of all values the current piece yields, with the error text of the calls.
  std::vector<std::string> Drain(std::wstring* errorText = nullptr) {
    std::vector<std::string> values;
    for (;;) {
      ErrInfo err = ERR_INFO();
      const JSON::Value* v = parser->GetValue(err);
      if (errorText != nullptr && !err.IsOk() && errorText->empty()) *errorText = err.GetErrorStr();
      err.Silent();
      if (v == nullptr) return values;
      values.push_back(text::UTF16_UTF8(v->GetString()));
    }
  }
};

using Values = std::vector<std::string>;

TEST_F(StreamFixture, HandsOutOneValuePerZeroTerminatedText) {
  Give(Z("{}"));
  EXPECT_EQ(Drain(), Values{"{}"});

  const Bytes first = "{\"a\":[1,";
  Give(first);
  EXPECT_EQ(Drain(), Values{});
  Give(Z("2]}"));
  EXPECT_EQ(Drain(), Values{"{\"a\":[1,2]}"});

  Give(Z(" [true] ") + Z("\t42") + Z("\"s\" trailing {") + Z("1 x"));
  EXPECT_EQ(Drain(), (Values{"[true]", "42", "\"s\"", "1"}));

  Give("");
  EXPECT_EQ(Drain(), Values{});
}

TEST_F(StreamFixture, GivesValuesOneCallAtATime) {
  Give(Z("[1]") + Z("[2]"));
  ErrInfo err = ERR_INFO();
  const JSON::Value* v = parser->GetValue(err);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetString(), L"[1]");
  const JSON::Value* second = parser->GetValue(err);
  ASSERT_EQ(second, v);  // the same value object, parsed anew
  EXPECT_EQ(v->GetString(), L"[2]");
  EXPECT_EQ(parser->GetValue(err), nullptr);
  EXPECT_TRUE(err.IsOk());
}

TEST_F(StreamFixture, BadTextsAreDroppedAndTheFirstFailureRecorded) {
  std::wstring error;
  Give(Bytes(1, '\0') + Z("[1,") + Z("   ") + Z("{\"ok\":true}") + Z("]"));
  EXPECT_EQ(Drain(&error), Values{"{\"ok\":true}"});
  EXPECT_EQ(error, L"Parse error");

  // An error info that already holds an error keeps it.
  Give(Z("bad"));
  ErrInfo err = ERR_INFO();
  err.StrError("earlier");
  EXPECT_EQ(parser->GetValue(err), nullptr);
  EXPECT_EQ(err.GetErrorStr(), L"earlier");
  err.Silent();
}

TEST_F(StreamFixture, ReadsEverySplitOfMultiByteText) {
  // Two-, three- and four-byte characters, in a name and in values.
  const Bytes text = "{\"ключ\":\"Пульт №1 € \xF0\x9F\x98\x80\",\"n\":-12.5e1}";
  const std::string expected = "{\"n\":-125.0,\"ключ\":\"Пульт №1 € \xED\xA0\xBD\xED\xB8\x80\"}";
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const Bytes head = text.substr(0, cut);
    const Bytes tail = text.substr(cut) + '\0' + Z("7");
    Give(head);
    EXPECT_EQ(Drain(), Values{}) << cut;
    Give(tail);
    EXPECT_EQ(Drain(), (Values{expected, "7"})) << cut;
  }

  // Byte by byte.
  const Bytes all = Z(text.c_str());
  Values got;
  for (char byte : all) {
    Give(Bytes(1, byte));
    for (const std::string& v : Drain()) got.push_back(v);
  }
  EXPECT_EQ(got, Values{expected});
}

TEST_F(StreamFixture, InvalidUtf8ReadsAsQuestionMarks) {
  Give(Z("[\"a\xFF\xD0\x96\"]"));
  EXPECT_EQ(Drain(), Values{"[\"a???\"]"});
}

TEST_F(StreamFixture, NewPieceDropsUnreadBytes) {
  Give(Z("[1]") + Z("[2]"));
  ErrInfo err = ERR_INFO();
  ASSERT_NE(parser->GetValue(err), nullptr);
  Give(Z("[3]"));
  EXPECT_EQ(Drain(), Values{"[3]"});
}

TEST_F(StreamFixture, NestingDepthIsLimited) {
  const Bytes deep = std::string(600, '[') + std::string(600, ']');
  std::wstring error;
  Give(Z(deep.c_str()) + Z("[[1]]"));
  EXPECT_EQ(Drain(&error), Values{"[[1]]"});
  EXPECT_EQ(error, L"Parse error");

  parser->SetMaxDepth(1);
  error.clear();
  Give(Z("[[1]]") + Z("[1]"));
  EXPECT_EQ(Drain(&error), Values{"[1]"});
  EXPECT_EQ(error, L"Parse error");
}

TEST_F(StreamFixture, TextSizeIsLimited) {
  parser->SetMaxTextSize(16);
  std::wstring error;
  Give(Z("[\"0123456789ab\"]") + Z("[1]"));  // exactly 16 bytes, then a short one
  EXPECT_EQ(Drain(&error), (Values{"[\"0123456789ab\"]", "[1]"}));
  EXPECT_TRUE(error.empty());

  // A longer text fails as soon as it passes the limit, before its zero byte arrives, and the
  // rest of it is skipped whatever it holds.
  Give("[\"0123456789");
  EXPECT_EQ(Drain(&error), Values{});
  EXPECT_TRUE(error.empty());
  Give("abcdef");  // 18 bytes now
  EXPECT_EQ(Drain(&error), Values{});
  EXPECT_EQ(error, L"Parse error: text longer than the size limit");
  error.clear();
  Give(Bytes(100000, 'x'));
  EXPECT_EQ(Drain(&error), Values{});
  EXPECT_TRUE(error.empty());
  Give(Z("\"]") + Z("{}"));
  EXPECT_EQ(Drain(&error), Values{"{}"});
  EXPECT_TRUE(error.empty());

  // Default: 64 MiB.
  EXPECT_EQ(JSON::StreamParser::kDefaultMaxTextSize, size_t{64} << 20);
}

// Reverses each text; fails on texts that start with '!'.
class ReversingEncoder : public Network::INetworkEncoder {
 public:
  void Decode(ErrInfo& err, const std::string& received, std::string& decoded) override {
    EXPECT_TRUE(decoded.empty());
    if (!received.empty() && received[0] == '!') {
      err.StrError("cannot decode");
      return;
    }
    decoded.assign(received.rbegin(), received.rend());
  }
};

TEST(JsonStreamParser, EncoderDecodesEachTextFirst) {
  ReversingEncoder encoder;
  std::unique_ptr<JSON::IStreamParser> parser(JSON::Factory::CreateStreamParser(&encoder));
  ASSERT_NE(parser, nullptr);
  const Bytes piece = Z("]2,1[") + Z("!junk") + Z("}{") + Z("x[");
  parser->SetUtf8Stream(piece.data(), piece.size());
  ErrInfo err = ERR_INFO();
  const JSON::Value* v = parser->GetValue(err);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetString(), L"[1,2]");
  v = parser->GetValue(err);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetString(), L"{}");
  EXPECT_EQ(err.GetErrorStr(), L"cannot decode");  // the first failure of the call
  EXPECT_EQ(parser->GetValue(err), nullptr);
  EXPECT_EQ(err.GetErrorStr(), L"cannot decode");
  err.Silent();
}

TEST(JsonStreamParser, ProcessesWideTextsAndSingleCharacters) {
  JSON::StreamParser parser(nullptr);
  EXPECT_TRUE(parser.ProcessText(L"{\"a\":\"\U0001F600\"} tail").IsOk());
  ErrInfo failed = parser.ProcessText(L"[1");
  EXPECT_EQ(failed.GetErrorStr(), L"Parse error");
  failed.Silent();
  ErrInfo illegal = parser.ProcessText((std::wstring(L"\"") + wchar_t(0x110000) + L"\"").c_str());
  EXPECT_FALSE(illegal.IsOk());
  illegal.Silent();

  ErrInfo empty = parser.ProcessText(L"");
  EXPECT_FALSE(empty.IsOk());
  empty.Silent();

  JSON::StreamParser fresh(nullptr);
  EXPECT_EQ(fresh.ProcessCharacter(L'['), 0);
  EXPECT_EQ(fresh.ProcessCharacter(L'1'), 0);
  EXPECT_EQ(fresh.ProcessCharacter(L']'), 2);
  EXPECT_EQ(fresh.ProcessCharacter(L'x'), 1);
}

}  // namespace
