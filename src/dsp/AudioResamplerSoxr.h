// libsoxr behind the system's resampler interfaces: AudioResamplerSoxr is the libsoxr member of
// the direct resamplers (interleaved float, the caller's buffers); AudioResamplerSoX is a
// streaming resampler for fixed PCM layouts that keeps its output in its own buffer.
#pragma once

#include "dsp/AudioResamplerDirect.h"

#include <soxr.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace dsp {

class AudioResamplerSoxr final : public IAudioResamplerDirect {
 public:
  AudioResamplerSoxr() = default;
  ~AudioResamplerSoxr() override;
  AudioResamplerSoxr(const AudioResamplerSoxr&) = delete;
  AudioResamplerSoxr& operator=(const AudioResamplerSoxr&) = delete;

  // Recipe min(quality, 7); SOXR_VR when variableRate, then at ratio 1.
  bool Start(double inputRate, double outputRate, unsigned long channels, bool variableRate,
             unsigned long quality) override;
  bool Process(const float* in, unsigned long inFrames, unsigned long* inUsed, float* out, unsigned long outFrames,
               unsigned long* outMade) override;
  void SetIoRatio(double ratio, unsigned long rampFrames) override;
  void Clear() override;

 private:
  soxr_t m_handle = nullptr;
};

// A streaming resampler: blocks in, converted frames kept until taken.
class IAudioResampler {
 public:
  virtual ~IAudioResampler() = default;
  virtual void Reset() = 0;
  virtual bool SetPcmInFormat(unsigned rate, unsigned channels, unsigned bits, bool isFloat, bool planar) = 0;
  virtual bool SetPcmOutFormat(unsigned rate, unsigned channels, unsigned bits, bool isFloat, bool planar) = 0;
  virtual bool Start(unsigned long prefillFrames, bool variableRate, double maximumRatio) = 0;
  virtual std::int64_t GetDelay() = 0;
  virtual bool Put(const void* data, unsigned long frames) = 0;
  virtual void PutZeros(unsigned long frames) = 0;
  virtual bool Flush() = 0;
  virtual std::uint64_t GetAvailableOutputSamples() = 0;
  virtual bool Get(unsigned char* destination, unsigned long frames) = 0;
  virtual const unsigned char* GetPtrToOutSamples(unsigned long frames) = 0;
  virtual bool DropSamples(unsigned long frames) = 0;
  virtual void Clear() = 0;
  virtual bool SetIoRatio(double ratio, unsigned long slewLength) = 0;
};

class AudioResamplerSoX final : public IAudioResampler {
 public:
  AudioResamplerSoX();
  ~AudioResamplerSoX() override;
  AudioResamplerSoX(const AudioResamplerSoX&) = delete;
  AudioResamplerSoX& operator=(const AudioResamplerSoX&) = delete;

  void Reset() override;
  // Interleaved float 32/64 or integer 16/32; anything else, planar included, is refused
  // (32-bit integer interleaved kept). The rate is stored either way.
  bool SetPcmInFormat(unsigned rate, unsigned channels, unsigned bits, bool isFloat, bool planar) override;
  bool SetPcmOutFormat(unsigned rate, unsigned channels, unsigned bits, bool isFloat, bool planar) override;
  bool Start(unsigned long prefillFrames, bool variableRate, double maximumRatio) override;
  std::int64_t GetDelay() override;
  bool Put(const void* data, unsigned long frames) override;
  void PutZeros(unsigned long frames) override;
  // Drains everything libsoxr still holds into the output buffer.
  bool Flush() override;
  std::uint64_t GetAvailableOutputSamples() override;
  bool Get(unsigned char* destination, unsigned long frames) override;
  const unsigned char* GetPtrToOutSamples(unsigned long frames) override;
  bool DropSamples(unsigned long frames) override;
  void Clear() override;
  bool SetIoRatio(double ratio, unsigned long slewLength) override;

 private:
  // One side of the conversion as SetPcmInFormat or SetPcmOutFormat describes it.
  struct Side {
    std::uint32_t sampleSize = 4;
    soxr_datatype_t type = SOXR_INT32_I;
    double rate = 0.0;
    std::uint32_t channels = 0;
  };

  static bool _SetSide(Side& side, unsigned rate, unsigned channels, unsigned bits, bool isFloat, bool planar);
  // The output buffer's frames have the input's channel count (both are equal once started).
  std::size_t _OutFrameBytes() const { return std::size_t{m_in.channels} * m_out.sampleSize; }
  std::size_t _InFrameBytes() const { return std::size_t{m_in.channels} * m_in.sampleSize; }
  void _DeleteHandle();

  soxr_t m_handle = nullptr;
  Side m_in;
  Side m_out;
  double m_delay = 0.0;
  std::unique_ptr<soxr_io_spec_t> m_ioSpec;
  std::unique_ptr<soxr_quality_spec_t> m_qualitySpec;
  std::unique_ptr<soxr_runtime_spec_t> m_runtimeSpec;
  std::vector<unsigned char> m_buffer;  // converted frames not yet taken, oldest first
  bool m_variableRate = false;
  double m_maximumRatio = 2.0;
  double m_ioRatio = 1.0;
};

std::shared_ptr<IAudioResampler> CreateAudioResamplerSoX();

}  // namespace dsp
