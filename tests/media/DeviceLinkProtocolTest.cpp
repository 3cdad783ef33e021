// The device link over the wire: its messages (reading rules, unreadable texts, the factory),
// discovery against a unit on 127.0.0.2, and the device classes against that unit with a
// scripted RTP audio manager driving the cycle.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceLinkUdpUnit.h"
#include "MediaTestEnv.h"
#include "media/devicelink/IRtpAudioManager.h"
#include "media/devicelink/QuellinkDevice.h"
#include "media/devicelink/QuellinkDiscovery.h"
#include "media/devicelink/QuellinkMessages.h"
#include "net/NetFactory.h"
#include "net/NetnsSupport.h"

namespace {

using mediatest::UdpUnit;
using Network::JsonMsg;
using Quellink::DeviceConnectState;
using Quellink::DeviceType;

// A parse error is recorded as a test failure but does not stop the test, so the caller then goes
// on with whatever value Parse left.
JSON::Value J(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << std::string(text.begin(), text.end());
  return v;
}

// Goes through the same factory as received traffic, so a null result covers an unknown name, a
// missing id and a body the message refuses.
std::unique_ptr<JsonMsg> Decode(const std::wstring& text) {
  return JsonMsg::Create(J(text), Network::GetAsioDriverJsonMsgFactory(), nullptr);
}

// The message's own keys as written, without the envelope.
std::wstring OwnKeys(const JsonMsg& msg) {
  // Keys come out in alphabetical order whatever the order received, which is why the expected
  // texts in the tables are sorted.
  JSON::Value json;
  EXPECT_TRUE(msg.Serialize(json).IsOk());
  // The envelope is removed because its values, such as the message id, are not what these tests
  // compare.
  for (const wchar_t* envelope : {L"msg", L"msg_id", L"req", L"ack_msg_id", L"att"}) json.Delete(envelope);
  return json.GetString();
}

// ---- messages ------------------------------------------------------------------------------

TEST(DeviceLinkMessages, ReadThenWritten) {
  struct Case {
    const wchar_t* received;
    const wchar_t* written;  // own keys after reading
  };
  // The rows fix how forgiving reading is. A number or string list ends at its first unreadable
  // element, so [10,12,"x",14] becomes [10,12], and 2147483648, one past the largest signed 32-bit
  // value, cuts the frequency list after 100500. Address lists instead keep their length and blank
  // the bad entry, since the position names the input. Words are case sensitive: "AES" is dropped
  // and "ON" reads as off. "off" survives in set_inputs but is blanked in inputs.
  const Case cases[] = {
      {LR"({"msg":"state","msg_id":1,"inputs":[{},{"select":"analog","gain":"+4dBu","freq":48000}]})",
       LR"({"inputs":[{},{"freq":48000,"gain":"+4dBu","select":"analog"}]})"},
      {LR"({"msg":"state","msg_id":1,"device_freq":44100,"inputs":[{"select":"AES","gain":"-10dBu"},5]})",
       LR"({"device_freq":44100,"inputs":[{"gain":"-10dBu"},{}]})"},
      {LR"({"msg":"set_state","msg_id":1,"device_freq":"x","inputs":{}})", LR"({})"},
      {LR"({"msg":"set_inputs","msg_id":1,"inputs":["192.168.1.20:30002","off","",3]})",
       LR"({"inputs":["192.168.1.20:30002","off","",""]})"},
      {LR"({"msg":"inputs","msg_id":1,"inputs":["10.0.0.5:30002","off",7,"unit.example:5"]})",
       LR"({"inputs":["10.0.0.5:30002","","",""]})"},
      {LR"({"msg":"fm_quality","msg_id":1,"rssi":[10,12,"x",14],"snr":[1,2],"valid":3})",
       LR"({"multipath":[],"pilot":[],"rssi":[10,12],"snr":[1,2],"valid":[]})"},
      {LR"({"msg":"fm_freq","msg_id":1,"freq":[100500,2147483648,1]})", LR"({"freq":[100500]})"},
      {LR"({"msg":"rds_data","msg_id":1,"psrv":["A","B"],"text":[1],"time":["12:00"]})",
       LR"({"psrv":["A","B"],"text":[],"time":["12:00"]})"},
      {LR"({"msg":"bypass","msg_id":1,"bypass":"ON"})", LR"({"bypass":"off"})"},
      {LR"({"msg":"set_bypass","msg_id":1,"bypass":"on"})", LR"({"bypass":"on"})"},
      {LR"({"msg":"cur_time","msg_id":1,"td":"2026/12/18 06:30:00.123","utc":"2026/12/18 05:30:00.004"})",
       LR"({"td":"2026\/12\/18 06:30:00.123","utc":"2026\/12\/18 05:30:00.004"})"},
      {LR"({"msg":"dev_info","msg_id":1,"unit_id":"U1","unit_type":"KP305","hardware":2,"firmware":3,"software":4,)"
       LR"("audio_protocol":2,"control_protocol":1,"rtp_port":70000,"inputs":2,"outputs":1})",
       LR"({"audio_protocol":2,"control_protocol":1,"firmware":3,"hardware":2,"inputs":2,"outputs":1,)"
       LR"("rtp_port":70000,"software":4,"unit_id":"U1","unit_type":"KP305"})"},
      {LR"({"msg":"get_time","msg_id":1})", LR"({})"},
  };
  for (const Case& c : cases) {
    // The casts to narrow characters work because the table texts are plain ASCII.
    SCOPED_TRACE(std::string(c.received, c.received + std::wcslen(c.received)));
    const std::unique_ptr<JsonMsg> msg = Decode(c.received);
    ASSERT_TRUE(msg);
    EXPECT_EQ(OwnKeys(*msg), c.written);
  }
  // A new description and a new state write their defaults.
  EXPECT_EQ(OwnKeys(Network::JsonMsgDevInfo()),
            LR"({"audio_protocol":1,"control_protocol":1,"firmware":1,"hardware":1,"inputs":0,"outputs":0,)"
            LR"("rtp_port":0,"software":1,"unit_id":"","unit_type":""})");
  // An unset rate and an empty input list are left out altogether instead of being written as 0 or
  // [].
  EXPECT_EQ(OwnKeys(Network::JsonMsgState()), L"{}");
}

TEST(DeviceLinkMessages, UnreadableTextsMakeNoMessage) {
  // The fields common to the dev_info rows are valid, so each of those rows can fail through its
  // channel counts alone.
  const wchar_t* const dev =
      LR"("unit_id":"U","unit_type":"KP3","hardware":1,"firmware":1,"software":1,)"
      LR"("audio_protocol":1,"control_protocol":1,"rtp_port":1)";
  // Unlike the tolerated slips of the previous test, these make the whole message unreadable: a
  // missing mandatory key, a number outside 0 to 4294967295, a list of the wrong kind, a time text
  // that is absent or one character short, or a name in the wrong case.
  const std::wstring cases[] = {
      std::wstring(LR"({"msg":"dev_info","msg_id":1,)") + dev + LR"(,"inputs":1})",               // no "outputs"
      std::wstring(LR"({"msg":"dev_info","msg_id":1,)") + dev + LR"(,"inputs":-1,"outputs":1})",  // negative
      std::wstring(LR"({"msg":"dev_info","msg_id":1,)") + dev + LR"(,"inputs":4294967296,"outputs":1})",
      std::wstring(LR"({"msg":"dev_info","msg_id":1,)") + dev + LR"(,"inputs":"2","outputs":1})",
      LR"({"msg":"state","msg_id":1,"device_freq":4294967296})",
      LR"({"msg":"state","msg_id":1,"inputs":[{"freq":-1}]})",
      LR"({"msg":"inputs","msg_id":1,"inputs":"10.0.0.5:30002"})",
      LR"({"msg":"set_inputs","msg_id":1,"inputs":{}})",
      LR"({"msg":"cur_time","msg_id":1,"td":"2026/12/18 06:30:00.12","utc":"2026/12/18 05:30:00.004"})",
      LR"({"msg":"cur_time","msg_id":1,"td":"2026/12/18 06:30:00.123"})",
      LR"({"msg":"Dev_Info","msg_id":1})",
      LR"({"msg":"","msg_id":1})",
      LR"({"msg":"get_state"})",  // no id
  };
  for (const std::wstring& text : cases) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    EXPECT_FALSE(Decode(text));
  }
  Network::JsonMsgCurTime time;
  // Deserialize is called directly because the factory path gives back just a null pointer, which
  // would hide the error text.
  ErrInfo err = time.Deserialize(J(LR"({"msg_id":1,"td":"short","utc":"2026/12/18 05:30:00.004"})"));
  EXPECT_NE(err.Silent().GetErrorText().find(L"Both time string parameters are mandatory for 'cur_time' message"),
            std::wstring::npos);
  // Names the transport keeps for itself are never this factory's.
  EXPECT_EQ(Network::GetAsioDriverJsonMsgFactory()->CreateJsonMsg(L"get_metrics"), nullptr);
}

