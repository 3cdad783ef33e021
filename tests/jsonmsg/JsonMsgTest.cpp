// The message frame: ids, the envelope, frames written and read back, decoding of values and
// datagrams, the transport messages, and secrets hidden from log texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/json/JsonValue.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonTransportMsgs.h"
#include "net/Packet.h"

namespace {

using Network::JsonMsg;

// A text that does not parse records a failure but does not stop the test: EXPECT is used because
// a fatal ASSERT cannot return from a function that gives back a value. The caller then goes on
// with whatever `v` holds.
JSON::Value Parsed(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text.c_str();
  return v;
}

// Built from pointer and size, so zero bytes inside the frame stay in the compared string.
std::string FrameBytes(const Network::Packet& p) { return std::string(p.GetDataPtr(), p.GetDataSize()); }

// Takes a std::string rather than a C string because the datagrams hold zero bytes. In calls like
// `Create(*PacketOf(x), ...)` the packet dies at the end of that statement, so the checks that
// follow also need the decoded message to own its attachment and texts.
std::unique_ptr<Network::Packet> PacketOf(const std::string& bytes) {
  auto p = Network::AllocateUdpPacket(bytes.size());
  p->Append(bytes.data(), bytes.size());
  return p;
}

// A message set of two classes: "login" with secrets, and "idle" (which the transport keeps).
class LoginMsg : public JsonMsg {
 public:
  LoginMsg() : JsonMsg(L"login") {}
  // The base call writes the envelope and the class then adds its own members. The secrets sit at
  // three depths on purpose: at the top level, in a nested object, and in an object inside an
  // array. LogTextHidesPasswordsAndSessionIds needs all three to show that hiding reaches the
  // whole tree.
  ErrInfo Serialize(JSON::Value& json) const override {
    ErrInfo err = JsonMsg::Serialize(json);
    json[L"user"] = user;
    json[L"password"] = password;
    json[L"auth"][L"session-id"] = sessionId;
    json[L"auth"][L"list"][0u][L"NewPassword"] = password;
    return err;
  }
  // There is no check here that "user" exists. DecodesValuesOrGivesNothing expects Create to
  // return null for a login without it, so the refusal has to come from reading the member.
  ErrInfo Deserialize(const JSON::Value& json) override {
    ErrInfo err = JsonMsg::Deserialize(json);
    user = static_cast<const std::wstring&>(json[L"user"]);
    return err;
  }
  // The log test searches for these exact values, so a change here must be made there too, or its
  // "not found" checks would pass without proving anything.
  std::wstring user = L"admin", password = L"s3cret", sessionId = L"A1B2";
};

// Returns a LoginMsg for "idle" as well, so a transport that wrongly asked the factory for that
// name would be caught twice: by the type of the result and by `calls`.
class TestFactory : public Network::IJsonMsgFactory {
 public:
  // Hands out a raw new object and keeps no pointer to it, so the caller has to take ownership.
  // Null means the name is unknown, and Create then gives nothing.
  JsonMsg* CreateJsonMsg(const std::wstring& name) override {
    ++calls;
    if (name == L"login") return new LoginMsg;
    if (name == L"idle") return new LoginMsg;
    return nullptr;
  }
  int calls = 0;
};

TEST(JsonMsg, IdsAreProcessWideAndSkipZeroWhenTheCounterWraps) {
  // Starts the counter at the largest 32-bit value. The first message takes 4294967295, the next
  // step would give 0, which is skipped, so the second gets 1 and the third 2. The objects must be
  // declared in this order. The counter is shared and is not restored, which is why other tests
  // compare with `msgId` instead of fixed numbers.
  JsonMsg::NextMsgId = 4294967295u;
  Network::JsonMsgOk last;
  Network::JsonMsgIdle wrapped;
  Network::JsonMsgPing next;
  EXPECT_EQ(last.msgId, 4294967295u);
  EXPECT_EQ(wrapped.msgId, 1u);
  EXPECT_EQ(next.msgId, 2u);
}

TEST(JsonMsg, EnvelopeHoldsOnlyWhatIsSet) {
  Network::JsonMsgOk ok;
  std::wstring text;
  ASSERT_TRUE(ok.ToString(text).IsOk());
  EXPECT_EQ(text, L"{\"msg\":\"ok\",\"msg_id\":" + std::to_wstring(ok.msgId) + L"}");

  ok.replyRequested = true;
  ok.ackMsgId = 7;
  ok.attachmentSize = 3;
  ASSERT_TRUE(ok.ToString(text).IsOk());
  // Members come out in alphabetical order whatever the order of setting. "att" comes from
  // `attachmentSize` alone: it says 3 although `attachment` is still empty.
  EXPECT_EQ(text,
            L"{\"ack_msg_id\":7,\"att\":3,\"msg\":\"ok\",\"msg_id\":" + std::to_wstring(ok.msgId) + L",\"req\":1}");
}

TEST(JsonMsg, FrameIsTextZeroByteAndAttachmentAndReadsBack) {
  Network::JsonMsgError error;
  error.code = 12;
  error.txt = L"Zugriff verweigert \u00e4";
  error.attachment = {0, 1, 0xFF, 0};
  error.attachmentSize = error.attachment.size();
  Network::Packet packet(1);
  // The `true` argument is what puts "req":1 into the frame, as `replyRequested` of the message
  // was never set. The last argument is the maximum size; 0 sets no limit, so the one-byte packet
  // may grow.
  ASSERT_TRUE(error.ToPacket(packet, true, 0).IsOk());
  const std::string frame = FrameBytes(packet);
  const std::string text = "{\"att\":4,\"code\":12,\"msg\":\"error\",\"msg_id\":" + std::to_string(error.msgId) +
                           ",\"req\":1,\"txt\":\"Zugriff verweigert \xc3\xa4\"}";
  // The text goes out as UTF-8, so U+00E4 becomes the bytes C3 A4. The attachment literal needs
  // its explicit length of 4, since it begins and ends with a zero byte.
  EXPECT_EQ(frame, text + std::string(1, '\0') + std::string("\x00\x01\xff\x00", 4));

  const Network::SockAddr from(L"127.0.0.1", 4000);
  auto decoded = JsonMsg::Create(packet, nullptr, &from);
  ASSERT_NE(decoded, nullptr);
  auto* back = dynamic_cast<Network::JsonMsgError*>(decoded.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->msgId, error.msgId);
  EXPECT_EQ(back->code, 12u);
  EXPECT_EQ(back->txt, error.txt);
  EXPECT_FALSE(back->replyRequested);  // "req" is never read back
  EXPECT_EQ(back->attachment, error.attachment);
  EXPECT_EQ(back->attachmentSize, 4u);
  EXPECT_EQ(back->senderAddr, from);
}

TEST(JsonMsg, DecodesValuesOrGivesNothing) {
  TestFactory factory;
  auto ok = JsonMsg::Create(Parsed(L"{\"msg\":\"ok\",\"msg_id\":5,\"ack_msg_id\":3}"), nullptr, nullptr);
  ASSERT_NE(dynamic_cast<Network::JsonMsgOk*>(ok.get()), nullptr);
  EXPECT_EQ(ok->msgId, 5u);
  EXPECT_EQ(ok->ackMsgId, 3u);
  EXPECT_FALSE(ok->senderAddr.IsSet());
  // An acknowledged id of the wrong type is read as 0 and the message is still accepted, unlike
  // "msg_id" and "att", where a bad value refuses the whole message.
  auto loose = JsonMsg::Create(Parsed(L"{\"msg\":\"ok\",\"msg_id\":5,\"ack_msg_id\":\"3\"}"), nullptr, nullptr);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->ackMsgId, 0u);

