// The brain's repair of the stored settings at Init, and the RTP parameters kept off the disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConsoleTestSupport.h"
#include "jsonmsg/ClientRtpParams.h"

namespace {

using namespace TolVoder;

// Seeds a harness with stored values, runs Init on its brain and reads the storage back through
// the harness. The table test pairs each seed with a check of what Init left; the other two look
// at the identity of the stored settings object and at the file names in the harness's directory.
// Config fetches the settings anew at each call, so a check sees the storage as it is after Init.
std::shared_ptr<const VoderConfigValue> Config(test::BrainHarness& h) {
  return AsValue<VoderConfigValue>(h.Get(VoderConfigKey));
}

TEST(CheckKeyStorage, RepairsOrKeepsTheStoredSettings) {
  struct Case {
    const char* name;
    // A function rather than a value: the stored objects are made when the row runs, so no row
    // shares them with another.
    std::function<std::vector<Storage::SetValuesArgItem>()> seed;
    std::function<void(test::BrainHarness&)> check;
  };
  const Case cases[] = {
      {"empty storage: default settings and the default profile",
       [] { return std::vector<Storage::SetValuesArgItem>{}; },
       [](test::BrainHarness& h) {
         const auto profiles = h.All(ServerConnectionTypeId);
         // Must stop the check here on a mismatch, since profiles[0] is read next.
         ASSERT_EQ(profiles.size(), 1u);
         const auto profile = AsValue<ServerConnectionValue>(profiles[0]);
         ASSERT_TRUE(profile);
         EXPECT_EQ(profile->Title, L"localhost");
         EXPECT_EQ(profile->Login, L"voder");
         EXPECT_EQ(profile->ServerIpAddrB1, L"127.0.0.2");
         // The id isn't known beforehand, so only its length is checked here; the settings must
         // then name that same id.
         EXPECT_EQ(profile->Id.size(), 8u);
         ASSERT_TRUE(Config(h));
         EXPECT_EQ(Config(h)->ServerConnectionId, profile->Id);
       }},
      {"profiles without settings: settings choose none, no profile added",
       [] {
         return std::vector<Storage::SetValuesArgItem>{{L"P1", test::SimProfile(L"P1", 1)}};
       },
       [](test::BrainHarness& h) {
         EXPECT_EQ(h.All(ServerConnectionTypeId).size(), 1u);
         ASSERT_TRUE(Config(h));
         EXPECT_TRUE(Config(h)->ServerConnectionId.empty());
       }},
      {"the only profile gone (set aside): the default one offered, the rest kept",
       [] {
         // The settings name a profile that isn't stored, and the language is the mark by which
         // the check sees that the other fields survive.
         auto config = test::ConfigChoosing(L"GONE");
         config->Language = TolvaneCommon::Language::ru;
         return std::vector<Storage::SetValuesArgItem>{{VoderConfigKey, config}};
       },
       [](test::BrainHarness& h) {
         ASSERT_TRUE(Config(h));
         EXPECT_EQ(Config(h)->Language, TolvaneCommon::Language::ru);
         const auto profiles = h.All(ServerConnectionTypeId);
         ASSERT_EQ(profiles.size(), 1u);
         const auto profile = AsValue<ServerConnectionValue>(profiles[0]);
         ASSERT_TRUE(profile);
         EXPECT_EQ(profile->Title, L"localhost");
         EXPECT_EQ(Config(h)->ServerConnectionId, profile->Id);
       }},
      {"a dangling profile id beside other profiles is dropped, nothing added",
       [] {
         // P1 is there to choose from, so the id GONE becomes empty and the count stays 1, where
         // the row before gets a new profile.
         return std::vector<Storage::SetValuesArgItem>{{L"P1", test::SimProfile(L"P1", 1)},
                                                       {VoderConfigKey, test::ConfigChoosing(L"GONE")}};
       },
       [](test::BrainHarness& h) {
         ASSERT_TRUE(Config(h));
         EXPECT_TRUE(Config(h)->ServerConnectionId.empty());
         EXPECT_EQ(h.All(ServerConnectionTypeId).size(), 1u);
       }},
      {"a value of another type under the key is replaced",
       [] {
         return std::vector<Storage::SetValuesArgItem>{{VoderConfigKey, test::SimProfile(L"X", 1)}};
       },
       [](test::BrainHarness& h) { EXPECT_TRUE(Config(h)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::BrainHarness h(c.seed());
    ASSERT_TRUE(h.Init());
    // A failed ASSERT inside a check returns only from that lambda, so the later rows still run; a
    // failed Init above ends the whole test.
    c.check(h);
  }
}

TEST(CheckKeyStorage, ValidSettingsAreNotWrittenAgain) {
  // Kept so that its address can be compared after Init: an equal copy written back would be
  // another object and fail.
  const auto config = test::ConfigChoosing(L"P1");
  test::BrainHarness h({{L"P1", test::SimProfile(L"P1", 1)}, {VoderConfigKey, config}});
  h.brain->SetGuiControllerFactory([](VoderBrain&, ControllerId) -> IVoderGuiController* { return nullptr; });
  ASSERT_TRUE(h.Init());
  // Still the very value that was stored: nothing was written over it.
  EXPECT_EQ(h.Get(VoderConfigKey).get(), config.get());
  EXPECT_EQ(h.brain->GetGuiController(), nullptr);  // a factory that makes none: no controller
}

TEST(VoderBrain, RtpParametersStayInMemory) {
  test::BrainHarness h;
  ASSERT_TRUE(h.Init());  // not started: the session client sends no parameters of its own
  auto params = Tolvane::Core::ClientRtpParamsValue::CreateNewValue();
  ASSERT_TRUE(params);
  h.Set(Tolvane::Core::ClientRtpParamsTypeId, params);
  EXPECT_TRUE(h.Get(Tolvane::Core::ClientRtpParamsTypeId));
  // Comes before the directory is walked, so that a write still pending isn't missed.
  EXPECT_TRUE(h.brain->SyncStorage());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(h.dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("ClientRtpParams"), std::string::npos) << entry.path();
}

}  // namespace