TEST(DeviceLinkMessages, AnUnparsableTimeKeepsItsValue) {
  Network::JsonMsgCurTime time;
  const DateTime::UnpackedValue before = time.utcTime;
  // The utc text has the expected 23 characters but other separators. Length is what makes a
  // message unreadable, so this one is accepted and the field that cannot be parsed keeps the
  // value it had.
  ASSERT_TRUE(
      time.Deserialize(J(LR"({"msg_id":1,"td":"2026/12/18 06:30:00.123","utc":"2026-12-18T05:30:00.004"})")).IsOk());
  EXPECT_EQ(time.utcTime, before);
  // The td text is parsed independently of the failed utc text.
  EXPECT_EQ(time.localTime.year, 2026);
  EXPECT_EQ(time.localTime.millisecond, 123);
}

// ---- discovery -----------------------------------------------------------------------------

// Short waits for every test of the link; the defaults are restored after.
class DeviceLinkWire : public ::testing::Test {
 protected:
  void SetUp() override {
    // The waits are global to the process, so they are saved before being shortened; otherwise
    // later tests would inherit them.
    m_saved = Quellink::GetDeviceLinkWaits();
    Quellink::SetDeviceLinkWaits(
        {std::chrono::milliseconds(400), std::chrono::milliseconds(400), std::chrono::milliseconds(400)});
    // Control traffic and RTP get a reactor each, matching the two reactors that CreateDevice
    // takes.
    m_reactor.reset(Network::NetFactory::CreateNetManager(L"DeviceLinkTest", true, 1, false));
    m_rtpReactor.reset(Network::NetFactory::CreateNetManager(L"DeviceLinkTestRtp", true, 1, false));
    ASSERT_TRUE(m_reactor && m_rtpReactor);
    // Several tests count log lines exactly, so lines left by an earlier test must go first.
    mediatest::ClearLog();
  }
  void TearDown() override {
    // Both reactors stop before the waits are restored, so the link's work has ended when the
    // global values change again.
    m_reactor->Stop();
    m_rtpReactor->Stop();
    Quellink::SetDeviceLinkWaits(m_saved);
  }

  // Builds the body without the envelope. The defaults describe a unit with protocol version 2 for
  // both audio and control; tests pass 1 to reach the older behaviour.
  static JSON::Value DevInfo(const std::wstring& id, const std::wstring& type, std::uint32_t inputs,
                             std::uint32_t outputs, std::uint32_t rtpPort = 5004, std::uint32_t audioProtocol = 2,
                             std::uint32_t controlProtocol = 2) {
    JSON::Value v;
    v[L"unit_id"] = id;
    v[L"unit_type"] = type;
    v[L"hardware"] = 1u;
    v[L"firmware"] = 1u;
    v[L"software"] = 1u;
    v[L"audio_protocol"] = audioProtocol;
    v[L"control_protocol"] = controlProtocol;
    v[L"rtp_port"] = rtpPort;
    v[L"inputs"] = inputs;
    v[L"outputs"] = outputs;
    return v;
  }

  // Binding to port 0 lets the kernel choose, and getsockname reads the choice back. The socket is
  // closed before returning, so the port is a likely free one and not a reservation.
  static std::uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
  }

  Quellink::DeviceLinkWaits m_saved;
  std::unique_ptr<Network::INetManager> m_reactor;
  std::unique_ptr<Network::INetManager> m_rtpReactor;
};

