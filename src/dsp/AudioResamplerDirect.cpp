/*
 * Converts interleaved frames by stepping a fractional read position through the input and asking
 * one engine per channel for the value there. All channels share a single Phase: an output frame
 * adds the ratio to the position, and an input frame pushed into the engines takes 1 off it. At
 * ratio 1 the position drifts to a whole frame and locks; from then on samples pass unchanged,
 * frame by frame or as a block copy. The block copy leaves the engines stale and keeps the newest
 * frames in m_bulkHistory, from which Process refills them before interpolating again.
 */
#include "dsp/AudioResamplerDirect.h"

#include "dsp/AudioResamplerSoxr.h"
#include "dsp/detail/ResamplerKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace dsp {

template <class Engine>
bool AudioResamplerT<Engine>::Start(double, double, unsigned long channels, bool variableRate, unsigned long) {
  m_engines.resize(channels);
  m_channels = channels;
  m_h = Engine::kH;
  m_d = Engine::kD;
  m_bulkDisabled = Engine::kBulkDisabled;
  // kP0 makes the first output fall on the first input frame. For Bez6 it is 5 - 2 + 1 = 4: four
  // pushes bring the position to 0 and input 0 to x[2], the sample read at p = 0. The ratio and
  // its ramp are left as they were.
  m_phase.position = Engine::kP0;
  m_bulkHistory.assign(channels * m_h, 0.0f);
  m_phase.locked = false;
  m_historyInBulk = false;
  for (Engine& e : m_engines) e.Reset();
  return variableRate;
}

template <class Engine>
void AudioResamplerT<Engine>::SetIoRatio(double ratio, unsigned long rampFrames) {
  if (!std::isfinite(ratio) || !(ratio > 0.0)) return;  // would stall or corrupt the position
  Phase& s = m_phase;
  if (rampFrames == 0) {
    s.ratio = s.targetRatio = ratio;
    s.ratioStep = 0.0;
  } else {
    s.targetRatio = ratio;
    // From 1.0 to 1.01 over 100 frames the step is 0.0001; _Advance applies it once per output
    // frame.
    s.ratioStep = (ratio - s.ratio) / static_cast<double>(rampFrames);
    if (s.ratioStep != 0.0) {
      // Locked frames skip _Advance, so a ramp would never progress if the lock stayed on.
      s.locked = false;
      return;
    }
    s.ratio = ratio;
  }
  // A locked stream told to stay at 1 keeps its lock. When the lock is dropped, the position held
  // at 1.0 makes the next step push a frame and read at p = 0, just where the pass-through would
  // have continued.
  if (ratio != 1.0) s.locked = false;
}

template <class Engine>
void AudioResamplerT<Engine>::Clear() {
  m_phase.position = Engine::kP0;
  for (Engine& e : m_engines) e.Reset();
}

template <class Engine>
void AudioResamplerT<Engine>::_Push(const float* frame) {
  for (unsigned long c = 0; c < m_channels; ++c) m_engines[c].Push(frame[c]);
}

template <class Engine>
void AudioResamplerT<Engine>::_PushZeros() {
  for (Engine& e : m_engines) e.Push(0.0f);
}

template <class Engine>
void AudioResamplerT<Engine>::_OutputPos0(float* frame) const {
  for (unsigned long c = 0; c < m_channels; ++c) frame[c] = m_engines[c].Pos0();
}

template <class Engine>
inline bool AudioResamplerT<Engine>::_Advance(Phase& s) {
  // The old ratio moves the position first; the ramp step takes effect from the following output
  // frame.
  s.position += s.ratio;
  if (s.ratioStep != 0.0) {
    s.ratio += s.ratioStep;
    if ((s.ratioStep > 0.0 && s.ratio >= s.targetRatio) || (s.ratioStep < 0.0 && s.ratio <= s.targetRatio)) {
      // Snapping to the target removes the accumulated rounding, without which the exact
      // comparison with 1.0 below might never hold.
      s.ratio = s.targetRatio;
      s.ratioStep = 0.0;
    }
  } else if (s.ratio == 1.0) {
    // The phase creeps toward the nearest whole frame; at 1 the pass-through takes over.
    if (s.position < 1.5) {
      // The position here is the fraction plus the 1 just added. At 1.25 it takes 25,000 output
      // frames to reach the lock, about half a second at 48 kHz; from 1.5 upward it drifts to 2,
      // takes in one extra input frame and then locks.
      s.position -= 0.00001;
      if (s.position <= 1.0) {
        s.locked = true;
        s.position = 1.0;
        return true;
      }
    } else {
      s.position += 0.00001;
    }
  }
  return false;
}

