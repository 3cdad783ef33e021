/*
 * Runs the file system interface against real files in a temporary folder: opening, reading,
 * seeking, times, attributes, searches, copies and share paths. Calls tell success by their result
 * and leave an errno value in GetLastError, which the file system object, a file and a finder each
 * answer for themselves. IFS hands out files and finders, and the tests give them back with
 * Destroy, which also clears the pointer, or with delete. The share path and handle table tests
 * build their own implFS; the others go through the one process-wide object.
 */
#include "base/fsapi.h"
#include "base/implFS.h"
#include "base/utfconv.h"

#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

mode_t CurrentUmask() {
  // The mask can be read only by setting a new one, so the old value goes back at once. In
  // between, a file created by another thread would get no mask.
  const mode_t m = umask(0);
  umask(m);
  return m;
}

mode_t ModeOf(const std::string& path) {
  // Starting from zeros makes a failed stat come out as mode 0. The mask on return drops the file
  // type and keeps the permission and special bits.
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Needs the /proc of Linux. The iterator's own descriptor is counted as well, which cancels out
// when two counts are compared.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

class FsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.ok()); }
  // Calling the operator by name turns the handle into a plain pointer that can be compared and
  // passed on.
  fs::IFS* FS() { return fs::fsys.operator->(); }

  test::TempDir dir;
};

}  // namespace

TEST_F(FsTest, OpenFailuresSetTheLastError) {
  test::WriteFile(dir / "exists", "x");
  struct Case {
    std::string name;
    std::uint32_t flags;
    std::int64_t code;
  };
  // The order matters: the last row leaves ENOTDIR behind, and the checks after the loop expect to
  // find it unchanged.
  const Case cases[] = {
      {"missing", fs::OpenRead, ENOENT},
      {"exists", fs::OpenWrite | fs::OpenCreateNew, EEXIST},
      {"missing", fs::OpenWrite | fs::OpenExistingOnly, ENOENT},
      {"no/folder", fs::OpenWrite | fs::OpenTruncate, ENOENT},
      {"exists/below", fs::OpenRead, ENOTDIR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FS()->OpenFile((dir / c.name).c_str(), c.flags), nullptr) << c.name;
    EXPECT_EQ(FS()->GetLastError(), c.code) << c.name;
  }
  // Without access nothing happens, and the previous error stays.
  EXPECT_EQ(FS()->OpenFile((dir / "exists").c_str(), 0), nullptr);
  // OpenTruncate does not count as access by itself, so the file must keep its "x".
  EXPECT_EQ(FS()->OpenFile((dir / "exists").c_str(), fs::OpenTruncate), nullptr);
  EXPECT_EQ(FS()->GetLastError(), ENOTDIR);
  EXPECT_EQ(test::ReadFile(dir / "exists"), "x");
}

TEST_F(FsTest, OpenWithoutPermission) {
  if (test::IsRoot()) GTEST_SKIP() << "root passes every permission check";
  test::WriteFile(dir / "secret", "x");
  ASSERT_EQ(chmod((dir / "secret").c_str(), 0), 0);
  EXPECT_EQ(FS()->OpenFile((dir / "secret").c_str(), fs::OpenRead), nullptr);
  EXPECT_EQ(FS()->GetLastError(), EACCES);
}