TEST_F(DeviceLinkWire, OneInterfaceSearchListsEveryUsableAnswer) {
  UdpUnit unit;
  // Four answers at once (one twice, one unknown type with a port past 16 bits, one with too
  // many channels), and one after the wait.
  unit.SetReply(L"dev_find", [&](const JSON::Value&) -> std::optional<UdpUnit::Answer> {
    const sockaddr_in to = unit.Peer();
    unit.Send(L"dev_info", DevInfo(L"A", L"KP305", 2, 1), to);
    unit.Send(L"dev_info", DevInfo(L"A", L"KP305", 2, 1), to);
    unit.Send(L"dev_info", DevInfo(L"B", L"XYZ", 1, 1, 70000), to);
    unit.Send(L"dev_info", DevInfo(L"C", L"KP3", 65, 1), to);
    // 2000 ms is well past the 800 ms wait set below, so the last answer comes after the search
    // has closed its list.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // on the unit's thread
    unit.Send(L"dev_info", DevInfo(L"Late", L"KP3", 1, 1), to);
    return std::nullopt;
  });
  // The third wait is doubled to leave the prompt answers more room on a slow machine.
  Quellink::SetDeviceLinkWaits(
      {std::chrono::milliseconds(400), std::chrono::milliseconds(400), std::chrono::milliseconds(800)});
  std::vector<Quellink::DeviceInfoEx> found;
  // The search binds the port itself: another program may take it once FreePort has let it go,
  // and the search then fails at once, before asking; another port is tried.
  const auto search = [&] {
    return Quellink::FindActiveDevices(*m_reactor, Network::SockAddr(L"127.0.0.1", FreePort()), unit.Addr(), found);
  };
  ErrInfo err = search();
  // With the first call this makes at most 8 attempts. A success ends the loop, and after the last
  // failure the assertion below prints the error.
  for (int choice = 1; !err.IsOk() && choice < 8; ++choice) {
    err.Silent();
    err = search();
  }
  ASSERT_TRUE(err.IsOk()) << err.GetErrorText();
  // Three remain of the five sent: unit A twice, because repeated answers are not merged, and B. C
  // is left out for its 65 channels, one over the limit of 64, and Late for its timing.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].UnitId, L"A");
  EXPECT_EQ(found[1].UnitId, L"A");
  EXPECT_EQ(found[0].Type, DeviceType::KP305);
  EXPECT_EQ(found[0].SampleFreq, 48000u);
  EXPECT_EQ(found[0].DeviceAddr, unit.Addr());
  EXPECT_EQ(found[0].LocalAddr.ToStringWithoutPort(), L"127.0.0.1");
  // An unknown type name does not drop the unit: it is listed as KP922 with a sample rate of 0.
  EXPECT_EQ(found[2].Type, DeviceType::KP922);  // "XYZ"
  EXPECT_EQ(found[2].SampleFreq, 0u);
  // The port is cut to 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(found[2].RtpPort, 4464u);
  // Failed attempts end before asking, so the unit has seen a single question however many ports
  // were tried.
  ASSERT_EQ(unit.Messages(L"dev_find").size(), 1u);
  EXPECT_EQ(unit.Messages(L"dev_find")[0].from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
}

TEST_F(DeviceLinkWire, AnInterfaceThatCannotBindFails) {
  // This socket holds the port for the whole search and must be closed after it; closing it
  // earlier would free the port and let the search bind.
  const int taken = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  // The port was left at 0 for the kernel to choose, so the actual number has to be read back
  // before it can be handed to the search.
  getsockname(taken, reinterpret_cast<sockaddr*>(&a), &len);
  std::vector<Quellink::DeviceInfoEx> found(1);
  ErrInfo err = Quellink::FindActiveDevices(*m_reactor, Network::SockAddr(L"127.0.0.1", ntohs(a.sin_port)),
                                            Network::SockAddr(L"127.0.0.2", 15001), found);
  EXPECT_FALSE(err.Silent().IsOk());
  ::close(taken);
}

// Every interface at once, only where nothing else listens: a private network namespace whose
// one interface is the loopback (127.0.0.1/8, so the search broadcasts to 127.255.255.255).
TEST_F(DeviceLinkWire, AllInterfacesInAPrivateNamespace) {
  if (const std::string why = test::NetnsUnavailable(); !why.empty()) GTEST_SKIP() << why;
  std::vector<Quellink::DeviceInfoEx> found;
  // A start value that no successful run produces. The early returns in the lambda leave it in
  // place, so a setup that failed midway shows as a failure and not as an empty, passing result.
  std::wstring result = L"not run";
  bool heard = false;
  const int error = test::RunInPrivateNetns([&] {
    // A new network namespace starts with its loopback down, and nothing can be sent over it until
    // it is brought up.
    if (test::Shell("ip link set lo up") != 0) return;
    const int listener = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(Quellink::kDiscoveryPort);
    inet_pton(AF_INET, "127.255.255.255", &a.sin_addr);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(listener);
      return;
    }
    // Created inside the lambda so that its socket belongs to the private namespace; the fixture's
    // objects were made outside it.
    UdpUnit unit;  // answers from 127.0.0.2
    // The search blocks until its wait ends, so the question has to be received and answered on
    // another thread.
    std::thread answer([&] {
      pollfd p{listener, POLLIN, 0};
      // The limit of 5 seconds lets the join below finish even when no question arrives.
      if (::poll(&p, 1, 5000) <= 0) return;
      char buffer[2048];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      if (::recvfrom(listener, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len) <= 0) return;
      heard = std::string(buffer).find("\"dev_find\"") != std::string::npos;
      // The answer goes to the sender of the broadcast and comes from another address than the one
      // asked, so the unit's address in the result is taken from the answer.
      unit.Send(L"dev_info", DevInfo(L"NS", L"KP3", 1, 1), from);
    });
    ErrInfo err = Quellink::FindActiveDevices(found);
    result = err.IsOk() ? L"" : err.Silent().GetErrorText();
    // The thread uses listener, heard and unit, so it must end before the socket is closed and
    // heard is read.
    answer.join();
    ::close(listener);
  });
  if (error != 0) GTEST_SKIP() << "no private network namespace: " << std::strerror(error);
  EXPECT_EQ(result, L"");
  EXPECT_TRUE(heard);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].UnitId, L"NS");
  // The local address keeps the port the search was bound to, 15001, the same port the broadcast
  // goes to.
  EXPECT_EQ(found[0].LocalAddr.ToString(), L"127.0.0.1:15001");
  EXPECT_EQ(found[0].DeviceAddr.ToStringWithoutPort(), L"127.0.0.2");
}

TEST(DeviceLinkDiscovery, BroadcastAddresses) {
  struct Case {
    const char* address;
    const char* netmask;
    const wchar_t* broadcast;
  };
  const Case cases[] = {{"192.168.1.20", "255.255.255.0", L"192.168.1.255:15001"},
                        {"127.0.0.1", "255.0.0.0", L"127.255.255.255:15001"},
                        {"10.1.2.3", "255.255.255.255", L"10.1.2.3:15001"}};
  for (const Case& c : cases)
    EXPECT_EQ(Quellink::BroadcastAddressOf(c.address, c.netmask, 15001).ToString(), c.broadcast) << c.address;
}

