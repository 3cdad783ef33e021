// The two measurements the resampling buffer steers its ratio by: the fill level's deviation
// from the target, averaged and then taken as a median once per second of audio, and the
// measured input/output rate, taken as a median of the rate meter's answers.
#pragma once

#include <cstdint>

#include "audioproc/AverageFilter.h"
#include "audioproc/MedianFilter.h"
#include "dsp/IoRateMeter.h"

namespace dsp {

struct BufferMeter {
  AverageFilter<long> average;
  MedianFilter<double> median;
  std::uint64_t period = 0;             // frames per median update
  std::uint64_t sinceMedianUpdate = 0;  // frames
  std::uint64_t total = 0;              // frames since the last reset

  // Average over the last min(period, 10000) transfers, a median of 10 averages.
  void Setup(std::uint64_t sampleRate) {
    period = sampleRate;
    average.Init(10000, sampleRate);
    median.Init(10);
    Reset();
  }
  void Reset() {
    average.Clear();
    sinceMedianUpdate = 0;
    total = 0;
    median.Fill(0.0);
  }
  // One transfer of n frames at a deviation from the target.
  void Add(std::uint64_t n, long deviation) {
    total += n;
    average.Add(deviation);
    sinceMedianUpdate += n;
    if (sinceMedianUpdate > period) {
      median.AddValue(average.Average());
      sinceMedianUpdate -= period;
    }
  }
};

}  // namespace dsp

namespace Media {

// The measured input/output rate: a rate meter over 1000 s in steps of 100 ms, and the median
// of its last 100 answers.
struct FilteredIoRateMeter {
  dsp::IoRateMeter meter;
  dsp::MedianFilter<double> median{100};
  double initialIoRatio = 1.0;

  void Setup(unsigned long sampleRate, double initialRatio) {
    initialIoRatio = initialRatio;
    meter.Init(sampleRate, sampleRate * 1000, sampleRate / 10);
    median.Fill(initialIoRatio);
  }
  void Reset() {
    meter.Clear();
    median.Fill(initialIoRatio);
  }
  void OnIn(std::uint64_t frames) {
    if (meter.OnIn(static_cast<unsigned int>(frames))) median.AddValue(meter.GetRate());
  }
  void OnOut(std::uint64_t frames) {
    if (meter.OnOut(static_cast<unsigned int>(frames))) median.AddValue(meter.GetRate());
  }
};

}  // namespace Media
