// The stored group, layout and trunk values written by the key storage into its folder and read
// back by a new storage, in a program that links only the key storage and the REST records: the
// value types register themselves wherever they are used.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/TempDir.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "core/EnvTestSupport.h"
#include "rest/Group.h"
#include "rest/Layout.h"
#include "rest/TrunkState.h"
#include "storage/KeyStorage.h"
#include "storage/KeyStorageFiler.h"

namespace {

using namespace RestApi;

// The process environment in a temporary folder: the records' warnings go to its log, never to
// the default log folder.
class ProgramEnvironment : public ::testing::Environment {
 public:
  // A failed assertion here is fatal, so the environment isn't used half set up. The folder is a
  // member and lasts as long as the environment object, past the last test.
  void SetUp() override { ASSERT_TRUE(m_dir.ok() && test::InitTestEnvironment(m_dir.path())); }
  test::TempDir m_dir;
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// Text that doesn't parse marks the test as failed, but v is still returned: a function with a
// result can't use ASSERT.
JSON::Value Json(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v));
  return v;
}

// Works for any record with a GetToJson, so group, layout and trunk are compared the same way, as
// whole texts.
template <class Record>
std::wstring Text(const Record& record) {
  JSON::Value out;
  record.GetToJson(out);
  return out.GetString();
}

// Holds one storage at a time over a folder that outlives it. A test calls Open, sets values,
// calls Close to have them written, then calls Open again for a storage that knows just what the
// folder holds.
class StoredRecords : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    std::filesystem::create_directories(folder);
  }
  // Runs after a failed assertion as well. Close tests for a null filer, so a test that has closed
  // already, or never opened, passes through it unharmed.
  void TearDown() override { Close(); }

  void Open() {
    // A new storage at each call: reusing the old one would let values answer from memory and hide
    // a failed write.
    storage = Storage::CreateKeyStorage();
    filer = std::make_shared<Storage::KeyStorageFiler>(nullptr);
    index = filer->AddKeyStorage(storage, W(folder).c_str(), W(dir / "backup").c_str(), W(dir / "storage-edit").c_str(),
                                 storage);
    // ASSERT leaves only Open, not the test that called it.
    ASSERT_TRUE(filer->ClearAndReadKeyStorage(index));
  }
  // Removing the storage writes what is still queued.
  void Close() {
    // The index belongs to this filer, so the removal must come before the reset below; dropping
    // the filer first would leave no way to ask for the write.
    if (filer) filer->RemoveKeyStorage(index);
    filer.reset();
    storage.reset();
  }
  static std::wstring W(const std::string& path) { return text::UTF8_UTF16(path); }

  // Declared before folder, whose initialiser uses it; members are initialised in order of
  // declaration.
  test::TempDir dir;
  std::string folder = dir / "storage";
  std::shared_ptr<Storage::IKeyStorage> storage;
  std::shared_ptr<Storage::KeyStorageFiler> filer;
  std::uint64_t index = 0;
};

TEST_F(StoredRecords, ReadBackAfterARestart) {
  Open();
  // The three originals stay with the test through Close and the second Open, and serve as the
  // expected values.
  auto group = std::make_shared<GroupConfig>();
  group->SetFromJson(Json(LR"({"Id":"grp-news","Name":"News desk","Color":16711680})"));
  auto layout = std::make_shared<LayoutConfig>();
  layout->SetFromJson(
      Json(LR"({"Info":{"Id":"lay-1","Title":"Evening"},"Buttons":[{"AbonentId":"a",)"
           LR"("Slot":{"SlotType":"Slot","Slots":[4]}}],"BtnFieldColumns":-1,)"
           LR"("EnableControlField":false,"ControlFieldMode":"Extended","VuAbonentIds":["a"]})"));
  auto trunk = std::make_shared<TrunkConfig>();
  // The trunk's input has a Config and a Status part, so the trunk starts with live link states
  // that the stored form must lose.
  trunk->FromJson(
      Json(LR"({"Config":{"UniqueId":"trunk-north","NumOfChannels":16,"Enabled":true,)"
           LR"("X":{"AServerIpAddr0":"10.0.1.10"},"OperationMode":"Proxy"},)"
           LR"("Status":{"X":{"OverallLinkState":"Connected","LinkStateA1":"Connected"}}})"));
  // Without this check the Disconnected results at the end would prove nothing, as the status
  // might never have been set.
  ASSERT_EQ(trunk->Status.X.OverallLinkState, Tolvane::Core::ClientConnectionState::Connected);
  storage->SetAnyTypeValue(L"group.grp-news", group, nullptr);
  storage->SetAnyTypeValue(L"layout.lay-1", layout, nullptr);
  storage->SetAnyTypeValue(L"trunk.trunk-north", trunk, nullptr);
  // Ends the first run: the queued values go to the folder and both objects are released before
  // the next Open.
  Close();

  Open();
  const auto groupBack = storage->GetValue<GroupConfig>(L"group.grp-news");
  const auto layoutBack = storage->GetValue<LayoutConfig>(L"layout.lay-1");
  const auto trunkBack = storage->GetValue<TrunkConfig>(L"trunk.trunk-north");
  // Fatal, since the three pointers are dereferenced from here on.
  ASSERT_TRUE(groupBack && layoutBack && trunkBack);
  EXPECT_EQ(Text(*groupBack), Text(*group));
  EXPECT_EQ(Text(*layoutBack), Text(*layout));
  // The texts match although the link states now differ, Connected in the original and
  // Disconnected in the copy: GetToJson leaves those states out.
  EXPECT_EQ(Text(*trunkBack), Text(*trunk));
  EXPECT_EQ(groupBack->GetTypeId(), L"GroupConfig");
  EXPECT_EQ(layoutBack->GetTypeId(), L"LayoutConfig");
  EXPECT_EQ(trunkBack->GetTypeId(), L"TrunkConfig");
  EXPECT_TRUE(groupBack->IsPermanent() && layoutBack->IsPermanent() && trunkBack->IsPermanent());
  // The status is not stored: it reads back as disconnected.
  EXPECT_EQ(trunkBack->Status.X.OverallLinkState, Tolvane::Core::ClientConnectionState::Disconnected);
  EXPECT_EQ(trunkBack->Status.X.LinkStateA1, Tolvane::Core::ClientConnectionState::Disconnected);
}

TEST_F(StoredRecords, StoredFormIsTheRecordsOwn) {
  TrunkConfig trunk;
  trunk.UniqueId = L"t";
  // The stored form is an envelope of type name and value. Just UniqueId is set, so the expected
  // text also pins the defaults, false for Enabled and 8 for NumOfChannels, and shows X and Y
  // written as empty objects and no status at all.
  JSON::Value envelope;
  trunk.GetJsonValue(envelope, nullptr);
  EXPECT_EQ(envelope.GetString(),
            LR"({"type":"TrunkConfig","value":{"Enabled":false,"NumOfChannels":8,"UniqueId":"t","X":{},"Y":{}}})");
  // Reading back needs each type to be creatable from its name. GetTypeId must return the same
  // name, or a value would be written under one name and looked up under another.
  for (const wchar_t* type : {L"GroupConfig", L"LayoutConfig", L"TrunkConfig"}) {
    std::unique_ptr<Storage::ValueBase> made(Storage::ValueBase::CreateNewValue(type));
    ASSERT_TRUE(made) << text::UTF16_UTF8(type);
    EXPECT_EQ(made->GetTypeId(), type);
  }
}

}  // namespace
