#include "base/FileOverwriteBatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/utfconv.h"

namespace {

ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Each kind of item over each kind of entry: a file keeps its inode (no rename, its blocks are
// reused), a longer text is cut to the new length, a link keeps pointing at its rewritten file,
// what is no regular file gives way, and failures stay with their own item.
TEST(FileOverwriteBatch, WritesInPlaceCreatesDeletesAndKeepsFailuresApart) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const auto w = [&](const std::string& name) { return text::UTF8_UTF16(dir / name); };
  test::WriteFile(dir / "shrinks", std::string(5000, 'o'));
  test::WriteFile(dir / "grows", "ab");
  test::WriteFile(dir / "target", "old target");
  std::filesystem::create_symlink(dir / "target", dir / "link");
  test::WriteFile(dir / "doomed", "x");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  const ino_t shrinks = Inode(dir / "shrinks"), grows = Inode(dir / "grows");

  const std::string big(300000, 'b');
  fs::FileOverwriteBatch batch;
  batch.AddWrite(w("shrinks"), "short");
  batch.AddWrite(w("grows"), big);
  batch.AddWrite(w("link"), "new target");
  batch.AddWrite(w("fresh"), "created");
  batch.AddWrite(w("fifo"), "now a file");
  batch.AddDelete(w("doomed"));
  batch.AddDelete(w("absent"));
  batch.AddWrite(w("missing/x"), "nowhere");
  std::vector<bool> reported(batch.Size(), false);
  batch.Apply([&](std::size_t i) { reported[i] = true; });
  EXPECT_EQ(reported, std::vector<bool>(batch.Size(), true));

  for (std::size_t i = 0; i < 6; ++i) EXPECT_FALSE(batch.Failed(i)) << i;
  EXPECT_EQ(test::ReadFile(dir / "shrinks"), "short");
  EXPECT_EQ(test::ReadFile(dir / "grows"), big);
  EXPECT_EQ(Inode(dir / "shrinks"), shrinks);
  EXPECT_EQ(Inode(dir / "grows"), grows);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
  EXPECT_EQ(test::ReadFile(dir / "target"), "new target");
  EXPECT_EQ(test::ReadFile(dir / "fresh"), "created");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "fifo"));
  EXPECT_EQ(test::ReadFile(dir / "fifo"), "now a file");
  EXPECT_FALSE(std::filesystem::exists(dir / "doomed"));

  EXPECT_TRUE(batch.Failed(6));
  EXPECT_EQ(batch.GetFailure(6).code, static_cast<unsigned>(ENOENT));
  EXPECT_EQ(batch.GetFailure(6).text, L"delete error: file \"" + w("absent") + L"\"");
  EXPECT_TRUE(batch.Failed(7));
  EXPECT_EQ(batch.GetFailure(7).code, static_cast<unsigned>(ENOENT));
  EXPECT_EQ(batch.GetFailure(7).text, L"open error: file \"" + w("missing/x") + L"\"");

  for (const auto barrier : {fs::FileOverwriteBatch::Barrier::EachFile, fs::FileOverwriteBatch::Barrier::FileSystem})
    EXPECT_TRUE(batch.Sync(barrier));
}

// A batch large enough to be shared by several threads writes every file once.
TEST(FileOverwriteBatch, LargeBatchWritesEveryFile) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::vector<std::string> texts;
  for (int i = 0; i < 700; ++i) texts.push_back("value " + std::to_string(i));
  fs::FileOverwriteBatch batch;
  for (int i = 0; i < 700; ++i) batch.AddWrite(text::UTF8_UTF16(dir / std::to_string(i)), texts[std::size_t(i)]);
  batch.Apply();
  EXPECT_TRUE(batch.Sync(fs::FileOverwriteBatch::Barrier::EachFile));
  for (int i = 0; i < 700; ++i) {
    EXPECT_FALSE(batch.Failed(std::size_t(i)));
    EXPECT_EQ(test::ReadFile(dir / std::to_string(i)), texts[std::size_t(i)]);
  }
}

// A sync that fails leaves its files to the next one: the owner's retry makes them durable
// instead of passing with nothing to do. A FIFO put in a written file's place cannot be synced.
TEST(FileOverwriteBatch, FailedSyncIsRetriedOnTheSameFiles) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  fs::FileOverwriteBatch batch;
  batch.AddWrite(text::UTF8_UTF16(dir / "value"), "text");
  batch.Apply();
  ASSERT_FALSE(batch.Failed(0));
  ASSERT_EQ(::unlink((dir / "value").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "value").c_str(), 0644), 0);
  EXPECT_FALSE(batch.Sync(fs::FileOverwriteBatch::Barrier::EachFile));
  EXPECT_EQ(batch.GetSyncFailure().text, L"flush error: file \"" + text::UTF8_UTF16(dir / "value") + L"\"");
  EXPECT_FALSE(batch.Sync(fs::FileOverwriteBatch::Barrier::EachFile));
  ASSERT_EQ(::unlink((dir / "value").c_str()), 0);
  test::WriteFile(dir / "value", "text");
  EXPECT_TRUE(batch.Sync(fs::FileOverwriteBatch::Barrier::EachFile));
}

}  // namespace
