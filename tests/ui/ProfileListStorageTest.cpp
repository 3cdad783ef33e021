// The current profile's control cells and remote panels as the GUI controller stores them, and
// the bridge's profile-to-login map and current profile following the stored profiles.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"

namespace {

using namespace TolVoder;
using Cells = std::vector<std::wstring>;

class ProfileListStorageTest : public ::testing::Test {
 protected:
  // Profile "P" with the cells given is the current one.
  void Seed(Cells cells) {
    auto p = test::SimProfile(L"P", 1);
    p->Login = L"op";
    p->ControlAreaCells = std::move(cells);
    h.reset();
    h = std::make_unique<test::GuiHarness>(
        std::vector<Storage::SetValuesArgItem>{{L"P", p}, {VoderConfigKey, test::ConfigChoosing(L"P")}});
    ASSERT_TRUE(h->brain.Start());
  }
  std::shared_ptr<const ServerConnectionValue> Stored(const std::wstring& key) {
    return AsValue<ServerConnectionValue>(h->brain.Get(key));
  }

  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  std::unique_ptr<test::GuiHarness> h;
};

TEST_F(ProfileListStorageTest, CellEditsOfTheCurrentProfile) {
  struct Case {
    const char* name;
    Cells before;
    std::function<void(GuiController&)> edit;
    Cells after;
  };
  const Case cases[] = {
      {"store grows the list", {L"a"}, [](GuiController& g) { g.StoreCell(3, "x"); }, {L"a", L"", L"", L"x"}},
      {"store replaces", {L"a", L"b"}, [](GuiController& g) { g.StoreCell(0, "x"); }, {L"x", L"b"}},
      {"remove moves the later cells up", {L"a", L"b", L"c"}, [](GuiController& g) { g.RemoveCell(0); }, {L"b", L"c"}},
      {"remove beyond the end", {L"a"}, [](GuiController& g) { g.RemoveCell(1); }, {L"a"}},
      {"clear keeps the count", {L"a", L"", L"c"}, [](GuiController& g) { g.ClearAllCells(); }, {L"", L"", L""}},
      {"remove all", {L"a", L"b"}, [](GuiController& g) { g.RemoveAllCells(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seed(c.before);
    const auto before = Stored(L"P");
    c.edit(h->Gui());
    EXPECT_EQ(h->Gui().ReadStorageCells(), c.after);  // the read waits behind the edit
    EXPECT_EQ(before->ControlAreaCells, c.before);    // never edited in place
    EXPECT_EQ(Stored(L"P")->Login, L"op");
  }
}

TEST_F(ProfileListStorageTest, PanelEdits) {
  Seed({});
  GuiController& g = h->Gui();
  g.StorePanel(1, "kp-2", true);
  EXPECT_EQ(g.ReadStoragePanels(), (std::vector<Kp4xxPanelState>{{L"", false}, {L"kp-2", true}}));
  g.DetachPanel("kp-2", false);  // a new entry in front of the device's; the old one stays
  g.DetachPanel("kp-9", true);   // no entry of that device: appended
  EXPECT_EQ(g.ReadStoragePanels(),
            (std::vector<Kp4xxPanelState>{{L"", false}, {L"kp-2", false}, {L"kp-2", true}, {L"kp-9", true}}));
  g.RemovePanel(0);
  g.RemovePanel(7);
  EXPECT_EQ(g.ReadStoragePanels().size(), 3u);
  g.RemoveAllPanels();
  EXPECT_TRUE(g.ReadStoragePanels().empty());
}

TEST_F(ProfileListStorageTest, MissingProfileOrSettings) {
  Seed({L"a"});
  GuiController& g = h->Gui();
  h->brain.Set(VoderConfigKey, test::ConfigChoosing(L"NEW"));
  g.RemoveCell(0);  // nothing to edit: nothing is made
  g.ClearAllCells();
  EXPECT_TRUE(g.ReadStorageCells().empty());
  EXPECT_EQ(Stored(L"NEW"), nullptr);
  g.StoreCell(1, "x");  // a store makes the profile with its id and the defaults
  const auto made = Stored(L"NEW");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Id, L"NEW");
  EXPECT_EQ(made->ControlAreaCells, (Cells{L"", L"x"}));
  h->brain.Set(VoderConfigKey, nullptr);
  EXPECT_TRUE(g.ReadStorageCells().empty());
  EXPECT_TRUE(g.ReadStoragePanels().empty());
  g.StoreCell(0, "y");
  EXPECT_EQ(Stored(L"NEW")->ControlAreaCells, (Cells{L"", L"x"}));
}

TEST_F(ProfileListStorageTest, LoginChangesRebuildTheMapOtherChangesReachTheCurrentProfile) {
  Seed({});
  ASSERT_TRUE(h->Gui().InitInUiThread().IsOk());
  Ui::QmlBridge& bridge = h->Bridge();
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.getLoginByServerConnectionId("P") == "op"; }));
  QSignalSpy controllerMode(&bridge, &Ui::QmlBridge::controllerModeEnabledChanged);
  ASSERT_TRUE(test::PumpUntil([&] { return !bridge.controllerModeEnabled() && controllerMode.count() >= 1; }));
  controllerMode.clear();

  // A new login with another change: the map follows, the current profile is not handed over.
  auto renamed = Stored(L"P")->Clone();
  renamed->Login = L"chief";
  renamed->ControllerModeEnabled = true;
  h->brain.Set(L"P", renamed);
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.getLoginByServerConnectionId("P") == "chief"; }));
  EXPECT_FALSE(bridge.controllerModeEnabled());

  // The same login: the current profile reaches the bridge, the map stays.
  auto retitled = Stored(L"P")->Clone();
  retitled->Title = L"new title";
  h->brain.Set(L"P", retitled);
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.controllerModeEnabled(); }));
  EXPECT_EQ(controllerMode.count(), 1);

  // Two profiles with one Id under different keys: one map entry, the later one's login.
  auto twin = Stored(L"P")->Clone();
  twin->Login = L"twin";
  h->brain.Set(L"Q", twin);
  std::vector<Storage::SetValuesArgItem> all;
  h->brain.brain->DoVoidFuncSync(
      [&] { h->brain.brain->GetKeyStorage()->GetValuesByTypeId(all, ServerConnectionTypeId); });
  std::wstring last;
  for (const auto& item : all)
    if (auto p = AsValue<ServerConnectionValue>(item.value); p && p->Id == L"P") last = p->Login;
  EXPECT_EQ(h->Gui().GetServerConnectionIdToLoginMap(*h->brain.brain->GetKeyStorage()).at("P"),
            QString::fromStdWString(last));
}

}  // namespace
