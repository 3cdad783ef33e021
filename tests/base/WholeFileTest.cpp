/*
 * Tests reading and writing whole files, and the MemoryBuffer that can receive their content. Each
 * file test works in a temporary directory of its own, calls the fs functions and then checks the
 * result by other means, such as test::ReadFile, stat or a directory listing. Failures are
 * returned as ErrInfo values, and ExpectFileError checks the type, code, message and method name
 * in them. The main promises are that a failed replacement leaves the old file untouched with
 * nothing beside it, and that a failed read leaves the output empty.
 */
#include "base/WholeFile.h"

#include "base/utfconv.h"

#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// GoogleTest makes a new fixture object for each test, so dir and its files are not shared. A
// fatal failure in SetUp keeps the test body from running without a directory.
class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.ok()); }
  std::wstring WPath(const std::string& name) const { return text::UTF8_UTF16(dir / name); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    return names;
  }

  test::TempDir dir;
};

// An open failure names the file in the text and carries the system code.
void ExpectFileError(const ErrInfo& err, const std::wstring& what, const std::wstring& path, unsigned code,
                     const char* method) {
  // The message is compared as a whole, with the path in quotes, while the method name is only
  // searched for in the longer error text.
  EXPECT_FALSE(err.IsOk());
  EXPECT_EQ(err.GetErrorType(), ErrTypeApi);
  EXPECT_EQ(err.GetErrorCode(), code);
  EXPECT_EQ(err.GetErrorStr(), what + L"\"" + path + L"\"");
  EXPECT_NE(err.GetErrorText().find(L"Method="s + text::UTF8_UTF16(method)), std::wstring::npos) << err.GetErrorText();
  err.Silent();
}

}  // namespace

TEST_F(WholeFileTest, TextOverloadsWriteTheirBytes) {
  // Each row calls one overload and lists the bytes it must leave in the file. Byte strings keep
  // their zeros, so "a\0b\0" is four bytes, but wide text ends at the first zero, so "ab\0cd"
  // leaves just "ab".
  struct Case {
    const char* name;
    std::function<ErrInfo(const std::string&)> write;
    std::string bytes;
  };
  const std::wstring withZero = L"ab\0cd"s;
  const Case cases[] = {
      {"c-text", [](const std::string& p) { return fs::WriteStringToFile(p.c_str(), "plain"); }, "plain"},
      {"bytes", [](const std::string& p) { return fs::WriteStringToFile(p.c_str(), "a\0b\0"s); }, "a\0b\0"s},
      {"wide-c", [](const std::string& p) { return fs::WriteStringToFile(text::UTF8_UTF16(p).c_str(), L"Привет"); },
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"wide", [&](const std::string& p) { return fs::WriteStringToFile(p.c_str(), withZero); }, "ab"},
      {"wide-path-bytes",
       [](const std::string& p) { return fs::WriteStringToFile(text::UTF8_UTF16(p).c_str(), "x\0y"s); }, "x\0y"s},
      {"empty", [](const std::string& p) { return fs::WriteStringToFile(p.c_str(), ""); }, ""},
  };
  for (const Case& c : cases) {
    const std::string path = dir / c.name;
    ASSERT_TRUE(c.write(path).IsOk()) << c.name;
    EXPECT_EQ(test::ReadFile(path), c.bytes) << c.name;
    // Filled beforehand, so that a read which adds to the string or leaves it alone shows up,
    // above all in the empty row.
    std::string back = "junk";
    ASSERT_TRUE(fs::ReadStringFromFile(path.c_str(), back).IsOk());
    EXPECT_EQ(back, c.bytes) << c.name;
  }
  std::wstring wide;
  ASSERT_TRUE(fs::ReadStringFromFile((dir / "wide-c").c_str(), wide).IsOk());
  EXPECT_EQ(wide, L"Привет");
}

