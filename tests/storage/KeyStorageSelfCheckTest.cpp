/*
 * Tests that the self-checking storage logs calls from a foreign thread and still carries them
 * out. A child process makes the calls, then flushes and reads its own log to count the reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FilerTestSupport.h"
#include "core/ChildProcess.h"
#include "core/EnvTestSupport.h"
#include "storage/KeyStorageSelfCheck.h"

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Calls from another thread are reported once each (GetValuesByTypeId included) while a thread is
// set, and run all the same; without a thread nothing is reported.
TEST(KeyStorageSelfCheck, ReportsCallsFromOtherThreads) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  test::ChildProcess child([&] {
    CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
    auto storage = Storage::CreateKeyStorageSelfCheck();
    auto* check = dynamic_cast<Storage::KeyStorageSelfCheck*>(storage.get());
    CHILD_EXPECT(check != nullptr);
    // Joined at once, here and below, so the calls come from other threads but do not overlap.
    std::thread([&] { storage->SetAnyTypeValue(L"k", test::MakePoint(1), nullptr); }).join();

    check->SetStorageQueueThreadId(std::this_thread::get_id());
    CHILD_EXPECT(storage->GetSize() == 1);
    std::thread([&] {
      std::vector<Storage::SetValuesArgItem> out;
      CHILD_EXPECT(storage->GetValuesByTypeId(out, L"Point"));
      CHILD_EXPECT(out.size() == 1);
    }).join();
    std::thread([&] { CHILD_EXPECT(!storage->SetContext(nullptr)); }).join();

    // A default-constructed id stands for no thread and switches the check off.
    check->SetStorageQueueThreadId(std::thread::id());
    std::thread([&] { storage->DeleteAllValues(); }).join();
    CHILD_EXPECT(storage->IsEmpty());

    test::FlushEnvironmentLog();
    const std::string log = test::ReadEnvironmentLogs(dir.path());
    // The two are GetValuesByTypeId and SetContext, the foreign calls made while a thread was set.
    // The searched text ends before the file path, which may vary.
    CHILD_EXPECT(Count(log,
                       "ASSERT(_storageQueueThreadId == cur_thread_id) Method=SelfCheck "
                       "File='") == 2);
  });
  ASSERT_TRUE(child.Wait());
  EXPECT_TRUE(child.ExitedWith(0)) << child.Describe();
}

}  // namespace
