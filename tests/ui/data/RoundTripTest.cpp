// REST record -> interface record -> REST record, compared as JSON: what a record carries comes
// back as it arrived, what it does not carry stays out, and a field the server left out goes
// back as the record's default. Reading the written record again gives the same interface record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rest/Abonent.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/RecordRules.h"
#include "rest/User.h"
#include "support/TestEnvironment.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/UiAbonentRecords.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/data/UiMiscRecords.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

// "<none>" for a value never written.
std::string JsonText(const JSON::Value& value) {
  return value.Type() == JSON::Type_Undefined ? "<none>" : text::UTF16_UTF8(value.GetString());
}

std::string JsonText(const std::wstring& json) { return JsonText(test::Json(json)); }

struct Expected {
  // Members of the arrived part that are not carried and must not be written back.
  std::vector<const wchar_t*> notCarried;
  // Members the server left out, with the default written in their place (as JSON text).
  std::vector<std::pair<const wchar_t*, const wchar_t*>> defaults;
  // Whether the written part reads back as the same record (not when a member the record holds
  // is not carried back).
  bool rereads = true;
};

// The written kind part against the arrived one: every carried member equal, none of the others.
void ExpectWrittenAsArrived(const JSON::Value& arrived, const JSON::Value& written, const Expected& expected,
                            const std::string& what) {
  ASSERT_EQ(arrived.Type(), JSON::Type_Object) << what;
  ASSERT_EQ(written.Type(), JSON::Type_Object) << what << ": " << JsonText(written);
  arrived.EnumSubObjects([&](const std::wstring& key, const JSON::Value& value) {
    const JSON::Value* back = written.Find(key);
    if (std::find_if(expected.notCarried.begin(), expected.notCarried.end(),
                     [&](const wchar_t* name) { return key == name; }) != expected.notCarried.end()) {
      EXPECT_EQ(back, nullptr) << what << ": " << text::UTF16_UTF8(key) << " is not carried";
      return;
    }
    ASSERT_NE(back, nullptr) << what << ": " << text::UTF16_UTF8(key) << " lost";
    // Inside a nested record the defaults of absent members may come along.
    if (value.Type() == JSON::Type_Object) {
      ExpectWrittenAsArrived(value, *back, {}, what + "." + text::UTF16_UTF8(key));
    } else {
      EXPECT_EQ(JsonText(*back), JsonText(value)) << what << ": " << text::UTF16_UTF8(key);
    }
  });
  for (const auto& [key, value] : expected.defaults) {
    const JSON::Value* back = written.Find(key);
    ASSERT_NE(back, nullptr) << what << ": no default for " << text::UTF16_UTF8(key);
    EXPECT_EQ(JsonText(*back), JsonText(value)) << what << ": " << text::UTF16_UTF8(key);
  }
}

// The single member (the kind's key) of a written variant.
const JSON::Value& OnlyMember(const JSON::Value& parts) {
  static const JSON::Value none;
  const JSON::Value* found = &none;
  if (parts.Type() == JSON::Type_Object)
    parts.EnumSubObjects([&](const std::wstring&, const JSON::Value& v) { found = &v; });
  return *found;
}

void WriteKind(JSON::Value& out, const RestApi::DeviceModelSpecific& part) {
  RestApi::WriteDeviceModelSpecific(out, part);
}
void WriteKind(JSON::Value& out, const RestApi::AbonentModelSpecific& part) {
  RestApi::WriteAbonentModelSpecific(out, part);
}

// The kind part as a change request carries it, as JSON text.
template <class RestPart, class Specific>
std::string WrittenKind(const Specific& specific, U::DeviceType type) {
  RestPart part;
  EmplaceCopyTo(specific, type, part);
  JSON::Value written;
  WriteKind(written, part);
  return JsonText(written);
}

std::string ExpectedKind(const wchar_t* json) { return json ? JsonText(json) : "<none>"; }