  // Each text breaks one rule: not an object, a missing or malformed name or id, a missing member
  // of the message's own class, an unknown name, or a bad attachment size. 4294967296 is one more
  // than a 32-bit id can hold.
  const wchar_t* refused[] = {
      L"[1,2]",
      L"{\"msg_id\":1}",
      L"{\"msg\":\"ok\"}",
      L"{\"msg\":\"ok\",\"msg_id\":-1}",
      L"{\"msg\":\"ok\",\"msg_id\":4294967296}",
      L"{\"msg\":\"ok\",\"msg_id\":1.5}",
      L"{\"msg\":7,\"msg_id\":1}",
      L"{\"msg\":\"\",\"msg_id\":1}",
      L"{\"msg\":\"error\",\"msg_id\":1,\"code\":2}",
      L"{\"msg\":\"attach\",\"msg_id\":1,\"leader_id\":2,\"seg_count\":1}",
      L"{\"msg\":\"unknown\",\"msg_id\":1}",
      L"{\"msg\":\"ok\",\"msg_id\":1,\"att\":\"4\"}",  // a size that does not read is refused
      L"{\"msg\":\"ok\",\"msg_id\":1,\"att\":-4}",
      L"{\"msg\":\"ok\",\"msg_id\":1,\"att\":2.5}",
  };
  for (const wchar_t* text : refused) EXPECT_EQ(JsonMsg::Create(Parsed(text), &factory, nullptr), nullptr) << text;

