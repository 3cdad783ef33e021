#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "FilerFixture.h"
#include "base/StatFailure.h"
#include "base/WriteFailure.h"
#include "base/utfconv.h"
#include "storage/FilerFaultPoints.h"
#include "storage/KeyStorageFiles.h"

namespace {

using test::Files;
using test::MakePoint;
using test::ReadFile;
using test::WriteFile;

std::string W2(const std::wstring& path) { return text::UTF16_UTF8(path); }

std::string PointText(const std::string& key, int x) {
  return R"({"key":")" + key + R"(","type":"Point","value":{"name":"","x":)" + std::to_string(x) + "}}";
}

class FilerRecoveryTest : public test::FilerFixture {
 protected:
  // Main file and copy of a value, as a finished batch leaves them.
  void Put(const std::string& key, int x) {
    WriteFile(Main("Point-" + key + ".json"), PointText(key, x));
    WriteFile(Copy("Point-" + key + ".json"), PointText(key, x));
  }
  int X(const std::wstring& key) {
    auto p = storage->GetValue<test::PointValue>(key);
    return p ? p->x : -1;
  }
  void SetUp() override {
    FilerFixture::SetUp();
    std::filesystem::create_directories(folder + "/copy");
  }
};

// After an interrupted batch the copies win: changed main files are restored, main files that
// the batch added are deleted, deleted ones come back; then the marker is cleared.
TEST_F(FilerRecoveryTest, InterruptedBatchComesBackAsBefore) {
  Put("changed", 1);
  Put("deleted", 2);
  Put("kept", 3);
  WriteFile(Main("Point-changed.json"), PointText("changed", 100));
  std::filesystem::remove(Main("Point-deleted.json"));
  WriteFile(Main("Point-added.json"), PointText("added", 4));
  WriteFile(Copy("_transaction.state"), "{ \"transaction\": true }");

  ASSERT_TRUE(Open());
  EXPECT_EQ(storage->GetSize(), 3u);
  EXPECT_EQ(X(L"changed"), 1);
  EXPECT_EQ(X(L"deleted"), 2);
  EXPECT_EQ(X(L"added"), -1);
  EXPECT_EQ(Files(folder), (std::vector<std::string>{"Point-changed.json", "Point-deleted.json", "Point-kept.json"}));
  EXPECT_EQ(ReadFile(Main("Point-changed.json")), PointText("changed", 1));
  EXPECT_EQ(State(), "{ \"transaction\": false }");
}

// First start: no state file. It is made; copies follow the main files (each missing copy is a
// reported failed read); copies without a main file and leftovers of older copies go.
TEST_F(FilerRecoveryTest, FolderWithoutStateFile) {
  WriteFile(Main("Point-a.json"), PointText("a", 1));
  WriteFile(Main("Point-b.json"), PointText("b", 2));
  WriteFile(Copy("Point-b.json"), PointText("b", 20));
  WriteFile(Copy("Point-orphan.json"), PointText("orphan", 3));
  WriteFile(Copy("Point-old.json.copy"), "old");
  WriteFile(Main(".~1234abcd.tmp"), "half a write");

  ASSERT_TRUE(Open());
  EXPECT_EQ(State(), "{ \"transaction\": false }");
  EXPECT_EQ(X(L"a"), 1);
  EXPECT_EQ(X(L"b"), 2);
  EXPECT_EQ(Files(folder + "/copy"), (std::vector<std::string>{"Point-a.json", "Point-b.json", "_transaction.state"}));
  EXPECT_EQ(ReadFile(Copy("Point-a.json")), PointText("a", 1));
  EXPECT_EQ(ReadFile(Copy("Point-b.json")), PointText("b", 2));
  EXPECT_EQ(Files(folder), (std::vector<std::string>{"Point-a.json", "Point-b.json"}));
  EXPECT_TRUE(errors->Contains(L"Method=_ReadTextFromFromFile"));
}

// Damaged main files are replaced from good copies; the damage is kept in ".err" files.
TEST_F(FilerRecoveryTest, DamagedFilesAndTheirCopies) {
  struct Case {
    const char* name;
    std::string main;
    std::string copy;
    bool loads;
    std::string errFile;  // content of main + ".err"; "-" when there is none
  };
  const Case cases[] = {
      {"empty main", "", PointText("k", 5), true, ""},
      {"broken main", "{ not json", PointText("k", 5), true, "{ not json"},
      {"not a value", R"({"type":"Unknown","key":"k","value":1})", PointText("k", 5), true,
       R"({"type":"Unknown","key":"k","value":1})"},
      {"broken copy", PointText("k", 5), "{", true, "-"},
      {"both broken", "{", "[", false, "{"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/copy");
    WriteFile(Copy("_transaction.state"), "{ \"transaction\": false }");
    WriteFile(Main("Point-k.json"), c.main);
    WriteFile(Copy("Point-k.json"), c.copy);

    // A value that neither file gives is set aside (SetAsideTest below); the read goes on.
    EXPECT_TRUE(Open());
    EXPECT_EQ(X(L"k"), c.loads ? 5 : -1);
    if (c.loads) {
      EXPECT_EQ(ReadFile(Main("Point-k.json")), PointText("k", 5));
      EXPECT_EQ(ReadFile(Copy("Point-k.json")), PointText("k", 5));
      if (c.errFile == "-") EXPECT_FALSE(test::Exists(Main("Point-k.json.err")));
      else EXPECT_EQ(ReadFile(Main("Point-k.json.err")), c.errFile);
    } else {
      EXPECT_TRUE(log->Contains(L"Error reading Storage file and file copy. file:Point-k.json"));
      ASSERT_EQ(filer->GetReadReport(index).setAside.size(), 1u);
      EXPECT_EQ(ReadFile(W2(filer->GetReadReport(index).setAside[0].folder) + "/Point-k.json.err"), c.errFile);
    }
    Close();
    std::filesystem::remove_all(Storage::SetAsideFolderOf(W(folder)));
  }
  EXPECT_TRUE(errors->Contains(L"because its empty, removing it'"));
  EXPECT_TRUE(errors->Contains(L"because it contains syntax errors'"));
}

TEST_F(FilerRecoveryTest, UnreadableStateFileIsRewritten) {
  Put("a", 1);
  WriteFile(Copy("_transaction.state"), "garbage");
  ASSERT_TRUE(Open());
  EXPECT_EQ(X(L"a"), 1);
  EXPECT_EQ(State(), "{ \"transaction\": false }");
}

// A marker that cannot be set keeps the batch off the disk; it is written once the marker can be.
TEST_F(FilerRecoveryTest, BatchWaitsForItsMarker) {
  ASSERT_TRUE(Open());
  storage->SetAnyTypeValue(L"k", MakePoint(1), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  std::filesystem::remove(Copy("_transaction.state"));
  std::filesystem::create_directory(Copy("_transaction.state"));

  storage->SetAnyTypeValue(L"k", MakePoint(2), nullptr);
  EXPECT_FALSE(filer->WaitSync());
  EXPECT_TRUE(errors->Contains(L"Error writing transaction state file (on)"));
  EXPECT_EQ(ReadFile(Main("Point-k.json")), PointText("k", 1));

  std::filesystem::remove(Copy("_transaction.state"));
  EXPECT_TRUE(test::Eventually([&] { return filer->WaitSync(); }));
  EXPECT_EQ(ReadFile(Main("Point-k.json")), PointText("k", 2));
  EXPECT_EQ(ReadFile(Copy("Point-k.json")), PointText("k", 2));
}

std::string g_stateToBlock;

// Turns the state file into a folder once the batch has set its marker.
void BlockStateFile(Storage::FilerStep step, std::size_t, const std::wstring&) {
  if (step != Storage::FilerStep::StateOnWritten) return;
  std::filesystem::remove(g_stateToBlock);
  std::filesystem::create_directory(g_stateToBlock);
}

// A marker that cannot be cleared does not roll the batch back: the copies carry it as well.
TEST_F(FilerRecoveryTest, MarkerLeftOnKeepsTheCommittedBatch) {
  ASSERT_TRUE(Open());
  storage->SetValues({{L"a", MakePoint(1)}, {L"b", MakePoint(2)}}, nullptr);
  ASSERT_TRUE(filer->WaitSync());

  g_stateToBlock = Copy("_transaction.state");
  Storage::SetFilerFaultHook(&BlockStateFile);
  storage->SetValues({{L"a", MakePoint(10)}, {L"c", MakePoint(30)}}, nullptr);
  const bool synced = filer->WaitSync();
  Storage::SetFilerFaultHook(nullptr);
  EXPECT_FALSE(synced);
  EXPECT_EQ(errors->Count(L"Error writing transaction state file (off)"), 2u);
  EXPECT_EQ(ReadFile(Copy("Point-a.json")), PointText("a", 10));
  EXPECT_EQ(ReadFile(Copy("Point-c.json")), PointText("c", 30));

  // The next start finds the marker on and restores from the copies: the batch stays.
  Close();
  std::filesystem::remove(Copy("_transaction.state"));
  WriteFile(Copy("_transaction.state"), "{ \"transaction\": true }");
  ASSERT_TRUE(Open());
  EXPECT_EQ(X(L"a"), 10);
  EXPECT_EQ(X(L"b"), 2);
  EXPECT_EQ(X(L"c"), 30);
}

// A folder entry named like a value file that is no regular file (a link to nowhere, a FIFO) is
// listed, never opened: its value comes from the other file, which then replaces the entry. A
// FIFO that were opened would block the read for ever.
TEST_F(FilerRecoveryTest, EntriesThatAreNoRegularFilesAreNeverOpened) {
  Put("a", 1);
  Put("b", 2);
  Put("c", 3);
  WriteFile(Copy("_transaction.state"), "{ \"transaction\": false }");
  std::filesystem::remove(Main("Point-b.json"));
  std::filesystem::create_symlink(folder + "/nowhere", Main("Point-b.json"));
  std::filesystem::remove(Copy("Point-c.json"));
  ASSERT_EQ(mkfifo(Copy("Point-c.json").c_str(), 0600), 0);

  auto read = std::async(std::launch::async, [&] { return Open(); });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // The reader waits in the FIFO: a writer that opens and closes it lets it go.
    const int fd = ::open(Copy("Point-c.json").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    read.wait();
    FAIL() << "the read opened the FIFO";
  }
  EXPECT_TRUE(read.get());
  EXPECT_EQ(X(L"a"), 1);
  EXPECT_EQ(X(L"b"), 2);
  EXPECT_EQ(X(L"c"), 3);
  EXPECT_TRUE(log->Contains(L"Storage file is not a regular file, not opened. file:" + W(Main("Point-b.json"))));
  EXPECT_TRUE(log->Contains(L"Storage file is not a regular file, not opened. file:" + W(Copy("Point-c.json"))));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Main("Point-b.json"))));
  EXPECT_EQ(ReadFile(Main("Point-b.json")), PointText("b", 2));
  EXPECT_TRUE(std::filesystem::is_regular_file(Copy("Point-c.json")));
  EXPECT_EQ(ReadFile(Copy("Point-c.json")), PointText("c", 3));
}