TEST(DeviceKindRoundTrip, FixtureKindsComeBackAsTheyArrived) {
  struct Case {
    const wchar_t* id;
    Expected expected;
  };
  const Case cases[] = {
      {L"KP408-7", {{L"BoardRevision"}, {{L"DeviceSpeakerGain", L"0.0"}, {L"MicAutoMuteOnTimeMin", L"5"}}}},
      {L"SIP-1", {{L"SipTransportList"}, {}}},
      {L"KP404-2", {{L"ChannelMask"}, {{L"BoardInfoExtended", L"[]"}}}},
      {L"TRUNK-1X", {{L"Role"}, {}, false}},  // the role is the server's
      {L"KP416S-1", {{}, {{L"IsolatedPageMode", LR"("None")"}, {L"PageSwitchingMode", LR"("Cycle")"}}}},
      {L"KP432-1", {{}, {{L"ChannelMenuInactivityTimeMs", L"3000"}, {L"PagesInfo", L"[]"}}}},
      {L"KP401-1", {{}, {{L"CurrentPage", L"0"}, {L"TimeToSwitchToHoldModeMs", L"500"}}}},
      {L"PANDOR-1", {}},
      {L"DESK-1", {{}, {{L"FreeChannelInactivityTimeoutSec", L"600"}, {L"AllowChannelWiseMicGain", L"false"}}}},
  };
  const auto devices = test::FixtureDevices();
  for (const Case& c : cases) {
    const std::string what = text::UTF16_UTF8(c.id);
    const RestApi::Device& rest = test::FixtureDevice(devices, c.id);
    const Device record(rest);
    RestApi::Device back = rest;
    back.ModelSpecific = {};
    EmplaceCopyTo(record.specific, record.deviceType, back.ModelSpecific);
    JSON::Value arrived, written;
    WriteKind(arrived, rest.ModelSpecific);
    WriteKind(written, back.ModelSpecific);
    ExpectWrittenAsArrived(OnlyMember(arrived), OnlyMember(written), c.expected, what);
    if (c.expected.rereads) {
      EXPECT_TRUE(Device(back).specific == record.specific) << what;
    }
  }
}

TEST(DeviceKindRoundTrip, PartsWithoutAnInterfaceSideAndAbsentParts) {
  struct Case {
    const wchar_t* json;
    const wchar_t* written;  // the whole written variant
  };
  const Case cases[] = {
      // The REST DECT and virtual parts have no interface side: nothing goes back.
      {LR"({"Id":"D","Type":"DECT","DectSpecific":{}})", nullptr},
      {LR"({"Id":"V","Type":"Virtual","VirtualSpecific":{}})", nullptr},
      {LR"({"Id":"N","Type":"NoSuchType","Kp408Specific":{"MicAutoMute":true}})", nullptr},
      // A part the server left out is written as the kind's defaults.
      {LR"({"Id":"T","Type":"Trunk"})", LR"({"TrunkSpecific":{"OperationMode":"Conference"}})"},
      {LR"({"Id":"P","Type":"PANDOR"})", LR"({"PandorSpecific":{"ServiceType":"Undefined"}})"},
      {LR"({"Id":"K","Type":"KP404"})",
       LR"({"Kp404Specific":{"BoardInfo":"","BoardInfoExtended":[],"ScreensaverConfig":{"ForcedScreensaver":false,"ScreensaverOnTimeS":180,"ScreensaverText":"Кесло","UseScreensaver":true}}})"},
  };
  for (const Case& c : cases) {
    const Device record(test::DeviceFromJson(c.json));
    EXPECT_EQ(WrittenKind<RestApi::DeviceModelSpecific>(record.specific, record.deviceType), ExpectedKind(c.written))
        << text::UTF16_UTF8(c.json);
  }
}

TEST(AbonentKindRoundTrip, KindPartsComeBackAsTheyArrived) {
  struct Case {
    const wchar_t* deviceId;
    std::size_t abonent;
    Expected expected;
  };
  const Case cases[] = {
      {L"SIP-1", 0, {{L"Password"}, {}, false}},  // the received password is never sent back
      {L"SIP-1",
       1,
       {{},
        {{L"CallActionOnBusy", LR"("Join")"},
         {L"Domain", LR"("")"},
         {L"AssistNumbers", L"[]"},
         {L"ProxiesList", L"[]"}}}},
      {L"KP404-2", 0, {}},  // with the microphone board's own part
      {L"KP404-2", 1, {}},
      {L"DECT-1", 0, {}},
      {L"TRUNK-1X", 0, {}},
      {L"VIRT-1", 0, {}},
  };
  const auto devices = test::FixtureDevices();
  for (const Case& c : cases) {
    const RestApi::Device& device = test::FixtureDevice(devices, c.deviceId);
    ASSERT_LT(c.abonent, device.Abonents.size());
    const RestApi::Abonent& rest = device.Abonents[c.abonent];
    const std::string what = text::UTF16_UTF8(rest.Id);
    const U::DeviceType type = Device(device).deviceType;
    const Abonent record(rest, type);
    RestApi::Abonent back = rest;
    back.ModelSpecific = {};
    EmplaceCopyTo(record.config.specific, type, back.ModelSpecific);
    JSON::Value arrived, written;
    WriteKind(arrived, rest.ModelSpecific);
    WriteKind(written, back.ModelSpecific);
    ExpectWrittenAsArrived(OnlyMember(arrived), OnlyMember(written), c.expected, what);
    if (c.expected.rereads) {
      EXPECT_TRUE(Abonent(back, type).config.specific == record.config.specific) << what;
    }
  }
}

