// The ratio control's filters against plain references: the sliding median against a sorted
// copy of the window, the sliding average against a sum over the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "audioproc/AverageFilter.h"
#include "audioproc/MedianFilter.h"

namespace {

// Takes the window by value, so sorting leaves the caller's arrival order intact for the next
// eviction. An even count averages the two middle values: 1, 2, 3, 4 gives 2.5.
double SortedMedian(std::deque<double> window) {
  if (window.empty()) return 0.0;
  std::sort(window.begin(), window.end());
  const std::size_t n = window.size();
  return n % 2 == 1 ? window[n / 2] : 0.5 * (window[n / 2 - 1] + window[n / 2]);
}

TEST(MedianFilter, MatchesSortedWindow) {
  std::mt19937 random(7);
  for (std::size_t capacity : {1u, 2u, 3u, 10u, 100u}) {
    // Few distinct values bring many equal ones; fill first, as the buffer does, or start empty.
    for (bool filled : {false, true}) {
      dsp::MedianFilter<double> filter(capacity);
      std::deque<double> window;
      if (filled) {
        // A filled filter starts at full capacity, so the reference window gets as many copies of
        // 1.5 and the first new value already pushes one out.
        filter.Fill(1.5);
        window.assign(capacity, 1.5);
      }
      // Halved below, these give 41 distinct values from -10 to 10 in steps of 0.5. Doubles hold
      // them and the mean of any two exactly, so the medians can be compared with strict equality.
      std::uniform_int_distribution<int> value(-20, 20);
      for (int i = 0; i < 2000; ++i) {
        const double x = value(random) * 0.5;
        filter.AddValue(x);
        window.push_back(x);
        if (window.size() > capacity) window.pop_front();
        ASSERT_EQ(filter.Median(), SortedMedian(window)) << "capacity " << capacity << " step " << i;
        ASSERT_EQ(filter.Count(), window.size());
      }
    }
  }
}

TEST(MedianFilter, DocumentedCases) {
  dsp::MedianFilter<double> ten(10);
  ten.Fill(0.0);
  EXPECT_EQ(ten.Median(), 0.0);
  for (int v = 1; v <= 10; ++v) ten.AddValue(v);
  EXPECT_EQ(ten.Median(), 5.5);
  EXPECT_EQ(ten.Sum(), 55.0);

  dsp::MedianFilter<double> three(3);
  for (double v : {1.0, 2.0, 3.0}) three.AddValue(v);
  // The window is now 2, 3, 100.
  three.AddValue(100.0);  // replaces 1
  EXPECT_EQ(three.Median(), 3.0);
  // The window is now 3, 100, -5, which sorts to -5, 3, 100.
  three.AddValue(-5.0);  // replaces 2
  EXPECT_EQ(three.Median(), 3.0);

  dsp::MedianFilter<double> two(2);
  two.AddValue(4.0);
  two.AddValue(4.0);
  EXPECT_EQ(two.Median(), 4.0);

  // With capacity 0 no value is kept, so the median stays at its empty result, 0.
  dsp::MedianFilter<double> none(0);
  none.AddValue(1.0);
  EXPECT_EQ(none.Median(), 0.0);
}

TEST(AverageFilter, CoversTheWindowOrTheRing) {
  std::mt19937 random(3);
  std::uniform_int_distribution<long> value(-1000, 1000);
  // (capacity, window): the average covers the last min(window, capacity) values.
  for (const auto& [capacity, window] :
       {std::pair<std::size_t, std::uint64_t>{10000, 48}, {10000, 48000}, {16, 5}, {5, 16}}) {
    dsp::AverageFilter<long> filter;
    filter.Init(capacity, window);
    EXPECT_EQ(filter.Average(), 0.0);
    std::vector<long> all;
    // The smaller limit wins: capacity 10000 with window 48000 covers 10000 values, capacity 16
    // with window 5 covers 5.
    const std::size_t span = std::min<std::size_t>(capacity, window);
    // Twice the largest capacity, so even the ring of 10000 wraps.
    for (int i = 0; i < 20000; ++i) {
      all.push_back(value(random));
      filter.Add(all.back());
      // Until the span is full, the divisor is the number of values added so far.
      const std::size_t n = std::min(all.size(), span);
      double sum = 0;
      for (std::size_t k = all.size() - n; k < all.size(); ++k) sum += static_cast<double>(all[k]);
      ASSERT_EQ(filter.Average(), sum / static_cast<double>(n)) << capacity << "/" << window;
    }
    // Clearing a full filter must bring back the state checked right after Init.
    filter.Clear();
    EXPECT_EQ(filter.Average(), 0.0);
    EXPECT_EQ(filter.Count(), 0u);
  }
}

}  // namespace
