// Amplitude spectra in dB of a stream of interleaved audio in any run-time sample format: one
// channel (or the mean of all) is collected into blocks, windowed, transformed and reduced to
// one value per bin (linear scale) or per octave, third- or twelfth-octave band, with a
// description of the frequency axis for display. The quality analyser shares the configuration
// and its windows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/SpectrumWindowType.h"

namespace dsp::spectrum {

struct AudioSpectrumAnalyzerConfig {
  using WindowType = dsp::spectrum::WindowType;

  std::uint32_t sampleRate = 48000;
  std::uint32_t numChannels = 1;
  std::int32_t channelIndex = -1;  // negative, or not below numChannels or 32: the mean
  std::uint32_t fftSize = 4096;    // linear scale only; clamped to 256 .. 65536
  std::uint32_t blockStep = 0;     // frames between block starts; 0: sampleRate / 10
  WindowType windowType = WindowType::Hanning;
  std::uint32_t scaleType = 1;  // 1 linear, 2 octaves, 3 third-octaves, other twelfth-octaves

  // Fills window (already sized) with the window of the type, every value scaled by 1/N.
  static void CalculateWindow(std::vector<double>& window, WindowType type);
};

struct AudioSpectrumScaleDescription {
  struct FreqAxisItem {
    std::uint32_t index = 0;      // position in the amplitude vector
    std::uint32_t frequency = 0;  // Hz, truncated
  };
  std::vector<FreqAxisItem> axisItems;
  bool isLogarithmic = false;
};

struct AudioSpectrumAnalyzerResult {
  std::uint64_t blockIndex = 0;
  float blockTime = 0.0f;  // seconds
  // The analyser's vector: valid until the next block, Setup or destruction.
  const std::vector<double>* amplitudes = nullptr;
};

// Band centre frequencies in Hz.
extern const double OctaveFrequencies[10];
extern const double OctaveDivBy3Frequencies[31];
extern const double OctaveDivBy12Frequencies[121];

class IAudioSpectrumAnalyzer {
 public:
  virtual ~IAudioSpectrumAnalyzer() = default;
  // False for a sample rate of 0 or a block step that comes out as 0; no frames are taken then.
  virtual bool Setup(const AudioSpectrumAnalyzerConfig& config, AudioSpectrumScaleDescription& axis) = 0;
  // Frames taken from the block (0 while a spectrum waits to be fetched).
  virtual unsigned ProcessAudioStreamData(const void* data, unsigned frames, unsigned bits, bool isFloat) = 0;
  virtual bool GetAudioSpectrumData(AudioSpectrumAnalyzerResult& result) = 0;
  // Computes a partial block padded with zeros; false when nothing is buffered.
  virtual bool FlushRemainingAudioData() = 0;
};

class AudioSpectrumAnalyzer final : public IAudioSpectrumAnalyzer {
 public:
  enum AmplitudeMode : std::uint32_t { Average = 0, SquareAverage = 1, Maximum = 2 };

  bool Setup(const AudioSpectrumAnalyzerConfig& config, AudioSpectrumScaleDescription& axis) override;
  unsigned ProcessAudioStreamData(const void* data, unsigned frames, unsigned bits, bool isFloat) override;
  bool GetAudioSpectrumData(AudioSpectrumAnalyzerResult& result) override;
  bool FlushRemainingAudioData() override;

  // The band reductions of the logarithmic scales over the last transformed block (the square
  // average is the one in use).
  void CalculateAmplitudesLogByAverage();
  void CalculateAmplitudesLogBySqrAvrg();
  void CalculateAmplitudesLogByMaximum();

  std::uint32_t GetBlockSize() const { return m_blockSize; }
  const std::vector<double>& GetFrequencies() const { return m_frequencies; }

 private:
  struct Band {
    std::uint32_t begin = 0;  // first bin
    std::uint32_t count = 0;
    double norm = 0.0;
  };

  void CalculateWindow();
  void SetupLinScaling();
  void SetupLogScaling(double ratio, const double* centres, unsigned count);
  void SetupFrequencyScale(AudioSpectrumScaleDescription& axis) const;
  void ProcessBlock();
  void ApplyWindow();
  void CalculateAmplitudes();
  void CalculateAmplitudesLinear();
  double _Magnitude(std::uint32_t bin) const;
  template <class Reduce>
  void _ReduceBands(Reduce&& reduce);

  bool m_ready = false;  // the last Setup succeeded
  std::uint32_t m_sampleRate = 0;
  std::uint32_t m_numChannels = 0;
  std::int32_t m_channelIndex = -1;
  std::uint32_t m_blockStep = 0;
  AudioSpectrumAnalyzerConfig::WindowType m_windowType = AudioSpectrumAnalyzerConfig::WindowType::Hanning;
  std::uint32_t m_blockSize = 0;
  bool m_logarithmic = false;
  std::vector<double> m_frequencies;
  std::vector<double> m_edges;
  std::vector<Band> m_bands;
  double m_binWidth = 0.0;
  std::uint32_t m_firstBin = 0;
  std::uint32_t m_amplitudeMode = SquareAverage;
  std::vector<double> m_input;
  std::uint32_t m_fill = 0;
  std::uint32_t m_overlap = 0;
  std::uint32_t m_gap = 0;
  std::uint32_t m_dropped = 0;
  std::vector<double> m_real;
  std::vector<double> m_imag;
  std::vector<double> m_window;
  std::vector<double> m_amplitudes;
  std::uint64_t m_blocks = 0;
  bool m_resultReady = false;
};

std::shared_ptr<IAudioSpectrumAnalyzer> CreateAudioSpectrumAnalyzer();

}  // namespace dsp::spectrum
