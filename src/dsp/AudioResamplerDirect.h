// Direct resamplers: interleaved float frames converted by an input/output ratio that may change
// while the stream runs (input frames per output frame: 2 halves the rate). They absorb the
// drift between two sample clocks, so at a ratio of exactly 1 they lock into a pass-through
// with a fixed delay, copying whole blocks when the blocks are large.
#pragma once

#include "core/AudioResamplerType.h"
#include "dsp/AudioResamplerEngines.h"

#include <vector>

namespace dsp {

class IAudioResamplerDirect {
 public:
  virtual ~IAudioResamplerDirect() = default;
  // (Re)initialises for a channel count. The interpolators ignore the rates and the quality and
  // return variableRate; the libsoxr one returns whether it could be set up.
  virtual bool Start(double inputRate, double outputRate, unsigned long channels, bool variableRate,
                     unsigned long quality) = 0;
  // Reads at most inFrames frames, writes at most outFrames; reports both counts.
  virtual bool Process(const float* in, unsigned long inFrames, unsigned long* inUsed, float* out,
                       unsigned long outFrames, unsigned long* outMade) = 0;
  // A new ratio at once (rampFrames 0) or as a linear ramp over rampFrames output frames.
  virtual void SetIoRatio(double ratio, unsigned long rampFrames) = 0;
  // Starts the stream afresh; channel count and ratio stay.
  virtual void Clear() = 0;
};

// The interpolating resampler over one engine per channel.
template <class Engine>
class AudioResamplerT final : public IAudioResamplerDirect {
 public:
  bool Start(double inputRate, double outputRate, unsigned long channels, bool variableRate,
             unsigned long quality) override;
  bool Process(const float* in, unsigned long inFrames, unsigned long* inUsed, float* out, unsigned long outFrames,
               unsigned long* outMade) override;
  void SetIoRatio(double ratio, unsigned long rampFrames) override;
  void Clear() override;

  bool IsLocked() const { return m_phase.locked; }
  double GetRatio() const { return m_phase.ratio; }

 private:
  // Where the stream stands: read position in input frames, the ratio and its ramp, the lock.
  struct Phase {
    double position = 0.0;
    double ratio = 1.0;
    double targetRatio = 1.0;
    double ratioStep = 0.0;
    bool locked = false;
  };
  // After an interpolated output frame; true when the lock has just engaged.
  [[gnu::always_inline]] static inline bool _Advance(Phase& phase);

  void _Push(const float* frame);
  void _PushZeros();
  void _OutputPos0(float* frame) const;
  void _FrameLoop(const float* in, unsigned long inFrames, unsigned long& used, float* out, unsigned long outFrames,
                  unsigned long& made);
  void _BlockLoop(const float* in, unsigned long inFrames, unsigned long& used, float* out, unsigned long outFrames,
                  unsigned long& made);

  std::vector<Engine> m_engines;
  unsigned long m_channels = 0;
  Phase m_phase;
  std::vector<float> m_bulkHistory;  // the last H input frames while the engines are stale
  bool m_historyInBulk = false;
  unsigned long m_h = 0;
  unsigned long m_d = 0;
  bool m_bulkDisabled = false;
};

// A new resampler of the type, owned by the caller; null for None and unknown values.
IAudioResamplerDirect* CreateAudioResamplerDirect(AudioResamplerType type);
// 1 Bez3, 3 Bez3f, 10 libsoxr, anything else Bez6; never null.
IAudioResamplerDirect* CreateAudioResamplerDirect(unsigned long type);

}  // namespace dsp