TEST_F(FsTest, OpenModesTruncateKeepAndCreate) {
  test::WriteFile(dir / "f", "hello");
  // OpenWrite alone neither empties the file nor moves to its end: writing one byte at position 0
  // turns "hello" into "Jello".
  fs::IFile* f = FS()->OpenFile((dir / "f").c_str(), fs::OpenWrite);
  ASSERT_NE(f, nullptr);
  // Starts at 99 so that the 0 expected below has to come from the call.
  std::uint64_t pos = 99;
  ASSERT_TRUE(f->GetPointer(pos));
  EXPECT_EQ(pos, 0u);
  std::uint32_t n = 0;
  ASSERT_TRUE(f->Write("J", 1, n));
  fs::Destroy(f);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(test::ReadFile(dir / "f"), "Jello");

  f = FS()->OpenFile((dir / "f").c_str(), fs::OpenWrite | fs::OpenTruncate);
  ASSERT_NE(f, nullptr);
  fs::Destroy(f);
  EXPECT_EQ(test::ReadFile(dir / "f"), "");

  // An existing-only open with truncation empties too; create-new makes a fresh file.
  test::WriteFile(dir / "f", "abc");
  f = FS()->OpenFile((dir / "f").c_str(), fs::OpenRead | fs::OpenWrite | fs::OpenExistingOnly | fs::OpenTruncate);
  ASSERT_NE(f, nullptr);
  fs::Destroy(f);
  EXPECT_EQ(test::ReadFile(dir / "f"), "");
  f = FS()->OpenFile((dir / "new").c_str(), fs::OpenWrite | fs::OpenCreateNew);
  ASSERT_NE(f, nullptr);
  fs::Destroy(f);
  EXPECT_TRUE(fs::exists(dir / "new"));

  // Read-only access ignores every other flag: nothing is created or emptied.
  test::WriteFile(dir / "keep", "data");
  f = FS()->OpenFile((dir / "keep").c_str(), fs::OpenRead | fs::OpenTruncate);
  ASSERT_NE(f, nullptr);
  fs::Destroy(f);
  EXPECT_EQ(test::ReadFile(dir / "keep"), "data");
  EXPECT_EQ(FS()->OpenFile((dir / "nothing").c_str(), fs::OpenRead | fs::OpenCreateNew), nullptr);
}

TEST_F(FsTest, CreationModes) {
  const mode_t mask = CurrentUmask();
  struct Case {
    std::uint32_t attribs;
    mode_t mode;
  };
  // CreateOwnerOnly keeps just the owner's digit, as 0555 becomes 0500. CreateReadOnly wins over
  // CreateSharedWrite, and CreateExecutable alone gives neither read nor write permission.
  const Case cases[] = {
      {0, 0644},
      {fs::CreateOwnerOnly, 0600},
      {fs::CreateReadOnly, 0444},
      {fs::CreateReadOnly | fs::CreateOwnerOnly, 0400},
      {fs::CreateExecutable, 0111},
      {fs::CreateExecutable | fs::CreateOwnerOnly, 0100},
      {fs::CreateReadOnly | fs::CreateExecutable, 0555},
      {fs::CreateReadOnly | fs::CreateExecutable | fs::CreateOwnerOnly, 0500},
      {fs::CreateSharedWrite, 0666},
      {fs::CreateSharedWrite | fs::CreateOwnerOnly, 0600},
      {fs::CreateSharedWrite | fs::CreateReadOnly, 0444},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string path = dir / ("m" + std::to_string(i++));
    // Opening for writing works even where the new file's mode forbids it, since the mode of a
    // file being created applies only to later opens.
    fs::IFile* f = FS()->OpenFile(path.c_str(), fs::OpenWrite, c.attribs);
    ASSERT_NE(f, nullptr);
    fs::Destroy(f);
    // The system takes the umask off at creation: with 022, a requested 0666 ends up as 0644.
    EXPECT_EQ(ModeOf(path), c.mode & ~mask) << std::oct << c.attribs;
  }
  // An existing file keeps its mode.
  const std::string path = dir / "m0";
  // m0 comes from the first row of the table, so it was created with 0644; the attributes passed
  // now must have no effect.
  fs::IFile* f = FS()->OpenFile(path.c_str(), fs::OpenWrite, fs::CreateReadOnly);
  ASSERT_NE(f, nullptr);
  fs::Destroy(f);
  EXPECT_EQ(ModeOf(path), 0644 & ~mask);
}