TEST(AbonentKindRoundTrip, AbsentAndUnknownValues) {
  struct Case {
    const wchar_t* type;
    const wchar_t* part;     // the abonent's kind part as it arrived
    const wchar_t* written;  // the whole written variant
  };
  const Case cases[] = {
      // A panel abonent has no kind part of its own.
      {L"KP408", LR"("Kp408Specific":{})", nullptr},
      // Without a linked abonent the trunk part is empty.
      {L"Trunk", LR"("AbonentTrunkSpecific":{})", LR"({"AbonentTrunkSpecific":{}})"},
      {L"Virtual", LR"("AbonentVirtualSpecific":{})", LR"({"AbonentVirtualSpecific":{"MappedAboId":""}})"},
      // Texts nobody knows go back as the value they were read as (an unknown status is the
      // REST reading's "Disabled", an unknown busy action the map's default).
      {L"SipProxy", LR"("SipProxySpecific":{"Status":"Sleeping","CallActionOnBusy":"Shout"})",
       LR"({"SipProxySpecific":{"AssistAbonentIds":[],"AssistNumbers":[],"CallActionOnBusy":"Join","Domain":"","Login":"","ProxiesList":[],"Status":"Disabled","TransportKey":"","UserName":""}})"},
      {L"KP404", LR"("Kp404Specific":{"BoardType":"Toaster"})", LR"({"Kp404Specific":{"BoardType":"None"}})"},
  };
  for (const Case& c : cases) {
    const std::wstring json = LR"({"Id":"A-1","Type":")" + std::wstring(c.type) +
                              LR"(","Abonents":[{"Id":"A-1.01","DeviceId":"A-1",)" + c.part + L"}]}";
    const RestApi::Device device = test::DeviceFromJson(json);
    ASSERT_EQ(device.Abonents.size(), 1u) << text::UTF16_UTF8(json);
    const U::DeviceType type = Device(device).deviceType;
    Abonent record;
    ASSERT_NO_THROW(record = Abonent(device.Abonents[0], type));
    EXPECT_EQ(WrittenKind<RestApi::AbonentModelSpecific>(record.config.specific, type), ExpectedKind(c.written))
        << text::UTF16_UTF8(c.part);
  }
}