  // The transport's own names never reach the factory.
  factory.calls = 0;
  auto idle = JsonMsg::Create(Parsed(L"{\"msg\":\"idle\",\"msg_id\":9}"), &factory, nullptr);
  EXPECT_NE(dynamic_cast<Network::JsonMsgIdle*>(idle.get()), nullptr);
  EXPECT_EQ(factory.calls, 0);
  auto login = JsonMsg::Create(Parsed(L"{\"msg\":\"login\",\"msg_id\":9,\"user\":\"op\"}"), &factory, nullptr);
  ASSERT_NE(dynamic_cast<LoginMsg*>(login.get()), nullptr);
  EXPECT_EQ(static_cast<LoginMsg*>(login.get())->user, L"op");
  EXPECT_EQ(JsonMsg::Create(Parsed(L"{\"msg\":\"login\",\"msg_id\":9}"), &factory, nullptr), nullptr);
}

TEST(JsonMsg, DatagramsDecodeWhatTheyCarryAndNoMore) {
  // Explicit lengths keep the zero bytes in these strings. The second is complete JSON but lacks
  // the closing zero byte, which alone is enough to refuse it; the last has the zero byte but no
  // closing brace.
  for (const std::string& bad :
       {std::string("\0{}", 3), std::string("{\"msg\":\"ok\",\"msg_id\":1}"), std::string("{"),
        std::string("{\"msg\":\"ok\"\0", 12), std::string("{\"msg\":\"ok\",\"msg_id\":1\0", 23)}) {
    EXPECT_EQ(JsonMsg::Create(*PacketOf(bad), nullptr, nullptr), nullptr);
  }

  const std::string text = "{\"msg\":\"ok\",\"msg_id\":1,\"att\":10}";
  std::string frame = text + std::string(1, '\0') + "abcd";
  auto partial = JsonMsg::Create(*PacketOf(frame), nullptr, nullptr);
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(std::string(partial->attachment.begin(), partial->attachment.end()), "abcd");
  EXPECT_EQ(partial->attachmentSize, 4u);  // what arrived, so framing it again announces no more
  EXPECT_EQ(partial->announcedAttachmentSize, 10u);
  Network::Packet again(1);
  ASSERT_TRUE(partial->ToPacket(again, false, 0).IsOk());
  auto reread = JsonMsg::Create(again, nullptr, nullptr);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->announcedAttachmentSize, 4u);
  EXPECT_EQ(reread->attachment, partial->attachment);

  // Announced without a byte after the zero: nothing arrived.
  auto empty = JsonMsg::Create(*PacketOf(text + std::string(1, '\0')), nullptr, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->attachment.empty());
  EXPECT_EQ(empty->attachmentSize, 0u);
  EXPECT_EQ(empty->announcedAttachmentSize, 10u);

  // Twenty bytes follow but only ten are announced, so the decoder keeps the first ten and drops
  // the rest.
  frame = text + std::string(1, '\0') + "0123456789ABCDEFGHIJ";
  auto full = JsonMsg::Create(*PacketOf(frame), nullptr, nullptr);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(std::string(full->attachment.begin(), full->attachment.end()), "0123456789");
  EXPECT_EQ(full->attachmentSize, 10u);
  EXPECT_EQ(full->announcedAttachmentSize, 10u);

  // No attachment announced: trailing bytes are ignored.
  auto none =
      JsonMsg::Create(*PacketOf("{\"msg\":\"ok\",\"msg_id\":1}" + std::string(1, '\0') + "xyz"), nullptr, nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->attachment.empty());

  // Raw line breaks inside strings are taken as escapes; between tokens they are white space.
  auto broken = JsonMsg::Create(
      *PacketOf("{\"msg\":\"error\",\r\n\"msg_id\":1,\"code\":0,\"txt\":\"a\nb\rc\\\\\"}" + std::string(1, '\0')),
      nullptr, nullptr);
  ASSERT_NE(broken, nullptr);
  // The text ends in an escaped backslash right before the closing quote. Code that turns raw line
  // breaks into escapes must see that this quote is not escaped, or it would miss the end of the
  // string.
  EXPECT_EQ(static_cast<Network::JsonMsgError*>(broken.get())->txt, L"a\nb\rc\\");
}