TEST_F(FsTest, ReadWriteSeekAndSize) {
  fs::IFile* f = FS()->OpenFile((dir / "rw").c_str(), fs::OpenRead | fs::OpenWrite);
  ASSERT_NE(f, nullptr);
  std::uint32_t n = 0;
  ASSERT_TRUE(f->Write("0123456789", 10, n));
  EXPECT_EQ(n, 10u);
  std::uint64_t size = 0;
  ASSERT_TRUE(f->GetSize(size));
  EXPECT_EQ(size, 10u);

  char buf[16] = {};
  // The write left the position at 10, the end of the file.
  ASSERT_TRUE(f->Read(buf, sizeof(buf), n));
  EXPECT_EQ(n, 0u);  // at the end: true with nothing

  std::uint64_t pos = 0;
  // Three back from the end of 10 bytes is position 7, where "78" starts.
  ASSERT_TRUE(f->SetPointer(-3, fs::SeekEnd, pos));
  EXPECT_EQ(pos, 7u);
  ASSERT_TRUE(f->Read(buf, 2, n));
  EXPECT_EQ(std::string(buf, n), "78");
  ASSERT_TRUE(f->SetPointer(2, fs::SeekBegin));
  ASSERT_TRUE(f->SetPointer(1, fs::SeekCurrent, pos));
  EXPECT_EQ(pos, 3u);

  pos = 0;
  // 3 is none of the known origins. A failed seek sets pos to all ones, so the 0 stored just
  // before must not survive.
  EXPECT_FALSE(f->SetPointer(0, 3, pos));
  EXPECT_EQ(f->GetLastError(), EINVAL);
  EXPECT_EQ(pos, ~0ULL);
  // A position before the start of the file is refused.
  EXPECT_FALSE(f->SetPointer(-100, fs::SeekBegin, pos));
  EXPECT_EQ(f->GetLastError(), EINVAL);

  // SetEnd cuts at the position, and extends with zeros.
  ASSERT_TRUE(f->SetPointer(4, fs::SeekBegin));
  ASSERT_TRUE(f->SetEnd());
  ASSERT_TRUE(f->GetSize(size));
  EXPECT_EQ(size, 4u);
  ASSERT_TRUE(f->SetPointer(6, fs::SeekBegin));
  ASSERT_TRUE(f->SetEnd());
  EXPECT_TRUE(f->Flush());
  // The length is given because the text holds zero bytes: the file was cut to "0123" and then
  // extended from 4 to 6.
  EXPECT_EQ(test::ReadFile(dir / "rw"), std::string("0123\0\0", 6));

  // The lock calls are expected to fail even on an open file, so they cannot be relied on to keep
  // others out.
  EXPECT_FALSE(f->Lock(true));
  EXPECT_FALSE(f->TryLock(false));
  EXPECT_FALSE(f->Unlock());

  // A closed file fails with the descriptor error; Close again does nothing.
  f->Close();
  EXPECT_EQ(f->GetLastError(), 0);
  f->Close();
  // Close gives up the descriptor but not the object, which goes on answering calls with failures
  // until it is deleted.
  EXPECT_FALSE(f->Read(buf, 1, n));
  EXPECT_EQ(f->GetLastError(), EBADF);
  EXPECT_FALSE(f->GetSize(size));
  EXPECT_EQ(size, ~0ULL);
  delete f;
}

TEST_F(FsTest, ReadAtAndWriteAtKeepOrMoveThePosition) {
  test::WriteFile(dir / "at", "abcdefgh");
  struct Case {
    bool keep;
    std::uint64_t posAfterRead, posAfterWrite;
  };
  // With keep the position stays at 1 throughout. Without it, reading 2 bytes at 4 leaves 6, and
  // writing 1 byte at 2 leaves 3. The write does not touch "ef", so the second round reads the
  // same text.
  for (const Case& c : {Case{true, 1, 1}, Case{false, 6, 3}}) {
    fs::IFile* f = FS()->OpenFile((dir / "at").c_str(), fs::OpenRead | fs::OpenWrite | fs::OpenExistingOnly);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->SetPointer(1, fs::SeekBegin));
    char buf[3] = {};
    std::uint32_t n = 0;
    ASSERT_TRUE(f->ReadAt(4, buf, 2, n, c.keep));
    EXPECT_EQ(std::string(buf, n), "ef");
    std::uint64_t pos = 0;
    ASSERT_TRUE(f->GetPointer(pos));
    EXPECT_EQ(pos, c.posAfterRead) << c.keep;
    ASSERT_TRUE(f->WriteAt(2, "X", 1, n, c.keep));
    ASSERT_TRUE(f->GetPointer(pos));
    EXPECT_EQ(pos, c.posAfterWrite) << c.keep;
    fs::Destroy(f);
  }
  EXPECT_EQ(test::ReadFile(dir / "at"), "abXdefgh");
}