// An entry whose status cannot be read leaves a listing incomplete: the read fails (the owner
// stops with "cannot read storage") and deletes nothing, whichever folder the marker makes the
// leading one. Once the listing took what it could see, the counterpart of every value it
// missed went, with the marker set every main file it missed.
TEST_F(FilerRecoveryTest, IncompleteListingFailsTheReadAndDeletesNothing) {
  for (const bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted ? "marker set" : "marker clear");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/copy");
    Put("a", 1);
    Put("b", 2);
    Put("c", 3);
    WriteFile(Copy("_transaction.state"), interrupted ? "{ \"transaction\": true }" : "{ \"transaction\": false }");
    const std::vector<std::string> mains = Files(folder);
    const std::vector<std::string> copies = Files(folder + "/copy");
    bool read = true;
    {
      test::StatFailure failure("Point-b.json", EIO);
      read = Open();
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(log->Contains(L"Error listing Storage folder, storage not read. folder:"));
    EXPECT_EQ(Files(folder), mains);
    EXPECT_EQ(Files(folder + "/copy"), copies);
    for (const std::string key : {"a", "b", "c"}) {
      EXPECT_EQ(ReadFile(Main("Point-" + key + ".json")), PointText(key, key[0] - 'a' + 1)) << key;
      EXPECT_EQ(ReadFile(Copy("Point-" + key + ".json")), PointText(key, key[0] - 'a' + 1)) << key;
    }
    Close();
  }
}