TEST(DeviceLinkDiscovery, FactoryAndInterfaceQueries) {
  // No device is initialised here, so one idle reactor can serve for both roles.
  std::unique_ptr<Network::INetManager> reactor(Network::NetFactory::CreateNetManager(L"F", false, 1, false));
  auto kp3 = Quellink::CreateDevice(DeviceType::KP3, *reactor, *reactor);
  auto kp922 = Quellink::CreateDevice(DeviceType::KP922, *reactor, *reactor);
  auto kp305 = Quellink::CreateDevice(DeviceType::KP305, *reactor, *reactor);
  ASSERT_TRUE(kp3 && kp922 && kp305);
  // The conversion operators act as interface queries: the matching interface gives a pointer and
  // the others give null, so callers must test the result.
  EXPECT_NE(static_cast<Quellink::IDeviceKp3*>(*kp3), nullptr);
  EXPECT_EQ(static_cast<Quellink::IDeviceKp922*>(*kp3), nullptr);
  EXPECT_EQ(static_cast<Quellink::IDeviceKp305*>(*kp3), nullptr);
  EXPECT_NE(static_cast<Quellink::IDeviceKp922*>(*kp922), nullptr);
  EXPECT_EQ(static_cast<Quellink::IDeviceKp305*>(*kp922), nullptr);
  EXPECT_NE(static_cast<Quellink::IDeviceKp305*>(*kp305), nullptr);
  EXPECT_EQ(Quellink::DeviceType2String(kp3->GetDeviceType()), L"KP3");
  // A value that no device class stands for gives null instead of a device of some default type.
  EXPECT_EQ(Quellink::CreateDevice(static_cast<DeviceType>(3), *reactor, *reactor), nullptr);
  EXPECT_EQ(Quellink::String2DeviceConnectState(L"RtpActive"), DeviceConnectState::RtpActive);
  // The match is case sensitive, and a text that does not match reads as Disconnected.
  EXPECT_EQ(Quellink::String2DeviceConnectState(L"rtpactive"), DeviceConnectState::Disconnected);
}

// ---- devices --------------------------------------------------------------------------------

// An RTP audio manager that records what the device set up; the test clocks the cycle.
class FakeRtpManager : public Network::IRtpAudioManager {
 public:
  // Shared between the test and the manager through a shared_ptr, because the device owns the
  // manager and may destroy it while the test still has counts to read.
  struct Record {
    Network::RtpManagerInfo info;
    Network::ISyncTarget* target = nullptr;
    int starts = 0;
    int stops = 0;
    bool failStart = false;
    // These are the pointers alone. They may be compared with null but not read after the cycle,
    // since the blocks belong to the device or its supplier.
    std::vector<std::vector<float*>> recvBuffers;  // what each cycle handed in
    std::vector<std::vector<float>> sent;          // first sent channel per cycle
  };
  explicit FakeRtpManager(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

  // The setup is stored before it is validated, so a test can look at a refused one too; the
  // result of IsValid() then decides whether the device's Start goes on.
  ErrInfo Init(const Network::RtpManagerInfo& info) override {
    m_record->info = info;
    return info.IsValid();
  }
  ErrInfo Start() override {
    // A refused start is counted as well, so starts is the number of attempts.
    ++m_record->starts;
    return m_record->failStart ? ERR_INFO().StrError("start refused") : ERR_INFO();
  }
  void Stop() override { ++m_record->stops; }
  bool IsStarted() override { return m_record->starts > m_record->stops; }
  std::size_t RecvChannelsCount() override { return m_record->info.RecvChans.size(); }
  std::size_t SendChannelsCount() override { return m_record->info.SendChans.size(); }
  ErrInfo SetSendChanAddr(std::uint64_t, const Network::SockAddr&, const Network::SockAddr&) override {
    return ERR_INFO();
  }
  ErrInfo SetSendChanAddr2(std::uint64_t, const Network::SockAddr&, const Network::SockAddr&) override {
    return ERR_INFO();
  }
  ErrInfo SetPayloadType(std::uint64_t, Network::RtpPayloadType) override { return ERR_INFO(); }
  void RecvPackets(std::vector<std::shared_ptr<Network::Packet>>&) override {}
  void SendPackets(const std::vector<std::shared_ptr<Network::Packet>>&) override {}
  void SetIoProcessor(Network::IRtpIoProcessor*) override {}
  bool IsStreamOk(std::uint64_t) override { return true; }
  // The target is remembered and DelTarget does not clear it. That lets a test clock the device
  // after Stop and see that it ignores the cycle.
  void AddTarget(Network::ISyncTarget* target) override { m_record->target = target; }
  ErrInfo DelTarget(Network::ISyncTarget*) override { return ERR_INFO(); }
  void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) override {
    m_record->recvBuffers.push_back(buffers);
    // The constant 0.5 marks samples as received, so a test can recognise them in the callback's
    // inputs or in a supplied block. Null blocks are skipped.
    for (float* b : buffers)
      if (b != nullptr) std::fill(b, b + samples, 0.5f);
  }
  void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) override {
    // The samples are copied because the device may reuse or clear its block after the cycle. A
    // null first channel adds no entry, so the size of sent counts cycles with real output.
    if (!buffers.empty() && buffers[0] != nullptr) m_record->sent.emplace_back(buffers[0], buffers[0] + samples);
  }

 private:
  std::shared_ptr<Record> m_record;
};

// Registers the fake manager for one test; none afterwards.
struct FakeRtp {
  FakeRtp() {
    // The lambda holds its own reference to the record. The member is declared further down but is
    // initialised before this constructor body runs, so the copy is not null.
    Network::SetRtpAudioManagerCreator([r = record](const ComponentInfo&, Network::INetManager&) {
      return std::unique_ptr<Network::IRtpAudioManager>(new FakeRtpManager(r));
    });
  }
  ~FakeRtp() { Network::SetRtpAudioManagerCreator(nullptr); }
  // Runs one cycle on the calling thread. The target exists only after a device has been started
  // with this manager, so a call before Start would go through a null pointer.
  void Cycle(long position = 0) const { record->target->OnSync(nullptr, position, 48000); }
  std::shared_ptr<FakeRtpManager::Record> record = std::make_shared<FakeRtpManager::Record>();
};

class DeviceLinkDevice : public DeviceLinkWire {
 public:  // the failure table scripts the unit
  // A unit that describes itself and reports 48 kHz with an analog input; inputs it is given
  // are reported back.
  void Describe(const std::wstring& type, std::uint32_t inputs, std::uint32_t outputs, std::uint32_t audioProtocol = 2,
                std::uint32_t controlProtocol = 2, std::uint32_t freq = 48000) {
    // May be called again within a test to change the unit; the new answers replace the old ones
    // for the next request.
    unit.AnswerWith(L"get_dev_info", L"dev_info",
                    DevInfo(L"U7", type, inputs, outputs, 5004, audioProtocol, controlProtocol));
    unit.AnswerWith(L"get_state", L"state",
                    J(L"{\"device_freq\":" + std::to_wstring(freq) +
                      LR"(,"inputs":[{"select":"analog","gain":"+4dBu","freq":48000}]})"));
    unit.SetReply(L"get_inputs", [this](const JSON::Value&) {
      JSON::Value fields;
      const auto sets = unit.Messages(L"set_inputs");
      // Echoes the latest set_inputs, as a unit that accepted it would. Before the first one the
      // answer has no inputs key.
      if (!sets.empty()) fields[L"inputs"] = sets.back().msg[L"inputs"];
      return std::optional<UdpUnit::Answer>(UdpUnit::Answer{L"inputs", fields});
    });
    unit.AnswerWith(L"get_bypass", L"bypass", J(LR"({"bypass":"off"})"));
  }
  // The device uses both fixture reactors by reference, so it must be destroyed before TearDown
  // stops them; a local variable in the test body does that.
  std::unique_ptr<Quellink::IDevice> Make(DeviceType type) {
    return Quellink::CreateDevice(type, *m_reactor, *m_rtpReactor);
  }
  Quellink::DeviceInitSettings Settings() const {
    Quellink::DeviceInitSettings s;
    // Address and port are those of the fixture's unit. No callback is set, so tests that want the
    // messages add their own.
    s.DeviceAddress = unit.Ip();
    s.DeviceControlPort = unit.Port();
    s.LocalAddress = L"127.0.0.1";
    return s;
  }
  static std::wstring Text(ErrInfo err) { return err.Silent().GetErrorText(); }
  // Returns the result for EXPECT_TRUE and also reports the actual text when the expected part is
  // missing, which a bare true or false would not show.
  static bool Says(ErrInfo err, const std::wstring& text) {
    const std::wstring all = Text(std::move(err));
    const bool found = all.find(text) != std::wstring::npos;
    if (!found) ADD_FAILURE() << std::string(all.begin(), all.end());
    return found;
  }

