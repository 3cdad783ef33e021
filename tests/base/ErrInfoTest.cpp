/*
 * Checks an error record that gathers a code, text and its place in the source, and writes itself
 * to the log target when destroyed. The fixture installs a target that keeps the records in
 * memory, so tests put errors in an inner block and look at the records after it ends. The duty to
 * write is handed on when an error is copied, moved or added to a parent, so that one failure is
 * logged once.
 */
#include "base/ErrInfo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/ErrLogTarget.h"
#include "base/ValueOrErrInfo.h"
#include "base/syserr.h"
#include "base/utfconv.h"

namespace {

// Differs from the plain \r\n used without a target, so tests can see whose line end was taken.
const wchar_t kLineEnd[] = L"\r\n    ";

class CapturingTarget : public cmn::IErrLogTarget {
 public:
  void LogRecord(const std::wstring& text) override { records.push_back(text); }
  std::wstring LineEnd() const override { return kLineEnd; }
  std::vector<std::wstring> records;
};

class ErrInfoTest : public testing::Test {
 protected:
  void SetUp() override { cmn::SetErrLogTarget(log); }
  // The target is global state; left in place it would go on collecting records from later tests.
  void TearDown() override { cmn::SetErrLogTarget(nullptr); }

  // Made at a fixed place so that the location text is known.
  static ErrInfo Make() { return ErrInfo("Init", "/src/base/N.cpp", 98); }

  std::shared_ptr<CapturingTarget> log = std::make_shared<CapturingTarget>();
};

TEST_F(ErrInfoTest, FreshIsOkWithLocationAndWritesNothing) {
  {
    // The inner block matters: a record would be written when err is destroyed, so the check on
    // the log has to come after the block.
    ErrInfo err = Make();
    EXPECT_TRUE(err.IsOk());
    EXPECT_TRUE(static_cast<bool>(err));
    EXPECT_FALSE(err.IsOkAndEmpty());
    EXPECT_FALSE(err.IsMultiline());
    EXPECT_EQ(err.GetErrorCode(), 0u);
    EXPECT_EQ(err.GetErrorType(), 0u);
    // Compares addresses: without text the getter returns the one shared empty string, not a copy
    // of it.
    EXPECT_EQ(&err.GetErrorStr(), &ErrInfo::_EmptyString);
    std::vector<std::wstring> list{L"stale"};
    EXPECT_EQ(err.GetErrorsStrList(list), 0u);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(err.GetErrorText(), L"Ok: Method=Init File=N.cpp:98 ");
    EXPECT_EQ(err.GetErrorTextShort(), L"Ok:");
    EXPECT_TRUE(ErrInfo(nullptr, nullptr, 0).IsOkAndEmpty());
  }
  EXPECT_TRUE(log->records.empty());
}

TEST_F(ErrInfoTest, MacroCapturesCallerLocation) {
  // Must stay on the line directly above the macro, as the expected number is this line plus one.
  // TestBody is the name googletest gives to the function around it.
  const int line = __LINE__ + 1;
  ErrInfo err = ERR_INFO();
  std::wostringstream out;
  err.FormatMethodFileLine(out);
  EXPECT_EQ(out.str(), L"Method=TestBody File=ErrInfoTest.cpp:" + std::to_wstring(line) + L" ");
}

TEST_F(ErrInfoTest, LocationUsesLastPathComponent) {
  struct Case {
    const char* method;
    const char* file;
    const wchar_t* expected;
  };
  // Either part may be missing: without a file the line number is dropped too, and without a
  // method the blank before File stays.
  const Case cases[] = {{"Open", "C:\\work\\src\\fs.cpp", L"Method=Open File=fs.cpp:7 "},
                        {nullptr, "plain.cpp", L" File=plain.cpp:7 "},
                        {"Open", nullptr, L"Method=Open"},
                        {nullptr, nullptr, L""}};
  for (const auto& c : cases) {
    std::wostringstream out;
    ErrInfo(c.method, c.file, 7).FormatMethodFileLine(out);
    EXPECT_EQ(out.str(), c.expected);
  }
}

struct FormatCase {
  const char* name;
  std::function<void(ErrInfo&)> fill;
  std::wstring shortText;
  uint32_t type;
  uint32_t code;
  bool ok;
};
// googletest finds this function by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ErrInfoFormat : public ErrInfoTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(ErrInfoFormat, ShortTextTypeAndCode) {
  const auto& c = GetParam();
  ErrInfo err = Make();
  c.fill(err);
  EXPECT_EQ(err.GetErrorTextShort(), c.shortText);
  EXPECT_EQ(err.GetErrorText(), c.shortText + L" Method=Init File=N.cpp:98 ");
  EXPECT_EQ(err.GetErrorType(), c.type);
  EXPECT_EQ(err.GetErrorCode(), c.code);
  EXPECT_EQ(err.IsOk(), c.ok);
  err.Silent();
}