template <class Engine>
bool AudioResamplerT<Engine>::Process(const float* in, unsigned long inFrames, unsigned long* inUsed, float* out,
                                      unsigned long outFrames, unsigned long* outMade) {
  const unsigned long c = m_channels;
  if (!m_bulkDisabled) {
    const unsigned long n = std::min(inFrames, outFrames);
    // The minimum of 2 * H frames ensures that the block alone can supply the next H history
    // frames and that the copy length below stays positive.
    if (m_phase.locked && n >= 2 * m_h) {
      constexpr unsigned long pending = Engine::kH - Engine::kD;
      // The few history frames by plain loops: a library copy call costs more than they do.
      if (m_historyInBulk) {
        // The pass-through runs H - D frames behind the input. For Bez6 that is 3, so history
        // frames 2, 3 and 4 are still owed and go out before the new input.
        const float* from = m_bulkHistory.data() + Engine::kD * c;
        for (unsigned long i = 0; i < pending * c; ++i) out[i] = from[i];
      } else {
        // On the first block copy the owed frames are still inside the engines. Pushing zeros
        // moves them one by one to the output slot; the zeros do no harm because the engines are
        // refilled from the history before they are used again.
        for (unsigned long i = 0; i < pending; ++i) {
          _PushZeros();
          _OutputPos0(out + i * c);
        }
      }
      // With 256 frames and 3 owed, 253 input frames are copied and the last 3 wait in the
      // history. The input and output buffers must not overlap.
      std::memcpy(out + pending * c, in, (n - pending) * c * sizeof(float));
      const float* last = in + (n - Engine::kH) * c;
      float* history = m_bulkHistory.data();
      for (unsigned long i = 0; i < Engine::kH * c; ++i) history[i] = last[i];
      m_historyInBulk = true;
      *inUsed = n;
      *outMade = n;
      return true;
    }
    if (m_historyInBulk) {
      // H frames fill all but the oldest slot of a window of H + 1. That slot drops out with the
      // next push, which comes before the next output because a locked position is never below 1.
      for (unsigned long i = 0; i < m_h; ++i) _Push(m_bulkHistory.data() + i * c);
      m_historyInBulk = false;
    }
  }
  unsigned long used = 0;
  unsigned long made = 0;
  // Only window engines define kWindow; Bez3f does not and goes frame by frame.
  if constexpr (requires { Engine::kWindow; }) {
    _BlockLoop(in, inFrames, used, out, outFrames, made);
  } else {
    _FrameLoop(in, inFrames, used, out, outFrames, made);
  }
  *inUsed = used;
  *outMade = made;
  return true;
}

// Frame by frame, every channel's engine in turn.
template <class Engine>
void AudioResamplerT<Engine>::_FrameLoop(const float* in, unsigned long inFrames, unsigned long& used, float* out,
                                         unsigned long outFrames, unsigned long& made) {
  const unsigned long c = m_channels;
  auto outputAt = [&](float* frame) {
    for (unsigned long ch = 0; ch < c; ++ch) frame[ch] = m_engines[ch].Value(m_phase.position);
    ++made;
    if (_Advance(m_phase)) m_historyInBulk = false;
  };
  // Output still due when the input runs out waits for the next call, as m_phase keeps the
  // position. A call without input therefore produces nothing.
  while (used < inFrames && made < outFrames) {
    if (m_phase.locked) {
      _Push(in + used * c);
      _OutputPos0(out + made * c);
      ++used;
      ++made;
    } else if (m_phase.position < 1.0) {
      outputAt(out + made * c);
    } else {
      // One input frame is consumed per whole step of the position: at ratio 2 two frames go in
      // for each output, while at 0.5 every second output needs no input and takes the branch
      // above.
      m_phase.position -= 1.0;
      _Push(in + used * c);
      ++used;
      if (m_phase.position < 1.0) outputAt(out + made * c);
    }
  }
}

