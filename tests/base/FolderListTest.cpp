/*
 * Checks a folder listing put together from two template choices: a filter that decides by name
 * and a wrapper that picks the container. The constructor does the whole listing, so a test builds
 * a Dir::List and then reads GetErrorCode and GetContainer. The fixture supplies a temporary
 * folder, and the helpers cut listed paths back to names. Sets and maps come sorted and are
 * compared directly, while a vector keeps the order of delivery and goes through Sorted when
 * several names are expected.
 */
#include "base/DirList.h"

#include "base/StatFailure.h"
#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// Widens byte by byte, which is right only for ASCII names and paths.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The names (the part after the folder and separator) of listed paths, in the listed order.
template <class Range>
std::vector<std::wstring> Names(const Range& paths, const std::wstring& folder) {
  std::vector<std::wstring> out;
  for (const auto& item : paths) {
    std::wstring path;
    // Map elements are pairs with the path as key, set and vector elements are the path itself;
    // choosing at compile time lets one helper serve all three.
    if constexpr (requires { item.first; }) path = item.first;
    else path = item;
    // The cut below relies on this prefix: for folder "/t" and path "/t/a" it drops 3 characters
    // and leaves "a".
    EXPECT_EQ(path.compare(0, folder.size() + 1, folder + L"/"), 0) << std::string(path.begin(), path.end());
    out.push_back(path.substr(folder.size() + 1));
  }
  return out;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class FolderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works with an empty
    // m_folder.
    ASSERT_TRUE(m_dir.ok());
    m_folder = W(m_dir.path());
  }
  void File(const std::string& name, const std::string& content = "x") { test::WriteFile(m_dir / name, content); }
  void Folder(const std::string& name) { ASSERT_EQ(mkdir((m_dir / name).c_str(), 0755), 0); }
  // The target is stored as given, so a relative one such as "sub" is looked up from the folder
  // that holds the link.
  void Link(const std::string& target, const std::string& name) {
    ASSERT_EQ(symlink(target.c_str(), (m_dir / name).c_str()), 0);
  }

  test::TempDir m_dir;
  std::wstring m_folder;
};

TEST_F(FolderListTest, SetIsSortedByCodePointAndVectorHoldsTheSameEntries) {
  File("a");
  File("B");
  File("c");
  Dir::List<Dir::AddAllNamesFilter, Dir::SetContainerWrapper> set(m_folder, Dir::ListFiles);
  EXPECT_EQ(set.GetErrorCode(), 0);
  // Capitals come first by code point: B is 66 and a is 97.
  EXPECT_EQ(Names(*set.GetContainer(), m_folder), (std::vector<std::wstring>{L"B", L"a", L"c"}));

  // The folder is passed as a plain pointer here and as a string above, so both ways to construct
  // a list are covered.
  Dir::List<Dir::AddAllNamesFilter, Dir::VectorContainerWrapper> vec(m_folder.c_str(), Dir::ListFiles);
  EXPECT_EQ(vec.GetErrorCode(), 0);
  EXPECT_EQ(Sorted(Names(*vec.GetContainer(), m_folder)), (std::vector<std::wstring>{L"B", L"a", L"c"}));
}

TEST_F(FolderListTest, FlagsChooseFilesFoldersAndDotEntries) {
  File("plain");
  File(".hidden");
  Folder("sub");
  // A link to a folder is expected under ListFiles and not under ListFolders, so code that
  // descends into listed folders does not follow it.
  Link("sub", "linkToFolder");
  struct Case {
    unsigned int flags;
    std::vector<std::wstring> names;
  };
  // Dot entries depend on their own flag: ListFolders alone gives just "sub". No flags at all give
  // an empty listing, not an error.
  const Case cases[] = {
      {Dir::ListFiles, {L".hidden", L"linkToFolder", L"plain"}},
      {Dir::ListFolders, {L"sub"}},
      {Dir::ListDotFolders, {L".", L".."}},
      {Dir::ListFolders | Dir::ListDotFolders, {L".", L"..", L"sub"}},
      {Dir::ListFiles | Dir::ListFolders | Dir::ListDotFolders,
       {L".", L"..", L".hidden", L"linkToFolder", L"plain", L"sub"}},
      {0, {}},
  };
  for (const Case& c : cases) {
    Dir::List<Dir::AddAllNamesFilter, Dir::SetContainerWrapper> list(m_folder, c.flags);
    EXPECT_EQ(list.GetErrorCode(), 0) << c.flags;
    EXPECT_EQ(Names(*list.GetContainer(), m_folder), c.names) << "flags " << c.flags;
  }
}