TEST_F(FsTest, ReadAtKeepingThePositionAtTheEndPastTheRangeAndClosed) {
  test::WriteFile(dir / "edge", "abcdefgh");
  fs::IFile* f = FS()->OpenFile((dir / "edge").c_str(), fs::OpenRead | fs::OpenExistingOnly);
  ASSERT_NE(f, nullptr);
  // Position 3 equals none of the offsets below, so a read that moved the position would be
  // noticed.
  ASSERT_TRUE(f->SetPointer(3, fs::SeekBegin));
  struct Case {
    std::uint64_t offset;
    bool ok;
    std::string read;
    std::int64_t code;
  };
  // The file has 8 bytes, so offset 6 yields 2 of the 4 wanted. The last offset does not fit a
  // signed file position and is a real failure.
  const Case cases[] = {
      {6, true, "gh", 0},  // short at the end
      {8, true, "", 0},    // at the end: nothing, no failure
      {100, true, "", 0},  // beyond it likewise
      {~0ULL, false, "", EINVAL},
  };
  for (const Case& c : cases) {
    char buf[4] = {};
    // The call has to set n even when it fails: with 99 left in place, the string built from buf
    // would read past its 4 bytes.
    std::uint32_t n = 99;
    EXPECT_EQ(f->ReadAt(c.offset, buf, 4, n, true), c.ok) << c.offset;
    EXPECT_EQ(std::string(buf, n), c.read) << c.offset;
    EXPECT_EQ(f->GetLastError(), c.code) << c.offset;
    std::uint64_t pos = 0;
    ASSERT_TRUE(f->GetPointer(pos));
    EXPECT_EQ(pos, 3u) << c.offset;
  }
  f->Close();
  char buf[1];
  std::uint32_t n = 0;
  EXPECT_FALSE(f->ReadAt(0, buf, 1, n, true));
  EXPECT_EQ(f->GetLastError(), EBADF);
  delete f;
}

TEST_F(FsTest, FileTimes) {
  test::WriteFile(dir / "t", "x");
  // utimensat takes the access time first and the modification time second.
  struct timespec times[2] = {{1000000000, 5}, {1200000000, 700}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "t").c_str(), times, 0), 0);
  fs::IFile* f = FS()->OpenFile((dir / "t").c_str(), fs::OpenRead);
  ASSERT_NE(f, nullptr);
  const TimeVal w = f->GetLastWriteTime();
  EXPECT_EQ(w.sec, 1200000000);
  EXPECT_EQ(w.nsec, 700u);
  FileTimeVal expected;
  // The expected 64-bit value comes from the type's own conversion, so the test pins the agreement
  // of the two forms and not a particular number.
  expected = w;
  EXPECT_EQ(f->GetLastWriteTime64().value, expected.value);
  TimeVal c, a, m;
  // The times come back as status change, access and last write. The first cannot be set through
  // utimensat, so it is only compared with the older write time.
  ASSERT_TRUE(f->GetFileTimes(c, a, m));
  EXPECT_EQ(a.sec, 1000000000);
  EXPECT_EQ(a.nsec, 5u);
  EXPECT_EQ(m.sec, 1200000000);
  EXPECT_GT(c.sec, 1200000000);  // the status change happened just now
  FileTimeVal c64, a64, m64;
  ASSERT_TRUE(f->GetFileTimes64(c64, a64, m64));
  EXPECT_EQ(m64.value, expected.value);

  f->Close();
  // With the descriptor gone there is no status to read: single times come back as zero, and
  // GetFileTimes reports failure.
  const TimeVal closed = f->GetLastWriteTime();
  EXPECT_EQ(closed.sec, 0);
  EXPECT_EQ(closed.nsec, 0u);
  EXPECT_EQ(f->GetLastWriteTime64().value, FileTimeVal().value);
  EXPECT_FALSE(f->GetFileTimes(c, a, m));
  delete f;
}