TEST(CustomAttributeRoundTrip, CarriedTitlesAndFlags) {
  struct Case {
    const wchar_t* json;
    bool read;
    const wchar_t* written;  // from a blank attribute
  };
  const Case cases[] = {
      {LR"({"Id":"room","EnableFilter":true,"EnableForDevices":true,"EnableForAbonents":false,"EnableForGroups":true,"Titles":{"en":"Room","ru":"Комната"}})",
       true,
       LR"({"Id":"room","EnableFilter":true,"EnableForDevices":true,"EnableForAbonents":false,"EnableForGroups":true,"Titles":{"en":"Room","ru":"Комната"}})"},
      // Absent flags are off; an empty title is not a title.
      {LR"({"Id":"rack","Titles":{"en":"","ru":"Стойка"}})", true,
       LR"({"Id":"rack","EnableFilter":false,"EnableForDevices":false,"EnableForAbonents":false,"EnableForGroups":false,"Titles":{"ru":"Стойка"}})"},
      // Without an id or without any title there is no attribute.
      {LR"({"Titles":{"en":"Orphan"}})", false, nullptr},
      {LR"({"Id":"blank","Titles":{"en":""}})", false, nullptr},
  };
  for (const Case& c : cases) {
    TolvaneCommon::CustomAttribute rest;
    rest.FromJson(test::Json(c.json));
    CustomAttribute record;
    EXPECT_EQ(record.From(rest), c.read) << text::UTF16_UTF8(c.json);
    if (!c.read) {
      EXPECT_TRUE(record == CustomAttribute()) << text::UTF16_UTF8(c.json);
      continue;
    }
    TolvaneCommon::CustomAttribute back;
    record.CopyTo(back);
    JSON::Value written;
    back.ToJson(written);
    EXPECT_EQ(JsonText(written), JsonText(c.written)) << text::UTF16_UTF8(c.json);
  }

  // Writing into the stored attribute keeps its other languages' titles.
  TolvaneCommon::CustomAttribute stored;
  stored.FromJson(test::Json(LR"({"Id":"room","Titles":{"en":"Room","ru":"Комната"}})"));
  CustomAttribute edited;
  ASSERT_TRUE(edited.From(QMap<QString, QVariant>{{"id", "room"}, {"titleEn", "Studio"}, {"enableFilter", true}}));
  edited.CopyTo(stored);
  JSON::Value written;
  stored.ToJson(written);
  EXPECT_EQ(
      JsonText(written),
      JsonText(
          LR"({"Id":"room","EnableFilter":true,"EnableForDevices":false,"EnableForAbonents":false,"EnableForGroups":false,"Titles":{"en":"Studio","ru":"Комната"}})"));
}

TEST(EchoCancellerRoundTrip, ItemsComeBackInOrder) {
  struct Case {
    std::string json;
    std::string written;
  };
  const std::string fixture = test::RestFixture("echo_canceller_config.json");
  const Case cases[] = {
      {fixture, fixture},
      {R"({"EchoCancellerItems":[]})", R"({"EchoCancellerItems":[]})"},
      // Absent members of an item take the REST record's defaults and are written so.
      {R"({"EchoCancellerItems":[{"AbonentId":"a.01"}]})",
       R"({"EchoCancellerItems":[{"AbonentId":"a.01","AbonentIn":true,"EchoDelayMs":0,"Enabled":true,"RefAbonentId":"","RefAbonentIn":false}]})"},
  };
  for (const Case& c : cases) {
    RestApi::InterchannelEchoCancellerConfig rest;
    JSON::Value in;
    ASSERT_TRUE(JSON::Value::Parse(c.json, in)) << c.json;
    rest.FromJson(in);
    const InterchannelEchoCancellerConfig record(rest);
    // Written over a stale list: the items replace it.
    RestApi::InterchannelEchoCancellerConfig back;
    back.EchoCancellerItems.resize(5);
    record.CopyTo(back);
    JSON::Value written, expected;
    back.ToJson(written);
    ASSERT_TRUE(JSON::Value::Parse(c.written, expected));
    EXPECT_EQ(JsonText(written), JsonText(expected)) << c.json;
    EXPECT_TRUE(InterchannelEchoCancellerConfig(back) == record) << c.json;
  }
}