TEST(JsonMsg, FrameGrowsThePacketUnlessThatPassesTheMaximum) {
  Network::JsonMsgOk ok;
  ok.attachment.assign(100, 7);
  ok.attachmentSize = 100;
  Network::Packet small(10);
  // The attachment alone is 100 bytes, so the frame cannot fit the maximum of 50 and the 10-byte
  // buffer is not grown. The same packet is used again below, so a refusal must leave it usable.
  ErrInfo err = ok.ToPacket(small, false, 50);
  EXPECT_EQ(err.GetErrorStr(), L"Can not deserialize msg. Packet too small");
  err.Silent();
  ASSERT_TRUE(ok.ToPacket(small, false, 0).IsOk());
  const std::size_t frameSize = small.GetDataSize();
  EXPECT_GE(small.GetBufSize(), frameSize);
  // A buffer that already holds the frame is used whatever the maximum says.
  Network::Packet roomy(frameSize);
  EXPECT_TRUE(ok.ToPacket(roomy, false, 1).IsOk());
  EXPECT_EQ(FrameBytes(roomy), FrameBytes(small));
}

TEST(JsonMsg, TransportMessagesRoundTrip) {
  Network::JsonMsgAtt att;
  att.leaderId = 77;
  att.segCount = 3;
  att.segNumber = 2;
  Network::Packet packet(1);
  ASSERT_TRUE(att.ToPacket(packet, false, 0).IsOk());
  auto back = JsonMsg::Create(packet, nullptr, nullptr);
  auto* seg = dynamic_cast<Network::JsonMsgAtt*>(back.get());
  ASSERT_NE(seg, nullptr);
  EXPECT_EQ(seg->leaderId, 77u);
  EXPECT_EQ(seg->segCount, 3u);
  EXPECT_EQ(seg->segNumber, 2u);

  Network::JsonMsgAck ack(41);
  EXPECT_EQ(ack.ackMsgId, 41u);
  EXPECT_EQ(Network::JsonMsgAck().ackMsgId, 0u);
  for (const JsonMsg* m : std::initializer_list<const JsonMsg*>{&ack}) {
    // `packet` still holds the attach frame from above. Reading back an ack shows that ToPacket
    // replaces the old content instead of appending to it.
    ASSERT_TRUE(m->ToPacket(packet, false, 0).IsOk());
    auto read = JsonMsg::Create(packet, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<Network::JsonMsgAck*>(read.get()), nullptr);
    EXPECT_EQ(read->ackMsgId, 41u);
  }
  for (const wchar_t* name : {L"ping", L"get_metrics"}) {
    auto m = JsonMsg::Create(Parsed(std::wstring(L"{\"msg\":\"") + name + L"\",\"msg_id\":3}"), nullptr, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, name);
  }
}