TEST_F(FsTest, AttributesAndFolderOperations) {
  ASSERT_TRUE(FS()->CreateDir((dir / "d").c_str()));
  ASSERT_TRUE(FS()->SetFileAttribs((dir / "d").c_str(), 0751));
  // Bits outside 0775 are not reported. 0751 loses nothing by that, while the 07777 set on the
  // file below comes back as 0775.
  EXPECT_EQ(FS()->GetFileAttribs((dir / "d").c_str()), 0751u & 0775u);  // no directory bit here
  test::WriteFile(dir / "f", "x");
  ASSERT_TRUE(FS()->SetFileAttribs(W(dir / "f").c_str(), 07777));
  EXPECT_EQ(FS()->GetFileAttribs(W(dir / "f").c_str()), 0775u);
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
  // A FIFO is neither file nor folder, so asking for its attributes fails with EINVAL although it
  // exists.
  EXPECT_EQ(FS()->GetFileAttribs((dir / "pipe").c_str()), fs::InvalidAttribs);
  EXPECT_EQ(FS()->GetLastError(), EINVAL);
  EXPECT_EQ(FS()->GetFileAttribs((dir / "missing").c_str()), fs::InvalidAttribs);
  EXPECT_EQ(FS()->GetLastError(), ENOENT);

  EXPECT_FALSE(FS()->CreateDir((dir / "no/parent").c_str()));
  EXPECT_EQ(FS()->GetLastError(), ENOENT);
  EXPECT_FALSE(FS()->CreateDir((dir / "d").c_str()));
  EXPECT_EQ(FS()->GetLastError(), EEXIST);
  // The CreateDir that failed with EEXIST must leave the existing folder's mode alone.
  EXPECT_EQ(ModeOf(dir / "d"), 0751u);

  ASSERT_TRUE(FS()->CreateDir(W(dir / "e").c_str()));
  // New folders ask for 0775 less the umask, which gives 0755 for a mask of 022.
  EXPECT_EQ(ModeOf(dir / "e"), 0775 & ~CurrentUmask());
  test::WriteFile(dir / "e/inner", "");
  EXPECT_FALSE(FS()->RemoveDir((dir / "e").c_str()));
  EXPECT_EQ(FS()->GetLastError(), ENOTEMPTY);
  EXPECT_TRUE(FS()->DelFile((dir / "e/inner").c_str()));
  // Success puts the code back to 0, so the ENOTEMPTY from the call before is gone.
  EXPECT_EQ(FS()->GetLastError(), 0);
  EXPECT_TRUE(FS()->RemoveDir(W(dir / "e").c_str()));
  EXPECT_TRUE(FS()->DelFile((dir / "d").c_str()));  // an empty folder goes too
  EXPECT_FALSE(FS()->DelFile((dir / "d").c_str()));
  EXPECT_EQ(FS()->GetLastError(), ENOENT);

  // The wide name outside ASCII must reach the disk as UTF-8, the form in which the narrow path
  // below looks for it.
  const std::wstring wideDir = text::UTF8_UTF16(dir.path());
  EXPECT_TRUE(FS()->MovFile(W(dir / "f").c_str(), (wideDir + L"/файл").c_str()));
  EXPECT_EQ(test::ReadFile(dir / "файл"), "x");
  EXPECT_FALSE(FS()->MovFile((dir / "f").c_str(), (dir / "g").c_str()));
  EXPECT_EQ(FS()->GetLastError(), ENOENT);
  EXPECT_TRUE(FS()->DelFile((wideDir + L"/файл").c_str()));
}

TEST_F(FsTest, SearchDeliversEveryEntry) {
  ASSERT_TRUE(fs::CreateFoldersForPath(dir / "s/sub"));
  test::WriteFile(dir / "s/file", "12345");
  test::WriteFile(dir / "s/файл", "");
  ASSERT_EQ(symlink((dir / "s/sub").c_str(), (dir / "s/link").c_str()), 0);

  // A trailing slash on the folder must make no difference.
  for (const std::string& folder : {dir / "s", dir / "s/"}) {
    std::set<std::string> names;
    fs::FindFileInfo info;
    // Opening already fills info with the first entry. The loop therefore uses the record before
    // it calls FindNext; a plain while loop would lose that entry.
    fs::IFileFinder* finder = FS()->OpenFileFinder(folder.c_str(), info);
    ASSERT_NE(finder, nullptr) << folder;
    do {
      names.insert(info.name);
      const std::string name = info.name;
      if (name == "file") {
        EXPECT_EQ(info.size, 5u);
        EXPECT_EQ(info.attributes & fs::AttribDirectory, 0u);
        EXPECT_EQ(info.attributes & ~0775u, 0u);
      }
      if (name == "sub" || name == "." || name == "..") {
        EXPECT_NE(info.attributes & fs::AttribDirectory, 0u) << name;
      }
      if (name == "link") {
        EXPECT_EQ(info.attributes & fs::AttribDirectory, 0u);  // the entry's own type counts
      }
    } while (finder->FindNext(info));
    // FindNext returns false at the end and on failure alike; a code of 0 tells that the folder
    // was read to its end.
    EXPECT_EQ(finder->GetLastError(), 0);
    fs::Destroy(finder);
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "file", "sub", "link", "файл"})) << folder;
  }

  std::set<std::wstring> wideNames;
  fs::FindFileInfoW winfo;
  fs::IFileFinder* finder = FS()->OpenFileFinder(W(dir / "s").c_str(), winfo);
  ASSERT_NE(finder, nullptr);
  do {
    wideNames.insert(winfo.name);
  } while (finder->FindNext(winfo));
  EXPECT_EQ(wideNames.count(L"файл"), 1u);
  // Two dot entries, file, sub, link and the name outside ASCII make six.
  EXPECT_EQ(wideNames.size(), 6u);

  // After Close the search reports a bad argument.
  finder->Close();
  EXPECT_FALSE(finder->FindNext(winfo));
  EXPECT_EQ(finder->GetLastError(), EINVAL);
  fs::Destroy(finder);
}