  UdpUnit unit;
};

TEST_F(DeviceLinkDevice, InitConnectsAndDeinitDisconnects) {
  Describe(L"KP922", 2, 1);
  auto device = Make(DeviceType::KP922);
  std::vector<std::wstring> seen;
  // The callback is called for messages as they arrive, possibly on the reactor's thread, so the
  // list is locked on both sides.
  std::mutex seenLock;
  Quellink::DeviceInitSettings settings = Settings();
  settings.Callback = [&](const std::shared_ptr<JsonMsg>& msg) {
    std::lock_guard lock(seenLock);
    seen.push_back(msg->name);
  };
  ErrInfo err = device->Init(settings);
  ASSERT_TRUE(err.IsOk()) << err.GetErrorText();
  EXPECT_EQ(device->GetDeviceConnectState(), DeviceConnectState::Connected);
  EXPECT_EQ(device->GetSampleFreq(), 48000u);
  EXPECT_EQ(device->GetDeviceId(), L"U7");
  EXPECT_EQ(device->GetNumRecordChannels(), 2u);
  EXPECT_EQ(device->GetNumPlaybackChannels(), 1u);
  EXPECT_EQ(device->GetDeviceInfo().RtpPort, 5004u);
  EXPECT_EQ(mediatest::LogTextsWith(L"Device connected: " + unit.Addr().ToString() +
                                    L" type=KP922 id=U7; rec.chans=2 play.chans=1")
                .size(),
            1u);
  {
    // The lock is taken again for reading because the device is still connected and a message may
    // arrive at any moment.
    std::lock_guard lock(seenLock);
    EXPECT_NE(std::find(seen.begin(), seen.end(), L"dev_info"), seen.end());
  }
  // A second Init is refused while connected and leaves the connection alone; the Deinit that
  // follows still has something to end.
  EXPECT_FALSE(device->Init(settings).Silent().IsOk());  // already connected
  device->Deinit();
  EXPECT_EQ(device->GetDeviceConnectState(), DeviceConnectState::Disconnected);
  // The unit's description is dropped with the connection, so the id is empty and not the last one
  // known.
  EXPECT_EQ(device->GetDeviceId(), L"");
  device->Deinit();  // nothing more
  // A second life after Deinit.
  ASSERT_TRUE(device->Init(Settings()).IsOk());
}

