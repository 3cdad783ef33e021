// The aligned byte store: alignment, capacities in 32s and zeroed guards after every operation,
// owned and attached memory, pushes and pops, copies and moves, and one log line per run of
// allocation failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "MediaTestEnv.h"
#include "base/AlignedMalloc.h"
#include "media/AlignedMemoryBuffer.h"

namespace {

using media::AlignedMemoryBuffer;

// Both guard areas of an owned block are zero, its start aligned and its capacity a multiple of 32.
::testing::AssertionResult Sound(const AlignedMemoryBuffer& b) {
  // Empty and attached buffers pass unchecked: the first have no block, and the guards belong to
  // owned blocks only.
  if (b.GetMemoryPtr() == nullptr || b.IsMemoryAttached()) return ::testing::AssertionSuccess();
  if (reinterpret_cast<std::uintptr_t>(b.GetMemoryPtr()) % 32 != 0) return ::testing::AssertionFailure() << "unaligned";
  if (b.GetMemorySize() % 32 != 0) return ::testing::AssertionFailure() << "capacity " << b.GetMemorySize();
  if (b.GetDataSize() > b.GetMemorySize()) return ::testing::AssertionFailure() << "data beyond capacity";
  for (std::size_t i = 0; i < 32; ++i) {
    // Walks backwards from the byte before the block: i = 0 reads offset -1 and i = 31 reads -32.
    // The back guard starts at the capacity, not at the end of the data.
    if (b.GetMemoryPtr()[-1 - static_cast<std::ptrdiff_t>(i)] != 0)
      return ::testing::AssertionFailure() << "front guard";
    if (b.GetMemoryPtr()[b.GetMemorySize() + i] != 0) return ::testing::AssertionFailure() << "back guard";
  }
  return ::testing::AssertionSuccess();
}

// Takes the length from the data size, so zero bytes inside the data are kept.
std::string Bytes(const AlignedMemoryBuffer& b) {
  return std::string(reinterpret_cast<const char*>(b.GetMemoryPtr()), b.GetDataSize());
}

// Fails every allocation while installed.
class FailingAllocator {
 public:
  // Installs an allocator that returns null and keeps the one it replaced. The destructor puts
  // that one back on scope exit, even when an ASSERT leaves the test early.
  FailingAllocator()
      : m_previous(media::SetAlignedMallocForTest([](unsigned long, unsigned long) -> void* { return nullptr; })) {}
  ~FailingAllocator() { media::SetAlignedMallocForTest(m_previous); }

