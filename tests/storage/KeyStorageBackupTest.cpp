/*
 * Tests the storage backup at three levels: the decisions when it is due and when it may run, the
 * cleanup of old archives in a temporary folder, and a whole backup written into an in-memory
 * archive. Every time is passed in as an argument, so the expected results do not depend on the
 * clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "FilerTestSupport.h"
#include "storage/KeyStorageBackup.h"

namespace {

using DateTime::UnpackedValue;
namespace Backup = Storage::Backup;

UnpackedValue At(std::uint16_t y, std::uint16_t mo, std::uint16_t d, std::uint16_t h, std::uint16_t mi,
                 std::uint16_t s) {
  UnpackedValue t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return t;
}

TEST(StorageBackup, WhenABackupIsDueAndRuns) {
  const UnpackedValue last = At(2024, 5, 1, 10, 30, 0);
  // Periods are slots of the clock, not elapsed time: 29 minutes within hour 10 are too few, yet
  // 30 minutes suffice once hour 11 begins.
  EXPECT_FALSE(Backup::BecomesDue(At(2024, 5, 1, 10, 59, 0), last, 1));
  EXPECT_TRUE(Backup::BecomesDue(At(2024, 5, 1, 11, 0, 0), last, 1));
  EXPECT_FALSE(Backup::BecomesDue(At(2024, 5, 1, 11, 0, 0), last, 2));  // 10/2 == 11/2
  EXPECT_TRUE(Backup::BecomesDue(At(2024, 5, 1, 12, 0, 0), last, 2));
  // Hours 10 and 0 both fall into slot 0 of 24, so the new date alone makes this due.
  EXPECT_TRUE(Backup::BecomesDue(At(2024, 5, 2, 0, 0, 0), last, 24));
  EXPECT_TRUE(Backup::BecomesDue(At(2024, 5, 1, 11, 0, 0), last, 0));  // a period of 0 counts as 1

  const UnpackedValue due = At(2024, 5, 1, 11, 0, 0);
  // The arguments are now, the time the backup became due and the last change. Here it waits: due
  // for 30 s, with a change 5 s ago.
  EXPECT_FALSE(Backup::Runs(At(2024, 5, 1, 11, 0, 30), due, At(2024, 5, 1, 11, 0, 25)));
  EXPECT_TRUE(Backup::Runs(At(2024, 5, 1, 11, 1, 1), due, At(2024, 5, 1, 11, 1, 0)));    // due for 61 s
  EXPECT_TRUE(Backup::Runs(At(2024, 5, 1, 11, 0, 30), due, At(2024, 5, 1, 11, 0, 19)));  // quiet for 11 s
  EXPECT_TRUE(Backup::Runs(At(2024, 5, 1, 11, 0, 30), due, UnpackedValue()));            // never changed
}

TEST(StorageBackup, OldBackupsGoUnlessOnlyOneIsLeft) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::wstring folder = text::UTF8_UTF16(dir.path());
  const std::int64_t limit = At(2024, 5, 1, 0, 0, 0).GetDateAsInteger();

  test::WriteFile(dir / "20240101-000000.zip", "z");
  Backup::DeleteFilesBefore(folder, limit);
  EXPECT_EQ(test::Files(dir.path()), std::vector<std::string>{"20240101-000000.zip"});

  test::WriteFile(dir / "20240102-000000.zip", "z");
  test::WriteFile(dir / "20240501-000000.zip", "z");
  test::WriteFile(dir / "manual.zip", "z");
  test::WriteFile(dir / "20240101-000000.txt", "z");
  // Both January zips go. The one dated on the limit day stays, as do the zip without a date in
  // its name and the dated file that is no zip.
  Backup::DeleteFilesBefore(folder, limit);
  EXPECT_EQ(test::Files(dir.path()),
            (std::vector<std::string>{"20240101-000000.txt", "20240501-000000.zip", "manual.zip"}));
}

// Entries named by the file-name rule, every value that is not memory-only, permanent or not.
TEST(StorageBackup, WritesEveryValueThroughTheArchiver) {
  // The caller of CreateArchive owns the archive and may destroy it, so the results go through raw
  // pointers into the Archiver, which lives until the checks.
  struct Archive : Storage::IArchive {
    std::map<std::wstring, std::string>* entries;
    std::wstring* path;
    ErrInfo Open(const std::wstring& zip) override {
      *path = zip;
      return ERR_INFO();
    }
    ErrInfo AddFile(const void* data, std::uint64_t size, const std::wstring& name) override {
      (*entries)[name] = std::string(static_cast<const char*>(data), size);
      return ERR_INFO();
    }
    ErrInfo Close() override { return ERR_INFO(); }
  };
  struct Archiver : Storage::IArchiver {
    std::map<std::wstring, std::string> entries;
    std::wstring path;
    std::unique_ptr<Storage::IArchive> CreateArchive() override {
      auto archive = std::make_unique<Archive>();
      archive->entries = &entries;
      archive->path = &path;
      return archive;
    }
  };
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  auto storage = Storage::CreateKeyStorage();
  storage->SetAnyTypeValue(L"a/b", test::MakePoint(1), nullptr);
  storage->SetAnyTypeValue(L"n", test::MakeCounter(2), nullptr);
  storage->SetAnyTypeValue(L"hidden", test::MakeLabel(L"x"), nullptr);
  Archiver archiver;
  test::RecordingDebugLog log;
  // The set holds type ids, not keys: "hidden" is left out because its value is a Label.
  const std::set<std::wstring> memoryOnly{L"Label"};
  Backup::Write(archiver, *storage, text::UTF8_UTF16(dir.path()), &memoryOnly, At(2024, 5, 1, 11, 2, 3), 30, &log);
  EXPECT_EQ(archiver.path, text::UTF8_UTF16(dir / "20240501-110203.zip"));
  ASSERT_EQ(archiver.entries.size(), 2u);
  const std::wstring key = L"a/b";
  // An entry is named by type id, hyphen and key, with "/" written as ".S", so Point and "a/b"
  // give "Point-a.Sb.json".
  EXPECT_EQ(archiver.entries[L"Point-a.Sb.json"], test::MakePoint(1)->Serialize(&key));
  EXPECT_TRUE(archiver.entries.count(L"Counter-n.json"));
  EXPECT_TRUE(log.Contains(L"Backup to " + archiver.path + L" elapsed: "));
  EXPECT_TRUE(log.Contains(L"Cleanup in "));
}

}  // namespace
