#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FilerFixture.h"
#include "storage/KeyStorageFiles.h"

namespace {

using Storage::NotifyStruct;
using Storage::OperationInfo;
using test::Files;
using test::MakeCounter;
using test::MakeFragile;
using test::MakeLabel;
using test::MakePoint;
using test::ReadFile;
using test::WriteFile;

static test::LabelValue::AutoRegister LabelReg;
static test::FragileValue::AutoRegister FragileReg;

class FilerTest : public test::FilerFixture {};

TEST(StorageFileNames, EscapeRule) {
  struct Case {
    const wchar_t* typeId;
    const wchar_t* key;
    const wchar_t* name;
  };
  const Case cases[] = {
      {L"VoderConfig", L"a/b:c", L"VoderConfig-a.Sb.Cc.json"},
      {L"T", L"\"%'*,/:;?\\^`~", L"T-.q.P.a.A.c.S.C.s.Q.B.u.b.T.json"},
      {L"T", L"a.b-c d", L"T-a.b-c d.json"},
      {L"Odd/Type", L"", L"Odd.SType-.json"},
      {L"T", L"\u00e9\u4e2d", L"T-\u00e9\u4e2d.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(Storage::MakeValueFileName(c.typeId, c.key), c.name) << c.key;
  EXPECT_EQ(Storage::DbgLogNl(), L"\r\n" + std::wstring(37, L' '));
}

// Files, copies and envelopes as written, and the values back after a restart: by key, by type
// and enumerated, with subscribers of every kind on the new storage.
TEST_F(FilerTest, ValuesComeBackAfterRestart) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(State(), "{ \"transaction\": false }");  // a first start makes the state file
  storage->SetAnyTypeValue(L"a/b:c", MakePoint(1, L"one"), OperationInfo::CreateSystem(L"test"));
  storage->SetValues({{L"p2", MakePoint(2, L"two")}, {L"label", MakeLabel(L"hi")}, {L"count", MakeCounter(5)}},
                     nullptr);
  ASSERT_TRUE(filer->WaitSync());

  const std::vector<std::string> names{"Label-label.json", "Point-a.Sb.Cc.json", "Point-p2.json"};
  EXPECT_EQ(Files(folder), names);  // the counter is not permanent
  std::vector<std::string> copies = names;
  copies.push_back("_transaction.state");
  EXPECT_EQ(Files(folder + "/copy"), copies);
  EXPECT_EQ(ReadFile(Main("Point-a.Sb.Cc.json")), R"({"key":"a\/b:c","type":"Point","value":{"name":"one","x":1}})");
  EXPECT_EQ(ReadFile(Main("Label-label.json")), R"({"key":"label","type":"Label","value":"hi"})");
  for (const std::string& name : names) EXPECT_EQ(ReadFile(Copy(name)), ReadFile(Main(name))) << name;
  EXPECT_EQ(State(), "{ \"transaction\": false }");

  ASSERT_TRUE(Restart());
  EXPECT_EQ(storage->GetSize(), 3u);
  auto p = storage->GetValue<test::PointValue>(L"a/b:c");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 1);
  EXPECT_EQ(p->name, L"one");
  EXPECT_EQ(storage->GetAnyTypeValue(L"count"), nullptr);
  std::vector<Storage::SetValuesArgItem> points;
  ASSERT_TRUE(storage->GetValuesByTypeId(points, L"Point"));
  std::set<std::wstring> keys;
  for (const auto& item : points) keys.insert(item.key);
  EXPECT_EQ(keys, (std::set<std::wstring>{L"a/b:c", L"p2"}));

  std::vector<std::wstring> heard;
  storage->SubscribeValueChangedByKey(L"p2",
                                      [&](const std::vector<NotifyStruct>& c) { heard.push_back(L"key " + c[0].key); });
  storage->SubscribeValueChangedByType(
      L"Label", [&](const std::vector<NotifyStruct>& c) { heard.push_back(L"type " + c[0].key); });
  storage->SubscribeAnyValueChanged([&](const std::vector<NotifyStruct>& c) {
    for (const auto& n : c) heard.push_back(L"any " + n.key);
  });
  storage->SetAnyTypeValue(L"p2", MakePoint(22), nullptr);
  storage->SetAnyTypeValue(L"label", MakeLabel(L"new"), nullptr);
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"key p2", L"any p2", L"type label", L"any label"}));
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_EQ(ReadFile(Main("Point-p2.json")), R"({"key":"p2","type":"Point","value":{"name":"","x":22}})");
}

