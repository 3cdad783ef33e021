// Device configuration, device records, device states and local audio devices.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/TestLog.h"
#include "rest/Device.h"
#include "rest/RecordTestSupport.h"
#include "rest/RestHelper.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;

// Each row: the members beside "Id", and what the configuration read from them writes beside
// "Id" and the empty custom attributes.
TEST(DeviceConfig, BadInputTable) {
  struct Case {
    const wchar_t* members;
    const wchar_t* written;
  };
  // Most unfit values simply leave their member out: "kp408" in lower case is no type and -1 is no
  // order number. Enabled takes the number 1 as true but ignores the text "yes". Unknown names
  // differ by member: a codec becomes "Undefined", a resampler becomes "Lin". Parameters given
  // with PCM16Fixed are dropped, and an empty "RtpQueueParams" is not kept, though one holding an
  // empty inner record is.
  const Case cases[] = {
      {LR"()", LR"()"},
      {LR"("Type":"kp408","OrderNum":-1,"Enabled":"yes")", LR"()"},
      {LR"("Type":"KP408","OrderNum":3,"Enabled":1)", LR"("Enabled":true,"OrderNum":3,"Type":"KP408")"},
      {LR"("StretchBufferParams":"Soxr")", LR"()"},
      {LR"("StretchBufferParams":{"StretchBufferType":"Nope","StretchBufferArgs":7})", LR"()"},
      {LR"("StretchBufferParams":{"StretchBufferArgs":""})", LR"("StretchBufferParams":{"StretchBufferArgs":""})"},
      {LR"("RtpQueueParams":{})", LR"()"},
      {LR"("RtpQueueParams":{"StretchBufferParams":{}})", LR"("RtpQueueParams":{"StretchBufferParams":{}})"},
      {LR"("VoxThresholds":{"SignalDeactivationCount":-4})", LR"()"},
      {LR"("RtpAudioCodec":"PCM16Fixed","RtpAudioCodecParams":{"Bitrate":64000})", LR"("RtpAudioCodec":"PCM16Fixed")"},
      // Parameters that are no object leave the codec's fresh record at its defaults.
      {LR"("RtpAudioCodec":"OPUS","RtpAudioCodecParams":5)",
       LR"("RtpAudioCodec":"OPUS","RtpAudioCodecParams":{"Application":"Voip","Bandwidth":"Full","Bitrate":"Auto",)"
       LR"("Complexity":9,"DTX":true,"FEC":false,"FrameSize":"Default","MaxEncodedLength":1472,)"
       LR"("Multistream":{"ChannelMapping":[],"CoupledStreams":0,"Streams":0},"PacketsLossPercents":0,"VBR":false,)"
       LR"("VbrConstraint":false})"},
      {LR"("RtpAudioCodec":"AAC")", LR"("RtpAudioCodec":"AAC")"},
      {LR"("RtpAudioCodec":"opus")", LR"("RtpAudioCodec":"Undefined")"},
      {LR"("SyncResamplerType":"NoSuch","StreamingProtocol":"rtpoverudp")", LR"("SyncResamplerType":"Lin")"},
      {LR"("CustomAttributeValues":{"a":"x","b":1,"":"y"})", nullptr},
      {LR"("kp4xxspecific":{},"KP408Specific":{})", LR"()"},
      {LR"("StartDiagnosticsSessionId":5,"InDiagnostics":null)", LR"("InDiagnostics":false)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.members));
    // The comma is added only when the row has members; otherwise the first row would give
    // {"Id":"D",}, which is not valid JSON.
    const std::wstring in = std::wstring(L"{\"Id\":\"D\"") + (*c.members ? L"," : L"") + c.members + L"}";
    DeviceConfig config;
    ASSERT_TRUE(config.FromJson(Json(in)));
    // The row without expected text is the one that fills the custom attributes. It does not fit
    // the shared frame below, where they are empty, so the map is compared directly.
    if (c.written == nullptr) {
      EXPECT_EQ(config.CustomAttributeValues, (std::map<std::wstring, std::wstring>{{L"a", L"x"}}));
      continue;
    }
    // The expected text is parsed and written out again, which puts its keys in the writer's
    // order. A row can thus list "Enabled" after "Id" although it is written before it.
    const JSON::Value expected =
        Json(std::wstring(LR"({"CustomAttributeValues":{},"Id":"D")") + (*c.written ? L"," : L"") + c.written + L"}");
    EXPECT_EQ(Written(config), expected.GetString());
  }
  DeviceConfig config;
  // An unfit member is tolerated, but a value that is no object at all raises.
  EXPECT_THROW(config.FromJson(Json(L"[1]")), JSON::Exception);
  EXPECT_EQ(Written(DeviceConfig{}), LR"({"CustomAttributeValues":{},"Id":""})");
}

TEST(DeviceConfig, CodecParametersFollowTheCodec) {
  // The steps share one configuration on purpose: each reading starts from the codec and
  // parameters that the one before left behind, so their order matters.
  DeviceConfig config;
  config.FromJson(Json(LR"({"RtpAudioCodec":"OPUS"})"));
  const media::CodecParametersPtr first = config.RtpAudioCodecParams.value_or(nullptr);
  // Naming OPUS is enough to get a parameter record, even without a "RtpAudioCodecParams" key.
  ASSERT_NE(first, nullptr);
  // Reading again without a codec key keeps the compressed codec and makes its parameters anew.
  config.FromJson(Json(LR"({"Id":"D"})"));
  ASSERT_NE(config.RtpAudioCodecParams.value_or(nullptr), nullptr);
  // The pointers are compared, not the contents: the second reading puts a new record in place of
  // the old one, so a pointer taken earlier no longer leads to the current parameters.
  EXPECT_NE(*config.RtpAudioCodecParams, first);
  // An unknown codec name gives Undefined, which leaves the parameters alone.
  config.FromJson(Json(LR"({"RtpAudioCodec":"Vorbis"})"));
  EXPECT_EQ(config.RtpAudioCodec, media::AudioCodecType::Undefined);
  EXPECT_TRUE(config.RtpAudioCodecParams.has_value());
  // A codec named with no parameter record leaves the member set and empty.
  config.FromJson(Json(LR"({"RtpAudioCodec":"AC3"})"));
  // The member has three states: set with a record, as for OPUS, set but null, as here for AC3,
  // and unset, as for PCM32Float below. Code that uses it has to check both the optional and the
  // pointer.
  ASSERT_TRUE(config.RtpAudioCodecParams.has_value());
  EXPECT_EQ(*config.RtpAudioCodecParams, nullptr);
  config.FromJson(Json(LR"({"RtpAudioCodec":"PCM32Float"})"));
  EXPECT_FALSE(config.RtpAudioCodecParams.has_value());
}

TEST(DeviceConfig, LogTextHidesTheDiagnosticsSession) {
  DeviceConfig config;
  config.Id = L"KP401-1";
  config.StartDiagnosticsSessionId = L"sess-4711";
  // The session id is replaced by "***" but its key stays, so the log still shows that a session
  // was asked for.
  EXPECT_EQ(config.ToLogText(), LR"({"CustomAttributeValues":{},"Id":"KP401-1","StartDiagnosticsSessionId":"***"})");
  Device device;
  device.StartDiagnosticsSessionId = L"sess-4711";
  // The password sits two levels down, in the model-specific part of an abonent, so this checks
  // that hiding reaches into nested records and not only the device's own members.
  device.Abonents.emplace_back().ModelSpecific.emplace<AbonentSipProxySpecific>().Password = L"pw";
  const std::wstring text = device.ToLogText();
  EXPECT_EQ(text.find(L"sess-4711"), std::wstring::npos);
  // The quotes are part of the search, so the two letters inside some longer word cannot cause a
  // false match.
  EXPECT_EQ(text.find(L"\"pw\""), std::wstring::npos);
}

TEST(DeviceState, BadInputTable) {
  struct Case {
    const wchar_t* in;
    bool result;
    // Each row brings its own check, because the rows look at different members, some of them
    // optional.
    std::function<void(const DeviceState&)> check;
  };
  using Tolvane::Core::ClientConnectionState;
  using TolvaneCommon::RtpStreamState;
  // FromJson returns true exactly in the rows that have a "RtpStreamState" key, even when its
  // value is the number 7. The result therefore says that the stream state was present, not that
  // every member was fit.
  const Case cases[] = {
      {LR"({})", false,
       [](const DeviceState& s) {
         // With the key absent both sides stay unset, which differs from None, the value they get
         // when the key is there but names no side.
         EXPECT_FALSE(s.ClientSide.has_value());
         EXPECT_FALSE(s.GPI.has_value());
       }},
      {LR"({"RtpStreamState":{}})", true,
       [](const DeviceState& s) {
         EXPECT_EQ(s.ClientSide, RtpStreamState::None);
         EXPECT_EQ(s.ServerSide, RtpStreamState::None);
       }},
      {LR"({"RtpStreamState":{"ClientSide":1}})", true,
       [](const DeviceState& s) {
         // A side given as 1 converts to true, and the side that is missing beside it becomes None
         // and converts to false.
         EXPECT_TRUE(DeviceState::RtpStreamStateToBool(*s.ClientSide));
         EXPECT_FALSE(DeviceState::RtpStreamStateToBool(*s.ServerSide));
       }},
      {LR"({"RtpStreamState":7})", true, [](const DeviceState& s) { EXPECT_EQ(s.ServerSide, RtpStreamState::None); }},
      {LR"({"GPI":5})", false, [](const DeviceState& s) { EXPECT_TRUE(s.GPI.has_value() && s.GPI->empty()); }},
      {LR"({"State":"NotConfigured","ConnectionStateB2":"connected","ConnectionStateA1":"Connected"})", false,
       [](const DeviceState& s) {
         // "NotConfigured" is not accepted from the input and ends as Disconnected, the same as
         // the misspelt "connected" for B2. The fit value for A1 in the same object is still read.
         EXPECT_EQ(s.State, ClientConnectionState::Disconnected);
         EXPECT_EQ(s.ConnectionStateB2, ClientConnectionState::Disconnected);
         EXPECT_EQ(s.ConnectionStateA1, ClientConnectionState::Connected);
       }},
      {LR"({"ServerRtpPort":-5,"DeviceConnectionTime":1.5,"DeviceDisconnectTime":-1,"MacAddr":1})", false,
       [](const DeviceState& s) {
         // A negative port is not wrapped into a large unsigned number; the port keeps its initial
         // 0. The times are likewise left unset for a fraction or a negative number.
         EXPECT_EQ(s.ServerRtpPort, 0u);
         EXPECT_FALSE(s.DeviceConnectionTime.has_value());
         EXPECT_FALSE(s.DeviceDisconnectTime.has_value());
         EXPECT_FALSE(s.MacAddr.has_value());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.in));
    DeviceState state;
    EXPECT_EQ(state.FromJson(Json(c.in)), c.result);
    c.check(state);
  }
  DeviceState state;
  // A port other than the default shows that the text "5006" neither replaces the value nor resets
  // it to 0.
  state.ServerRtpPort = 5004;
  state.FromJson(Json(LR"({"ServerRtpPort":"5006"})"));
  EXPECT_EQ(state.ServerRtpPort, 5004u);  // kept when unfit
  // The exception is caught by hand because its exact message is checked as well, which
  // EXPECT_THROW does not do. ADD_FAILURE covers the case that nothing is raised.
  try {
    state.FromJson(Json(L"\"x\""));
    ADD_FAILURE();
  } catch (const JSON::Exception& e) {
    EXPECT_STREQ(e.what(), "access object{} item for non-object object");
  }
}

TEST(DeviceState, WrittenWithoutStreamSides) {
  // Nothing is unsendable: no stream side set gives an empty "RtpStreamState" object.
  DeviceState state;
  // The writer does give this state by its name, although the reader turns the same name into
  // Disconnected, so it does not survive being written and read back.
  state.State = Tolvane::Core::ClientConnectionState::NotConfigured;
  EXPECT_EQ(
      Written(state),
      LR"({"ClientRtpAddr":"","ClientRtpAddr2":"","ConnectionStateA1":"Disconnected","ConnectionStateA2":"Disconnected",)"
      LR"("ConnectionStateB1":"Disconnected","ConnectionStateB2":"Disconnected","DeviceId":"","IpAddr":"","IpAddr2":"",)"
      LR"("RtpStreamState":{},"ServerRtpPort":0,"State":"NotConfigured"})");
}

TEST(Device, CapabilitiesAndAbonents) {
  Device device;
  device.FromJson(Json(LR"({"Id":"D","Capabilities":"rtp"})"));
  // Capabilities that are no object count as none given, and the record holds its defaults.
  EXPECT_EQ(device.Capabilities, DeviceCapabilities{});
  EXPECT_TRUE(device.Abonents.empty());
  // A device without abonents still writes the key with an empty array.
  EXPECT_NE(Written(device).find(LR"("Abonents":[])"), std::wstring::npos);
  device.FromJson(Json(LR"({"Id":"D","Capabilities":{"RtpOverTcp":1,"ServiceType":"Streaming"}})"));
  // The number 1 is taken as true. The service type "Streaming" is not a known name, so it becomes
  // Undefined and is not left unset.
  EXPECT_TRUE(device.Capabilities.RtpOverTcp);
  EXPECT_EQ(device.Capabilities.ServiceType, Tolvane::Core::ServiceType::Undefined);

  // CopyFrom returns whether it counts as a change, and it treats the two members differently: an
  // absent flag means false, while an absent service type leaves the old one in place.
  DeviceCapabilities capabilities;
  capabilities.ServiceType = Tolvane::Core::ServiceType::Meter;
  EXPECT_FALSE(capabilities.CopyFrom({}));  // nothing changed, the service type is kept
  EXPECT_EQ(capabilities.ServiceType, Tolvane::Core::ServiceType::Meter);
  // This sets the flag, so that the same empty argument which changed nothing above now does
  // change something in the next step.
  EXPECT_TRUE(capabilities.CopyFrom({true, std::nullopt}));
  EXPECT_TRUE(capabilities.CopyFrom({}));  // the flag went back to false
  EXPECT_TRUE(
      capabilities.CopyFrom({std::nullopt, Tolvane::Core::ServiceType::Meter}));  // a service type always counts
}

// One bad element never loses the rest: the bad abonent and the element that is no device are
// left out with a warning line each, everything else is read.
TEST(Device, BadElementsOfTheDeviceList) {
  // The log has to exist before the list is read, as the warnings are written during the reading.
  test::TestLog log;
  const auto devices =
      RestHelper::JsonStringToVector<Device>(text::UTF16_UTF8(rest_test::Fixture("devices_bad_elements.json")));
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[0].Id, L"GOOD-1");
  // The kept ids 01, 03 and 05 show that the list closes up over the elements left out, so an
  // index into Abonents is not the index in the input.
  ASSERT_EQ(devices[1].Abonents.size(), 3u);
  EXPECT_EQ(devices[1].Abonents[0].Id, L"MIXED-1.01");
  EXPECT_EQ(devices[1].Abonents[1].Id, L"MIXED-1.03");
  EXPECT_EQ(devices[1].Abonents[2].Id, L"MIXED-1.05");
  EXPECT_EQ(devices[2].Id, L"GOOD-2");
  // The count makes sure that there are no further warnings of this kind beyond the two looked for
  // below.
  EXPECT_EQ(log.Count(LR"(of "Abonents" left out: access )"), 2u);
  // The number in the warning is the zero-based position in the input array. The reason after it
  // is the text of the JSON exception, which here comes from a member that should be a string.
  EXPECT_TRUE(
      log.Contains(LR"(RestApi: element 1 of "Abonents" left out: access 'wstring' value for non-string object)"));
  EXPECT_TRUE(
      log.Contains(LR"(RestApi: element 3 of "Abonents" left out: access object{} item for non-object object)"));

  // The owner reports the abonents it left out.
  const JSON::Value list = Json(rest_test::Fixture("devices_bad_elements.json"));
  Device mixed;
  // The list reader keeps this device in spite of the false result, so a caller who needs to know
  // about lost abonents has to read the device directly.
  EXPECT_FALSE(mixed.FromJson(list[1ul]));
  Device good;
  EXPECT_TRUE(good.FromJson(list[0ul]));
}