TEST_F(FsTest, SearchEdges) {
  ASSERT_TRUE(FS()->CreateDir((dir / "empty").c_str()));
  fs::FindFileInfo info;
  fs::IFileFinder* finder = FS()->OpenFileFinder((dir / "empty").c_str(), info);
  ASSERT_NE(finder, nullptr);
  // An empty folder still delivers "." and "..", so a successful open has a first entry to return.
  // Their order is not fixed, hence the set.
  std::set<std::string> names{info.name};
  ASSERT_TRUE(finder->FindNext(info));
  names.insert(info.name);
  EXPECT_EQ(names, (std::set<std::string>{".", ".."}));
  EXPECT_FALSE(finder->FindNext(info));
  EXPECT_EQ(finder->GetLastError(), 0);
  fs::Destroy(finder);

  // A dangling link is an entry of its own, neither file nor folder; the search goes on.
  ASSERT_TRUE(FS()->CreateDir((dir / "dangling").c_str()));
  ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "dangling/l").c_str()), 0);
  finder = FS()->OpenFileFinder((dir / "dangling").c_str(), info);
  ASSERT_NE(finder, nullptr);
  std::set<std::string> others;
  do {
    if ((info.attributes & fs::AttribOther) != 0) others.insert(info.name);
  } while (finder->FindNext(info));
  EXPECT_EQ(finder->GetLastError(), 0);
  EXPECT_EQ(others, (std::set<std::string>{"l"}));
  fs::Destroy(finder);

  // A missing folder: null, its code, and a wide record of zeros.
  fs::FindFileInfoW winfo;
  // Filled with leftovers first, so that the zeros checked below must come from the failed call.
  winfo.size = 7;
  winfo.name[0] = L'q';
  EXPECT_EQ(FS()->OpenFileFinder(W(dir / "missing").c_str(), winfo), nullptr);
  EXPECT_EQ(FS()->GetLastError(), ENOENT);
  EXPECT_EQ(winfo.size, 0u);
  EXPECT_EQ(winfo.name[0], L'\0');

  // The root folder can be searched.
  finder = FS()->OpenFileFinder("/", info);
  ASSERT_NE(finder, nullptr);
  fs::Destroy(finder);

  // info still holds the first entry of the root, which is enough to check that a description
  // takes over the attributes.
  const fs::FileDescription desc(info);
  EXPECT_EQ(desc.attributes, info.attributes);
}