TEST_F(FolderListTest, RegexMaskMatchesWholeNameIgnoringCase) {
  // LOG and log must exist side by side, which needs a file system that tells case apart.
  File("LOG");
  File("log1");
  File("xlog");
  Folder("log");
  Dir::List<Dir::AddByRegexFilter, Dir::SetContainerWrapper> list(m_folder, L"log", Dir::ListFiles);
  // The folder "log" matches the mask too, but ListFiles leaves it out; "log1" and "xlog" match
  // only in part.
  EXPECT_EQ(Names(*list.GetContainer(), m_folder), (std::vector<std::wstring>{L"LOG"}));

  // The flags admit folders this time, yet "log" and "LOG" drop out because the mask asks for at
  // least one digit.
  Dir::List<Dir::AddByRegexFilter, Dir::VectorContainerWrapper> digits(m_folder.c_str(), L"log[0-9]+",
                                                                       Dir::ListFiles | Dir::ListFolders);
  EXPECT_EQ(Names(*digits.GetContainer(), m_folder), (std::vector<std::wstring>{L"log1"}));
}

TEST_F(FolderListTest, RegexListWithoutMaskIsEmptyAndMalformedMaskThrows) {
  File("a");
  Folder("b");
  // Without a mask the regex filter lets nothing through, the opposite of AddAllNamesFilter, which
  // then takes every name.
  Dir::List<Dir::AddByRegexFilter, Dir::VectorContainerWrapper> list(m_folder, Dir::ListFiles | Dir::ListFolders);
  EXPECT_EQ(list.GetErrorCode(), 0);
  EXPECT_TRUE(list.GetContainer()->empty());

  using RegexSet = Dir::List<Dir::AddByRegexFilter, Dir::SetContainerWrapper>;
  // The exception leaves the constructor, so there is no list to ask for an error code.
  EXPECT_THROW(RegexSet(m_folder, L"(unclosed", Dir::ListFiles), std::regex_error);
}

// Callers such as the storage clearing its "*.json" files delete whatever a masked listing
// returns, so the mask must keep every other name out.
TEST_F(FolderListTest, WildcardMaskListsOnlyMatchingNamesAndDeletingTheListingSparesTheRest) {
  // Near misses around the mask: ".json" matches since a star may stand for nothing, "fjson" lacks
  // the dot, "c.json.bak" goes on after the match and "d.JSON" differs in case.
  for (const char* name : {"a.json", "b.json", ".json", "c.json.bak", "d.JSON", "json", "e.txt", "fjson"}) File(name);
  Folder("dir.json");
  // The two adjacent literals join into the single mask "*.json". The folder "dir.json" fits it
  // and is kept out by the flags alone.
  Dir::List<Dir::AddAllNamesFilter, Dir::VectorContainerWrapper> list(m_folder,
                                                                      L"*"
                                                                      L".json",
                                                                      Dir::ListFiles);
  EXPECT_EQ(list.GetErrorCode(), 0);
  EXPECT_EQ(Sorted(Names(*list.GetContainer(), m_folder)), (std::vector<std::wstring>{L".json", L"a.json", L"b.json"}));

  // Listed paths include the folder, so they can be handed to DelFile as they are.
  for (const std::wstring& path : *list.GetContainer()) EXPECT_TRUE(fs::fsys->DelFile(path.c_str()));
  Dir::List<Dir::AddAllNamesFilter, Dir::SetContainerWrapper> rest(m_folder, Dir::ListFiles | Dir::ListFolders);
  EXPECT_EQ(Names(*rest.GetContainer(), m_folder),
            (std::vector<std::wstring>{L"c.json.bak", L"d.JSON", L"dir.json", L"e.txt", L"fjson", L"json"}));
}

