// A child process writes a batch and dies at one step of it (or of the recovery that follows);
// every restart must read either the whole old or the whole new state of the batch. Files are
// written in place, so a power cut may also leave the file of the step torn: the child then
// cuts that file to half its new text (or fills its second half with zeros) before it dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "FilerFixture.h"
#include "base/utfconv.h"
#include "core/ChildProcess.h"
#include "storage/FilerFaultPoints.h"

namespace {

using Storage::FilerStep;
using Values = std::map<std::wstring, int>;

enum class Tear { None, Cut, Zeros };

// Where the child dies, and how.
FilerStep g_step;
std::size_t g_index = 0;
bool g_kill = false;
Tear g_tear = Tear::None;
std::string g_marker;  // the file a step without a path of its own tears

void TearFile(const std::string& path, Tear how) {
  std::string text = test::ReadFile(path);
  const std::size_t half = text.size() / 2;
  if (how == Tear::Cut) text.resize(half);
  else std::fill(text.begin() + static_cast<std::ptrdiff_t>(half), text.end(), '\0');
  test::WriteFile(path, text);
}

void Die(FilerStep step, std::size_t index, const std::wstring& path) {
  if (step != g_step || index != g_index) return;
  if (g_tear != Tear::None) TearFile(path.empty() ? g_marker : text::UTF16_UTF8(path), g_tear);
  if (g_kill) ::raise(SIGKILL);
  ::_exit(3);
}

// Before the batch: k0..k9 with x = i. The batch changes k0..k4, deletes k5, adds k10 and k11
// and leaves k6..k9 alone.
Values OldState() {
  Values s;
  for (int i = 0; i < 10; ++i) s[L"k" + std::to_wstring(i)] = i;
  return s;
}
Values NewState() {
  Values s = OldState();
  for (int i = 0; i < 5; ++i) s[L"k" + std::to_wstring(i)] = 100 + i;
  s.erase(L"k5");
  s[L"k10"] = 110;
  s[L"k11"] = 111;
  return s;
}

std::vector<Storage::SetValuesArgItem> Items(const Values& from, const Values& to) {
  std::vector<Storage::SetValuesArgItem> items;
  for (const auto& [key, x] : to)
    if (from.count(key) == 0 || from.at(key) != x) items.push_back({key, test::MakePoint(x)});
  for (const auto& [key, x] : from)
    if (to.count(key) == 0) items.push_back({key, nullptr});
  return items;
}

Values Read(const Storage::IKeyStorage& storage) {
  Values s;
  storage.ForEach([&](const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value) {
    auto point = std::dynamic_pointer_cast<const test::PointValue>(value);
    s[key] = point ? point->x : -1;
    return true;
  });
  return s;
}

class FilerCrashTest : public test::FilerFixture {
 protected:
  // In a child: opens the folder, arms the fault point and runs `body`; ends with 0 when the
  // fault point was never reached.
  bool RunChild(FilerStep step, std::size_t at, bool kill, const std::function<void()>& body, bool& died,
                Tear tear = Tear::None) {
    g_step = step;
    g_index = at;
    g_kill = kill;
    g_tear = tear;
    g_marker = Copy("_transaction.state");
    test::ChildProcess child([&] {
      Storage::SetFilerFaultHook(&Die);
      body();
      Storage::SetFilerFaultHook(nullptr);
    });
    if (!child.Started() || !child.Wait()) return false;
    died = kill ? child.KilledBy(SIGKILL) : child.ExitedWith(3);
    return died || child.ExitedWith(0);
  }

  // The folder holds the old state, committed.
  void WriteOldState() {
    ASSERT_TRUE(Open());
    storage->SetValues(Items({}, OldState()), nullptr);
    ASSERT_TRUE(filer->WaitSync());
    Close();
  }

  // A restart reads exactly `expected`, and the folder is whole: every main file has an equal copy.
  void ExpectRestartReads(const Values& expected) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Read(*storage), expected);
    EXPECT_EQ(State(), "{ \"transaction\": false }");
    std::vector<std::string> mains = test::Files(folder);
    std::vector<std::string> copies = test::Files(folder + "/copy");
    copies.erase(std::remove(copies.begin(), copies.end(), "_transaction.state"), copies.end());
    EXPECT_EQ(mains, copies);
    for (const std::string& name : mains) EXPECT_EQ(test::ReadFile(Main(name)), test::ReadFile(Copy(name))) << name;
    Close();
  }
};

