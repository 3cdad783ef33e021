/*
 * Checks a store of malloc blocks that each thread has for itself: Keep hands a block over, Take
 * gets one of the same size back, and blocks the cache lets go end in RecordFree. That function
 * logs the pointer in g_freed before freeing it, and the tests read the log through Freed to tell
 * a reused block from a released one. The mutex is needed because a thread's end drains its cache
 * on that thread.
 */
#include "base/ThreadBlockCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Blocks given back by the caches under test, in order.
std::mutex g_freedMutex;
std::vector<void*> g_freed;

void RecordFree(void* block) {
  {
    std::lock_guard lock(g_freedMutex);
    g_freed.push_back(block);
  }
  std::free(block);
}

std::vector<void*> Freed() {
  std::lock_guard lock(g_freedMutex);
  return g_freed;
}

// With these arguments a fourth 16-byte block pushes one out and a 300-byte block is refused; the
// tests below rely on both.
struct SmallTag;
using Cache = os::ThreadBlockCache<SmallTag, 3, 256, &RecordFree>;

class ThreadBlockCacheTest : public ::testing::Test {
 protected:
  // Take removes what it returns, so each loop ends once no block of that size is left. The log is
  // cleared last, so that a test sees only its own releases.
  void SetUp() override {
    if (!os::kThreadBlockCaches) GTEST_SKIP() << "sanitizer builds keep no blocks";
    // Leftovers of an earlier test on this thread go first.
    for (std::size_t bytes : {16u, 32u, 64u, 200u})
      while (void* p = Cache::Take(bytes)) std::free(p);
    std::lock_guard lock(g_freedMutex);
    g_freed.clear();
  }
};

}  // namespace

TEST_F(ThreadBlockCacheTest, BlocksComeBackOnlyForTheirOwnSizeNewestFirst) {
  void* a = std::malloc(64);
  void* b = std::malloc(64);
  void* c = std::malloc(32);
  ASSERT_TRUE(Cache::Keep(a, 64));
  ASSERT_TRUE(Cache::Keep(c, 32));
  ASSERT_TRUE(Cache::Keep(b, 64));
  EXPECT_EQ(Cache::Take(16), nullptr);
  EXPECT_EQ(Cache::Take(64), b);
  EXPECT_EQ(Cache::Take(64), a);
  EXPECT_EQ(Cache::Take(64), nullptr);
  EXPECT_EQ(Cache::Take(32), c);
  EXPECT_TRUE(Freed().empty());
  for (void* p : {a, b, c}) std::free(p);
}

TEST_F(ThreadBlockCacheTest, AFullCacheGivesBackItsOldestAndBigBlocksAreNotKept) {
  void* blocks[4];
  for (void*& p : blocks) p = std::malloc(16);
  for (void* p : blocks) ASSERT_TRUE(Cache::Keep(p, 16));
  // Three of the four fit, so keeping blocks[3] pushes out blocks[0]. RecordFree has already freed
  // that one, which is why the loops below stop at and start from 1.
  EXPECT_EQ(Freed(), std::vector<void*>{blocks[0]});

  void* big = std::malloc(300);
  EXPECT_FALSE(Cache::Keep(big, 300));
  EXPECT_FALSE(Cache::Keep(nullptr, 16));
  std::free(big);

  for (int i = 3; i >= 1; --i) EXPECT_EQ(Cache::Take(16), blocks[i]);
  for (int i = 1; i < 4; ++i) std::free(blocks[i]);
}

namespace {

// Made before the thread's first kept block, so destroyed after the cache's drain.
struct KeepsAtThreadEnd {
  void* block = nullptr;
  bool kept = true;
  ~KeepsAtThreadEnd() {
    if (block == nullptr) return;
    kept = Cache::Keep(block, 200);
    // A refused block still belongs to the caller; plain free keeps it out of the log, so the test
    // counts two releases and not three.
    if (!kept) std::free(block);
    *result = kept;
  }
  bool* result = nullptr;
};

}  // namespace

TEST_F(ThreadBlockCacheTest, AThreadsEndGivesBackItsBlocksAndKeepsNoneAfterwards) {
  void* first = std::malloc(200);
  void* second = std::malloc(64);
  // Starts true, so that the false expected below can only come from the destructor of late.
  bool lateKept = true;
  std::thread([&] {
    thread_local KeepsAtThreadEnd late;
    late.block = std::malloc(200);
    late.result = &lateKept;
    ASSERT_TRUE(Cache::Keep(first, 200));
    ASSERT_TRUE(Cache::Keep(second, 64));
  }).join();
  const std::vector<void*> freed = Freed();
  ASSERT_EQ(freed.size(), 2u);
  EXPECT_NE(std::find(freed.begin(), freed.end(), first), freed.end());
  EXPECT_NE(std::find(freed.begin(), freed.end(), second), freed.end());
  EXPECT_FALSE(lateKept);
  // This thread's cache is its own.
  EXPECT_EQ(Cache::Take(200), nullptr);
}

TEST_F(ThreadBlockCacheTest, CachingAllocatorReusesTheLastFreedObjectsMemory) {
  // Kept for its address alone: the int is gone by the time the pointer is compared.
  const int* first = nullptr;
  {
    auto value = std::allocate_shared<int>(os::CachingAllocator<int>(), 41);
    first = value.get();
    EXPECT_EQ(*value, 41);
  }
  auto again = std::allocate_shared<int>(os::CachingAllocator<int>(), 42);
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(*again, 42);

  std::map<int, std::string, std::less<int>, os::CachingAllocator<std::pair<const int, std::string>>> map;
  // emplace leaves an existing key alone, so keys 0 to 9 hold "0" to "9" and the other 90 calls
  // add nothing; erasing the five even keys leaves five.
  for (int i = 0; i < 100; ++i) map.emplace(i % 10, std::to_string(i));
  for (int i = 0; i < 10; i += 2) map.erase(i);
  ASSERT_EQ(map.size(), 5u);
  EXPECT_EQ(map.at(7), "7");

  // Arrays are never cached.
  os::CachingAllocator<int> allocator;
  int* many = allocator.allocate(4);
  many[3] = 7;
  allocator.deallocate(many, 4);
}
