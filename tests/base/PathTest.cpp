#include "base/fspath.h"

#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace std::string_literals;

TEST(Paths, TrailingSeparators) {
  struct Case {
    std::string in, withSlash, withoutSlash;
  };
  const Case cases[] = {
      {"", "/", ""},        {"a", "a/", "a"}, {"a/", "a/", "a"},
      {"a//", "a//", "a/"}, {"/", "/", ""},   {"a\0"s, "a/", "a"},  // a counted terminator is dropped
      {"\0"s, "", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(fs::EnsureTrailingSlash(s), c.withSlash) << c.in;
    s = c.in;
    EXPECT_EQ(fs::EnsureNoTrailingSlash(s), c.withoutSlash) << c.in;
    EXPECT_EQ(fs::EnsureTrailingSlash(std::string(c.in)), c.withSlash);
    EXPECT_EQ(fs::EnsureNoTrailingSlash(std::string(c.in)), c.withoutSlash);
  }
  std::wstring w = L"x";
  EXPECT_EQ(fs::EnsureTrailingSlash(w), L"x/");
  EXPECT_EQ(fs::EnsureNoTrailingSlash(w), L"x");
}

TEST(Paths, Normalisation) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", ""},
      {"a/b/../c", "a/c"},
      {"a/./b", "a/b"},
      {"./a", "a"},
      {".", ""},
      {"a/..", ""},
      {"../a", "../a"},
      {"../../a/..", "../.."},
      {"a/b/../../..", ".."},
      {"/a/..", "/"},
      {"/..", "/.."},
      {"/.", "/"},
      {"/", "/"},
      {"/a/b/./c/", "/a/b/c/"},
      {"a/b/.", "a/b"},
      {"a//b", "a//b"},
      {"a//../b", "a/b"},
      {"a\\b\\..\\c", "a/c"},
      {"//srv/share/a/../b", "//srv/share/b"},
      {"//srv/share/..", "//srv/share/.."},
      {"//srv/share/", "//srv/share/"},
      {"//srv/share", "//srv/share"},
      {"\\\\srv\\share\\x", "//srv/share/x"},
      {"C:/a/../b", "C:/b"},
      {"C:", "C:"},
      {"C:a/../b", "C:b"},
  };
  for (const Case& c : cases) {
    std::string narrow = c.in;
    EXPECT_EQ(fs::EnsureNormalizedFilePath(narrow), c.out) << c.in;
    std::wstring wide(narrow.size(), L' ');
    wide.assign(c.in, c.in + std::string(c.in).size());
    EXPECT_EQ(fs::EnsureNormalizedFilePath(wide), std::wstring(c.out, c.out + std::string(c.out).size())) << c.in;
  }
  // Names that are not UTF-8 keep their bytes.
  std::string raw = "/d/\xff\xfe/../f\xe9";
  EXPECT_EQ(fs::EnsureNormalizedFilePath(raw), "/d/f\xe9");
  std::wstring cyr = L"/папка/./файл";
  EXPECT_EQ(fs::EnsureNormalizedFilePath(cyr), L"/папка/файл");
}