// The word Error is put in front unless the text already begins with it: Err becomes Error: Err,
// while Error: disk stays. Notes follow the same rule with Ok, so O becomes Ok: O. A code is shown
// in decimal and hex, as in 255/FFh. In StrKeepsCode the code 5 is still stored, but a text error
// does not print it.
INSTANTIATE_TEST_SUITE_P(
    ErrInfo, ErrInfoFormat,
    testing::Values(
        FormatCase{"Api", [](ErrInfo& e) { e.ApiError(13, "T"); },
                   L"ErrType: 1 ErrCode: 13/Dh (" + os::SystemErrCodeTextW(13) + L") Error: T", 1, 13, false},
        FormatCase{"HRes", [](ErrInfo& e) { e.HResError(0x80004005, L"x"); },
                   L"ErrType: 2 ErrCode: 2147500037/80004005h Error: x", 2, 0x80004005, false},
        FormatCase{"Generic", [](ErrInfo& e) { e.GenericError(255, std::wstring(L"Error here")); },
                   L"ErrType: 6 ErrCode: 255/FFh Error here", 6, 255, false},
        FormatCase{"GenericKeepsTypeOnFail", [](ErrInfo& e) { e.GenericError(6, std::string("g")).Fail(); },
                   L"ErrType: 6 ErrCode: 6/6h Error: g", 6, 6, false},
        FormatCase{"Str", [](ErrInfo& e) { e.StrError("T"); }, L"Error: T", 3, 0, false},
        FormatCase{"StrUtf8", [](ErrInfo& e) { e.StrError("\xD0\xAF"); }, L"Error: \x42F", 3, 0, false},
        FormatCase{"StrKeepsCode", [](ErrInfo& e) { e.ApiError(5, "a").StrError(std::wstring_view(L"b")); },
                   L"Error: b", 3, 5, false},
        FormatCase{"ExactlyError", [](ErrInfo& e) { e.StrError(L"Error"); }, L"Error", 3, 0, false},
        FormatCase{"StartsWithError", [](ErrInfo& e) { e.StrError(L"Error: disk"); }, L"Error: disk", 3, 0, false},
        FormatCase{"Err", [](ErrInfo& e) { e.StrError(L"Err"); }, L"Error: Err", 3, 0, false},
        FormatCase{"EmptyStr", [](ErrInfo& e) { e.StrError(std::wstring()); }, L"Error:", 3, 0, false},
        FormatCase{"Fail", [](ErrInfo& e) { e.Fail(); }, L"Error:", 3, 0, false},
        FormatCase{"NoteOk", [](ErrInfo& e) { e.AddLog(L"Ok"); }, L"Ok", 7, 0, true},
        FormatCase{"NoteO", [](ErrInfo& e) { e.AddLog(L"O"); }, L"Ok: O", 7, 0, true},
        FormatCase{"NoteThenFail", [](ErrInfo& e) { e.AddLog(L"n").Fail(); }, L"Error: n", 3, 0, false},
        FormatCase{"AddErrorNull", [](ErrInfo& e) { e.AddError(static_cast<const wchar_t*>(nullptr)); }, L"Error:", 3,
                   0, false},
        FormatCase{"SetterReplacesNotes", [](ErrInfo& e) { e.AddLog(L"n").ApiError(2, L"x"); },
                   L"ErrType: 1 ErrCode: 2/2h (" + os::SystemErrCodeTextW(2) + L") Error: x", 1, 2, false},
        FormatCase{"Cleared", [](ErrInfo& e) { e.StrError("x").ClearError(); }, L"Ok:", 0, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ErrInfoTest, ApiLastErrorTakesErrno) {
  ErrInfo err = Make();
  // errno is set after Make and right before the call that reads it, since a library call in
  // between may change it.
  errno = EACCES;
  err.ApiLastError("open");
  EXPECT_EQ(err.GetErrorType(), static_cast<uint32_t>(ErrTypeApi));
  EXPECT_EQ(err.GetErrorCode(), static_cast<uint32_t>(EACCES));
  err.Silent();
}

TEST_F(ErrInfoTest, AddedLinesUseTheLogLineEnd) {
  ErrInfo err = Make();
  // AddError appends a line and keeps type and code, where StrError would replace the text and set
  // the type to 3.
  err.ApiError(13, "T").AddError(L"U");
  EXPECT_EQ(err.GetErrorType(), 1u);
  EXPECT_EQ(err.GetErrorCode(), 13u);
  EXPECT_EQ(err.GetErrorStr(), std::wstring(L"T") + kLineEnd + L"U");
  EXPECT_TRUE(err.IsMultiline());
  err.Silent();

  cmn::SetErrLogTarget(nullptr);
  ErrInfo notes = Make();
  notes.AddLog(L"a").AddLog(L"b");
  EXPECT_TRUE(notes.IsOk());
  EXPECT_EQ(notes.GetErrorStr(), L"a\r\nb");
}

TEST_F(ErrInfoTest, DestructionWritesByFlags) {
  struct Case {
    const char* name;
    std::function<void(ErrInfo&)> fill;
    std::vector<std::wstring> records;
  };
  // Notes alone leave the record ok, so it is not written; SilentIfOk(false) makes even an ok one
  // write. The last row shows that Silent works through a const reference.
  const Case cases[] = {
      {"error", [](ErrInfo& e) { e.StrError("x"); }, {L"Error: x Method=Init File=N.cpp:98 "}},
      {"ok", [](ErrInfo&) {}, {}},
      {"notes", [](ErrInfo& e) { e.AddLog(L"n"); }, {}},
      {"ok not silent", [](ErrInfo& e) { e.SilentIfOk(false); }, {L"Ok: Method=Init File=N.cpp:98 "}},
      {"silenced error", [](ErrInfo& e) { e.StrError("x").Silent(); }, {}},
      {"const silenced", [](ErrInfo& e) { static_cast<const ErrInfo&>(e.StrError("x")).Silent(); }, {}},
  };
  for (const auto& c : cases) {
    log->records.clear();
    {
      ErrInfo err = Make();
      c.fill(err);
    }
    EXPECT_EQ(log->records, c.records) << c.name;
  }
}

TEST_F(ErrInfoTest, NoTargetWritesNothing) {
  cmn::SetErrLogTarget(nullptr);
  { Make().StrError("lost"); }
  EXPECT_TRUE(log->records.empty());
}

TEST_F(ErrInfoTest, CopiesPassTheDutyToLog) {
  {
    ErrInfo source = Make();
    source.StrError("x");
    ErrInfo copy(source);
    // Copying silences the source, because two live holders would otherwise log the same error
    // twice.
    EXPECT_TRUE(source.IsSilent());
    EXPECT_FALSE(copy.IsSilent());
    EXPECT_FALSE(source.IsOk());  // the data is shared
  }
  EXPECT_EQ(log->records.size(), 1u);

  log->records.clear();
  {
    ErrInfo source = Make();
    source.StrError("x");
    ErrInfo moved(std::move(source));
    // Unlike a copy, a move leaves the source ok and without the error.
    EXPECT_TRUE(source.IsOk());
    EXPECT_TRUE(source.IsSilent());
    EXPECT_FALSE(moved.IsOk());
  }
  EXPECT_EQ(log->records.size(), 1u);
}

TEST_F(ErrInfoTest, AssignmentDropsTheTargetsErrorUnlogged) {
  {
    ErrInfo target = ErrInfo("Old", "old.cpp", 1);
    target.StrError("old error");
    ErrInfo source = Make();
    source.StrError("new error");
    target = source;
    EXPECT_TRUE(source.IsSilent());
    EXPECT_EQ(target.GetErrorStr(), L"new error");

    ErrInfo moveTarget = ErrInfo("Old", "old.cpp", 1);
    moveTarget.StrError("old error 2");
    ErrInfo moveSource = Make();
    moveSource.SilentIfOk(false).StrError("moved");
    moveTarget = std::move(moveSource);
    EXPECT_TRUE(moveSource.IsOk());
    EXPECT_FALSE(moveTarget.IsSilentIfOk());
  }
  // Locals are destroyed in reverse order, so moveTarget writes before target. The old errors were
  // dropped at the assignments and both sources have nothing left to write, which leaves two
  // records.
  ASSERT_EQ(log->records.size(), 2u);
  EXPECT_EQ(log->records[0], L"Error: moved Method=Init File=N.cpp:98 ");
  EXPECT_EQ(log->records[1], L"Error: new error Method=Init File=N.cpp:98 ");
}

TEST_F(ErrInfoTest, AddingOkEntries) {
  ErrInfo parent = Make();
  ErrInfo empty(nullptr, nullptr, 0);
  parent += empty;
  // An entry without text or location changes nothing in the parent, yet it is silenced.
  EXPECT_TRUE(empty.IsSilent());
  EXPECT_EQ(parent.GetErrorType(), 0u);
  EXPECT_FALSE(parent.IsMultiline());

  ErrInfo located("Step", "a/b/step.cpp", 3);
  parent += located;
  EXPECT_TRUE(parent.IsOk());
  EXPECT_EQ(parent.GetErrorType(), static_cast<uint32_t>(ErrTypeLog));
  EXPECT_TRUE(parent.IsMultiline());
  // With nested entries the lines are numbered from 0, the parent's own, and joined by the
  // target's line end.
  EXPECT_EQ(parent.GetErrorText(),
            std::wstring(L"0>Ok: Method=Init File=N.cpp:98 ") + kLineEnd + L"1>Ok: Method=Step File=step.cpp:3 ");
}

TEST_F(ErrInfoTest, AddingAnErrorMakesTheParentOneAndLogsOnce) {
  {
    ErrInfo parent = Make();
    {
      ErrInfo child("Read", "read.cpp", 10);
      child.StrError("child");
      ErrInfo grandchild("Sys", "sys.cpp", 20);
      grandchild.ApiError(2, "open");
      child += grandchild;
      // Child and grandchild end with this block but write nothing, because adding them passed
      // their duty to the parent.
      parent += child;
    }
    EXPECT_FALSE(parent.IsOk());
    EXPECT_EQ(parent.GetErrorType(), static_cast<uint32_t>(ErrTypeStr));
    std::vector<std::wstring> list;
    EXPECT_EQ(parent.GetErrorsStrList(list), 2u);
    // Holds the parent's own text, empty here, and that of its direct child; the grandchild is not
    // included.
    EXPECT_EQ(list, (std::vector<std::wstring>{L"", L"child"}));
  }
  ASSERT_EQ(log->records.size(), 1u);
  EXPECT_EQ(log->records[0], std::wstring(L"0>Error: Method=Init File=N.cpp:98 ") + kLineEnd +
                                 L"1>Error: child Method=Read File=read.cpp:10 " + kLineEnd +
                                 L"2>ErrType: 1 ErrCode: 2/2h (" + os::SystemErrCodeTextW(2) +
                                 L") Error: open Method=Sys File=sys.cpp:20 ");
}

TEST_F(ErrInfoTest, CodedParentKeepsTypeAndNestedLinesBreakWithoutLog) {
  ErrInfo parent = Make();
  parent.GenericError(7, "top");
  ErrInfo child("C", "c.cpp", 1);
  child.StrError("inner");
  parent += child;
  // A parent that already has a coded error keeps its type, 6, while the fresh parent in the test
  // above became ErrTypeStr.
  EXPECT_EQ(parent.GetErrorType(), static_cast<uint32_t>(ErrTypeGeneric));

  cmn::SetErrLogTarget(nullptr);
  // Without a target nested entries are parted by a bare \n, unlike lines added to one text, which
  // get \r\n.
  EXPECT_EQ(parent.GetErrorTextShort(), L"0>ErrType: 6 ErrCode: 7/7h Error: top\n1>Error: inner");
  parent.Silent();
}

TEST_F(ErrInfoTest, ClearErrorLeavesOtherHoldersTheirData) {
  ErrInfo err = Make();
  err.StrError("x");
  ErrInfo copy(err);
  // Clearing detaches copy from the shared data instead of emptying it, so err keeps its text.
  copy.ClearError();
  EXPECT_TRUE(copy.IsOk());
  EXPECT_EQ(err.GetErrorStr(), L"x");
  err.Silent();
}

TEST_F(ErrInfoTest, ExceptionCarriesFullTextAndErrorStillLogs) {
  {
    ErrInfo err = Make();
    err.StrError(L"\x42F");
    ErrInfo nested("N", "n.cpp", 2);
    nested.StrError("deep");
    err += nested;
    const ErrException ex(err);
    EXPECT_EQ(std::string(ex.what()), text::UTF16_UTF8(err.GetErrorText()));
    // Building the exception does not take over the duty to log, so the error is also written when
    // err is destroyed.
    EXPECT_FALSE(err.IsSilent());
  }
  EXPECT_EQ(log->records.size(), 1u);
  // U+042F becomes the two UTF-8 bytes D0 AF; a narrow string is passed on as it is.
  EXPECT_STREQ(ErrException(std::wstring(L"\x42F")).what(), "\xD0\xAF");
  EXPECT_STREQ(ErrException(std::string("plain")).what(), "plain");
}

TEST_F(ErrInfoTest, ValueOrErrInfo) {
  using Result = cmn::ValueOrErrInfoBase<std::string, ErrInfo>;
  {
    Result fine;
    EXPECT_TRUE(fine.HasValue());
    EXPECT_EQ(fine.GetValue(), "");
    EXPECT_TRUE(fine.GetErrInfo().IsOk());

    Result withValue(std::string("v"));
    EXPECT_EQ(withValue.GetValue(), "v");
  }
  EXPECT_TRUE(log->records.empty());

  {
    ErrInfo err = Make();
    err.StrError("failed");
    // The result takes over the duty to log from err, so the single record appears when failed is
    // destroyed.
    Result failed(err);
    EXPECT_FALSE(failed.HasValue());
    EXPECT_TRUE(err.IsSilent());
    EXPECT_FALSE(failed.GetErrInfo().IsOk());
  }
  ASSERT_EQ(log->records.size(), 1u);
  EXPECT_EQ(log->records[0], L"Error: failed Method=Init File=N.cpp:98 ");
}

}  // namespace