// A user record is only read: the console sends users through their own change requests.
TEST(UserRecords, ReadWithAbsentAndUnknownValues) {
  const auto users = RestHelper::JsonStringToVector<RestApi::User>(test::RestFixture("users.json"));
  ASSERT_EQ(users.size(), 3u);
  struct Case {
    std::size_t at;
    const char* id;
    U::UserRole role;
    bool blocked;
    const char* blockReason;
    std::uint64_t expiration;
    std::size_t permissions, history;
  };
  const Case cases[] = {
      {0, "u-admin", U::UserRole::Voder, false, "", 1735689600000, 4, 2},
      {1, "u-op2", U::UserRole::Operator, true, "Too many failed logins", 0, 2, 0},  // one permission unknown
      // A role nobody knows reads as the one with the least access; everything else absent.
      {2, "u-guest", U::UserRole::Abonent, false, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const UserInfo user(users[c.at]);
    EXPECT_EQ(user.id, c.id);
    EXPECT_EQ(user.role, c.role) << c.id;
    EXPECT_EQ(user.blocked, c.blocked) << c.id;
    EXPECT_EQ(user.blockReason, c.blockReason) << c.id;
    EXPECT_EQ(user.passwordExpirationTime, c.expiration) << c.id;
    EXPECT_EQ(user.permissions.size(), c.permissions) << c.id;
    EXPECT_EQ(user.passwordHistory.size(), c.history) << c.id;
  }

  RestApi::User odd;
  ASSERT_NO_THROW(odd.FromJson(test::Json(LR"({"Id":"u-x","Role":"Emperor"})")));
  const UserInfo user(odd);
  EXPECT_EQ(user.role, U::UserRole::Abonent);
  UserInfo other = user;
  other.permissions.push_back(TolvaneCommon::EUserPermissions{});
  EXPECT_TRUE(other == user);  // permissions take no part
  other.blockReason = "x";
  EXPECT_FALSE(other == user);
}

// The server's password is never kept, shown or sent back: the record only knows that one is set,
// and a password goes out only when the user typed one.
TEST(SipPassword, SentOnlyWhenTyped) {
  struct Case {
    const char* what;
    const wchar_t* received;  // the "Password" member as it arrived; null: absent
    const char* typed;
    bool set;
    const wchar_t* sent;  // null: no "Password" written
  };
  const Case cases[] = {
      {"received, untouched", LR"("s3cret")", "", true, nullptr},
      {"received, replaced", LR"("s3cret")", "n3w-pass", true, L"n3w-pass"},
      {"none received", nullptr, "", false, nullptr},
      {"empty received", LR"("")", "", false, nullptr},
      {"typed where none was", nullptr, "first", false, L"first"},
  };
  for (const Case& c : cases) {
    const std::wstring json =
        LR"({"Id":"SIP-9","Type":"SipProxy","Abonents":[{"Id":"SIP-9.01","DeviceId":"SIP-9",)"
        LR"("SipProxySpecific":{"Login":"1001")" +
        (c.received ? std::wstring(LR"(,"Password":)") + c.received : std::wstring()) + L"}}]}";
    const RestApi::Device device = test::DeviceFromJson(json);
    ASSERT_EQ(device.Abonents.size(), 1u) << c.what;
    const Abonent received(device.Abonents[0], U::DeviceType::SipProxy);
    const auto* sip = std::get_if<AbonentSipProxySpecific>(&received.config.specific);
    ASSERT_NE(sip, nullptr) << c.what;
    EXPECT_EQ(sip->passwordSet, c.set) << c.what;
    EXPECT_TRUE(sip->password.isEmpty()) << c.what;  // the received text is not kept

    AbonentSipProxySpecific edited = *sip;
    edited.password = QString::fromUtf8(c.typed);
    EXPECT_EQ(edited == *sip, *c.typed == '\0') << c.what;  // a typed password is a change
    RestApi::Abonent change;
    EmplaceCopyTo(AbonentSpecific(edited), U::DeviceType::SipProxy, change.ModelSpecific);
    const auto* rest = std::get_if<RestApi::AbonentSipProxySpecific>(&change.ModelSpecific);
    ASSERT_NE(rest, nullptr) << c.what;
    EXPECT_EQ(rest->Password.has_value(), c.sent != nullptr) << c.what;
    if (c.sent) {
      EXPECT_EQ(*rest->Password, c.sent) << c.what;
      // The change as the request log shows it.
      const std::wstring logged = RestApi::Rules::RecordLogText(change);
      EXPECT_EQ(logged.find(c.sent), std::wstring::npos) << c.what << ": " << text::UTF16_UTF8(logged);
      EXPECT_NE(logged.find(L"***"), std::wstring::npos) << c.what << ": " << text::UTF16_UTF8(logged);
    }
  }
}

TEST(SipPassword, NeverInTheLogWhenEntriesAreBuilt) {
  test::App();
  test::ClearLog();
  const auto devices = test::FixtureDevices();
  const RestApi::Device& rest = test::FixtureDevice(devices, L"SIP-1");
  ASSERT_TRUE(std::get<RestApi::AbonentSipProxySpecific>(rest.Abonents[0].ModelSpecific).Password);
  auto device = test::MakeDevice(rest);
  for (const AbonentEntry& abonent : device->abonents) abonent.Data(Role::TreeTitleOrId, 2, true);
  device.reset();
  EXPECT_TRUE(test::LogTextsWith(L"s3cret").empty());
}

}  // namespace