void ThrowWhenTheMarkerIsRead(Storage::FilerStep step, std::size_t, const std::wstring&) {
  if (step == Storage::FilerStep::StateRead) throw std::bad_alloc();
}

// A marker whose reading throws (memory ran out) is a marker that cannot be read: it is restored
// like a damaged one, never taken for "no batch was interrupted" and left as it was.
TEST_F(FilerRecoveryTest, MarkerWhoseReadingThrowsIsTakenAsUnreadable) {
  Put("a", 1);
  WriteFile(Copy("_transaction.state"), R"({"transaction":false})");
  Storage::SetFilerFaultHook(&ThrowWhenTheMarkerIsRead);
  const bool read = Open();
  Storage::SetFilerFaultHook(nullptr);
  ASSERT_TRUE(read);
  EXPECT_EQ(X(L"a"), 1);
  EXPECT_TRUE(log->Contains(L"Storage transaction state file cannot be read, restored (off)."));
  EXPECT_EQ(State(), "{ \"transaction\": false }");
}

// Values that neither of their files gives (a FIFO or a link to nowhere without a copy, both
// files damaged) are moved with their copies and ".err" files into one folder of this read
// beside the storage, never deleted; every readable value loads, and the names are free again.
TEST_F(FilerRecoveryTest, UnreadableValuesAreSetAsideWithTheirCopies) {
  Put("a", 1);
  WriteFile(Copy("_transaction.state"), "{ \"transaction\": false }");
  ASSERT_EQ(mkfifo(Main("Point-fifo.json").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder + "/nowhere", Main("Point-link.json"));
  WriteFile(Main("Point-both.json"), "{");
  WriteFile(Copy("Point-both.json"), "[");

  ASSERT_TRUE(Open());
  EXPECT_EQ(X(L"a"), 1);
  EXPECT_EQ(storage->GetSize(), 1u);
  const Storage::StorageReadReport report = filer->GetReadReport(index);
  EXPECT_TRUE(report.failure.empty());
  ASSERT_EQ(report.setAside.size(), 3u);
  const std::string place = W2(report.setAside[0].folder);
  EXPECT_EQ(std::filesystem::path(place).parent_path(), std::filesystem::path(dir / "storage-set-aside"));
  std::vector<std::string> files;
  for (const auto& aside : report.setAside) {
    EXPECT_EQ(W2(aside.folder), place);
    files.push_back(std::filesystem::path(W2(aside.file)).filename().string());
    EXPECT_EQ(std::filesystem::path(W2(aside.file)).parent_path(), std::filesystem::path(folder));
  }
  EXPECT_EQ(files, (std::vector<std::string>{"Point-both.json", "Point-fifo.json", "Point-link.json"}));
  EXPECT_EQ(Files(folder), (std::vector<std::string>{"Point-a.json"}));
  EXPECT_TRUE(std::filesystem::is_fifo(place + "/Point-fifo.json"));
  EXPECT_TRUE(std::filesystem::is_symlink(place + "/Point-link.json"));
  EXPECT_EQ(ReadFile(place + "/Point-both.json"), "{");
  EXPECT_EQ(ReadFile(place + "/copy/Point-both.json"), "[");
  EXPECT_EQ(ReadFile(place + "/Point-both.json.err"), "{");
  EXPECT_EQ(ReadFile(place + "/copy/Point-both.json.err"), "[");

  // The defaults written over the free name stay; the next read finds nothing to set aside.
  storage->SetAnyTypeValue(L"both", MakePoint(7), nullptr);
  ASSERT_TRUE(filer->WaitSync());
  ASSERT_TRUE(Restart());
  EXPECT_EQ(X(L"both"), 7);
  EXPECT_TRUE(filer->GetReadReport(index).setAside.empty());
}

// Where even setting aside fails the read fails, says why, and leaves every entry in place.
TEST_F(FilerRecoveryTest, ValueThatCannotBeSetAsideFailsTheRead) {
  Put("a", 1);
  WriteFile(Copy("_transaction.state"), "{ \"transaction\": false }");
  WriteFile(Main("Point-bad.json"), "{");
  WriteFile(dir / "storage-set-aside", "a file where the folder would go");

  EXPECT_FALSE(Open());
  EXPECT_EQ(X(L"a"), 1);
  const std::wstring failure = filer->GetReadReport(index).failure;
  EXPECT_NE(failure.find(L"The stored value " + W(folder) + L"/Point-bad.json could not be read"), std::wstring::npos)
      << W2(failure);
  EXPECT_NE(failure.find(L"storage-set-aside failed: Not a directory"), std::wstring::npos) << W2(failure);
  EXPECT_EQ(ReadFile(Main("Point-bad.json")), "{");
}

// A full disk: nothing of a batch is written while every write fails, its cause is told once
// however often the batch is tried, and the values go in once writing works. A single file that
// fails is tried again by itself.
TEST_F(FilerRecoveryTest, FailedWritesAreToldOnceAndWrittenWhenWritingWorks) {
  ASSERT_TRUE(Open());
  std::mutex mutex;
  std::vector<std::wstring> causes;
  filer->SetWriteFailureHandler([&](const std::wstring& cause) {
    std::lock_guard lock(mutex);
    causes.push_back(cause);
  });
  const auto told = [&] {
    std::lock_guard lock(mutex);
    return causes;
  };
  {
    test::WriteFailure full;
    storage->SetAnyTypeValue(L"a", MakePoint(1), nullptr);
    EXPECT_FALSE(filer->WaitSync());
    storage->SetAnyTypeValue(L"b", MakePoint(2), nullptr);
    EXPECT_FALSE(filer->WaitSync());
    EXPECT_FALSE(test::Exists(Main("Point-a.json")));
  }
  ASSERT_TRUE(test::Eventually([&] { return filer->WaitSync() && test::Exists(Main("Point-b.json")); }));
  EXPECT_EQ(ReadFile(Main("Point-a.json")), PointText("a", 1));
  EXPECT_EQ(ReadFile(Copy("Point-b.json")), PointText("b", 2));
  EXPECT_EQ(told(), std::vector<std::wstring>{L"No space left on device"});

  {
    test::WriteFailure one("Point-b.json", EROFS);
    storage->SetValues({{L"a", MakePoint(10)}, {L"b", MakePoint(20)}}, nullptr);
    EXPECT_FALSE(filer->WaitSync());
    EXPECT_EQ(ReadFile(Main("Point-a.json")), PointText("a", 10));
  }
  ASSERT_TRUE(
      test::Eventually([&] { return filer->WaitSync() && ReadFile(Copy("Point-b.json")) == PointText("b", 20); }));
  EXPECT_EQ(ReadFile(Main("Point-b.json")), PointText("b", 20));
  EXPECT_EQ(told(), (std::vector<std::wstring>{L"No space left on device", L"Read-only file system"}));
  filer->SetWriteFailureHandler(nullptr);
}

}  // namespace