TEST(Paths, SplitLastNameParent) {
  using V = std::vector<std::string>;
  EXPECT_EQ(fs::SplitPath("a/b/c"s, '/'), (V{"a", "b", "c"}));
  EXPECT_EQ(fs::SplitPath("/a/"s, '/'), (V{"", "a"}));
  EXPECT_EQ(fs::SplitPath("a//b"s, '/'), (V{"a", "", "b"}));
  EXPECT_EQ(fs::SplitPath(""s, '/'), V{});
  EXPECT_EQ(fs::SplitPath(L"x;y"s, L';'), (std::vector<std::wstring>{L"x", L"y"}));

  struct Case {
    std::string in, last, parent;
  };
  const Case cases[] = {
      {"/a/b", "b", "/a"}, {"/a/b/", "b", "/a/b"}, {"/", "", ""},     {"name", "", ""},
      {"/a", "a", ""},     {"", "", ""},           {"a/b", "b", "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs::GetLastName(c.in), c.last) << c.in;
    EXPECT_EQ(fs::GetFileParentPath(c.in), c.parent) << c.in;
  }
  EXPECT_EQ(fs::GetLastName(L"/x/файл"s), L"файл");
  EXPECT_EQ(fs::GetFileParentPathW(L"файл"), L"");
}

TEST(Paths, SmallHelpers) {
  EXPECT_EQ(fs::GetFilePathSlashChar(), '/');
  EXPECT_EQ(fs::GetFilePathSlashCharW(), L'/');
  EXPECT_NE(fs::CompareFileNames("a", "A"), 0);
  EXPECT_EQ(fs::CompareFileNames(L"a", L"a"), 0);
  EXPECT_LT(fs::CompareFileNames("a", "b"), 0);

  std::string t = "a:b*c?d";
  EXPECT_EQ(fs::FilterSpecialCharacters(t, ":*?"), "abcd");
  std::wstring wt = L"<x>";
  EXPECT_EQ(fs::FilterSpecialCharacters(wt, L"<>"), L"x");

  EXPECT_EQ(fs::FindFirstSlash("a\\b/c"), 1u);
  EXPECT_EQ(fs::FindFirstSlash("ab/c\\"), 2u);
  EXPECT_EQ(fs::FindFirstSlash(L"abc"), std::string::npos);
  EXPECT_EQ(fs::FindFirstSlash(""), std::string::npos);
}

TEST(Paths, Join) {
  struct Case {
    std::string base, part, out;
  };
  const Case cases[] = {
      {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a//b"}, {"a", "b/", "a/b"}, {"", "b", "/b"}, {"a", "", "a/"},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::JoinPaths(c.base, c.part), c.out) << c.base << "|" << c.part;
  EXPECT_EQ(fs::JoinPaths("/etc"s, "x", "y.conf"s), "/etc/x/y.conf");
  EXPECT_EQ(fs::JoinPaths(L"/d", L"e"), L"/d/e");
}

TEST(Paths, ExistenceTests) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  test::WriteFile(dir / "file", "x");
  ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str()), 0);

  EXPECT_TRUE(fs::IsFileSystemPathExists(dir.path()));
  EXPECT_TRUE(fs::IsFileSystemPathIsDirectory(dir.path()));
  EXPECT_TRUE(fs::IsFileSystemPathExists(dir / "file"));
  EXPECT_FALSE(fs::IsFileSystemPathIsDirectory(dir / "file"));
  EXPECT_TRUE(fs::exists(dir / "file"));
  EXPECT_FALSE(fs::IsFileSystemPathExists(dir / "missing"));
  EXPECT_FALSE(fs::IsFileSystemPathExists(dir / "dangling"));
  EXPECT_FALSE(fs::IsFileSystemPathExists(dir / "file/below"));

  const std::wstring wideDir(dir.path().begin(), dir.path().end());
  ASSERT_TRUE(fs::CreateFoldersForPath(wideDir + L"/каталог"));
  EXPECT_TRUE(fs::IsFileSystemPathIsDirectory(wideDir + L"/каталог"));
  EXPECT_TRUE(fs::IsFileSystemPathExists(dir / "каталог"));
}

TEST(Paths, ExistenceWithoutSearchPermission) {
  if (test::IsRoot()) GTEST_SKIP() << "root passes every permission check";
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  ASSERT_TRUE(fs::CreateFoldersForPath(dir / "locked/inner"));
  ASSERT_EQ(chmod((dir / "locked").c_str(), 0600), 0);
  EXPECT_FALSE(fs::IsFileSystemPathExists(dir / "locked/inner"));
  EXPECT_FALSE(fs::IsFileSystemPathIsDirectory(dir / "locked/inner"));
  EXPECT_FALSE(fs::CreateFoldersForPath(dir / "locked/inner/more"));
}

TEST(Paths, CreateFolderChains) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  EXPECT_TRUE(fs::CreateFoldersForPath(dir / "x/y/z/"));
  EXPECT_TRUE(fs::IsFileSystemPathIsDirectory(dir / "x"));
  EXPECT_TRUE(fs::IsFileSystemPathIsDirectory(dir / "x/y/z"));
  EXPECT_TRUE(fs::CreateFoldersForPath(dir / "x/y/z"));  // already there
  EXPECT_TRUE(fs::CreateFoldersForPath(dir / "p\\q"));   // backslash separates too
  EXPECT_TRUE(fs::IsFileSystemPathIsDirectory(dir / "p\\q"));

  test::WriteFile(dir / "f", "");
  EXPECT_FALSE(fs::CreateFoldersForPath(dir / "f/sub"));
  EXPECT_FALSE(fs::CreateFoldersForPath(dir / "f"));

  EXPECT_FALSE(fs::CreateFoldersForPath(""));
  EXPECT_FALSE(fs::CreateFoldersForPath("//"));
  // The server or share of a network path is never created.
  EXPECT_FALSE(fs::CreateFoldersForPath("//no-such-server-ic/no-share/dir"));
  EXPECT_FALSE(fs::CreateFoldersForPath("\\\\no-such-server-ic\\no-share"));
}

TEST(Paths, RunningModuleName) {
  const std::string withPath = fs::GetRunningModuleName(true, false);
  const std::string bare = fs::GetRunningModuleName(false, true);
  EXPECT_EQ(bare, "test_base");
  ASSERT_FALSE(withPath.empty());
  EXPECT_EQ(withPath[0], '/');
  EXPECT_EQ(fs::GetLastName(withPath), "test_base");
  EXPECT_TRUE(fs::IsFileSystemPathIsDirectory(fs::GetFileParentPath(withPath)));
  EXPECT_EQ(fs::GetRunningModuleNameW(false, false), L"test_base");
  std::wstring w;
  fs::GetRunningModuleName(w, true, true);
  EXPECT_EQ(w, std::wstring(withPath.begin(), withPath.end()));
}