TEST_F(FsTest, CopyFiles) {
  test::WriteFile(dir / "src", "payload");
  // True as the third argument means refusing to replace an existing target; the copy succeeds
  // because there is no "dst" yet.
  ASSERT_TRUE(FS()->CpyFile(W(dir / "src").c_str(), W(dir / "dst").c_str(), true));
  EXPECT_EQ(test::ReadFile(dir / "dst"), "payload");
  EXPECT_EQ(FS()->GetLastError(), 0);

  // The source changes so that a wrongly replaced target would be visible.
  test::WriteFile(dir / "src", "second");
  std::wostringstream report;
  EXPECT_FALSE(FS()->CpyFileWithLog(W(dir / "src").c_str(), W(dir / "dst").c_str(), true, &report));
  EXPECT_EQ(FS()->GetLastError(), EEXIST);
  EXPECT_EQ(test::ReadFile(dir / "dst"), "payload");
  // 17 is the number of EEXIST on Linux. The report has no newline after its last field.
  EXPECT_EQ(report.str(), L"Old file name: " + W(dir / "src") + L"\nNew file name: " + W(dir / "dst") +
                              L"\nError code: 17\nOld file exists: true\nNew file exists: true");

  ASSERT_TRUE(FS()->CpyFile(W(dir / "src").c_str(), W(dir / "dst").c_str(), false));
  EXPECT_EQ(test::ReadFile(dir / "dst"), "second");

  std::wostringstream missing;
  // The target's folder exists, so ENOENT can only be about the source.
  EXPECT_FALSE(FS()->CpyFileWithLog(W(dir / "none").c_str(), W(dir / "x").c_str(), false, &missing));
  EXPECT_EQ(FS()->GetLastError(), ENOENT);
  EXPECT_NE(missing.str().find(L"\nOld file exists: false\nNew file exists: false"), std::wstring::npos);
}

TEST_F(FsTest, SharePathsGoToTheirMountPoints) {
  ASSERT_TRUE(fs::CreateFoldersForPath(dir / "mnt"));
  // One line in the format of /proc/mounts: share, mount point, type, options and two numbers.
  // Reading it from a string means no real share is needed.
  std::istringstream list("//nas/Share " + (dir / "mnt") + " cifs rw 0 0\n");
  const fs::ProcMounts mounts(list);
  // Takes the address of mounts, which is declared first and so is destroyed after this object.
  fs::implFS object(&mounts);
  fs::IFS& own = object;

  // Backslashes and a different case must still find "//nas/Share"; the rest of the path, "a.txt",
  // is appended to the mount point.
  fs::IFile* f = own.OpenFile(L"\\\\nas\\share\\a.txt", fs::OpenWrite | fs::OpenTruncate);
  ASSERT_NE(f, nullptr);
  std::uint32_t n = 0;
  ASSERT_TRUE(f->Write("net", 3, n));
  fs::Destroy(f);
  EXPECT_EQ(test::ReadFile(dir / "mnt/a.txt"), "net");

  // Source and target are both translated, so the copy stays within the mounted folder.
  ASSERT_TRUE(own.CpyFile(L"//nas/share/a.txt", L"//NAS/SHARE/b.txt", true));
  EXPECT_EQ(test::ReadFile(dir / "mnt/b.txt"), "net");
}

TEST_F(FsTest, HandleTableReusesSlotsAndClosesLeftovers) {
  // Counted before the object exists, so later differences are the handles opened here.
  const int before = OpenDescriptors();
  auto* object = new fs::implFS();
  fs::IFS* own = object;
  test::WriteFile(dir / "h", "x");
  fs::IFile* a = own->OpenFile((dir / "h").c_str(), fs::OpenRead);
  fs::IFile* b = own->OpenFile((dir / "h").c_str(), fs::OpenRead);
  fs::FindFileInfo info;
  fs::IFileFinder* c = own->OpenFileFinder(dir.path().c_str(), info);
  ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
  // A finder counts as a handle just like the two files.
  EXPECT_EQ(object->LiveHandles(), 3u);
  fs::Destroy(b);
  EXPECT_EQ(object->LiveHandles(), 2u);
  b = own->OpenFile((dir / "h").c_str(), fs::OpenRead);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(object->LiveHandles(), 3u);
  // Three live handles mean three descriptors; a fourth would show that the destroyed b had not
  // been closed.
  EXPECT_EQ(OpenDescriptors(), before + 3);
  // Whatever is still open goes with the object.
  delete object;
  // a, b and c were never destroyed by the test, so the descriptors must have been closed by the
  // object. The pointers must not be used from here on.
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(FsTest, ProcessWideObjectIsOneForAllHandles) {
  fs::FsPointer local;
  EXPECT_EQ(local.operator->(), FS());
  {
    const fs::FsPointer copy(local);
    EXPECT_EQ(copy.operator->(), FS());
  }
  // The copy's end must not release the object, which the global pointer still has to name.
  EXPECT_EQ(fs::fs_ptr.load(), FS());
  // The extra first reference and the static handles keep it alive.
  EXPECT_GE(fs::fs_mutex.References(), 3);
}
