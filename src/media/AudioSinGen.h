// A sine tone of a whole number of hertz from a quarter-wave table, written at a fixed gain
// into interleaved PCM of any of the library's sample formats, into the channels a mask
// selects. The emulated capture devices make their test tones with it.
//
// The phase counts steps of 1/(sample rate) of a period, so f Hz advances it by exactly f
// steps per sample; no sine is computed per sample. The phase runs on across calls, so
// consecutive buffers join without a break. Without a table every value is silence.
#pragma once

#include <cstdint>
#include <memory>

namespace media {

class AUDIO_SIN_GEN {
 public:
  AUDIO_SIN_GEN() = default;
  AUDIO_SIN_GEN(const AUDIO_SIN_GEN&) = delete;
  AUDIO_SIN_GEN& operator=(const AUDIO_SIN_GEN&) = delete;
  virtual ~AUDIO_SIN_GEN() = default;

  // Sets the frequency. The table is built for the rate (rounded down to a multiple of 4, at
  // least 4) and the phase restarts, unless a table of the same quarter exists: then the tone
  // goes on from where it is.
  void SetFrequency(std::uint32_t sampleRate, std::uint32_t frequency);
  // The next value starts at the rising zero, or at the positive peak.
  void SetBegSin() { m_phase = 0; }
  void SetBegCos() { m_phase = m_quarter; }
  // The angle's position in the period, rounded half up; negative angles wrap into the period.
  void SetBegPhaseGrd(double degrees);
  void SetBegPhaseRad(double radians);
  void SetGain(double gain) { m_gain = gain; }
  void SetGainDB(double db);

  // frames x channels interleaved samples of bits / 8 bytes: one value per frame, in every
  // channel whose mask bit (channel mod 32) is set, the format's silence elsewhere. Float
  // formats are 32 and 64 bits, fixed ones 8 (offset 128), 16, 24 (three bytes, least
  // significant first) and 32; values are limited to the format's range. Any other format,
  // 0 frames or 0 channels write nothing and keep the phase.
  void GetSinusData(void* buffer, std::uint32_t frames, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                    std::uint32_t mask);

  std::uint32_t GetSampleRate() const { return m_sampleRate; }
  std::uint32_t GetFrequency() const { return m_frequency; }
  double GetGain() const { return m_gain; }

  // The next value times the gain, not limited; 0 without a table.
  double implGetNextSinValue();
  void implFreeMemory() { m_table.reset(); }

 private:
  // The value at the current phase (without gain), then one step on.
  double _Next() {
    const std::uint32_t p = m_phase;
    const std::uint64_t next = std::uint64_t{p} + m_step;
    m_phase = static_cast<std::uint32_t>(next >= m_sampleRate ? next - m_sampleRate : next);
    if (p < m_half) return p <= m_quarter ? m_table[p] : m_table[m_half - p];
    const std::uint32_t r = p - m_half;
    return r <= m_quarter ? -m_table[r] : -m_table[2 * m_half - p];
  }
  void _SetPhase(double steps);
  template <class Writer>
  void _Fill(unsigned char* out, std::uint32_t frames, std::uint32_t channels, std::uint32_t mask);

  std::unique_ptr<double[]> m_table;  // quarter + 1 entries: a quarter period of the sine
  std::uint32_t m_quarter = 0;
  std::uint32_t m_half = 0;
  std::uint32_t m_sampleRate = 0;  // steps in a period
  std::uint32_t m_phase = 0;
  std::uint32_t m_frequency = 0;
  std::uint32_t m_step = 0;  // the frequency within one period
  double m_gain = 1.0;
};

}  // namespace media