// The same steps for window engines, a chunk at a time: the positions do not depend on the
// samples, so the chunk's steps are planned first; then each channel runs them over a
// contiguous copy of its window and input, where every output frame is independent of the
// others. Each engine sees the same computations as frame by frame.
template <class Engine>
void AudioResamplerT<Engine>::_BlockLoop(const float* in, unsigned long inFrames, unsigned long& used, float* out,
                                         unsigned long outFrames, unsigned long& made) {
  if constexpr (requires { Engine::kWindow; }) {
    constexpr unsigned kChunk = 256;
    constexpr unsigned kWindow = Engine::kWindow;
    using Rule = typename Engine::RuleType;
    const unsigned long c = m_channels;
    unsigned pushesBefore[kChunk];  // pushes in the chunk before each output frame
    double positions[kChunk];       // its position
    bool passes[kChunk];            // a locked frame: the pass-through sample
    // Holds the old window followed by the chunk's input, so the window after q pushes is simply
    // ext + q.
    float ext[kChunk + kWindow];
    typename Rule::Coeffs coeffs[kChunk + 1];
    while (used < inFrames && made < outFrames) {
      const unsigned long firstIn = used, firstOut = made;
      unsigned pushes = 0, outputs = 0;
      // The plan advances a copy of the phase, stored back once, so every channel runs the same
      // steps.
      Phase s = m_phase;
      // A step adds at most one push and one output, so checking both counts here keeps the arrays
      // within bounds.
      while (outputs < kChunk && pushes < kChunk && used < inFrames && made < outFrames) {
        if (s.locked) {
          ++pushes;
          pushesBefore[outputs] = pushes;
          passes[outputs++] = true;
          ++used;
          ++made;
          continue;
        }
        if (s.position >= 1.0) {
          s.position -= 1.0;
          ++pushes;
          ++used;
          // More input is needed before the next output; going round the loop checks the remaining
          // input and chunk space again.
          if (s.position >= 1.0) continue;
        }
        // Starting at position 1.0 with ratio 0.5, the outputs get (pushes, position) = (1, 0),
        // (1, 0.5), (2, 0).
        pushesBefore[outputs] = pushes;
        positions[outputs] = s.position;
        passes[outputs++] = false;
        ++made;
        if (_Advance(s)) m_historyInBulk = false;
      }
      m_phase = s;
      for (unsigned long ch = 0; ch < c; ++ch) {
        Engine& engine = m_engines[ch];
        const auto& window = engine.Window();
        for (unsigned i = 0; i < kWindow; ++i) ext[i] = window[i];
        const float* src = in + firstIn * c + ch;
        for (unsigned i = 0; i < pushes; ++i) ext[kWindow + i] = src[i * c];
        float* dst = out + firstOut * c + ch;
        if constexpr (std::is_same_v<Rule, Bez6Rule>) {
          // A true result counts as the channel's output being complete, leaving only the window
          // to take over; false falls through to the generic code.
          if (detail::Bez6BlockAvx2(ext, pushes, pushesBefore, positions, passes, outputs, dst, c)) {
            engine.SetWindow(ext + pushes);
            continue;
          }
        }
        // Coefficients once per window in one pass, then every output frame from them.
        for (unsigned q = 0; q <= pushes; ++q) coeffs[q] = Rule::Prepare(ext + q);
        for (unsigned k = 0; k < outputs; ++k) {
          // A locked frame takes the sample at kD, the one Pos0 would return after the same
          // pushes.
          const unsigned q = pushesBefore[k];
          dst[k * c] = passes[k] ? ext[q + Rule::kD] : Rule::Eval(ext + q, coeffs[q], positions[k]);
        }
        // The last kWindow samples of ext become the engine's window, so the next chunk or frame
        // carries on without a gap.
        engine.SetWindow(ext + pushes);
      }
    }
  }
}

template class AudioResamplerT<AudioResamplerEngineLin>;
template class AudioResamplerT<AudioResamplerEngineBez2>;
template class AudioResamplerT<AudioResamplerEngineBez3>;
template class AudioResamplerT<AudioResamplerEngineChb<4u, 4u>>;
template class AudioResamplerT<AudioResamplerEngineBez3f>;
template class AudioResamplerT<AudioResamplerEngineBez6>;
template class AudioResamplerT<AudioResamplerEngineLg6>;

IAudioResamplerDirect* CreateAudioResamplerDirect(AudioResamplerType type) {
  switch (type) {
    case AudioResamplerType::Lin: return new AudioResamplerT<AudioResamplerEngineLin>();
    case AudioResamplerType::Bez2: return new AudioResamplerT<AudioResamplerEngineBez2>();
    case AudioResamplerType::Bez3: return new AudioResamplerT<AudioResamplerEngineBez3>();
    case AudioResamplerType::Chb44: return new AudioResamplerT<AudioResamplerEngineChb<4u, 4u>>();
    case AudioResamplerType::Bez3f: return new AudioResamplerT<AudioResamplerEngineBez3f>();
    case AudioResamplerType::Bez6: return new AudioResamplerT<AudioResamplerEngineBez6>();
    case AudioResamplerType::Lg6: return new AudioResamplerT<AudioResamplerEngineLg6>();
    case AudioResamplerType::Soxr: return new AudioResamplerSoxr();
    case AudioResamplerType::None: break;
  }
  return nullptr;
}

// Codes are mapped case by case and not cast, so renumbering the enum would not change their
// meaning.
IAudioResamplerDirect* CreateAudioResamplerDirect(unsigned long type) {
  switch (type) {
    case 1: return CreateAudioResamplerDirect(AudioResamplerType::Bez3);
    case 3: return CreateAudioResamplerDirect(AudioResamplerType::Bez3f);
    case 10: return CreateAudioResamplerDirect(AudioResamplerType::Soxr);
    default: return CreateAudioResamplerDirect(AudioResamplerType::Bez6);
  }
}

}  // namespace dsp