struct CrashPoint {
  FilerStep step;
  std::size_t index;
  bool committed;  // the batch is on disk once this point is passed
  Tear tear = Tear::None;
};

std::string Name(const CrashPoint& point, bool kill) {
  static const char* const tears[] = {"", " torn (cut)", " torn (zeros)"};
  return std::to_string(static_cast<int>(point.step)) + "/" + std::to_string(point.index) +
         tears[static_cast<int>(point.tear)] + (kill ? " SIGKILL" : " _exit");
}

// The batch holds 8 files: the deletion of k5 first, then the writes of k0, k1, k10, k11, k2,
// k3 and k4 (k10 and k11 are new files). Torn files: main files while the marker is on, copies
// once it is off, and the marker itself as it goes on and off.
const CrashPoint kBatchPoints[] = {
    {FilerStep::StateOnWritten, 0, false},
    {FilerStep::MainWritten, 0, false},
    {FilerStep::MainWritten, 3, false},
    {FilerStep::MainWritten, 7, false},
    {FilerStep::MainSynced, 0, false},
    {FilerStep::StateOffWritten, 0, true},
    {FilerStep::CopyWritten, 0, true},
    {FilerStep::CopyWritten, 4, true},
    {FilerStep::CopiesSynced, 0, true},
    {FilerStep::StateOnWritten, 0, false, Tear::Cut},
    {FilerStep::MainWritten, 3, false, Tear::Cut},
    {FilerStep::MainWritten, 5, false, Tear::Zeros},
    {FilerStep::MainWritten, 7, false, Tear::Cut},
    {FilerStep::StateOffWritten, 0, true, Tear::Cut},
    {FilerStep::StateOffWritten, 0, true, Tear::Zeros},
    {FilerStep::CopyWritten, 4, true, Tear::Cut},
    {FilerStep::CopyWritten, 6, true, Tear::Zeros},
};

TEST_F(FilerCrashTest, EveryStepOfABatch) {
  for (const bool kill : {false, true}) {
    for (const CrashPoint& point : kBatchPoints) {
      // A torn file is what a power cut leaves; how the process ends adds nothing to it.
      if (kill && point.tear != Tear::None) continue;
      SCOPED_TRACE(Name(point, kill));
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      WriteOldState();

      bool died = false;
      ASSERT_TRUE(RunChild(
          point.step, point.index, kill,
          [&] {
            CHILD_EXPECT(Open());
            storage->SetValues(Items(OldState(), NewState()), nullptr);
            filer->WaitSync();
            Close();
          },
          died, point.tear));
      EXPECT_TRUE(died);
      ExpectRestartReads(point.committed ? NewState() : OldState());
      ExpectRestartReads(point.committed ? NewState() : OldState());
    }
  }
}

// A crash while a restart repairs the folder after an interrupted batch: the next restart still
// finds the marker and finishes the repair.
TEST_F(FilerCrashTest, CrashDuringRecovery) {
  const CrashPoint recoveryPoints[] = {
      {FilerStep::RecoveryCommitted, 0, false},
      {FilerStep::RecoveryCommitted, 2, false},
      {FilerStep::RecoverySynced, 0, false},
  };
  for (const CrashPoint& point : recoveryPoints) {
    SCOPED_TRACE(std::to_string(static_cast<int>(point.step)) + "/" + std::to_string(point.index));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteOldState();
    bool died = false;
    ASSERT_TRUE(RunChild(
        FilerStep::MainWritten, 5, true,
        [&] {
          CHILD_EXPECT(Open());
          storage->SetValues(Items(OldState(), NewState()), nullptr);
          filer->WaitSync();
        },
        died));
    ASSERT_TRUE(died);

    ASSERT_TRUE(RunChild(
        point.step, point.index, true, [&] { Open(); }, died));
    EXPECT_TRUE(died);
    ExpectRestartReads(OldState());
  }
}

}  // namespace