TEST(FolderListFilter, WildcardMatching) {
  struct Case {
    const wchar_t* mask;
    const wchar_t* name;
    bool match;
  };
  // A star takes any run of characters, even none, and a question mark exactly one. "a*b*c" fits
  // "aXbYbZc" but not "aXbYcZ", where Z is left over after the last c. Brackets stand for
  // themselves.
  const Case cases[] = {
      {L"*.zip", L"20240101.zip", true},
      {L"*.zip", L"a.zip.tmp", false},
      {L"*.zip", L"a.ZIP", false},
      {L"*", L"anything", true},
      {L"*", L".hidden", true},
      {L"a?c", L"abc", true},
      {L"a?c", L"ac", false},
      {L"a*b*c", L"aXbYbZc", true},
      {L"a*b*c", L"aXbYcZ", false},
      {L"**x", L"x", true},
      {L"name", L"name", true},
      {L"name", L"names", false},
      {L"", L"a", false},
      {L"*.*", L"noext", false},
      {L"[a].txt", L"[a].txt", true},
      {L"[a].txt", L"a.txt", false},
  };
  for (const Case& c : cases) {
    Dir::AddAllNamesFilter filter(c.mask);
    EXPECT_EQ(filter.CheckToAddName(c.name), c.match)
        << testing::PrintToString(std::wstring(c.mask)) << " on " << testing::PrintToString(std::wstring(c.name));
  }
  EXPECT_TRUE(Dir::AddAllNamesFilter().CheckToAddName(L"whatever"));
}

TEST_F(FolderListTest, MapHoldsDescriptionsAndContainerOutlivesTheListing) {
  File("five", "12345");
  Folder("sub");
  // Declared outside the block so that it still holds the container after the list that filled it
  // is gone.
  Dir::List<Dir::AddAllNamesFilter, Dir::MapContainerWrapper>::Pointer kept;
  {
    Dir::List<Dir::AddByRegexFilter, Dir::MapContainerWrapper> list(m_folder, L".*", Dir::ListFiles | Dir::ListFolders);
    EXPECT_EQ(list.GetErrorCode(), 0);
    kept = list.GetContainer();
  }
  ASSERT_EQ(kept->size(), 2u);
  const fs::FileDescription& five = kept->at(m_folder + L"/five");
  EXPECT_EQ(five.size, 5u);
  EXPECT_EQ(five.attributes & fs::AttribDirectory, 0u);
  EXPECT_NE(five.lastWriteTime.sec, 0);
  EXPECT_NE(kept->at(m_folder + L"/sub").attributes & fs::AttribDirectory, 0u);
}

TEST_F(FolderListTest, FolderPathIsNormalisedWithoutDoubledSeparator) {
  File("f");
  Folder("sub");
  // Both spellings lead back to m_folder, so the listed path must be exactly m_folder plus "/f".
  for (const std::wstring& given : {m_folder + L"/", m_folder + L"/./sub/../"}) {
    Dir::List<Dir::AddAllNamesFilter, Dir::VectorContainerWrapper> list(given, Dir::ListFiles);
    EXPECT_EQ(list.GetErrorCode(), 0);
    EXPECT_EQ(*list.GetContainer(), std::vector<std::wstring>{m_folder + L"/f"});
  }
}