TEST_F(DeviceLinkDevice, InitFailuresLeaveItDisconnected) {
  // A row scripts the unit and names a part of the error it must cause. The rows follow the order
  // of Init: acknowledgement and description, then state, and the channel limit.
  struct Case {
    const char* what;
    DeviceType type;
    std::function<void(DeviceLinkDevice&)> script;
    const wchar_t* error;
  };
  const Case cases[] = {
      {"no answer", DeviceType::KP3, [](DeviceLinkDevice&) {},
       L"Quellink device Init() : Timeout on response to 'get_dev_info'"},
      {"no ack", DeviceType::KP3, [](DeviceLinkDevice& t) { t.unit.SetAck(false); },
       L"Quellink device : send 'get_dev_info' : Timeout on 'ack' response"},
      {"other type", DeviceType::KP305, [](DeviceLinkDevice& t) { t.Describe(L"KP922", 1, 1); },
       L"Quellink device Init() : Timeout on response to 'get_dev_info'"},
      {"no rate", DeviceType::KP922,
       [](DeviceLinkDevice& t) {
         t.Describe(L"KP922", 1, 1);
         // The state answer replaces the one from Describe and has no device_freq. Without a rate
         // it does not end the wait for get_state.
         t.unit.AnswerWith(L"get_state", L"state", J(LR"({"inputs":[{}]})"));
       },
       L"Quellink device Init() : Timeout on response to 'get_state'"},
      {"65 channels", DeviceType::KP3, [](DeviceLinkDevice& t) { t.Describe(L"KP3", 65, 1); },
       L"more than 64 per direction are not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one unit, so the acknowledgements and replies of the previous row are reset
    // first; otherwise the silent unit after "no ack" would fail for the wrong reason.
    unit.SetAck(true);
    unit.SetReply(L"get_dev_info", nullptr);
    unit.SetReply(L"get_state", nullptr);
    c.script(*this);
    mediatest::ClearLog();
    auto device = Make(c.type);
    const std::wstring text = Text(device->Init(Settings()));
    EXPECT_NE(text.find(c.error), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_EQ(device->GetDeviceConnectState(), DeviceConnectState::Disconnected);
    // Also holds where the unit had already reported its rate: a failed Init leaves none of it
    // behind.
    EXPECT_EQ(device->GetSampleFreq(), 0u);
  }
}

TEST_F(DeviceLinkDevice, AUnitOfAnotherTypeIsLoggedAsUnexpected) {
  Describe(L"KP922", 1, 1);
  auto device = Make(DeviceType::KP305);
  EXPECT_FALSE(device->Init(Settings()).Silent().IsOk());
  // The caller just sees a timeout, so this log line is what tells the user that a unit answered
  // but was the wrong model.
  EXPECT_EQ(mediatest::LogTextsWith(L"Unexpected device type: 'KP922' instead of 'KP305'").size(), 1u);
}

TEST_F(DeviceLinkDevice, StartRunsTheCycleAndStopSwitchesTheUnitOff) {
  FakeRtp rtp;
  // Three inputs give 6 input blocks and one output gives 2, as each is a stereo pair. Audio
  // protocol 1 selects the legacy payload type checked below.
  Describe(L"KP305", 3, 1, /*audioProtocol=*/1);
  auto device = Make(DeviceType::KP305);
  ASSERT_TRUE(device->Init(Settings()).IsOk());

  int processed = 0;
  Quellink::DeviceStartSettings start;
  start.LocalRtpPort = 30004;
  start.Callback = [&](std::vector<float*>& inputs, std::vector<float*>& outputs, std::uint64_t n) {
    ++processed;
    ASSERT_EQ(inputs.size(), 6u);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(n, 192u);
    // The last sample of the last channel shows that the received block was filled to its end
    // before the callback ran.
    EXPECT_EQ(inputs[5][191], 0.5f);  // what the manager received
    // The device owns these blocks by default, so the callback writes into them instead of
    // replacing the pointers.
    std::fill(outputs[0], outputs[0] + n, 0.25f);
  };
  ErrInfo err = device->Start(start);
  ASSERT_TRUE(err.IsOk()) << err.GetErrorText();
  EXPECT_EQ(device->GetDeviceConnectState(), DeviceConnectState::RtpActive);

  const Network::RtpManagerInfo& info = rtp.record->info;
  EXPECT_EQ(info.SampleFreq, 48000u);
  EXPECT_EQ(info.PacketSmplSize, 192u);
  EXPECT_EQ(info.RecvDelayMax, 20u);
  EXPECT_EQ(info.RecvDelay, 10u);
  ASSERT_EQ(info.RecvChans.size(), 3u);
  // Input i, counted from 0, listens on LocalRtpPort + 2 * (i + 1): from 30004 that gives 30006,
  // 30008 and 30010.
  EXPECT_EQ(info.RecvChans[0].IpAddress1.ToString(), L"127.0.0.1:30006");
  EXPECT_EQ(info.RecvChans[2].IpAddress1.ToString(), L"127.0.0.1:30010");
  EXPECT_FALSE(info.RecvChans[0].IpAddress2.IsSet());
  ASSERT_EQ(info.SendChans.size(), 1u);
  EXPECT_EQ(info.SendChans[0].IpAddress1.ToString(), unit.Ip() + L":5004");
  EXPECT_EQ(info.SendChans[0].PayloadType, Network::RtpPayloadType::Pcm24Stereo48kLegacy);
  // The unit is told the same addresses the manager listens on. If the two lists differed, the
  // unit would send to ports nobody reads.
  ASSERT_EQ(unit.Messages(L"set_inputs").size(), 1u);
  EXPECT_EQ(unit.Messages(L"set_inputs")[0].msg[L"inputs"].GetString(),
            LR"(["127.0.0.1:30006","127.0.0.1:30008","127.0.0.1:30010"])");
  // After setting the inputs the device asks for them once, so Start rests on what the unit
  // reports and not just on its acknowledgement.
  EXPECT_EQ(unit.Messages(L"get_inputs").size(), 1u);

  rtp.Cycle(-1);  // sync lost: nothing
  EXPECT_EQ(processed, 0);
  // A position of 0 is a valid cycle; the negative one before it was what marked the lost clock.
  rtp.Cycle(0);
  EXPECT_EQ(processed, 1);
  ASSERT_EQ(rtp.record->sent.size(), 1u);
  // The callback's 0.25 reaches the manager in the same cycle.
  EXPECT_EQ(rtp.record->sent[0][100], 0.25f);

  // A running device is not in the Connected state either, so a second Start gives the same text
  // as one before Init.
  EXPECT_TRUE(Says(device->Start(start), L"Cannot start: device not connected"));
  device->Stop();
  EXPECT_EQ(device->GetDeviceConnectState(), DeviceConnectState::Connected);
  EXPECT_EQ(rtp.record->stops, 1);
  // The first set_inputs came from Start and the second from Stop, which sends one "off" for each
  // of the three inputs.
  ASSERT_EQ(unit.Messages(L"set_inputs").size(), 2u);
  EXPECT_EQ(unit.Messages(L"set_inputs")[1].msg[L"inputs"].GetString(), LR"(["off","off","off"])");
  rtp.Cycle(0);  // after Stop the device ignores the clock
  EXPECT_EQ(processed, 1);
}

TEST_F(DeviceLinkDevice, SuppliedBuffersAreClearedAfterEachCycle) {
  FakeRtp rtp;
  Describe(L"KP3", 1, 1);
  auto device = Make(DeviceType::KP3);
  ASSERT_TRUE(device->Init(Settings()).IsOk());
  // The blocks are declared outside the callbacks because the device keeps just the pointers
  // during a cycle. The 0.75 in out0 marks the block that must be sent.
  std::vector<float> in0(192), in1(192), out0(192, 0.75f), out1(192);
  Quellink::DeviceStartSettings start;
  // With this off the device brings no output blocks: the callback gets null pointers and must put
  // its own in place.
  start.DeviceOwnedOutputBuffers = false;
  start.InputBufferSupplier = [&](std::vector<float*>& inputs) {
    ASSERT_EQ(inputs.size(), 2u);
    // In the first cycle the pointers are null from the start, so it is the second cycle that
    // proves the clearing.
    EXPECT_EQ(inputs[0], nullptr);  // cleared after the last cycle
    inputs = {in0.data(), in1.data()};
  };
  start.Callback = [&](std::vector<float*>&, std::vector<float*>& outputs, std::uint64_t) {
    EXPECT_EQ(outputs[0], nullptr);
    outputs = {out0.data(), out1.data()};
  };
  ASSERT_TRUE(device->Start(start).IsOk());
  rtp.Cycle();
  rtp.Cycle();
  EXPECT_EQ(in0[7], 0.5f);  // received into the supplied block
  // Two entries mean that both cycles had a real output block after the callback.
  ASSERT_EQ(rtp.record->sent.size(), 2u);
  EXPECT_EQ(rtp.record->sent[1][7], 0.75f);
  // Deinit is called while audio runs, without a Stop first, and still has to end in Disconnected.
  device->Deinit();
  EXPECT_EQ(device->GetDeviceConnectState(), DeviceConnectState::Disconnected);
}

TEST_F(DeviceLinkDevice, StartRefusals) {
  // Init accepts 32000 Hz, since the unit did report a rate; Start is what refuses it.
  Describe(L"KP922", 3, 1, 2, 2, 32000);
  auto device = Make(DeviceType::KP922);
  Quellink::DeviceStartSettings start;
  EXPECT_TRUE(Says(device->Start(start), L"Cannot start: device not connected"));
  ASSERT_TRUE(device->Init(Settings()).IsOk());
  EXPECT_TRUE(Says(device->Start(start), L"Cannot start: invalid sample frequency"));
  device->Deinit();

  // The rate is read during Init, so the device has to go through Deinit and Init again to see the
  // new value.
  Describe(L"KP922", 3, 1, 2, 2, 44100);
  ASSERT_TRUE(device->Init(Settings()).IsOk());
  EXPECT_TRUE(Says(device->Start(start), L"Can not create objects"));  // no manager registered
  {
    FakeRtp rtp;
    // With 65530 the third input would need 65530 + 6 = 65536, one past the last port. 65528 gives
    // 65534 and fits.
    start.LocalRtpPort = 65530;  // the third channel would need 65536
    EXPECT_NE(Text(device->Start(start)).find(L"beyond 65535"), std::wstring::npos);
    start.LocalRtpPort = 65528;
    ASSERT_TRUE(device->Start(start).IsOk());
    // The payload type follows the unit's rate: at 44100 Hz and audio protocol 2 it is the 44k
    // format.
    EXPECT_EQ(rtp.record->info.SendChans[0].PayloadType, Network::RtpPayloadType::Pcm24Stereo44k);
    device->Stop();

    rtp.record->failStart = true;  // a failing start cleans up and stays connected
    EXPECT_TRUE(Says(device->Start(start), L"start refused"));
    EXPECT_EQ(device->GetDeviceConnectState(), DeviceConnectState::Connected);
    // The unit had been told where to send before the manager refused, so the cleanup has to
    // switch its inputs off again.
    EXPECT_EQ(unit.Messages(L"set_inputs").back().msg[L"inputs"].GetString(), LR"(["off","off","off"])");
  }
}

TEST_F(DeviceLinkDevice, AnswersTimeAndHearsOnlyItsUnit) {
  Describe(L"KP305", 1, 1);
  auto device = Make(DeviceType::KP305);
  ASSERT_TRUE(device->Init(Settings()).IsOk());
  // The address from which the device last spoke to the unit. Messages sent there reach the
  // device's control socket.
  const sockaddr_in host = unit.Peer();

  unit.Send(L"get_time", JSON::Value(), host);
  ASSERT_TRUE(unit.WaitFor(L"cur_time", 1));
  const JSON::Value time = unit.Messages(L"cur_time")[0].msg;
  // The text has the fixed form with milliseconds, 23 characters, which is the length the reading
  // side insists on.
  EXPECT_EQ(static_cast<const std::wstring&>(time[L"td"]).size(), 23u);

  // Another sender's description and rate change nothing.
  UdpUnit spoofer("127.0.0.3");
  spoofer.Send(L"state", J(LR"({"device_freq":44100})"), host);
  spoofer.Send(L"dev_info", DevInfo(L"X", L"KP305", 9, 9), host);
  // The unit itself changing its channel counts while connected is logged and ignored.
  unit.Send(L"dev_info", DevInfo(L"U7", L"KP305", 4, 1), host);
  // The unit's own message goes last and leaves a log line. Waiting for that line gives the
  // messages time to be handled; without it the checks below could pass before anything arrived.
  // The limit keeps a failing run from hanging.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mediatest::LogTextsWith(L"changing the channel counts while connected").empty() &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(device->GetSampleFreq(), 48000u);
  EXPECT_EQ(device->GetNumRecordChannels(), 1u);
  EXPECT_EQ(device->GetDeviceId(), L"U7");
}

// ---- KP922 -----------------------------------------------------------------------------------

TEST_F(DeviceLinkDevice, Kp922InputSelectionAndBypass) {
  using K = Quellink::IDeviceKp922;
  Describe(L"KP922", 1, 1, 2, /*controlProtocol=*/1);
  auto device = Make(DeviceType::KP922);
  // The pointer comes from the device's conversion operator and belongs to the device, so it must
  // not be used after device is gone.
  K* kp922 = *device;
  ASSERT_NE(kp922, nullptr);
  // The variables start with values that differ from the expected ones, so the checks show that
  // the call really wrote them.
  K::Input input = K::DigitalAes;
  K::Gain gain = K::Minus10dBu;
  std::uint32_t rate = 0;
  K::Bypass bypass = K::BypassOn;
  // With the last argument false the cached values are returned without asking the unit, which
  // works even before Init.
  ASSERT_TRUE(kp922->GetInputSelection(input, gain, rate, false));
  EXPECT_EQ(input, K::Analog);
  EXPECT_EQ(gain, K::Plus4dBu);
  EXPECT_EQ(rate, 48000u);
  ASSERT_TRUE(kp922->GetBypass(bypass, false));
  EXPECT_EQ(bypass, K::BypassNone);

  ASSERT_TRUE(device->Init(Settings()).IsOk());
  EXPECT_FALSE(kp922->SetBypass(true));  // control protocol 1: nothing sent
  EXPECT_TRUE(unit.Messages(L"set_bypass").empty());

  // The unit reports AES at -10 dBu, then a state without select, gain or rate.
  unit.AnswerWith(L"get_state", L"state",
                  J(LR"({"device_freq":48000,"inputs":[{"select":"aes","gain":"-10dBu","freq":44100}]})"));
  ASSERT_TRUE(kp922->GetInputSelection(input, gain, rate, true));
  EXPECT_EQ(input, K::DigitalAes);
  EXPECT_EQ(gain, K::Minus10dBu);
  EXPECT_EQ(rate, 44100u);
  unit.AnswerWith(L"get_state", L"state", J(LR"({"device_freq":48000,"inputs":[{}]})"));
  // Fields missing from the report leave the cached ones untouched, so the AES input and 44100
  // from the previous answer are still there.
  ASSERT_TRUE(kp922->GetInputSelection(input, gain, rate, true));
  EXPECT_EQ(input, K::DigitalAes);
  EXPECT_EQ(rate, 44100u);

  // A state without inputs is no answer: the refresh times out and the outputs stay.
  unit.AnswerWith(L"get_state", L"state", J(LR"({"device_freq":48000})"));
  // Changed to a value that differs from the cached DigitalAes, so that a failing call writing its
  // outputs would be noticed.
  input = K::Analog;
  EXPECT_FALSE(kp922->GetInputSelection(input, gain, rate, true));
  EXPECT_EQ(input, K::Analog);
  EXPECT_EQ(mediatest::LogTextsWith(L"DeviceFreq=48000 contains empty inputs vector").size(), 1u);

  unit.AnswerWith(L"get_state", L"state", J(LR"({"device_freq":48000,"inputs":[{"select":"analog"}]})"));
  EXPECT_TRUE(kp922->SetInputSelection(K::Analog, K::Minus10dBu));
  EXPECT_EQ(unit.Messages(L"set_state").back().msg[L"inputs"].GetString(), LR"([{"gain":"-10dBu","select":"analog"}])");
  // Changing the rate sends device_freq alone. Leaving inputs out keeps the unit's input selection
  // as it is.
  EXPECT_TRUE(kp922->SetSampleFreq(44100));
  EXPECT_EQ(unit.Messages(L"set_state").back().msg[L"device_freq"].GetString(), L"44100");
  EXPECT_EQ(unit.Messages(L"set_state").back().msg.Find(L"inputs"), nullptr);

  Network::JsonMsgSetState msg;
  // Three entries go in and one comes out. The device fills in selection and gain itself but keeps
  // the 96000 the caller had put into the first entry.
  msg.inputs.resize(3);
  msg.inputs[0].freq = 96000;
  static_cast<Quellink::DeviceKp922*>(kp922)->AddSetStateDeviceSpecificFields(msg);
  ASSERT_EQ(msg.inputs.size(), 1u);
  EXPECT_EQ(msg.inputs[0], (Network::InputState{2, 1, 96000}));
}

TEST_F(DeviceLinkDevice, Kp922BypassWithControlProtocol2) {
  using K = Quellink::IDeviceKp922;
  Describe(L"KP922", 1, 1);
  auto device = Make(DeviceType::KP922);
  K* kp922 = *device;
  ASSERT_TRUE(device->Init(Settings()).IsOk());
  K::Bypass bypass = K::BypassNone;
  ASSERT_TRUE(kp922->GetBypass(bypass, false));
  EXPECT_EQ(bypass, K::BypassOff);  // asked during Init
  // From here the unit claims to be on, so a cached On can come from nothing but its answer to a
  // new question.
  unit.SetReply(L"get_bypass", [](const JSON::Value&) {
    return std::optional<UdpUnit::Answer>(UdpUnit::Answer{L"bypass", J(LR"({"bypass":"on"})")});
  });
  EXPECT_TRUE(kp922->SetBypass(true));
  EXPECT_EQ(unit.Messages(L"set_bypass").back().msg[L"bypass"].GetString(), LR"("on")");
  // The value is read from the cache, which shows that SetBypass itself asked the unit again after
  // setting.
  ASSERT_TRUE(kp922->GetBypass(bypass, false));
  EXPECT_EQ(bypass, K::BypassOn);
  unit.SetReply(L"get_bypass", [](const JSON::Value&) {
    // The upper-case word is an answer, so the refresh succeeds, but it reads as off.
    return std::optional<UdpUnit::Answer>(UdpUnit::Answer{L"bypass", J(LR"({"bypass":"ON"})")});
  });
  ASSERT_TRUE(kp922->GetBypass(bypass, true));
  EXPECT_EQ(bypass, K::BypassOff);
  device->Deinit();
  ASSERT_TRUE(kp922->GetBypass(bypass, false));
  // Deinit resets the cached bypass to the unknown value, so an old setting is not taken for that
  // of the next unit.
  EXPECT_EQ(bypass, K::BypassNone);
}

// ---- KP305 -----------------------------------------------------------------------------------

TEST_F(DeviceLinkDevice, Kp305CachesAndReports) {
  Describe(L"KP305", 2, 1);
  auto device = Make(DeviceType::KP305);
  Quellink::IDeviceKp305* kp305 = *device;
  ASSERT_NE(kp305, nullptr);
  // Init sends these requests but does not depend on the answers, so a unit that ignores them
  // still connects and the cache keeps its defaults.
  ASSERT_TRUE(device->Init(Settings()).IsOk());  // the three requests go unanswered
  EXPECT_EQ(unit.Messages(L"get_fm_freq").size(), 1u);
  EXPECT_EQ(unit.Messages(L"get_fm_quality").size(), 1u);
  EXPECT_EQ(unit.Messages(L"get_rds_data").size(), 1u);
  // The array is one longer than the number of tuners, and the 7 marks the slot that must not be
  // written.
  std::uint32_t freqs[3] = {1, 1, 7};
  ASSERT_TRUE(kp305->GetUnitRadioFreqs(freqs, false));
  EXPECT_EQ(freqs[0], 100500u);
  EXPECT_EQ(freqs[1], 100500u);
  EXPECT_EQ(freqs[2], 7u);  // one per tuner only
  Quellink::Kp305TunerQualityValues quality[2];
  // Preset so that the 0 below proves the cached default was copied over it.
  quality[1].snr = 9;
  ASSERT_TRUE(kp305->GetUnitRadioQuality(quality, false));
  EXPECT_EQ(quality[1].snr, 0);

  // A report of the wrong length is logged, changes nothing and is no answer.
  unit.AnswerWith(L"get_fm_freq", L"fm_freq", J(LR"({"freq":[1,2,3]})"));
  // The call waits for a usable report, so one with three entries for two tuners ends as a
  // timeout, just like silence.
  EXPECT_FALSE(kp305->GetUnitRadioFreqs(freqs, true));
  EXPECT_EQ(mediatest::LogTextsWith(L"Freq list size is not correct").size(), 1u);
  unit.AnswerWith(L"get_fm_quality", L"fm_quality",
                  J(LR"({"rssi":[1,2],"snr":[3],"multipath":[5,6],"pilot":[7,8],"valid":[1,1]})"));
  EXPECT_FALSE(kp305->GetUnitRadioQuality(quality, true));
  EXPECT_EQ(mediatest::LogTextsWith(L"Fm quality list size is not correct").size(), 1u);
  unit.AnswerWith(L"get_rds_data", L"rds_data", J(LR"({"psrv":["A"],"text":["t1","t2"],"time":["x","y"]})"));
  Quellink::Kp305TunerRdsData rds[2];
  EXPECT_FALSE(kp305->GetUnitRdsData(rds, true));
  EXPECT_EQ(mediatest::LogTextsWith(L"Fm RDS data list size is not correct").size(), 1u);

  unit.AnswerWith(L"get_fm_quality", L"fm_quality",
                  J(LR"({"rssi":[1,2],"snr":[3,4],"multipath":[5,6],"pilot":[7,8],"valid":[1,0]})"));
  // The same request succeeds once the lists have two entries each, so the earlier rejection left
  // the device usable.
  ASSERT_TRUE(kp305->GetUnitRadioQuality(quality, true));
  EXPECT_EQ(quality[1].snr, 4);
  EXPECT_EQ(quality[1].valid, 0);
  unit.AnswerWith(L"get_rds_data", L"rds_data", J(LR"({"psrv":["A","B"],"text":["t1","t2"],"time":["x","y"]})"));
  ASSERT_TRUE(kp305->GetUnitRdsData(rds, true));
  EXPECT_EQ(rds[1].psrv, L"B");

  unit.SetReply(L"get_fm_freq", [this](const JSON::Value&) {
    JSON::Value fields;
    // Reports back the frequencies last set. The reply needs an earlier set_fm_freq, which
    // SetUnitRadioFreqs sends before it asks.
    fields[L"freq"] = unit.Messages(L"set_fm_freq").back().msg[L"freq"];
    return std::optional<UdpUnit::Answer>(UdpUnit::Answer{L"fm_freq", fields});
  });
  // Four values for two tuners: the first two are sent and the rest are ignored without an error.
  const std::uint32_t wanted[4] = {99100, 101700, 1, 2};
  EXPECT_TRUE(kp305->SetUnitRadioFreqs(wanted));
  EXPECT_EQ(unit.Messages(L"set_fm_freq").back().msg[L"freq"].GetString(), L"[99100,101700]");
  // Read from the cache without asking, so the value shows that the unit's report after the change
  // was stored.
  ASSERT_TRUE(kp305->GetUnitRadioFreqs(freqs, false));
  EXPECT_EQ(freqs[1], 101700u);
}

}  // namespace