TEST_F(WholeFileTest, ReplaceAndAppend) {
  const std::wstring path = WPath("f");
  ASSERT_TRUE(fs::WriteWholeFile(path.c_str(), "", 0).IsOk());  // empty block: empty file
  EXPECT_TRUE(std::filesystem::exists(dir / "f"));
  EXPECT_EQ(test::ReadFile(dir / "f"), "");

  // The last two arguments choose the mode: both false creates the missing file here, the last one
  // true appends, and the first of them true replaces the content.
  ASSERT_TRUE(fs::WriteToFile(WPath("log").c_str(), "one", 3, false, false).IsOk());  // created
  ASSERT_TRUE(fs::WriteToFile(WPath("log").c_str(), "two", 3, false, true).IsOk());   // appended
  EXPECT_EQ(test::ReadFile(dir / "log"), "onetwo");

  ASSERT_TRUE(fs::WriteWholeFile(WPath("log").c_str(), "new", 3).IsOk());
  EXPECT_EQ(test::ReadFile(dir / "log"), "new");
  ASSERT_TRUE(fs::WriteToFile(WPath("log").c_str(), "N", 1, true, false).IsOk());
  // The new text is shorter than the old on purpose: writing over "new" without cutting the file
  // would leave "New".
  EXPECT_EQ(test::ReadFile(dir / "log"), "N");
  // Nothing is left behind beside the targets.
  auto names = Entries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"f", "log"}));
}

