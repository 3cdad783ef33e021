// Device and abonent request bodies: exactly what each carries.
#include <gtest/gtest.h>

#include <string>

#include "rest/AbonentRequests.h"
#include "rest/DeviceRequests.h"
#include "rest/RecordTestSupport.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;

TEST(DeviceRequests, ChangeCarriesOnlyWhatWasSet) {
  DeviceChangeRequest request;
  request.Id = L"KP408-7";
  EXPECT_EQ(Written(request), LR"({"Abonents":[],"CustomAttributeValues":{},"Id":"KP408-7"})");
  // A panel part for a request starts blank: the family's mute permissions are not sent unasked.
  EmplaceBlank<DeviceKp408Specific>(request.ModelSpecific).DeviceMicGain = 3.5f;
  Abonent& abonent = request.Abonents.emplace_back();
  abonent.Id = L"KP408-7.01";
  abonent.DeviceId = L"KP408-7";
  abonent.Title = L"Director 2";
  EXPECT_EQ(
      Written(request),
      LR"({"Abonents":[{"CustomAttributeValues":{},"DeviceId":"KP408-7","Id":"KP408-7.01","Title":"Director 2"}],)"
      LR"("CustomAttributeValues":{},"Id":"KP408-7","Kp408Specific":{"DeviceMicGain":3.5}})");

  DeviceConfig config;
  config.Id = L"D";
  config.RtpAudioCodecParams = media::AudioFormat::CreateCodecParameters(media::AudioCodecType::OPUS);
  const DeviceChangeRequest copied(config);
  EXPECT_EQ(*copied.RtpAudioCodecParams, *config.RtpAudioCodecParams);  // shared, not cloned
  EXPECT_TRUE(copied.Abonents.empty());

  // Reading keeps every abonent it can and reports the one it left out.
  DeviceChangeRequest read;
  EXPECT_FALSE(
      read.FromJson(Json(LR"({"Id":"D","Abonents":[{"Id":"a"},{"Id":"b","DynamicPartners":[1]},{"Id":"c"}]})")));
  ASSERT_EQ(read.Abonents.size(), 2u);
  EXPECT_EQ(read.Abonents[1].Id, L"c");
}

TEST(DeviceRequests, CreateReplaceIdentifyLayout) {
  DeviceCreateRequest create;
  create.Type = Tolvane::Core::DeviceType::KP404;
  create.Id = L"KP404-3";
  create.Title = L"Rack 3";
  EXPECT_EQ(Written(create), LR"({"Id":"KP404-3","Title":"Rack 3","Type":"KP404"})");
  for (const wchar_t* refused : {LR"({"Type":"","Id":"x"})", LR"({"Id":"x"})", LR"({"Type":4,"Id":"x"})"}) {
    EXPECT_FALSE(create.FromJson(Json(refused))) << text::UTF16_UTF8(refused);
    EXPECT_EQ(create.Id, L"KP404-3");  // nothing changed
  }
  EXPECT_TRUE(create.FromJson(Json(LR"({"Type":"KP999","SvcType":"Nope","AudioIoCount":-1})")));
  EXPECT_EQ(Written(create), LR"({"Id":"","Title":"","Type":"None"})");

  EXPECT_EQ(Written(PanelIdentificationRequest(L"KP408-7")), LR"({"Id":"KP408-7"})");
  PanelIdentificationRequest identify(L"KP408-7");
  identify.TimeForIdent = 10;
  EXPECT_EQ(Written(identify), LR"({"Id":"KP408-7","TimeForIdent":10})");

  DeviceReplacementRequestData replace;
  replace.FromJson(Json(LR"({"DeviceIdToReplace":3})"));
  EXPECT_EQ(Written(replace), LR"({"DeviceIdToReplace":"","SubstituteDeviceId":""})");

  DeviceAudioIoLayout layout;
  EXPECT_EQ(Written(layout), LR"({"AudioIoLayout":[]})");
  layout.AudioIoLayout.emplace_back();
  EXPECT_TRUE(layout.FromJson(Json(L"[1,2]")));
  EXPECT_TRUE(layout.AudioIoLayout.empty());
  EXPECT_TRUE(layout.FromJson(Json(LR"({"AudioIoLayout":[{"AudioIoMode":"MonoOut","AudioIoNum":3},"x"]})")));
  EXPECT_EQ(
      Written(layout),
      LR"({"AudioIoLayout":[{"AudioIoMode":"MonoOut","AudioIoNum":3},{"AudioIoMode":"Default","AudioIoNum":0}]})");
}

TEST(AbonentRequests, CreateDeleteOperatorChange) {
  AbonentCreateRequest create(L"DECT-1.08", L"Handset 8", L"DECT-1");
  EXPECT_EQ(Written(create), LR"({"DeviceId":"DECT-1","Id":"DECT-1.08","Title":"Handset 8"})");
  create.DectSpecific = AbonentCreateDectSpecific(TolvaneCommon::DectCtrlType::KP406M2);
  EXPECT_EQ(Written(create),
            LR"({"DectSpecific":{"DectUnitType":"KP406M2"},"DeviceId":"DECT-1","Id":"DECT-1.08","Title":"Handset 8"})");
  // Nothing is unsendable: a DECT part without unit type goes as {}.
  create.DectSpecific = AbonentCreateDectSpecific();
  EXPECT_EQ(Written(create), LR"({"DectSpecific":{},"DeviceId":"DECT-1","Id":"DECT-1.08","Title":"Handset 8"})");

  AbonentCreateRequest read;
  EXPECT_TRUE(read.FromJson(Json(LR"({"Id":"a","DectSpecific":5})")));
  EXPECT_EQ(read.Id, L"a");
  ASSERT_EQ(read.DectSpecific.index(), 1u);
  EXPECT_FALSE(std::get<AbonentCreateDectSpecific>(read.DectSpecific).DectUnitType.has_value());
  EXPECT_TRUE(read.FromJson(Json(L"\"text\"")));

  AbonentDeleteRequest remove;
  remove.FromJson(Json(L"{}"));
  EXPECT_EQ(Written(remove), LR"({"DeviceId":"","Id":""})");
  EXPECT_EQ(Written(AbonentDeleteRequest(L"a", L"d")), LR"({"DeviceId":"d","Id":"a"})");

  OperatorAbonentChangeRequest change;
  change.Id = L"a";
  change.DeviceId = L"d";
  change.InGain = -1.5f;
  EXPECT_EQ(Written(change), LR"({"DeviceId":"d","Id":"a","InGain":-1.5})");
  Abonent abonent;
  abonent.Alias = L"old";
  abonent.Title = L"kept";
  change.CopyTo(abonent);
  EXPECT_FALSE(abonent.Alias.has_value());
  EXPECT_EQ(abonent.InGain, -1.5f);
  EXPECT_EQ(abonent.Title, L"kept");
  EXPECT_EQ(abonent.Id, L"a");
}

}  // namespace