 private:
  media::AlignedMallocFn m_previous;
};

// With false, SetMemorySize only grows; with true it also shrinks, cutting data that no longer
// fits.
TEST(AlignedMemoryBuffer, SizingKeepsAlignmentCapacityAndGuards) {
  AlignedMemoryBuffer b;
  EXPECT_EQ(b.GetMemoryPtr(), nullptr);
  EXPECT_TRUE(b.SetMemorySize(0, false));
  EXPECT_EQ(b.GetMemoryPtr(), nullptr);
  // 100 rounds up to 128, the next multiple of 32. Reserving capacity leaves the data size at 0.
  EXPECT_TRUE(b.SetMemorySize(100, false));
  EXPECT_EQ(b.GetMemorySize(), 128u);
  EXPECT_EQ(b.GetDataSize(), 0u);
  EXPECT_TRUE(Sound(b));
  unsigned char* const first = b.GetMemoryPtr();
  // 50 fits in the 128 bytes at hand, so the same block stays.
  EXPECT_TRUE(b.SetMemorySize(50, false));
  EXPECT_EQ(b.GetMemoryPtr(), first);
  ASSERT_TRUE(b.PutDataToBuffer(0, std::string(100, 'x').data(), 100));
  // 50 rounds up to 64, so 64 of the 100 data bytes survive, not 50.
  EXPECT_TRUE(b.SetMemorySize(50, true));
  EXPECT_EQ(b.GetMemorySize(), 64u);
  EXPECT_EQ(b.GetDataSize(), 64u);
  EXPECT_EQ(Bytes(b), std::string(64, 'x'));
  EXPECT_TRUE(Sound(b));
  EXPECT_TRUE(b.SetDataSize(10));
  EXPECT_EQ(b.GetMemorySize(), 64u);
  EXPECT_TRUE(b.SetDataSize(1000));
  EXPECT_EQ(b.GetMemorySize(), 1024u);
  EXPECT_EQ(Bytes(b).substr(0, 10), std::string(10, 'x'));  // kept across the growth
  EXPECT_TRUE(Sound(b));
  // Zero with true releases the block, whereas zero with false on an empty buffer merely allocates
  // nothing.
  EXPECT_TRUE(b.SetMemorySize(0, true));
  EXPECT_EQ(b.GetMemoryPtr(), nullptr);
  EXPECT_EQ(b.GetMemorySize(), 0u);
}

TEST(AlignedMemoryBuffer, PutGetPushAndPop) {
  AlignedMemoryBuffer b;
  ASSERT_TRUE(b.PutDataToBuffer(0, std::string(100, 'a').data(), 100));
  // A put ends the data at offset plus length, so writing zero bytes at 40 cuts 100 bytes down to
  // 40.
  EXPECT_TRUE(b.PutDataToBuffer(40, "", 0));
  EXPECT_EQ(b.GetDataSize(), 40u);
  EXPECT_TRUE(b.PutDataToBuffer(40, "bcd", 3));
  EXPECT_EQ(Bytes(b), std::string(40, 'a') + "bcd");
  char out[8] = {};
  // Reads are cut to what is stored: 43 bytes minus offset 41 leaves 2 of the 8 requested. An
  // offset at the very end gives 0.
  EXPECT_EQ(b.GetDataFromBuffer(41, out, sizeof out), 2u);
  EXPECT_EQ(std::string(out, 2), "cd");
  EXPECT_EQ(b.GetDataFromBuffer(43, out, sizeof out), 0u);
  EXPECT_TRUE(Sound(b));

  AlignedMemoryBuffer p;
  ASSERT_TRUE(p.PushBack("cde", 3));
  ASSERT_TRUE(p.PushFront("ab", 2));
  EXPECT_EQ(Bytes(p), "abcde");
  ASSERT_TRUE(p.PushBack(std::string(200, 'z').data(), 200));  // grows
  EXPECT_EQ(Bytes(p).substr(0, 6), "abcdez");
  EXPECT_TRUE(Sound(p));
  EXPECT_TRUE(p.PopBack(200));
  EXPECT_TRUE(p.PopFront(2));
  EXPECT_EQ(Bytes(p), "cde");
  EXPECT_TRUE(p.PopFront(3));
  EXPECT_EQ(p.GetDataSize(), 0u);
  ASSERT_TRUE(p.PushBack("xy", 2));
  // Popping more than is held fails and also empties the buffer; the two bytes are not kept.
  EXPECT_FALSE(p.PopFront(3));
  EXPECT_EQ(p.GetDataSize(), 0u);

  // Clears earlier lines, so each count below belongs to a single failing call.
  mediatest::ClearLog();
  ASSERT_TRUE(p.PushBack("xy", 2));
  EXPECT_FALSE(p.PopBack(3));
  EXPECT_EQ(p.GetDataSize(), 0u);
  EXPECT_FALSE(p.PutDataToBuffer(0, nullptr, 5));
  EXPECT_EQ(p.GetDataSize(), 0u);
  EXPECT_FALSE(p.PushBack(nullptr, 1));
  EXPECT_FALSE(p.PushFront(nullptr, 1));
  EXPECT_EQ(mediatest::LogTextsWith(L"AlignedMemoryBuffer::PopBack byte_size > _DataSize").size(), 1u);
  EXPECT_EQ(mediatest::LogTextsWith(L"AlignedMemoryBuffer::PutDataToBuffer(): !pt_data").size(), 1u);
  EXPECT_EQ(mediatest::LogTextsWith(L"AlignedMemoryBuffer::PushBack() - !buf").size(), 1u);
  EXPECT_EQ(mediatest::LogTextsWith(L"AlignedMemoryBuffer::PushFront() !buf").size(), 1u);
}

TEST(AlignedMemoryBuffer, AttachedMemoryIsNeverGrownOrFreed) {
  std::vector<unsigned char> memory(64, 7);
  {
    AlignedMemoryBuffer b;
    // The arguments are memory, capacity and data size, and the data size may not exceed the
    // capacity.
    EXPECT_FALSE(b.AttachMemoryToBuffer(memory.data(), 64, 65));  // data beyond the memory
    EXPECT_FALSE(b.AttachMemoryToBuffer(nullptr, 64, 0));
    ASSERT_TRUE(b.AttachMemoryToBuffer(memory.data(), 64, 0));
    EXPECT_TRUE(b.SetDataSize(64));
    // Attached memory cannot be replaced by a larger block, so growth past 64 fails and the old
    // data size stays.
    EXPECT_FALSE(b.SetDataSize(65));
    EXPECT_EQ(b.GetDataSize(), 64u);
    EXPECT_EQ(b.GetMemoryPtr(), memory.data());
    // A shrink is accepted, but the buffer keeps pointing at the caller's memory.
    EXPECT_TRUE(b.SetMemorySize(32, true));
    EXPECT_FALSE(b.SetMemorySize(65, false));
    EXPECT_EQ(b.GetMemoryPtr(), memory.data());
    mediatest::ClearLog();
    EXPECT_FALSE(b.PushBack("x", 1));
    EXPECT_EQ(mediatest::LogTextsWith(L"AlignedMemoryBuffer::PushBack() - SetMemorySize has failed").size(), 1u);
    // 60 + 6 needs 66 bytes, two more than the attached 64.
    EXPECT_FALSE(b.PutDataToBuffer(60, "abcdef", 6));
    // Copying from an attached buffer makes owned memory and leaves the source alone.
    AlignedMemoryBuffer moved;
    ASSERT_TRUE(b.PutDataToBuffer(0, "abc", 3));
    ASSERT_TRUE(moved.MoveDataFromAnotherBuffer(b));
    EXPECT_FALSE(moved.IsMemoryAttached());
    EXPECT_NE(moved.GetMemoryPtr(), memory.data());
    EXPECT_EQ(Bytes(moved), "abc");
    // The source lets go of its pointer, though the vector still owns the bytes.
    EXPECT_EQ(b.GetMemoryPtr(), nullptr);
    EXPECT_TRUE(Sound(moved));
    // Attached again so that the destructor runs on a buffer holding foreign memory.
    ASSERT_TRUE(b.AttachMemoryToBuffer(memory.data(), 64, 64));
  }  // the destructor leaves the attached memory alone (ASan reports a wrong free)
  // Only the first three bytes were overwritten, by "abc", so index 10 still holds the initial 7.
  EXPECT_EQ(memory[10], 7);
}

TEST(AlignedMemoryBuffer, CopiesAndMoves) {
  AlignedMemoryBuffer source;
  ASSERT_TRUE(source.SetMemorySize(256, false));
  ASSERT_TRUE(source.PutDataToBuffer(0, "0123456789", 10));
  const AlignedMemoryBuffer copy(source);
  // A copy is sized by the data, not by the source's capacity: 10 bytes round up to 32, although
  // the source holds 256.
  EXPECT_EQ(copy.GetMemorySize(), 32u);
  EXPECT_EQ(Bytes(copy), "0123456789");
  EXPECT_TRUE(Sound(copy));
  AlignedMemoryBuffer assigned;
  assigned = source;
  EXPECT_EQ(Bytes(assigned), "0123456789");
  const AlignedMemoryBuffer& itself = assigned;
  // Self-assignment must keep the bytes; releasing the old block before copying would lose them.
  assigned = itself;
  EXPECT_EQ(Bytes(assigned), "0123456789");

  unsigned char* const block = source.GetMemoryPtr();
  AlignedMemoryBuffer target;
  ASSERT_TRUE(target.PutDataToBuffer(0, "old", 3));
  // An owned block is handed over whole, so the pointer and the capacity of 256 move with it and
  // "old" is dropped.
  ASSERT_TRUE(target.MoveDataFromAnotherBuffer(source));
  EXPECT_EQ(target.GetMemoryPtr(), block);
  EXPECT_EQ(target.GetMemorySize(), 256u);
  EXPECT_EQ(target.GetDataSize(), 10u);
  EXPECT_EQ(source.GetMemoryPtr(), nullptr);
  EXPECT_EQ(source.GetDataSize(), 0u);
  target.SwapBuffersMemory(source);
  EXPECT_EQ(source.GetMemoryPtr(), block);
  EXPECT_EQ(target.GetMemoryPtr(), nullptr);
}

// mem_assert_flag counts failures in a row, and only the first of a run writes a log line. It is
// shared by all buffers, so a success in one ends the run.
TEST(AlignedMemoryBuffer, OneLogLinePerRunOfAllocationFailures) {
  const std::wstring message = L"aligned_malloc() has failed to allocate";
  AlignedMemoryBuffer b;
  ASSERT_TRUE(b.PutDataToBuffer(0, "keep", 4));
  mediatest::ClearLog();
  {
    FailingAllocator failing;
    EXPECT_FALSE(b.SetDataSize(100));
    EXPECT_FALSE(b.PushBack(std::string(100, 'x').data(), 100));
    // An exact resize asks for a new block even though ten bytes are already available, which
    // makes this the third failure.
    EXPECT_FALSE(b.SetMemorySize(10, true));
    EXPECT_EQ(media::mem_assert_flag.load(), 3u);
    EXPECT_EQ(Bytes(b), "keep");  // nothing changed
    EXPECT_TRUE(Sound(b));
    // The copy constructor reports failure only by staying empty, while assignment throws, so
    // callers must check a copy.
    const AlignedMemoryBuffer copy(b);
    EXPECT_EQ(copy.GetMemoryPtr(), nullptr);
    AlignedMemoryBuffer target;
    EXPECT_THROW(target = b, std::bad_alloc);
  }
  auto lines = mediatest::LogTextsWith(message);
  ASSERT_EQ(lines.size(), 1u);
  // The line gives the requested 100 bytes, not the rounded 128, and comes from the first failure
  // of the run.
  EXPECT_NE(lines[0].find(L"AlignedMemoryBuffer::_AllocateBufferMemory - aligned_malloc() has "
                          L"failed to allocate 100 "
                          L"(0x64) bytes"),
            std::wstring::npos);
  ASSERT_TRUE(b.SetDataSize(100));  // success resets the run
  EXPECT_EQ(media::mem_assert_flag.load(), 0u);
  {
    FailingAllocator failing;
    // 1000 exceeds the 128 bytes now held, so this needs an allocation, and its failure starts a
    // second run with its own line.
    EXPECT_FALSE(b.SetDataSize(1000));
  }
  EXPECT_EQ(mediatest::LogTextsWith(message).size(), 2u);
  // A size whose rounding would wrap fails as an allocation failure, without an allocation.
  EXPECT_FALSE(b.SetDataSize(SIZE_MAX - 10));
  EXPECT_EQ(b.GetDataSize(), 100u);
  // 4096 forces a real allocation, whose success brings the shared counter back to 0 after the
  // failure above.
  ASSERT_TRUE(b.SetMemorySize(4096, false));
  EXPECT_EQ(media::mem_assert_flag.load(), 0u);
}

}  // namespace
