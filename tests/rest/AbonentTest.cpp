// The abonent record and the small records it shares with devices.
#include <gtest/gtest.h>

#include <string>

#include "rest/Abonent.h"
#include "rest/RecordTestSupport.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;

constexpr wchar_t kIds[] = LR"("CustomAttributeValues":{},"DeviceId":"D","Id":"D.01")";

// Each row: the members beside "Id" and "DeviceId", and what the abonent read from them writes
// beside its ids and the empty custom attributes.
TEST(Abonent, BadInputTable) {
  struct Case {
    const wchar_t* members;
    const wchar_t* written;
  };
  const Case cases[] = {
      {LR"()", LR"()"},
      {LR"("InGain":"3","OutGain":3)", LR"("OutGain":3.0)"},
      {LR"("AudioIoNum":-1,"OrderNum":4294967296)", LR"()"},
      {LR"("AudioIoNum":4294967295,"OrderNum":1.0)", LR"("AudioIoNum":4294967295)"},
      {LR"("AudioIoMode":"monoio","TestMode":"tone","NsLevel":"high")", LR"()"},
      {LR"("AudioIoMode":"StereoIn","TestMode":"Loop","NsLevel":"Moderate")",
       LR"("AudioIoMode":"StereoIn","NsLevel":"Moderate","TestMode":"Loop")"},
      {LR"("LogServiceTapMode":"Everything")", LR"("LogServiceTapMode":"TapAbonent")"},
      {LR"("LogServiceTapMode":3)", LR"()"},
      {LR"("Title":5,"Alias":null,"Comment":["c"],"GroupId":{})", LR"()"},
      {LR"("Available":null,"MuteIn":0,"MuteOut":"false")", LR"("Available":false,"MuteIn":false)"},
      {LR"("GlobalAutoMuteLevelDb":-2147483649,"AudioProcessorResetIntervalSeconds":-60)",
       LR"("AudioProcessorResetIntervalSeconds":-60)"},
      {LR"("title":"lower case key","ENABLED":true)", LR"()"},
      {LR"("CustomAttributeValues":{"":"e","a":"1","b":2,"c":"3"})", nullptr},
      {LR"("CustomAttributeValues":["a"])", LR"()"},
      {LR"("DynamicPartners":["p2","p1","p2"])", LR"("DynamicPartners":["p1","p2"])"},
      {LR"("DynamicPartners":"p1")", LR"()"},
      {LR"("VoxThresholds":{})", LR"()"},
      {LR"("VoxThresholds":5,"NoiseGateParams":7)",
       LR"("NoiseGateParams":{"DelayMs":2000.0,"Enabled":false,"ThresholdDb":-60.0})"},
      {LR"("QualityMeterInfo":{})",
       LR"("QualityMeterInfo":{"AsyncMode":true,"SampleFreqHz":48000,"Steps":8,"WindowSize":16384,"WindowType":"Hanning"})"},
      {LR"("QualityMeterInfo":{"WindowType":"flattop","Steps":-1})",
       LR"("QualityMeterInfo":{"AsyncMode":true,"SampleFreqHz":48000,"Steps":8,"WindowSize":16384,"WindowType":"Hanning"})"},
      {LR"("Matrices":[])", LR"("Matrices":{})"},
      {LR"("DiagnosticsState":{"SineFreq":-1},"SinDetectorConfig":{"GeneratorMode":"Noise"})",
       LR"("DiagnosticsState":{},"SinDetectorConfig":{})"},
      {LR"("SipProxySpecific":{},"DectSpecific":{"DectUnitId":"u"})", LR"("SipProxySpecific":{})"},
      {LR"("Kp412Specific":5)", LR"("Kp412Specific":{})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.members));
    std::wstring in =
        std::wstring(L"{\"Id\":\"D.01\",\"DeviceId\":\"D\"") + (*c.members ? L"," : L"") + c.members + L"}";
    Abonent abonent;
    ASSERT_TRUE(abonent.FromJson(Json(in)));
    if (c.written == nullptr) {
      EXPECT_EQ(abonent.CustomAttributeValues, (std::map<std::wstring, std::wstring>{{L"a", L"1"}, {L"c", L"3"}}));
      continue;
    }
    // The expected members merged with the ids, in key order, by reading them.
    JSON::Value expected = Json(std::wstring(L"{") + kIds + (*c.written ? L"," : L"") + c.written + L"}");
    EXPECT_EQ(Written(abonent), expected.GetString());
  }
}

TEST(Abonent, ReadersThatRaise) {
  const wchar_t* raising[] = {
      LR"(7)",
      LR"(["D.01"])",
      LR"({"Id":"D.01","DynamicPartners":["p1",2]})",
      LR"({"Id":"D.01","AbonentVirtualSpecific":{"MappedAboId":12}})",
      LR"({"Id":"D.01","DectSpecific":"handset"})",
  };
  for (const wchar_t* in : raising) {
    Abonent abonent;
    try {
      abonent.FromJson(Json(in));
      ADD_FAILURE() << "read " << text::UTF16_UTF8(in);
    } catch (const JSON::Exception& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("access ")) << e.what();
    }
  }
  Abonent abonent;
  try {
    abonent.FromJson(Json(L"7"));
  } catch (const JSON::Exception& e) {
    EXPECT_STREQ(e.what(), "access object{} item for non-object object");
  }
}

TEST(Abonent, MinimalAndEmpty) {
  Abonent abonent;
  abonent.FromJson(Json(LR"({"DeviceId":"D"})"));
  EXPECT_EQ(Written(abonent), LR"({"CustomAttributeValues":{},"DeviceId":"D","Id":""})");
  EXPECT_EQ(abonent.ModelSpecific.index(), 0u);
}

