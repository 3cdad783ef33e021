/*
 * Exercises a batch that writes new contents to temporaries first and puts them in place later,
 * one item at a time. Items are queued, Prepare does the writing, Commit makes a single change
 * visible and SyncFolders comes last; an item's index is its position in the order of the Add
 * calls.
 */
#include "base/FileReplaceBatch.h"

#include "base/TempDir.h"
#include "base/utfconv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  // The directory iterator promises no order, so names are sorted before anyone compares them.
  std::sort(names.begin(), names.end());
  return names;
}

// Items fail one by one; the others go in place, and no temporary is left behind.
TEST(FileReplaceBatch, WritesAndDeletesWithFailuresKeptApart) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  test::WriteFile(dir / "old", "old content");
  test::WriteFile(dir / "doomed", "x");
  const auto w = [&](const std::string& name) { return text::UTF8_UTF16(dir / name); };

  const std::string big(300000, 'b');
  {
    // The inner block ends the batch's life before the last listing: destroying the batch is what
    // removes the temporary of the item that was prepared but not committed.
    fs::FileReplaceBatch batch;
    batch.AddWrite(w("old"), "new content");
    batch.AddWrite(w("missing/x"), "nowhere");
    batch.AddWrite(w("big"), big);
    batch.AddDelete(w("doomed"));
    batch.AddDelete(w("absent"));
    batch.AddWrite(w("never"), "not committed");
    batch.Prepare(true);
    EXPECT_TRUE(batch.Failed(1));
    EXPECT_EQ(batch.GetFailure(1).code, static_cast<unsigned>(ENOENT));
    EXPECT_EQ(batch.GetFailure(1).text, L"open error: file \"" + w("missing/x") + L"\"");
    EXPECT_EQ(test::ReadFile(dir / "old"), "old content");  // nothing in place before Commit

    EXPECT_TRUE(batch.Commit(0));
    EXPECT_FALSE(batch.Commit(1));
    EXPECT_TRUE(batch.Commit(2));
    EXPECT_TRUE(batch.Commit(3));
    EXPECT_FALSE(batch.Commit(4));
    // Deleting a name that does not exist is a failure of that item, and Commit is where it shows.
    EXPECT_EQ(batch.GetFailure(4).code, static_cast<unsigned>(ENOENT));
    EXPECT_EQ(batch.GetFailure(4).text, L"delete error: file \"" + w("absent") + L"\"");
    EXPECT_TRUE(batch.SyncFolders());
    EXPECT_EQ(test::ReadFile(dir / "old"), "new content");
    EXPECT_EQ(test::ReadFile(dir / "big"), big);

    EXPECT_EQ(Names(dir.path()).size(), 3u);  // big, old and the temporary of the item never committed
  }
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"big", "old"}));
}

}  // namespace
