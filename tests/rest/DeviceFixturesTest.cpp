// Server answers and request bodies of the device and abonent records: each fixture is read and
// written back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rest/AbonentRequests.h"
#include "rest/Device.h"
#include "rest/DeviceRequests.h"
#include "rest/RecordTestSupport.h"
#include "rest/RestHelper.h"
#include "rest/SinusDetectorRecords.h"

namespace {

using namespace RestApi;

// A list answer: one record per element, written back as one array.
template <class T>
std::wstring ListRoundTrip(const std::wstring& fixture) {
  // The helper works on UTF-8 and the fixture is wide text, hence the conversion on the way in and
  // again on the way out. An element that the list reader leaves out would be missing from the
  // result and so fail the comparison.
  const auto records = RestHelper::JsonStringToVector<T>(text::UTF16_UTF8(fixture));
  return text::UTF8_UTF16(RestHelper::VectorToJsonString(records));
}

// One record read by its reader and written by its writer.
template <class T>
std::wstring RecordRoundTrip(const std::wstring& fixture) {
  T record;
  const JSON::Value in = rest_test::Json(fixture);
  // Records name their reader either FromJson or SetFromJson. The test depends on T, so the branch
  // that does not apply is discarded and a record needs only one of the two names to compile.
  if constexpr (requires { record.FromJson(in); }) {
    EXPECT_TRUE(record.FromJson(in));
  } else {
    EXPECT_TRUE(record.SetFromJson(in));
  }
  JSON::Value out;
  // The writer's name is tested separately from the reader's, so a record may combine the two
  // naming styles.
  if constexpr (requires { record.ToJson(out); }) {
    record.ToJson(out);
  } else {
    record.GetToJson(out);
  }
  return out.GetString();
}

TEST(DeviceFixtures, ReadAndWrittenBackByteForByte) {
  struct Case {
    const char* fixture;
    std::function<std::wstring(const std::wstring&)> roundTrip;
  };
  // ListRoundTrip goes with fixtures whose top level is an array, and RecordRoundTrip with those
  // that hold a single object. Unlike the table of the connection fixtures, the choice is made by
  // hand for each row.
  const Case cases[] = {
      {"devices.json", ListRoundTrip<Device>},
      {"device_states.json", ListRoundTrip<DeviceState>},
      {"gpio.json", ListRoundTrip<GPIData>},
      {"abonent_full.json", RecordRoundTrip<Abonent>},
      {"device_create_request.json", RecordRoundTrip<DeviceCreateRequest>},
      {"device_change_request.json", RecordRoundTrip<DeviceChangeRequest>},
      {"device_replace_request.json", RecordRoundTrip<DeviceReplacementRequestData>},
      {"panel_identify_request.json", RecordRoundTrip<PanelIdentificationRequest>},
      {"device_audio_io_layout.json", RecordRoundTrip<DeviceAudioIoLayout>},
      {"abonent_create_request.json", RecordRoundTrip<AbonentCreateRequest>},
      {"abonent_delete_request.json", RecordRoundTrip<AbonentDeleteRequest>},
      {"abonent_operator_change_request.json", RecordRoundTrip<OperatorAbonentChangeRequest>},
      {"sinus_detector_common_config.json", RecordRoundTrip<SinusDetectorCommonConfig>},
      {"sinus_detector_abonent_states.json", ListRoundTrip<SinusDetectorAbonentState>},
  };
  for (const Case& c : cases) {
    // The trace adds the fixture's name to failures raised inside RecordRoundTrip too, where the
    // row is not known.
    SCOPED_TRACE(c.fixture);
    const std::wstring fixture = rest_test::Fixture(c.fixture);
    // An empty fixture ends the whole test here, because ASSERT returns from the function and the
    // later rows are not run.
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(c.roundTrip(fixture), fixture);
  }
}

// Keys the records do not know are dropped when a record is written back; a huge count allocates
// nothing.
TEST(DeviceFixtures, UnknownKeysAreDropped) {
  // The expected text also shows the defaults written for members that were never read, such as
  // "Disconnected" and a port of 0. The count 4294967295 is the largest unsigned 32-bit number and
  // comes through unchanged.
  EXPECT_EQ(
      ListRoundTrip<Device>(rest_test::Fixture("devices_unknown_keys.json")),
      LR"([{"Abonents":[{"CustomAttributeValues":{},"DeviceId":"X-1","Id":"X-1.01","Kp412Specific":{}}],)"
      LR"("AudioIoCount":4294967295,"BuildDate":"","BuildVersion":"","Capabilities":{"RtpOverTcp":false},)"
      LR"("ClientRtpAddr":"","ClientRtpAddr2":"","ConnectionStateA1":"Disconnected","ConnectionStateA2":"Disconnected",)"
      LR"("ConnectionStateB1":"Disconnected","ConnectionStateB2":"Disconnected","CustomAttributeValues":{},"DeviceId":"",)"
      LR"("FrontPanelFirmware":"","GPO":[],"HardwareFirmware":"","Id":"X-1","IpAddr":"","IpAddr2":"",)"
      LR"("Kp412Specific":{"UseHeadset":false},"RtpStreamState":{"ClientSide":1,"ServerSide":1},"ServerRtpPort":0,)"
      LR"("State":"Disconnected","Type":"KP412"}])");
}

TEST(DeviceFixtures, DeviceListHoldsEveryModelFamily) {
  const auto devices = RestHelper::JsonStringToVector<Device>(text::UTF16_UTF8(rest_test::Fixture("devices.json")));
  ASSERT_EQ(devices.size(), 11u);
  // The index of each variant records which model-specific part was chosen, without naming the
  // type for every device.
  std::vector<std::size_t> deviceParts;
  std::vector<std::size_t> abonentParts;
  for (const Device& device : devices) {
    deviceParts.push_back(device.ModelSpecific.index());
    for (const Abonent& abonent : device.Abonents) abonentParts.push_back(abonent.ModelSpecific.index());
  }
  // These numbers are positions in the two ModelSpecific variants, so inserting or moving an
  // alternative there changes them. Devices and abonents count separately: the first device has
  // part 7, which is DeviceKp408Specific, while its abonent has part 6.
  EXPECT_EQ(deviceParts, (std::vector<std::size_t>{7, 1, 2, 20, 22, 21, 11, 19, 14, 24, 23}));
  EXPECT_EQ(abonentParts, (std::vector<std::size_t>{6, 6, 1, 1, 2, 2, 19, 21, 20, 10, 18, 13}));
  // std::get throws if the variant holds another alternative, so this line relies on the first
  // device being a KP408.
  const auto& kp408 = std::get<DeviceKp408Specific>(devices[0].ModelSpecific);
  EXPECT_EQ(kp408.ChannelSpeakerGainRange->StepForMic, 0.5f);
  EXPECT_EQ(devices[0].Abonents[0].DynamicPartners->count(L"SIP-1.01"), 1u);
  EXPECT_EQ(devices[0].Capabilities, DeviceCapabilities{});
  EXPECT_EQ(devices[1].ClientSide, TolvaneCommon::RtpStreamState::None);
  // The device list carries no state id of its own.
  EXPECT_TRUE(devices[0].DeviceId.empty());
  // An unset member and a set but null pointer both become nullptr here, so the check demands a
  // real parameter record.
  EXPECT_NE(devices[2].RtpAudioCodecParams.value_or(nullptr), nullptr);
}

}  // namespace