// Removing a value removes its file and copy; a replacement of another type or a value that is
// not permanent takes the old file along, so the old value never comes back.
TEST_F(FilerTest, RemovalsAndReplacementsLeaveNoStaleFile) {
  ASSERT_TRUE(Open());
  storage->SetValues({{L"gone", MakePoint(1)}, {L"retyped", MakePoint(2)}, {L"transient", MakePoint(3)}}, nullptr);
  ASSERT_TRUE(filer->WaitSync());
  storage->SetAnyTypeValue(L"gone", nullptr, nullptr);
  storage->SetAnyTypeValue(L"retyped", MakeLabel(L"now a label"), nullptr);
  storage->SetAnyTypeValue(L"transient", MakeCounter(7), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_EQ(Files(folder), std::vector<std::string>{"Label-retyped.json"});
  EXPECT_EQ(Files(folder + "/copy"), (std::vector<std::string>{"Label-retyped.json", "_transaction.state"}));

  ASSERT_TRUE(Restart());
  EXPECT_EQ(storage->GetSize(), 1u);
  EXPECT_TRUE(storage->GetValue<test::LabelValue>(L"retyped"));

  // A value of a non-permanent type that becomes permanent is written.
  storage->SetAnyTypeValue(L"c", MakeCounter(1), nullptr);
  storage->SetAnyTypeValue(L"c", MakePoint(4), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_TRUE(test::Exists(Main("Point-c.json")));
}

// A value set and removed before it reached the disk: both deletions are reported.
TEST_F(FilerTest, RemovingAValueWithoutFilesReportsBothFiles) {
  ASSERT_TRUE(Open());
  storage->SetValues({{L"k", MakePoint(1)}, {L"k", nullptr}}, nullptr);
  EXPECT_FALSE(filer->WaitSync());
  EXPECT_EQ(errors->Count(L"Error deleting Storage item: "), 2u);
  EXPECT_TRUE(errors->Contains(L"Method=_WriteValue"));
  EXPECT_EQ(Files(folder), std::vector<std::string>{});
}

// Keys whose names fold onto one file: the first keeps it, the second is refused with an error,
// and deleting the second leaves the first's file alone.
TEST_F(FilerTest, KeysSharingAFileNameNeverOverwriteEachOther) {
  ASSERT_TRUE(Open());
  storage->SetAnyTypeValue(L"a/b", MakePoint(1), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  const std::string first = ReadFile(Main("Point-a.Sb.json"));

  storage->SetAnyTypeValue(L"a.Sb", MakePoint(2), nullptr);
  EXPECT_FALSE(filer->WaitSync());
  EXPECT_TRUE(errors->Contains(L"not written, its file name is taken"));
  EXPECT_EQ(ReadFile(Main("Point-a.Sb.json")), first);

  storage->SetAnyTypeValue(L"a.Sb", nullptr, nullptr);
  filer->WaitSync();
  EXPECT_EQ(ReadFile(Main("Point-a.Sb.json")), first);
  EXPECT_EQ(ReadFile(Copy("Point-a.Sb.json")), first);

  // Same batch: the second of two colliding keys is refused.
  storage->SetValues({{L"x:y", MakePoint(3)}, {L"x.Cy", MakePoint(4)}}, nullptr);
  EXPECT_FALSE(filer->WaitSync());

  // Files written by an earlier run are known from their content, also without a read-back.
  Close();
  storage = Storage::CreateKeyStorage();
  filer = std::make_shared<Storage::KeyStorageFiler>(log);
  index = filer->AddKeyStorage(storage, W(folder).c_str(), L"b", L"e", storage);
  storage->SetAnyTypeValue(L"a.Sb", MakePoint(5), nullptr);
  EXPECT_FALSE(filer->WaitSync());
  EXPECT_EQ(ReadFile(Main("Point-a.Sb.json")), first);

  // Once the owner is deleted, the name is free.
  storage->SetValues({{L"a/b", MakePoint(1)}}, nullptr);
  ASSERT_TRUE(filer->WaitSync());
  storage->SetValues({{L"a/b", nullptr}, {L"a.Sb", MakePoint(6)}}, nullptr);
  ASSERT_TRUE(filer->WaitSync());
  ASSERT_TRUE(Restart());
  EXPECT_EQ(storage->GetValue<test::PointValue>(L"a.Sb")->x, 6);
  EXPECT_EQ(storage->GetAnyTypeValue(L"a/b"), nullptr);
}

// A file whose content names another file is not taken for a value: it is set aside.
TEST_F(FilerTest, FileWithAnotherNameIsNotLoaded) {
  ASSERT_TRUE(Open());
  Close();
  const std::string text = R"({"key":"real","type":"Point","value":{"name":"","x":1}})";
  WriteFile(Main("Point-fake.json"), text);
  WriteFile(Copy("Point-fake.json"), text);
  EXPECT_TRUE(Open());
  EXPECT_EQ(storage->GetSize(), 0u);
  EXPECT_TRUE(log->Contains(L"Error reading Storage file and file copy. file:Point-fake.json"));
  ASSERT_EQ(filer->GetReadReport(index).setAside.size(), 1u);
  EXPECT_FALSE(test::Exists(Main("Point-fake.json")));
}

// A value whose text cannot be made is an error and keeps its files.
TEST_F(FilerTest, ValueWithoutTextKeepsItsFiles) {
  ASSERT_TRUE(Open());
  storage->SetAnyTypeValue(L"f", MakeFragile(1, false), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  const std::string before = ReadFile(Main("Fragile-f.json"));
  storage->SetAnyTypeValue(L"f", MakeFragile(2, true), nullptr);
  EXPECT_FALSE(filer->WaitSync());
  EXPECT_TRUE(errors->Contains(L"Error writing Storage item"));
  EXPECT_EQ(ReadFile(Main("Fragile-f.json")), before);
  EXPECT_EQ(ReadFile(Copy("Fragile-f.json")), before);
}

// Subscribers that throw, before the filer or after it, do not keep a value from its file.
TEST_F(FilerTest, ThrowingSubscribersDoNotStopPersistence) {
  storage = Storage::CreateKeyStorage();
  storage->SubscribeAnyValueChanged([](const std::vector<NotifyStruct>&) { throw std::runtime_error("early"); });
  storage->SubscribeValueChangedByKey(L"k", [](const std::vector<NotifyStruct>&) { throw 1; });
  storage->SubscribeValueChangedByType(L"Point", [](const std::vector<NotifyStruct>&) { throw 2; });
  filer = std::make_shared<Storage::KeyStorageFiler>(log);
  index = filer->AddKeyStorage(storage, W(folder).c_str(), L"b", L"e", storage);
  storage->SubscribeAnyValueChanged([](const std::vector<NotifyStruct>&) { throw std::runtime_error("late"); });
  storage->SetAnyTypeValue(L"k", MakePoint(1), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_TRUE(test::Exists(Main("Point-k.json")));
  EXPECT_TRUE(test::Exists(Copy("Point-k.json")));
}

TEST_F(FilerTest, MemoryOnlyTypesAreNotWritten) {
  ASSERT_TRUE(Open());
  storage->SetAnyTypeValue(L"before", MakeLabel(L"x"), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  filer->SetItemsMemoryOnlyByType(index, L"Label");
  storage->SetAnyTypeValue(L"after", MakeLabel(L"y"), nullptr);
  storage->SetAnyTypeValue(L"point", MakePoint(1), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_EQ(Files(folder), (std::vector<std::string>{"Label-before.json", "Point-point.json"}));
}

// Removing the last storage writes what is still queued before it returns.
// The copies of a batch become durable later (before the next batch's marker); a folder removed
// meanwhile has nothing left to sync and must not hold up the batches of another folder.
TEST_F(FilerTest, RemovedFolderDoesNotHoldUpOtherFolders) {
  ASSERT_TRUE(Open());
  const std::string other = dir / "other";
  std::filesystem::create_directories(other);
  auto second = Storage::CreateKeyStorage();
  const auto secondIndex =
      filer->AddKeyStorage(second, W(other).c_str(), W(other + "/backup").c_str(), W(other + "-edit").c_str(), second);
  ASSERT_TRUE(filer->ClearAndReadKeyStorage(secondIndex));
  storage->SetAnyTypeValue(L"gone", MakePoint(1), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  std::filesystem::remove_all(folder);
  second->SetAnyTypeValue(L"kept", MakePoint(2), nullptr);
  EXPECT_TRUE(filer->WaitSync());
  EXPECT_EQ(Files(other), std::vector<std::string>{"Point-kept.json"});
  filer->RemoveKeyStorage(secondIndex);
}

TEST_F(FilerTest, RemovingTheLastStorageWritesTheQueue) {
  ASSERT_TRUE(Open());
  std::vector<Storage::SetValuesArgItem> items;
  for (int i = 0; i < 200; ++i) items.push_back({L"k" + std::to_wstring(i), MakePoint(i)});
  storage->SetValues(items, nullptr);
  Close();
  EXPECT_EQ(Files(folder).size(), 200u);
  EXPECT_EQ(Files(folder + "/copy").size(), 201u);
}

// Writing a whole storage, clearing it with its files, and reading back a filled storage, which
// must not delete the files it reads.
TEST_F(FilerTest, BulkWriteClearAndReadBack) {
  ASSERT_TRUE(Open());
  storage->SetAnyTypeValueWithoutNotification(L"silent", MakePoint(1));
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_EQ(Files(folder), std::vector<std::string>{});
  filer->WriteAllKeyStorages();
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_EQ(Files(folder), std::vector<std::string>{"Point-silent.json"});

  storage->SetAnyTypeValue(L"other", MakePoint(2), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_TRUE(filer->ClearAndReadKeyStorage(index));
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_EQ(storage->GetSize(), 2u);
  EXPECT_EQ(Files(folder).size(), 2u);

  WriteFile(Main("Stray-x.json"), "{}");
  EXPECT_TRUE(filer->ClearKeyStorage(index));
  EXPECT_TRUE(storage->IsEmpty());
  EXPECT_EQ(Files(folder), std::vector<std::string>{});
  EXPECT_EQ(Files(folder + "/copy"), std::vector<std::string>{"_transaction.state"});
  EXPECT_FALSE(filer->ClearKeyStorage(index + 1));
  EXPECT_FALSE(filer->WriteKeyStorage(index + 1));
  EXPECT_FALSE(filer->ClearAndReadKeyStorage(index + 1));
}

TEST_F(FilerTest, RegistryRefusalsAndIndexes) {
  filer = std::make_shared<Storage::KeyStorageFiler>(log);
  const std::wstring f = W(folder);
  auto s = Storage::CreateKeyStorage();
  EXPECT_EQ(filer->AddKeyStorage(nullptr, f.c_str(), L"b", L"e", s), Storage::InvalidKeyStorageIndex);
  EXPECT_EQ(filer->AddKeyStorage(s, nullptr, L"b", L"e", s), Storage::InvalidKeyStorageIndex);
  EXPECT_EQ(filer->AddKeyStorage(s, f.c_str(), L"", L"e", s), Storage::InvalidKeyStorageIndex);
  EXPECT_EQ(filer->AddKeyStorage(s, f.c_str(), L"b", nullptr, s), Storage::InvalidKeyStorageIndex);

  auto s0 = Storage::CreateKeyStorage(), s1 = Storage::CreateKeyStorage(), s2 = Storage::CreateKeyStorage();
  EXPECT_EQ(filer->AddKeyStorage(s0, f.c_str(), L"b", L"e", s0), 0u);
  EXPECT_EQ(filer->AddKeyStorage(s1, f.c_str(), L"b", L"e", s1), 1u);
  filer->RemoveKeyStorage(1);
  EXPECT_EQ(filer->AddKeyStorage(s1, f.c_str(), L"b", L"e", s1), 1u);
  EXPECT_EQ(filer->AddKeyStorage(s2, f.c_str(), L"b", L"e", s2), 2u);
  filer->RemoveKeyStorage(1);
  EXPECT_EQ(filer->AddKeyStorage(s1, f.c_str(), L"b", L"e", s1), 1u);  // a freed middle index
  for (std::uint64_t i : {0u, 1u, 2u}) filer->RemoveKeyStorage(i);
  // A new writer after all were removed.
  EXPECT_EQ(filer->AddKeyStorage(s0, f.c_str(), L"b", L"e", s0), 0u);
  s0->SetAnyTypeValue(L"k", MakePoint(1), nullptr);
  EXPECT_TRUE(filer->WaitSync());
  EXPECT_TRUE(test::Exists(Main("Point-k.json")));
  filer->RemoveKeyStorage(0);
}

// Files dropped into the edit folder are imported as edits and deleted; a bad file stops the
// import until it is gone.
TEST_F(FilerTest, EditFolderImport) {
  std::filesystem::create_directories(edit);
  WriteFile(edit + "/a.json", "{ broken");
  WriteFile(edit + "/b.json", R"({"key":"edited","type":"Label","value":"from edit"})");
  auto inner = Storage::CreateKeyStorage();
  auto shared = std::make_shared<test::LockedStorage>(inner);
  std::vector<std::shared_ptr<OperationInfo>> operations;
  shared->SubscribeAnyValueChanged(
      [&](const std::vector<NotifyStruct>& c) { operations.push_back(c[0].operationInfo); });
  filer = std::make_shared<Storage::KeyStorageFiler>(log);
  index = filer->AddKeyStorage(shared, W(folder).c_str(), L"b", W(edit).c_str(), shared);

  // The bad file is tried again and again; once it is gone the next one goes in.
  ASSERT_TRUE(test::Eventually([&] { return test::Exists(edit + "/a.json"); }));
  EXPECT_TRUE(test::Exists(edit + "/b.json"));
  std::filesystem::remove(edit + "/a.json");
  ASSERT_TRUE(test::Eventually([&] { return !test::Exists(edit + "/b.json"); }));
  ASSERT_TRUE(filer->WaitSync());
  EXPECT_EQ(ReadFile(Main("Label-edited.json")), R"({"key":"edited","type":"Label","value":"from edit"})");
  auto label = shared->GetValue<test::LabelValue>(L"edited");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, L"from edit");
  filer->RemoveKeyStorage(index);
  filer.reset();
  ASSERT_EQ(operations.size(), 1u);
  ASSERT_TRUE(operations[0]);
  EXPECT_EQ(operations[0]->operationName, L"StorageEdit");
  EXPECT_EQ(operations[0]->userName, L"");
  EXPECT_EQ(operations[0]->description, L"Editing storage edited from file: " + W(edit) + L"/b.json");
}

}  // namespace