// A replacement must not widen access to a private file or turn a link into a plain file. The mask
// 07777 leaves the permission bits and removes the file type from st_mode.
TEST_F(WholeFileTest, ReplacingKeepsModeAndLinks) {
  test::WriteFile(dir / "secret", "old");
  ASSERT_EQ(chmod((dir / "secret").c_str(), 0600), 0);
  ASSERT_TRUE(fs::WriteStringToFile((dir / "secret").c_str(), "new"s).IsOk());
  struct stat st {};
  ASSERT_EQ(stat((dir / "secret").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(test::ReadFile(dir / "secret"), "new");

  ASSERT_EQ(symlink((dir / "secret").c_str(), (dir / "link").c_str()), 0);
  ASSERT_TRUE(fs::WriteStringToFile((dir / "link").c_str(), "via link"s).IsOk());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
  // Read through the real name, which shows that the write went to the file behind the link.
  EXPECT_EQ(test::ReadFile(dir / "secret"), "via link");
}

TEST_F(WholeFileTest, FailedReplaceLeavesTheTargetWhole) {
  test::WriteFile(dir / "target", "precious content");
  // A file-size limit makes the write of the new content fail part-way.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the limit raises SIGXFSZ, whose default action ends the process; when it is
  // ignored, the write fails with EFBIG instead.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // 64 bytes are to be written but only 8 fit, so the failure comes after part of the data is out.
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(64, 'x');
  const ErrInfo err = fs::WriteStringToFile((dir / "target").c_str(), big);
  // Limit and handler apply to the whole process, so both are put back before anything is checked.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  ExpectFileError(err, L"write error: file ", WPath("target"), EFBIG, "WriteToFile");
  EXPECT_EQ(test::ReadFile(dir / "target"), "precious content");
  // The directory holds nothing but the target, so the partly written content was removed as well.
  EXPECT_EQ(Entries(), std::vector<std::string>{"target"});
}

TEST_F(WholeFileTest, MissingFolderOrFile) {
  // The folder "no" does not exist, and writing does not create it: both ways of writing report
  // ENOENT.
  const std::wstring inMissing = WPath("no/such.txt");
  ExpectFileError(fs::WriteWholeFile(inMissing.c_str(), "x", 1), L"open error: file ", inMissing, ENOENT,
                  "WriteToFile");
  ExpectFileError(fs::WriteToFile(inMissing.c_str(), "x", 1, false, false), L"open error: file ", inMissing, ENOENT,
                  "WriteToFile");

  // The old content must be gone even though nothing was read, so a caller who misses the error
  // does not work on stale data.
  std::string out = "junk";
  ExpectFileError(fs::ReadWholeFile((dir / "missing").c_str(), out), L"open error: file ", WPath("missing"), ENOENT,
                  "ReadWholeFile");
  EXPECT_EQ(out, "");
  std::wstring wout = L"junk";
  ExpectFileError(fs::ReadStringFromFile(WPath("missing").c_str(), wout), L"open error: file ", WPath("missing"),
                  ENOENT, "ReadWholeFile");
  EXPECT_EQ(wout, L"");
}

TEST_F(WholeFileTest, WithoutPermission) {
  if (test::IsRoot()) GTEST_SKIP() << "root passes every permission check";
  test::WriteFile(dir / "locked", "x");
  ASSERT_EQ(chmod((dir / "locked").c_str(), 0), 0);
  std::string out;
  ExpectFileError(fs::ReadWholeFile((dir / "locked").c_str(), out), L"open error: file ", WPath("locked"), EACCES,
                  "ReadWholeFile");
  // Mode 0500 lets the owner list and enter the directory but not add a name to it, so creating
  // "new" fails.
  ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
  ExpectFileError(fs::WriteStringToFile((dir / "new").c_str(), "x"), L"open error: file ", WPath("new"), EACCES,
                  "WriteToFile");
}

TEST_F(WholeFileTest, ReadingKeepsBytesAsTheyAre) {
  test::WriteFile(dir / "empty", "");
  std::string out = "junk";
  ASSERT_TRUE(fs::ReadWholeFile(WPath("empty").c_str(), out).IsOk());
  EXPECT_EQ(out, "");

  // The byte order mark is content like any other: three bytes in the byte string, one element
  // 0xFEFF in the wide one.
  test::WriteFile(dir / "bom", "\xEF\xBB\xBFok");
  ASSERT_TRUE(fs::ReadWholeFile((dir / "bom").c_str(), out).IsOk());
  EXPECT_EQ(out, "\xEF\xBB\xBFok");
  std::wstring wide;
  ASSERT_TRUE(fs::ReadStringFromFile((dir / "bom").c_str(), wide).IsOk());
  EXPECT_EQ(wide, L"\uFEFFok");

  // A kernel pseudo-file reports size 0 and reads as empty.
  ASSERT_TRUE(fs::ReadWholeFile("/proc/self/status", out).IsOk());
  EXPECT_EQ(out, "");
}

// A file above the caller's limit (256 MiB unless given) fails with a clear error before any
// memory is taken for it; at the limit it reads.
TEST_F(WholeFileTest, FilesAboveTheLimitAreRefusedBeforeReading) {
  test::WriteFile(dir / "k", std::string(1000, 'k'));
  std::string out = "junk";
  // The limit is one byte below the file size, which pins the comparison from one side; the read
  // with 1000 further down pins it from the other. The byte string, buffer and wide text overloads
  // must refuse alike.
  ErrInfo big = fs::ReadWholeFile(WPath("k").c_str(), out, 999);
  EXPECT_EQ(big.GetErrorCode(), static_cast<unsigned>(EFBIG));
  EXPECT_EQ(big.GetErrorStr(), L"too large to read whole (1000 bytes, limit 999): file \"" + WPath("k") + L"\"");
  big.Silent();
  EXPECT_EQ(out, "");
  MemoryBuffer buf;
  ErrInfo bigBuffer = fs::ReadWholeFile(WPath("k").c_str(), buf, 999);
  EXPECT_EQ(bigBuffer.GetErrorCode(), static_cast<unsigned>(EFBIG));
  bigBuffer.Silent();
  std::wstring wide;
  ErrInfo bigText = fs::ReadStringFromFile(WPath("k").c_str(), wide, 999);
  EXPECT_EQ(bigText.GetErrorCode(), static_cast<unsigned>(EFBIG));
  bigText.Silent();

  ASSERT_TRUE(fs::ReadWholeFile(WPath("k").c_str(), out, 1000).IsOk());
  EXPECT_EQ(out.size(), 1000u);
  EXPECT_EQ(fs::kWholeFileReadLimit, 256u << 20);
}

// A FIFO is no file to read whole: refused at once, not waited on until some writer comes.
TEST_F(WholeFileTest, FifoIsRefusedWithoutWaiting) {
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Reads on a second thread, so that this one can give up after 20 seconds instead of hanging
  // with it.
  auto read = std::async(std::launch::async, [&] {
    std::string out;
    ErrInfo err = fs::ReadWholeFile(fifo.c_str(), out);
    err.Silent();
    return err.GetErrorCode();
  });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // A non-blocking open for writing succeeds only while some reader has the FIFO open or is
    // waiting to open it. The reader has to be released before FAIL leaves the test, because the
    // future's destructor waits for the thread.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the waiting reader go
    if (fd >= 0) ::close(fd);
    read.wait();
    FAIL() << "the read waited for a writer";
  }
  EXPECT_EQ(read.get(), static_cast<unsigned>(EINVAL));
}

// Follows one buffer through its life and checks the exact capacity at each step, since callers
// get pointers into it that growth makes invalid.
TEST(MemoryBuffer, GrowthAndCopies) {
  MemoryBuffer buf;
  EXPECT_EQ(buf.EnsureFreeSpace(0), nullptr);  // no memory at all
  std::uint8_t* free = buf.EnsureFreeSpace(8);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(buf.Capacity(), 8u);
  std::memcpy(free, "abcd", 4);
  EXPECT_EQ(buf.SetDataSize(4), 4u);
  // Enough room: the end of the data, no new memory.
  std::uint8_t* const data = buf.Data();
  // 4 bytes of data plus 4 free ones are just the 8 there are.
  EXPECT_EQ(buf.EnsureFreeSpace(4), data + 4);
  EXPECT_EQ(buf.Data(), data);
  // Not enough: exactly data size + n, data kept.
  ASSERT_NE(buf.EnsureFreeSpace(6), nullptr);
  EXPECT_EQ(buf.Capacity(), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.Data()), 4), "abcd");

  // A smaller data size leaves the capacity at 10, a larger one of 12 raises it. Only the 2 bytes
  // that still counted as data before the growth are checked afterwards.
  EXPECT_EQ(buf.SetDataSize(2), 2u);
  EXPECT_EQ(buf.Capacity(), 10u);
  EXPECT_EQ(buf.SetDataSize(12), 12u);
  EXPECT_EQ(buf.Capacity(), 12u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.Data()), 2), "ab");

  MemoryBuffer copy;
  ASSERT_TRUE(copy.CopyFrom(buf));
  EXPECT_EQ(copy.DataSize(), 12u);
  EXPECT_EQ(copy.Capacity(), 12u);
  MemoryBuffer empty;
  // Copying an empty buffer clears the data but keeps the 12 bytes of memory for later use.
  ASSERT_TRUE(copy.CopyFrom(empty));
  EXPECT_EQ(copy.DataSize(), 0u);
  EXPECT_EQ(copy.Capacity(), 12u);

  // Allocate also drops the data, yet reuses the memory, as 4 bytes fit into 12. Only Free gives
  // the memory back.
  EXPECT_EQ(buf.Allocate(4), buf.Data());
  EXPECT_EQ(buf.DataSize(), 0u);
  EXPECT_EQ(buf.Capacity(), 12u);
  buf.Free();
  EXPECT_EQ(buf.Data(), nullptr);
  EXPECT_EQ(buf.Capacity(), 0u);

  // Memory attached without ownership is used but not freed.
  std::uint8_t outside[4] = {1, 2, 3, 4};
  // Two of the four outside bytes count as data, so 2 more fit in place, but 3 more need 5 bytes.
  // The buffer then moves to memory of its own and copies the data, which is why the second byte
  // is still 2.
  buf.Attach(outside, sizeof(outside), 2, false);
  EXPECT_EQ(buf.EnsureFreeSpace(2), outside + 2);
  ASSERT_NE(buf.EnsureFreeSpace(3), nullptr);
  EXPECT_TRUE(buf.Owns());
  EXPECT_NE(buf.Data(), outside);
  EXPECT_EQ(buf.Data()[1], 2);
}

TEST_F(WholeFileTest, ReadIntoMemoryBuffer) {
  // The s suffix keeps the zero in the middle, so the file has four bytes and the read must not
  // stop at the third.
  test::WriteFile(dir / "bin", "\x01\x02\x00\x03"s);
  MemoryBuffer buf;
  ASSERT_TRUE(fs::ReadWholeFile(WPath("bin").c_str(), buf).IsOk());
  ASSERT_EQ(buf.DataSize(), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.Data()), 4), "\x01\x02\x00\x03"s);

  test::WriteFile(dir / "none", "");
  // The same buffer is used again: an empty file must set the data size to 0 and not leave the 4
  // bytes of the previous read.
  ASSERT_TRUE(fs::ReadWholeFile(WPath("none").c_str(), buf).IsOk());
  EXPECT_EQ(buf.DataSize(), 0u);
  ExpectFileError(fs::ReadWholeFile(WPath("gone").c_str(), buf), L"open error: file ", WPath("gone"), ENOENT,
                  "ReadWholeFile");
}