TEST(AudioDevice, IdIsTheNameHash) {
  // The id is the standard library's hash of the name turned into a signed number, so it may be
  // negative. The standard does not fix the hash values, so an id should not be expected to match
  // one made with another library.
  for (const std::wstring& name : {std::wstring(), std::wstring(L"a"), std::wstring(L"default"),
                                   std::wstring(L"hw:CARD=PCH,DEV=0 (Built-in Audio Analog Stereo)")}) {
    EXPECT_EQ(AudioDevice::GetId(name), static_cast<std::int64_t>(std::hash<std::wstring>{}(name)))
        << text::UTF16_UTF8(name);
  }
  // The constructor works out the id from the name, so the caller does not supply one.
  const AudioDevice device(media::AudioDeviceRef{L"USB Mic", media::AudioDeviceType::Capture});
  EXPECT_EQ(device.Id, AudioDevice::GetId(L"USB Mic"));
  JSON::Value out;
  device.GetToJson(out);
  AudioDevice back;
  // The blank record must take its id, name and type from the JSON alone, which proves that the
  // writer puts out all three.
  back.SetFromJson(out);
  EXPECT_EQ(back.Id, device.Id);
  EXPECT_EQ(back.Name, L"USB Mic");
  EXPECT_EQ(back.Type, media::AudioDeviceType::Capture);

  // The log starts only now, so the warning found at the end belongs to the second reading.
  test::TestLog log;
  // All three members are unfit, but they do not behave alike: the id given as text and the
  // numeric name keep the old values, while the misspelt type overwrites Capture with Undefined
  // and is logged.
  back.SetFromJson(Json(LR"({"Id":"1","Name":5,"Type":"capture"})"));
  EXPECT_EQ(back.Id, device.Id);  // kept
  EXPECT_EQ(back.Name, L"USB Mic");
  EXPECT_EQ(back.Type, media::AudioDeviceType::Undefined);
  EXPECT_TRUE(log.Contains(L"Can't read JSON audio device type"));
}

}  // namespace