TEST(JsonMsg, MetricsCarryFamiliesAndTheSendersClock) {
  Network::JsonMsgMetrics metricsMsg;
  // The constructor fills `clientTime` from the clock. The two readings are taken at different
  // moments, so they are compared with a tolerance and not for equality.
  EXPECT_NEAR(static_cast<double>(metricsMsg.clientTime),
              static_cast<double>(Network::JsonMsgMetrics::GetMksSinceTheEpoche()), 60e6);
  metrics::MetricFamily family;
  family.kind = metrics::Metric::Type::Gauge;
  family.name = "queue_length";
  family.help = "packets waiting";
  metricsMsg.metrics.push_back(family);
  // A fixed value tells the sent time apart from the current time that a newly made message gets
  // in its constructor.
  metricsMsg.clientTime = 1234567;
  Network::Packet packet(1);
  ASSERT_TRUE(metricsMsg.ToPacket(packet, false, 0).IsOk());
  auto back = JsonMsg::Create(packet, nullptr, nullptr);
  auto* read = dynamic_cast<Network::JsonMsgMetrics*>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->clientTime, 1234567);
  ASSERT_EQ(read->metrics.size(), 1u);
  EXPECT_EQ(read->metrics[0].name, "queue_length");

  auto noClock = JsonMsg::Create(Parsed(L"{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":[]}"), nullptr, nullptr);
  ASSERT_NE(noClock, nullptr);
  // A missing clock is read as 0 and not left at the receiver's own time, which would pass for the
  // sender's.
  EXPECT_EQ(static_cast<Network::JsonMsgMetrics*>(noClock.get())->clientTime, 0);

  Network::JsonMsgMetrics direct;
  // Deserialize is called directly because Create only returns null and would not show the error
  // text. "Metrics" must be an array: an empty one is accepted above, an object is refused.
  ErrInfo err = direct.Deserialize(Parsed(L"{\"msg\":\"metrics\",\"msg_id\":1,\"Metrics\":{}}"));
  EXPECT_EQ(err.GetErrorStr(), L"JsonMsgMetrics::Deserialize - can't deserialize metrics");
  err.Silent();
  EXPECT_EQ(JsonMsg::Create(Parsed(L"{\"msg\":\"metrics\",\"msg_id\":1}"), nullptr, nullptr), nullptr);
}

TEST(JsonMsg, LogTextHidesPasswordsAndSessionIds) {
  LoginMsg login;
  // ToString without an argument makes the log text. Values of different lengths all become the
  // same three asterisks, while "user" stays readable.
  const std::wstring logText = login.ToString();
  EXPECT_EQ(logText.find(L"s3cret"), std::wstring::npos);
  EXPECT_EQ(logText.find(L"A1B2"), std::wstring::npos);
  EXPECT_NE(logText.find(L"\"password\":\"***\""), std::wstring::npos);
  EXPECT_NE(logText.find(L"\"session-id\":\"***\""), std::wstring::npos);
  EXPECT_NE(logText.find(L"\"NewPassword\":\"***\""), std::wstring::npos);
  EXPECT_NE(logText.find(L"\"user\":\"admin\""), std::wstring::npos);
  // The exact text, for the wire and for callers, keeps them.
  std::wstring exact;
  ASSERT_TRUE(login.ToString(exact).IsOk());
  EXPECT_NE(exact.find(L"s3cret"), std::wstring::npos);
}

// A message whose own members cannot be written.
class BrokenMsg : public JsonMsg {
 public:
  BrokenMsg() : JsonMsg(L"broken") {}
  // The envelope is written before the error is set, so callers must go by the returned error and
  // not by whether `json` has content.
  ErrInfo Serialize(JSON::Value& json) const override {
    ErrInfo err = JsonMsg::Serialize(json);
    return err.StrError(L"no way");
  }
};

TEST(JsonMsg, SerialisationErrorsReachTheCaller) {
  BrokenMsg broken;
  // This overload has no way to return an error, so it puts the error into the text itself.
  EXPECT_EQ(broken.ToString(), L"ERROR:no way");
  Network::Packet packet(4);
  ErrInfo err = broken.ToPacket(packet, false, 0);
  EXPECT_EQ(err.GetErrorStr(), L"no way");
  err.Silent();
  std::wstring text = L"unchanged";
  err = broken.ToString(text);
  EXPECT_FALSE(err.IsOk());
  err.Silent();
  // On failure the caller's string is left as it was, with no partial JSON in it.
  EXPECT_EQ(text, L"unchanged");
}

}  // namespace
