// The media library's start-up: the fifteen-slot sequence, first holders running the init hooks
// once, the last one the term hooks in reverse, and a failing hook leaving nothing initialised.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "media/LibraryInitTerm.h"
#include "mediatypes/AudioCodecType.h"
#include "mediatypes/MediaFormat.h"

namespace {

using media::impl::LibraryLifetime;
using media::impl::ModuleSlot;

// Hooks that record their calls; slot 3 fails while `failAt3` is set.
std::mutex g_mutex;
std::vector<std::string> g_calls;
std::atomic<bool> g_failAt3{false};

template <int N>
void Init() {
  if (N == 3 && g_failAt3.load()) throw std::bad_alloc();
  std::lock_guard lock(g_mutex);
  g_calls.push_back("init" + std::to_string(N));
}
template <int N>
void Term() {
  std::lock_guard lock(g_mutex);
  g_calls.push_back("term" + std::to_string(N));
}

constexpr ModuleSlot kSlots[] = {
    {"one", Init<1>, Term<1>},   {"two", Init<2>, Term<2>},  {"empty", nullptr, nullptr},
    {"three", Init<3>, Term<3>}, {"four", Init<4>, Term<4>},
};

std::vector<std::string> TakeCalls() {
  std::lock_guard lock(g_mutex);
  std::vector<std::string> calls;
  calls.swap(g_calls);
  return calls;
}

using Calls = std::vector<std::string>;

TEST(LibraryStartup, TwoFirstHoldersRunTheHooksOnceAndTheLastTerminatesInReverse) {
  os::sync::SingleInitAndSingleTerm guard;
  const LibraryLifetime library(guard, kSlots);
  TakeCalls();
  std::atomic<int> returnedEarly{0};
  std::vector<std::thread> holders;
  for (int t = 0; t < 2; ++t) {
    holders.emplace_back([&] {
      library.Acquire();
      // Both constructors return only once every hook has run.
      std::lock_guard lock(g_mutex);
      if (g_calls.size() != 4) ++returnedEarly;
    });
  }
  for (auto& t : holders) t.join();
  EXPECT_EQ(returnedEarly.load(), 0);
  EXPECT_EQ(TakeCalls(), (Calls{"init1", "init2", "init3", "init4"}));

  EXPECT_FALSE(library.Release());  // one holder is left
  EXPECT_TRUE(library.IsInitialized());
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_TRUE(library.Release());
  EXPECT_FALSE(library.IsInitialized());
  EXPECT_EQ(TakeCalls(), (Calls{"term4", "term3", "term2", "term1"}));

  // A holder made afterwards initialises again.
  library.Acquire();
  EXPECT_EQ(TakeCalls().size(), 4u);
  EXPECT_TRUE(library.Release());
  TakeCalls();
}

// Holders that come and go together: per round the hooks run once each way and exactly one
// release reports the termination; while one holder stays, the others never run a hook.
TEST(LibraryStartup, ConcurrentFirstHoldersAndLastHolders) {
  os::sync::SingleInitAndSingleTerm guard;
  const LibraryLifetime library(guard, kSlots);
  TakeCalls();
  constexpr int kThreads = 8;
  for (const bool oneStays : {false, true}) {
    if (oneStays) {
      library.Acquire();
      TakeCalls();
    }
    for (int round = 0; round < 20; ++round) {
      std::atomic<int> returnedEarly{0}, terminations{0}, arrived{0};
      std::vector<std::thread> holders;
      for (int t = 0; t < kThreads; ++t) {
        holders.emplace_back([&] {
          library.Acquire();
          if (!library.IsInitialized()) ++returnedEarly;
          // Nobody releases before all hold, so the round has one first and one last holder.
          ++arrived;
          while (arrived.load() < kThreads) std::this_thread::yield();
          if (library.Release()) ++terminations;
        });
      }
      for (auto& t : holders) t.join();
      EXPECT_EQ(returnedEarly.load(), 0);
      if (oneStays) {
        EXPECT_EQ(terminations.load(), 0);
        EXPECT_TRUE(TakeCalls().empty());
      } else {
        EXPECT_EQ(terminations.load(), 1);
        EXPECT_EQ(TakeCalls(), (Calls{"init1", "init2", "init3", "init4", "term4", "term3", "term2", "term1"}));
      }
    }
    if (oneStays) {
      EXPECT_TRUE(library.Release());
      TakeCalls();
    }
  }
}

TEST(LibraryStartup, AFailingHookTerminatesWhatRanAndLeavesTheLibraryUninitialised) {
  os::sync::SingleInitAndSingleTerm guard;
  const LibraryLifetime library(guard, kSlots);
  TakeCalls();
  g_failAt3 = true;
  EXPECT_THROW(library.Acquire(), std::bad_alloc);
  g_failAt3 = false;
  EXPECT_FALSE(library.IsInitialized());
  EXPECT_EQ(TakeCalls(), (Calls{"init1", "init2", "term2", "term1"}));
  // The failed holder was not counted: the next one is the first and the last.
  library.Acquire();
  EXPECT_EQ(TakeCalls(), (Calls{"init1", "init2", "init3", "init4"}));
  EXPECT_TRUE(library.Release());
  EXPECT_EQ(TakeCalls(), (Calls{"term4", "term3", "term2", "term1"}));
}

TEST(LibraryStartup, TheProgramsSequenceHasFifteenSlotsInOrder) {
  const std::vector<std::string> expected = {
      "media_format",        "audio_format", "audio_format_mpeg1", "color_space",        "video_codec_type",
      "raster_image_layout", "video_format", "audio_buffer",       "video_buffer",       "gain_type",
      "media_metadata",      "media_elem",   "media_elem_block",   "media_file_factory", "buffer_preloader"};
  const auto slots = media::impl::LibraryModuleSlots();
  ASSERT_EQ(slots.size(), expected.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i].module, expected[i]) << "slot " << i + 1;
    // A slot has both hooks or neither.
    EXPECT_EQ(slots[i].init == nullptr, slots[i].term == nullptr) << "slot " << i + 1;
  }
  // The value types' tables are constant data; every later slot has its hooks: the video types
  // and the two buffer pools, the element records, the media-file factory and the preloader's
  // common worker.
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].init != nullptr, i >= 3) << "slot " << i + 1;
}

TEST(LibraryStartup, TheStaticHoldersKeepTheLibraryInitialisedAndCopiesCount) {
  EXPECT_TRUE(media::impl::LibraryInitTerm::IsLibraryInitialized());
  EXPECT_EQ(media::AudioCodecTypeToName(media::AudioCodecType::G726), L"G726");
  {
    auto* holder = new media::impl::LibraryInitTerm;
    const media::impl::LibraryInitTerm copy(*holder);
    delete holder;
    EXPECT_TRUE(media::impl::LibraryInitTerm::IsLibraryInitialized());
  }
  EXPECT_EQ(media::MediaTypeToName(media::MediaType::Video), L"Video");
}

}  // namespace
