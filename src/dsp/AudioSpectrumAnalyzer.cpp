/*
 * Turns a stream of interleaved samples into a series of dB spectra, one per block of frames.
 * Setup must come first: it picks the block size for the scale and derives the bands, the axis and
 * the spacing of blocks. ProcessAudioStreamData then fills m_input with one channel or a mix, and
 * a full block goes through ProcessBlock, which windows, transforms and reduces it into
 * m_amplitudes. That vector holds a single spectrum, so further frames are refused until
 * GetAudioSpectrumData has fetched it. The caller therefore alternates feeding and fetching, and
 * flushes at the end.
 */
#include "dsp/AudioSpectrumAnalyzer.h"

#include "dsp/ChannelMaskCopy.h"
#include "dsp/Fft.h"
#include "dsp/MixDown.h"
#include "dsp/SampleAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dsp::spectrum {

const double OctaveFrequencies[10] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

const double OctaveDivBy3Frequencies[31] = {20,   25,   31.5, 40,   50,   63,    80,    100,   125,  160,  200,
                                            250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                            3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

const double OctaveDivBy12Frequencies[121] = {
    20,    21.2,  22.4,  23.8,  25,    26.5,  28.1,  29.7,  31.5, 33.4, 35.4, 37.5, 39.7,  42,    44.5,  47.2,
    50,    53,    56.1,  59.5,  63,    66.7,  70.7,  74.9,  79.4, 84.1, 89.1, 94.4, 100,   106,   112.2, 118.9,
    126,   133.5, 141.4, 149.8, 158.7, 168.2, 178.2, 188.8, 200,  212,  224,  238,  250,   265,   281,   297,
    315,   334,   354,   375,   397,   420,   445,   472,   500,  530,  561,  595,  630,   667,   707,   749,
    794,   841,   891,   944,   1000,  1060,  1122,  1189,  1260, 1335, 1414, 1498, 1587,  1682,  1782,  1888,
    2000,  2120,  2240,  2380,  2500,  2650,  2810,  2970,  3150, 3340, 3540, 3750, 3970,  4200,  4450,  4720,
    5000,  5300,  5610,  5950,  6300,  6670,  7070,  7490,  7940, 8410, 8910, 9440, 10000, 10600, 11220, 11890,
    12600, 13350, 14140, 14980, 15870, 16820, 17820, 18880, 20000};

namespace {

using WindowType = AudioSpectrumAnalyzerConfig::WindowType;

// Cosine-sum coefficients a0 .. a4 of the windows that are one.
struct CosineSum {
  double a[5];
};

CosineSum CosineSumOf(WindowType type) {
  switch (type) {
    case WindowType::Hanning: return {{0.5, 0.5, 0, 0, 0}};
    case WindowType::Hamming: return {{0.53836, 0.46164, 0, 0, 0}};
    case WindowType::Blackman: return {{0.42, 0.5, 1.0 - 0.42 - 0.5, 0, 0}};
    case WindowType::Nuttall: return {{0.355768, 0.487396, 0.144232, 0.012604, 0}};
    case WindowType::BlackmanNuttall: return {{0.3635819, 0.4891775, 0.1365995, 0.0106411, 0}};
    case WindowType::BlackmanHarris: return {{0.35875, 0.48829, 0.14128, 0.01168, 0}};
    default: return {{0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368}};  // flat top
  }
}

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void AudioSpectrumAnalyzerConfig::CalculateWindow(std::vector<double>& window, WindowType type) {
  const std::size_t n = window.size();
  if (n == 0) return;
  const double scale = 1.0 / static_cast<double>(n);
  // One sample would make last 0 and divide by it; with two, a Hanning window would be 0 at both
  // ends.
  if (n <= 2) {
    window.front() = window.back() = scale;
    return;
  }
  const double last = static_cast<double>(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const double di = static_cast<double>(i);
    if (type == WindowType::Dirichlet) {
      window[i] = scale;
    } else if (type == WindowType::Lanczos) {
      const double x = (2.0 * di - last) / last;
      window[i] = x == 0.0 ? scale : scale * (std::sin(x) / x);
    } else {
      const CosineSum c = CosineSumOf(type);
      // The angle covers 0 to 2 pi with both ends included, so the window is symmetric: Hanning
      // over 5 samples gives 0, 0.1, 0.2, 0.1, 0.
      const double theta = di * (kTwoPi / last);
      window[i] = scale * (c.a[0] - c.a[1] * std::cos(theta) + c.a[2] * std::cos(2 * theta) -
                           c.a[3] * std::cos(3 * theta) + c.a[4] * std::cos(4 * theta));
    }
  }
}

bool AudioSpectrumAnalyzer::Setup(const AudioSpectrumAnalyzerConfig& config, AudioSpectrumScaleDescription& axis) {
  // A rate or step of 0 would take frames for ever without completing a block.
  const std::uint32_t step = config.blockStep != 0 ? config.blockStep : config.sampleRate / 10;
  // The counters below are cleared even when the setup is refused, so no earlier spectrum can be
  // fetched. With no step given, a rate below 10 makes the step 0.
  m_ready = config.sampleRate != 0 && step != 0;
  m_fill = 0;
  m_blocks = 0;
  m_resultReady = false;
  if (!m_ready) return false;

  m_sampleRate = config.sampleRate;
  m_numChannels = config.numChannels;
  m_channelIndex = config.channelIndex;
  m_blockStep = step;
  m_windowType = config.windowType;
  m_logarithmic = config.scaleType != 1;
  m_firstBin = 0;
  if (!m_logarithmic) {
    m_blockSize = std::clamp(config.fftSize, 256u, 65536u);
    SetupLinScaling();
  } else if (config.scaleType == 2) {
    m_blockSize = 4096;
    // The ratio leads from a centre to its band edge: the square root of 2 here, then 2^(1/6) and
    // 2^(1/24). Narrower bands need closer bins, hence longer blocks: at 48000 Hz, 65536 frames
    // put bins 0.73 Hz apart, while the twelfth-octave at 20 Hz is about 1.2 Hz wide.
    SetupLogScaling(1.4142135623730951, OctaveFrequencies, 10);
  } else if (config.scaleType == 3) {
    m_blockSize = 16384;
    SetupLogScaling(1.122462048309373, OctaveDivBy3Frequencies, 31);
  } else {
    m_blockSize = 65536;
    SetupLogScaling(1.029302236643492, OctaveDivBy12Frequencies, 121);
  }
  // At most one of the two is nonzero. A step of 4800 gives a gap of 704 with 4096-frame blocks
  // and an overlap of 11584 with 16384-frame blocks.
  m_overlap = m_blockStep < m_blockSize ? m_blockSize - m_blockStep : 0;
  m_gap = m_blockStep > m_blockSize ? m_blockStep - m_blockSize : 0;
  m_dropped = m_gap;  // the first block starts at once

  m_input.assign(m_blockSize, 0.0);
  m_real.assign(m_blockSize, 0.0);
  m_imag.assign(m_blockSize, 0.0);
  m_window.assign(m_blockSize, 0.0);
  // The extra entry at index 0 is for bin 0; frequency k belongs to index k + 1.
  m_amplitudes.assign(m_frequencies.size() + 1, min_Db_value);
  CalculateWindow();
  SetupFrequencyScale(axis);
  axis.isLogarithmic = m_logarithmic;
  return true;
}

void AudioSpectrumAnalyzer::SetupLinScaling() {
  m_binWidth = static_cast<double>(m_sampleRate) / m_blockSize;
  m_frequencies.resize(m_blockSize / 2 - 1);
  for (std::size_t k = 0; k < m_frequencies.size(); ++k) m_frequencies[k] = static_cast<double>(k + 1) * m_binWidth;
  m_edges.clear();
  m_bands.clear();
}

void AudioSpectrumAnalyzer::SetupLogScaling(double ratio, const double* centres, unsigned count) {
  m_binWidth = static_cast<double>(m_sampleRate) / m_blockSize;
  m_frequencies.assign(centres, centres + count);
  m_edges.resize(count + 1);
  m_edges[0] = centres[0] / ratio;
  for (unsigned k = 0; k < count; ++k) m_edges[k + 1] = centres[k] * ratio;
  // Rounds up to the first bin not below the lower edge. For octaves at 48000 Hz the edge is 22.27
  // Hz and bins are 11.72 Hz apart, so 1.90 + 0.999999 truncates to 2, the bin at 23.44 Hz.
  m_firstBin = static_cast<std::uint32_t>((m_edges[0] + 0.999999 * m_binWidth) / m_binWidth);
  // Bands never reach past the Nyquist bin: at low rates the top bands stay empty.
  const std::uint32_t lastBin = m_blockSize / 2;
  m_bands.assign(count, Band{});
  std::uint32_t b = m_firstBin;
  for (unsigned k = 0; k < count; ++k) {
    Band& band = m_bands[k];
    // b carries on from the band before, so no bin is counted twice; a bin exactly on an upper
    // edge stays in the lower band.
    band.begin = b;
    while (b <= lastBin && static_cast<double>(b) * m_binWidth <= m_edges[k + 1]) ++b;
    band.count = b - band.begin;
    // Ratio of the true band width to the width its bins stand for. For octaves at 48000 Hz the
    // first band ends at 44.55 Hz and gets bins 2 and 3, so norm is 22.27 / 23.44 = 0.95.
    band.norm = band.count == 0 ? 0.0 : (m_edges[k + 1] - m_edges[k]) / (m_binWidth * band.count);
  }
}

void AudioSpectrumAnalyzer::SetupFrequencyScale(AudioSpectrumScaleDescription& axis) const {
  axis.axisItems.assign(1, AudioSpectrumScaleDescription::FreqAxisItem{0, 0});
  const bool roundOnly = m_logarithmic && m_frequencies.size() > 10;
  std::uint32_t divisor = 1;
  for (std::size_t k = 0; k < m_frequencies.size(); ++k) {
    const auto frequency = static_cast<std::uint32_t>(m_frequencies[k]);
    if (roundOnly) {
      while (frequency / divisor > 9) divisor *= 10;
      // On the finer scales only 1, 2 and 5 times a power of ten get a label: 20 and 50 do, while
      // 25 leaves a remainder and 40 has the quotient 4. The divisor only grows, which relies on
      // ascending frequencies.
      const std::uint32_t quotient = frequency / divisor;
      if (frequency % divisor != 0 || (quotient != 1 && quotient != 2 && quotient != 5)) continue;
    }
    axis.axisItems.push_back({static_cast<std::uint32_t>(k + 1), frequency});
  }
}

void AudioSpectrumAnalyzer::CalculateWindow() { AudioSpectrumAnalyzerConfig::CalculateWindow(m_window, m_windowType); }

unsigned AudioSpectrumAnalyzer::ProcessAudioStreamData(const void* data, unsigned frames, unsigned bits, bool isFloat) {
  if (!m_ready || m_resultReady || frames == 0) return 0;
  const auto* src = static_cast<const unsigned char*>(data);
  unsigned dropped = 0;
  if (m_dropped < m_gap) {
    // With a gap of 704 and calls of 480 frames, the first call is dropped whole; the second drops
    // 224 and collects 256.
    dropped = std::min(frames, m_gap - m_dropped);
    m_dropped += dropped;
    if (dropped == frames) return frames;
    src += std::size_t{dropped} * m_numChannels * (bits / 8);
  }
  const unsigned n = std::min(frames - dropped, m_blockSize - m_fill);
  double* to = m_input.data() + m_fill;
  // The channel is chosen by a 32-bit mask, so an index of 32 or more could not be shifted into
  // it.
  if (m_channelIndex < 0 || static_cast<std::uint32_t>(m_channelIndex) >= m_numChannels || m_channelIndex >= 32) {
    MixConvertSamples(to, src, n, m_numChannels, bits, isFloat);
  } else {
    CopyConvertInterleavedChannelsSelByMask(to, src, n, m_numChannels, 1u << m_channelIndex, bits, isFloat);
  }
  m_fill += n;
  if (m_fill == m_blockSize) {
    ProcessBlock();
    ++m_blocks;
    m_resultReady = true;
    m_fill = 0;
    m_dropped = 0;
    if (m_overlap != 0) {
      // The last m_overlap samples open the next block. Source and target overlap when the step is
      // less than half a block, so memcpy would not do.
      std::memmove(m_input.data(), m_input.data() + m_blockStep, m_overlap * sizeof(double));
      m_fill = m_overlap;
    }
  }
  return dropped + n;
}

bool AudioSpectrumAnalyzer::GetAudioSpectrumData(AudioSpectrumAnalyzerResult& result) {
  if (!m_resultReady) return false;
  result.blockIndex = m_blocks - 1;
  // Start of the block, not its end: block 3 with a step of 4800 at 48000 Hz is at 0.3 s.
  result.blockTime = static_cast<float>(static_cast<double>((m_blocks - 1) * m_blockStep) / m_sampleRate);
  result.amplitudes = &m_amplitudes;
  m_resultReady = false;
  return true;
}

bool AudioSpectrumAnalyzer::FlushRemainingAudioData() {
  if (!m_ready || m_fill == 0) return false;
  // The tail may still hold samples that the overlap move left behind. Fetch a waiting spectrum
  // before flushing, since the new block overwrites it.
  std::fill(m_input.begin() + m_fill, m_input.end(), 0.0);
  ProcessBlock();
  ++m_blocks;
  m_resultReady = true;
  m_fill = 0;
  return true;
}

void AudioSpectrumAnalyzer::ProcessBlock() {
  if (m_overlap != 0) {
    // A copy is needed because ProcessAudioStreamData still moves the tail of m_input after this.
    m_real = m_input;
  } else {
    // Handed over instead of copied; the input starts again from zeros.
    m_real.swap(m_input);
    std::fill(m_input.begin(), m_input.end(), 0.0);
  }
  std::fill(m_imag.begin(), m_imag.end(), 0.0);
  ApplyWindow();
  fft::transform(m_real, m_imag);
  CalculateAmplitudes();
}

void AudioSpectrumAnalyzer::ApplyWindow() {
  for (std::size_t k = 0; k < m_real.size(); ++k) m_real[k] *= m_window[k];
}

void AudioSpectrumAnalyzer::CalculateAmplitudes() {
  if (!m_logarithmic) {
    CalculateAmplitudesLinear();
    return;
  }
  switch (m_amplitudeMode) {
    case Average: CalculateAmplitudesLogByAverage(); break;
    case SquareAverage: CalculateAmplitudesLogBySqrAvrg(); break;
    case Maximum: CalculateAmplitudesLogByMaximum(); break;
    default: break;
  }
}

double AudioSpectrumAnalyzer::_Magnitude(std::uint32_t bin) const {
  return std::sqrt(m_real[bin] * m_real[bin] + m_imag[bin] * m_imag[bin]);
}

void AudioSpectrumAnalyzer::CalculateAmplitudesLinear() {
  for (std::uint32_t j = 0; j < m_amplitudes.size(); ++j) {
    m_amplitudes[j] = static_cast<float>(ValueToDb(_Magnitude(j)));
  }
}

template <class Reduce>
void AudioSpectrumAnalyzer::_ReduceBands(Reduce&& reduce) {
  // The reductions are public, so they may be called before Setup or on a linear scale, where no
  // bands exist; then nothing is changed.
  if (m_real.empty() || m_amplitudes.size() != m_bands.size() + 1) return;
  m_amplitudes[0] = static_cast<float>(ValueToDb(_Magnitude(0)));
  for (std::size_t k = 0; k < m_bands.size(); ++k) m_amplitudes[k + 1] = ValueToDb(reduce(m_bands[k]));
}

void AudioSpectrumAnalyzer::CalculateAmplitudesLogByAverage() {
  _ReduceBands([this](const Band& band) {
    if (band.count == 0) return 0.0;
    double sum = 0.0;
    for (std::uint32_t b = band.begin; b < band.begin + band.count; ++b) sum += _Magnitude(b);
    return band.norm * sum / band.count;
  });
}

void AudioSpectrumAnalyzer::CalculateAmplitudesLogBySqrAvrg() {
  _ReduceBands([this](const Band& band) {
    double sum = 0.0;
    for (std::uint32_t b = band.begin; b < band.begin + band.count; ++b) {
      const double m = _Magnitude(b);
      sum += m * m;
    }
    // Root of the summed squares, not of their mean: magnitudes 3 and 4 give 5 times norm, where
    // the average gives 3.5 times norm and the maximum 4 without norm.
    return band.norm * std::sqrt(sum);
  });
}

void AudioSpectrumAnalyzer::CalculateAmplitudesLogByMaximum() {
  _ReduceBands([this](const Band& band) {
    double maximum = 0.0;
    for (std::uint32_t b = band.begin; b < band.begin + band.count; ++b) maximum = std::max(maximum, _Magnitude(b));
    return maximum;
  });
}

std::shared_ptr<IAudioSpectrumAnalyzer> CreateAudioSpectrumAnalyzer() {
  return std::make_shared<AudioSpectrumAnalyzer>();
}

}  // namespace dsp::spectrum