TEST(Abonent, LogTextHidesTheSipPassword) {
  Abonent abonent;
  abonent.Id = L"SIP-1.01";
  abonent.ModelSpecific.emplace<AbonentSipProxySpecific>().Password = L"s3cret";
  const std::wstring text = abonent.ToLogText();
  EXPECT_EQ(text.find(L"s3cret"), std::wstring::npos);
  EXPECT_NE(text.find(LR"("Password":"***")"), std::wstring::npos);
  // The record itself sends the password as the server gave it.
  EXPECT_NE(Written(abonent).find(L"s3cret"), std::wstring::npos);
}

TEST(Abonent, ServerTextsAreKeptVerbatim) {
  // Markup, quotes, control characters and characters beyond the basic plane, as the server sent them.
  const std::string answer =
      "{\"Id\":\"A\",\"Title\":\"\xD0\xA1\xD1\x82 \\\"A\\\" <b>&amp;</b>\\t\\\\ \xF0\x9F\x8E\xA4\"}";
  JSON::Value in;
  ASSERT_TRUE(JSON::Value::Parse(answer, in));
  Abonent abonent;
  abonent.FromJson(in);
  EXPECT_EQ(abonent.Title, static_cast<const std::wstring&>(in[L"Title"]));
  Abonent back;
  back.FromJson(Json(Written(abonent)));
  EXPECT_EQ(back.Title, abonent.Title);
}

TEST(AbonentParts, AudioIoConfigAndDiagnostics) {
  AbonentAudioIoConfig io;
  io.FromJson(Json(LR"({"AudioIoMode":"Stereo","AudioIoNum":-3})"));
  EXPECT_EQ(Written(io), LR"({"AudioIoMode":"Default","AudioIoNum":0})");
  io.FromJson(Json(LR"(5)"));
  EXPECT_EQ(io.AudioIoNum, 0u);
}

TEST(AbonentParts, ThresholdsStretchBufferAndQueue) {
  PeakAndSilenceAnalyzerThresholds vox;
  EXPECT_TRUE(vox.IsEmpty());
  dsp::PeakAndSilenceAnalyzerThresholds analyser;
  analyser.signalActivationLevel = -30.0f;
  vox.CopyFrom(analyser);
  EXPECT_EQ(vox.SignalActivationLevel, -30.0f);
  EXPECT_EQ(vox.SignalDeactivationCount, analyser.signalDeactivationCount);
  vox.Reset();
  vox.SignalDeactivationCount = 7;
  dsp::PeakAndSilenceAnalyzerThresholds target;
  vox.CopyTo(target);
  EXPECT_EQ(target.signalDeactivationCount, 7u);
  EXPECT_EQ(target.signalActivationLevel, dsp::PeakAndSilenceAnalyzerThresholds{}.signalActivationLevel);

  RtpQueueData queue;
  EXPECT_TRUE(queue.IsEmpty());
  queue.StretchBufferParams.emplace();
  EXPECT_FALSE(queue.IsEmpty());  // a set part counts even when it holds nothing
  EXPECT_EQ(Written(queue), LR"({"StretchBufferParams":{}})");
  queue.FromJson(Json(LR"({"RecvDelay":4,"StretchBufferParams":{"Type":"nonsense"}})"));
  EXPECT_EQ(Written(queue), LR"({"RecvDelay":4,"StretchBufferParams":{"Type":"Default"}})");
  queue.FromJson(Json(LR"(5)"));
  EXPECT_TRUE(queue.IsEmpty() || queue.StretchBufferParams.has_value());

  Tolvane::Core::RtpQueueData core;
  core.StretchBufferParams.Type = Tolvane::Core::StretchBufferType::DD;
  queue.Reset();
  queue.CopyFrom(core);
  EXPECT_EQ(Written(queue), LR"({"RecvDelay":5,"RecvDelayMax":9,"StretchBufferParams":{"Args":"","Type":"DD"}})");
  RtpQueueData change;
  change.RecvDelayMax = 20;
  change.StretchBufferParams.emplace().Args = L"q";
  change.CopyTo(core);
  EXPECT_EQ(core.RecvDelayMax, 20u);
  EXPECT_EQ(core.RecvDelay, 5u);
  EXPECT_EQ(core.StretchBufferParams.Type, Tolvane::Core::StretchBufferType::DD);
  EXPECT_EQ(core.StretchBufferParams.Args, L"q");
}

TEST(SlotType, Conversions) {
  EXPECT_EQ(SlotTypeToStr(SlotType::Permanent), L"Permanent");
  EXPECT_EQ(SlotTypeToStr(static_cast<SlotType>(9)), L"");
  EXPECT_EQ(SlotTypeFromStr(L"Temporary"), SlotType::Temporary);
  EXPECT_FALSE(SlotTypeFromStr(L"slot").has_value());
  EXPECT_EQ(ToSlotType(TolvaneCommon::EFreeChannelSlotType::Temporary), SlotType::Temporary);
  EXPECT_EQ(ToSlotType(TolvaneCommon::EFreeChannelSlotType::Invisible), SlotType::Permanent);
  EXPECT_EQ(GetSlotType(TolvaneCommon::IntercomSlot(3u)), SlotType::Slot);
  EXPECT_EQ(GetSlotType(TolvaneCommon::IntercomSlot(TolvaneCommon::EFreeChannelSlotType::Invisible)),
            SlotType::Permanent);
  EXPECT_EQ(GetSlotType(TolvaneCommon::IntercomSlot(TolvaneCommon::EFreeChannelSlotType::Temporary)),
            SlotType::Temporary);
  // A default slot is permanent, with no numbers.
  EXPECT_EQ(GetSlotType(TolvaneCommon::IntercomSlot{}), SlotType::Permanent);
}

}  // namespace