TEST_F(FolderListTest, FailuresGiveTheSystemErrorCode) {
  File("file");
  Dir::List<Dir::AddAllNamesFilter, Dir::VectorContainerWrapper> missing(m_folder + L"/none", Dir::ListFiles);
  EXPECT_EQ(missing.GetErrorCode(), ENOENT);
  // The container is dereferenced after a failure too, so it has to be empty rather than null.
  EXPECT_TRUE(missing.GetContainer()->empty());

  Dir::List<Dir::AddAllNamesFilter, Dir::SetContainerWrapper> notFolder(m_folder + L"/file", Dir::ListFiles);
  EXPECT_EQ(notFolder.GetErrorCode(), ENOTDIR);
  EXPECT_TRUE(notFolder.GetContainer()->empty());

  // Root passes permission checks, so the expected EACCES would not occur for it.
  if (!test::IsRoot()) {
    Folder("closed");
    chmod((m_dir / "closed").c_str(), 0);
    Dir::List<Dir::AddAllNamesFilter, Dir::SetContainerWrapper> closed(m_folder + L"/closed", Dir::ListFiles);
    EXPECT_EQ(closed.GetErrorCode(), EACCES);
    EXPECT_TRUE(closed.GetContainer()->empty());
  }
}

// An entry whose status cannot be read leaves the listing incomplete: the listing says so with
// the entry's code, so that nobody takes it for the whole folder.
TEST_F(FolderListTest, UnreadableEntryEndsTheListingWithItsCode) {
  File("f");
  File("unreadable");
  // Must be in place before the list is constructed, because the constructor reads the entries at
  // once.
  test::StatFailure failure("unreadable", EIO);
  Dir::List<Dir::AddAllNamesFilter, Dir::VectorContainerWrapper> list(m_folder, Dir::ListFiles);
  EXPECT_EQ(list.GetErrorCode(), EIO);
  // Only entries delivered before the broken one can be there, and never the broken one.
  for (const std::wstring& name : Names(*list.GetContainer(), m_folder)) EXPECT_EQ(name, L"f");
}

// Links to nowhere, FIFOs and sockets are entries like any other, marked as neither file nor
// folder; a link to a file is a file. The listing is complete.
TEST_F(FolderListTest, EntriesThatAreNeitherFileNorFolderAreMarked) {
  File("f");
  Link("f", "to-file");
  Link("nowhere", "dangling");
  // A link to itself cannot be resolved, and neither can the dangling one. Both are still expected
  // as entries with code 0, unlike the EIO case, which ends the listing.
  Link("loop", "loop");
  ASSERT_EQ(mkfifo((m_dir / "pipe").c_str(), 0600), 0);
  Dir::List<Dir::AddAllNamesFilter, Dir::MapContainerWrapper> list(m_folder, Dir::ListFiles);
  EXPECT_EQ(list.GetErrorCode(), 0);
  // The map is walked in path order, so both vectors fill up sorted and need no sorting of their
  // own.
  std::vector<std::wstring> other, plain;
  for (const auto& [path, description] : *list.GetContainer())
    ((description.attributes & fs::AttribOther) != 0 ? other : plain).push_back(path.substr(m_folder.size() + 1));
  EXPECT_EQ(other, (std::vector<std::wstring>{L"dangling", L"loop", L"pipe"}));
  EXPECT_EQ(plain, (std::vector<std::wstring>{L"f", L"to-file"}));
}

TEST(FolderListRoot, RootPathsHaveOneSeparator) {
  Dir::List<Dir::AddAllNamesFilter, Dir::SetContainerWrapper> list(L"/", Dir::ListFolders);
  // The test does not control what the root holds, so it rules out only ENOENT and asks for at
  // least one folder.
  EXPECT_NE(list.GetErrorCode(), ENOENT);
  EXPECT_FALSE(list.GetContainer()->empty());
  for (const std::wstring& path : *list.GetContainer()) {
    // Fatal, because the checks below read the second character. A root joined with a separator of
    // its own would show up as "//name".
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[0], L'/');
    EXPECT_NE(path[1], L'/');
  }
}

}  // namespace
