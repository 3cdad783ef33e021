// The audio system's configuration records read from JSON: defaults, derived sizes and the first
// problem as an error text, with the path of nested records.
#include <gtest/gtest.h>

#include <string>

#include "media/devices/AudioRoutingConfig.h"

namespace {

using media::AudioRouterInfo;
using media::AudioRoutingDeviceInfo;
using media::AudioRoutingDevicesInfo;
using media::AudioRoutingDriverInfo;
using media::AudioRoutingPair;
using media::AudioSystemInitInfo;

// A failed parse is reported with its text but does not end the test, and the value is returned
// anyway. A typing error in a JSON literal thus shows up here before the check that uses it.
JSON::Value Parse(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text;
  return v;
}

// Turns the outcome of FromJson into text that tables can compare: OK or the error message. Record
// can be any type whose FromJson takes a JSON value and returns an ErrInfo. After an error the
// record keeps what was read so far, which the size checks below make use of.
template <class Record>
std::wstring Read(const std::wstring& text, Record& record) {
  ErrInfo err = record.FromJson(Parse(text));
  const std::wstring out = err.IsOk() ? L"OK" : err.GetErrorText();
  err.Silent();
  return out;
}

// Looks for a part of the message, because nested records add their own text around the first
// cause.
bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

TEST(AudioRoutingConfig, RouterSizes) {
  struct Case {
    const wchar_t* json;
    const wchar_t* result;
    std::uint32_t period;
    std::uint32_t buffer;
  };
  // Sizes in milliseconds become samples by rate * ms / 1000: 48000 * 10 / 1000 = 480 and 16000 *
  // 40 / 1000 = 640. A sample count of 0 counts as not given. At 500 Hz, 1 ms is half a sample,
  // which rounds down to 0 and is reported as missing. A fraction such as 2.0 or a quoted number
  // does not count as an integer and reads as 0.
  const Case cases[] = {
      {LR"({"NumChannels":2,"SampleRate":48000,"PeriodSizeMs":10,"BufferSizeSamples":1920})", L"OK", 480, 1920},
      {LR"({"NumChannels":2,"SampleRate":16000,"PeriodSizeSamples":0,"PeriodSizeMs":20,"BufferSizeMs":40})", L"OK", 320,
       640},
      {LR"({"NumChannels":2,"SampleRate":48000,"PeriodSizeMs":0,"BufferSizeMs":40})",
       L"PeriodSizeSamples=0 and PeriodSizeMs=0", 0, 0},
      {LR"({"NumChannels":2,"SampleRate":500,"PeriodSizeMs":1,"BufferSizeMs":40})",
       L"PeriodSizeSamples=0 and PeriodSizeMs=0", 0, 0},
      {LR"({"NumChannels":2,"SampleRate":48000,"PeriodSizeSamples":480})", L"BufferSizeSamples=0 and BufferSizeMs=0",
       480, 0},
      {LR"({"NumChannels":2.0,"SampleRate":48000})", L"NumChannels=0", 0, 0},
      {LR"({"NumChannels":2,"SampleRate":"48000"})", L"SampleRate=0", 0, 0},
      {LR"([1,2])", L"NumChannels=0", 0, 0},
  };
  for (const Case& c : cases) {
    AudioRouterInfo info;
    const std::wstring result = Read(c.json, info);
    EXPECT_TRUE(Has(result, c.result)) << c.json << " -> " << result;
    EXPECT_EQ(info.PeriodSizeSamples, c.period) << c.json;
    // When the period is missing the buffer stays 0 even if BufferSizeMs is given, because reading
    // stops at the first problem. A missing buffer leaves the period of 480 already in place.
    EXPECT_EQ(info.BufferSizeSamples, c.buffer) << c.json;
  }
}

TEST(AudioRoutingConfig, PairsDevicesAndSets) {
  struct Case {
    const wchar_t* json;
    const wchar_t* result;
  };
  // Channel 0 is valid, so a missing channel cannot be shown by 0; a negative number is treated
  // like an absent one.
  const Case pairs[] = {
      {LR"({"SrcChannel":1,"DstChannel":0})", L"OK"},
      {LR"({"SrcChannel":-1,"DstChannel":0})", L"SrcChannel undefined"},
      {LR"({"SrcChannel":1})", L"DstChannel undefined"},
  };
  for (const Case& c : pairs) {
    AudioRoutingPair pair;
    EXPECT_TRUE(Has(Read(c.json, pair), c.result)) << c.json;
  }
  AudioRoutingPair pair;
  Read(LR"({"SrcChannel":1,"DstChannel":0})", pair);
  // Mult is not in the JSON and keeps its default of 1.
  EXPECT_EQ(pair.Mult, 1.0f);

  // An empty RoutingMap is accepted but a missing one is not, and an object in its place has an
  // error of its own. Entries are counted from 0, so the broken second pair is reported as
  // RoutingMap 1.
  const Case devices[] = {
      {LR"({"DeviceName":"A","NumChannels":2,"RoutingMap":[]})", L"OK"},
      {LR"({"NumChannels":2,"RoutingMap":[]})", L"Device name is empty"},
      {LR"({"DeviceName":"A","RoutingMap":[]})", L"NumChannels=0"},
      {LR"({"DeviceName":"A","NumChannels":2})", L"RoutingMap array not found"},
      {LR"({"DeviceName":"A","NumChannels":2,"RoutingMap":{}})", L"RoutingMap node should be array type"},
      {LR"({"DeviceName":"A","NumChannels":2,"RoutingMap":[{"SrcChannel":0,"DstChannel":0},{"SrcChannel":0}]})",
       L"Can not load RoutingMap 1"},
  };
  for (const Case& c : devices) {
    AudioRoutingDeviceInfo device;
    EXPECT_TRUE(Has(Read(c.json, device), c.result)) << c.json;
  }

  AudioRoutingDevicesInfo set;
  // Two default devices stand in the set beforehand, to tell a list that was left alone from one
  // that was cleared.
  set.Devices.resize(2);
  // The number 0 is accepted as false, and the two flags that the JSON does not name stay true.
  EXPECT_EQ(Read(LR"({"EnableMonoDevices":0})", set), L"OK");
  EXPECT_TRUE(set.EnableBypassDevice && set.EnableStereoDevices && !set.EnableMonoDevices);
  EXPECT_EQ(set.Devices.size(), 2u);  // no "Devices": kept
  EXPECT_TRUE(Has(Read(LR"({"Devices":{}})", set), L"Devices node should be array type"));
  // The error starts at the empty pair and passes through the device to the set. Each level adds
  // its index, and the text of the inner levels must survive.
  const std::wstring nested = Read(LR"({"Devices":[{"DeviceName":"A","NumChannels":1,"RoutingMap":[{}]}]})", set);
  EXPECT_TRUE(Has(nested, L"SrcChannel undefined") && Has(nested, L"Can not load RoutingMap 0") &&
              Has(nested, L"Can not load device 0"))
      << nested;
}

TEST(AudioRoutingConfig, DriversAndInitInfo) {
  // A fragment without braces that holds valid router sizes, so that a row built on it can fail
  // only on the driver's own fields.
  const std::wstring sizes = LR"("NumChannels":4,"SampleRate":48000,"PeriodSizeSamples":480,"BufferSizeSamples":1920)";
  struct Case {
    std::wstring json;
    const wchar_t* result;
  };
  // DeviceType decides which of the two device sets must be present: Capture needs the capture set
  // and Playback the playback set. An empty object is enough, since all its fields have defaults.
  // The last row leaves out the sizes and gets the router's error. Rows 0 and 2 are used again
  // below by index, so new rows belong at the end.
  const Case cases[] = {
      {L"{" + sizes + LR"(,"DeviceType":"Playback","TargetDeviceName":"hw","RoutingDeviceName":"Main",)" +
           LR"("PlaybackRoutingDevicesInfo":{}})",
       L"OK"},
      {L"{" + sizes + LR"(,"DeviceType":"Speaker","TargetDeviceName":"hw","RoutingDeviceName":"Main"})",
       L"DeviceType == AudioDeviceType::Undefined"},
      {L"{" + sizes + LR"(,"DeviceType":"Capture","RoutingDeviceName":"Main"})", L"TargetDeviceName is empty"},
      {L"{" + sizes + LR"(,"DeviceType":"Capture","TargetDeviceName":"hw"})", L"RoutingDeviceName is empty"},
      {L"{" + sizes + LR"(,"DeviceType":"Capture","TargetDeviceName":"hw","RoutingDeviceName":"Main"})",
       L"CaptureRoutingDevicesInfo object not found"},
      {L"{" + sizes + LR"(,"DeviceType":"Playback","TargetDeviceName":"hw","RoutingDeviceName":"Main"})",
       L"PlaybackRoutingDevicesInfo object not found"},
      {L"{" + sizes + LR"(,"DeviceType":"Playback","TargetDeviceName":"hw","RoutingDeviceName":"Main",)" +
           LR"("PlaybackRoutingDevicesInfo":[]})",
       L"PlaybackRoutingDevicesInfo node should be object type"},
      {LR"({"DeviceType":"Capture","TargetDeviceName":"hw","RoutingDeviceName":"M","CaptureRoutingDevicesInfo":{}})",
       L"NumChannels=0"},
  };
  for (const Case& c : cases) {
    AudioRoutingDriverInfo driver;
    EXPECT_TRUE(Has(Read(c.json, driver), c.result)) << c.json;
  }
  AudioRoutingDriverInfo driver;
  ASSERT_EQ(Read(cases[0].json, driver), L"OK");
  EXPECT_EQ(driver.NumChannels, 4u);
  EXPECT_EQ(driver.RoutingDeviceName, L"Main");
  // The JSON had no capture set and the driver did not need one, so this set shows its defaults.
  EXPECT_TRUE(driver.CaptureRoutingDevicesInfo.EnableBypassDevice);

  AudioSystemInitInfo init;
  EXPECT_EQ(init.SinusGeneratorInfo.Frequency, 1000u);
  // Routers may be left out altogether, and a whole number is accepted for the gain, which is a
  // double.
  EXPECT_EQ(Read(LR"({"SinusGeneratorInfo":{"Frequency":440,"GainDb":-6}})", init), L"OK");
  EXPECT_EQ(init.SinusGeneratorInfo.Frequency, 440u);
  EXPECT_EQ(init.SinusGeneratorInfo.GainDb, -6.0);
  EXPECT_TRUE(Has(Read(LR"({"Routers":{}})", init), L"Routers node should be array type"));
  // Joins a valid driver and one without a target name. The message has to name router 1, the
  // second entry, together with the cause inside it.
  const std::wstring second = Read(L"{\"Routers\":[" + cases[0].json + L"," + cases[2].json + L"]}", init);
  EXPECT_TRUE(Has(second, L"TargetDeviceName is empty") && Has(second, L"Can not load router 1")) << second;
}

}  // namespace
